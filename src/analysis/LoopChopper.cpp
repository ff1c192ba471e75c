/*
 * Cuts single drum sounds out of a loop's audio at the hit times held in its analysis, then ranks
 * them by kind. chopLoop turns grid hits into seconds, moves each to its real onset, cuts raw
 * slices, scores them, and finishes just the ones it keeps. Finishing is done in place on a
 * slice's own copy, so the source audio stays as it was. Timing and noise are judged on one mono
 * mix, while the slices keep up to two channels. sliceToSample and recutWithNoise give the same
 * finish to a range the caller chooses.
 */
#include "analysis/LoopChopper.h"
#include "analysis/OneShotAnalysis.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace dusker::chop
{
namespace
{
// The hop is a quarter of the window, and the 2/3 factor in reduceNoise holds only for that ratio.
// Change them together.
constexpr int fftOrder = 9, fftSize = 1 << fftOrder, fftHop = 128, fftBins = fftSize / 2 + 1;


// The range is clamped to the data first, so a window hanging over either end is averaged over the
// samples that exist, and an empty one gives 0.
double rmsOf (const float* x, int from, int to, int count)
{
    from = std::max (from, 0);
    to = std::min (to, count);
    if (to <= from)
        return 0.0;
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (to - from));
}

// Built once and shared by later calls. Dividing by fftSize rather than fftSize - 1 makes the
// window periodic, so overlapping copies add up to a constant.
const std::vector<float>& hannWindow()
{
    static const std::vector<float> w = [] {
        std::vector<float> v (fftSize);
        for (int i = 0; i < fftSize; ++i)
            v[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / fftSize));
        return v;
    }();
    return w;
}

// The spectrum holds interleaved real and imaginary parts. For real input the first and middle
// bins have no imaginary part, so the real one is enough there.
float binMagnitude (const float* spectrum, int k)
{
    const float re = spectrum[2 * k], im = spectrum[2 * k + 1];
    return (k == 0 || k == fftSize / 2) ? std::abs (re) : std::sqrt (re * re + im * im);
}

}

// With a single channel both pointers are the same, and the average gives that channel back
// unchanged. With no channels the result is silence of the same length. Channels past the second
// are ignored.
std::vector<float> monoReference (const juce::AudioBuffer<float>& audio)
{
    const int n = audio.getNumSamples();
    std::vector<float> mono ((size_t) n, 0.0f);
    if (audio.getNumChannels() == 0)
        return mono;
    const float* a = audio.getReadPointer (0);
    const float* b = audio.getReadPointer (std::min (1, audio.getNumChannels() - 1));
    for (int i = 0; i < n; ++i)
        mono[(size_t) i] = 0.5f * (a[i] + b[i]);
    return mono;
}

// The range is not clamped here: callers must pass 0 <= start < end <= the source length. The
// analysis is not filled in until finishSound runs.
std::shared_ptr<SampleData> cutOut (const juce::AudioBuffer<float>& source, double rate, int start, int end)
{
    auto s = std::make_shared<SampleData>();
    s->sampleRate = rate;
    const int channels = std::min (source.getNumChannels(), 2);
    s->buffer.setSize (channels, end - start);
    for (int c = 0; c < channels; ++c)
        s->buffer.copyFrom (c, 0, source, std::min (c, source.getNumChannels() - 1), start, end - start);
    return s;
}

// The order matters. The offset is removed before the fades, since taking it out later would lift
// the faded start off zero. The peak is measured after the fades, so the result really reaches
// 0.89, and the analysis comes last so that it describes the finished sound.
void finishSound (SampleData& s, const float* noise, int noiseCount, const Options& options)
{
    auto& b = s.buffer;
    const int n = b.getNumSamples();
    if (n <= 0)
        return;
    const double R = s.sampleRate;
    if (options.denoise && noise != nullptr)
        reduceNoise (b, noise, noiseCount);
    for (int c = 0; c < b.getNumChannels(); ++c)
    {
        auto* x = b.getWritePointer (c);
        double mean = 0.0;
        for (int i = 0; i < n; ++i)
            mean += x[i];
        const auto m = (float) (mean / n);
        for (int i = 0; i < n; ++i)
            x[i] -= m;
        // A very short ramp, 38 samples at 48 kHz, so the slice starts from zero without a click
        // while the attack stays sharp.
        const int fadeIn = std::min ((int) (R * 0.0008), n);
        for (int i = 0; i < fadeIn; ++i)
            x[i] *= (float) i / (float) fadeIn;
        // A fade-out of 0 ms leaves the end as it is.
        const int fadeOut = std::min ((int) (options.fadeOutMs * 0.001 * R), n / 2);
        for (int i = 0; i < fadeOut; ++i)
            x[n - fadeOut + i] *= 1.0f - (float) i / (float) fadeOut;
    }
    // One gain for both channels keeps the stereo balance. A sound peaking at 1e-4 or less is left
    // alone, as scaling it would only blow up residue.
    const float peak = b.getMagnitude (0, n);
    if (peak > 1e-4f)
        b.applyGain (0.89f / peak);
    s.analysis = analysis::analyseOneShot (b, R);
}

