#pragma once
// The punch module's stage in the effects unit: a transient shaper that lifts or softens
// the attack and the sustain of hits from three envelope followers.
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
class PunchStage
{
public:
    void prepare (double sampleRate);
    void reset() noexcept;
    void process (juce::AudioBuffer<float>& buffer, float attack, float sustain) noexcept;

private:
    // process's body, which it runs encoded for AVX2 where it can (mix/WideRun.h).
    void shape (juce::AudioBuffer<float>& buffer, float attack, float sustain) noexcept;

    float fastRise = 0.0f, fastFall = 0.0f, slowRise = 0.0f, slowFall = 0.0f, longRise = 0.0f, longFall = 0.0f;
    float gainCoef = 0.0f;
    float fast = 0.0f, slow = 0.0f, longEnv = 0.0f;
    float gain = 1.0f;
};
} // namespace dusker
