// The section chip: its label takes ink on a pale fill and the light text on a dark one, the dot
// shows the colour when the chip is not filled, and a chip too narrow for a label draws none.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "ui/browsers/SectionChip.h"

using namespace dusker;

namespace
{
juce::Image chip (float width, juce::Colour colour, bool filled)
{
    juce::Image image (juce::Image::ARGB, 140, 24, true);
    juce::Graphics g (image);
    soundbrowser::paintSectionChip (g, { 0.0f, 0.0f, width, 24.0f }, "Snares", colour, filled, true);
    return image;
}

// Pixels of the label area (right of the dot) near the colour.
int textPixels (const juce::Image& image, juce::Colour colour)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 22; x < image.getWidth(); ++x)
            if (const auto p = image.getPixelAt (x, y); p.getAlpha() > 200 && test::near (p, colour, 30))
                ++n;
    return n;
}
} // namespace

TEST (SectionChip, theLabelTakesTheColourItCanBeReadIn)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::Colour ink (0xff191309), light (0xfffbf5e6), paleYellow (0xfff2dc7a), darkBlue (0xff1d2f6b);
    struct Case
    {
        const char* name;
        float width;
        juce::Colour colour;
        bool filled;
        int inkText, lightText;
    };
    const Case cases[] = {
        { "pale fill", 130.0f, paleYellow, true, 1, 0 },
        { "dark fill", 130.0f, darkBlue, true, 0, 1 },
        { "too narrow", 26.0f, darkBlue, true, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = chip (c.width, c.colour, c.filled);
        EXPECT_EQ (textPixels (image, ink) > 5, c.inkText == 1);
        EXPECT_EQ (textPixels (image, light) > 5, c.lightText == 1);
    }
    const auto open = chip (130.0f, darkBlue, false);
    EXPECT_TRUE (test::near (open.getPixelAt (9, 12), darkBlue, 12)) << "the dot in the colour";
    EXPECT_GT (textPixels (open, ink), 5) << "and the label in ink";
}
