#pragma once
// Two pictures of something round compared pixel by pixel: inside its rim and on the rim
// (the two pixels either side), where turned pictures part from each other first.
#include <juce_graphics/juce_graphics.h>

namespace dusker::test
{
struct RoundDifference
{
    int inside = 0;         // the largest difference of one channel inside the rim, in levels
    int rim = 0;            // the same on the rim
    double off = 0.0;       // the share of inside pixels with some channel off by more than `by`
    juce::Point<int> where; // the worst pixel inside
};

// a against b about their centre, for a rim of that radius (pixels).
inline RoundDifference roundDifference (const juce::Image& a, const juce::Image& b, float radius, int by = 1)
{
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    const juce::Point<float> centre ((float) a.getWidth() / 2.0f, (float) a.getHeight() / 2.0f);
    RoundDifference d;
    int off = 0, inside = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            int worst = 0;
            for (int k = 0; k < 4; ++k)
                worst = std::max (worst, std::abs ((int) pa.getPixelPointer (x, y)[k] - (int) pb.getPixelPointer (x, y)[k]));
            const float r = centre.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f });
            if (r >= radius - 2.0f)
            {
                d.rim = std::max (d.rim, worst);
                continue;
            }
            if (worst > d.inside)
                d.where = { x, y };
            d.inside = std::max (d.inside, worst);
            off += worst > by ? 1 : 0;
            ++inside;
        }
    d.off = (double) off / (double) std::max (inside, 1);
    return d;
}
} // namespace dusker::test
