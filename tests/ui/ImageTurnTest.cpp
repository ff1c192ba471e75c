// Our own turn of a picture against JUCE's bilinear drawImageTransformed: the same pixels, to a
// level or two of rounding, at several angles and scales, and the device transform it relies on.
#include "RoundDifference.h"
#include "ui/toolkit/ImageTurn.h"
#include "ui/toolkit/RendererTarget.h"
#include <gtest/gtest.h>

using namespace dusker;
using dusker::test::roundDifference;

namespace
{
// A record-like picture: coloured rings out to the picture's edge, segments of several
// strengths, thin translucent grooves and a transparent centre and corners.
juce::Image ringPicture (int side)
{
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);
    const float c = (float) side / 2.0f;
    juce::Random random (5);
    for (int ring = 0; ring < 8; ++ring)
    {
        const float r0 = c * (0.26f + 0.74f * (float) ring / 8.0f), r1 = c * (0.26f + 0.74f * (float) (ring + 1) / 8.0f);
        const auto colour = juce::Colour::fromHSV ((float) ring / 8.0f, 0.6f, 0.7f, 1.0f);
        juce::Path band;
        band.addPieSegment (c - r1, c - r1, 2 * r1, 2 * r1, 0.0f, juce::MathConstants<float>::twoPi, r0 / r1);
        g.setColour (colour.darker (0.6f));
        g.fillPath (band);
        for (int step = 0; step < 32; step += 1 + random.nextInt (3))
        {
            juce::Path segment;
            const float a = juce::MathConstants<float>::twoPi / 32.0f;
            segment.addPieSegment (c - r1, c - r1, 2 * r1, 2 * r1, (float) step * a, (float) (step + 1) * a, r0 / r1);
            g.setColour (colour.withMultipliedBrightness (0.5f + random.nextFloat()));
            g.fillPath (segment);
        }
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.drawEllipse (c - r1, c - r1, 2 * r1, 2 * r1, 0.6f);
    }
    return image;
}

juce::Image groundOf (int side)
{
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xffe8e2d0));
    g.setColour (juce::Colour (0xff77705b));
    g.fillEllipse (image.getBounds().toFloat().reduced (2.0f));
    return image;
}
} // namespace

TEST (ImageTurn, TurnsAPictureAsJucesBilinearResamplerDoes)
{
    struct Case
    {
        int source, target;
        float angle;
    };
    // One for one as the record turns, and scaled down and up as a browser's head shows it.
    const Case cases[] { { 192, 192, 0.0f },   { 192, 192, 0.013f }, { 192, 192, 0.7f }, { 192, 192, 2.5f },
                         { 192, 192, -1.2f }, { 300, 192, 0.4f },   { 128, 216, 3.9f }, { 216, 216, 5.1f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.source) + " -> " + juce::String (c.target) + " turned " + juce::String (c.angle));
        const auto picture = ringPicture (c.source);
        const float half = (float) c.target / 2.0f;
        const auto transform = juce::AffineTransform::scale ((float) c.target / (float) c.source).rotated (c.angle, half, half);
        const auto ground = groundOf (c.target);
        auto theirs = ground.createCopy();
        {
            juce::Graphics g (theirs);
            g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
            g.drawImageTransformed (picture, transform);
        }
        auto ours = ground.createCopy();
        rotateImageBilinear (ours, picture, transform, { half, half }, half + 1.5f, &ground);
        // The row steps differ from JUCE's in the last of 256 sub-pixel steps now and then. On
        // the rim, where the rings meet the picture's edge, JUCE cuts them along the turned
        // square and we fade them out through the transparent outside.
        const auto d = roundDifference (ours, theirs, half);
        SCOPED_TRACE ("worst at " + d.where.toString());
        EXPECT_LE (d.inside, 2);
        EXPECT_LT (d.off, 0.001);
        EXPECT_LE (d.rim, 96);
    }
}

TEST (ImageTurn, InPlaceItBlendsOverTheTargetsOwnPixels)
{
    const auto picture = ringPicture (64);
    auto ours = groundOf (64), theirs = groundOf (64);
    const auto transform = juce::AffineTransform::rotation (0.9f, 32.0f, 32.0f);
    rotateImageBilinear (ours, picture, transform, { 32.0f, 32.0f }, 40.0f);
    juce::Graphics (theirs).drawImageTransformed (picture, transform);
    const auto d = roundDifference (ours, theirs, 32.0f);
    EXPECT_LE (d.inside, 2);
    EXPECT_LE (d.rim, 96);
}

TEST (ImageTurn, AMiddleLeftOutKeepsItsPixelsAndTheRestIsTurnedAsBefore)
{
    const auto picture = ringPicture (96);
    const auto ground = groundOf (96);
    const auto transform = juce::AffineTransform::rotation (1.3f, 48.0f, 48.0f);
    auto whole = ground.createCopy();
    rotateImageBilinear (whole, picture, transform, { 48.0f, 48.0f }, 49.5f, &ground);
    // The target holds an older frame: only the middle may show it.
    auto older = ground.createCopy();
    rotateImageBilinear (older, picture, juce::AffineTransform::rotation (0.2f, 48.0f, 48.0f), { 48.0f, 48.0f }, 49.5f, &ground);
    for (const float hole : { 11.0f, 24.3f, 0.0f })
    {
        SCOPED_TRACE (hole);
        auto ours = older.createCopy();
        rotateImageBilinear (ours, picture, transform, { 48.0f, 48.0f }, 49.5f, &ground, hole);
        int kept = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
            {
                const float d = juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f).getDistanceFrom ({ 48.0f, 48.0f });
                const auto expected = d < hole ? older.getPixelAt (x, y) : whole.getPixelAt (x, y);
                ASSERT_EQ (ours.getPixelAt (x, y), expected) << x << ", " << y;
                kept += d < hole ? 1 : 0;
            }
        EXPECT_NEAR ((float) kept, juce::MathConstants<float>::pi * hole * hole, 4.0f * hole + 1.0f);
    }
}

TEST (ImageTurn, TheDeviceTransformIsTheSoftwareRenderersOwn)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    EXPECT_EQ (deviceTransform (g), juce::AffineTransform());
    g.addTransform (juce::AffineTransform::scale (1.5f));
    g.setOrigin ({ 3, 5 });
    const auto t = deviceTransform (g);
    ASSERT_TRUE (t.has_value());
    EXPECT_FLOAT_EQ (t->mat00, 1.5f);
    EXPECT_FLOAT_EQ (t->mat11, 1.5f);
    EXPECT_FLOAT_EQ (t->mat02, 4.5f);
    EXPECT_FLOAT_EQ (t->mat12, 7.5f);
    {
        juce::Graphics::ScopedSaveState save (g);
        g.addTransform (juce::AffineTransform::rotation (0.5f));
        EXPECT_NE (deviceTransform (g)->mat01, 0.0f);
    }
    EXPECT_FLOAT_EQ (deviceTransform (g)->mat02, 4.5f);
}
