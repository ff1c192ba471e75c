// The take disc: nothing below radius 4, a ring per lane, and every hit an arc where it falls in
// the loop, so a disc tells its groove apart.
#include "core/LaneFactory.h"
#include "ui/takes/TakeDiscPaint.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
juce::Image disc (const PatternModel& pattern, float radius, bool ringsOnly = false)
{
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    juce::Graphics g (image);
    paintTakeDisc (g, { 100.0f, 100.0f }, radius, pattern, 0.0f, false, false, ringsOnly);
    return image;
}

// The outer ring's colour at a step's middle, for a one-lane loop of the given bars.
juce::Colour atStep (const juce::Image& image, int step, int bars)
{
    const double angle = juce::MathConstants<double>::twoPi * (step + 0.1) / (16.0 * bars);
    const double r = 100.0 * (26.0 + 74.0 * 0.8) / 100.0;
    return image.getPixelAt (juce::roundToInt (100.0 + r * std::sin (angle)), juce::roundToInt (100.0 - r * std::cos (angle)));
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
} // namespace dusker
