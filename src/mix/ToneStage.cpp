#include "mix/ToneStage.h"
#include "mix/BiquadDesign.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
void ToneStage::prepare (double sampleRate)
{
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    designed = false;
    reset();
}

void ToneStage::reset() noexcept
{
    lowShelf.clear();
    highShelf.clear();
}

void ToneStage::process (juce::AudioBuffer<float>& buffer, float low, float lowFreq, float high, float highFreq,
                         float trim) noexcept
{
    auto neutral = [] (float v) { return std::abs (v - 0.5f) <= 1e-5f; };
    if (neutral (low) && neutral (high) && neutral (trim))
        return;

    const float lowDb = 18.0f * (low - 0.5f);
    const float highDb = 18.0f * (high - 0.5f);
    const float trimDb = 48.0f * (trim - 0.5f);
    if (! designed || lowDb != lastLow || highDb != lastHigh || lowFreq != lastLowFreq || highFreq != lastHighFreq)
    {
        designed = true;
        lastLow = lowDb;
        lastHigh = highDb;
        lastLowFreq = lowFreq;
        lastHighFreq = highFreq;
        lowShelf.c = lowShelfCoefficients (rate, 40.0f * std::pow (10.0f, lowFreq), lowDb);
        highShelf.c = highShelfCoefficients (rate, 1500.0f * std::pow (10.0f, highFreq), highDb);
    }
    const float gain = trimDb < -200.0f ? 0.0f : std::pow (10.0f, trimDb / 20.0f);
    const int n = std::min (buffer.getNumChannels(), 2);
    const int m = buffer.getNumSamples();
    for (int ch = 0; ch < n; ++ch)
    {
        float* x = buffer.getWritePointer (ch);
        for (int i = 0; i < m; ++i)
        {
            float y = x[i];
            if (std::abs (lowDb) > 1e-4f)
                y = lowShelf.process (ch, y);
            if (std::abs (highDb) > 1e-4f)
                y = highShelf.process (ch, y);
            x[i] = y * gain;
        }
    }
}
} // namespace dusker
