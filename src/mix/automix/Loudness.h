#pragma once
// Loudness after ITU-R BS.1770 (K-weighting, 400 ms and 3 s windows, gated integrated
// loudness), true peak by four-times oversampling, sample peak, and the short-window peak
// excess a limiter would have to shave. Every measure treats its buffer as one turn of a
// loop: windows that run past the end continue at the start.
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <vector>

namespace dusker::automix
{
// Every field that cannot be measured holds -200.
struct Loudness
{
    double integrated = -200.0;   // LUFS
    double momentaryMax = -200.0; // LUFS
    double shortTermMax = -200.0; // LUFS
    double truePeak = -200.0;     // dBTP
    double samplePeak = -200.0;   // dBFS
};

struct PeakExcess
{
    float p95Excess = 0.0f;
    float maxExcess = 0.0f;
};

// 20·log10 with amplitudes at or below 1e-10 reading -200; 10·log10(p) - 0.691 with powers
// at or below 1e-20 reading -200.
double amplitudeDb (double amplitude) noexcept;
double powerLufs (double meanPower) noexcept;

// Per sample, the squared K-weighted signal summed over the first two channels, for the
// first count samples (all when count is negative or too large).
std::vector<double> kWeightedPower (const juce::AudioBuffer<float>& buffer, double sampleRate, int count);

// The energy of `length` samples of a loop of n samples from `start`, wrapping, given the
// running sum sums[0..n] of its power.
double loopEnergy (const std::vector<double>& sums, std::int64_t start, std::int64_t length) noexcept;
std::vector<double> runningSum (const std::vector<double>& power);

Loudness measureLoudness (const juce::AudioBuffer<float>& buffer, double sampleRate, int count);

// The 63-tap four-phase interpolation filter, built once per process.
const std::array<double, 63>& truePeakTaps();
// Linear true peak of the first two channels over the first count samples, read cyclically.
double truePeak (const std::array<double, 63>& taps, const juce::AudioBuffer<float>& buffer, int count);
// Largest absolute sample of the first two channels (0 for a clear buffer).
float samplePeakOf (const juce::AudioBuffer<float>& buffer, int count) noexcept;

// How far 10 ms window peaks that reach a quarter of the loudest rise above thresholdDb.
PeakExcess peakWindowStats (const juce::AudioBuffer<float>& buffer, double sampleRate, float thresholdDb);

// The linear limiter ceiling of a ceiling position 0..1: 0.98 x -12 dB .. 0.98.
float ceilingGain (float position) noexcept;
} // namespace dusker::automix
