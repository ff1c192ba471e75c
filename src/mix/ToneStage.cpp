/*
 * Maps knob values to decibels and hertz, then runs the low shelf, the high shelf and the gain in
 * series on each sample. designTone is a pure function of its arguments, while the stage keeps the
 * filter states and the last shelf settings between blocks. A block redesigns the shelves only
 * when one of those settings has changed, and prepare forces a redesign because the coefficients
 * depend on the sample rate.
 */
#include "mix/ToneStage.h"
#include "mix/BiquadDesign.h"
#include "mix/ToneDesign.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
float shelfDb (float knob) noexcept
{
    // Knobs from 0 to 1 give -9 to +9 dB; 0.75 gives +4.5 dB.
    return 18.0f * (knob - 0.5f);
}

float trimGainOf (float trim) noexcept
{
    // Knobs from 0 to 1 give -24 to +24 dB; 0.75 gives +12 dB, a gain of about 3.98.
    const float trimDb = 48.0f * (trim - 0.5f);
    return trimDb < -200.0f ? 0.0f : std::pow (10.0f, trimDb / 20.0f);
}

bool neutralKnob (float v) noexcept
{
    return std::abs (v - 0.5f) <= 1e-5f;
}
} // namespace

ToneDesign designTone (double rate, float low, float lowFreq, float high, float highFreq, float trim)
{
    ToneDesign d;
    d.neutral = neutralKnob (low) && neutralKnob (high) && neutralKnob (trim);
    d.lowDb = shelfDb (low);
    d.highDb = shelfDb (high);
    d.lowOn = std::abs (d.lowDb) > 1e-4f;
    d.highOn = std::abs (d.highDb) > 1e-4f;
    // The frequency knob is logarithmic: 0 gives 40 Hz, 0.5 about 126 Hz and 1 gives 400 Hz.
    d.lowShelf = lowShelfCoefficients (rate, 40.0f * std::pow (10.0f, lowFreq), d.lowDb);
    d.highShelf = highShelfCoefficients (rate, 1500.0f * std::pow (10.0f, highFreq), d.highDb);
    d.trimGain = trimGainOf (trim);
    return d;
}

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
    if (neutralKnob (low) && neutralKnob (high) && neutralKnob (trim))
        return;

    const float lowDb = shelfDb (low);
    const float highDb = shelfDb (high);
    // Trim is not compared here, since its gain is worked out afresh for every block that is
    // processed.
    if (! designed || lowDb != lastLow || highDb != lastHigh || lowFreq != lastLowFreq || highFreq != lastHighFreq)
    {
        designed = true;
        lastLow = lowDb;
        lastHigh = highDb;
        lastLowFreq = lowFreq;
        lastHighFreq = highFreq;
        const ToneDesign d = designTone (rate, low, lowFreq, high, highFreq, trim);
        lowShelf.c = d.lowShelf;
        highShelf.c = d.highShelf;
    }
    const float gain = trimGainOf (trim);
    // Channels past the second are left unchanged.
    const int n = std::min (buffer.getNumChannels(), 2);
    const int m = buffer.getNumSamples();
    // The shelves in locals that the buffer's writes cannot alias, so that their states stay
    // in registers through the block.
    Biquad lowStage = lowShelf, highStage = highShelf;
    const bool lowOn = std::abs (lowDb) > 1e-4f, highOn = std::abs (highDb) > 1e-4f;
    for (int ch = 0; ch < n; ++ch)
    {
        float* x = buffer.getWritePointer (ch);
        for (int i = 0; i < m; ++i)
        {
            float y = x[i];
            if (lowOn)
                y = lowStage.process (ch, y);
            if (highOn)
                y = highStage.process (ch, y);
            x[i] = y * gain;
        }
    }
    // Stored back so that the next block carries on from these filter states.
    lowShelf = lowStage, highShelf = highStage;
}
} // namespace dusker
