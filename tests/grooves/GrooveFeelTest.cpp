// A style's feel and the groove template made from it.
#include "grooves/GrooveFeel.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Derives a feel from a style key and three amounts, for swing, timing and humanize in that order,
// and turns feel timings into tables of slot offsets. The first tests look at the values in
// milliseconds, the middle ones at how makeFeelTiming scales, limits and places them, and the last
// ones at rollFeelForStyle, which goes from the key to the finished table and adds seeded jitter.
// Offsets are counted in units of 8192 to a sixteenth at 90 BPM.
const StyleKey chop { 0, 0 };
const StyleKey drunk { 5, 0 };   // jitter 9 ms
const StyleKey ride { 4, 0 };    // rim follows snare, 8-step grid

// Template swing is on by default and would move the odd slots, so it is switched off where a test
// wants the shifts alone.
FeelTiming plain()
{
    FeelTiming t;
    t.templateSwing = false;
    return t;
}
} // namespace

TEST (GrooveFeel, StyleValuesAtZeroAndTheTimingAmount)
{
    const auto f = feelForStyle (chop, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (f.swing, 0.15f);
    EXPECT_FLOAT_EQ (f.humanize, 0.05f);
    EXPECT_EQ (f.timing.groupShiftMs, (std::array<float, 4> { 0.0f, 3.0f, -2.0f, 0.0f }));
    EXPECT_STREQ (f.timing.source, "tolva.style");
    EXPECT_STREQ (f.timing.label, "STYLE");
    EXPECT_FALSE (f.timing.templateSwing);
    EXPECT_EQ (f.timing.reference, 0.0f);
    EXPECT_EQ (f.timing.gridSteps, 16);
    const auto t = feelForStyle (chop, 0.0f, 1.0f, 0.0f);
    // The full timing amount does not move the groups evenly: the snare gains 14 ms, from 3 to 17,
    // and the others 6 ms each.
    EXPECT_EQ (t.timing.groupShiftMs, (std::array<float, 4> { 6.0f, 17.0f, 4.0f, 6.0f }));
    EXPECT_EQ (feelForStyle (ride, 0, 0, 0).steps, 8);
}

TEST (GrooveFeel, AmountsLeanTowardTheEnds)
{
    for (const StyleKey k : { chop, drunk, ride, StyleKey { 7, 6 } })
    {
        // Full swing ends at 0.95 for every style tried, not at 1, whereas humanize reaches 1.
        EXPECT_FLOAT_EQ (feelForStyle (k, 1.0f, 0, 0).swing, 0.95f);
        EXPECT_FLOAT_EQ (feelForStyle (k, -1.0f, 0, 0).swing, 0.0f);
        EXPECT_FLOAT_EQ (feelForStyle (k, 0, 0, 1.0f).humanize, 1.0f);
        EXPECT_FLOAT_EQ (feelForStyle (k, 0, 0, -1.0f).humanize, 0.0f);
        EXPECT_FLOAT_EQ (feelForStyle (k, 7.0f, 0, 0).swing, 0.95f);  // amounts clamp to 1
    }
    EXPECT_FLOAT_EQ (feelForStyle (drunk, 0, 0, 0).timing.jitterMs, 9.0f);
    // The humanize amount also scales the jitter: 9 ms grows by 2.5 to 22.5 ms at the top and
    // vanishes at the bottom.
    EXPECT_FLOAT_EQ (feelForStyle (drunk, 0, 0, 1.0f).timing.jitterMs, 22.5f);
    EXPECT_FLOAT_EQ (feelForStyle (drunk, 0, 0, -1.0f).timing.jitterMs, 0.0f);
}

TEST (GrooveFeel, TemplateOffsetsAndScales)
{
    auto t = plain();
    // 166.66667 ms is one sixteenth, so the kick gets 8192. 1000 ms would give 49152 and is held
    // at 32000 in either direction, which stays within 16 bits.
    t.groupShiftMs = { 166.66667f, 1000.0f, -1000.0f, 0.0f };
    t.backbeatAccent = 0.06f;
    const Feel f = makeFeelTiming (t);
    EXPECT_TRUE (f.on);
    EXPECT_EQ (f.slots, 32);
    EXPECT_EQ (f.ref, 0.0f);
    for (int k = 0; k < 32; ++k)
    {
        SCOPED_TRACE (k);
        EXPECT_EQ (f.dt[0][k], 8192);
        EXPECT_EQ (f.dt[1][k], 32000);
        EXPECT_EQ (f.dt[2][k], -32000);
        EXPECT_EQ (f.dt[3][k], -32000);
        EXPECT_EQ (f.dt[6][k], f.dt[1][k]);  // the clap sits with the snare
        EXPECT_EQ (f.dt[5][k], 0);           // the rim does not unless asked
        // 1.06 x 128 is 135.68, rounded to 136, on beats two and four of both bars. The clap
        // copies the snare's timing but not this accent.
        EXPECT_EQ (f.vs[1][k], (k % 16 == 4 || k % 16 == 12) ? 136 : 128);
        EXPECT_EQ (f.vs[0][k], 128);
        EXPECT_EQ (f.vs[6][k], 128);
    }
}

TEST (GrooveFeel, PatternShiftsLandOnTheirSlots)
{
    auto t = plain();
    t.beatFourShiftMs = 10.0f;
    t.lastSixteenthShiftMs = 20.0f;
    t.offbeatShiftMs = 30.0f;
    const Feel f = makeFeelTiming (t);
    const auto units = [] (float ms) { return static_cast<int> (std::round (ms / 166.66667f * 8192.0f)); };
    for (int k = 0; k < 32; ++k)
    {
        // The last-sixteenth and offbeat shifts exclude each other. Slots 12 and 28 start a beat,
        // so they get the beat-four shift alone, 10 ms or 492 units.
        float ms = (k % 4 == 3) ? 20.0f : (k % 4 == 2) ? 30.0f : 0.0f;
        if (k % 16 == 12)
            ms += 10.0f;
        EXPECT_EQ (f.dt[4][k], units (ms)) << k;
    }
}

TEST (GrooveFeel, GridSwingRatioAndReference)
{
    auto t = plain();
    t.gridSteps = 8;
    EXPECT_EQ (makeFeelTiming (t).grid, 8);
    t.gridSteps = 12;
    EXPECT_EQ (makeFeelTiming (t).grid, 16);

    struct Case { float ratio; int odd; };
    // Ratio 2 delays odd slots by 1/3 of a sixteenth, 2731 units. Below 1 nothing moves early.
    // Ratio 9 would give 0.8 but stops at half a sixteenth, which is what ratio 3 gives.
    for (const Case c : { Case { 2.0f, 2731 }, Case { 0.5f, 0 }, Case { 9.0f, 4096 } })
    {
        FeelTiming s;  // template swing on
        s.swingRatio = c.ratio;
        const Feel f = makeFeelTiming (s);
        EXPECT_FLOAT_EQ (f.ref, 0.3f);
        EXPECT_EQ (f.dt[7][1], c.odd) << c.ratio;
        EXPECT_EQ (f.dt[7][0], 0);
        EXPECT_EQ (f.dt[7][31], c.odd);
    }
}

TEST (GrooveFeel, RimFollowsSnareWhenTheStyleSaysSo)
{
    const Feel f = rollFeelForStyle (ride, 0, 0.5f, 0, 1);
    EXPECT_EQ (f.dt[5], f.dt[1]);
    EXPECT_EQ (f.dt[6], f.dt[1]);
    EXPECT_EQ (f.grid, 8);
    const Feel c = rollFeelForStyle (chop, 0, 0.5f, 0, 1);
    EXPECT_NE (c.dt[5], c.dt[1]);
}

TEST (GrooveFeel, JitterRepeatsPerSeedAndKeyOnly)
{
    const Feel a = rollFeelForStyle (drunk, 0, 0, 0, 42);
    const Feel b = rollFeelForStyle (drunk, 0, 0, 0, 42);
    EXPECT_EQ (a.dt, b.dt);
    EXPECT_NE (a.dt, rollFeelForStyle (drunk, 0, 0, 0, 43).dt);
    // Both keys share the first number, so the second one has to feed the jitter as well.
    EXPECT_NE (a.dt, rollFeelForStyle (StyleKey { 5, 2 }, 0, 0, 0, 42).dt);
    // Slots k and k + 16 share their jitter.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (a.dt[0][k], a.dt[0][k + 16]);
    // Without jitter the seed changes nothing, and a group is flat apart from its pattern shifts.
    EXPECT_EQ (rollFeelForStyle (chop, 0, 0, 0, 1).dt, rollFeelForStyle (chop, 0, 0, 0, 2).dt);
    EXPECT_EQ (rollFeelForStyle (drunk, 0, 0, -1.0f, 1).dt, rollFeelForStyle (drunk, 0, 0, -1.0f, 2).dt);
    const Feel flat = rollFeelForStyle (drunk, 0, 0, -1.0f, 9);
    // Slots 0, 4 and 8 take no pattern shift, so with the jitter gone they must agree. Slot 12
    // would not do, because the beat-four shift may apply there.
    EXPECT_EQ (flat.dt[0][0], flat.dt[0][4]);
    EXPECT_EQ (flat.dt[0][0], flat.dt[0][8]);
}
