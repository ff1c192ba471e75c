#pragma once
// Finding and clearing samples that are not finite numbers (NaN, +Inf, -Inf). A decoded sound
// holding one is refused; an effect that meets one clears it before its recursive state can
// carry it on, so one bad sample never wedges the mix.
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <cstring>

namespace dusker
{
// Reads the exponent bits, so it holds under any floating-point mode and vectorises.
inline bool allFinite (const float* x, int n) noexcept
{
    std::uint32_t bad = 0;
    for (int i = 0; i < n; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, x + i, sizeof bits);
        bad |= (std::uint32_t) ((bits & 0x7F800000u) == 0x7F800000u);
    }
    return bad == 0;
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer, int channels, int samples) noexcept
{
    for (int ch = 0; ch < juce::jmin (channels, buffer.getNumChannels()); ++ch)
        if (! allFinite (buffer.getReadPointer (ch), samples))
            return false;
    return true;
}

// Sets every sample that is not finite to 0; true when there was one.
inline bool clearNonFinite (float* x, int n) noexcept
{
    if (allFinite (x, n))
        return false;
    for (int i = 0; i < n; ++i)
        if (! std::isfinite (x[i]))
            x[i] = 0.0f;
    return true;
}

inline bool clearNonFinite (juce::AudioBuffer<float>& buffer, int channels, int samples) noexcept
{
    bool found = false;
    for (int ch = 0; ch < juce::jmin (channels, buffer.getNumChannels()); ++ch)
        if (! allFinite (buffer.getReadPointer (ch), samples))
            found = clearNonFinite (buffer.getWritePointer (ch), samples) || found;
    return found;
}

// A parameter value for the DSP: the fallback in place of a value that is not finite.
inline float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}
} // namespace dusker
