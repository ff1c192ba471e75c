#include "processor/engine/CombReverb.h"
#include <algorithm>
#include <cstdint>

// In stereo the reverberator works a stretch at a time, with AVX2 the combs eight to a vector
// and eight samples a step, with SSE2 four and four; elsewhere, and for mono, one comb at a
// time. All give the same bits (the same operations on each comb) but for the fused steps of
// the eight-wide combs' states, within -90 dB (CombWide.h).
#include "core/Sse2.h"
#include "processor/engine/CombWide.h"

namespace dusker
{
namespace
{
// Delay lengths at 44.1 kHz; the right channel's are longer by the spread.
constexpr short combTunings[] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr short allPassTunings[] = { 556, 441, 341, 225 };
constexpr int stereoSpread = 23;
// Stereo works a stretch of at most this many samples at a time; each comb's line has as many
// again past its end, so that a stretch runs on through the comb's wrap (see processStereo).
constexpr int stretch = 256;

bool frozen (float freezeMode) noexcept
{
    return freezeMode >= 0.5f;
}
} // namespace

CombReverb::CombReverb()
{
    setParameters (Parameters {});
    setSampleRate (44100.0);
}

void CombReverb::setParameters (const Parameters& p) noexcept
{
    const float wet = p.wetLevel * 3.0f;
    dryGain.setTargetValue (p.dryLevel * 2.0f);
    wetGain1.setTargetValue (0.5f * wet * (1.0f + p.width));
    wetGain2.setTargetValue (0.5f * wet * (1.0f - p.width));
    gain = frozen (p.freezeMode) ? 0.0f : 0.015f;
    if (frozen (p.freezeMode))
    {
        damping.setTargetValue (0.0f);
        feedback.setTargetValue (1.0f);
    }
    else
    {
        damping.setTargetValue (p.damping * 0.4f);
        feedback.setTargetValue (p.roomSize * 0.28f + 0.7f);
    }
}

void CombReverb::setSampleRate (double sampleRate)
{
    // Lines are sized in 64-bit arithmetic: rate times tuning passes the int range near 1.3 MHz.
    const auto rate = (std::int64_t) sampleRate;
    std::int64_t total = 0;
    const auto place = [&] (Delay& d, int tuning, int past)
    {
        d = Delay {};
        d.size = (int) std::max<std::int64_t> (1, rate * tuning / 44100);
        d.offset = (int) total;
        total += d.size + past;
    };
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < combs; ++i)
            place (combLines[(size_t) c][(size_t) i], combTunings[i] + c * stereoSpread, stretch);
        for (int i = 0; i < allPasses; ++i)
            place (allPassLines[(size_t) c][(size_t) i], allPassTunings[i] + c * stereoSpread, 0);
    }
    shortestComb = combLines[0][0].size;
    for (const auto& side : combLines)
        for (const auto& d : side)
            shortestComb = std::min (shortestComb, d.size);
    if (storage == nullptr || (std::size_t) total != storageSize)
    {
        storagePages.allocate ((std::size_t) total * sizeof (float));
        storage = static_cast<float*> (storagePages.data());
        storageSize = (std::size_t) total;
        written = false;
    }
    reset();

    constexpr double smoothTime = 0.01;
    damping.reset (sampleRate, smoothTime);
    feedback.reset (sampleRate, smoothTime);
    dryGain.reset (sampleRate, smoothTime);
    wetGain1.reset (sampleRate, smoothTime);
    wetGain2.reset (sampleRate, smoothTime);
}

void CombReverb::reset() noexcept
{
    if (written)
        std::fill (storage, storage + storageSize, 0.0f);
    written = false;
    for (auto& channel : combLines)
        for (auto& d : channel)
            d.last = 0.0f;
}

bool CombReverb::passSilence (int numSamples) noexcept
{
    // Zeros through combs and all-passes holding +0 only give +0 and leave them so.
    juce::SmoothedValue<float>* values[] = { &damping, &feedback, &dryGain, &wetGain1, &wetGain2 };
    if (written)
        return false;
    for (auto* value : values)
    {
        auto stepped = *value;
        stepped.skip (numSamples);
        if (stepped.isSmoothing())
            return false;
    }
    for (auto* value : values)
        value->skip (numSamples);
    return true;
}

// A read position that is always written again after its read makes the buffer a delay of
// its size whatever the index it starts from.
float CombReverb::runComb (Delay& d, float input, float damp, float keep, float feedbackLevel) noexcept
{
    float* buffer = storage + d.offset;
    const float output = buffer[d.index];
    d.last = (output * keep) + (d.last * damp);
    JUCE_UNDENORMALISE (d.last);
    float temp = input + (d.last * feedbackLevel);
    JUCE_UNDENORMALISE (temp);
    buffer[d.index] = temp;
    if (++d.index == d.size)
        d.index = 0;
    return output;
}

