#pragma once
// The age section of the effects unit: makes a signal sound like an old sampler or a worn
// record (filtering, sample-rate and bit reduction, saturation, dust and a slow wow).
#include "mix/Biquad.h"
#include "mix/NoiseSource.h"
#include "mix/WowLine.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>

namespace dusker
{
struct AgeKnobs
{
    float mode = 0.0f, bits = 0.0f, rate = 0.0f, dust = 0.0f, wear = 0.0f;
};

class AgeUnit
{
public:
    void prepare (double sampleRate);
    void reset();
    void setSeed (std::uint32_t seed) noexcept;

    void setKnobs (float mode, float bits, float rate, float wear) noexcept;
    void process (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& dry, float mix,
                  const AgeKnobs& knobs, NoiseRamp ramp) noexcept;

    // Read by tests and the effects panel.
    bool reducerOn() const noexcept { return reducing; }
    double reducerRateHz() const noexcept { return phaseIncrement * rate; }
    bool crusherOn() const noexcept { return crushing; }
    float crusherSteps() const noexcept { return steps; }
    bool isIdle() const noexcept { return idle; }

private:
    enum Filter { hp1, hp2, lp1, lp2, hp3, hp4, aa1, aa2, recon, filterCount };

    float crackle (float amount) noexcept;
    // The reducer's clock for one sample: whether it takes a new value, and where between the
    // samples it falls.
    bool reducerTick (float& fraction) noexcept;
    // The filters, reducer, saturation and crusher in place; each returns the output's peak.
    float runChain (juce::AudioBuffer<float>& buffer, int channels, float dust, NoiseRamp ramp) noexcept;
    float runStereoChain (juce::AudioBuffer<float>& buffer, float dust, NoiseRamp ramp) noexcept;
    // runStereoChain's body, which it runs encoded for AVX2 where it can (mix/WideRun.h).
    float stereoChain (juce::AudioBuffer<float>& buffer, float dust, NoiseRamp ramp) noexcept;
    void runWow (juce::AudioBuffer<float>& buffer, int channels, int samples) noexcept;
    void clearFilters() noexcept;

    double rate = 44100.0;
    int cachedMode = -1;
    float cachedWear = -1.0f, cachedRate = -1.0f, cachedBits = -1.0f;
    Biquad filters[filterCount];
    int mode = 0;
    bool worn = false, reducing = false, secondAntiAlias = false, saturating = false, crushing = false;
    float wowTarget = 0.0f;
    float drive = 1.0f, inverseDrive = 1.0f;
    float steps = 2048.0f, inverseSteps = 1.0f / 2048.0f;
    double phaseIncrement = 1.0, reducerPhase = 1.0;
    float hold[2] {}, previousInput[2] {};

    float clickAmp = 0.0f, clickDecay = 0.0f, popAmp = 0.0f, popDecay = 0.0f;

    WowLine wowLine;
    float wowDepth = 0.0f, depthCoef = 0.0f, targetCoef = 0.0f;
    wowsteps::Held randomHeld;
    int holdLength = 1;
    double wowPhase = 0.0;

    std::uint32_t seed = noise::zeroSeedReplacement, crackleState = 0, wowNoiseState = 0;
    bool idle = true;
};
} // namespace dusker
