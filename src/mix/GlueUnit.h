#pragma once
// The glue section of the effects unit: a stereo-linked bus compressor with a high-passed
// side chain, a 6 dB soft knee, an optional program-dependent release and makeup gain.
#include "mix/Biquad.h"
#include "mix/GainReductionWindow.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

namespace dusker
{
struct GlueKnobs
{
    float threshold = 0.0f, ratio = 0.0f, attack = 0.0f, release = 0.0f, makeup = 0.0f;
};

class GlueUnit
{
public:
    void prepare (double sampleRate);
    void reset();

    void setKnobs (const GlueKnobs& knobs) noexcept;
    void process (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& dry, float mix,
                  const GlueKnobs& knobs) noexcept;

    // The last block's largest gain reduction, negated (dB); read by the interface.
    std::atomic<float> meter { 0.0f };

    float thresholdDb() const noexcept { return threshold; }
    float ratioValue() const noexcept { return ratio; }
    bool autoReleaseOn() const noexcept { return autoRelease; }

private:
    // process's body, which it runs encoded for AVX2 where it can (mix/WideRun.h).
    void compress (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& dry, float mix,
                   const GlueKnobs& knobs) noexcept;

    double rate = 44100.0;
    GlueKnobs cached { -1.0f, -1.0f, -1.0f, -1.0f, -1.0f };
    Biquad sideChain;
    float threshold = -40.0f, ratio = 1.0f, attackCoef = 0.0f, releaseCoef = 0.0f;
    float gate = 0.0f, makeupGain = 1.0f;
    bool autoRelease = false;
    GainReductionWindow window;
    float detectorRelease = 0.0f, autoSmooth = 0.0f;
    float envelope = 0.0f, smoothed = 0.0f, autoFloor = 0.0f;
};
} // namespace dusker
