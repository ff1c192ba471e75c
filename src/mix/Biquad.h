#pragma once
// A second-order filter section in transposed direct form II with single-precision
// coefficients and state for up to two channels; the building block of the effect units.
#include <cmath>

namespace dusker
{
struct BiquadCoefficients
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
};

struct Biquad
{
    BiquadCoefficients c;
    float s1[2] {};
    float s2[2] {};

    inline float process (int channel, float x) noexcept
    {
        const float y = c.b0 * x + s1[channel];
        s1[channel] = c.b1 * x - c.a1 * y + s2[channel];
        s2[channel] = c.b2 * x - c.a2 * y;
        return y;
    }

    void clear() noexcept
    {
        s1[0] = s1[1] = s2[0] = s2[1] = 0.0f;
    }
};
} // namespace dusker
