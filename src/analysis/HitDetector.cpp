/*
 * Finds drum hits in three bands by two routes, then measures each one. detectHits builds the
 * spectra once and an envelope per band; a band's flux curve gives peaks whose times are refined
 * on the envelope, and addEnvelopeHits adds sharp envelope rises that the peaks missed. Each list
 * must be sorted before it is merged and merged before it is measured, because merging compares
 * neighbours and measuring needs the time of the following hit. Weak hits are dropped last, and
 * the rest are joined into one list.
 */
#include "analysis/HitDetector.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace dusker::analysis
{
namespace
{
constexpr double rate = 44100.0;
constexpr int detectorFftSize = 1024;
constexpr int detectorHop = 256;
constexpr int spectralBands = 5;
// Bins lie 44100 / 1024 = 43.07 Hz apart, so the five ranges run from about 43 Hz to 16 kHz
// without gap or overlap. bandOnsetCurve joins ranges 1 and 2 for mid, 3 and 4 for high, so the
// edges at bins 3 and 47 must stay near the 150 Hz and 2 kHz filters of filterChainOf for curve
// and envelope to describe the same band.
constexpr int bandFirstBin[spectralBands] = { 1, 3, 12, 47, 186 };
constexpr int bandLastBin[spectralBands] = { 2, 11, 46, 185, 371 };
constexpr int flatnessFirstBin = 12;
constexpr int flatnessLastBin = 278;

// The first three fields give nearly the same gap in seconds, frames and samples, so they should
// change together: for the low band 0.05 s is 2205 samples, or about 9 hops of 256.
struct BandConstants
{
    double spacing;
    int spacingFrames;
    int envelopeStep;
    // Factor by which the envelope must exceed its own value 352 samples (8 ms) earlier.
    float riseRatio;
};

const BandConstants& constantsOf (int band)
{
    static const BandConstants table[3] = {
        { 0.05, 9, 2205, 4.0f },
        { 0.03, 5, 1323, 2.5f },
        { 0.025, 4, 1102, 2.0f },
    };
    return table[juce::jlimit (0, 2, band)];
}

int roundHalfAway (double v) { return (int) std::round (v); }

// Needs count of at least 1, as an empty range has no valid index.
int clampIndex (int i, int count) { return juce::jlimit (0, count - 1, i); }

// Maximum of env over [from, to] with the first index that reaches it.
std::pair<float, int> firstMaximum (const std::vector<float>& env, int from, int to)
{
    float best = env[(size_t) from];
    int at = from;
    // The strict comparison keeps the earliest of equal maxima; both ends of the range are
    // included.
    for (int i = from + 1; i <= to; ++i)
        if (env[(size_t) i] > best)
        {
            best = env[(size_t) i];
            at = i;
        }
    return { best, at };
}

juce::dsp::IIR::Coefficients<float>::Ptr designFilter (bool lowPass, double frequency)
{
    const auto c = lowPass ? juce::dsp::IIR::ArrayCoefficients<double>::makeLowPass (rate, frequency)
                           : juce::dsp::IIR::ArrayCoefficients<double>::makeHighPass (rate, frequency);
    // The design runs in double and is rounded to float only here. The six values are b0, b1, b2,
    // a0, a1, a2, and the constructor divides by a0.
    return new juce::dsp::IIR::Coefficients<float> ((float) c[0], (float) c[1], (float) c[2],
                                                    (float) c[3], (float) c[4], (float) c[5]);
}

std::vector<juce::dsp::IIR::Coefficients<float>::Ptr> filterChainOf (int band)
{
    switch (band)
    {
        case HitBand::low: return { designFilter (true, 150.0) };
        case HitBand::mid: return { designFilter (false, 150.0), designFilter (true, 2000.0) };
        default: return { designFilter (false, 2000.0) };
    }
}

// Onset candidates must beat 1.4 x the median plus the mean of a window of about a second.
float localThreshold (const std::vector<float>& curve, int j)
{
    const int n = (int) curve.size();
    // At most 87 frames, about 0.5 s at this hop; near either end of the curve the window is cut
    // short, not padded.
    const int from = std::max (0, j - 43), to = std::min (j + 43, n - 1);
    std::vector<float> window (curve.begin() + from, curve.begin() + to + 1);
    double sum = 0.0;
    for (auto v : window)
        sum += v;
    const auto mean = (float) (sum / (double) window.size());
    return 1.4f * percentile (window, 0.5) + mean;
}

// Needs hits in time order. Of two hits that are too close the louder stays, and the earlier on a
// tie. The index does not advance after a merge, so the survivor meets the next hit too: with
// spacing 0.05, hits at 0.00, 0.04 and 0.08 with velocities 1, 2 and 1 end as the one at 0.04.
void mergeClose (std::vector<DetectedHit>& hits, double spacing)
{
    size_t i = 1;
    while (i < hits.size())
    {
        if (hits[i].time - hits[i - 1].time < spacing)
        {
            if (hits[i].velocity > hits[i - 1].velocity)
                hits[i - 1] = hits[i];
            hits.erase (hits.begin() + (std::ptrdiff_t) i);
        }
        else
        {
            ++i;
        }
    }
}

void sortByTime (std::vector<DetectedHit>& hits)
{
    std::stable_sort (hits.begin(), hits.end(),
                      [] (const DetectedHit& a, const DetectedHit& b) { return a.time < b.time; });
}

void addEnvelopeHits (std::vector<DetectedHit>& hits, const std::vector<float>& env, int count, int band)
{
    const auto& k = constantsOf (band);
    if (count - 220 <= 352)
        return;

    int u = 352;
    while (u < count - 220)
    {
        const float prev = env[(size_t) (u - 352)];
        const float cur = env[(size_t) u];
        // The third test looks 220 samples (5 ms) ahead and wants most of the rise still there,
        // which rejects clicks that collapse at once.
        if (! (cur > 0.012f && cur >= k.riseRatio * prev && env[(size_t) (u + 220)] >= 0.8f * k.riseRatio * prev))
        {
            u += 32;
            continue;
        }
        const auto [peak, pk] = firstMaximum (env, u, std::min (u + 529, count - 1));
        // The onset is put where the envelope last crossed the geometric mean of the level before
        // and the peak, at most 40 ms back. With 0.01 before and a peak of 0.25 that level is
        // 0.05.
        const float level = std::sqrt (std::max (1e-6f, prev) * peak);
        int o = pk;
        while (o > std::max (0, pk - 1764) && env[(size_t) (o - 1)] > level)
            --o;
        const double t = o / rate;

        // Scans the whole list, since hits added here are appended out of time order until the
        // caller sorts.
        const bool nearExisting = std::any_of (hits.begin(), hits.end(), [&] (const DetectedHit& h)
                                               { return std::abs (h.time - t) < k.spacing; });
        if (! nearExisting)
        {
            DetectedHit hit;
            hit.time = t;
            // A fixed value, as no flux peak is there to scale; in mergeClose a flux hit above 0.4
            // wins over this one.
            hit.velocity = 0.4f;
            hit.band = band;
            hits.push_back (hit);
        }
        u = pk + k.envelopeStep;
    }
}
} // namespace

// Takes the lower rank without interpolation: for four values and q = 0.5 the index is floor (1.5)
// = 1, the second smallest. Works on a copy because nth_element reorders its input.
float percentile (const std::vector<float>& values, double q)
{
    if (values.empty())
        return 0.0f;
    auto copy = values;
    const auto n = (int) copy.size();
    const auto index = juce::jlimit (0, n - 1, (int) std::floor ((n - 1) * q));
    std::nth_element (copy.begin(), copy.begin() + index, copy.end());
    return copy[(size_t) index];
}

SpectralFrames spectralFrames (const float* samples, int count)
{
    SpectralFrames frames;
    // One frame per started hop, so the last frames reach past the input and are padded with
    // zeros.
    frames.frameCount = std::max (1, (count + detectorHop - 1) / detectorHop);
    const auto n = (size_t) frames.frameCount;
    frames.flux.assign (n * spectralBands, 0.0f);
    frames.energy.assign (n * spectralBands, 0.0f);
    frames.centroid.assign (n, 0.0f);
    frames.flatness.assign (n, 0.0f);

    std::vector<float> window (detectorFftSize);
    for (int i = 0; i < detectorFftSize; ++i)
        window[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / (detectorFftSize - 1)));

    juce::dsp::FFT fft (10);
    // The in-place transform needs twice the FFT size as working space.
    std::vector<float> work (2 * detectorFftSize);
    // Starting from zeros makes frame 0 count its whole spectrum as flux, so a hit at the very
    // start can still show.
    std::vector<float> previousLog (detectorFftSize / 2, 0.0f), currentLog (detectorFftSize / 2, 0.0f);
    constexpr double binHz = rate / detectorFftSize;

    for (int f = 0; f < frames.frameCount; ++f)
    {
        std::fill (work.begin(), work.end(), 0.0f);
        const int start = f * detectorHop;
        const int take = std::max (0, std::min (count - start, detectorFftSize));
        for (int i = 0; i < take; ++i)
            work[(size_t) i] = samples[start + i] * window[(size_t) i];
        fft.performFrequencyOnlyForwardTransform (work.data(), true);

        double weighted = 0.0, total = 0.0;
        for (int k = 1; k <= 511; ++k)
        {
            const double power = (double) work[(size_t) k] * work[(size_t) k];
            currentLog[(size_t) k] = std::log10 (100.0f * work[(size_t) k] + 1.0f);
            weighted += k * binHz * power;
            total += power;
        }
        frames.centroid[(size_t) f] = total > 1e-12 ? (float) (weighted / total) : 0.0f;

        double logSum = 0.0, powerSum = 0.0;
        for (int k = flatnessFirstBin; k <= flatnessLastBin; ++k)
        {
            const double power = (double) work[(size_t) k] * work[(size_t) k];
            // The small addend keeps the logarithm finite for empty bins.
            logSum += std::log (power + 1e-12);
            powerSum += power;
        }
        const double binCount = flatnessLastBin - flatnessFirstBin + 1;
        const double meanPower = powerSum / binCount;
        // Geometric over arithmetic mean of the bin powers: near 1 for an even, noisy spectrum,
        // near 0 when a few bins dominate. Silent frames get 0 instead of a division by zero.
        frames.flatness[(size_t) f] = meanPower > 1e-12 ? (float) (std::exp (logSum / binCount) / meanPower) : 0.0f;

        for (int b = 0; b < spectralBands; ++b)
        {
            float flux = 0.0f, energy = 0.0f;
            for (int k = bandFirstBin[b]; k <= bandLastBin[b]; ++k)
            {
                // Only increases count, so a decaying sound adds no flux.
                flux += std::max (0.0f, currentLog[(size_t) k] - previousLog[(size_t) k]);
                energy += work[(size_t) k] * work[(size_t) k];
            }
            frames.flux[(size_t) f * spectralBands + (size_t) b] = flux;
            frames.energy[(size_t) f * spectralBands + (size_t) b] = energy;
        }
        std::swap (previousLog, currentLog);
    }
    return frames;
}

