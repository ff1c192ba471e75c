/*
 * Copies mix values between a pattern and a detached Mix. captureMix reads lanes by index and
 * applyTo writes them back to the same indices, so the lanes must keep their order between the two
 * calls. The master settings travel one way only, into the Mix.
 */
#include "mix/automix/Mix.h"
#include <algorithm>

namespace dusker::automix
{
Mix captureMix (const PatternModel& pattern, const MasterSettings& master)
{
    Mix mix;
    mix.laneCount = (std::int32_t) std::min<std::size_t> (pattern.lanes.size(), patternlimit::maxLanes);
    for (int i = 0; i < mix.laneCount; ++i)
    {
        const Lane& lane = pattern.lanes[(size_t) i];
        auto& entry = mix.lanes[(size_t) i];
        entry.level = lane.level;
        entry.pan = lane.pan;
        entry.eq = lane.eq;
        entry.modules = lane.modules;
        entry.saturate = lane.saturate;
        entry.dust = lane.dust;
        entry.reverb = lane.reverb;
        entry.dress = lane.dress;
        entry.choice = lane.assist;
    }
    mix.masterModules = pattern.master.modules;
    mix.masterDress = pattern.master.dress;
    mix.masterChoice = pattern.master.assist;
    mix.master = master;
    return mix;
}

void MixLane::applyTo (Lane& lane) const
{
    lane.level = level;
    lane.pan = pan;
    lane.eq = eq;
    lane.modules = modules;
    lane.saturate = saturate;
    lane.dust = dust;
    lane.reverb = reverb;
    lane.dress = dress;
    lane.assist = choice;
}

void Mix::applyTo (PatternModel& pattern) const
{
    // The pattern may have gained or lost lanes since the capture; those without a partner are
    // left alone.
    const int n = std::min ((int) laneCount, (int) pattern.lanes.size());
    for (int i = 0; i < n; ++i)
    {
        lanes[(size_t) i].applyTo (pattern.lanes[(size_t) i]);
    }
    pattern.master.modules = masterModules;
    pattern.master.dress = masterDress;
    pattern.master.assist = masterChoice;
    // This must follow the assignment above, which would otherwise bring the captured name and
    // index back.
    if (! masterChoice.id.startsWith (mixpreset::userPrefix))
    {
        pattern.master.assist.name = {};
        pattern.master.assist.index = -1;
    }
}
} // namespace dusker::automix
