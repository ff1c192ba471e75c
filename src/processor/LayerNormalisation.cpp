// Peak normalisation of each layer's trimmed region, with the region peaks cached per sound
// so that repeated commits during a drag do not rescan audio.
#include "processor/DuskerProcessor.h"

#include <cmath>

namespace dusker
{
namespace
{
constexpr size_t peakCacheSize = 96;
constexpr float maxNormGain = 100.0f;
constexpr float silentPeak = 0.00001f;

// The tolerance scales with the larger value, so trim points that differ only by float rounding
// share a cached peak. The first test covers values so close to zero that a relative tolerance is
// of no use.
bool nearlyEqual (float a, float b)
{
    const auto d = std::abs (a - b);
    return d < std::numeric_limits<float>::min()
           || d <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

float measurePeak (const SampleData& sound, float start, float end)
{
    const auto& buffer = sound.buffer;
    const int n = buffer.getNumSamples();
    if (n < 1)
        return 0.0f;
    // Rounds outwards so that partly covered samples count: with 1000 samples, 0.2505 to 0.5005
    // scans from 250 up to, but not including, 501.
    const int from = juce::jlimit (0, n, (int) std::floor ((double) start * n));
    const int to = juce::jlimit (from, n, (int) std::ceil ((double) end * n));
    // A buffer known to be clear is silent on every channel.
    if (buffer.hasBeenCleared() || to <= from)
        return 0.0f;
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        peak = std::max (peak, buffer.getMagnitude (c, from, to - from));
    return peak;
}
} // namespace

// The sample must not be null, as a miss reads it directly. Entries hold weak references, so the
// cache keeps no audio alive.
float DuskerProcessor::regionPeak (const std::shared_ptr<SampleData>& sample, float start, float end)
{
    for (const auto& e : peakCache)
        if (e.sample.lock() == sample && nearlyEqual (e.start, start) && nearlyEqual (e.end, end))
            return e.peak;

    const float peak = measurePeak (*sample, start, end);
    peakCache.erase (std::remove_if (peakCache.begin(), peakCache.end(), [] (const PeakEntry& e) { return e.sample.expired(); }),
                     peakCache.end());
    // Entries are added at the end, so the one dropped from a full cache is the oldest.
    if (peakCache.size() >= peakCacheSize)
        peakCache.erase (peakCache.begin());
    peakCache.push_back ({ sample, start, end, peak });
    return peak;
}

void DuskerProcessor::refreshLayerNormalisation()
{
    const auto* kit = soundBank.getCurrent();
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        auto& lane = pattern.lanes[i];
        for (int j = 0; j < layerCount; ++j)
        {
            auto& gain = lane.normGain[(size_t) j];
            // Reset first, so every early exit below leaves the layer at unity gain.
            gain = 1.0f;
            if (! lane.norm[(size_t) j] || kit == nullptr || i >= (size_t) LoadedKit::laneCount)
                continue;
            // Layer A has its own array; B and C share the other: layer 2 of lane 3 is at slot 7.
            const auto& sound = j == 0 ? kit->samples[i] : kit->layerSamples[2 * i + (size_t) j - 1];
            if (sound == nullptr)
                continue;
            const auto shape = lane.layerShape (j);
            // Start stays just below 1 and end just above start, so the limits never cross and the
            // region is never reversed, even with broken trim values.
            const float start = juce::jlimit (0.0f, 0.9999999f, std::isfinite (shape.start) ? shape.start : 0.0f);
            const float end = juce::jlimit (start + 1e-7f, 1.0f, std::isfinite (shape.end) ? shape.end : 1.0f);
            const float p = regionPeak (sound, start, end);
            // A peak of 0.25 gives a gain of 4; 0.001 would give 1000 and is held at 100. Near
            // silence stays at 1, since raising it would only bring up noise.
            if (std::isfinite (p) && p >= silentPeak)
                gain = std::min (1.0f / p, maxNormGain);
        }
    }
}
} // namespace dusker
