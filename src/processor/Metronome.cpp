/*
 * Works out where clicks fall in a block, then adds them to the output sample by sample. The
 * envelope, phase and frequency carry over between calls, so a click can ring on across block
 * ends, even after the metronome is switched off.
 */
#include "processor/Metronome.h"
#include <cmath>

namespace dusker
{
void Metronome::silence() noexcept
{
    envelope = 0.0f;
    phase = 0.0;
}

int Metronome::divisionFromSteps (float steps) noexcept
{
    // Steps of 1 give division 2, 2 give 1 and 4 give 0, so the three values survive a round trip
    // through stepsFromDivision.
    return steps <= 1.5f ? 2 : (steps <= 3.0f ? 1 : 0);
}

float Metronome::stepsFromDivision (int d) noexcept
{
    return d <= 0 ? 4.0f : (d == 1 ? 2.0f : 1.0f);
}

void Metronome::process (juce::AudioBuffer<float>& main, double a, double b, double samplesPerStep,
                         bool countIn) noexcept
{
    // Updated before the early returns, so the beat light keeps moving while the click is off. A
    // block ending at step 7 gives 1.75 beats.
    beatPhase = (float) (std::fmod (a + b, 8.0) * 0.25);
    const int n = main.getNumSamples();
    if (n <= 0 || ! (samplesPerStep > 0.0) || main.getNumChannels() == 0)
        return;
    const float g = level.load() * 0.25f;

    clickCount = 0;
    if (! countIn && ! on.load())
    {
        if (envelope <= 0.0001f)
            return;
    }
    else if (b > 0.0)
    {
        const double d = stepsFromDivision (juce::jlimit (0, 2, division.load()));
        // Finds the first click at or after the block start: from step 3 with a click every 4
        // steps, k goes from 0 to 1 and the click falls on step 4.
        auto k = std::floor (a / d);
        if (a / d - k >= 1.0e-9)
            k += 1.0;
        for (double x = k * d; x < a + b && clickCount < maxClicks; k += 1.0, x = k * d)
            if (x >= a)
                clicks[(size_t) clickCount++] = { juce::jlimit (0, n - 1, (int) std::lround ((x - a) * samplesPerStep)),
                                                  std::abs (std::fmod (x, 16.0)) < 1.0e-6 };
    }

    float* left = main.getWritePointer (0);
    float* right = main.getNumChannels() > 1 ? main.getWritePointer (1) : left;
    // The envelope falls to 1/e in 45 ms. It is squared in the output, so the sound fades twice as
    // fast.
    const double decay = std::exp (-1.0 / (sampleRate * 0.045));
    const double step = juce::MathConstants<double>::twoPi / sampleRate;
    for (int i = 0, next = 0; i < n; ++i)
    {
        for (; next < clickCount && clicks[(size_t) next].offset == i; ++next)
        {
            envelope = 1.0f;
            phase = 0.0;
            frequency = clicks[(size_t) next].accent ? 1600.0 : 900.0;
        }
        if (envelope > 0.0001f)
        {
            const float y = (float) std::sin (phase) * envelope * envelope * g;
            left[i] += y;
            // On a mono buffer both pointers are the same, and a second add would double the
            // click.
            if (right != left)
                right[i] += y;
            phase += frequency * step;
            if (phase > juce::MathConstants<double>::twoPi)
                phase -= juce::MathConstants<double>::twoPi;
            envelope = (float) (envelope * decay);
        }
    }
}
} // namespace dusker