float CombReverb::runAllPass (Delay& d, float input) noexcept
{
    float* buffer = storage + d.offset;
    const float buffered = buffer[d.index];
    float temp = input + (buffered * 0.5f);
    JUCE_UNDENORMALISE (temp);
    buffer[d.index] = temp;
    if (++d.index == d.size)
        d.index = 0;
    return buffered - input;
}

namespace
{
// A smoothed value's next n values; a settled one gives its target each time.
void nextValues (juce::SmoothedValue<float>& value, float* out, int n) noexcept
{
    if (! value.isSmoothing())
        std::fill (out, out + n, value.getTargetValue());
    else
        for (int k = 0; k < n; ++k)
            out[k] = value.getNextValue();
}

#if DUSKER_SSE2
__m128 undenormalised (__m128 x) noexcept
{
    const __m128 tiny = _mm_set1_ps (0.1f);
    return _mm_sub_ps (_mm_add_ps (x, tiny), tiny);
}

// Asks the cache for count samples of a circular line from index on.
void fetchAhead (const float* line, int size, int index, int count) noexcept
{
    constexpr int perLine = 16;
    // The positions step round the line by subtraction: a division each would cost more
    // than the fetch saves.
    int at = index;
    for (int k = 0; k < count; k += perLine)
    {
        _mm_prefetch (reinterpret_cast<const char*> (line + at), _MM_HINT_T1);
        for (at += perLine; at >= size;)
            at -= size;
    }
    int last = index + count - 1;
    while (last >= size)
        last -= size;
    _mm_prefetch (reinterpret_cast<const char*> (line + last), _MM_HINT_T1);
}

template <int lane>
__m128 spread (__m128 x) noexcept
{
    return _mm_shuffle_ps (x, x, _MM_SHUFFLE (lane, lane, lane, lane));
}

// A ramp's four values of a step, each spread over a vector; a settled ramp's are one vector.
template <bool Steady>
struct Spread
{
    __m128 v[4];

    Spread (const float* ramp, __m128 steady) noexcept
    {
        if constexpr (Steady)
            v[0] = v[1] = v[2] = v[3] = steady;
        else
        {
            const __m128 x = _mm_load_ps (ramp);
            v[0] = spread<0> (x), v[1] = spread<1> (x), v[2] = spread<2> (x), v[3] = spread<3> (x);
        }
    }
    __m128 operator[] (int i) const noexcept { return v[i]; }
};

// Four samples at a time, the sixteen combs as four vectors of four: read a comb's four
// samples, turn them to four combs a sample, step, and turn them back. Steady: damping and
// feedback hold still over the run. From from on (a multiple of four); returns the samples done
// (run rounded down to fours).
template <bool Steady>
int combQuads (float* const (&lines)[2][8], __m128 (&last)[2][2], const float* input, const float* damp, const float* keep,
               const float* feedbackLevel, float (&out)[2][stretch], int from, int run) noexcept
{
    using Ramp = Spread<Steady>;
    const __m128 steadyDamp = _mm_set1_ps (damp[0]), steadyKeep = _mm_set1_ps (keep[0]),
                 steadyFeedback = _mm_set1_ps (feedbackLevel[0]);
    int done = from;
    for (; done + 4 <= run; done += 4)
    {
        const int k = done;
        const __m128 in = _mm_load_ps (input + k);
        const Ramp dm (damp + k, steadyDamp), kp (keep + k, steadyKeep), fb (feedbackLevel + k, steadyFeedback);
        const __m128 dm0 = dm[0], dm1 = dm[1], dm2 = dm[2], dm3 = dm[3];
        const __m128 kp0 = kp[0], kp1 = kp[1], kp2 = kp[2], kp3 = kp[3];
        const __m128 fb0 = fb[0], fb1 = fb[1], fb2 = fb[2], fb3 = fb[3];
        const __m128 in0 = spread<0> (in), in1 = spread<1> (in), in2 = spread<2> (in), in3 = spread<3> (in);
        for (int c = 0; c < 2; ++c)
        {
            __m128 sum = _mm_setzero_ps();
            for (int h = 0; h < 2; ++h)
            {
                float* const* q = lines[c] + 4 * h;
                __m128 x0 = _mm_loadu_ps (q[0] + k), x1 = _mm_loadu_ps (q[1] + k), x2 = _mm_loadu_ps (q[2] + k),
                       x3 = _mm_loadu_ps (q[3] + k);
                sum = _mm_add_ps (sum, x0);
                sum = _mm_add_ps (sum, x1);
                sum = _mm_add_ps (sum, x2);
                sum = _mm_add_ps (sum, x3);
                _MM_TRANSPOSE4_PS (x0, x1, x2, x3);
                __m128 s = last[c][h];
                s = undenormalised (_mm_add_ps (_mm_mul_ps (x0, kp0), _mm_mul_ps (s, dm0)));
                x0 = undenormalised (_mm_add_ps (in0, _mm_mul_ps (s, fb0)));
                s = undenormalised (_mm_add_ps (_mm_mul_ps (x1, kp1), _mm_mul_ps (s, dm1)));
                x1 = undenormalised (_mm_add_ps (in1, _mm_mul_ps (s, fb1)));
                s = undenormalised (_mm_add_ps (_mm_mul_ps (x2, kp2), _mm_mul_ps (s, dm2)));
                x2 = undenormalised (_mm_add_ps (in2, _mm_mul_ps (s, fb2)));
                s = undenormalised (_mm_add_ps (_mm_mul_ps (x3, kp3), _mm_mul_ps (s, dm3)));
                x3 = undenormalised (_mm_add_ps (in3, _mm_mul_ps (s, fb3)));
                last[c][h] = s;
                _MM_TRANSPOSE4_PS (x0, x1, x2, x3);
                _mm_storeu_ps (q[0] + k, x0);
                _mm_storeu_ps (q[1] + k, x1);
                _mm_storeu_ps (q[2] + k, x2);
                _mm_storeu_ps (q[3] + k, x3);
            }
            _mm_store_ps (out[c] + k, sum);
        }
    }
    return done;
}
#endif
} // namespace