// Spectral subtraction: the noise's average magnitude per bin is taken from the sound frame by
// frame, keeping the phase. The same mono noise serves each channel. A sound under 1024 samples or
// noise under one 512-sample frame leaves the audio untouched, which also guarantees at least one
// frame to divide by.
void reduceNoise (juce::AudioBuffer<float>& sound, const float* noise, int noiseCount)
{
    const int n = sound.getNumSamples();
    if (n < 1024 || noise == nullptr || noiseCount < 512)
        return;
    const auto& w = hannWindow();
    juce::dsp::FFT fft (fftOrder);
    // Twice the FFT size, because the real-only transforms work in place on complex pairs.
    std::vector<float> work (2 * fftSize);

    std::vector<float> noiseMag (fftBins, 0.0f);
    int frames = 0;
    for (int at = 0; at + fftSize <= noiseCount; at += fftHop, ++frames)
    {
        std::fill (work.begin(), work.end(), 0.0f);
        for (int i = 0; i < fftSize; ++i)
            work[(size_t) i] = noise[at + i] * w[(size_t) i];
        fft.performRealOnlyForwardTransform (work.data());
        for (int k = 0; k < fftBins; ++k)
            noiseMag[(size_t) k] += binMagnitude (work.data(), k);
    }
    for (auto& m : noiseMag)
        m /= (float) frames;

    // One window of zeros on each side lets the first and last real samples be covered by four
    // overlapping frames like the rest. Without it the ends would come out too quiet.
    std::vector<float> padded ((size_t) n + 2 * fftSize), out ((size_t) n + 2 * fftSize);
    for (int c = 0; c < sound.getNumChannels(); ++c)
    {
        std::fill (padded.begin(), padded.end(), 0.0f);
        std::fill (out.begin(), out.end(), 0.0f);
        std::copy (sound.getReadPointer (c), sound.getReadPointer (c) + n, padded.begin() + fftSize);
        for (size_t at = 0; at + fftSize <= padded.size(); at += fftHop)
        {
            std::fill (work.begin(), work.end(), 0.0f);
            for (int i = 0; i < fftSize; ++i)
                work[(size_t) i] = padded[at + (size_t) i] * w[(size_t) i];
            fft.performRealOnlyForwardTransform (work.data());
            for (int k = 0; k < fftSize; ++k)
            {
                // The upper half of the spectrum mirrors the lower, so bin 300 uses the noise of
                // bin 212. Both halves must get the same gain for the inverse to stay real.
                const int bin = std::min (k, fftSize - k);
                const float g = binMagnitude (work.data(), k);
                if (g < 1e-9f)
                    continue;
                // The gain runs from 0.12 to 1. With g = 1 and noise 0.3 it is 1 - 0.54 = 0.46;
                // with noise 0.5 the difference is 0.1, so the floor of 0.12 applies. The floor
                // leaves a little of each bin, which softens the warbling that hard removal
                // causes.
                const float gain = std::max (g - 1.8f * noiseMag[(size_t) bin], 0.12f * g) / g;
                work[(size_t) (2 * k)] *= gain;
                work[(size_t) (2 * k + 1)] *= gain;
            }
            fft.performRealOnlyInverseTransform (work.data());
            // The window is applied before and after the transform. Four overlapping squared Hann
            // windows add up to 1.5, so 2/3 brings the level back to 1.
            for (int i = 0; i < fftSize; ++i)
                out[at + (size_t) i] += work[(size_t) i] * w[(size_t) i] * (2.0f / 3.0f);
        }
        std::copy (out.begin() + fftSize, out.begin() + fftSize + n, sound.getWritePointer (c));
    }
}

