#pragma once
// The roll as the editor runs it: a kit to roll with, the basic lanes, tempo, request, sounds
// and feel, the generator through the recent-rolls memory, the result laid into the
// processor's live loop, and the caption. Reaches the editor only through its hooks, so it
// runs and is tested without widgets.
#include "processor/DuskerProcessor.h"
#include "ui/generator/RollHistory.h"
#include "ui/generator/TimedHits.h"
#include <functional>
#include <optional>

namespace dusker
{
// What the editor does for a roll; an empty hook is skipped.
struct RollEditorHooks
{
    std::function<void (const juce::String&)> caption;
    std::function<void()> clearEditedMark;
    std::function<void()> closeNotePopover;
    std::function<void()> rememberRollKnobs;
    // After the roll: true when lanes, sounds or bars changed (the editor's patternChanged),
    // false for a refresh after the edit. Empty: the processor commits.
    std::function<void (bool structural)> commit;
    std::function<void()> refreshMixer;
    std::function<void (int lane)> refreshLane;
    std::function<void()> restartVinyl;
    std::function<std::optional<LaneTimedHits>()> glideHits; // while the roll glide runs
    std::function<void (const LaneTimedHits& from, const LaneTimedHits& to, int steps)> startGlide;
    std::function<void()> rolled; // the die, the settings-changed mark, the band and the pending take name
    std::function<void (float swing, float humanize)> feelChanged;
    // The kit to roll with.
    std::function<std::pair<juce::String, float>()> downloadSummary;
    std::function<void (int tab)> openLibrary;
    std::function<bool (int kitIndex)> useLibraryKit; // loadKitOntoLanes unless the editor refreshes too
    std::function<void (int state, float fraction, bool rollWhenLanded)> setKitWait;
};

struct PercussionOutcome
{
    bool ok = true;
    bool soundsChanged = false;
    std::vector<std::int32_t> lanes;
    juce::String message;
    juce::StringArray names;
};

struct SoundsOutcome
{
    bool changed = false;
    juce::StringArray names;              // lanes added and the ambiance chosen
    std::vector<std::int32_t> rerolled;
    std::int32_t ambianceLane = -1;
};

// The processor's sound choice for a roll; an empty hook leaves that step out.
struct RollSoundHooks
{
    // Whether the roll-with choice lets the roll take sounds from the pack.
    std::function<bool (const juce::String& packId)> allowsPack;
    std::function<PercussionOutcome (int style, std::uint64_t seed, float density, bool newSounds,
                                     PatternModel& work, double tempo, int bars)>
        percussion;
    std::function<bool()> dropStandIn808Kicks;
    // New sounds for a groove roll: the kit, the lane set, the ambiance and rerolled sounds.
    std::function<SoundsOutcome (StyleKey key, float density, std::uint64_t seed)> chooseSounds;
    std::function<void()> stampStandInSounds;
};

// The request of a roll with the key: mode, percussion style and amounts of the settings and
// knobs, tempo of the loop.
RollRequest fillRollRequest (const DuskerProcessor& p, StyleKey key);
// The current tempo: the host's when the loop follows it, else the "bpm" parameter.
double rollTempo (const DuskerProcessor& p);
// Sets a plug-in parameter to a plain value, telling the host.
void setPlainParameter (DuskerProcessor& p, const char* id, float value);
// The first take of a session, made from the live loop when the take row is empty.
void ensureFirstTake (DuskerProcessor& p, bool force);
// Index of the first user kit of the library, or -1.
int firstUserKit (const LibraryIndex& library);
// Makes row index of the library's kit list current and gives every lane its sound; false when
// the kit did not load.
bool loadKitOntoLanes (DuskerProcessor& p, int kitIndex);

// The sample goes on layer A of the lane when it is a playable one-shot of the lane's role.
bool placePlayableSound (LibraryIndex& library, Role role, Lane& lane, const juce::String& packId,
                         const juce::String& sampleId);

class LoopRoller
{
public:
    LoopRoller (DuskerProcessor& processor, juce::File recentRolls);

    // The roll; `rollAll` runs it after its lock check.
    void generateLoop();
    bool ensureRollKit();
    void refreshKitWait();
    juce::String tempoCaption (bool withTempo) const;

    RollEditorHooks editor;
    RollSoundHooks sounds;
    // The roll's seed source; JUCE's system random generator unless a test sets it.
    std::function<std::uint64_t()> nextSeed;

    RollMemory& memory() noexcept { return *recent; }
    RollHistory& history() noexcept { return rollHistory; }
    bool rollWhenKitLands = false;

private:
    void show (const juce::String& text) const;
    bool addBasicLanes (PatternModel& work, bool& appended);
    void applyFeel (bool percussion, StyleKey key, int percussionStyle, std::uint64_t v, const RollSettings& s);

    DuskerProcessor& p;
    std::unique_ptr<RollMemory> recent;
    RollHistory rollHistory;
};
} // namespace dusker
