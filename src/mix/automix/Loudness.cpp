/*
 * Measures loudness and peaks of a buffer that is taken to repeat as a loop. For loudness the
 * samples are K-weighted and squared, summed into a running total, and read back as windows that
 * may wrap past the end; measureLoudness then gates those windows in the manner of ITU-R BS.1770.
 * The peak functions read the unweighted samples, with true peak found by fourfold oversampling.
 * At most the first two channels count, and silence reads as -200 instead of minus infinity.
 */
#include "mix/automix/Loudness.h"
#include "mix/MasterFx.h"
#include <algorithm>
#include <cmath>

namespace dusker::automix
{
namespace
{
struct Biquad
{
    double b0, b1, b2, a1, a2;
};

// Shelf then high pass, pre-warped for the actual rate.
std::array<Biquad, 2> kWeighting (double fs) noexcept
{
    const double pi = 3.14159265358979323846;
    std::array<Biquad, 2> s {};
    double k = std::tan (pi * 1681.974450955533 / fs);
    double q = 0.7071752369554196;
    const double vh = std::pow (10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow (vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    s[0] = { (vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0 };
    k = std::tan (pi * 38.13547087602444 / fs);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    // The numerator isn't divided by a0, as in the coefficients of BS.1770; the -0.691 in
    // powerLufs belongs to this scaling.
    s[1] = { 1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0 };
    return s;
}

// A negative or too large count means the whole buffer.
int usableCount (const juce::AudioBuffer<float>& buffer, int count) noexcept
{
    const int n = buffer.getNumSamples();
    return (count < 0 || count > n) ? n : count;
}

double besselI0 (double x) noexcept
{
    // Sums the power series of the Bessel function I0, each term made from the one before, until a
    // term is too small to matter in double precision.
    double sum = 1.0, term = 1.0;
    for (int k = 1; k <= 40; ++k)
    {
        const double f = x / (2.0 * k);
        term *= f * f;
        sum += term;
        if (term < 1e-16 * sum)
            break;
    }
    return sum;
}
} // namespace

double amplitudeDb (double amplitude) noexcept
{
    return amplitude <= 1e-10 ? -200.0 : 20.0 * std::log10 (amplitude);
}

double powerLufs (double meanPower) noexcept
{
    return meanPower <= 1e-20 ? -200.0 : 10.0 * std::log10 (meanPower) - 0.691;
}

std::vector<double> kWeightedPower (const juce::AudioBuffer<float>& buffer, double sampleRate, int count)
{
    const int n = usableCount (buffer, count);
    if (n <= 0 || buffer.getNumChannels() <= 0)
        return {};
    std::vector<double> power ((size_t) n, 0.0);
    if (buffer.hasBeenCleared())
        return power;
    const auto stages = kWeighting (sampleRate);
    // Channels are summed, not averaged, so the same signal on both sides reads 3 dB above one
    // side alone.
    for (int ch = 0; ch < std::min (buffer.getNumChannels(), 2); ++ch)
    {
        const float* x = buffer.getReadPointer (ch);
        double s1[2] {}, s2[2] {};
        for (int i = 0; i < n; ++i)
        {
            double v = x[i];
            for (int k = 0; k < 2; ++k)
            {
                const auto& c = stages[(size_t) k];
                const double y = c.b0 * v + s1[k];
                // s1 needs the s2 left by the previous sample, so it has to be updated first.
                s1[k] = c.b1 * v - c.a1 * y + s2[k];
                s2[k] = c.b2 * v - c.a2 * y;
                v = y;
            }
            power[(size_t) i] += v * v;
        }
    }
    return power;
}

std::vector<double> runningSum (const std::vector<double>& power)
{
    // One entry more than power, with 0 in front, so the energy from a up to b is sums[b] -
    // sums[a] even when a is 0.
    std::vector<double> sums (power.size() + 1, 0.0);
    for (size_t i = 0; i < power.size(); ++i)
        sums[i + 1] = sums[i] + power[i];
    return sums;
}

double loopEnergy (const std::vector<double>& sums, std::int64_t start, std::int64_t length) noexcept
{
    const auto n = (std::int64_t) sums.size() - 1;
    if (n <= 0 || length <= 0)
        return 0.0;
    // Whole turns are counted at once and the rest is walked in pieces: with n = 10, start -2 and
    // length 15, one full loop is added, then samples 8 and 9, then 0 to 2.
    double energy = (double) (length / n) * sums[(size_t) n];
    std::int64_t rest = length % n;
    std::int64_t s = ((start % n) + n) % n;
    while (rest > 0)
    {
        const std::int64_t run = std::min (rest, n - s);
        energy += sums[(size_t) (s + run)] - sums[(size_t) s];
        rest -= run;
        s = 0;
    }
    return energy;
}

Loudness measureLoudness (const juce::AudioBuffer<float>& buffer, double sampleRate, int count)
{
    Loudness result;
    const auto power = kWeightedPower (buffer, sampleRate, count);
    const auto n = (std::int64_t) power.size();
    if (n == 0)
        return result;
    const auto sums = runningSum (power);

    const auto hopRounded = (std::int64_t) std::llround (0.1 * sampleRate);
    const std::int64_t hop = std::max<std::int64_t> (1, hopRounded);
    const auto momentary = std::max<std::int64_t> (1, std::llround (0.4 * sampleRate));
    const auto shortTerm = std::max<std::int64_t> (1, std::llround (3.0 * sampleRate));
    // One block starts every 100 ms, rounded up: 10000 samples at 44.1 kHz give starts at 0, 4410
    // and 8820. The windows wrap, so a loop shorter than 400 ms or 3 s still fills them.
    const std::int64_t blocks = std::max<std::int64_t> (1, hopRounded < 2 ? n : (n + hop - 1) / hop);

    std::vector<double> blockPower ((size_t) blocks);
    for (std::int64_t i = 0; i < blocks; ++i)
    {
        const std::int64_t s = i * hop;
        const double m = loopEnergy (sums, s, momentary) / (double) momentary;
        const double st = loopEnergy (sums, s, shortTerm) / (double) shortTerm;
        blockPower[(size_t) i] = m;
        result.momentaryMax = std::max (result.momentaryMax, powerLufs (m));
        result.shortTermMax = std::max (result.shortTermMax, powerLufs (st));
    }

    // The first gate drops blocks at or below -70 LUFS, so silence can't pull down the mean that
    // sets the second gate.
    double sum = 0.0;
    int counted = 0;
    for (double p : blockPower)
        if (powerLufs (p) > -70.0)
        {
            sum += p;
            ++counted;
        }
    if (counted > 0)
    {
        // Powers are averaged, not decibels. With equally many blocks at -20 and -40 LUFS the mean
        // is about -23, the gate about -33, and the quiet blocks fall out, leaving -20.
        const double relative = powerLufs (sum / counted) - 10.0;
        double gated = 0.0;
        int kept = 0;
        for (double p : blockPower)
            if (const double l = powerLufs (p); l > -70.0 && l > relative)
            {
                gated += p;
                ++kept;
            }
        if (kept > 0)
            result.integrated = powerLufs (gated / kept);
    }

    result.truePeak = amplitudeDb (truePeak (truePeakTaps(), buffer, (int) n));
    result.samplePeak = buffer.getNumChannels() > 0 ? amplitudeDb (samplePeakOf (buffer, (int) n)) : -200.0;
    return result;
}

const std::array<double, 63>& truePeakTaps()
{
    // Built once on the first call and shared from then on; the language makes this initialisation
    // thread-safe.
    static const std::array<double, 63> taps = [] {
        std::array<double, 63> h {};
        const double pi = 3.14159265358979323846;
        for (int i = 0; i < 63; ++i)
        {
            const double c = i - 31;
            const double x = c / 4.0;
            const double sinc = std::abs (x) < 1e-12 ? 1.0 : std::sin (pi * x) / (pi * x);
            const double r = 1.0 - (c / 31.0) * (c / 31.0);
            // A sinc under a Kaiser window, centred on tap 31; four taps span one input sample.
            h[(size_t) i] = sinc * besselI0 (8.0 * std::sqrt (std::max (r, 0.0))) / besselI0 (8.0);
        }
        // Each of the four phases is scaled to a sum of 1, so a constant signal keeps its level at
        // every in-between point.
        for (int r = 0; r < 4; ++r)
        {
            double sum = 0.0;
            for (int m = r; m < 63; m += 4)
                sum += h[(size_t) m];
            for (int m = r; m < 63; m += 4)
                h[(size_t) m] /= sum;
        }
        return h;
    }();
    return taps;
}

float samplePeakOf (const juce::AudioBuffer<float>& buffer, int count) noexcept
{
    const int n = usableCount (buffer, count);
    if (buffer.hasBeenCleared() || n <= 0)
        return 0.0f;
    float peak = 0.0f;
    for (int ch = 0; ch < std::min (buffer.getNumChannels(), 2); ++ch)
        peak = std::max (peak, buffer.getMagnitude (ch, 0, n));
    return peak;
}

double truePeak (const std::array<double, 63>& taps, const juce::AudioBuffer<float>& buffer, int count)
{
    const int n = usableCount (buffer, count);
    double peak = 0.0;
    if (n <= 0 || buffer.hasBeenCleared())
        return peak;
    std::vector<char> marked ((size_t) n);
    for (int ch = 0; ch < std::min (buffer.getNumChannels(), 2); ++ch)
    {
        const float* x = buffer.getReadPointer (ch);
        const double e = buffer.getMagnitude (ch, 0, n);
        // The sample peak is the lower bound, so the result can't fall below it whatever the
        // filter gives.
        peak = std::max (peak, e);
        const double threshold = 0.4 * e;
        std::fill (marked.begin(), marked.end(), 0);
        // To save work, the filter runs only near samples of at least 40% of the channel's peak.
        // It delays by 31 / 4 = 7.75 samples, so the outputs around sample j appear near j + 7;
        // marking j + 5 to j + 11 covers both sides, wrapping at the loop's end.
        for (int j = 0; j < n; ++j)
            if (std::abs ((double) x[j]) >= threshold)
                for (int d = 5; d <= 11; ++d)
                    marked[(size_t) ((j + d) % n)] = 1;
        for (int k = 0; k < n; ++k)
        {
            if (marked[(size_t) k] == 0)
                continue;
            // Phase r reads x[k], x[k - 1] … against taps r, r + 4 …; 16 taps reach back 15.
            double window[16];
            // The first 15 positions take their history from the loop's end; the double modulo
            // also holds for buffers shorter than the filter.
            for (int d = 0; d < 16; ++d)
                window[d] = k >= 15 ? (double) x[k - d] : (double) x[((k - d) % n + n) % n];
            for (int r = 0; r < 4; ++r)
            {
                double y = 0.0;
                for (int m = r, d = 0; m < 63; m += 4, ++d)
                    y += window[d] * taps[(size_t) m];
                peak = std::max (peak, std::abs (y));
            }
        }
    }
    return peak;
}

PeakExcess peakWindowStats (const juce::AudioBuffer<float>& buffer, double sampleRate, float thresholdDb)
{
    PeakExcess out;
    const int n = buffer.getNumSamples();
    if (n <= 0 || buffer.getNumChannels() <= 0 || buffer.hasBeenCleared())
        return out;
    const int w = std::max (1, (int) (sampleRate * 0.01));
    std::vector<float> peaks;
    peaks.reserve ((size_t) (n / w + 1));
    for (int s = 0; s < n; s += w)
    {
        const int len = std::min (w, n - s);
        float p = 0.0f;
        for (int ch = 0; ch < std::min (buffer.getNumChannels(), 2); ++ch)
            p = std::max (p, buffer.getMagnitude (ch, s, len));
        peaks.push_back (p);
    }
    const float loudest = *std::max_element (peaks.begin(), peaks.end());
    if (loudest <= 1e-9f)
        return out;
    std::vector<float> excess;
    // Windows more than about 12 dB below the loudest are left out, so gaps between hits don't
    // dilute the percentile. The loudest passes its own test, so excess is never empty below.
    for (float p : peaks)
        if (p >= 0.25f * loudest)
            excess.push_back (std::max (0.0f, (float) (20.0 * std::log10 ((double) p)) - thresholdDb));
    std::sort (excess.begin(), excess.end());
    out.maxExcess = excess.back();
    // Nearest rank: of 100 windows this picks index 94.
    const auto index = std::clamp<long> (std::lround (0.95 * (double) excess.size()) - 1, 0L, (long) excess.size() - 1);
    out.p95Excess = excess[(size_t) index];
    return out;
}

float ceilingGain (float position) noexcept
{
    return limiterCeiling (std::clamp (position, 0.0f, 1.0f));
}
} // namespace dusker::automix
