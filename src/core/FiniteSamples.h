#pragma once
// Finding and clearing samples that are not finite numbers (NaN, +Inf, -Inf). A decoded sound
// holding one is refused; an effect that meets one clears it before its recursive state can
// carry it on, so one bad sample never wedges the mix.
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <cstring>
#include "core/Sse2.h"

namespace dusker
{
// 1 when v is not a finite number (NaN or an infinity), read from its exponent bits so that it
// holds under any floating-point mode and a pass can gather it as it writes and still vectorise.
inline std::uint32_t nonFinite (float v) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof bits);
    return (std::uint32_t) ((bits & 0x7F800000u) == 0x7F800000u);
}

#if DUSKER_SSE2
// All ones in each place whose value is not finite, as nonFinite reads it.
inline __m128i nonFinite4 (__m128 v) noexcept
{
    const __m128i exponent = _mm_set1_epi32 (0x7F800000);
    return _mm_cmpeq_epi32 (_mm_and_si128 (_mm_castps_si128 (v), exponent), exponent);
}
#endif

// Eight samples a step where SSE2 is there (every x86-64 processor), one at a time elsewhere
// and for the tail.
inline bool allFinite (const float* x, int n) noexcept
{
    std::uint32_t bad = 0;
    int i = 0;
#if DUSKER_SSE2
    __m128i a = _mm_setzero_si128(), b = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8)
    {
        a = _mm_or_si128 (a, nonFinite4 (_mm_loadu_ps (x + i)));
        b = _mm_or_si128 (b, nonFinite4 (_mm_loadu_ps (x + i + 4)));
    }
    bad = (std::uint32_t) _mm_movemask_epi8 (_mm_or_si128 (a, b));
#endif
    for (; i < n; ++i)
        bad |= nonFinite (x[i]);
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
