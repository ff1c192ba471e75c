#pragma once
// The generated one-shot the benchmarks render: a decaying sine with noise, stereo, analysed as
// a loaded sound would be.
#include "analysis/OneShotAnalysis.h"
#include "core/SampleData.h"
#include <cmath>
#include <memory>

namespace dusker::bench
{
inline std::shared_ptr<SampleData> oneShot (double rate, double seconds, double hz, unsigned seed)
{
    auto sound = std::make_shared<SampleData>();
    sound->sampleRate = rate;
    const int n = juce::jmax (1, (int) (seconds * rate));
    sound->buffer.setSize (2, n);
    juce::Random random ((juce::int64) seed);
    for (int i = 0; i < n; ++i)
    {
        const double t = i / rate;
        const auto v = (float) ((0.6 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * t)
                                 + 0.3 * (random.nextFloat() * 2.0f - 1.0f))
                                * std::exp (-t / (seconds * 0.3)));
        sound->buffer.setSample (0, i, v);
        sound->buffer.setSample (1, i, v * 0.9f);
    }
    analysis::analyseSample (*sound);
    return sound;
}
} // namespace dusker::bench
