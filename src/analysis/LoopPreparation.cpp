/*
 * Conditions a break for analysis in a fixed order: mix down, resample, check the length, remove
 * DC, normalise, then trim the start. The order matters, because the block levels that find the
 * first and last sound are measured against a peak of 1.0. A refusal comes back as a code and
 * message instead of samples. The overview function reduces the prepared samples to a fixed number
 * of pairs.
 */
#include "analysis/LoopPreparation.h"

#include <cmath>

namespace dusker::analysis
{
namespace
{
PreparedLoop refuse (int code, const char* message)
{
    PreparedLoop p;
    p.code = code;
    p.message = message;
    return p;
}

double blockRms (const float* x)
{
    double sum = 0.0;
    for (int i = 0; i < analysisBlock; ++i)
        sum += (double) x[i] * (double) x[i];
    return std::sqrt (sum / analysisBlock);
}
} // namespace

PreparedLoop prepareLoopAudio (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    const int channels = audio.getNumChannels();
    const int length = audio.getNumSamples();
    // The negated comparison also refuses a rate that is not a number.
    if (length <= 0 || channels <= 0 || ! (sampleRate > 0.0))
        return refuse (4, "empty file");

    std::vector<float> mono ((size_t) length, 0.0f);
    for (int c = 0; c < channels; ++c)
    {
        const auto* src = audio.getReadPointer (c);
        for (int i = 0; i < length; ++i)
            mono[(size_t) i] += src[i];
    }
    const float scale = 1.0f / (float) channels;
    for (auto& v : mono)
        v *= scale;

    if (std::abs (sampleRate - analysisRate) > 0.5)
    {
        // Input samples per output sample: 48 kHz gives about 1.088, so 96000 samples become about
        // 88200.
        const double ratio = sampleRate / analysisRate;
        const double outLength = std::floor ((double) length / ratio);
        if (outLength < 16.0)
            return refuse (4, "file too short");
        // A length limit first: a resampled signal far longer than a loop is never built.
        if (outLength / analysisRate > longestLoopSeconds)
            return refuse (4, "too long to be a loop");
        std::vector<float> out ((size_t) outLength);
        juce::LagrangeInterpolator interpolator;
        interpolator.process (ratio, mono.data(), out.data(), (int) outLength, length, 0);
        mono = std::move (out);
    }

    const double seconds = (double) mono.size() / analysisRate;
    if (seconds < shortestLoopSeconds)
        return refuse (4, "too short to be a loop");
    if (seconds > longestLoopSeconds)
        return refuse (4, "too long to be a loop");

    // One-pole high-pass at 20 Hz: the coefficient is about 0.99715, so a constant offset dies
    // away over some 350 samples, or 8 ms.
    const float coefficient = (float) (1.0 - 2.0 * juce::MathConstants<double>::pi * 20.0 / analysisRate);
    float previousIn = 0.0f, previousOut = 0.0f;
    float peak = 0.0f;
    for (auto& v : mono)
    {
        const float y = v - previousIn + coefficient * previousOut;
        previousIn = v;
        previousOut = y;
        v = y;
        peak = std::max (peak, std::abs (y));
    }
    if (! (peak >= 1e-5f))
        return refuse (2, "silence");

    const float gain = 1.0f / peak;
    for (auto& v : mono)
        v *= gain;

    const int blocks = (int) mono.size() / analysisBlock;
    // As levels, -50 dB starts the loop and -60 dB ends it, so faint noise does not open it but a
    // fading tail still counts. A block that passes the first also passes the second, so last is
    // never before first.
    const double firstLevel = std::pow (10.0, -2.5), lastLevel = std::pow (10.0, -3.0);
    int first = -1, last = -1;
    for (int b = 0; b < blocks; ++b)
    {
        const double rms = blockRms (mono.data() + (size_t) b * analysisBlock);
        if (first < 0 && rms > firstLevel)
            first = b;
        if (rms > lastLevel)
            last = b;
    }
    if (blocks == 0 || first < 0 || last < first)
        return refuse (2, "silence");

    // Steps back 5 ms to keep an attack that begins just before the block: first = 10 gives 4410 -
    // 220 = 4190, a lead-in of 0.095 s.
    const int start = std::max (0, first * analysisBlock - 220);
    PreparedLoop p;
    p.ok = true;
    p.code = 0;
    p.samples.assign (mono.begin() + start, mono.end());
    p.leadInSeconds = start / analysisRate;
    p.totalSeconds = (double) p.samples.size() / analysisRate;
    // Time from the trimmed start to the end of the last sounding block; the quiet samples after
    // it stay in the signal and count only in totalSeconds.
    const double loud = ((last + 1) * (double) analysisBlock - start) / analysisRate;
    p.loopSeconds = loud < shortestLoopSeconds ? shortestLoopSeconds : std::min (p.totalSeconds, loud);
    return p;
}

std::vector<float> loopOverview (const std::vector<float>& samples)
{
    constexpr int pairs = 1400;
    std::vector<float> out ((size_t) pairs * 2, 0.0f);
    const auto n = (juce::int64) samples.size();
    if (n == 0)
        return out;
    for (int i = 0; i < pairs; ++i)
    {
        const auto from = (juce::int64) i * n / pairs;
        // Takes at least one sample, so short input repeats samples rather than leaving gaps: with
        // 700 samples, pairs 0 and 1 both show sample 0.
        const auto to = std::min (n, std::max (from + 1, (juce::int64) (i + 1) * n / pairs));
        float lo = 0.0f, hi = 0.0f;
        for (auto k = from; k < to; ++k)
        {
            lo = std::min (lo, samples[(size_t) k]);
            hi = std::max (hi, samples[(size_t) k]);
        }
        out[(size_t) i * 2] = lo;
        out[(size_t) i * 2 + 1] = hi;
    }
    return out;
}
} // namespace dusker::analysis
