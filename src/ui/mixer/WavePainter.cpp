#include "ui/mixer/WavePainter.h"
#include <cmath>

namespace dusker
{
void paintWavePicture (juce::Graphics& g, const WavePicture& picture, const std::vector<juce::uint32>& laneColours,
                       float x0, float x1, float centre, float scale, float reference)
{
    constexpr int C = WavePicture::columns;
    if (! picture.usable())
        return;
    const float gain = picture.gainDb <= -200.0f ? 1.0f : std::pow (10.0f, picture.gainDb / 20.0f);
    const float u = 2.35f / juce::jmax (reference, 0.05f);
    const int lanes = juce::jmin (picture.laneCount, (int) laneColours.size());
    std::vector<float> below ((size_t) C * 2, 0.0f);
    for (int j = 0; j < lanes; ++j)
        for (int side = 0; side < 2; ++side)
        {
            juce::Path band;
            const float sign = side == 0 ? -1.0f : 1.0f;
            for (int c = 0; c < C; ++c)
            {
                const float x = x0 + (float) c * (x1 - x0) / (float) (C - 1);
                const float v = below[(size_t) (c * 2 + side)] + gain * u * picture.values[((size_t) j * C + (size_t) c) * 2 + (size_t) side];
                const float y = centre + sign * juce::jmin (v, 6.0f) * scale;
                if (c == 0)
                    band.startNewSubPath (x, y);
                else
                    band.lineTo (x, y);
            }
            for (int c = C - 1; c >= 0; --c)
            {
                const float x = x0 + (float) c * (x1 - x0) / (float) (C - 1);
                const float y = centre + sign * juce::jmin (below[(size_t) (c * 2 + side)], 6.0f) * scale;
                band.lineTo (x, y);
            }
            band.closeSubPath();
            g.setColour (juce::Colour (laneColours[(size_t) j]).withAlpha (0.95f));
            g.fillPath (band);
            for (int c = 0; c < C; ++c)
                below[(size_t) (c * 2 + side)] += gain * u * picture.values[((size_t) j * C + (size_t) c) * 2 + (size_t) side];
        }
}
} // namespace dusker