// A stretch that each comb runs through without wrapping (on past its line's end where it
// would): each comb's samples are read once and written once, so a comb runs through the
// stretch on its own, its one-pole state the only chain. An all-pass too reads each sample of
// a run before it writes it, so it works its samples independently.
void CombReverb::runCombs (int side, const Ramps& r, float* out, int from, int run) noexcept
{
    std::fill (out + from, out + run, 0.0f);
    for (auto& d : combLines[(size_t) side])
    {
        float* buffer = storage + d.offset + d.index;
        float last = d.last;
        for (int k = from; k < run; ++k)
        {
            const float output = buffer[k];
            out[k] += output;
            last = (output * r.keep[k]) + (last * r.damp[k]);
            JUCE_UNDENORMALISE (last);
            float temp = r.input[k] + (last * r.feedback[k]);
            JUCE_UNDENORMALISE (temp);
            buffer[k] = temp;
        }
        d.last = last;
    }
}

// An all-pass over count samples of x, in place, in runs up to its wrap.
void CombReverb::runAllPass (Delay& d, float* x, int count) noexcept
{
    for (int done = 0; done < count;)
    {
        const int run = std::min (count - done, d.size - d.index);
        float* buffer = storage + d.offset + d.index;
        float* in = x + done;
        int k = 0;
#if DUSKER_WIDE
        if (widecurves::available())
            k = combwide::allPassEights (buffer, in, run);
#endif
#if DUSKER_SSE2
        const __m128 half = _mm_set1_ps (0.5f);
        for (; k + 4 <= run; k += 4)
        {
            const __m128 buffered = _mm_loadu_ps (buffer + k), xin = _mm_loadu_ps (in + k);
            _mm_storeu_ps (buffer + k, undenormalised (_mm_add_ps (xin, _mm_mul_ps (buffered, half))));
            _mm_storeu_ps (in + k, _mm_sub_ps (buffered, xin));
        }
#endif
        for (; k < run; ++k)
        {
            const float buffered = buffer[k];
            float temp = in[k] + (buffered * 0.5f);
            JUCE_UNDENORMALISE (temp);
            buffer[k] = temp;
            in[k] = buffered - in[k];
        }
        done += run;
        if ((d.index += run) == d.size)
            d.index = 0;
    }
}

