#include "ui/toolkit/Motion.h"
#include <gtest/gtest.h>

using namespace dusker;

TEST (Motion, StandardCurve)
{
    struct Case { float t, eased; };
    const Case cases[] = { { -1.0f, 0.0f }, { 0.0f, 0.0f }, { 0.25f, 0.237f }, { 0.5f, 0.776f }, { 0.75f, 0.959f },
                           { 1.0f, 1.0f }, { 2.0f, 1.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.t);
        EXPECT_NEAR (standardEase().apply (c.t), c.eased, 0.002f);
    }
    // A curve whose x has a flat spot still solves (by bisection).
    const CubicEase steep { 0.0f, 0.0f, 1.0f, 1.0f };
    for (float t = 0.05f; t < 1.0f; t += 0.1f)
        EXPECT_NEAR (steep.apply (t), t, 0.01f) << t;
}

TEST (Motion, GlideConvergesAndStops)
{
    Glide glide { 0.0f, 1.0f, 0.5f };
    int steps = 0;
    while (glide.step()) ++steps;
    EXPECT_EQ (glide.value, 1.0f);
    EXPECT_LT (steps, 20);
    EXPECT_FALSE (glide.step());
    Glide clamped { 0.0f, 1.0f, 7.0f };
    EXPECT_TRUE (clamped.step());
    EXPECT_EQ (clamped.value, 1.0f);
}

TEST (Motion, ToggleReversesWithoutAJump)
{
    libmotion::Toggle t;
    t.set (true);
    EXPECT_TRUE (t.running);
    for (int i = 0; i < 3; ++i) t.step (16.0f, 200.0f, 200.0f);
    const float shown = t.value;
    ASSERT_GT (shown, 0.0f);
    t.set (false);
    // The first step off continues from the value shown.
    t.step (0.0f, 200.0f, 200.0f);
    EXPECT_NEAR (t.value, shown, 1.0e-3f);
    while (t.step (16.0f, 200.0f, 200.0f)) {}
    EXPECT_EQ (t.value, 0.0f);
    EXPECT_FALSE (t.running);
    EXPECT_FALSE (t.step (16.0f, 200.0f, 200.0f));

    // Turning on from 0.3 resumes at the curve position whose eased value is 0.3.
    libmotion::Toggle u { 0.3f, false, true, 0.5f };
    u.set (true);
    EXPECT_NEAR (standardEase().apply (u.progress), 0.3f, 1.0e-4f);
    const float progress = u.progress;
    u.set (true); // same target while running: nothing changes
    EXPECT_EQ (u.progress, progress);

    libmotion::Toggle atRest { 1.0f, false, false, 1.0f };
    atRest.set (true);
    EXPECT_FALSE (atRest.running);
    EXPECT_TRUE (atRest.target);
}

namespace
{
struct ClockRig
{
    juce::Component owner;
    double now = 1000.0;
    std::vector<float> ticks;
    bool keepGoing = true;
    libmotion::Clock clock { owner, [this] (float dt) { ticks.push_back (dt); return keepGoing; } };
    ClockRig() { clock.now = [this] { return now; }; }
};
} // namespace

TEST (Motion, ClockTicksFromRefreshesAndFallsBackToItsTimer)
{
    ClockRig rig;
    rig.clock.start();
    // First refresh after start: the time since start, clamped to 34 ms.
    rig.now += 50.0;
    rig.clock.refreshed (rig.now / 1000.0);
    ASSERT_EQ (rig.ticks.size(), 1u);
    EXPECT_FLOAT_EQ (rig.ticks[0], 34.0f);
    rig.now += 16.0;
    rig.clock.refreshed (rig.now / 1000.0);
    EXPECT_NEAR (rig.ticks.back(), 16.0f, 1.0e-3f);

    // Refreshes alive: the timer does not tick.
    rig.now += 10.0;
    rig.clock.timerCallback();
    EXPECT_EQ (rig.ticks.size(), 2u);
    // No refresh for 60 ms: the timer takes over.
    rig.now += 60.0;
    rig.clock.timerCallback();
    ASSERT_EQ (rig.ticks.size(), 3u);
    EXPECT_FLOAT_EQ (rig.ticks.back(), 34.0f);
}

TEST (Motion, ATickReturningFalseStopsBothPaths)
{
    ClockRig rig;
    rig.keepGoing = false;
    rig.clock.start();
    rig.now += 16.0;
    rig.clock.refreshed (rig.now / 1000.0);
    EXPECT_FALSE (rig.clock.isRunning());
    rig.now += 100.0;
    rig.clock.refreshed (rig.now / 1000.0);
    EXPECT_EQ (rig.ticks.size(), 1u);
    // Restarting forgets the last refresh: the first tick gets the time since start again.
    rig.keepGoing = true;
    rig.clock.start();
    rig.now += 5.0;
    rig.clock.refreshed (rig.now / 1000.0);
    EXPECT_NEAR (rig.ticks.back(), 5.0f, 1.0e-3f);
    rig.clock.start(); // already running: nothing changes
    EXPECT_TRUE (rig.clock.isRunning());
}
