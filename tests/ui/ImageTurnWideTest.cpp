// The turn eight pixels at a time against the two-pixel form it stands in for: every byte the
// same, over pictures of every kind of alpha, with and without a ground and a middle left out,
// at the record's sizes, many angles and centres off the pixel grid, the picture's edge inside
// the circle and the circle cut by the target's edge.
#include "ui/toolkit/ImageTurn.h"
#include <gtest/gtest.h>
#include <cstring>

using namespace dusker;

namespace
{
enum class Alpha
{
    opaque,
    half,
    unpremultiplied
};

// Noise with the alpha asked for; unpremultiplied lets colours exceed alpha, so that the sums
// reach past 255 and both forms must saturate alike.
juce::Image noise (int side, Alpha alpha, int seed)
{
    juce::Image image (juce::Image::ARGB, side, side, false);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    juce::Random random (seed);
    for (int y = 0; y < side; ++y)
    {
        auto* p = data.getLinePointer (y);
        for (int x = 0; x < 4 * side; x += 4)
        {
            const int a = alpha == Alpha::opaque ? 255 : alpha == Alpha::half ? 96 + random.nextInt (64) : random.nextInt (256);
            for (int k = 0; k < 3; ++k)
                p[x + k] = (juce::uint8) (alpha == Alpha::unpremultiplied ? random.nextInt (256) : random.nextInt (a + 1));
            p[x + 3] = (juce::uint8) a;
        }
    }
    return image;
}

// The first pixel where a and b differ, or an empty string.
std::string firstDifference (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (4 * da.width)) != 0)
            for (int x = 0; x < da.width; ++x)
                if (std::memcmp (da.getPixelPointer (x, y), db.getPixelPointer (x, y), 4) != 0)
                    return std::to_string (x) + ", " + std::to_string (y) + ": " + a.getPixelAt (x, y).toDisplayString (true).toStdString()
                         + " against " + b.getPixelAt (x, y).toDisplayString (true).toStdString();
    return {};
}
} // namespace

TEST (ImageTurnWide, EightAtATimeGivesTheTwoPixelFormsBytes)
{
    if (! turnsEightWide())
        GTEST_SKIP() << "this processor has no AVX2";
    struct Turn
    {
        float angle, scale;
    };
    // One for one as the record turns, a picture smaller than the circle (its edge inside it)
    // and a larger one scaled down, steep and shallow steps in both directions.
    const Turn turns[] { { 0.0f, 1.0f },  { 0.013f, 1.0f }, { 0.7f, 1.0f },  { 1.5708f, 1.0f }, { 2.5f, 1.0f },  { -1.2f, 1.0f },
                         { 3.9f, 0.8f }, { 5.1f, 1.0f },   { 0.4f, 0.83f }, { -2.2f, 1.17f },  { 3.1416f, 1.0f } };
    const juce::Point<float> offsets[] { { 0.0f, 0.0f }, { 0.33f, 0.71f }, { -0.5f, 0.25f }, { 11.4f, -7.9f } };
    int seed = 1;
    for (const int size : { 150, 225, 300 })
        for (const auto alpha : { Alpha::opaque, Alpha::half, Alpha::unpremultiplied })
        {
            const auto ground = noise (size, Alpha::opaque, seed++);
            const auto older = noise (size, Alpha::half, seed++);
            for (const auto& turn : turns)
            {
                const auto picture = noise (size, alpha, seed++);
                for (const auto offset : offsets)
                {
                    const float half = (float) size / 2.0f;
                    const juce::Point<float> centre (half + offset.x, half + offset.y);
                    const auto transform = juce::AffineTransform::scale (turn.scale)
                                               .translated (offset)
                                               .rotated (turn.angle, centre.x, centre.y);
                    for (const bool withGround : { true, false })
                        for (const float hole : { 0.0f, 0.31f * half })
                        {
                            SCOPED_TRACE (std::to_string (size) + " turned " + std::to_string (turn.angle) + " scaled "
                                          + std::to_string (turn.scale) + " by " + offset.toString().toStdString() + " alpha "
                                          + std::to_string ((int) alpha) + (withGround ? " over a ground" : " in place")
                                          + " hole " + std::to_string (hole));
                            auto wide = older.createCopy(), narrow = older.createCopy();
                            const auto* under = withGround ? &ground : nullptr;
                            rotateImageBilinear (wide, picture, transform, centre, half + 1.5f, under, hole, TurnInstructions::widest);
                            rotateImageBilinear (narrow, picture, transform, centre, half + 1.5f, under, hole, TurnInstructions::twoWide);
                            ASSERT_EQ (firstDifference (wide, narrow), "");
                            ASSERT_NE (firstDifference (wide, older), "");
                        }
                }
            }
        }
}
