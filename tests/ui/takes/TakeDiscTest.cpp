// The take disc: nothing below radius 4, a ring per lane, and every hit an arc where it plays in
// the loop (swing, the feel table, nudge and humanize), so a disc tells its groove apart; the take
// pack pages draw their takes with it.
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "ui/shared/TakeDiscPaint.h"
#include "ui/takes/PackCovers.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
juce::Image disc (const PatternModel& pattern, float radius, bool ringsOnly = false, float humanize = 0.0f,
                  std::uint64_t seed = 0, const Feel* feel = nullptr)
{
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    juce::Graphics g (image);
    paintTakeDisc (g, { 100.0f, 100.0f }, radius, pattern, 0.0f, false, false, 0.0f, humanize, seed, feel, ringsOnly);
    return image;
}

// The outer ring's colour at a place in the loop (in steps), for a one-lane loop of the given bars.
juce::Colour atPlace (const juce::Image& image, double place, int bars)
{
    const double angle = juce::MathConstants<double>::twoPi * place / (16.0 * bars);
    const double r = 100.0 * (26.0 + 74.0 * 0.8) / 100.0;
    return image.getPixelAt (juce::roundToInt (100.0 + r * std::sin (angle)), juce::roundToInt (100.0 - r * std::cos (angle)));
}

juce::Colour atStep (const juce::Image& image, int step, int bars)
{
    return atPlace (image, step + 0.1, bars);
}

} // namespace

TEST (TakeDisc, EveryHitLightsItsPlaceOnTheRing)
{
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::kick) };
    EXPECT_FALSE (disc (pattern, 3.9f).getPixelAt (100, 100).getAlpha() > 0) << "too small to draw";

    struct Case
    {
        const char* name;
        int bars, hitStep, emptyStep;
    };
    const Case cases[] = { { "one bar", 1, 4, 8 }, { "four bars", 4, 40, 20 }, { "seven bars count as four", 7, 60, 30 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        pattern.bars = c.bars;
        for (auto& step : pattern.lanes[0].steps)
            step.clear();
        pattern.lanes[0].steps[(size_t) c.hitStep] = { Hit {} };
        const auto image = disc (pattern, 100.0f);
        const int bars = juce::jlimit (1, 4, c.bars);
        const auto lit = atStep (image, c.hitStep, bars), dark = atStep (image, c.emptyStep, bars);
        EXPECT_GT (lit.getBrightness(), dark.getBrightness() + 0.1f);
        const auto rings = disc (pattern, 100.0f, true);
        EXPECT_NEAR (atStep (rings, c.hitStep, bars).getBrightness(), dark.getBrightness(), 0.02f) << "rings only draw no hits";
    }
    pattern.lanes.clear();
    const auto bare = disc (pattern, 100.0f);
    EXPECT_GT (bare.getPixelAt (100, 100).getAlpha(), 0) << "no lanes: the record and its label";
}

TEST (TakeDisc, TheFeelTableAndHumanizeMoveHitsWhereTheyPlay)
{
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::kick) };
    pattern.lanes[0].steps[4] = { Hit {} };
    const auto straight = disc (pattern, 100.0f);
    EXPECT_GT (atPlace (straight, 3.7, 1).getBrightness(), atPlace (straight, 4.7, 1).getBrightness() + 0.1f);

    // The kick's row of the groove template plays step 4 half a step late.
    Feel feel;
    feel.on = true;
    feel.dt[0][4] = 4096;
    struct Case
    {
        const char* name;
        bool followsFeel;
        bool moved;
    };
    const Case cases[] = { { "following the feel", true, true }, { "a hit that leaves the feel", false, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        pattern.lanes[0].steps[4][0].followsFeel = c.followsFeel;
        const auto late = disc (pattern, 100.0f, false, 0.0f, 0, &feel);
        const bool movedOn = atPlace (late, 4.7, 1).getBrightness() > atPlace (late, 3.7, 1).getBrightness() + 0.1f;
        EXPECT_EQ (movedOn, c.moved);
    }
    pattern.lanes[0].steps[4][0].followsFeel = true;

    // Humanize jitters a hit by the seed: the same seed draws the same disc, the amount moves it.
    const auto loose = disc (pattern, 100.0f, false, 1.0f, 77);
    EXPECT_FALSE (test::samePixels (loose, straight));
    EXPECT_TRUE (test::samePixels (loose, disc (pattern, 100.0f, false, 1.0f, 77)));
    pattern.lanes[0].humanizeOverride = 0.0f;
    EXPECT_TRUE (test::samePixels (disc (pattern, 100.0f, false, 1.0f, 77), straight)) << "the lane's own humanize of 0 holds it";
}

TEST (TakeDisc, TakePackPagesDrawTheirTakesAsTakeDiscs)
{
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare) };
    pattern.lanes[0].steps[0] = { Hit {} };
    pattern.lanes[1].steps[4] = { Hit {} };
    const auto draw = [] (auto&& paint) {
        juce::Image image (juce::Image::ARGB, 200, 200, true);
        juce::Graphics g (image);
        paint (g);
        return image;
    };
    const auto record = draw ([&] (juce::Graphics& g) { paintTakeRecord (g, { 100.0f, 100.0f }, 60.0f, &pattern); });
    const auto takeDisc = draw ([&] (juce::Graphics& g) {
        paintTakeDisc (g, { 100.0f, 100.0f }, 60.0f, pattern, 0.0f, false, false, 0.0f, 0.0f, 0, &pattern.feel, false);
    });
    EXPECT_TRUE (test::samePixels (record, takeDisc));
    const PatternModel blank;
    const auto none = draw ([&] (juce::Graphics& g) { paintTakeRecord (g, { 100.0f, 100.0f }, 60.0f, nullptr); });
    EXPECT_TRUE (test::samePixels (none, draw ([&] (juce::Graphics& g) {
        paintTakeDisc (g, { 100.0f, 100.0f }, 60.0f, blank, 0.0f, false, false, 0.0f, 0.0f, 0, nullptr, false);
    }))) << "no take: the bare record and its label";
}
} // namespace dusker
