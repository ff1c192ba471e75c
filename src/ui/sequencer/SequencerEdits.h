#pragma once
// The sequencer page's edits of the live loop: bars and loop length, single lanes, several
// lanes and locks, group edits of selected hits, swing and looseness drags, clearing and
// groove presets. Each re-checks its indices against the live pattern, edits it, commits one
// undo step with its label and says what the page should refresh.
#include "ui/shared/EditOutcome.h"
#include "ui/shared/EditTarget.h"
#include <functional>

namespace dusker
{
enum class ClipboardKind : int
{
    none = 0,
    bar = 1,
    pattern = 2,
    lane = 4
};

struct Clipboard
{
    ClipboardKind kind = ClipboardKind::none;
    juce::String label;
    std::vector<std::vector<StepHits>> lanes;
    Lane lane;
};

enum class GroupKind : int
{
    move = 0,
    copy = 1,
    velocity = 2
};

enum class LaneFlag
{
    muted,
    solo,
    locked
};

// What the panel's lane selection is when an edit asks.
struct LaneSelection
{
    unsigned mask = 0;       // the multi-selection, bit per lane (first 32)
    int current = -1;        // the panel's current lane, -1 none
    bool explicitLane = false; // the panel holds a lane selection with rows
};

// The lanes of the selection in index order, below the lane count and 32.
std::vector<int> selectedLanes (const LaneSelection& s, int laneCount);
// Its first lane without making the list; -1 when it names none.
int frontSelectedLane (const LaneSelection& s, int laneCount);

struct LockMenuRow
{
    const char* text;
    bool enabled;
    bool locked, lockPattern, lockSound;
    juce::String label;
};
// The four rows of a lane's lock menu; empty for a bad lane.
std::vector<LockMenuRow> lockMenuRows (const PatternModel& pattern, int lane);

struct LanesMenuRow
{
    juce::String text;
    LaneFlag flag;
    bool value;
    const char* word;
};
// The flag rows of the menu for several lanes (remove is the fourth, always); the valid lanes
// in `lanes` on return; empty when fewer than two are valid.
std::vector<LanesMenuRow> lanesMenuRows (const PatternModel& pattern, std::vector<int>& lanes);

// Clear menu rows: sequencer, other takes, everything.
struct ClearRows
{
    bool hits = false, takes = false, anything = false;
};
ClearRows clearRowsFor (const PatternModel& pattern, int takeCount, bool chopCuts, bool chopLoop);

// The kind the add-lane bar offers: the first role no lane has, else the one with fewest lanes.
Role nextLaneKind (const PatternModel* pattern);

// Kit (n + c + direction) mod n, c = 0 for a kit the list does not hold; -1 with fewer than 2.
int steppedKitIndex (int kitCount, int current, int direction) noexcept;

struct MovedHits
{
    NoteRefs selection;
    bool ok = false;
};
using LaneOffsets = std::function<float (int lane, int step, int slot, bool followsFeel)>;
MovedHits placeMovedHits (std::vector<Lane>& lanes, const NoteRefs& notes, float offset, int stepCount, bool copy,
                          bool feelTrue, float grid, const LaneOffsets& offsets);

juce::String hitCountLabel (const juce::String& word, int count);

class SequencerEdits
{
public:
    explicit SequencerEdits (EditTarget& target) : t (target) {}

    int loopBars() const;
    int loopSteps() const { return loopBars() * stepsPerBar; }

    // Bars and loop length.
    void copyBar (int bar);
    EditOutcome pasteBar (int bar);
    EditOutcome duplicateBar (int bar);
    EditOutcome shiftBar (int bar, int steps);
    EditOutcome clearBar (int bar);
    EditOutcome setLoopBars (int bars, int firstShownBar);

    // One lane.
    void copyLane (int lane, ClipboardKind kind);
    juce::String pasteLaneLabel (int lane) const;
    EditOutcome pasteLane (int lane);
    EditOutcome duplicateLane (int lane);
    EditOutcome clearLaneNotes (int lane);
    EditOutcome shiftLaneNotes (int lane, int steps);
    EditOutcome renameLane (int lane, const juce::String& text);
    EditOutcome resetLaneName (int lane);

    // A new empty lane of the role at the end, selected; refused with 12 lanes.
    EditOutcome addEmptyLane (Role role);

    // Several lanes and locks.
    std::vector<int> targetLanes (int lane, const LaneSelection& selection) const;
    EditOutcome setLanesFlag (const std::vector<int>& lanes, LaneFlag flag, bool value, const juce::String& word);
    EditOutcome setLaneLocks (int lane, bool locked, bool lockPattern, bool lockSound, const juce::String& label);
    // selectedLane is the lane the sound band shows; it follows the removal.
    EditOutcome removeLanes (std::vector<int> lanes, int& selectedLane);

    // Group edits of selected hits; the gesture is recomputed from its start at every update.
    void beginGroupEdit (GroupKind kind, const NoteRefs& notes, const NoteRefs& selectionBefore);
    EditOutcome moveGroupNotes (float offset, bool feelTrue, float grid);
    EditOutcome scaleGroupVelocity (float factor, const NoteRefs& currentSelection);
    EditOutcome endGroupEdit (bool commit);
    EditOutcome scaleNotesVelocity (const NoteRefs& notes, float factor);
    EditOutcome deleteNotes (const NoteRefs& selected);
    bool groupActive() const noexcept { return group.active; }
    LaneOffsets laneOffsets() const;

    // Swing and looseness drags.
    float effectiveFeel (int lane, bool humanize) const;
    juce::String selectedLanesLabel (const std::vector<int>& lanes) const;
    void beginFeelDrag (bool humanize, const std::vector<int>& lanes);
    EditOutcome nudgeFeel (bool humanize, float amount, const std::vector<int>& lanes);
    EditOutcome resetFeelControl (bool humanize, const std::vector<int>& lanes);
    float feelDragStart() const noexcept { return feel.dragStartValue; }

    // Clearing and grooves.
    EditOutcome clearSequencer();
    EditOutcome clearOtherTakes();
    EditOutcome loadGroovePreset (int index);
    // A preset from outside the built-in list (a sound pack's groove bank) loaded the same way.
    EditOutcome loadGroove (const GroovePreset& preset);
    int lastGroovePreset() const noexcept { return lastPreset; }
    const juce::String& grooveName() const noexcept { return lastPresetName; }

    const Clipboard& clipboard() const noexcept { return clip; }

private:
    Lane* laneAt (int lane);
    EditOutcome commitLanes (const juce::String& label, std::vector<int> lanes);
    void restoreGroupLanes();

    struct GroupEdit
    {
        bool active = false, changed = false;
        GroupKind kind = GroupKind::move;
        NoteRefs selection, selectionBefore;
        std::vector<int> lanes;
        std::vector<LaneSteps> savedSteps;
    };
    struct FeelDrag
    {
        bool moved = false;
        std::vector<float> startValues;
        float dragStartValue = 0.0f;
    };

    EditTarget& t;
    Clipboard clip;
    GroupEdit group;
    FeelDrag feel;
    int lastPreset = -1;
    juce::String lastPresetName;
};
} // namespace dusker
