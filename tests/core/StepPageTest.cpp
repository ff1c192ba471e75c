/*
 * Checks how a pattern swaps its steps between pages. The steps being edited live in the lanes;
 * setStepPage stores them under the page being left, then loads the chosen page. A page never
 * saved starts with the steps already in the lanes.
 */
#include <gtest/gtest.h>
#include "core/PatternModel.h"
#include "core/LaneFactory.h"

using namespace dusker;

namespace
{
// One hit per lane on different steps, kick on 0 and snare on 4, so a lane loaded wrongly shows.
PatternModel twoLanes()
{
    PatternModel p;
    p.lanes.push_back (makeLane (Role::kick));
    p.lanes.push_back (makeLane (Role::snare));
    p.lanes[0].steps[0].push_back (Hit {});
    p.lanes[1].steps[4].push_back (Hit {});
    return p;
}
} // namespace

TEST (StepPage, NewPageStartsAsACopyAndPagesKeepTheirEdits)
{
    auto p = twoLanes();
    p.setStepPage (2);
    EXPECT_EQ (p.activeVariation, 2);
    EXPECT_TRUE (p.pageSaved[0]);
    ASSERT_EQ (p.pages[0].size(), 2u);
    EXPECT_EQ (p.pages[0][1][4].size(), 1u);
    EXPECT_EQ (p.lanes[0].steps[0].size(), 1u); // the never-saved page copied page 0

    p.lanes[0].steps[8].push_back (Hit {});     // edit page 2
    p.setStepPage (0);
    EXPECT_TRUE (p.pageSaved[2]);
    EXPECT_EQ (p.lanes[0].steps[8].size(), 0u);
    p.setStepPage (2);
    EXPECT_EQ (p.lanes[0].steps[8].size(), 1u);
}

TEST (StepPage, SameOrClampedPage)
{
    auto p = twoLanes();
    p.setStepPage (0);
    EXPECT_TRUE (p.pages[0].empty()); // nothing happens on the active page

    // Page numbers are held to 0 to 3: 9 becomes 3, -4 becomes 0.
    p.setStepPage (9);
    EXPECT_EQ (p.activeVariation, 3);
    p.setStepPage (-4);
    EXPECT_EQ (p.activeVariation, 0);
}

TEST (StepPage, SavedPageIsSizedToTheLanes)
{
    auto p = twoLanes();
    p.pages[1].resize (1);
    p.pages[1][0][3].push_back (Hit {});
    p.pageSaved[1] = true;
    p.setStepPage (1);
    ASSERT_EQ (p.pages[1].size(), 2u);
    EXPECT_EQ (p.lanes[0].steps[3].size(), 1u);
    EXPECT_EQ (p.lanes[0].steps[0].size(), 0u);
    EXPECT_EQ (p.lanes[1].steps[4].size(), 0u); // a lane the page did not hold loads empty
}

TEST (StepPage, OutOfRangeActiveVariationIsSafe)
{
    auto p = twoLanes();
    // 7 is past the last page, so the steps being left land in page 3.
    p.activeVariation = 7;
    p.setStepPage (1);
    EXPECT_EQ (p.activeVariation, 1);
    EXPECT_TRUE (p.pageSaved[3]);
}