std::vector<float> bandEnvelope (const float* samples, int count, int band)
{
    std::vector<float> y (samples, samples + count);
    for (auto& coefficients : filterChainOf (band))
    {
        juce::dsp::IIR::Filter<float> filter (coefficients);
        for (auto& v : y)
            v = filter.processSample (v);
    }

    // Time constants of 22.05 samples (0.5 ms) up and 441 samples (10 ms) down: attacks are
    // followed closely while the fall bridges the gaps between wave crests.
    const auto rise = (float) std::exp (-1.0 / 22.05);
    const auto fall = (float) std::exp (-1.0 / 441.0);
    float env = 0.0f;
    for (auto& v : y)
    {
        const float a = std::abs (v);
        const float c = a > env ? rise : fall;
        env = (1.0f - c) * a + c * env;
        v = env;
    }
    return y;
}

std::vector<float> bandOnsetCurve (const SpectralFrames& frames, int band)
{
    const int n = frames.frameCount;
    std::vector<float> onset ((size_t) n);
    for (int f = 0; f < n; ++f)
    {
        const float* flux = frames.flux.data() + (size_t) f * spectralBands;
        onset[(size_t) f] = band == HitBand::low ? flux[0] : band == HitBand::mid ? flux[1] + flux[2] : flux[3] + flux[4];
    }

    std::vector<float> curve ((size_t) n);
    for (int f = 0; f < n; ++f)
    {
        float sum = 0.0f;
        int used = 0;
        // A three-frame mean that uses only the frames present at the ends. A lone 9 between zeros
        // becomes 3, 3, 3, a plateau that pickFluxPeaks has to resolve.
        for (int g = std::max (0, f - 1); g <= std::min (n - 1, f + 1); ++g, ++used)
            sum += onset[(size_t) g];
        curve[(size_t) f] = sum / (float) used;
    }
    return curve;
}

