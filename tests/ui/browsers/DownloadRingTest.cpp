// The download ring over a kit cover: the veil stays inside the rounded cover, the gold arc
// grows from the top clockwise, whole past 1 and absent below 0.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "ui/browsers/KitCardPaint.h"

using namespace dusker;

namespace
{
juce::Image ring (float progress)
{
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    juce::Graphics g (image);
    soundbrowser::paintDownloadRing (g, { 0.0f, 0.0f, 200.0f, 200.0f }, 20.0f, progress, {});
    return image;
}

bool gold (juce::Colour c) { return test::near (c, juce::Colour (0xffd2a951), 40); }
} // namespace

TEST (DownloadRing, theArcFollowsTheProgressFromTheTop)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // Radius max(0.127 x 200, 18) = 25.4 about the centre: the top, right, bottom and left of the ring.
    const juce::Point<int> top { 100, 75 }, right { 125, 100 }, bottom { 100, 125 }, left { 75, 100 };
    struct Case
    {
        const char* name;
        float progress;
        bool top, right, bottom, left;
    };
    const Case cases[] = {
        { "none yet", -0.5f, false, false, false, false },
        { "a quarter and a bit", 0.3f, true, true, false, false },
        { "three quarters and a bit", 0.8f, true, true, true, true },
        { "past the end", 1.4f, true, true, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = ring (c.progress);
        EXPECT_EQ (gold (image.getPixelAt (top.x, top.y)), c.top);
        EXPECT_EQ (gold (image.getPixelAt (right.x, right.y)), c.right);
        EXPECT_EQ (gold (image.getPixelAt (bottom.x, bottom.y)), c.bottom);
        EXPECT_EQ (gold (image.getPixelAt (left.x + 1, left.y - 3)), c.left);
    }
    const auto image = ring (0.5f);
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0) << "the veil stays inside the rounded corner";
    EXPECT_GT (image.getPixelAt (100, 40).getAlpha(), 100) << "and darkens the cover inside it";
}
