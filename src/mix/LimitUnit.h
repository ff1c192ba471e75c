#pragma once
// The limiter section of the effects unit: drive, optional soft clip, a soft-knee peak
// limiter without look-ahead, optional program-dependent release and a hard clip at the
// ceiling, metered by loudness meters before and after.
#include "mix/GainReductionWindow.h"
#include "mix/LoudnessMeter.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

namespace dusker
{
// Leaves |s| <= ceiling / 2 alone and bends the rest towards 1.5 x ceiling.
float softClip (float sample, float ceiling) noexcept;

class LimitUnit
{
public:
    void prepare (double sampleRate);
    void reset();

    void setKnobs (float style, float release, float ceiling) noexcept;
    void process (juce::AudioBuffer<float>& buffer, float mix, float ceiling, float driveGain,
                  float style, float release) noexcept;

    // Values for the interface, refreshed after each block; the loudness and the peak only
    // while the interface asks for them.
    std::atomic<float> meter { 0.0f };
    std::atomic<float> inputLoudness { -100.0f };
    std::atomic<float> outputLoudness { -100.0f };
    std::atomic<float> outputPeak { -100.0f };
    // Asked from the interface on each frame that shows the loudness: the meters run while it
    // asked within the last second (and for the first second after prepare), and start afresh
    // when it asks again after longer. A unit nobody watches meters nothing.
    void askForLoudness() noexcept { loudnessAsked.store (true, std::memory_order_relaxed); }

private:
    static constexpr int partLength = 256;

    // Limits m samples (at most partLength) in place; returns the largest reduction.
    float limitRun (float* left, float* right, int m, float driveGain) noexcept;
    // limitRun's body, which it runs encoded for AVX2 where it can (mix/WideRun.h).
    float limitPart (float* left, float* right, int m, float driveGain) noexcept;

    double rate = 44100.0;
    int cachedStyle = -1;
    float cachedRelease = -1.0f, cachedCeiling = -1.0f;
    float knee = 3.0f, windowFactor = 0.7f;
    bool softClipping = false, autoRelease = false;
    float releaseCoef = 0.0f, autoSmooth = 0.0f;
    float ceilingGain = 0.98f, ceilingDb = 0.0f, kneeStart = 0.0f;
    float held = 0.0f, autoFloor = 0.0f;
    GainReductionWindow window;
    LoudnessMeter inputMeter, outputMeter;
    std::atomic<bool> loudnessAsked { false };
    int unaskedSamples = 0, askLapse = 44100;
};
} // namespace dusker
