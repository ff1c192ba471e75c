#pragma once
// A pair of power-of-two delay lines read behind the write position with Catmull-Rom
// (or, for very short delays, linear) interpolation; the pitch wobble of age and tape.
#include "mix/NoiseSource.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
class WowLine
{
public:
    // Sizes the line to the smallest power of two of at least max(ceil(rate x longest) + 8, 16).
    void prepare (double sampleRate, double longestSeconds);
    void clear();
    bool isPrepared() const noexcept { return length > 0; }

    // Runs the samples through the line in parts: nextDelay() gives each sample's delay in
    // samples in turn, worked out ahead of the line's writes, then each channel goes through.
    // Every sample is written at the write position and replaced by the value its delay behind
    // it (the sample itself where the delay is 0); where moving is false every delay is 0 and
    // the samples are only written. Inlined, so that the caller's slow values stay in registers.
    template <typename NextDelay>
    forcedinline void run (juce::AudioBuffer<float>& buffer, int channels, int samples, bool moving, NextDelay&& nextDelay) noexcept
    {
        constexpr int part = partLength;
        double delays[part];
        for (int start = 0; start < samples; start += part)
        {
            const int n = std::min (part, samples - start);
            for (int i = 0; i < n; ++i)
                delays[i] = nextDelay();
            if (moving)
                processRun (buffer, channels, start, delays, n);
            else
                writeRun (buffer, channels, start, n);
        }
    }

private:
    static constexpr int partLength = 256; // the most samples processRun takes

    void processRun (juce::AudioBuffer<float>& buffer, int channels, int start, const double* delays, int n) noexcept;
    // processRun's body, which it runs encoded for AVX2 where it can (mix/WideRun.h).
    void readRun (juce::AudioBuffer<float>& buffer, int channels, int start, const double* delays, int n) noexcept;
    void writeRun (const juce::AudioBuffer<float>& buffer, int channels, int start, int n) noexcept;

    juce::AudioBuffer<float> lines;
    int length = 0;
    int mask = 0;
    int write = 0;
};

namespace wowsteps
{
// A wobble depth one step toward its target; a depth fading out ends at exactly 0.
inline float towardDepth (float depth, float target, float coef) noexcept
{
    depth = target + (depth - target) * coef;
    return target <= 0.0f && depth < 1e-5f ? 0.0f : depth;
}

// A slow random value: a fresh target drawn every hold samples, followed smoothly.
struct Held
{
    float value = 0.0f, target = 0.0f;
    int left = 0;

    void step (int hold, float coef, std::uint32_t& noiseState) noexcept
    {
        if (left <= 0)
        {
            target = noise::bipolar (noiseState);
            left = hold;
        }
        --left;
        value = target + (value - target) * coef;
    }
};

// A wobble's phase one step on, kept below two pi.
inline void turn (double& phase, double step) noexcept
{
    constexpr double twoPi = 6.283185307179586;
    phase += step;
    if (phase >= twoPi)
        phase -= twoPi;
}
} // namespace wowsteps
} // namespace dusker
