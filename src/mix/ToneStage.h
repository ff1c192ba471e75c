#pragma once
// The tone module's stage in the effects unit: a low shelf, a high shelf and a trim.
#include "mix/Biquad.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
class ToneStage
{
public:
    void prepare (double sampleRate);
    void reset() noexcept;
    void process (juce::AudioBuffer<float>& buffer, float low, float lowFreq, float high, float highFreq,
                  float trim) noexcept;

private:
    double rate = 44100.0;
    Biquad lowShelf, highShelf;
    float lastLow = 0.0f, lastHigh = 0.0f, lastLowFreq = 0.0f, lastHighFreq = 0.0f;
    bool designed = false;
};
} // namespace dusker