std::vector<std::pair<int, float>> pickFluxPeaks (const std::vector<float>& curve, int band)
{
    const auto& k = constantsOf (band);
    const int n = (int) curve.size();
    const float p95 = percentile (curve, 0.95);
    std::vector<std::pair<int, float>> peaks;

    for (int j = 0; j < n; ++j)
    {
        const float v = curve[(size_t) j];
        if (v < 0.05f * p95)
            continue;
        bool isMaximum = true;
        // Equal neighbours pass, so every frame of a plateau gets this far; the spacing rule below
        // then keeps the first.
        for (int i = std::max (0, j - 3); i <= std::min (n - 1, j + 3) && isMaximum; ++i)
            isMaximum = curve[(size_t) i] <= v;
        if (! isMaximum || v < localThreshold (curve, j))
            continue;

        if (! peaks.empty())
        {
            auto& last = peaks.back();
            const int gap = j - last.first;
            bool competes = gap < k.spacingFrames;
            if (! competes && gap < 10)
            {
                const auto lowest = *std::min_element (curve.begin() + last.first, curve.begin() + j + 1);
                // Peaks under 10 frames apart are still one hit if the curve never falls to half
                // the earlier peak. After a peak of 2.0, one of 1.8 seven frames later is separate
                // if the dip reaches 0.8, but not if it stops at 1.2.
                competes = lowest > 0.5f * last.second;
            }
            if (competes)
            {
                // Replacing moves the peak later, so its distance to the peak before it can only
                // grow.
                if (v > last.second)
                    last = { j, v };
                continue;
            }
        }
        peaks.emplace_back (j, v);
    }
    return peaks;
}

