// The bar's mix window takes the built-in preset's look, and its dial the user preset's colour.
#include "../UiTestSupport.h"
#include "ui/mixer/AutoMixBar.h"
#include "ui/mixer/PresetArt.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Fixture with two lanes of flat 0.3 waves. Each check takes a fresh snapshot, so a field set on
// bar shows up in the next window() or pixelsNear() call without any repaint request.
struct Bar
{
    AutoMixBar bar;
    Bar()
    {
        bar.setBounds (0, 0, 1100, 84);
        bar.laneColours = { 0xffe2553d, 0xff4f86d9 };
        bar.picture.laneCount = 2;
        bar.picture.gainDb = 0.0f;
        // Two values per column for each lane, so the size has to follow laneCount (2 here).
        bar.picture.values.assign ((size_t) 2 * WavePicture::columns * 2, 0.3f);
    }
    juce::Image window() { return test::snapshot (bar).getClippedImage ({ 32, 18, 150, 46 }); }
    int pixelsNear (juce::Colour c, juce::Rectangle<int> area, int tol)
    {
        const auto image = test::snapshot (bar);
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += test::near (image.getPixelAt (x, y), c, tol) ? 1 : 0;
        return n;
    }
};
} // namespace

TEST (AutoMixBarLook, TheWindowTakesTheBuiltInPresetsLookOnly)
{
    Bar b;
    const auto plain = b.window().createCopy();
    b.bar.presetOn = true;
    b.bar.userPreset = true;
    b.bar.colourIndex = 3;
    // The colour index set above must not reach the window; it is only for the dial.
    EXPECT_TRUE (test::samePixels (b.window(), plain)) << "a user preset draws without a look";
    b.bar.userPreset = false;
    for (int character : { 1, 2, 3, 4, 7 })
    {
        b.bar.character = character;
        b.bar.lookAmount = 1.0f;
        EXPECT_FALSE (test::samePixels (b.window(), plain)) << character;
        b.bar.lookAmount = 0.0f;
        EXPECT_TRUE (test::samePixels (b.window(), plain)) << character << " at no amount";
    }
    b.bar.character = 0; // clean has no look
    b.bar.lookAmount = 1.0f;
    EXPECT_TRUE (test::samePixels (b.window(), plain));
}

TEST (AutoMixBarLook, TheDialWearsTheUserPresetsColour)
{
    Bar b;
    // Covers x 976 to 1015 and y 21 to 60, 1600 pixels, of which more than 20 must turn teal.
    const juce::Rectangle<int> dial (976, 21, 40, 40);
    const auto teal = presetart::presetColour (3);
    // Zero teal beforehand proves that the pixels counted later come from the user preset.
    EXPECT_EQ (b.pixelsNear (teal, dial, 10), 0);
    b.bar.presetOn = true;
    b.bar.userPreset = true;
    b.bar.colourIndex = 3;
    EXPECT_GT (b.pixelsNear (teal, dial, 10), 20);
    EXPECT_EQ (b.bar.dialColour(), teal);
    // presetOn and colourIndex stay set, so the userPreset flag alone decides whether the dial is
    // teal.
    b.bar.userPreset = false;
    EXPECT_EQ (b.pixelsNear (teal, dial, 10), 0);
}
