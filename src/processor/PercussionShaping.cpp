/*
 * Chooses which stretch of a texture or loop to play and for how many 16th steps. rmsFrames
 * reduces the sound to loudness frames, and textureWindow scores windows over them for evenness, a
 * matching seam and loudness. Where it has too few frames or no usable window, loopWindow chooses
 * by length and tempo alone. Window edges are fractions of the whole sound, and r, meant as 0 to
 * 1, varies the choice among comparable positions.
 */
#include "processor/PercussionShaping.h"

#include <algorithm>
#include <cmath>

namespace dusker
{
std::vector<float> rmsFrames (const SampleData* sound)
{
    std::vector<float> out;
    if (sound == nullptr || sound->sampleRate <= 0.0 || sound->buffer.getNumChannels() <= 0)
        return out;
    // At 48000 Hz a frame is 2400 samples. The minimum of 1 keeps the loop below advancing at very
    // low rates.
    auto frame = (int) (sound->sampleRate * 0.05);
    if (frame < 2)
        frame = 1;
    const auto& b = sound->buffer;
    const int channels = b.getNumChannels();
    for (int k = 0; (k + 1) * frame <= b.getNumSamples(); ++k)
    {
        double sum = 0.0;
        for (int ch = 0; ch < channels; ++ch)
        {
            const auto* x = b.getReadPointer (ch, k * frame);
            for (int i = 0; i < frame; ++i)
                sum += (double) x[i] * x[i];
        }
        out.push_back ((float) std::sqrt (sum / ((double) frame * channels)));
    }
    return out;
}

double meanSquare (const std::vector<float>& v, size_t first, size_t count)
{
    // The caller keeps first + count within v. A count of 0 gives 0 instead of a division by zero.
    double sum = 0.0;
    for (size_t i = first; i < first + count; ++i)
        sum += (double) v[i] * v[i];
    return sum / (double) std::max<size_t> (1, count);
}

TextureWindow loopWindow (double length, double tempo, int loopSteps, float r)
{
    TextureWindow result { 16, 0.0f, 1.0f, 0.0f };
    if (! (length > 0.0) || ! (tempo > 0.0))
        return result;
    // The length of a 16th step in seconds: 0.125 at a tempo of 120.
    const double step = 15.0 / tempo;
    result.steps = 4;
    int g0 = 4;
    // Doubles the steps while they divide the loop and the sound covers 1.5 times their duration.
    // At tempo 120 with 16 loop steps, a 2 second sound passes 8 steps (1.5 s) but not 16 (3 s),
    // so it gets 8 steps and a window of 0.75 of its length.
    if (loopSteps >= 8)
        for (;;)
        {
            const int g = 2 * g0;
            if (g > 32 || loopSteps % g != 0 || length < g * 1.5 * step)
                break;
            result.steps = g;
            g0 = g;
            if (2 * g > loopSteps)
                break;
        }
    const double frac = juce::jlimit (0.02, 1.0, std::min (g0 * 1.5 * step, length) / length);
    const double room = 1.0 - frac;
    // Uses at most 0.8 of the spare room. With room 0.25 and r 0.5 the window starts at 0.1.
    const double offset = room > 0.04 ? juce::jlimit (0.0, 1.0, (double) r) * room * 0.8 : 0.0;
    result.start = (float) offset;
    result.end = (float) std::min (offset + frac, 1.0);
    return result;
}

TextureWindow textureWindow (const std::vector<float>& v, double f, double length, double tempo, int loopSteps, float r)
{
    const size_t n = v.size();
    if (n < 4 || ! (f > 0.0) || ! (length > 0.0) || ! (tempo > 0.0))
        return loopWindow (length, tempo, loopSteps, r);
    const double step = 15.0 / tempo;
    auto sorted = v;
    std::sort (sorted.begin(), sorted.end());
    // The upper quartile is the loudness reference; the tiny addition avoids dividing by zero in
    // silence.
    const double q = sorted[(3 * n) / 4] + 1e-9;
    // The score of -1 means nothing found yet, so even a window that scores 0 replaces it.
    TextureWindow best { 16, 0.0f, 1.0f, -1.0f };

    // Longest first. The first length whose top score reaches 0.6 is returned at once, even if a
    // shorter one would score higher.
    for (int g : { 32, 16, 8, 4 })
    {
        if (g > loopSteps || loopSteps % g != 0)
            continue;
        const double need = g * 1.5 * step;
        if (need > length && g > 4)
            continue;
        auto w = (size_t) std::max (0.0, std::round (std::min (length, need) / f));
        // At least 3 frames, so that head, middle and tail each get one.
        w = w < 3 ? 3 : std::min (w, n);
        const size_t e = std::max<size_t> (1, w / 3);
        const size_t m = std::max<std::int64_t> (1, (std::int64_t) w - 2 * (std::int64_t) e);

        std::vector<float> scores;
        std::vector<float> window (w);
        for (size_t s = 0; s + w <= n; ++s)
        {
            const double head = meanSquare (v, s, e);
            const double tail = meanSquare (v, s + w - e, e);
            double mid = 0.0;
            for (size_t i = s + e; i < s + e + m && i < n; ++i)
                mid += (double) v[i] * v[i];
            mid /= (double) m;
            const double edges = (head + tail) / 2.0;
            const double seam = std::min (mid, edges) / std::max ({ mid, edges, 1e-12 });
            std::copy (v.begin() + (std::ptrdiff_t) s, v.begin() + (std::ptrdiff_t) (s + w), window.begin());
            std::sort (window.begin(), window.end());
            const double med = window[w / 2] + 1e-9;
            const double flat = juce::jlimit (0.0, 1.0, window[w / 5] / med);
            const double loud = juce::jlimit (0.0, 1.0, med / q);
            // Low dips pull flat down, and a middle louder or quieter than the edges pulls seam
            // down. Loudness only scales between 0.4 and 1, so a quiet but steady window can still
            // win.
            scores.push_back ((float) (std::sqrt (flat) * std::sqrt (seam) * (0.6 * loud + 0.4)));
        }
        if (scores.empty())
            continue;
        const float top = *std::max_element (scores.begin(), scores.end());
        std::vector<size_t> near;
        for (size_t s = 0; s < scores.size(); ++s)
            if (scores[s] >= 0.92f * top)
                near.push_back (s);
        // Starts within 8 percent of the top score count as equal, and r picks one: with 5 of
        // them, 0.5 gives index 2. The clamp covers r = 1.
        const auto pick = (size_t) juce::jlimit (0, (int) near.size() - 1, (int) (r * (float) near.size()));
        const size_t s = near[pick];
        const float start = (float) juce::jlimit (0.0, 1.0, f * (double) s / length);
        const float end = (float) (f * (double) (s + w) / length);
        const TextureWindow found { g, start, end < start + 0.01f ? start + 0.01f : std::min (end, 1.0f), top };
        if (top >= 0.6f)
            return found;
        if (top > best.score)
            best = found;
    }
    return best.score >= 0.0f ? best : loopWindow (length, tempo, loopSteps, r);
}
} // namespace dusker
