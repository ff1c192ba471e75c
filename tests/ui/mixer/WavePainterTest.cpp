// The dusty look's specks and scratches: light paper dots inside the stacks, the same every
// time, and none from a look without them.
#include "ui/mixer/WavePainter.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
WavePicture flat (float v)
{
    WavePicture p;
    p.laneCount = 1;
    p.values.assign ((size_t) WavePicture::columns * 2, v);
    p.gainDb = 0.0f;
    return p;
}

constexpr float centre = 60.0f, scale = 8.0f;

juce::Image paint (const WavePicture& picture, const CharacterLook& look, int seed = 1)
{
    juce::Image image (juce::Image::ARGB, 260, 120, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff15100a));
    paintWavePicture (g, picture, { 0xff3fb6a4 }, 10.0f, 250.0f, centre, scale, 0.85f, look, 1.0f, seed);
    return image;
}

// Pixels where b is lighter than a, and where of those lie outside the rows [top, bottom].
struct Lighter
{
    int inside = 0, outside = 0;
};

Lighter lighter (const juce::Image& a, const juce::Image& b, int top, int bottom)
{
    Lighter n;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (b.getPixelAt (x, y).getPerceivedBrightness() > a.getPixelAt (x, y).getPerceivedBrightness() + 0.04f)
                ++(y >= top && y <= bottom ? n.inside : n.outside);
    return n;
}
} // namespace

TEST (WavePainter, TheDustyLooksSpecksFallInsideTheStacks)
{
    const auto picture = flat (1.0f);
    const float tall = 2.35f / 0.85f * scale; // one lane at 1.0, each side
    const auto dusty = characterLook (2, 1.0f);
    auto plain = dusty;
    plain.weights[3] = plain.weights[4] = 0.0f;
    const auto without = paint (picture, plain);
    const auto with = paint (picture, dusty);
    // Specks reach a radius of about 1.6 px and a jitter of 3 px past their stack.
    const auto n = lighter (without, with, (int) (centre - tall) - 2, (int) (centre + tall) + 2);
    EXPECT_GT (n.inside, 40) << "specks and scratches in light paper";
    EXPECT_EQ (n.outside, 0);
    // The same picture draws the same dust; another seed puts it elsewhere.
    EXPECT_EQ (lighter (with, paint (picture, dusty), 0, 120).inside, 0);
    EXPECT_GT (lighter (with, paint (picture, dusty, 7), 0, 120).inside, 10);
    // A picture too flat to hold a speck gets none.
    EXPECT_EQ (lighter (paint (flat (0.05f), plain), paint (flat (0.05f), dusty), 0, 120).inside, 0);
}
