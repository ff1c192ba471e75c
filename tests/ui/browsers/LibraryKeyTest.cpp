// The library rail's key: its colour picks the press button's look, its number the icon, and the
// circled download arrow it can carry.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "ui/browsers/LibraryKey.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Surfaces.h"

using namespace dusker;

namespace
{
// The image is 160 by 40, which leaves 4 px free to the left and above and 6 px to the right and
// below. Anything painted just outside the key is therefore compared as well.
const juce::Rectangle<float> keyArea { 4.0f, 4.0f, 150.0f, 30.0f };

juce::Image drawn (const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, 160, 40, true);
    juce::Graphics g (image);
    paint (g);
    return image;
}
} // namespace

TEST (LibraryKey, theColourPicksTheLookAndTheNumberTheIcon)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        const char* name;
        juce::uint32 colour;
        int style;
    };
    // Paper and full transparency share style 4, so a key given no visible colour looks like a
    // paper one.
    const Case looks[] = {
        { "red", 0xffe04a30, 1 },
        { "ink", 0xff191309, 0 },
        { "gold", 0xffd2a951, 2 },
        { "paper", 0xffefe6cf, 4 },
        { "transparent", 0x00000000, 4 },
    };
    for (const auto& c : looks)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (librail::keyStyle (juce::Colour (c.colour)), c.style);
        for (const bool hovered : { false, true })
        {
            const auto key = drawn ([&] (juce::Graphics& g) { librail::paintKey (g, keyArea, "REMOVE", juce::Colour (c.colour), hovered, 0); });
            // The key takes hover as a yes or no, the press button as an amount. The two must
            // match pixel for pixel at both ends, 0 and 1.
            const auto button = drawn ([&] (juce::Graphics& g) { paintPressButton (g, keyArea, c.style, "REMOVE", hovered ? 1.0f : 0.0f); });
            EXPECT_TRUE (test::samePixels (key, button)) << "hovered " << hovered;
        }
    }
    // Numbers 1 to 6 each have a glyph. Zero and the numbers on either side of the range must give
    // a key with no icon, just as an empty painter does. The reset glyph takes one more argument
    // than the others, hence its wrapper.
    const std::pair<int, IconPainter> icons[] = {
        { 1, [] (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c) { paintResetGlyph (g, r, c, false); } },
        { 2, paintDownloadGlyph },
        { 3, paintPlusGlyph },
        { 4, paintFolderGlyph },
        { 5, paintBinGlyph },
        { 6, paintCircledDownloadGlyph },
        { 0, {} },
        { 7, {} },
        { -1, {} },
    };
    const juce::Colour ink (0xff191309);
    for (const auto& [number, icon] : icons)
    {
        SCOPED_TRACE (number);
        // Before C++20 a lambda cannot capture a structured binding, so number and icon are copied
        // into captures of their own.
        const auto key = drawn ([&, n = number] (juce::Graphics& g) { librail::paintKey (g, keyArea, "KEY", ink, false, n); });
        const auto button = drawn ([&, i = icon] (juce::Graphics& g) { paintPressButton (g, keyArea, 0, "KEY", 0.0f, i); });
        EXPECT_TRUE (test::samePixels (key, button));
    }
}

TEST (LibraryKey, theCircledArrowIsARingRoundAnArrowPointingDown)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Image image (juce::Image::ARGB, 160, 160, true);
    {
        juce::Graphics g (image);
        // A wide area: the glyph takes the middle square (40, 0, 160 / 2 ...) of side 80.
        paintCircledDownloadGlyph (g, { 0.0f, 40.0f, 160.0f, 80.0f }, juce::Colours::black);
    }
    // The checks are written on a grid of 16 units across the square, 5 px to a unit: at (8, 1.2)
    // reads the pixel (40 + 40, 40 + 6) = (80, 46).
    const float u = 80.0f / 16.0f;
    const auto at = [&] (float x, float y) { return image.getPixelAt (juce::roundToInt (40.0f + x * u), juce::roundToInt (40.0f + y * u)); };
    EXPECT_GT (at (8.0f, 1.2f).getAlpha(), 200) << "the ring's top";
    EXPECT_GT (at (14.8f, 8.0f).getAlpha(), 200) << "the ring's right";
    EXPECT_GT (at (8.0f, 6.0f).getAlpha(), 200) << "the shaft";
    EXPECT_GT (at (6.0f, 9.4f).getAlpha(), 200) << "the head's left arm";
    EXPECT_EQ (at (5.0f, 5.0f).getAlpha(), 0) << "between ring and arrow";
    EXPECT_EQ (at (0.3f, 0.3f).getAlpha(), 0) << "outside the ring";
    // This point is inside the area handed over but left of the middle square, so a glyph
    // stretched to the full width would show up here.
    EXPECT_EQ (image.getPixelAt (20, 80).getAlpha(), 0) << "beside the square";
}