// Looks from 8 ms before to 10 ms after the position, finds the loudest point, and walks back to
// where the level was a quarter of it or less. If it never was that low, the window's start is
// returned. Near silence returns the position itself, clamped.
int refineOnset (const float* mono, int count, int position, double rate)
{
    const int from = juce::jlimit (0, std::max (count - 1, 0), position - (int) (rate * 0.008));
    const int to = juce::jlimit (0, count, position + (int) (rate * 0.01));
    if (to <= from)
        return juce::jlimit (0, std::max (count - 1, 0), position);
    const float decay = (float) std::exp (-1.0 / (rate * 0.002));
    std::vector<float> env ((size_t) (to - from));
    float e = 0.0f, top = 0.0f;
    int topAt = 0;
    for (int i = from; i < to; ++i)
    {
        // The envelope jumps up at once and falls over about 2 ms, so the walk back does not stop
        // at a zero crossing inside the wave.
        e = std::max (std::abs (mono[i]), e * decay);
        env[(size_t) (i - from)] = e;
        if (e > top)
        {
            top = e;
            topAt = i - from;
        }
    }
    if (top < 1e-6f)
        return juce::jlimit (0, count - 1, position);
    int m = from;
    for (int i = topAt; i >= 0; --i)
        if (env[(size_t) i] <= 0.25f * top)
        {
            m = from + i;
            break;
        }
    return juce::jlimit (0, count - 1, m);
}

// Returns null for empty audio, a rate that is not positive, or a range under 16 samples after
// clamping, so callers must check the result.
std::shared_ptr<SampleData> sliceToSample (const juce::AudioBuffer<float>& source, double rate, int start, int end,
                                           const float* noise, int noiseCount, const Options& options)
{
    const int length = source.getNumSamples();
    if (length <= 0 || source.getNumChannels() == 0 || ! (rate > 0.0))
        return nullptr;
    start = juce::jlimit (0, length - 1, start);
    end = juce::jlimit (start + 1, length, end);
    if (end - start < 16)
        return nullptr;
    auto s = cutOut (source, rate, start, end);
    finishSound (*s, noise, noiseCount, options);
    return s;
}

std::shared_ptr<SampleData> recutWithNoise (const juce::AudioBuffer<float>& source, double rate, int start, int end,
                                            const Options& options)
{
    const auto mono = monoReference (source);
    const int count = (int) mono.size();
    const int noiseLength = (int) (rate * 0.03);
    std::vector<float> noise ((size_t) std::max (noiseLength, 0), 0.0f);
    // Takes the 30 ms just before the cut. What lies before the audio's start stays zero: at 48
    // kHz with start 500, the first 940 of 1440 samples are silent.
    for (int i = 0; i < noiseLength; ++i)
    {
        const int at = start - noiseLength + i;
        if (at >= 0 && at < count)
            noise[(size_t) i] = mono[(size_t) at];
    }
    const bool quiet = rmsOf (noise.data(), 0, noiseLength, noiseLength) <= 1e-5;
    return sliceToSample (source, rate, start, end, quiet ? nullptr : noise.data(), noiseLength, options);
}

// Searches backwards in 10 ms windows, so a quiet gap inside the sound does not end it early. The
// end is 10 ms past the last loud window, capped at endLimit; if none is loud, one window from
// start is kept.
int findTailEnd (const float* mono, int count, int start, int endLimit, float threshold, double rate)
{
    const int w = std::max (16, (int) (0.01 * rate));
    const int stepBack = std::max (w / 4, 4);
    for (int at = endLimit - w; at >= start; at -= stepBack)
        if (rmsOf (mono, at, at + w, count) > threshold)
            return std::min (at + w + (int) (0.01 * rate), endLimit);
    return std::min (start + w, endLimit);
}
} // namespace dusker::chop

namespace dusker::analysis
{
namespace
{
struct TimedHit
{
    double time = 0.0;
    int kind = 0;
    float velocity = 0.8f;
};

// How clearly a hit starts at this sample: the peak of its onset window over the level before it.
double rmsBetween (const std::vector<float>& x, int from, int to)
{
    from = std::max (from, 0);
    to = std::min (to, (int) x.size());
    if (to <= from)
        return 0.0;
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) x[(size_t) i] * x[(size_t) i];
    return std::sqrt (sum / (to - from));
}

// The level before is the RMS of the 30 ms ahead of the onset window. Its floor of 1e-5 keeps the
// ratio finite after pure silence. A peak of 0.5 over 0.01 gives 50.
double onsetStrength (const std::vector<float>& mono, long long at, double rate)
{
    const int count = (int) mono.size();
    const int from = (int) std::max (0LL, at - (long long) (rate * 0.008));
    const int to = (int) std::min ((long long) count, at + (long long) (rate * 0.01));
    float peak = 0.0f;
    for (int i = from; i < to; ++i)
        peak = std::max (peak, std::abs (mono[(size_t) i]));
    double pre = 0.0;
    const int preFrom = std::max (0, from - (int) (rate * 0.03));
    for (int i = preFrom; i < from; ++i)
        pre += (double) mono[(size_t) i] * mono[(size_t) i];
    pre = from > preFrom ? std::sqrt (pre / (from - preFrom)) : 0.0;
    return peak / std::max (pre, 1e-5);
}
} // namespace

