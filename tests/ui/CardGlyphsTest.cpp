// The card glyphs and shared card painters: glyphs keep to the square in their rectangle, a
// disabled stepper is drawn faint, and caption button widths ignore the text's case.
#include "ui/toolkit/CardGlyphs.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// The bounds of the pixels drawn and the strongest alpha among them.
juce::Rectangle<int> drawnBounds (const juce::Image& image, int& maxAlpha)
{
    juce::Rectangle<int> out;
    maxAlpha = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const int a = image.getPixelAt (x, y).getAlpha(); a > 0)
            {
                // The first drawn pixel starts the box and later ones widen it. With nothing drawn
                // the box stays empty and maxAlpha stays 0.
                out = out.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : out.getUnion ({ x, y, 1, 1 });
                maxAlpha = juce::jmax (maxAlpha, a);
            }
    return out;
}
} // namespace

TEST (CardGlyphs, EachGlyphKeepsToTheSquareCentredInAWideRectangle)
{
    using Painter = void (*) (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
    struct Case
    {
        const char* name;
        // The glyph painters share one signature, so a plain function pointer lets one loop run
        // them all.
        Painter paint;
    };
    const Case cases[] = { { "die", paintDie }, { "folder", paintFolderGlyph }, { "export", paintExportGlyph },
                           { "picture", paintPictureGlyph }, { "bin", paintBinGlyph } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Image image (juce::Image::ARGB, 96, 32, true);
        {
            // The Graphics ends with this block, so the drawing has reached the image before its
            // pixels are read.
            juce::Graphics g (image);
            c.paint (g, { 0.0f, 0.0f, 96.0f, 32.0f }, juce::Colours::black);
        }
        int alpha = 0;
        const auto drawn = drawnBounds (image, alpha);
        ASSERT_FALSE (drawn.isEmpty());
        // In 96 by 32 the centred square spans x 32 to 64. The box allows 31 to 65, one pixel more
        // on either side for smoothed edges.
        EXPECT_TRUE (juce::Rectangle<int> (31, 0, 34, 32).contains (drawn)) << drawn.toString();
        // Staying inside is not enough: a glyph must also be wider than half the square.
        EXPECT_GT (drawn.getWidth(), 16);
    }
}

TEST (CardGlyphs, ADisabledStepperIsFaintAndCaptionWidthsIgnoreCase)
{
    for (const bool enabled : { true, false })
    {
        SCOPED_TRACE (enabled);
        juce::Image image (juce::Image::ARGB, 40, 22, true);
        {
            juce::Graphics g (image);
            paintPrevNextArrows (g, { 0.0f, 0.0f, 19.0f, 22.0f }, { 19.0f, 0.0f, 19.0f, 22.0f }, false, enabled, 1.0f);
        }
        int alpha = 0;
        const auto drawn = drawnBounds (image, alpha);
        // The two arrow rectangles meet at x = 19, so ink on both sides of it shows that neither
        // arrow is missing.
        EXPECT_LT (drawn.getX(), 19);
        EXPECT_GT (drawn.getRight(), 19);
        // 89 of 255 is an opacity of about 35 %.
        EXPECT_NEAR (alpha, enabled ? 255 : 89, 3);
    }
    EXPECT_EQ (chipWidth ("see its files", false), chipWidth ("SEE ITS FILES", false));
    // The flag adds a fixed 17 px to the width of the same text.
    EXPECT_EQ (chipWidth ("SAVE", true), chipWidth ("SAVE", false) + 17);
}
