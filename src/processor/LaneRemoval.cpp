/*
 * Changes the lane list together with the data that refers to lanes by position: the step pages
 * and the duck sources.
 */
#include "processor/LaneRemoval.h"

namespace dusker
{
// The index must name an existing lane. After removing lane 2, a duck source of 2 becomes -1, 5
// becomes 4 and 1 stays.
void removeLaneAt (PatternModel& pattern, int index)
{
    pattern.lanes.erase (pattern.lanes.begin() + index);
    for (auto& page : pattern.pages)
        if ((int) page.size() > index)
            page.erase (page.begin() + index);
    for (auto& l : pattern.lanes)
    {
        if (l.duckSrc == index)
            l.duckSrc = -1;
        else if (l.duckSrc > index)
            --l.duckSrc;
    }
}

void appendLane (PatternModel& pattern, Lane lane)
{
    const auto index = pattern.lanes.size();
    for (size_t p = 0; p < pattern.pages.size(); ++p)
    {
        if (! pattern.pageSaved[p])
            continue;
        auto& page = pattern.pages[p];
        // A shorter page is padded first, so the new list lands at the lane's own index: with 4
        // lanes, a page of 2 grows to 4, then to 5.
        if (page.size() < index)
            page.resize (index);
        page.insert (page.begin() + (std::ptrdiff_t) index, LaneSteps {});
    }
    pattern.lanes.push_back (std::move (lane));
}
} // namespace dusker
