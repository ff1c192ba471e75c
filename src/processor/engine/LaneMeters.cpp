#include "processor/engine/LaneMeters.h"
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dusker::lanemeters
{
namespace
{
// The largest magnitude of two channels over a run. Magnitudes compare as their bit patterns
// with the sign cleared (the order of finite floats), which the compiler vectorises without
// relaxing float rules; the result is exactly the largest |x|.
float runPeak (const float* left, const float* right, int count) noexcept
{
    std::uint32_t top = 0;
    for (int i = 0; i < count; ++i)
    {
        std::uint32_t a, b;
        std::memcpy (&a, left + i, sizeof a);
        std::memcpy (&b, right + i, sizeof b);
        a &= 0x7fffffffu;
        b &= 0x7fffffffu;
        top = std::max (top, std::max (a, b));
    }
    float peak;
    std::memcpy (&peak, &top, sizeof peak);
    return peak;
}
} // namespace

float measureBlock (const juce::AudioBuffer<float>& buffer, int n, int position, int window, float& running,
                    LaneHistory& history) noexcept
{
    const bool clear = buffer.hasBeenCleared() || buffer.getNumChannels() < 1;
    const float* left = clear ? nullptr : buffer.getReadPointer (0);
    const float* right = clear ? nullptr : buffer.getReadPointer (std::min (1, buffer.getNumChannels() - 1));
    float blockPeak = 0.0f;
    for (int i = 0; i < n;)
    {
        const int take = std::min (n - i, window - position);
        if (! clear)
        {
            const float peak = runPeak (left + i, right + i, take);
            running = std::max (running, peak);
            blockPeak = std::max (blockPeak, peak);
        }
        position += take;
        i += take;
        if (position >= window)
        {
            history.push (running);
            running = 0.0f;
            position = 0;
        }
    }
    return blockPeak;
}
} // namespace dusker::lanemeters
