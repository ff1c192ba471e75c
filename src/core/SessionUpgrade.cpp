/*
 * Edits the session's pattern in place in a fixed order: hit feel, hat swell, seating of the
 * dressing, then the pending mix preset. The first three depend on whether the root has a marker
 * property, whatever its value. The last judges the pattern itself, so it runs on each call and
 * sees the lanes as the seating left them.
 */
#include "core/SessionUpgrade.h"
#include "core/FeelTree.h"
#include "core/LaneRack.h"
#include "core/SessionIds.h"

namespace dusker
{
namespace
{
constexpr float onGrid = 0.000001f;

bool isLooseOnGrid (const Hit& hit)
{
    return ! hit.followsFeel && ! hit.pinned && hit.t <= onGrid;
}

// A step changes as a whole or not at all: with loose hits at t 0 and t 0.02, the second fails the
// test and the first stays loose too. A pinned hit that does not follow the feel blocks its step
// in the same way.
void upgradeSteps (LaneSteps& steps)
{
    for (auto& hits : steps)
    {
        const bool allFit = std::all_of (hits.begin(), hits.end(),
                                         [] (const Hit& h) { return h.followsFeel || isLooseOnGrid (h); });
        if (! allFit)
            continue;
        for (auto& hit : hits)
            if (isLooseOnGrid (hit))
                hit.followsFeel = true;
    }
}

bool isUndressed (const Lane& lane)
{
    const auto& m = lane.modules;
    const auto& dress = lane.dress;
    return m.insertedMask < 0 && ! lane.eq.isShaping() && ! (lane.saturate > 0.0f) && ! (lane.dust > 0.0f)
           && ! (m.satCrunch > 0.0f) && ! (lane.reverb > 0.0f) && ! m.boomOn && ! m.effectsOn && ! m.chorusOn
           && ! m.pitchOn && ! (dress.modules.insertedMask > 0) && ! dress.eq.isShaping()
           && ! (dress.saturate > 0.0f) && ! (dress.dust > 0.0f) && ! (dress.reverb > 0.0f);
}

// Steps whose hits all sit on the grid (or already follow the feel) follow the feel.
void applyHitFeelUpgrade (PatternModel& pattern)
{
    for (auto& lane : pattern.lanes)
        upgradeSteps (lane.steps);
    for (auto& page : pattern.pages)
        for (auto& steps : page)
            upgradeSteps (steps);
}

// A master mix choice over lanes that carry no dressing of their own is still to be applied.
void markPendingPreset (PatternModel& pattern)
{
    if (pattern.master.assist.id.isEmpty())
        return;
    bool anyLane = false;
    for (const auto& lane : pattern.lanes)
    {
        if (lane.role == Role::ambiance)
            continue;
        // One dressed lane, ambiance aside, ends the search before a flag is written.
        if (! isUndressed (lane))
            return;
        anyLane = true;
    }
    // A rack that is empty or holds only ambiance lanes gets no flags.
    if (! anyLane)
        return;
    for (auto& lane : pattern.lanes)
        lane.presetPending = lane.role != Role::ambiance;
}

} // namespace

void upgradeSession (const juce::ValueTree& root, SessionState& session)
{
    auto& pattern = session.pattern;
    if (! root.hasProperty (ids::handFeel))
        applyHitFeelUpgrade (pattern);
    if (! root.hasProperty (ids::flatHats))
        flattenLegacyHatSwell (pattern.feel);
    if (! root.hasProperty (ids::seatsOnly))
    {
        for (auto& lane : pattern.lanes)
            seatLegacyDress (lane);
        seatLegacyDress (pattern.master);
    }
    markPendingPreset (pattern);
}
} // namespace dusker