double refineOnsetTime (const std::vector<float>& curve, int frame, const std::vector<float>& bandEnv)
{
    const int frameCount = (int) curve.size();
    const int count = (int) bandEnv.size();
    double delta = 0.0;
    if (frame >= 1 && frame + 1 < frameCount)
    {
        const double d = (double) curve[(size_t) frame - 1] - 2.0 * curve[(size_t) frame] + curve[(size_t) frame + 1];
        // Vertex of the parabola through three points, moved at most half a frame. Values 1, 3, 2
        // give d = -3 and delta = 0.17, towards the larger neighbour; a flat top has no usable
        // vertex and keeps 0.
        if (std::abs (d) > 1e-9)
            delta = juce::jlimit (-0.5, 0.5, 0.5 * ((double) curve[(size_t) frame - 1] - curve[(size_t) frame + 1]) / d);
    }
    // The 512 shifts from the start of the frame to the centre of its 1024-sample window.
    const double t0 = ((frame + delta) * detectorHop + 512.0) / rate;
    if (count <= 0)
        return t0;

    const int from = clampIndex (roundHalfAway ((t0 - 0.015) * rate), count);
    const int to = clampIndex (roundHalfAway ((t0 + 0.015) * rate), count);
    if (from > to)
        return t0;
    const auto [g, e] = firstMaximum (bandEnv, from, to);
    if (g > 0.0f)
    {
        int j = e;
        // Walks back from the envelope peak to where it rose through a quarter of its height, at
        // most 1764 samples (40 ms).
        while (j > std::max (0, e - 1764) && bandEnv[(size_t) j - 1] > 0.25f * g)
            --j;
        // The envelope time is used only if the level was below a tenth of the peak within the 30
        // ms before it. Over a sound still ringing the crossing says little, so the spectral time
        // stands.
        for (int k = j; k >= std::max (0, j - 1323); --k)
            if (bandEnv[(size_t) k] < 0.1f * g)
                return j / rate;
    }
    return t0;
}

