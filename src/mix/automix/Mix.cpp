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

void Mix::applyTo (PatternModel& pattern) const
{
    const int n = std::min ((int) laneCount, (int) pattern.lanes.size());
    for (int i = 0; i < n; ++i)
    {
        Lane& lane = pattern.lanes[(size_t) i];
        const auto& entry = lanes[(size_t) i];
        lane.level = entry.level;
        lane.pan = entry.pan;
        lane.eq = entry.eq;
        lane.modules = entry.modules;
        lane.saturate = entry.saturate;
        lane.dust = entry.dust;
        lane.reverb = entry.reverb;
        lane.dress = entry.dress;
        lane.assist = entry.choice;
    }
    pattern.master.modules = masterModules;
    pattern.master.dress = masterDress;
    pattern.master.assist = masterChoice;
    if (! masterChoice.id.startsWith (mixpreset::userPrefix))
    {
        pattern.master.assist.name = {};
        pattern.master.assist.index = -1;
    }
}
} // namespace dusker::automix
