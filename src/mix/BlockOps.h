#pragma once
// Small per-block operations the effect sections share.
#include <juce_audio_basics/juce_audio_basics.h>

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

// True when the first channels hold only exact zeros.
inline bool isSilent (const juce::AudioBuffer<float>& buffer, int channels, int samples) noexcept
{
    for (int ch = 0; ch < channels; ++ch)
    {
        const float* x = buffer.getReadPointer (ch);
        for (int i = 0; i < samples; ++i)
            if (x[i] != 0.0f)
                return false;
    }
    return true;
}
} // namespace dusker