void CombReverb::processStereo (float* left, float* right, int numSamples) noexcept
{
    written = written || numSamples > 0;
    alignas (16) float input[stretch], damp[stretch], keep[stretch], feedbackLevel[stretch];
    alignas (16) float out[2][stretch], dry[stretch], wet1[stretch], wet2[stretch];
    const Ramps ramps { input, damp, keep, feedbackLevel };
#if DUSKER_WIDE
    const bool wide = widecurves::available();
#else
    constexpr bool wide = false;
#endif
#if DUSKER_SSE2
    // Between blocks the lanes' work pushes the delays out of the near caches, and two dozen
    // lines read at once are more than the hardware's own fetching follows: ask for the
    // stretch of each that this block reaches, wrapping, before the first use. The eight-wide
    // combs wait on their chains long enough for the lines to come in as they go: there the
    // early asks only stall.
    if (! wide)
    {
        const int reach = std::min (numSamples, 4 * stretch);
        for (auto* side : { combLines.data(), combLines.data() + 1 })
            for (auto& d : *side)
                fetchAhead (storage + d.offset, d.size, d.index, reach);
        for (auto* side : { allPassLines.data(), allPassLines.data() + 1 })
            for (auto& d : *side)
                fetchAhead (storage + d.offset, d.size, d.index, reach);
    }
#endif
    for (int i = 0; i < numSamples;)
    {
        // A comb that wraps inside the stretch runs on past its end: the samples it reads there
        // are its first ones, written a whole line ago (the stretch is not longer than any
        // line, so it does not write them before it reads them), and what it writes there goes
        // back to them after.
        const int run = std::min ({ numSamples - i, stretch, shortestComb });
        for (const auto& side : combLines)
            for (const auto& d : side)
                if (const int past = d.index + run - d.size; past > 0)
                {
                    float* line = storage + d.offset;
                    std::copy (line, line + past, line + d.size);
                }
        float* const l = left + i;
        float* const r = right + i;
        for (int k = 0; k < run; ++k)
            input[k] = (l[k] + r[k]) * gain;
        const bool steady = ! damping.isSmoothing() && ! feedback.isSmoothing();
        nextValues (damping, damp, run);
        nextValues (feedback, feedbackLevel, run);
        for (int k = 0; k < run; ++k)
            keep[k] = 1.0f - damp[k];

        int done = 0;
#if DUSKER_SSE2
        float* lines[2][combs];
        alignas (16) float lasts[2][combs];
        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < combs; ++j)
            {
                auto& d = combLines[(size_t) c][(size_t) j];
                lines[c][j] = storage + d.offset + d.index;
                lasts[c][j] = d.last;
            }
#if DUSKER_WIDE
        if (wide)
        {
            float* const outs[2] = { out[0], out[1] };
            done = combwide::combEights (lines, lasts, input, damp, keep, feedbackLevel, outs, run);
        }
#endif
        __m128 last[2][2];
        for (int c = 0; c < 2; ++c)
        {
            last[c][0] = _mm_load_ps (lasts[c]);
            last[c][1] = _mm_load_ps (lasts[c] + 4);
        }
        done = steady ? combQuads<true> (lines, last, input, damp, keep, feedbackLevel, out, done, run)
                      : combQuads<false> (lines, last, input, damp, keep, feedbackLevel, out, done, run);
        for (int c = 0; c < 2; ++c)
        {
            _mm_store_ps (lasts[c], last[c][0]);
            _mm_store_ps (lasts[c] + 4, last[c][1]);
            for (int j = 0; j < combs; ++j)
                combLines[(size_t) c][(size_t) j].last = lasts[c][j];
        }
#endif
        runCombs (0, ramps, out[0], done, run);
        runCombs (1, ramps, out[1], done, run);

        for (int c = 0; c < 2; ++c)
            for (auto& d : allPassLines[(size_t) c])
                runAllPass (d, out[c], run);

        nextValues (dryGain, dry, run);
        nextValues (wetGain1, wet1, run);
        nextValues (wetGain2, wet2, run);
        for (int k = 0; k < run; ++k)
        {
            const float outL = out[0][k], outR = out[1][k];
            l[k] = outL * wet1[k] + outR * wet2[k] + l[k] * dry[k];
            r[k] = outR * wet1[k] + outL * wet2[k] + r[k] * dry[k];
        }

        for (auto& side : combLines)
            for (auto& d : side)
                if ((d.index += run) >= d.size)
                {
                    float* line = storage + d.offset;
                    d.index -= d.size;
                    std::copy (line + d.size, line + d.size + d.index, line);
                }
        i += run;
    }
}

void CombReverb::processMono (float* samples, int numSamples) noexcept
{
    written = written || numSamples > 0;
    auto& combL = combLines[0];
    auto& passL = allPassLines[0];
    for (int i = 0; i < numSamples; ++i)
    {
        const float input = samples[i] * gain;
        float output = 0;
        const float damp = damping.getNextValue();
        const float keep = 1.0f - damp;
        const float feedbackLevel = feedback.getNextValue();
        for (int j = 0; j < combs; ++j)
            output += runComb (combL[(size_t) j], input, damp, keep, feedbackLevel);
        for (int j = 0; j < allPasses; ++j)
            output = runAllPass (passL[(size_t) j], output);
        const float dry = dryGain.getNextValue();
        const float wet1 = wetGain1.getNextValue();
        samples[i] = output * wet1 + samples[i] * dry;
    }
}
} // namespace dusker
