#pragma once
// Finding and clearing samples that are not finite numbers (NaN, +Inf, -Inf). A decoded sound
// holding one is refused; an effect that meets one clears it before its recursive state can
// carry it on, so one bad sample never wedges the mix.
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#endif

namespace dusker
{
// Reads the exponent bits, so it holds under any floating-point mode; eight samples a step
// where SSE2 is there (every x86-64 processor), the plain loop elsewhere and for the tail.
inline bool allFinite (const float* x, int n) noexcept
{
    std::uint32_t bad = 0;
    int i = 0;
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
    const __m128i exponent = _mm_set1_epi32 (0x7F800000);
    __m128i a = _mm_setzero_si128(), b = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8)
    {
        const __m128i u = _mm_and_si128 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (x + i)), exponent);
        const __m128i v = _mm_and_si128 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (x + i + 4)), exponent);
        a = _mm_or_si128 (a, _mm_cmpeq_epi32 (u, exponent));
        b = _mm_or_si128 (b, _mm_cmpeq_epi32 (v, exponent));
    }
    bad = (std::uint32_t) _mm_movemask_epi8 (_mm_or_si128 (a, b));
#endif
    for (; i < n; ++i)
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