chop::Result chopLoop (const juce::AudioBuffer<float>& audio, double sampleRate, const AnalysisResult& analysis,
                       const chop::Options& options)
{
    chop::Result result;
    // Positions, lengths and the sounds' rate are all the source's own rate, whatever it is.
    const double R = sampleRate;
    const int length = audio.getNumSamples();
    if (! (R > 0.0) || audio.getNumChannels() == 0 || length < (int) (R * 0.2))
    {
        result.caption = "NOTHING TO CHOP";
        return result;
    }
    const auto mono = chop::monoReference (audio);

    std::vector<TimedHit> hits;
    const double sps = analysis.secondsPerStep;
    if (sps > 0.0)
        for (size_t b = 0; b < analysis.grooves.size(); ++b)
            for (int k = 0; k < roleCount; ++k)
                for (int s = 0; s < 16; ++s)
                    for (const auto& h : analysis.grooves[b].patterns[(size_t) k][(size_t) s])
                        hits.push_back ({ analysis.hitSeconds ((int) b, s, h.t), k, juce::jlimit (0.05f, 1.0f, h.v) });

    // A hit placed before the grid's origin or past its last bar was wrapped around the loop; it
    // is cut where it sounds: its grid time, unless a loop length earlier or later a hit starts
    // clearly more strongly inside the audio.
    const double loopLength = 16.0 * (double) analysis.grooves.size() * sps;
    const auto inside = [&] (double t) { const auto at = std::llrint (R * t); return at >= 0 && at < length; };
    for (auto& h : hits)
    {
        double best = h.time;
        double bestStrength = inside (h.time) ? onsetStrength (mono, std::llrint (R * h.time), R) : -1.0;
        for (double alternative : { h.time - loopLength, h.time + loopLength })
            if (loopLength > 0.0 && inside (alternative))
            {
                const double strength = onsetStrength (mono, std::llrint (R * alternative), R);
                // An alternative must beat the best so far by half: against a strength of 4 it
                // needs more than 6. If the grid time lies outside the audio, the strength is -1
                // and the first alternative inside is taken however weak.
                if (strength > std::max (bestStrength, 0.0) * 1.5 || bestStrength < 0.0)
                {
                    best = alternative;
                    bestStrength = strength;
                }
            }
        h.time = best;
    }
    // The search for the next hit and the final tie order both rely on ascending time.
    std::stable_sort (hits.begin(), hits.end(), [] (const TimedHit& a, const TimedHit& b) { return a.time < b.time; });
    if (hits.empty())
    {
        result.caption = "NO HITS IN IT";
        return result;
    }

    const int minLength = (int) (R * options.minLengthMs * 0.001);
    const int maxLength = (int) (R * options.maxLengthMs * 0.001);
    const int preRoll = (int) (R * options.preRollMs * 0.001);
    const int noiseLength = (int) (R * 0.03);
    std::vector<chop::Chop> collected;
    for (size_t i = 0; i < hits.size(); ++i)
    {
        const auto P = std::llrint (R * hits[i].time);
        if (P < 0 || P >= (long long) length - minLength)
            continue;
        const int m = chop::refineOnset (mono.data(), length, (int) P, R);
        const int start = std::max (m - preRoll, 0);
        long long limit = length;
        // Hits within 12 ms count as struck together and do not end the slice. With hits at 1.000,
        // 1.008 and 1.250 s, the first runs to just before 1.250.
        for (size_t j = i + 1; j < hits.size(); ++j)
            if (hits[j].time > hits[i].time + 0.012)
            {
                limit = std::min ((long long) length, std::llrint (R * hits[j].time) - preRoll / 2);
                break;
            }
        int end = (int) std::min ((long long) m + maxLength, limit);

        float peak = 0.0f;
        for (int k = m; k <= std::min (m + (int) (R * 0.05), end) && k < length; ++k)
            peak = std::max (peak, std::abs (mono[(size_t) k]));
        if (peak > 1e-5f)
        {
            const int w = std::max (16, (int) (R * 0.01));
            const double threshold = 0.006 * peak;
            // Ends the slice after the first 10 ms window whose level falls under 0.6% of the
            // attack's peak, about -44 dB, but never looks before the minimum length.
            for (int B = m + minLength; B + w < end; B += w / 2)
                if (rmsBetween (mono, B, B + w) < threshold)
                {
                    end = B + w;
                    break;
                }
        }
        if (end - start < minLength || end - start < 16)
            continue;

        chop::Chop c;
        // Kept raw for now, because the score compares its peak with the noise before it, and
        // normalising would spoil that comparison.
        c.sound = chop::cutOut (audio, R, start, end);
        c.kind = hits[i].kind;
        c.velocity = hits[i].velocity;
        c.timeSec = m / R;
        c.startSample = start;
        c.endSample = end;
        float onsetPeak = 0.0f;
        const int onsetSpan = std::min (noiseLength, end - start);
        for (int ch = 0; ch < c.sound->buffer.getNumChannels(); ++ch)
            onsetPeak = std::max (onsetPeak, c.sound->buffer.getMagnitude (ch, 0, onsetSpan));
        const double preNoise = rmsBetween (mono, std::max (m - noiseLength, 0), std::max (m - noiseLength, 0) + noiseLength);
        c.overlapped = std::any_of (hits.begin(), hits.end(), [&] (const TimedHit& o) {
            return &o != &hits[i] && o.kind != hits[i].kind && std::abs (o.time - hits[i].time) <= 0.012;
        });
        c.endsEarly = end < m + maxLength && end < length;
        // Negative means no usable noise. That covers near silence before the hit, and also an
        // onset less than 30 ms into the audio, where the difference itself goes below zero.
        c.noiseStart = preNoise > 1e-5 ? m - noiseLength : -1;
        const double ratio = std::max ((double) onsetPeak, 1e-5) / std::max (preNoise, 1e-5);
        const double dB = std::max (20.0 * std::log10 (ratio), -100.0);
        const double clarity = juce::jlimit (0.0, 1.0, dB / 30.0);
        const double fullness = juce::jlimit (0.0, 1.0, (double) (end - start) / std::max (maxLength, 1));
        // Half the length limit, a 30 dB rise and velocity 0.8 give 0.125 + 0.5 + 0.2 = 0.825. An
        // overlap with another kind cuts that to 0.33, so such chops usually rank behind lone
        // ones.
        c.score = (float) juce::jlimit (0.0, 1.0, 0.25 * fullness + 0.5 * clarity + 0.25 * c.velocity);
        if (c.overlapped)
            c.score *= 0.4f;
        collected.push_back (std::move (c));
    }
    if (collected.empty())
    {
        result.caption = "NOTHING CLEAN ENOUGH IN IT";
        return result;
    }

    for (int kind = 0; kind < roleCount; ++kind)
    {
        chop::KindGroup group;
        group.kind = kind;
        for (const auto& c : collected)
            if (c.kind == kind)
                group.chops.push_back (c);
        if (group.chops.empty())
            continue;
        std::stable_sort (group.chops.begin(), group.chops.end(), [] (const chop::Chop& a, const chop::Chop& b) { return a.score > b.score; });
        if ((int) group.chops.size() > std::max (options.maxPerKind, 0))
            group.chops.resize ((size_t) std::max (options.maxPerKind, 0));
        if (group.chops.empty())
            continue;
        // Judged after trimming, so it speaks of the kept chops only.
        group.allOverlapped = std::all_of (group.chops.begin(), group.chops.end(), [] (const chop::Chop& c) { return c.overlapped; });
        for (auto& c : group.chops)
        {
            const bool withNoise = c.noiseStart >= 0;
            // The noise is read from the source's mono mix, since most of it lies before the
            // slice. Each chop belongs to one kind, so it is finished just once.
            chop::finishSound (*c.sound, withNoise ? mono.data() + c.noiseStart : nullptr, withNoise ? noiseLength : 0, options);
            c.attackShare = juce::jlimit (0.0f, 1.0f, c.sound->analysis.punch);
        }
        result.totalChops += (int) group.chops.size();
        result.groups.push_back (std::move (group));
    }
    result.caption = juce::String (result.totalChops) + " SOUNDS FROM " + juce::String ((int) result.groups.size()) + " DRUMS";
    return result;
}
} // namespace dusker::analysis
