#pragma once
// Where each hit of the loop is heard, in steps, with swing, the groove template, the lane's
// timing and humanize applied: what the roll glide moves hits from and to.
#include "core/PatternModel.h"
#include <vector>

namespace dusker
{
struct TimedHit
{
    int step = 0;
    int index = 0;         // on its step
    float position = 0.0f; // steps from the loop's start
    float length = 1.0f;   // steps
    float velocity = 0.0f;
    float chance = 1.0f;
};

using LaneTimedHits = std::vector<std::vector<TimedHit>>;

LaneTimedHits timedHits (const PatternModel& pattern, float swing, float humanize, std::uint64_t seed);
} // namespace dusker
