// The count badge: a disc in its colour over a shadow that falls below it, with the number in
// paper in its middle.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "ui/shared/CountBadge.h"

using namespace dusker;

TEST (CountBadge, TheNumberSitsOnTheDiscAboveItsShadow)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::Colour teal (0xff3c7f93), paper (0xffece1c6);
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        paintCountBadge (g, { 8.0f, 8.0f, 24.0f, 24.0f }, 3, teal);
    }
    EXPECT_TRUE (test::near (image.getPixelAt (12, 20), teal, 8)) << "the disc";
    const auto below = image.getPixelAt (20, 32);
    EXPECT_GT (below.getAlpha(), 20) << "the shadow shows under the disc";
    EXPECT_LT (below.getAlpha(), 120);
    EXPECT_EQ (image.getPixelAt (20, 3).getAlpha(), 0) << "and not above it";
    int text = 0;
    for (int y = 12; y < 28; ++y)
        for (int x = 12; x < 28; ++x)
            text += test::near (image.getPixelAt (x, y), paper, 40) ? 1 : 0;
    EXPECT_GT (text, 6) << "the number in paper";
}