void DetectedHit::measure (const SpectralFrames& frames, const std::vector<float>& env,
                           const std::vector<float>& highEnv, double nextTime)
{
    const int len = (int) env.size();
    const int frameCount = frames.frameCount;
    const bool useNext = nextTime > 0.0;
    // The clamp matters: the half-window shift in refineOnsetTime can put a late hit past the last
    // sample.
    const int off = clampIndex (roundHalfAway (time * rate), len);
    const int g = off / detectorHop;
    const int h = std::min (g, frameCount - 1);

    int l = std::min (h + 10, frameCount - 1);
    if (useNext)
    {
        // A window spans four hops, so the frame four before the next hit's frame ends just before
        // that frame begins. With this hit in frame 100 and the next in 108, frames 100 to 104 are
        // summed; with the next in 102 only frame 100 is.
        const int m = (int) (nextTime * rate) / detectorHop - 4;
        l = m < h ? h : std::min (l, m);
    }
    float rises[spectralBands] = {};
    riseEnergy = 0.0f;
    for (int b = 0; b < spectralBands; ++b)
    {
        // Four frames back is the latest window that ends before the onset's frame. Hits in the
        // first four frames are measured against zero.
        const float baseline = h >= 4 ? frames.energy[(size_t) (h - 4) * spectralBands + (size_t) b] : 0.0f;
        for (int f = h; f <= l; ++f)
            rises[b] += std::max (0.0f, frames.energy[(size_t) f * spectralBands + (size_t) b] - baseline);
        riseEnergy += rises[b];
    }
    for (int b = 0; b < spectralBands; ++b)
        bandShare[b] = riseEnergy > 1e-12f ? rises[b] / riseEnergy : rises[b];

    const int w = juce::jlimit (0, frameCount - 1, g);
    const int wEnd = std::min (w + 5, frameCount - 1);
    float centroidSum = 0.0f, flatnessSum = 0.0f;
    for (int f = w; f <= wEnd; ++f)
    {
        centroidSum += frames.centroid[(size_t) f];
        flatnessSum += frames.flatness[(size_t) f];
    }
    centroidHz = centroidSum / (float) (wEnd - w + 1);
    flatness = flatnessSum / (float) (wEnd - w + 1);

    const auto [D, o] = firstMaximum (env, off, std::min (off + 1323, len - 1));
    attackMs = (float) ((o - off) * 1000.0 / rate);

    // The quietest point from 30 ms to 5 ms before the onset. Capping it at the peak keeps riseDb
    // from going negative; a peak of 0.5 over 0.05 gives 20 dB.
    const float floor = std::min (D, *std::min_element (env.begin() + std::max (0, off - 1323),
                                                        env.begin() + std::max (0, off - 220) + 1));
    riseDb = 20.0f * std::log10 (std::max (1e-6f, (D + 1e-9f) / (floor + 1e-9f)));

    const int end = useNext ? std::min (roundHalfAway (nextTime * rate), len - 1) : len - 1;
    // Decay ends at the first sample at or below a tenth of the peak (-20 dB). If none comes
    // before the next hit or the end of the audio, decayMs is only the time observed and ringsOn
    // is set.
    int H = end;
    if (o >= end)
        H = o;
    else
        for (int i = o; i < end; ++i)
            if (env[(size_t) i] <= 0.1f * D)
            {
                H = i;
                break;
            }
    decayMs = (float) ((H - o) * 1000.0 / rate);
    ringsOn = H >= end && env[(size_t) H] > 0.1f * D;

    const int tailAt = o + 5292;
    // The tail is read 5292 samples (120 ms) after the peak. Without room for it tailDb is 0,
    // which would otherwise mean no decay at all, so check hasTail first.
    hasTail = tailAt < end && tailAt < len;
    tailDb = hasTail ? 20.0f * std::log10 (std::max (1e-6f, (env[(size_t) tailAt] + 1e-9f) / (D + 1e-9f))) : 0.0f;

    const int e = std::min (off + 1102, len - 1);
    float J = 0.0f;
    for (int i = off; i <= e; ++i)
        J = std::max (J, highEnv[(size_t) i]);
    int found = 0, last = -1000000;
    for (int i = off + 1; i <= e - 1; ++i)
    {
        const float v = highEnv[(size_t) i];
        // Counts peaks above half the maximum in the 25 ms after the onset, at least 88 samples (2
        // ms) apart. The uneven comparisons count a flat top once, at its last sample.
        if (v > 0.5f * J && v >= highEnv[(size_t) i - 1] && v > highEnv[(size_t) i + 1] && i - last >= 88)
        {
            ++found;
            last = i;
        }
    }
    bursts = std::max (1, found);
}

