/*
 * Splits the shown span into near-equal buckets, takes the loudest magnitude over the channels in
 * each and scales it by the loudest of the whole sample, so a one-shot's later peak still lowers
 * its tile.
 */
#include "ui/workbench/WorkbenchPeaks.h"
#include <cmath>

namespace dusker::workbench
{
namespace
{
float loudestIn (const juce::AudioBuffer<float>& b, int from, int to)
{
    float peak = 0.0f;
    for (int c = 0; c < b.getNumChannels(); ++c)
        peak = juce::jmax (peak, b.getMagnitude (c, from, to - from));
    return peak;
}
} // namespace

Peaks peaksOf (const SampleData* sample, bool whole)
{
    Peaks peaks {};
    if (sample == nullptr)
        return peaks;
    const auto& b = sample->buffer;
    const int length = b.getNumSamples();
    // An empty sample has no last frame to start a bucket at.
    if (length <= 0 || b.getNumChannels() <= 0)
        return peaks;
    // The floor keeps a silent sample from dividing zero by zero; its peaks come out as 0.
    const float m = juce::jmax (1.0e-6f, loudestIn (b, 0, length));
    const int span = whole ? length : juce::jmin (length, (int) (0.6 * sample->sampleRate));
    // At least 24 frames: shorter audio repeats its last frame in the later buckets.
    const juce::int64 u = juce::jmax (span, 24);
    const int n = (int) peaks.size();
    for (int k = 0; k < n; ++k)
    {
        const int start = (int) juce::jmin ((juce::int64) length - 1, k * u / n);
        const int end = juce::jmax ((int) juce::jmin ((juce::int64) length, (k + 1) * u / n), start + 1);
        peaks[(size_t) k] = std::pow (juce::jlimit (0.0f, 1.0f, loudestIn (b, start, end) / m), 0.6f);
    }
    return peaks;
}
} // namespace dusker::workbench
