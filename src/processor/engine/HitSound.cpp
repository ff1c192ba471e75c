/*
 * Works out how a layer of a hit sounds over time: its trim window, envelope and fade fractions,
 * its place in the lane's combined shape, and its share of the gain. Trim windows and envelopes
 * are fractions of the sound, while durations and delays are in seconds. layerToParams must run
 * before laneFades, which reads the window it stored. laneShape and layerWeights look at the three
 * layers together, since trimming, reversing or a missing sound in one affects the others.
 */
#include "processor/engine/HitSound.h"
#include "core/SampleData.h"
#include <algorithm>
#include <cmath>
#include <tuple>

namespace dusker::hitsound
{
namespace
{
// Seconds a window of the sound lasts at the given playback ratio, at least 1 ms.
double windowSeconds (const SampleData& sample, float start, float end, float pitchRatio) noexcept
{
    // A one-second sound cut to half and played at ratio 2 lasts 0.25 s. The lower limits on rate
    // and ratio avoid dividing by zero.
    const double n = sample.buffer.getNumSamples();
    const double d = n / std::max (sample.sampleRate, 1.0) * (double) (end - start)
                     / std::max ((double) pitchRatio, 1e-6);
    return std::max (d, 0.001);
}

bool present (const SampleData* sample) noexcept
{
    return sample != nullptr && sample->buffer.getNumSamples() > 0;
}
} // namespace

std::pair<float, float> clampTrimWindow (float start, float end, int sampleLength) noexcept
{
    const int n = sampleLength;
    // The window is at least two samples long, as a fraction of the sound. Under two samples there
    // is no such fraction, so a tiny one stands in.
    const float m = n < 2 ? 1e-7f : 2.0f / (float) n;
    // Checked first, because std::clamp would let a NaN through.
    if (! std::isfinite (start))
        start = 0.0f;
    if (! std::isfinite (end))
        end = 1.0f;
    if (n > 1)
    {
        // Snaps both ends to whole samples. With 1000 samples, a start of 0.9996 rounds to 1.0 and
        // is then pulled back to 0.998, leaving room for the two.
        start = (float) std::round ((double) n * start) / (float) n;
        end = (float) std::round ((double) n * end) / (float) n;
    }
    start = std::clamp (start, 0.0f, 1.0f - m);
    end = std::min (std::max (end, start + m), 1.0f);
    return { start, end };
}

std::pair<float, float> envelopeFractions (float attack, float release, double durationSeconds) noexcept
{
    const bool timed = durationSeconds > 0.0;
    // Least attack is 0.3 ms and least release 2.5 ms, each at most a fifth of the sound: 0.1 s
    // gives 0.003 and 0.025. Fixed fractions serve when the duration is not known.
    const auto leastAttack = timed ? (float) std::min (0.2, 0.0003 / durationSeconds) : 0.001f;
    const auto leastRelease = timed ? (float) std::min (0.2, 0.0025 / durationSeconds) : 0.005f;
    float a = std::clamp (attack, leastAttack, 1.0f);
    float r = std::clamp (release, leastRelease, 1.0f);
    // Attack and release may not overlap, so both shrink in proportion: 0.9 and 0.6 become 0.6 and
    // 0.4.
    if (a + r > 1.0f)
    {
        const float sum = a + r;
        a /= sum;
        r /= sum;
    }
    return { a, r };
}

void layerToParams (VoiceParams& params, const EngineLayer& layer, const SampleData& sample) noexcept
{
    std::tie (params.trimStart, params.trimEnd) =
        clampTrimWindow (layer.trimStart, layer.trimEnd, sample.buffer.getNumSamples());
    params.reverse = layer.reverse;
    const double d = windowSeconds (sample, params.trimStart, params.trimEnd, layer.pitchRatio);
    std::tie (params.attack, params.release) = envelopeFractions (layer.attack, layer.release, d);
    params.attackCurve = layer.attackCurve;
    params.releaseCurve = layer.releaseCurve;
    params.panLeft = layer.panLeft;
    params.panRight = layer.panRight;
    params.eq = layer.eq;
}

void laneFades (VoiceParams& params, const EngineLane& lane, const SampleData& sample) noexcept
{
    // When both fades are negligible, fadeIn and fadeOut keep their old values, so fadesOn must be
    // tested before they are used.
    params.fadesOn = lane.masterAttack > 0.001f || lane.masterRelease > 0.001f;
    if (! params.fadesOn)
        return;
    double d = windowSeconds (sample, params.trimStart, params.trimEnd, params.pitchRatio);
    // The lane's shape cuts the layer's window further, so the fades are measured on what is left.
    if (params.shapeStart > 0.0f || params.shapeEnd < 1.0f)
        d = std::max (d * (double) (params.shapeEnd - params.shapeStart), 0.001);
    std::tie (params.fadeIn, params.fadeOut) = envelopeFractions (lane.masterAttack, lane.masterRelease, d);
}

LaneShape laneShape (const EngineLane& lane, const LayerSamples& samples, bool offsetsCount) noexcept
{
    LaneShape shape;
    // An inactive shape tells callers to use the layers' own offsets and leave the window alone.
    if (! lane.masterReverse && lane.masterTrimStart <= 1e-5f && lane.masterTrimEnd >= 0.99999f)
        return shape;
    shape.active = true;

    struct Span
    {
        bool on = false;
        double offset = 0.0, duration = 0.0;
    };
    std::array<Span, 3> spans;
    bool any = false;
    double lo = 0.0, hi = 0.0;
    for (size_t k = 0; k < 3; ++k)
    {
        const SampleData* sample = samples[k];
        if (! lane.layerActive[k] || sample == nullptr || sample->buffer.getNumSamples() <= 1
            || lane.layerWeight[k] <= 1e-4f)
            continue;
        const auto& layer = lane.layers[k];
        const int n = sample->buffer.getNumSamples();
        const auto [s, e] = clampTrimWindow (layer.trimStart, layer.trimEnd, n);
        double d = n * (double) (e - s) / std::max (sample->sampleRate, 1.0) / std::max ((double) layer.pitchRatio, 1e-6);
        if (d <= 1e-4)
            d = 1e-4;
        const double o = offsetsCount ? layer.offsetMs / 1000.0 : 0.0;
        spans[k] = { true, o, d };
        // The first layer found sets both bounds; later ones widen them, so lo and hi span the
        // whole stack.
        lo = any ? std::min (lo, o) : o;
        hi = any ? std::max (hi, o + d) : o + d;
        any = true;
    }
    // The shape is active but none of its layers is, so nothing in the lane gets a start.
    if (! any)
        return shape;

    const double total = std::max (hi - lo, 1e-6);
    const double startFraction = std::clamp ((double) lane.masterTrimStart, 0.0, 1.0);
    const double ws = startFraction * total + lo;
    const double we = std::clamp ((double) lane.masterTrimEnd, startFraction, 1.0) * total + lo;
    for (size_t k = 0; k < 3; ++k)
    {
        const auto& span = spans[k];
        if (! span.on)
            continue;
        // Reversed, the whole stack is mirrored in time: late layers end early.
        const double l = lane.masterReverse ? hi + lo - span.offset - span.duration : span.offset;
        const double u = std::max (l, ws);
        const double v = std::min (we, l + span.duration);
        // Under 0.1 ms left inside the lane window, the layer stays inactive.
        if (v - u < 1e-4)
            continue;
        auto& alignment = shape.layers[k];
        alignment.active = true;
        alignment.trimStart = (float) std::clamp ((u - l) / span.duration, 0.0, 1.0);
        alignment.trimEnd = std::clamp ((float) ((v - l) / span.duration), alignment.trimStart, 1.0f);
        // Taking off the trimmed start keeps the stack from beginning with silence. In the example
        // above, unreversed and with a lane trim start of 0.2, the window opens at 0.3 s: A starts
        // at once and B after 0.2 s.
        alignment.delay = u - ws + lo;
    }
    return shape;
}

std::array<float, 3> layerWeights (const EngineLane& lane, const LayerSamples& samples) noexcept
{
    std::array<float, 3> weights = lane.layerWeight;
    bool missing = false;
    float sum = 0.0f;
    for (size_t k = 0; k < 3; ++k)
    {
        if (! lane.layerActive[k] || weights[k] <= 1e-4f)
            continue;
        if (present (samples[k]))
            sum += weights[k];
        else
            missing = true;
    }
    // A weighted layer without a sound hands its share to the layers that have one.
    if (! missing || sum <= 1e-4f)
        return weights;
    // With weights 0.5, 0.3 and 0.2 and no sound in the third, the sum is 0.8 and the result
    // 0.625, 0.375 and 0.
    for (size_t k = 0; k < 3; ++k)
        weights[k] = lane.layerActive[k] && present (samples[k]) ? weights[k] / sum : 0.0f;
    return weights;
}
} // namespace dusker::hitsound
