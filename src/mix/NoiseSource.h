#pragma once
// The one noise generator of the effect units (xorshift32) and the seed rules they share,
// so that every prepare restarts every noise from the same point.
#include <cstdint>

namespace dusker::noise
{
constexpr std::uint32_t zeroSeedReplacement = 521288629u; // 0x1F123BB5

inline std::uint32_t nonZero (std::uint32_t seed) noexcept
{
    return seed == 0 ? zeroSeedReplacement : seed;
}

inline std::uint32_t next (std::uint32_t& w) noexcept
{
    w ^= w << 13;
    w ^= w >> 17;
    w ^= w << 5;
    return w;
}

// In [0, 1).
inline float uniform (std::uint32_t& w) noexcept
{
    return (float) (next (w) >> 8) * (1.0f / 16777216.0f);
}

// In [-1, 1).
inline float bipolar (std::uint32_t& w) noexcept
{
    return (float) (std::int32_t) next (w) * (1.0f / 2147483648.0f);
}
} // namespace dusker::noise

namespace dusker
{
// The previous and current gain of a strip's noises for one block (set from the lane's
// activity), interpolated across the block. A gate that opens on the block's first sound
// gives its sample: before it the noises are silent, and from it they ramp.
struct NoiseRamp
{
    float previous = 1.0f;
    float current = 1.0f;
    int opensAt = 0;

    float at (int index, int samples) const noexcept
    {
        if (index < opensAt)
            return 0.0f;
        if (previous >= 1.0f && current >= 1.0f)
            return 1.0f;
        if (samples - opensAt <= 1 || previous == current)
            return current;
        return previous + (current - previous) * (float) (index - opensAt) / (float) (samples - 1 - opensAt);
    }
};
} // namespace dusker
