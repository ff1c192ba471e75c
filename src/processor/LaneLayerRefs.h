#pragma once
// The layer B and C references of every lane, as kit loading hands them to the sound bank.
#include "core/PatternModel.h"

#include <utility>
#include <vector>

namespace dusker
{
// One entry per lane: its B and C references where the layer is on, empty ones where not.
std::vector<std::pair<SampleRef, SampleRef>> laneLayerRefs (const PatternModel& pattern);
} // namespace dusker
