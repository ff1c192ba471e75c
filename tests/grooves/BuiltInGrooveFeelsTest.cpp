// The built-in feel of each groove family, and the step timing the feel builder makes of it.
#include "grooves/BuiltInGrooveFeels.h"
#include <gtest/gtest.h>

using namespace dusker;

// Compares the feel returned for a family number with a table of expected values, then passes two
// of those feels through makeFeelTiming and checks the per-slot offsets that come out. The first
// test fixes the inputs in milliseconds. The second shows how group shift, position shift and
// swing add up to a fraction of a sixteenth. A change to a feel's numbers therefore has to be made
// in the table and may also move the timing figures.
TEST (BuiltInGrooveFeels, EachFamilysRowAndTheDefaults)
{
    struct Case
    {
        int family;
        const char* id;
        const char* label;
        float swing, kick, snare, hats, other, beatFour, last, offbeat, accent;
    };
    // Families 8 and -1 lie outside the range and get a neutral feel: empty texts, ratio 1.0 and
    // no shifts. The shared values checked below, such as reference 0.3 and 16 grid steps, hold
    // for them too.
    const Case cases[] = {
        { 0, "tolva.classic", "CLASSIC", 1.22f, 2, 7, -2, 1, -3, -3, 1.5f, 0.05f },
        { 2, "tolva.laidback", "LAID BACK", 1.34f, 6, 16, 3, 4, 1, -2, 3, 0.03f },
        { 3, "tolva.hard", "HARD", 1.08f, -1, 1, -4, -2, -4, -5, 0, 0.07f },
        { 5, "tolva.lofi", "LO-FI", 1.38f, 5, 15, 2, 3, 2, -3, 3.5f, 0.02f },
        { 7, "tolva.house", "HOUSE", 1.16f, 0, 2, -1, 0, 0, 0, 0, 0 },
        { 8, "", "", 1.0f, 0, 0, 0, 0, 0, 0, 0, 0 },
        { -1, "", "", 1.0f, 0, 0, 0, 0, 0, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.family);
        const auto t = builtInGrooveFeel (c.family);
        EXPECT_STREQ (t.source, c.id);
        EXPECT_STREQ (t.label, c.label);
        EXPECT_FLOAT_EQ (t.swingRatio, c.swing);
        EXPECT_EQ (t.groupShiftMs, (std::array<float, 4> { c.kick, c.snare, c.hats, c.other }));
        EXPECT_FLOAT_EQ (t.beatFourShiftMs, c.beatFour);
        EXPECT_FLOAT_EQ (t.lastSixteenthShiftMs, c.last);
        EXPECT_FLOAT_EQ (t.offbeatShiftMs, c.offbeat);
        EXPECT_FLOAT_EQ (t.backbeatAccent, c.accent);
        EXPECT_FLOAT_EQ (t.reference, 0.3f);
        EXPECT_EQ (t.gridSteps, 16);
        EXPECT_FLOAT_EQ (t.jitterMs, 0.0f);
        EXPECT_FALSE (t.rimFollowsSnare);
        EXPECT_TRUE (t.templateSwing);
    }
    // The laid-back snare is the latest offset of the table.
    float latest = 0.0f;
    // Runs over all eight families, including those without a row above, so no family may shift a
    // group later than 16 ms.
    for (int f = 0; f < 8; ++f)
        for (float ms : builtInGrooveFeel (f).groupShiftMs)
            latest = std::max (latest, ms);
    EXPECT_FLOAT_EQ (latest, builtInGrooveFeel (2).groupShiftMs[1]);
}

// At 90 BPM a 16th lasts 166.67 ms; odd positions swing by (r - 1) / (r + 1) of one.
TEST (BuiltInGrooveFeels, StepTimingOfTheClassicAndJazzyFeels)
{
    const auto sixteenths = [] (const Feel& f, int group, int position)
    { return (float) f.dt[(size_t) group][(size_t) position] / 8192.0f; };
    const auto classic = makeFeelTiming (builtInGrooveFeel (0));
    EXPECT_NEAR (sixteenths (classic, 0, 0), 2.0f / 166.67f, 1e-3f);
    EXPECT_NEAR (sixteenths (classic, 1, 12), (7.0f - 3.0f) / 166.67f, 1e-3f);
    // Position 3 is both odd and the last sixteenth of its beat, so three parts add up: hats -2
    // ms, last sixteenth -3 ms, and swing 0.22 / 2.22 = 0.099, about 0.069 in total.
    EXPECT_NEAR (sixteenths (classic, 2, 3), (-2.0f - 3.0f) / 166.67f + 0.099f, 2e-3f);
    EXPECT_NEAR (sixteenths (classic, 2, 2), (-2.0f + 1.5f) / 166.67f, 1e-3f);
    EXPECT_EQ (classic.vs[1][4], 134); // 1.05 x 128
    EXPECT_EQ (classic.vs[0][4], 128);
    EXPECT_EQ (classic.dt[6], classic.dt[1]);
    const auto jazzy = makeFeelTiming (builtInGrooveFeel (4));
    EXPECT_NEAR (sixteenths (jazzy, 4, 1), 0.184f, 2e-3f);
}
