/*
 * Measures a sound in one pass over its samples and derives shape figures from the totals and
 * envelopes that pass collects. BandSplitter supplies the mixed sample, its low-passed versions
 * and the peak envelope to both analyseOneShot and toneProfile. The envelopes are stored because
 * the decay thresholds are fractions of maxima known only after the whole pass. The two functions
 * otherwise differ in their minimum lengths and in how they scale the results.
 */
#include "analysis/OneShotAnalysis.h"

#include "core/SampleData.h"

#include <cmath>
#include <vector>

namespace dusker::analysis
{
namespace
{
// The per-sample signals both measurements share: the channel mean split into three bands
// by two one-pole low-passes, and a peak envelope with a 10 ms fall.
class BandSplitter
{
public:
    // Keeps raw pointers into the buffer, which must outlive this object and have at least one
    // channel; both callers check that first. The fall factor at 44.1 kHz is exp(-1/441), so after
    // a single click the envelope needs about 1015 samples, or 23 ms, to reach a tenth of its
    // peak.
    BandSplitter (const juce::AudioBuffer<float>& buffer, double rate)
        : left (buffer.getReadPointer (0)),
          right (buffer.getNumChannels() > 1 ? buffer.getReadPointer (1) : nullptr),
          c140 ((float) (1.0 - std::exp (-879.646 / rate))),
          c1400 ((float) (1.0 - std::exp (-8796.46 / rate))),
          fall ((float) std::exp (-1.0 / (rate * 0.01)))
    {
    }

    // The filters and envelope carry over from the preceding sample, so i must run upwards from 0
    // without gaps. Channels beyond the second are ignored.
    void step (int i)
    {
        x = right != nullptr ? (left[i] + right[i]) * 0.5f : left[i];
        lp140 += (x - lp140) * c140;
        lp1400 += (x - lp1400) * c1400;
        envelope = std::max (envelope * fall, std::abs (x));
    }

