#pragma once
// Small per-block operations the effect sections share.
#include "core/FiniteSamples.h"
#include "core/Sse2.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dusker
{
// The wet/dry blend every effect section uses: out = dry + (out - dry) x amount.
inline void blendWithDry (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>& dry,
                          int channels, int samples, float amount) noexcept
{
    for (int ch = 0; ch < channels; ++ch)
    {
        float* out = buffer.getWritePointer (ch);
        const float* d = dry.getReadPointer (ch);
        for (int i = 0; i < samples; ++i)
            out[i] = d[i] + (out[i] - d[i]) * amount;
    }
}

// The largest magnitude over the first n samples of every channel; 0 for a buffer known clear.
inline float blockPeak (const juce::AudioBuffer<float>& buffer, int n) noexcept
{
    if (buffer.hasBeenCleared())
        return 0.0f;
    float peak = 0.0f;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        peak = std::max (peak, buffer.getMagnitude (ch, 0, n));
    return peak;
}

// The first of the first n samples where any channel's magnitude passes the threshold; n for none.
inline int firstSoundingSample (const juce::AudioBuffer<float>& buffer, int n, float threshold) noexcept
{
    int first = n;
    if (! buffer.hasBeenCleared())
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        {
            const float* x = buffer.getReadPointer (ch);
            for (int i = 0; i < first; ++i)
                if (std::abs (x[i]) > threshold)
                {
                    first = i;
                    break;
                }
        }
    return first;
}

// The states one-pole followers (state += (v - state) x coefficient) reach over each channel's
// v where the filter is not heard: followed over the last samples only, where the earlier
// samples' share is below 1e-17. The channels' chains run side by side.
inline void followedTails (const float* const* v, int channels, int n, float* states, float coefficient) noexcept
{
    const int from = std::max (n - 64, 0);
    float s[2] = { channels > 0 ? states[0] : 0.0f, channels > 1 ? states[1] : 0.0f };
    for (int ch = 0; ch < std::min (channels, 2); ++ch)
        if (from > 0)
            s[ch] = v[ch][from - 1];
    if (channels >= 2)
        for (int i = from; i < n; ++i)
            for (int ch = 0; ch < 2; ++ch)
                s[ch] += (v[ch][i] - s[ch]) * coefficient;
    else if (channels == 1)
        for (int i = from; i < n; ++i)
            s[0] += (v[0][i] - s[0]) * coefficient;
    for (int ch = 0; ch < std::min (channels, 2); ++ch)
        states[ch] = s[ch];
}

// Where a counter that restarts at `every` when it is down to zero (or below) and counts one
// down each sample stands after n samples: the loop's own value, in a step.
inline int counterAfter (int counter, int every, int n) noexcept
{
    const int untilTick = std::max (counter, 0);
    if (n <= untilTick)
        return counter - n;
    return every - 1 - (n - untilTick - 1) % every;
}

// True when the first channels hold only exact zeros. Sixteen samples a step where SSE2 is
// built: a silent block is read to its end, a sounding one mostly stops at its first step.
inline bool isSilent (const juce::AudioBuffer<float>& buffer, int channels, int samples) noexcept
{
    for (int ch = 0; ch < channels; ++ch)
    {
        const float* x = buffer.getReadPointer (ch);
        int i = 0;
#if DUSKER_SSE2
        const __m128 zero = _mm_setzero_ps();
        auto sounds = [&] (int at) { return _mm_cmpneq_ps (_mm_loadu_ps (x + at), zero); };
        for (; i + 16 <= samples; i += 16)
            if (_mm_movemask_ps (_mm_or_ps (_mm_or_ps (sounds (i), sounds (i + 4)), _mm_or_ps (sounds (i + 8), sounds (i + 12)))) != 0)
                return false;
#endif
        for (; i < samples; ++i)
            if (x[i] != 0.0f)
                return false;
    }
    return true;
}
} // namespace dusker

namespace dusker
{
// Runs fn over consecutive parts of at most chunk samples when the buffer is longer than
// chunk, so that a block larger than the prepared size is still fully processed. Returns
// false (and does nothing) when the buffer already fits.
template <typename Fn>
bool processInChunks (juce::AudioBuffer<float>& buffer, int chunk, Fn&& fn)
{
    const int m = buffer.getNumSamples();
    if (chunk <= 0 || m <= chunk)
        return false;
    for (int start = 0; start < m; start += chunk)
    {
        juce::AudioBuffer<float> part (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                       std::min (chunk, m - start));
        fn (part);
    }
    return true;
}

// Blends the processed block with its dry copy by a mix that ramps from `from` to `to`,
// reaching `to` on the block's last sample.
inline void rampedBlend (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>& dry, int channels,
                         float from, float to) noexcept
{
    const int m = buffer.getNumSamples();
    const float n = (float) std::max (m, 1);
    for (int ch = 0; ch < channels; ++ch)
    {
        float* x = buffer.getWritePointer (ch);
        const float* d = dry.getReadPointer (ch);
        for (int j = 0; j < m; ++j)
            x[j] = d[j] + (x[j] - d[j]) * (from + (to - from) * (float) (j + 1) / n);
    }
}
} // namespace dusker
