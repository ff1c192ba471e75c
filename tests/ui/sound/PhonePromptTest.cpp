// The phone's prompt draws the toolkit's phone glyph in its ring: inside the ring the prompt's
// pixels are the glyph's own, lit or dim with the phone app.
#include "../UiTestSupport.h"
#include "ui/sound/PhonePrompt.h"
#include "ui/toolkit/Glyphs.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
const juce::Colour ground { 0xff15100a };
const juce::Colour paper { 0xffefe6cf };

// Both pictures start from this same opaque ground, so a translucent glyph blends to the same
// colours in each and the pixels can be compared exactly.
juce::Image canvas()
{
    juce::Image image (juce::Image::ARGB, 300, 80, true);
    juce::Graphics g (image);
    g.fillAll (ground);
    return image;
}
} // namespace

TEST (PhonePrompt, TheRingHoldsThePhoneGlyph)
{
    const juce::Rectangle<float> stage (0.0f, 0.0f, 300.0f, 74.0f);
    for (const bool active : { true, false })
    {
        SCOPED_TRACE (active ? "phone open" : "phone shut");
        auto prompt = canvas();
        juce::Rectangle<float> ring;
        {
            // The inner scope ends the Graphics before the image's pixels are read.
            juce::Graphics g (prompt);
            ring = paintPhonePrompt (g, stage, 25.0f, active);
        }
        auto glyph = canvas();
        {
            juce::Graphics g (glyph);
            // The reference glyph is centred on the ring the prompt returned, so the comparison
            // holds wherever the prompt places it.
            paintPhoneGlyph (g, juce::Rectangle<float> (26.0f, 26.0f).withCentre (ring.getCentre()), paper.withAlpha (active ? 0.92f : 0.55f));
        }
        int lit = 0;
        const auto inside = ring.reduced (4.0f).toNearestInt();
        for (int y = inside.getY(); y < inside.getBottom(); ++y)
            for (int x = inside.getX(); x < inside.getRight(); ++x)
            {
                // Measured from the pixel's centre, this keeps a disc 4 px inside the ring's edge,
                // leaving out its outline: a ring 40 wide compares pixels within 16 of its centre.
                if (juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f).getDistanceFrom (ring.getCentre()) > ring.getWidth() / 2.0f - 4.0f)
                    continue;
                ASSERT_EQ (prompt.getPixelAt (x, y).getARGB(), glyph.getPixelAt (x, y).getARGB()) << x << "," << y;
                lit += glyph.getPixelAt (x, y) != ground ? 1 : 0;
            }
        // Two blank pictures would also match pixel for pixel, so enough pixels must differ from
        // the ground.
        EXPECT_GT (lit, 60) << "the glyph is drawn, not an empty ring";
    }
}
