/*
 * Resolves lane colours: a stored colour of 0 means the lane has none of its own, and the list
 * keeps the order of the lanes.
 */
#include "ui/mixer/LaneColours.h"
#include "core/RoleTables.h"

namespace dusker
{
std::uint32_t laneColourOf (const Lane& lane) noexcept
{
    return lane.colour != 0 ? lane.colour : roleColour (lane.role);
}

std::vector<std::uint32_t> laneColours (const PatternModel& pattern)
{
    std::vector<std::uint32_t> colours;
    colours.reserve (pattern.lanes.size());
    for (const auto& lane : pattern.lanes)
        colours.push_back (laneColourOf (lane));
    return colours;
}
} // namespace dusker
