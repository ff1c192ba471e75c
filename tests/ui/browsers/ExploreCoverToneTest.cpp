// The featured cards' background tone: the plain tone without a cover, else the cover's
// weighted hue kept dark (brightness 0.3) with its saturation held in 0.22..0.55.
#include <gtest/gtest.h>

#include "ui/browsers/ExploreCoverTone.h"

using namespace dusker;

namespace
{
// The temporary Graphics ends with its statement, so the fill is complete before the image is
// returned.
juce::Image filled (juce::Colour c, int size = 32)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics (image).fillAll (c);
    return image;
}
} // namespace

TEST (ExploreCoverTone, theCoversHueDarkAndWithinItsSaturationRange)
{
    struct Case { const char* name; juce::Image picture; float hue, saturation; };
    juce::Image half (juce::Image::ARGB, 32, 32, true);
    {
        // Blue covers the top 16 of 32 rows and grey stays below. The inner scope ends the drawing
        // before the picture goes into the table.
        juce::Graphics g (half);
        g.fillAll (juce::Colour (0xff808080));
        g.setColour (juce::Colour (0xff2060e0));
        g.fillRect (0, 0, 32, 16);
    }
    // Pure red has saturation 1.0 and is cut to 0.55; grey has 0 and is lifted to 0.22. The blue's
    // hue is about 0.61, which an even average with the grey's 0 would miss. A saturation of -1
    // skips that check.
    const Case cases[] = {
        { "a pure red cover: saturation held at 0.55", filled (juce::Colour (0xffff0000)), 0.0f, 0.55f },
        { "a grey cover: saturation raised to 0.22", filled (juce::Colour (0xff808080)), 0.0f, 0.22f },
        { "half blue, half grey: the blue's hue leads", half, juce::Colour (0xff2060e0).getHue(), -1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto tone = soundbrowser::coverTone (c.picture);
        EXPECT_NEAR (tone.getBrightness(), 0.3f, 0.01f);
        EXPECT_NEAR (tone.getHue(), c.hue, 0.02f);
        if (c.saturation >= 0.0f)
        {
            EXPECT_NEAR (tone.getSaturation(), c.saturation, 0.02f);
        }
        EXPECT_EQ (tone.getAlpha(), 0xff);
    }
    EXPECT_EQ (soundbrowser::coverTone ({}), juce::Colour (0xff3a2a22)) << "no picture: the plain tone";
    // The order matters: the same key is asked first without a picture and then with one, so a
    // plain tone remembered under "k" would make the second call fail.
    EXPECT_EQ (soundbrowser::cachedCoverTone ("k", {}), juce::Colour (0xff3a2a22));
    EXPECT_EQ (soundbrowser::cachedCoverTone ("k", filled (juce::Colours::red)), soundbrowser::coverTone (filled (juce::Colours::red)))
        << "a picture that arrived later gets its own tone";
}
