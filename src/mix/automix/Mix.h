#pragma once
// A complete mix of a loop, detached from any pattern: per lane the level, pan, EQ, rack,
// amounts, dressing and mix choice, plus the master's rack, dressing, choice and settings.
// The automatic mix works on copies of it; captureMix and Mix::applyTo move it to and from
// a pattern.
#include "core/LaneDress.h"
#include "core/LaneEQ.h"
#include "core/MixChoice.h"
#include "core/PatternModel.h"
#include "core/SoundModules.h"
#include "core/MasterSettings.h"
#include <array>

namespace dusker::automix
{
struct MixLane
{
    float level = -6.0f;
    float pan = 0.0f;
    LaneEQ eq;
    SoundModules modules;
    float saturate = 0.0f;
    float dust = 0.0f;
    float reverb = 0.0f;
    LaneDress dress;
    mixpreset::Choice choice;

    // Writes these values into a lane, leaving the rest of it alone.
    void applyTo (Lane& lane) const;
};

struct Mix
{
    std::int32_t laneCount = 0;
    std::array<MixLane, patternlimit::maxLanes> lanes;
    SoundModules masterModules;
    LaneDress masterDress;
    mixpreset::Choice masterChoice;
    MasterSettings master;

    // Writes the mix back into the pattern's first lanes and its master lane; the master
    // settings are the caller's to hand on.
    void applyTo (PatternModel& pattern) const;
};

// The mix of the pattern's first twelve lanes, its master lane and the given settings.
Mix captureMix (const PatternModel& pattern, const MasterSettings& master);
} // namespace dusker::automix
