/*
 * Checks how a groove is laid over the lanes of the current session: matched by role, with new
 * lanes for what has no match, locked lanes left alone, and a refusal when the lanes run out. Each
 * test builds two small sessions, fits one to the other and reads back where the hits landed. An
 * empty returned text means success; otherwise it is the message for the user.
 */
#include "core/LaneFactory.h"
#include "ui/toolkit/GrooveFit.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// A session whose lanes have the roles given, lane i holding one hit on step i + offset.
SessionState sessionOf (std::initializer_list<Role> roles, int offset, int bars = 1)
{
    SessionState s;
    // Drops the lanes a new session comes with, so that lane i belongs to the i-th role given.
    s.pattern.lanes.clear();
    int i = 0;
    for (auto r : roles)
    {
        auto lane = makeLane (r);
        // Each lane gets a step of its own, so a hit tells which lane it came from: with offset
        // 20, lanes 0 to 3 hit on 20 to 23. The highest step must lie within the lane's steps.
        lane.steps[(size_t) (i + offset)].push_back (Hit {});
        s.pattern.lanes.push_back (lane);
        ++i;
    }
    s.pattern.bars = bars;
    s.pattern.retainedBars = bars;
    return s;
}

// The lowest step with a hit, or -1 for an empty lane.
int firstHitStep (const Lane& lane)
{
    for (int s = 0; s < (int) lane.steps.size(); ++s)
        if (! lane.steps[(size_t) s].empty()) return s;
    return -1;
}
} // namespace

TEST (GrooveFit, MapsLanesByRoleAndAddsMissingOnes)
{
    auto current = sessionOf ({ Role::kick, Role::snare, Role::closedHat }, 0);
    current.pattern.lanes[0].name = "MY KICK";
    auto groove = sessionOf ({ Role::kick, Role::snare, Role::closedHat, Role::openHat }, 20, 2);
    groove.pattern.lanes[1].swingOff = 0.4f;
    groove.grooveName = "GROOVE 9";
    groove.humanizeSeed = 77;
    groove.pattern.rollOn = true;
    groove.pattern.rollFamily = 3;
    groove.pattern.rollVariant = 5;
    groove.recipe.family = 3;
    current.currentTake = 2;

    ASSERT_TRUE (fitGrooveToLanes (current, groove).isEmpty());
    const auto& lanes = current.pattern.lanes;
    ASSERT_EQ (lanes.size(), 4u);
    // The lane keeps its own name although its steps come from the groove.
    EXPECT_EQ (lanes[0].name, "MY KICK");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (firstHitStep (lanes[(size_t) i]), 20 + i) << i;
    EXPECT_EQ (lanes[3].role, Role::openHat);
    // The added lane has the choke that makeLane gives its role.
    EXPECT_EQ (lanes[3].choke, makeLane (Role::openHat).choke);
    EXPECT_FLOAT_EQ (lanes[1].swingOff, 0.4f);
    EXPECT_EQ (current.pattern.bars, 2);
    EXPECT_EQ (current.grooveName, "GROOVE 9");
    EXPECT_EQ (current.humanizeSeed, 77u);
    EXPECT_EQ (current.recipe.family, 3);
    // The 5 was set only as the pattern's rollVariant, so the recipe takes its variant from there.
    EXPECT_EQ (current.recipe.variant, 5);
    // The fitted groove is no longer take 2, so no take is current.
    EXPECT_EQ (current.currentTake, -1);
    // The pages must grow along with the lanes, here from three to four.
    for (const auto& page : current.pattern.pages)
        EXPECT_EQ (page.size(), 4u);
}

TEST (GrooveFit, ASecondLaneOfARoleGetsANewLane)
{
    auto current = sessionOf ({ Role::kick }, 0);
    const auto groove = sessionOf ({ Role::kick, Role::kick }, 8);
    ASSERT_TRUE (fitGrooveToLanes (current, groove).isEmpty());
    ASSERT_EQ (current.pattern.lanes.size(), 2u);
    // The second kick, on step 9, is not merged into the existing kick lane.
    EXPECT_EQ (firstHitStep (current.pattern.lanes[1]), 9);
}

TEST (GrooveFit, LockedLanesKeepTheirStepsAndBars)
{
    auto current = sessionOf ({ Role::kick, Role::snare, Role::ride }, 0, 4);
    current.pattern.lanes[1].lockPattern = true;
    auto groove = sessionOf ({ Role::kick, Role::snare }, 30, 2);
    ASSERT_TRUE (fitGrooveToLanes (current, groove).isEmpty());
    const auto& lanes = current.pattern.lanes;
    EXPECT_EQ (firstHitStep (lanes[0]), 30);
    EXPECT_EQ (firstHitStep (lanes[1]), 1);  // locked: its own steps; the groove's snare plays nowhere
    EXPECT_EQ (firstHitStep (lanes[2]), -1); // no ride in the groove: emptied, sound kept
    EXPECT_EQ (lanes[2].role, Role::ride);
    // One locked lane is enough to keep the session's 4 bars against the groove's 2.
    EXPECT_EQ (current.pattern.bars, 4);
    EXPECT_EQ (current.pattern.retainedBars, 4);
    EXPECT_EQ (current.recipe.variant, -1);
}

TEST (GrooveFit, TooManyLanesFailsAndChangesNothing)
{
    // Twelve kicks offer no match for a snare, which would need a thirteenth lane.
    auto current = sessionOf ({}, 0);
    for (int i = 0; i < 12; ++i)
        current.pattern.lanes.push_back (makeLane (Role::kick));
    auto groove = sessionOf ({ Role::snare }, 3);
    const auto before = current.pattern.lanes.size();
    EXPECT_EQ (fitGrooveToLanes (current, groove), "This groove needs more lanes. Load its original session from More.");
    EXPECT_EQ (current.pattern.lanes.size(), before);
    EXPECT_EQ (firstHitStep (current.pattern.lanes[0]), -1);
}
