#pragma once
// The tape section of the effects unit: a tape machine at one of three speeds (emphasis
// around a biased saturator, head bump, bass cut, high loss, bias tilt, wow, flutter, hiss).
#include "mix/Biquad.h"
#include "mix/NoiseSource.h"
#include "mix/WowLine.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>

namespace dusker
{
struct TapeKnobs
{
    float speed = 0.0f, drive = 0.0f, bias = 0.0f, wobble = 0.0f, hiss = 0.0f;
};

// The tape's equaliser for one speed and bias; the effects panel draws its response.
struct TapeEq
{
    BiquadCoefficients preEmphasis, deEmphasis, bumpLowPass, bumpHighPass, bassCut1, bassCut2, highLoss, tilt;
    float bumpAmount = 0.0f;
    bool tiltOn = false;
};

class TapeUnit
{
public:
    static int speedMode (float speedKnob) noexcept;
    static TapeEq designEq (float speedKnob, float biasKnob, double sampleRate);

    void prepare (double sampleRate);
    void reset();
    void setSeed (std::uint32_t seed) noexcept;

    void setKnobs (float speed, float bias, float drive, float hiss) noexcept;
    void process (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& dry, float mix,
                  const TapeKnobs& knobs, NoiseRamp ramp) noexcept;

    float hissLevel() const noexcept { return hissGain; }
    bool isIdle() const noexcept { return idle; }

private:
    enum Filter { pre, de, bumpLp, bumpHp, bass1, bass2, loss, tilt, filterCount };

    void runWobble (juce::AudioBuffer<float>& buffer, int channels, int samples, float depthTarget) noexcept;
    void clearFilters() noexcept;
    // The drive chain over both channels at once (the same values as channel by channel);
    // returns the block's peak.
    float runStereoChain (float* const* x, int samples, float driveFrom, float trimFrom) noexcept;
    // runStereoChain's body, which it runs encoded for AVX2 where it can (mix/WideRun.h).
    float stereoChain (float* const* x, int samples, float driveFrom, float trimFrom) noexcept;

    double rate = 44100.0;
    int cachedSpeed = -1;
    float cachedBias = -1.0f, cachedDrive = -1.0f, cachedHiss = -1.0f;
    Biquad filters[filterCount];
    float bump = 0.0f;
    bool tiltOn = false;
    float biasOffset = 0.0f, tanhOffset = 0.0f, slopeNorm = 1.0f;
    float drive = 1.0f, trim = 1.0f, previousDrive = 1.0f, previousTrim = 1.0f;
    bool noPrevious = true;
    float hissGain = 0.0f, hissNorm = 1.0f, hissHpCoef = 0.0f;
    Biquad hissLowPass;
    float hissIn[2] {}, hissOut[2] {};

    WowLine line;
    float wobble = 0.0f, wobbleCoef = 0.0f, wowCoef = 0.0f, flutterCoef = 0.0f;
    wowsteps::Held wowHeld, flutterHeld;
    int wowHold = 1, flutterHold = 1;
    double wowPhase = 0.0, flutterPhase = 0.0;

    std::uint32_t seed = noise::zeroSeedReplacement, hissState = 0, wowNoiseState = 0;
    bool idle = true;
};
} // namespace dusker