bool isMeasured (const DetectedHit& h)
{
    // The shares stay 0 until measure runs, and also after it if no band's energy rose.
    return h.bandShare[0] + h.bandShare[1] + h.bandShare[2] + h.bandShare[3] + h.bandShare[4] > 0.0f;
}

DetectedHits detectHits (const float* samples, int count)
{
    DetectedHits result;
    if (samples == nullptr || count < 1024)
        return result;
    // NaN or infinity would break the sorts and percentiles below; such audio has no hits.
    for (int i = 0; i < count; ++i)
        if (! std::isfinite (samples[i]))
            return result;

    const auto frames = spectralFrames (samples, count);
    std::vector<float> envelopes[3];
    for (int band = 0; band < 3; ++band)
        envelopes[band] = bandEnvelope (samples, count, band);

    std::vector<DetectedHit>* lists[3] = { &result.low, &result.mid, &result.high };
    for (int band = 0; band < 3; ++band)
    {
        auto& hits = *lists[band];
        const auto& env = envelopes[band];
        const auto curve = bandOnsetCurve (frames, band);
        // Velocity is relative to the 95th percentile of the band's curve, so strong peaks exceed
        // 1. The lower bound avoids dividing by zero on silence.
        const float scale = std::max (1e-6f, percentile (curve, 0.95));
        const auto peaks = pickFluxPeaks (curve, band);
        hits.reserve (peaks.size());
        for (const auto& [frame, value] : peaks)
        {
            DetectedHit hit;
            hit.time = refineOnsetTime (curve, frame, env);
            hit.velocity = value / scale;
            hit.band = band;
            hits.push_back (hit);
        }
        addEnvelopeHits (hits, env, count, band);
        sortByTime (hits);
        mergeClose (hits, constantsOf (band).spacing);
        // The next hit is the next in the same band, and may itself be dropped below for a weak
        // rise. The last hit passes -1, meaning none follows.
        for (size_t i = 0; i < hits.size(); ++i)
            hits[i].measure (frames, env, envelopes[HitBand::high], i + 1 < hits.size() ? hits[i + 1].time : -1.0);
    }

    for (auto* list : lists)
    {
        // This also removes the zero-valued peaks that pickFluxPeaks returns for a silent curve,
        // as their rise is 0 dB.
        list->erase (std::remove_if (list->begin(), list->end(), [] (const DetectedHit& h) { return h.riseDb < 5.0f; }),
                     list->end());
        result.all.insert (result.all.end(), list->begin(), list->end());
    }
    // A drum heard in several bands appears once per band. The stable sort keeps low, mid, high
    // order at equal times.
    sortByTime (result.all);
    return result;
}
} // namespace dusker::analysis
