#pragma once
// The colour a lane is drawn in on the mixer page: its own, else its role's.
#include "core/PatternModel.h"
#include <vector>

namespace dusker
{
std::uint32_t laneColourOf (const Lane& lane) noexcept;
std::vector<std::uint32_t> laneColours (const PatternModel& pattern);
} // namespace dusker
