#pragma once
// juce::Random's draws taken a run at a time: its generator is a 48-bit linear congruence, so
// four draws apart are one jump of a congruence of their own, and four interleaved streams give
// the same draws, in the same order, without waiting on each other or calling out per draw.
#include <juce_core/juce_core.h>
#include <cstdint>

namespace dusker
{
// out[i] = (float) (uint32) random.nextInt() for i below n, leaving random where n calls leave it.
inline void drawUnsigned (juce::Random& random, float* out, int n) noexcept
{
    constexpr std::uint64_t mask = 0xffffffffffffull, a = 0x5deece66dull, c = 11;
    auto step = [] (std::uint64_t s) noexcept { return (s * a + c) & mask; };
    constexpr std::uint64_t a2 = (a * a) & mask, a4 = (a2 * a2) & mask;
    constexpr std::uint64_t c4 = (((((c * a + c) & mask) * a + c) & mask) * a + c) & mask;
    std::uint64_t s = (std::uint64_t) random.getSeed() & mask;
    std::uint64_t lanes[4];
    for (auto& lane : lanes)
        lane = s = step (s);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        for (int j = 0; j < 4; ++j)
        {
            // (int64) of the same 32-bit value rounds as the unsigned conversion does.
            out[i + j] = (float) (std::int64_t) (lanes[j] >> 16);
            s = lanes[j];
            lanes[j] = (lanes[j] * a4 + c4) & mask;
        }
    for (int j = 0; i + j < n; ++j)
    {
        out[i + j] = (float) (std::int64_t) (lanes[j] >> 16);
        s = lanes[j];
    }
    if (n > 0)
        random.setSeed ((juce::int64) s);
}
} // namespace dusker
