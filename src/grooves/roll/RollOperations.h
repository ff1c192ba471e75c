#pragma once
// The entry points of the generator: roll the whole loop, reshape it after the amounts
// changed, reroll a share of its steps, and the lane order they generate in. Each changes the
// pattern in place and returns the changed lanes; the caller commits the pattern.
// Rolling an open-hat lane (PatternModel::rollLane included) also clears closed-hat steps
// under it, so callers commit the whole pattern, not only the rolled lane.
#include "core/PatternModel.h"
#include "grooves/StepPattern.h"
#include "grooves/roll/RollRequest.h"
#include <array>
#include <vector>

namespace dusker
{
std::vector<int> rollOrder (const PatternModel& pattern);

std::vector<std::int32_t> rollPattern (PatternModel& pattern, const RollRequest& request, std::uint64_t seed);
std::vector<std::int32_t> reshapePattern (PatternModel& pattern, const RollRequest& request, std::uint64_t seed);
// Each step of each changed lane takes the new roll with probability `amount`; a lane counts
// as changed when any field of any of its hits changed.
std::vector<std::int32_t> rerollPattern (PatternModel& pattern, const RollRequest& request, float amount,
                                         std::uint64_t seed);

// A one-bar pattern with one lane per non-empty role pattern, in role order.
PatternModel patternFromGroovePreset (const std::array<RolePattern, roleCount>& patterns);

bool sameHits (const StepHits& a, const StepHits& b) noexcept;
} // namespace dusker
