/*
 * Turns a lane into the text it is shown by, in two stages. A base name is chosen from the lane's
 * own data, then the number stored in the lane is added to it. That number depends on all the
 * lanes before it, so renumberLanes has to run again after lanes are added, removed or reordered,
 * or after a change to what a base name is made from.
 */
#include "processor/LaneNames.h"
#include "core/RoleTables.h"

namespace dusker
{
juce::String soundKindName (int kind)
{
    // An out-of-range number becomes 0 so that the cast yields a listed kind; the default branch
    // then passes on the number as it was given.
    switch (static_cast<SoundKind> (kind < 0 || kind >= soundKindCount ? 0 : kind))
    {
        case SoundKind::snareGhost: return "GHOST SNARE";
        case SoundKind::snareBrush: return "BRUSH SNARE";
        case SoundKind::closedHat: return "CLOSED HAT";
        case SoundKind::openHat: return "OPEN HAT";
        case SoundKind::tambourine: return "TAMBOURINE";
        case SoundKind::perc: return "PERCUSSION";
        default: return soundKindLabel (soundKindFromNumber (kind));
    }
}

juce::String withNumber (const juce::String& text, int n)
{
    return n <= 0 ? text : text + " " + juce::String (n);
}

juce::String laneBaseName (const Lane& lane)
{
    if (lane.customName.isNotEmpty())
        return lane.customName;
    const int kind = static_cast<int> (lane.heardKind);
    // Kind 0 and numbers outside the table say nothing about the sound, so the role decides the
    // name.
    if (kind >= 1 && kind < soundKindCount)
        return soundKindName (kind);
    switch (lane.role)
    {
        case Role::closedHat: return soundKindName (static_cast<int> (SoundKind::closedHat));
        case Role::openHat: return soundKindName (static_cast<int> (SoundKind::openHat));
        case Role::perc: return soundKindName (static_cast<int> (SoundKind::perc));
        default: return roleLabel (lane.role);
    }
}

juce::String laneNameWithNumber (const Lane& lane)
{
    return withNumber (laneBaseName (lane), lane.labelNumber);
}

void renumberLanes (PatternModel& pattern)
{
    std::vector<juce::String> names;
    names.reserve (pattern.lanes.size());
    for (auto& lane : pattern.lanes)
    {
        auto name = laneBaseName (lane);
        // Only names already passed are counted: three lanes named KICK get 0, 1 and 2 and read
        // "KICK", "KICK 1" and "KICK 2". The count stops at 255, the most the one-byte field
        // holds.
        const auto same = std::count (names.begin(), names.end(), name);
        lane.labelNumber = (std::uint8_t) std::min<std::ptrdiff_t> (same, 255);
        names.push_back (std::move (name));
    }
}
} // namespace dusker
