// The turning record's picture: drawn at the window's device pixels it matches the same record
// drawn four times finer and averaged down, and a turn repaints only the round record.
#include <gtest/gtest.h>
#include "../../support/MarkedRegions.h"
#include "../RoundDifference.h"
#include "core/LaneFactory.h"
#include "ui/sequencer/VinylDisc.h"

using namespace dusker;

namespace
{
// Twelve lanes over two bars with hits of changing strength on every other step.
PatternModel busyLoop()
{
    PatternModel pattern;
    for (int i = 0; i < 12; ++i)
    {
        auto lane = makeLane ((Role) (i % 12));
        lane.steps = {};
        for (int s = i % 2; s < 32; s += 2)
        {
            Hit h;
            h.v = 0.3f + 0.05f * (float) (s % 14);
            lane.steps[(size_t) s] = { h };
        }
        pattern.lanes.push_back (lane);
    }
    pattern.bars = 2;
    return pattern;
}

// The disc painted as a window at that scale paints it, shifted by a fraction of a device pixel.
juce::Image painted (VinylDisc& disc, float scale, float shift = 0.0f)
{
    const int side = juce::roundToInt ((float) disc.getWidth() * scale);
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::translation (shift, shift).scaled (scale));
    disc.paint (g);
    return image;
}

// Each k x k block of pixels averaged into one.
juce::Image averagedDown (const juce::Image& fine, int k)
{
    juce::Image out (juce::Image::ARGB, fine.getWidth() / k, fine.getHeight() / k, true);
    const juce::Image::BitmapData src (fine, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < out.getHeight(); ++y)
        for (int x = 0; x < out.getWidth(); ++x)
        {
            float sum[4] {};
            for (int j = 0; j < k; ++j)
                for (int i = 0; i < k; ++i)
                {
                    const auto c = src.getPixelColour (x * k + i, y * k + j);
                    sum[0] += c.getFloatAlpha() * c.getFloatRed();
                    sum[1] += c.getFloatAlpha() * c.getFloatGreen();
                    sum[2] += c.getFloatAlpha() * c.getFloatBlue();
                    sum[3] += c.getFloatAlpha();
                }
            const float n = (float) (k * k), a = sum[3] / n;
            out.setPixelAt (x, y, a <= 0.0f ? juce::Colours::transparentBlack
                                            : juce::Colour::fromFloatRGBA (sum[0] / n / a, sum[1] / n / a, sum[2] / n / a, a));
        }
    return out;
}

struct Difference
{
    float mean = 0.0f; // premultiplied channels, 0 … 1
    float off = 0.0f;  // the share of pixels off by more than a tenth in some channel
};

Difference difference (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    double total = 0.0;
    int off = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            float worst = 0.0f;
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const float pa = p.getFloatAlpha(), qa = q.getFloatAlpha();
            for (const float e : { pa * p.getFloatRed() - qa * q.getFloatRed(), pa * p.getFloatGreen() - qa * q.getFloatGreen(),
                                   pa * p.getFloatBlue() - qa * q.getFloatBlue(), pa - qa })
            {
                total += std::abs (e);
                worst = std::max (worst, std::abs (e));
            }
            off += worst > 0.1f ? 1 : 0;
        }
    d.mean = (float) (total / (4.0 * a.getWidth() * a.getHeight()));
    d.off = (float) off / (float) (a.getWidth() * a.getHeight());
    return d;
}

// The band's record with twelve rings, playing.
struct PlayingDisc : ::testing::Test
{
    PlayingDisc()
    {
        disc.setSize (128, 128);
        disc.setPattern (busyLoop());
        disc.setPlaying (true);
    }
    VinylDisc disc;
};
using VinylDiscPicture = PlayingDisc;
} // namespace

TEST_F (VinylDiscPicture, TheTurningRecordIsAsSharpAsTheWindowsPixels)
{
    // Window scales, with play positions that turn the record off the pixel grid.
    const struct
    {
        float scale, position;
    } cases[] { { 1.0f, 3.37f }, { 1.5f, 3.37f }, { 1.5f, 21.8f }, { 2.0f, 11.2f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + "x at step " + juce::String (c.position));
        disc.setPlayPosition (c.position, false);
        const auto shown = painted (disc, c.scale);
        const auto reference = averagedDown (painted (disc, 4.0f * c.scale), 4);
        ASSERT_EQ (shown.getWidth(), reference.getWidth());
        // A picture made at too few pixels and softened by the turn has 5 to 11 % of its pixels
        // off by more than a tenth; drawn at the device's pixels 1.6 to 3.4 %.
        const auto d = difference (shown, reference);
        EXPECT_LT (d.mean, 0.0115f);
        EXPECT_LT (d.off, 0.04f);
    }
}

// On the pixel grid the record is composed at device pixels by our own turn and blitted; a hair
// off the grid JUCE turns the picture itself. They look the same.
TEST_F (VinylDiscPicture, OnThePixelGridTheRecordLooksAsJuceTurnsIt)
{
    // Window scales and turns, with a hit's flash over the rings.
    const struct
    {
        float scale, position;
        bool flash;
    } cases[] { { 1.0f, 3.37f, false }, { 1.5f, 0.0f, false }, { 1.5f, 21.8f, true }, { 2.0f, 27.1f, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + "x at step " + juce::String (c.position));
        disc.setPlayPosition (c.position, false);
        if (c.flash)
            disc.noteHit (5, std::floor (c.position), 0.8f, 60.0f);
        // A 1/300 pixel shift takes JUCE's path and moves an edge by at most a level.
        const auto d = test::roundDifference (painted (disc, c.scale), painted (disc, c.scale, 0.003f), 64.0f * c.scale, 2);
        SCOPED_TRACE ("worst at " + d.where.toString());
        // Inside: the rounding of blends composed in another order. On the rim, where the
        // rings meet the picture's edge, JUCE cuts them along the turned square and our turn
        // fades them out through the transparent outside.
        EXPECT_LE (d.inside, 4);
        EXPECT_LT (d.off, 0.002);
        EXPECT_LE (d.rim, 96);
    }
}

TEST_F (VinylDiscPicture, ATurnRepaintsTheRoundRecordAndNotTheCorners)
{
    test::MarkingFrame framed (disc);

    for (const bool flash : { false, true })
    {
        SCOPED_TRACE (flash ? "a hit's flash" : "the turn");
        framed.regions->clear();
        if (flash)
            disc.noteHit (3, 4.0f, 1.0f, 0.0f);
        else
            disc.setPlayPosition (1.5f, true);
        const auto& marked = framed.regions->marked;
        ASSERT_FALSE (marked.isEmpty());
        EXPECT_FALSE (framed.regions->all);
        // Every pixel the record touches is marked, the square's corners are not.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
            {
                const float d = juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f).getDistanceFrom ({ 64.0f, 64.0f });
                if (d < 64.5f)
                {
                    ASSERT_TRUE (marked.containsPoint ({ x, y })) << x << ", " << y;
                }
            }
        for (const auto corner : { juce::Point<int> (2, 2), { 125, 2 }, { 2, 125 }, { 125, 125 } })
            EXPECT_FALSE (marked.containsPoint (corner));
        EXPECT_LT (framed.regions->area(), 0.9 * 128 * 128);
    }
}
