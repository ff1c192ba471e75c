// Two patterns have the same hit layout only with the same lanes and the same number of hits on
// every step; the hits' values do not count (their written forms are compared after).
#include "core/HitLayout.h"
#include "core/LaneFactory.h"
#include <gtest/gtest.h>

using namespace dusker;

TEST (HitLayout, DiffersWithALaneOrAHitMoreOrLess)
{
    PatternModel base;
    base.lanes = { makeLane (Role::kick), makeLane (Role::snare) };
    base.lanes[0].steps[0].push_back (Hit {});
    base.lanes[1].steps[4].push_back (Hit {});

    struct Case
    {
        const char* name;
        void (*change) (PatternModel&);
        bool same;
    };
    const Case cases[] = {
        { "unchanged", [] (PatternModel&) {}, true },
        { "a hit's values changed", [] (PatternModel& p) { p.lanes[0].steps[0][0].v = 0.2f; }, true },
        { "a hit more on a step", [] (PatternModel& p) { p.lanes[1].steps[4].push_back (Hit {}); }, false },
        { "a hit moved to another step", [] (PatternModel& p) { p.lanes[0].steps[0].clear(); p.lanes[0].steps[127].push_back (Hit {}); }, false },
        { "a lane more", [] (PatternModel& p) { p.lanes.push_back (makeLane (Role::clap)); }, false },
        { "a lane fewer", [] (PatternModel& p) { p.lanes.pop_back(); }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto other = base;
        c.change (other);
        EXPECT_EQ (c.same, sameHitLayout (base, other));
        EXPECT_EQ (c.same, sameHitLayout (other, base));
    }
}