    float x = 0.0f, lp140 = 0.0f, lp1400 = 0.0f, envelope = 0.0f;

private:
    const float* left;
    const float* right;
    const float c140, c1400, fall;
};

float clamp01 (double v) { return (float) juce::jlimit (0.0, 1.0, v); }

// First index from `from` on at which values fall to `level` or below; -1 when none does.
int firstAtOrBelow (const std::vector<float>& values, int from, float level)
{
    for (int i = from; i < (int) values.size(); ++i)
        if (values[(size_t) i] <= level)
            return i;
    return -1;
}
} // namespace

OneShotAnalysis analyseOneShot (const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    const int n = buffer.getNumSamples();
    if (n < 64 || buffer.getNumChannels() < 1)
        return {};

    // The floor keeps a zero or tiny rate out of the divisions and filter coefficients.
    const double rate = std::max (sampleRate, 8000.0);
    const int early = std::min ((int) (rate * 0.03), n);
    const auto c60 = (float) (1.0 - std::exp (-376.99112 / rate));

    BandSplitter s (buffer, rate);
    std::vector<float> peakEnv ((size_t) n), brightEnv ((size_t) n);
    double energy = 0.0, earlyEnergy = 0.0, midEnergy = 0.0, highEnergy = 0.0;
    float peak = 0.0f, brightMax = 0.0f, bright = 0.0f;
    int peakAt = 0, brightAt = 0;

    for (int i = 0; i < n; ++i)
    {
        s.step (i);
        const double x2 = (double) s.x * s.x;
        energy += x2;
        if (i < early)
            earlyEnergy += x2;
        // The bands are differences of the low-passes, so low, mid and high add up to the sample
        // itself. Their energies need not add up to the total, which is why the ratios below are
        // clamped.
        const float midBand = s.lp1400 - s.lp140, highBand = s.x - s.lp1400;
        midEnergy += (double) midBand * midBand;
        highEnergy += (double) highBand * highBand;

        peakEnv[(size_t) i] = s.envelope;
        // Strictly greater, so the first sample to reach the maximum marks the end of the attack.
        if (s.envelope > peak)
        {
            peak = s.envelope;
            peakAt = i;
        }
        // Smooths the rectified high band with a one-pole low-pass, so single zero crossings do
        // not look like the end of the bright part.
        bright += (std::abs (highBand) - bright) * c60;
        brightEnv[(size_t) i] = bright;
        if (bright > brightMax)
        {
            brightMax = bright;
            brightAt = i;
        }
    }

    if (peak < 0.000001f || energy < (double) 1e-12f)
        return {};

    int decayEnd = firstAtOrBelow (peakEnv, peakAt, 0.1f * peak);
    // A sound still ringing when the audio stops counts as decaying up to its last sample.
    if (decayEnd < 0)
        decayEnd = n - 1;
    int brightEnd = firstAtOrBelow (brightEnv, brightAt, 0.25f * brightMax);
    // If the brightness never falls to a quarter, the transient is taken to end 8 ms after its
    // maximum, within the audio.
    if (brightEnd < 0)
        brightEnd = std::min (brightAt + (int) (0.008 * rate), n - 1);

    OneShotAnalysis a;
    a.attackMs = (float) juce::jlimit (0.05, 200.0, peakAt / rate * 1000.0);
    a.decayMs = (float) juce::jlimit (5.0, 8000.0, (decayEnd - peakAt) / rate * 1000.0);
    // Counted from the start of the audio, unlike the decay, which counts from the peak.
    a.transientMs = (float) juce::jlimit (0.5, 400.0, brightEnd / rate * 1000.0);
    a.brightness = clamp01 ((0.5 * midEnergy + highEnergy) / (double) (float) energy);
    // One minus RMS over peak: an RMS of 0.1 under a peak of 0.8 gives 0.875, while a steady
    // full-level signal gives 0.
    a.peakiness = clamp01 (1.0 - std::sqrt (energy / n) / std::max (peak, 0.000001f));
    // The logarithm maps 0 to 0 and 1 to 1 but lifts the middle: half the energy in the first 30
    // ms gives log10(5.5), about 0.74.
    a.punch = clamp01 (std::log10 (1.0 + 9.0 * earlyEnergy / std::max (energy, 1e-12)));
    a.analysed = true;
    return a;
}

void analyseSample (SampleData& sample)
{
    sample.analysis = analyseOneShot (sample.buffer, sample.sampleRate);
}

ToneProfile toneProfile (const SampleData& sample)
{
    const auto& buffer = sample.buffer;
    const int n = buffer.getNumSamples();
    // Shorter audio is accepted here than in analyseOneShot: 40 samples can give a valid profile
    // but no analysis.
    if (n < 32 || buffer.getNumChannels() < 1)
        return {};

    const double rate = std::max (sample.sampleRate, 8000.0);
    BandSplitter s (buffer, rate);
    std::vector<float> peakEnv ((size_t) n);
    double energy = 0.0, lowEnergy = 0.0, midEnergy = 0.0, highEnergy = 0.0, firstChannel = 0.0;
    float peak = 0.0f;
    int peakAt = 0;
    const float* channel0 = buffer.getReadPointer (0);

    for (int i = 0; i < n; ++i)
    {
        s.step (i);
        energy += (double) s.x * s.x;
        lowEnergy += (double) s.lp140 * s.lp140;
        const float midBand = s.lp1400 - s.lp140, highBand = s.x - s.lp1400;
        midEnergy += (double) midBand * midBand;
        highEnergy += (double) highBand * highBand;
        firstChannel += (double) channel0[i] * channel0[i];
        peakEnv[(size_t) i] = s.envelope;
        if (s.envelope > peak)
        {
            peak = s.envelope;
            peakAt = i;
        }
    }

    if (peak < 0.000001f || energy < (double) 1e-12f)
        return {};

    int decayEnd = firstAtOrBelow (peakEnv, peakAt, 0.1f * peak);
    if (decayEnd < 0)
        decayEnd = n - 1;

    const double e = (double) (float) energy;
    ToneProfile p;
    p.low = clamp01 (lowEnergy / e);
    p.mid = clamp01 (midEnergy / e);
    p.high = clamp01 (highEnergy / e);
    p.brightness = clamp01 ((0.5 * midEnergy + highEnergy) / e);
    // These curves reach 1 at a length of 2 s, an attack of 80 ms and a decay of 1 s; longer
    // values are clamped. An attack of 8 ms gives log10(1.9), about 0.28.
    p.length = clamp01 (std::log10 (1.0 + 9.0 * 0.5 * n / rate));
    p.attack = clamp01 (std::log10 (1.0 + 9.0 * (peakAt / rate) / 0.08));
    p.decay = clamp01 (std::log10 (1.0 + 9.0 * (decayEnd - peakAt) / rate));
    p.peakiness = clamp01 (1.0 - std::sqrt (firstChannel / n) / std::max (peak, 0.000001f));
    p.valid = true;
    return p;
}
} // namespace dusker::analysis
