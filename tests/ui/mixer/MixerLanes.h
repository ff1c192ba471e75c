#pragma once
// A loop of n lanes for the mixer's widgets, kicks and snares in turn, with its master lane.
#include "core/LaneFactory.h"

namespace dusker::test
{
inline PatternModel kickSnareLanes (int n)
{
    PatternModel p;
    p.lanes.clear();
    for (int i = 0; i < n; ++i)
        p.lanes.push_back (makeLane (i % 2 == 0 ? Role::kick : Role::snare));
    p.master = makeMasterLane();
    return p;
}
} // namespace dusker::test
