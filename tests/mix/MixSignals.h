#pragma once
// Generated test signals and response measurements for the mixing tests.
#include "core/SoundModules.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mixtest
{
constexpr double pi = 3.14159265358979323846;

inline void fillSine (juce::AudioBuffer<float>& b, double rate, double hz, float amplitude, int offset = 0)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (ch, i, amplitude * (float) std::sin (2.0 * pi * hz * (double) (i + offset) / rate));
}

// Deterministic noise in [-1, 1), independent per channel.
inline void fillNoise (juce::AudioBuffer<float>& b, std::uint32_t seed, float amplitude)
{
    juce::Random random ((juce::int64) seed);
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (ch, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
}

// A drum-like loop: decaying low sine "kicks", noise-burst "snares" and short "hats".
inline juce::AudioBuffer<float> drumLoop (double rate, double seconds, std::uint32_t seed)
{
    const int length = (int) (rate * seconds);
    juce::AudioBuffer<float> b (2, length);
    b.clear();
    juce::Random random ((juce::int64) seed);
    const int step = (int) (rate * 0.125);
    for (int start = 0, n = 0; start < length; start += step, ++n)
    {
        const int kind = n % 4 == 0 ? 0 : (n % 4 == 2 ? 1 : 2);
        const float gain = 0.3f + 0.6f * random.nextFloat();
        const double decay = kind == 0 ? 0.25 : (kind == 1 ? 0.12 : 0.03);
        for (int i = 0; i < step && start + i < length; ++i)
        {
            const double t = (double) i / rate;
            const double env = std::exp (-t / decay);
            for (int ch = 0; ch < 2; ++ch)
            {
                const double noiseValue = 2.0 * random.nextDouble() - 1.0;
                double v = kind == 0 ? std::sin (2.0 * pi * (50.0 + 90.0 * std::exp (-t / 0.03)) * t)
                                     : (kind == 1 ? 0.6 * noiseValue + 0.4 * std::sin (2.0 * pi * 190.0 * t)
                                                  : 0.5 * noiseValue);
                b.addSample (ch, start + i, (float) (gain * env * v));
            }
        }
    }
    return b;
}

inline double rms (const float* x, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / std::max (n, 1));
}

inline double toDb (double v) { return 20.0 * std::log10 (std::max (v, 1e-30)); }

// Steady-state gain (dB) of a mono processor at one frequency, measured with a sine.
template <typename Process>
double measuredGainDb (double rate, double hz, Process&& process)
{
    const int settle = (int) rate, measure = (int) rate / 2;
    juce::AudioBuffer<float> b (1, settle + measure);
    fillSine (b, rate, hz, 0.25f);
    process (b);
    juce::AudioBuffer<float> ref (1, settle + measure);
    fillSine (ref, rate, hz, 0.25f);
    return toDb (rms (b.getReadPointer (0) + settle, measure) / rms (ref.getReadPointer (0) + settle, measure));
}

// A rack holding exactly the given modules, seated in that order and switched on.
inline dusker::SoundModules rackOf (const std::vector<int>& ids)
{
    dusker::SoundModules m;
    m.insertedMask = 0;
    for (int id = 0; id < dusker::module::count; ++id)
        dusker::moduleOnFlag (m, id) = false;
    int seat = 0;
    for (int id : ids)
    {
        m.insertedMask |= 1 << id;
        dusker::moduleOnFlag (m, id) = true;
        m.slots[(size_t) seat++] = (std::uint8_t) id;
    }
    return m;
}
// Every `every`th frame of each channel, one channel after the other: what the render tests keep.
inline std::vector<float> everyNthFrame (const juce::AudioBuffer<float>& b, int every)
{
    std::vector<float> out;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); i += every)
            out.push_back (b.getSample (ch, i));
    return out;
}
} // namespace mixtest
