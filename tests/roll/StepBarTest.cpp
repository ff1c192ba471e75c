/*
 * Checks the one-bar step buffer from filling to writing out. Values are clamped as they enter
 * through setStep and setRollStep, shapeVelocityBy bends velocities, and writeBarToLane turns the
 * buffer into hits, replacing what that bar of the lane held.
 */
#include <gtest/gtest.h>
#include "grooves/roll/StepBar.h"
#include "core/LaneFactory.h"

using namespace dusker;

TEST (StepBar, ClearedAndSetSteps)
{
    StepBar b;
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (b.velocity[(size_t) i], 0.0f);
        EXPECT_EQ (b.gate[(size_t) i], -1.0f);
        EXPECT_EQ (b.chance[(size_t) i], 1.0f);
    }
    // The arguments after the step are velocity, offset, gate and chance. Three of them are out of
    // range and get clamped; the offset stops just below 1, so the hit stays inside its own step.
    setStep (b, 3, 1.4f, 2.0f, 0.5f, -1.0f);
    EXPECT_EQ (b.velocity[3], 1.0f);
    EXPECT_EQ (b.offset[3], 0.9999f);
    EXPECT_EQ (b.gate[3], 0.5f);
    EXPECT_EQ (b.chance[3], 0.0f);
    setStep (b, 16, 0.5f);
    setStep (b, -1, 0.5f);
    // A roll of one is stored as a plain hit with the end velocity, here 0.01 raised to the floor
    // of 0.05.
    setRollStep (b, 5, 1, 0.3f, 0.01f);
    EXPECT_EQ (b.rollCount[5], 0);
    EXPECT_EQ (b.velocity[5], 0.05f);
    setRollStep (b, 6, 12, 0.3f, 0.9f);
    EXPECT_EQ (b.rollCount[6], 8);
    EXPECT_EQ (b.rollEndVelocity[6], 0.9f);
}

TEST (StepBar, ShapeVelocity)
{
    struct Case { float v, amount, expected; };
    // The numbers fit a spread around 0.45, scaled by 1.25 at amount 1 and 0.75 at -1, the latter
    // also lowered by 0.08: 0.9 at -1 gives 0.45 + 0.3375 - 0.08 = 0.7075. Results stay within
    // 0.05 to 1.
    const Case cases[] = {
        { 0.45f, 1.0f, 0.45f }, { 0.9f, 1.0f, 1.0f }, { 0.9f, -1.0f, 0.7075f }, { 0.03f, 0.0f, 0.05f },
        { 0.2f, -1.0f, 0.1825f }, { 0.9f, 3.0f, 1.0f }, { 0.3f, 1.0f, 0.2625f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.v << " by " << c.amount);
        EXPECT_NEAR (shapeVelocityBy (c.v, c.amount), c.expected, 1e-6f);
    }
    // a negative amount never raises a velocity
    for (float v = 0.05f; v <= 1.0f; v += 0.05f)
        EXPECT_LE (shapeVelocityBy (v, -0.3f), v + 1e-7f);
}

TEST (StepBar, WriteBarReplacesTheBarsHits)
{
    auto lane = makeLane (Role::snare);
    lane.steps[16 + 2].push_back (Hit {});
    lane.steps[0].push_back (Hit {});
    StepBar b;
    setStep (b, 4, 0.8f, 0.1f, 0.5f, 0.7f);
    b.condition[4] = 3;
    setRollStep (b, 9, 2, 0.4f, 0.6f);
    writeBarToLane (lane, 1, b, 0.0f);

    EXPECT_TRUE (lane.steps[18].empty());   // emptied though the buffer held nothing there
    EXPECT_EQ (lane.steps[0].size(), 1u);   // another bar is left alone
    ASSERT_EQ (lane.steps[20].size(), 1u);
    const auto& h = lane.steps[20][0];
    EXPECT_EQ (h.t, 0.1f);
    EXPECT_EQ (h.gate, 0.5f);
    EXPECT_EQ (h.v, 0.8f);
    EXPECT_EQ (h.p, 0.7f);
    EXPECT_EQ (h.cond, 3);
    EXPECT_TRUE (h.followsFeel);
    EXPECT_EQ (h.ly, 7);
    EXPECT_FALSE (h.pinned);
    EXPECT_EQ (h.feelIndex, -1);

    const auto& roll = lane.steps[25];
    ASSERT_EQ (roll.size(), 2u);
    EXPECT_EQ (roll[0].t, 0.0f);
    EXPECT_EQ (roll[1].t, 0.5f);
    // Two hits lie 0.5 of a step apart and each sounds for 0.9 of that distance.
    EXPECT_FLOAT_EQ (roll[0].gate, 0.45f);
    EXPECT_FLOAT_EQ (roll[0].v, 0.4f);
    EXPECT_FLOAT_EQ (roll[1].v, 0.6f);
    EXPECT_EQ (roll[0].p, 1.0f);
    EXPECT_EQ (roll[1].p, 0.85f);

    writeBarToLane (lane, 0, b, 1.0f);
    EXPECT_FLOAT_EQ (lane.steps[4][0].v, shapeVelocityBy (0.8f, 1.0f));
    writeBarToLane (lane, 8, b, 0.0f); // beyond the lane: ignored
}
