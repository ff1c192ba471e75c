/*
 * Turns mono audio into the log-mel rows an onset model reads, and turns that model's per-class
 * curves back into timed onsets. melFeatures slides a windowed transform along zero-padded samples
 * and weighs the spectra with a filter table that is built on first use and then shared. pickPeaks
 * works on its own arrays but relies on the same frame step of 441 samples to convert frame
 * indices back to seconds.
 */
#include "analysis/MelFeatures.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace dusker::analysis
{
namespace
{
constexpr int fftOrder = 11, fftSize = 1 << fftOrder, spectrumBins = fftSize / 2 + 1, hop = 441;

double melOf (double hz) { return 2595.0 * std::log10 (1.0 + hz / 700.0); }

std::vector<MelFilter> buildFilterbank()
{
    const double lowMel = melOf (20.0), highMel = melOf (16000.0);
    // Neighbouring triangles share edges, so 128 bands need 130 points, spaced equally in mel and
    // converted back to hertz by the inverse of melOf.
    std::vector<double> edges (melBands + 2);
    for (int i = 0; i < melBands + 2; ++i)
        edges[(size_t) i] = 700.0 * (std::pow (10.0, (lowMel + i * (highMel - lowMel) / (melBands + 1)) / 2595.0) - 1.0);

    std::vector<MelFilter> filters ((size_t) melBands);
    for (int m = 0; m < melBands; ++m)
    {
        const double lower = edges[(size_t) m], centre = edges[(size_t) m + 1], upper = edges[(size_t) m + 2];
        auto& f = filters[(size_t) m];
        bool started = false;
        for (int b = 0; b < spectrumBins; ++b)
        {
            const double d = b * 44100.0 / fftSize;
            double w = 0.0;
            if (lower < d && d <= centre)
                w = (d - lower) / (centre - lower);
            else if (centre < d && d < upper)
                w = (upper - d) / (upper - centre);
            // The positive weights form one unbroken run of bins, so the first bin and the run
            // describe the filter, and the scan can stop where the run ends.
            if (w > 0.0)
            {
                if (! started)
                    f.firstBin = b;
                started = true;
                f.weights.push_back ((float) w);
            }
            else if (started)
                break;
        }
    }
    return filters;
}
} // namespace

const std::vector<MelFilter>& melFilterbank()
{
    static const std::vector<MelFilter> table = buildFilterbank();
    return table;
}

std::vector<float> melFeatures (const float* samples, int count, int& frames)
{
    // Whole hops plus the frame at sample 0: 441 samples give 2 frames, 440 give none.
    frames = (samples == nullptr || count < hop) ? 0 : count / hop + 1;
    std::vector<float> out ((size_t) frames * melBands, 0.0f);
    if (frames == 0)
        return out;

    // The 1024 leading zeros put the middle of frame k's window on sample 441 k. The last frame
    // starts at most count values in and reads 2048, so the tail padding keeps it inside the
    // buffer.
    std::vector<float> padded ((size_t) count + 2489, 0.0f);
    std::copy (samples, samples + count, padded.begin() + 1024);

    std::vector<float> window (fftSize);
    for (int i = 0; i < fftSize; ++i)
        window[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / fftSize));

    const auto& filters = melFilterbank();
    juce::dsp::FFT fft (fftOrder);
    std::vector<float> work (2 * fftSize);
    for (int k = 0; k < frames; ++k)
    {
        const float* src = padded.data() + (size_t) k * hop;
        for (int i = 0; i < fftSize; ++i)
            work[(size_t) i] = src[i] * window[(size_t) i];
        // The transform works in place on twice its length, so what the preceding frame left in
        // the upper half is cleared.
        std::fill (work.begin() + fftSize, work.end(), 0.0f);
        fft.performFrequencyOnlyForwardTransform (work.data(), true);
        float* row = out.data() + (size_t) k * melBands;
        for (int m = 0; m < melBands; ++m)
        {
            const auto& f = filters[(size_t) m];
            float s = 0.0f;
            for (size_t j = 0; j < f.weights.size(); ++j)
                s += f.weights[j] * work[(size_t) f.firstBin + j];
            // Adding 1 maps silence to 0 instead of minus infinity; a sum of 0.09 gives ln 10,
            // about 2.3.
            row[m] = std::log (100.0f * s + 1.0f);
        }
    }
    return out;
}

std::vector<ModelOnset> pickPeaks (const float* onset, const float* vel, int frames)
{
    std::vector<ModelOnset> result;
    if (onset == nullptr || vel == nullptr || frames <= 0)
        return result;
    const auto at = [&] (int frame, int c) { return onset[(size_t) frame * onsetClasses + (size_t) c]; };
    const int spacing = std::max (1, (int) std::lround (3.0));

    for (int c = 0; c < onsetClasses; ++c)
    {
        std::vector<int> candidates;
        for (int i = 0; i < frames; ++i)
        {
            const float p = at (i, c);
            // Written as a negation so that a NaN probability is rejected too.
            if (! (p >= 0.35f))
                continue;
            bool peak = true;
            for (int d = 1; d <= 2 && peak; ++d)
            {
                // Strict against earlier frames but not against later ones, so a flat top of equal
                // values yields its first frame.
                if (i - d >= 0 && ! (p > at (i - d, c)))
                    peak = false;
                if (i + d < frames && ! (p >= at (i + d, c)))
                    peak = false;
            }
            if (peak)
                candidates.push_back (i);
        }
        std::stable_sort (candidates.begin(), candidates.end(), [&] (int a, int b) { return at (a, c) > at (b, c); });
        std::vector<int> accepted;
        for (int l : candidates)
        {
            if (std::any_of (accepted.begin(), accepted.end(), [&] (int a) { return std::abs (a - l) < spacing; }))
                continue;
            accepted.push_back (l);
            const float ym = at (std::max (0, l - 1), c), y0 = at (l, c), yp = at (std::min (frames - 1, l + 1), c);
            // A parabola through the peak and its neighbours places the onset between frames. With
            // 0.4, 0.8, 0.6 at frame 10, d is -0.6 and delta 0.167, giving 0.1017 s. A d near zero
            // means no curvature to divide by, so the frame itself is used.
            const float d = ym - 2.0f * y0 + yp;
            const double delta = std::abs (d) < 1e-9f ? 0.0 : juce::jlimit (-0.5, 0.5, 0.5 * (double) (ym - yp) / (double) d);
            ModelOnset o;
            o.classIndex = c;
            o.probability = y0;
            const float v = vel[(size_t) l * onsetClasses + (size_t) c];
            o.velocity = std::isfinite (v) ? juce::jlimit (0.05f, 1.0f, v) : 0.05f;
            o.time = ((double) l + delta) * hop / 44100.0;
            result.push_back (o);
        }
    }
    // Onsets were gathered class by class; the stable sort leaves simultaneous ones in class
    // order.
    std::stable_sort (result.begin(), result.end(), [] (const ModelOnset& a, const ModelOnset& b) { return a.time < b.time; });
    return result;
}
} // namespace dusker::analysis
