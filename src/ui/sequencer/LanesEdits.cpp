// Several lanes at once: the selection rule, the lanes menu's flags, the lock menu and removing
// lanes with everything that refers to lane indices.
#include "ui/sequencer/SequencerEdits.h"
#include <algorithm>

namespace dusker
{
namespace
{
// The lanes a selection names, as bits below the lane count.
unsigned selectedMask (const LaneSelection& s, int laneCount)
{
    // Bit i stands for lane i. With no bits set, the current lane counts as the selection only if
    // it was picked explicitly.
    unsigned mask = s.mask;
    if (mask == 0 && s.explicitLane && s.current >= 0 && s.current < 32)
        mask = 1u << s.current;
    // Shifting a 32-bit value by 32 is undefined, so 32 lanes or more skip the cut. For 3 lanes
    // the filter is (1 << 3) - 1 = 7, which keeps bits 0 to 2.
    return laneCount >= 32 ? mask : mask & ((1u << std::max (laneCount, 0)) - 1u);
}
} // namespace

std::vector<int> selectedLanes (const LaneSelection& s, int laneCount)
{
    const unsigned mask = selectedMask (s, laneCount);
    std::vector<int> lanes;
    for (int i = 0; i < 32; ++i)
        if ((mask >> i) & 1u)
            lanes.push_back (i);
    // Brings the current lane to the front and leaves the others ascending: lanes 1, 3, 5 with
    // current 5 become 5, 1, 3.
    const auto current = std::find (lanes.begin(), lanes.end(), s.current);
    if (current != lanes.end())
        std::rotate (lanes.begin(), current, current + 1);
    return lanes;
}

// Gives the same lane that selectedLanes puts first, without building the list: the current one if
// selected, else the lowest, or -1 for an empty selection.
int frontSelectedLane (const LaneSelection& s, int laneCount)
{
    const unsigned mask = selectedMask (s, laneCount);
    if (s.current >= 0 && s.current < 32 && ((mask >> s.current) & 1u) != 0)
        return s.current;
    for (int i = 0; i < 32; ++i)
        if ((mask >> i) & 1u)
            return i;
    return -1;
}

// Decides whether an action on one lane spreads to the selection. It does only when at least two
// lanes are selected and this is one of them: with lanes 1 and 3 selected, lane 3 gives 1 and 3,
// but lane 2 gives just itself. The explicit flag is passed as false, so only the mask counts. The
// lane itself is not range checked here.
std::vector<int> SequencerEdits::targetLanes (int lane, const LaneSelection& selection) const
{
    const auto selected = selectedLanes ({ selection.mask, selection.current, false },
                                           (int) t.pattern().lanes.size());
    if (selected.size() > 1 && lane >= 0 && lane < 32 && (selection.mask >> lane) & 1u)
    {
        auto ordered = selected;
        std::sort (ordered.begin(), ordered.end());
        return ordered;
    }
    return { lane };
}

std::vector<LockMenuRow> lockMenuRows (const PatternModel& pattern, int lane)
{
    if (lane < 0 || lane >= (int) pattern.lanes.size())
        return {};
    const auto& l = pattern.lanes[(size_t) lane];
    const auto name = l.name.toUpperCase();
    // The first flag of a row is true when picking it would change something. The two partial
    // locks therefore stay available on a fully locked lane, where they narrow the lock.
    return { { "Lock lane", ! l.locked, true, false, false, "LOCK " + name },
             { "Pattern only", ! l.lockPattern || l.locked, false, true, false, "LOCK PATTERN " + name },
             { "Sound only", ! l.lockSound || l.locked, false, false, true, "LOCK SOUND " + name },
             { "Unlock lane", l.locked || l.lockPattern || l.lockSound, false, false, false, "UNLOCK " + name } };
}

// Also drops indices outside the pattern from the caller's own list, so the rows' count and the
// list agree. Fewer than two remaining lanes give no rows.
std::vector<LanesMenuRow> lanesMenuRows (const PatternModel& pattern, std::vector<int>& lanes)
{
    const int count = (int) pattern.lanes.size();
    lanes.erase (std::remove_if (lanes.begin(), lanes.end(), [count] (int i) { return i < 0 || i >= count; }),
                 lanes.end());
    if (lanes.size() < 2)
        return {};
    // A row offers to switch a flag off only when all lanes have it. With two of three lanes muted
    // it reads Mute 3 lanes and sets the flag on all three.
    auto all = [&] (auto flag)
    {
        return std::all_of (lanes.begin(), lanes.end(), [&] (int i) { return pattern.lanes[(size_t) i].*flag; });
    };
    const bool muted = all (&Lane::muted), soloed = all (&Lane::solo), locked = all (&Lane::locked);
    const auto l = juce::String ((int) lanes.size()) + " lanes";
    return { { (muted ? "Unmute " : "Mute ") + l, LaneFlag::muted, ! muted, muted ? "UNMUTE" : "MUTE" },
             { (soloed ? "Unsolo " : "Solo ") + l, LaneFlag::solo, ! soloed, soloed ? "UNSOLO" : "SOLO" },
             { (locked ? "Unlock " : "Lock ") + l, LaneFlag::locked, ! locked, locked ? "UNLOCK" : "LOCK" } };
}

EditOutcome SequencerEdits::setLanesFlag (const std::vector<int>& lanes, LaneFlag flag, bool value,
                                          const juce::String& word)
{
    std::vector<int> touched;
    for (int i : lanes)
        if (auto* lane = laneAt (i))
        {
            (flag == LaneFlag::muted ? lane->muted : flag == LaneFlag::solo ? lane->solo : lane->locked) = value;
            touched.push_back (i);
        }
    if (touched.empty())
        return {};
    return commitLanes (word + " " + juce::String ((int) lanes.size()) + " LANES", touched);
}

// Replaces all three lock flags at once, so the caller must pass the ones that should stay too.
EditOutcome SequencerEdits::setLaneLocks (int lane, bool locked, bool lockPattern, bool lockSound,
                                          const juce::String& label)
{
    auto* target = laneAt (lane);
    if (target == nullptr)
        return {};
    target->locked = locked;
    target->lockPattern = lockPattern;
    target->lockSound = lockSound;
    t.pushUndo (label);
    EditOutcome out;
    out.committed = true;
    out.refreshLanes = { lane };
    return out;
}

EditOutcome SequencerEdits::removeLanes (std::vector<int> lanes, int& selectedLane)
{
    auto& pattern = t.pattern();
    // Removal runs from the highest index down, so erasing one lane doesn't shift those still to
    // go: for 1 and 3, lane 3 goes first and 1 still names the same lane. Sorting also puts
    // duplicates side by side, which std::unique needs.
    std::sort (lanes.begin(), lanes.end(), std::greater<int>());
    lanes.erase (std::unique (lanes.begin(), lanes.end()), lanes.end());
    const int count = (int) pattern.lanes.size();
    lanes.erase (std::remove_if (lanes.begin(), lanes.end(), [count] (int i) { return i < 0 || i >= count; }),
                 lanes.end());
    if (lanes.empty())
        return {};

    // The label and the roles are read now, since the indices no longer name these lanes once the
    // erasing starts.
    const auto label = lanes.size() == 1 ? "REMOVE " + pattern.lanes[(size_t) lanes[0]].name.toUpperCase()
                                         : "REMOVE " + juce::String ((int) lanes.size()) + " LANES";
    std::vector<Role> roles;
    for (int i : lanes)
        roles.push_back (pattern.lanes[(size_t) i].role);

    for (int i : lanes)
    {
        pattern.lanes.erase (pattern.lanes.begin() + i);
        // A page may hold fewer entries than there are lanes; then there is nothing to erase for
        // this index.
        for (auto& page : pattern.pages)
            if (i < (int) page.size())
                page.erase (page.begin() + i);
        // The selection follows its lane upwards. If the selected lane itself goes, the index
        // stays and names the lane that moved into its place.
        if (i < selectedLane)
            --selectedLane;
        // Done after each single removal, because i counts in the list as it stands at that
        // moment. Removing lane 1 turns a source of 1 into -1 and a source of 3 into 2.
        for (auto& lane : pattern.lanes)
        {
            if (lane.duckSrc == i)
                lane.duckSrc = -1;
            else if (lane.duckSrc > i)
                --lane.duckSrc;
        }
    }
    // A role is marked as removed only when its last lane is gone, so this has to wait until all
    // erasing is done. The validity test keeps the shift within range.
    for (auto role : roles)
    {
        const bool left = std::any_of (pattern.lanes.begin(), pattern.lanes.end(),
                                       [role] (const Lane& l) { return l.role == role; });
        if (! left && isValidRole (role))
            pattern.removedParts |= 1 << (int) role;
    }
    // Covers the removal of the last row while it was selected; an empty pattern gives 0.
    selectedLane = pattern.lanes.empty() ? 0 : juce::jlimit (0, (int) pattern.lanes.size() - 1, selectedLane);

    t.commit (label);
    EditOutcome out;
    out.committed = true;
    out.rebuildRows = true;
    if (lanes.size() > 1)
        out.caption = "REMOVED " + juce::String ((int) lanes.size()) + " LANES"
                      + juce::String::fromUTF8 (" \xe2\x80\x94 ") + "UNDO BRINGS THEM BACK";
    return out;
}
} // namespace dusker
