#include "mix/WowLine.h"
#include <cmath>

namespace dusker
{
void WowLine::prepare (double sampleRate, double longestSeconds)
{
    const int needed = std::max ((int) std::ceil (sampleRate * longestSeconds) + 8, 16);
    int size = 1;
    while (size < needed)
        size <<= 1;
    if (size != length)
    {
        lines.setSize (2, size);
        length = size;
        mask = size - 1;
    }
    clear();
}

void WowLine::clear()
{
    lines.clear();
    write = 0;
}

void WowLine::writeRun (const juce::AudioBuffer<float>& buffer, int channels, int start, int n) noexcept
{
    for (int ch = 0; ch < channels; ++ch)
    {
        const float* x = buffer.getReadPointer (ch) + start;
        float* line = lines.getWritePointer (ch);
        for (int j = 0; j < n; ++j)
            line[(write + j) & mask] = x[j];
    }
    write = (write + n) & mask;
}

void WowLine::processRun (juce::AudioBuffer<float>& buffer, int channels, int start, const double* delays, int n) noexcept
{
    // Where each sample reads, worked out once for both channels: 0 marks a sample that reads
    // itself, 1 a short delay read linearly, 2 the cubic read.
    int wholes[partLength];
    float fractions[partLength];
    unsigned char kinds[partLength];
    n = std::min (n, partLength);
    for (int j = 0; j < n; ++j)
    {
        const double delaySamples = delays[j];
        const double position = (double) ((write + j) & mask) - delaySamples;
        const double whole = std::floor (position);
        fractions[j] = (float) (position - whole);
        wholes[j] = (int) whole;
        kinds[j] = delaySamples <= 0.0 ? 0 : (delaySamples < 1.0001 ? 1 : 2);
    }
    for (int ch = 0; ch < channels; ++ch)
    {
        float* x = buffer.getWritePointer (ch) + start;
        float* line = lines.getWritePointer (ch);
        for (int j = 0; j < n; ++j)
        {
            line[(write + j) & mask] = x[j];
            if (kinds[j] == 0)
                continue;
            const int i0 = wholes[j];
            const float f = fractions[j];
            const float y0 = line[i0 & mask];
            const float y1 = line[(i0 + 1) & mask];
            if (kinds[j] == 1)
            {
                x[j] = y0 + f * (y1 - y0);
                continue;
            }
            const float ym1 = line[(i0 - 1) & mask];
            const float y2 = line[(i0 + 2) & mask];
            x[j] = y0 + f * (0.5f * (y1 - ym1)
                             + f * (ym1 - 2.5f * y0 + 2.0f * y1 - 0.5f * y2
                                    + f * (0.5f * (y2 - ym1) + 1.5f * (y0 - y1))));
        }
    }
    write = (write + n) & mask;
}
} // namespace dusker
