/*
 * Compares the lane counts first, which keeps the indexing into b within range, then stops at the
 * first step that differs.
 */
#include "core/HitLayout.h"

namespace dusker
{
bool sameHitLayout (const PatternModel& a, const PatternModel& b) noexcept
{
    if (a.lanes.size() != b.lanes.size())
        return false;
    for (size_t i = 0; i < a.lanes.size(); ++i)
        for (size_t s = 0; s < a.lanes[i].steps.size(); ++s)
            if (a.lanes[i].steps[s].size() != b.lanes[i].steps[s].size())
                return false;
    return true;
}
} // namespace dusker
