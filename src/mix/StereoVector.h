#pragma once
// Serial per-sample work on both channels at once: a vector register carries the left and
// right samples side by side, so each step costs its operations once for the two channels and
// gives each channel the values it would give alone.
#include <juce_dsp/juce_dsp.h>
#include <algorithm>

namespace dusker::stereo
{
using Vec = juce::dsp::SIMDRegister<float>;

// A register holding left and right (the other places zero).
inline Vec pair (float left, float right) noexcept
{
    alignas (Vec::SIMDRegisterSize) float lanes[Vec::size()] {};
    lanes[0] = left;
    lanes[1] = right;
    return Vec::fromRawArray (lanes);
}

inline void split (Vec v, float& left, float& right) noexcept
{
    alignas (Vec::SIMDRegisterSize) float lanes[Vec::size()];
    v.copyToRawArray (lanes);
    left = lanes[0];
    right = lanes[1];
}

// out[ch][i] = step (in[0][i], in[1][i]) for i below n, in order; out may be in.
template <typename Step>
void run (const float* const* in, float* const* out, int n, Step&& step) noexcept
{
    constexpr int width = (int) Vec::size();
    constexpr int part = 64;
    alignas (Vec::SIMDRegisterSize) float frames[part * width] {};
    for (int start = 0; start < n; start += part)
    {
        const int length = std::min (part, n - start);
        for (int i = 0; i < length; ++i)
            frames[i * width] = in[0][start + i], frames[i * width + 1] = in[1][start + i];
        for (int i = 0; i < length; ++i)
            step (Vec::fromRawArray (frames + i * width)).copyToRawArray (frames + i * width);
        for (int i = 0; i < length; ++i)
            out[0][start + i] = frames[i * width], out[1][start + i] = frames[i * width + 1];
    }
}
} // namespace dusker::stereo
