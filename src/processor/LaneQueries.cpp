/*
 * Answers from a lane's own switches alone; the general lock counts as both the pattern lock and
 * the sound lock, and an unknown layer number counts as absent.
 */
#include "processor/LaneQueries.h"

namespace dusker
{
bool hasLayer (const Lane& lane, int layer) noexcept
{
    if (layer == 0)
        return ! lane.ns;
    if (layer == 1 || layer == 2)
        return lane.layerOn[(size_t) layer - 1];
    return false;
}

bool isPatternLocked (const Lane& lane) noexcept { return lane.locked || lane.lockPattern; }
bool isSoundLocked (const Lane& lane) noexcept { return lane.locked || lane.lockSound; }
} // namespace dusker
