// The lane strip's delay-based modules (boom, chorus, pitch, effect) and their level gate.
// Each works a block in passes: the serial parts (smoothers, phases, filter states, line reads)
// apart from the curves, which then run over whole arrays. A line is read only where the block
// has not yet written it, so the passes give the values the sample-by-sample order gives.
#include "mix/LaneFx.h"
#include "core/FiniteSamples.h"
#include "mix/BlockOps.h"
#include "mix/FastMath.h"
#include "mix/BoomDesign.h"
#include "mix/BoomLanes.h"
#include "mix/ChorusDesign.h"
#include "mix/CurvedReads.h"
#include "mix/PhaseSteps.h"
#include "mix/WideCurves.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "core/Sse2.h"

namespace dusker
{
namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr float pi = 3.14159265f;

float clamp01 (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }

// The value delaySamples behind the write position, linearly interpolated.
float readBehind (const float* line, int length, int write, double delaySamples) noexcept
{
    double position = (double) write - std::clamp (delaySamples, 1.0, (double) length - 2.0);
    if (position < 0.0)
        position += length;
    const int i0 = (int) position;
    const auto f = (float) (position - i0);
    const float a = line[i0];
    const float b = line[i0 + 1 < length ? i0 + 1 : 0];
    return a + (b - a) * f;
}

#if DUSKER_SSE2
// level > 0 ? v : 0, four at a time.
inline __m128 gated (__m128 level, __m128 v) noexcept
{
    return _mm_and_ps (_mm_cmplt_ps (_mm_setzero_ps(), level), v);
}

#endif

// t[k] = tanh (t[k]) for k below n.
void curveAll (float* t, int n) noexcept
{
    int k = 0;
#if DUSKER_SSE2
    for (; k + 4 <= n; k += 4)
        _mm_storeu_ps (t + k, fastmath::tanh4 (_mm_loadu_ps (t + k)));
#endif
    for (; k < n; ++k)
        t[k] = fastmath::tanh (t[k]);
}

#if DUSKER_SSE2
// The four reads at positions inside the line (two to a register), with readBehind's
// operations from the position on; where they are neighbours (the delay moves by less than a
// sample) they come in two loads. Within (positions below length - 1, so that no read wraps)
// leaves out the checks for the line's end.
template <bool Within = false>
inline void readAt (const float* line, int length, __m128d pLo, __m128d pHi, float* out) noexcept
{
    const __m128i steps = _mm_setr_epi32 (0, 1, 2, 3);
    const __m128i iLo = _mm_cvttpd_epi32 (pLo), iHi = _mm_cvttpd_epi32 (pHi);
    const __m128i index = _mm_unpacklo_epi64 (iLo, iHi);
    const __m128 f = _mm_movelh_ps (_mm_cvtpd_ps (_mm_sub_pd (pLo, _mm_cvtepi32_pd (iLo))),
                                    _mm_cvtpd_ps (_mm_sub_pd (pHi, _mm_cvtepi32_pd (iHi))));
    // The first index straight from the register: the usual neighbouring reads need no store.
    const int first = _mm_cvtsi128_si32 (index);
    __m128 a, b;
    const bool neighbours = _mm_movemask_epi8 (_mm_cmpeq_epi32 (index, _mm_add_epi32 (_mm_shuffle_epi32 (index, 0), steps))) == 0xFFFF;
    if (neighbours && (Within || first + 4 < length))
    {
        a = _mm_loadu_ps (line + first);
        b = _mm_loadu_ps (line + first + 1);
    }
    else if constexpr (Within)
    {
        alignas (16) int at[4];
        _mm_store_si128 ((__m128i*) at, index);
        a = _mm_setr_ps (line[at[0]], line[at[1]], line[at[2]], line[at[3]]);
        b = _mm_setr_ps (line[at[0] + 1], line[at[1] + 1], line[at[2] + 1], line[at[3] + 1]);
    }
    else
    {
        alignas (16) int at[4];
        _mm_store_si128 ((__m128i*) at, index);
        auto next = [length] (int k) { return k + 1 < length ? k + 1 : 0; };
        a = _mm_setr_ps (line[at[0]], line[at[1]], line[at[2]], line[at[3]]);
        b = _mm_setr_ps (line[next (at[0])], line[next (at[1])], line[next (at[2])], line[next (at[3])]);
    }
    _mm_storeu_ps (out, _mm_add_ps (a, _mm_mul_ps (_mm_sub_ps (b, a), f)));
}

// Four values of readBehindRun, from write on (below the line's length), with readBehind's
// operations. Delays already within the clamp's range (Clamped) skip it: it would leave them
// as they are.
template <bool Clamped = false>
inline void readFourOf (const float* line, int length, int write, __m128d lo, __m128d hi, float* out) noexcept
{
    const __m128d whole = _mm_set1_pd ((double) length);
    const __m128i steps = _mm_setr_epi32 (0, 1, 2, 3);
    __m128i w = _mm_add_epi32 (_mm_set1_epi32 (write), steps);
    w = _mm_sub_epi32 (w, _mm_and_si128 (_mm_cmpgt_epi32 (w, _mm_set1_epi32 (length - 1)), _mm_set1_epi32 (length)));
    if constexpr (! Clamped)
    {
        const __m128d low = _mm_set1_pd (1.0), top = _mm_set1_pd ((double) length - 2.0);
        lo = _mm_min_pd (_mm_max_pd (lo, low), top);
        hi = _mm_min_pd (_mm_max_pd (hi, low), top);
    }
    __m128d pLo = _mm_sub_pd (_mm_cvtepi32_pd (w), lo);
    __m128d pHi = _mm_sub_pd (_mm_cvtepi32_pd (_mm_shuffle_epi32 (w, _MM_SHUFFLE (1, 0, 3, 2))), hi);
    // A position below zero takes the length; the others take +0, which leaves them as they are
    // (a write position less a delay of at least 1 is never -0).
    pLo = _mm_add_pd (pLo, _mm_and_pd (_mm_cmplt_pd (pLo, _mm_setzero_pd()), whole));
    pHi = _mm_add_pd (pHi, _mm_and_pd (_mm_cmplt_pd (pHi, _mm_setzero_pd()), whole));
    readAt (line, length, pLo, pHi, out);
}

inline void readFour (const float* line, int length, int write, const double* delays, float* out) noexcept
{
    readFourOf (line, length, write, _mm_loadu_pd (delays), _mm_loadu_pd (delays + 2), out);
}

#else
// The same four reads one at a time.
inline void readFour (const float* line, int length, int write, const double* delays, float* out) noexcept
{
    for (int j = 0; j < 4; ++j, write = write + 1 == length ? 0 : write + 1)
        out[j] = readBehind (line, length, write, delays[j]);
}
#endif

#if DUSKER_SSE2
// Whether every delay lies inside the clamp's range (NaN does not) and behind `write`, so that
// no read position falls below zero.
bool delaysInside (const double* delays, int n, double top, double write) noexcept
{
    const __m128d low = _mm_set1_pd (1.0), high = _mm_set1_pd (std::min (top, write));
    __m128d all = _mm_castsi128_pd (_mm_set1_epi32 (-1));
    int i = 0;
    for (; i + 2 <= n; i += 2)
    {
        const __m128d d = _mm_loadu_pd (delays + i);
        all = _mm_and_pd (all, _mm_and_pd (_mm_cmpge_pd (d, low), _mm_cmplt_pd (d, high)));
    }
    bool inside = _mm_movemask_pd (all) == 3;
    for (; i < n; ++i)
        inside = inside && delays[i] >= 1.0 && delays[i] < std::min (top, write);
    return inside;
}
#endif

// out[i] = readBehind (line, length, write + i, delays[i]) with the write position wrapping.
void readBehindRun (const float* line, int length, int write, const double* delays, float* out, int n) noexcept
{
    int i = 0;
#if DUSKER_SSE2
    // A run that does not wrap, with its delays inside the clamp and behind the run: the
    // positions are counted on in doubles (exact whole numbers), with no clamp or wrap.
    if (write + n <= length && delaysInside (delays, n, (double) length - 2.0, (double) write))
    {
        const __m128d four = _mm_set1_pd (4.0);
        __m128d wLo = _mm_setr_pd ((double) write, (double) write + 1.0), wHi = _mm_add_pd (wLo, _mm_set1_pd (2.0));
        for (; i + 4 <= n; i += 4)
        {
            readAt<true> (line, length, _mm_sub_pd (wLo, _mm_loadu_pd (delays + i)), _mm_sub_pd (wHi, _mm_loadu_pd (delays + i + 2)), out + i);
            wLo = _mm_add_pd (wLo, four);
            wHi = _mm_add_pd (wHi, four);
        }
        write = write + i == length ? 0 : write + i;
    }
#endif
    for (; i + 4 <= n; i += 4)
    {
        readFour (line, length, write, delays + i, out + i);
        write = write + 4 >= length ? write + 4 - length : write + 4;
    }
    for (; i < n; ++i, write = write + 1 == length ? 0 : write + 1)
        out[i] = readBehind (line, length, write, delays[i]);
}

void wrap (double& phase) noexcept
{
    if (phase >= twoPi)
        phase -= twoPi;
}

// Whether every delay the sweep can reach lies inside the clamp's range, which then leaves it out.
bool sweepInside (double rate, double base, double depth, int length) noexcept
{
    const auto [shortest, longest] = chorusSweepReach (rate, base, depth);
    return shortest > 1.0 && longest < (double) length - 2.0;
}

// readBehindRun at the chorus's delays rate x (base + depth x (1 + s)) for the sines s of a
// steady sweep (sineRun's values), four at a time without keeping the sines or the delays.
void sweptReads (const float* line, int length, int write, fastmath::SineTurns sine, double rate, double base,
                 double depth, float* out, int n) noexcept
{
    alignas (16) double d[4];
    int i = 0;
#if DUSKER_SSE2
    const bool inside = sweepInside (rate, base, depth, length);
    const __m128d one = _mm_set1_pd (1.0), r = _mm_set1_pd (rate), b = _mm_set1_pd (base), dp = _mm_set1_pd (depth);
    auto delaysOf = [&] (__m128d s) { return _mm_mul_pd (r, _mm_add_pd (b, _mm_mul_pd (dp, _mm_add_pd (one, s)))); };
    // Where, besides, the write positions do not wrap in the run and stay ahead of the longest
    // delay, no position falls below zero: they are counted on in doubles (exact whole numbers).
    if (inside && write + n <= length && (double) write > chorusSweepReach (rate, base, depth).second)
    {
        const __m128d four = _mm_set1_pd (4.0);
        __m128d wLo = _mm_setr_pd ((double) write, (double) write + 1.0), wHi = _mm_add_pd (wLo, _mm_set1_pd (2.0));
        for (; i + 4 <= n; i += 4)
        {
            sine.next (d);
            readAt<true> (line, length, _mm_sub_pd (wLo, delaysOf (_mm_load_pd (d))), _mm_sub_pd (wHi, delaysOf (_mm_load_pd (d + 2))), out + i);
            wLo = _mm_add_pd (wLo, four);
            wHi = _mm_add_pd (wHi, four);
        }
        write = write + i == length ? 0 : write + i;
    }
    for (; i + 4 <= n; i += 4)
    {
        sine.next (d);
        const __m128d lo = delaysOf (_mm_load_pd (d)), hi = delaysOf (_mm_load_pd (d + 2));
        if (inside)
            readFourOf<true> (line, length, write, lo, hi, out + i);
        else
            readFourOf<false> (line, length, write, lo, hi, out + i);
        write = write + 4 >= length ? write + 4 - length : write + 4;
    }
#else
    for (; i + 4 <= n; i += 4)
    {
        sine.next (d);
        for (int j = 0; j < 4; ++j)
            d[j] = rate * (base + depth * (1.0 + d[j]));
        readFour (line, length, write, d, out + i);
        write = write + 4 >= length ? write + 4 - length : write + 4;
    }
#endif
    for (int j = 0; i < n; ++i, ++j, write = write + 1 == length ? 0 : write + 1)
        out[i] = readBehind (line, length, write, rate * (base + depth * (1.0 + sine.im[j])));
}

// The effect's one-pole tone filters (state += (v - state) x coefficient, v taking the state),
// both channels in one loop so that their chains overlap, with each channel's own operations.
void toneFilters (float* const* v, int channels, int n, float* states, float coefficient) noexcept
{
    if (channels >= 2)
    {
        float a = states[0], b = states[1];
        for (int i = 0; i < n; ++i)
        {
            a += (v[0][i] - a) * coefficient;
            v[0][i] = a;
            b += (v[1][i] - b) * coefficient;
            v[1][i] = b;
        }
        states[0] = a, states[1] = b;
    }
    else if (channels == 1)
    {
        float a = states[0];
        for (int i = 0; i < n; ++i)
        {
            a += (v[0][i] - a) * coefficient;
            v[0][i] = a;
        }
        states[0] = a;
    }
}

// out[i] = sineRun's values from phase on, as floats.
void ringSines (double phase, double step, float* out, int n) noexcept
{
    fastmath::SineTurns sine (phase, step);
    alignas (16) double d[4];
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        sine.next (d);
        for (int j = 0; j < 4; ++j)
            out[i + j] = (float) d[j];
    }
    for (int j = 0; i < n; ++i, ++j)
        out[i] = (float) sine.im[j];
}

// window[i] = 0.5 - 0.5 cos (2 pi (phase + i x step)) from a turning phasor: the steady grain's
// phase wraps at whole turns, where the cosine repeats. Within 3e-9 of the cosine of each phase
// as the grain steps it (the phasor's bound and the steps' rounding).
void grainWindows (double phase, double step, float* window, int n) noexcept
{
    fastmath::SineTurns cosine (twoPi * phase + 1.5707963267948966, twoPi * step);
    alignas (16) double d[4];
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        cosine.next (d);
        for (int j = 0; j < 4; ++j)
            window[i + j] = (float) (0.5 - 0.5 * d[j]);
    }
    for (int j = 0; i < n; ++i, ++j)
        window[i] = (float) (0.5 - 0.5 * cosine.im[j]);
}

// n values read delaySamples behind write, write + 1, ...: one fraction for the whole run, so
// each differs from its own readBehind only by the rounding of the position (below 1e-7). The
// line keeps its values before the tanh curve, which is taken as they are read, once a value.
void readCurvedRun (const float* line, int length, int write, double delaySamples, float* out, int n) noexcept
{
    const curvedreads::Start start = curvedreads::startOf (length, write, delaySamples);
    int i0 = start.index;
    const float f = start.fraction;
    constexpr int part = 64;
    float t[part + 1];
    for (int i = 0; i < n; i += part)
    {
        const int count = std::min (part, n - i);
        const int first = std::min (count + 1, length - i0);
        std::copy (line + i0, line + i0 + first, t);
        std::copy (line, line + count + 1 - first, t + first);
        curveAll (t, count + 1);
        for (int k = 0; k < count; ++k)
            out[i + k] = t[k] + (t[k + 1] - t[k]) * f;
        i0 = i0 + count >= length ? i0 + count - length : i0 + count;
    }
}

// True when one of the n values is a negative zero.
bool holdsNegativeZero (const float* x, int n) noexcept
{
    std::uint32_t found = 0;
    for (int i = 0; i < n; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, x + i, sizeof bits);
        found |= (std::uint32_t) (bits == 0x80000000u);
    }
    return found != 0;
}

// The still grains' pass: x moves by the level towards w tap1 + (1 - w) tap2, the taps read
// delay1 and delay2 behind write on with one fraction each for the whole run (as
// readCurvedRun reads, from a line of curved values). Returns the last blend.
float blendStillTaps (const float* line, int length, int write, double delay1, double delay2, float w, float* x,
                      const float* level, int n, std::uint32_t& bad) noexcept
{
    const curvedreads::Start s1 = curvedreads::startOf (length, write, delay1), s2 = curvedreads::startOf (length, write, delay2);
    int i1 = s1.index, i2 = s2.index;
    const float f1 = s1.fraction, f2 = s2.fraction;
    float y = 0.0f;
    for (int i = 0; i < n;)
    {
        const int span = std::min ({ n - i, length - 1 - i1, length - 1 - i2 });
        if (span <= 0)
        {
            // A tap at the line's end reads across the wrap.
            auto tap = [&] (int& k, float f) {
                const float a = line[k], b = line[k + 1 < length ? k + 1 : 0];
                k = k + 1 < length ? k + 1 : 0;
                return a + (b - a) * f;
            };
            const float tap1 = tap (i1, f1), tap2 = tap (i2, f2);
            y = w * tap1 + (1.0f - w) * tap2;
            x[i] = x[i] + (y - x[i]) * level[i];
            bad |= nonFinite (x[i]);
            ++i;
            continue;
        }
        const float* a = line + i1;
        const float* b = line + i2;
        float* out = x + i;
        const float* l = level + i;
        std::uint32_t found = 0;
#if DUSKER_SSE2
        // The taps lie far behind the write position, in lines long out of the cache: their
        // reads are asked for all at once before the pass.
        for (int k = 0; k <= span; k += 16)
        {
            _mm_prefetch (reinterpret_cast<const char*> (a + k), _MM_HINT_T0);
            _mm_prefetch (reinterpret_cast<const char*> (b + k), _MM_HINT_T0);
        }
#endif
#if DUSKER_WIDE
        const bool wide = widecurves::available();
        if (wide)
            found = widecurves::stillTaps (a, b, f1, f2, w, out, l, span);
#else
        constexpr bool wide = false;
#endif
        for (int k = 0; k < span && ! wide; ++k)
        {
            const float tap1 = a[k] + (a[k + 1] - a[k]) * f1;
            const float tap2 = b[k] + (b[k + 1] - b[k]) * f2;
            const float blend = w * tap1 + (1.0f - w) * tap2;
            out[k] = out[k] + (blend - out[k]) * l[k];
            found |= nonFinite (out[k]);
        }
        bad |= found;
        y = w * (a[span - 1] + (a[span] - a[span - 1]) * f1) + (1.0f - w) * (b[span - 1] + (b[span] - b[span - 1]) * f2);
        i += span;
        i1 += span;
        i2 += span;
    }
    return y;
}

#if DUSKER_WIDE
// The still grains written first, as writeCurved and blendStillTaps take them, in one pass for
// both channels (stillGrains), the taps keeping one fraction each for the whole run. level
// null: it stands at steady. previous takes each channel's last blend.
std::uint32_t stillGrainsRun (float* const* lines, int channels, int length, int write, double delay1, double delay2, float w,
                              float* const* x, const float* level, float steady, int n, float* previous) noexcept
{
    const curvedreads::Start s1 = curvedreads::startOf (length, write, delay1), s2 = curvedreads::startOf (length, write, delay2);
    int i1 = s1.index, i2 = s2.index;
    const float f1 = s1.fraction, f2 = s2.fraction;
    auto after = [length] (int k) { return k + 1 < length ? k + 1 : 0; };
    auto blendAt = [&] (const float* line, int k1, int k2) {
        const float a = line[k1], b = line[k2];
        return w * (a + (line[after (k1)] - a) * f1) + (1.0f - w) * (b + (line[after (k2)] - b) * f2);
    };
    std::uint32_t bad = 0;
    for (int at = 0; at < n;)
    {
        // Spans that wrap neither the write position nor a tap's pair of reads.
        const int span = std::min ({ n - at, length - write, length - 1 - i1, length - 1 - i2 });
        const int count = std::max (span, 1);
        if (span <= 0)
        {
            // A tap at the line's end reads across the wrap: the frame on its own.
            const float l = level != nullptr ? level[at] : steady;
            for (int c = 0; c < channels; ++c)
            {
                widecurves::gatedTanh (x[c] + at, &l, lines[c] + write, 1);
                const float y = blendAt (lines[c], i1, i2);
                x[c][at] = x[c][at] + (y - x[c][at]) * l;
                bad |= nonFinite (x[c][at]);
                previous[c] = y;
            }
        }
        else
        {
            const widecurves::StillRun run { { lines[0] + write, lines[channels - 1] + write },
                                             { lines[0] + i1, lines[channels - 1] + i1 },
                                             { lines[0] + i2, lines[channels - 1] + i2 },
                                             f1,
                                             f2,
                                             w };
            float* const xs[2] = { x[0] + at, x[channels - 1] + at };
            bad |= widecurves::stillGrains (xs, channels, run, level != nullptr ? level + at : nullptr, steady, span);
            for (int c = 0; c < channels; ++c)
                previous[c] = blendAt (lines[c], i1 + span - 1, i2 + span - 1);
        }
        at += count;
        write = write + count < length ? write + count : 0;
        i1 = i1 + count < length ? i1 + count : i1 + count - length;
        i2 = i2 + count < length ? i2 + count : i2 + count - length;
    }
    return bad;
}
#endif

// Writes level > 0 ? tanh (x) : 0 into a circular line from position write on.
void writeCurved (float* line, int length, int write, const float* x, const float* level, int n) noexcept
{
    const int first = std::min (n, length - write);
    for (int part = 0, from = 0, to = write, count = first; part < 2; ++part, from = first, to = 0, count = n - first)
    {
#if DUSKER_WIDE
        if (widecurves::available())
        {
            widecurves::gatedTanh (x + from, level + from, line + to, count);
            continue;
        }
#endif
        int i = 0;
#if DUSKER_SSE2
        for (; i + 4 <= count; i += 4)
            _mm_storeu_ps (line + to + i, gated (_mm_loadu_ps (level + from + i), fastmath::tanh4 (_mm_loadu_ps (x + from + i))));
#endif
        for (; i < count; ++i)
        {
            const float t = fastmath::tanh (x[from + i]);
            line[to + i] = level[from + i] > 0.0f ? t : 0.0f;
        }
    }
}

// The chorus's pass over a run: the line takes tanh (x + feedback x the delayed value before)
// while the level is up, and x moves towards the delayed value by the level. Returns 1 where
// a sample came out not finite.
std::uint32_t chorusPass (float* x, const float* delayed, const float* level, float* written, float feedback,
                          float previous, int n) noexcept
{
#if DUSKER_WIDE
    if (widecurves::available())
        return widecurves::chorus (x, delayed, level, written, feedback, previous, n);
#endif
    std::uint32_t bad = 0;
    written[0] = level[0] > 0.0f ? fastmath::tanh (x[0] + feedback * previous) : 0.0f;
    x[0] = x[0] + (delayed[0] - x[0]) * level[0];
    bad |= nonFinite (x[0]);
    int i = 1;
#if DUSKER_SSE2
    const __m128 f = _mm_set1_ps (feedback);
    __m128i found = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4)
    {
        const __m128 in = _mm_loadu_ps (x + i), l = _mm_loadu_ps (level + i), d = _mm_loadu_ps (delayed + i);
        const __m128 t = fastmath::tanh4 (_mm_add_ps (in, _mm_mul_ps (f, _mm_loadu_ps (delayed + i - 1))));
        _mm_storeu_ps (written + i, gated (l, t));
        const __m128 out = _mm_add_ps (in, _mm_mul_ps (_mm_sub_ps (d, in), l));
        _mm_storeu_ps (x + i, out);
        found = _mm_or_si128 (found, nonFinite4 (out));
    }
    bad |= (std::uint32_t) (_mm_movemask_epi8 (found) != 0);
#endif
    for (; i < n; ++i)
    {
        const float t = fastmath::tanh (x[i] + feedback * delayed[i - 1]);
        written[i] = level[i] > 0.0f ? t : 0.0f;
        x[i] = x[i] + (delayed[i] - x[i]) * level[i];
        bad |= nonFinite (x[i]);
    }
    return bad;
}

using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

// The smoother's next n values (a constant fill when it is not ramping).
void nextValues (Smoother& s, float* out, int n) noexcept
{
    if (! s.isSmoothing())
        std::fill (out, out + n, s.getTargetValue());
    else
        for (int i = 0; i < n; ++i)
            out[i] = s.getNextValue();
}

// Writes values into a circular line from position write on.
void writeLine (float* line, int length, int write, const float* values, int n) noexcept
{
    const int first = std::min (n, length - write);
    std::copy (values, values + first, line + write);
    std::copy (values + first, values + n, line);
}

// n zeros into a circular line from position write on: what a module at a level of 0 writes.
void clearLine (float* line, int length, int write, int n) noexcept
{
    const int first = std::min (n, length - write);
    std::fill (line + write, line + write + first, 0.0f);
    std::fill (line, line + n - first, 0.0f);
}

// Whether the level smoother stands at +0 for the whole block (a -0 would turn zero signs).
bool settledOff (const Smoother& s) noexcept
{
    return ! s.isSmoothing() && s.getTargetValue() == 0.0f && ! std::signbit (s.getTargetValue());
}

// Whether the block's levels (from a smoother, so one ramp at most) are all +0.
bool levelsOff (const float* level, int n) noexcept
{
    std::uint32_t first, last;
    std::memcpy (&first, level, sizeof first);
    std::memcpy (&last, level + n - 1, sizeof last);
    return (first | last) == 0;
}

// The blend x + (target - x) x level at a level of +0, with the same operations: x is kept but
// for a negative zero's sign and a target that is not finite. A null target stands for +0,
// which an empty line reads. Returns 1 where a sample came out not finite.
std::uint32_t blendByNone (float* x, const float* target, int n) noexcept
{
    int i = 0;
    std::uint32_t bad = 0;
#if DUSKER_SSE2
    const __m128 zero = _mm_setzero_ps();
    __m128i found = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4)
    {
        const __m128 in = _mm_loadu_ps (x + i);
        const __m128 to = target != nullptr ? _mm_loadu_ps (target + i) : zero;
        const __m128 out = _mm_add_ps (in, _mm_mul_ps (_mm_sub_ps (to, in), zero));
        _mm_storeu_ps (x + i, out);
        found = _mm_or_si128 (found, nonFinite4 (out));
    }
    bad = (std::uint32_t) (_mm_movemask_epi8 (found) != 0);
#endif
    for (; i < n; ++i)
    {
        x[i] = x[i] + ((target != nullptr ? target[i] : 0.0f) - x[i]) * 0.0f;
        bad |= nonFinite (x[i]);
    }
    return bad;
}

// The effect's ring, fold or crush on v[from..n-1] (the crush's holds over the whole run, as
// its ticks fall: from firstTick on, every `every` samples), then its depth where there is one.
void effectCurve (float* v, int from, int n, int mode, float e, const float* ring, int firstTick, int every,
                  float crushSteps, float& hold, const float* depth) noexcept
{
    if (mode == 0)
        for (int i = from; i < n; ++i)
            v[i] = v[i] * ring[i];
    else if (mode == 1)
        for (int i = from; i < n; ++i)
            v[i] = fastmath::fold (v[i] * (1.0f + 15.0f * e));
    else
        for (int i = 0, t = firstTick;; t += every)
        {
            std::fill (v + i, v + std::min (t, n), hold);
            if (t >= n)
                break;
            hold = std::round (v[t] * crushSteps) / crushSteps;
            v[t] = hold;
            i = t + 1;
        }
    if (depth != nullptr)
        for (int i = from; i < n; ++i)
            v[i] *= depth[i];
}

// x moves towards v by the level, and written takes v while the level is up. Returns 1 where
// a sample came out not finite.
std::uint32_t blendTowards (float* x, const float* v, const float* level, float* written, int n) noexcept
{
    int i = 0;
    std::uint32_t bad = 0;
#if DUSKER_SSE2
    __m128i found = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4)
    {
        const __m128 in = _mm_loadu_ps (x + i), to = _mm_loadu_ps (v + i), l = _mm_loadu_ps (level + i);
        _mm_storeu_ps (written + i, gated (l, to));
        const __m128 out = _mm_add_ps (in, _mm_mul_ps (_mm_sub_ps (to, in), l));
        _mm_storeu_ps (x + i, out);
        found = _mm_or_si128 (found, nonFinite4 (out));
    }
    bad = (std::uint32_t) (_mm_movemask_epi8 (found) != 0);
#endif
    for (; i < n; ++i)
    {
        written[i] = level[i] > 0.0f ? v[i] : 0.0f;
        x[i] = x[i] + (v[i] - x[i]) * level[i];
        bad |= nonFinite (x[i]);
    }
    return bad;
}

// Whether every x x scale is finite.
bool scaledFinite (const float* x, int n, float scale) noexcept
{
    std::uint32_t bad = 0;
    for (int i = 0; i < n; ++i)
        bad |= nonFinite (x[i] * scale);
    return bad == 0;
}

// tanh (s) x (+0) without the curve: tanh keeps the sign of every value and NaN (its rational
// form's two polynomials are positive throughout), and takes infinities to +-1.
inline float tanhTimesZero (float s) noexcept
{
    return (s < -8.0f ? -8.0f : (s > 8.0f ? 8.0f : s)) * 0.0f;
}

#if DUSKER_SSE2
inline __m128 tanhTimesZero4 (__m128 s) noexcept
{
    const __m128 edge = _mm_set1_ps (8.0f);
    return _mm_mul_ps (_mm_min_ps (edge, _mm_max_ps (_mm_set1_ps (-8.0f), s)), _mm_setzero_ps());
}
#endif

// Samples since the line last took a value other than zero, after n were written from start.
int quietAfter (const juce::AudioBuffer<float>& lines, int channels, int start, int n, int quietBefore) noexcept
{
    const int length = lines.getNumSamples();
    const float* line[2] = { lines.getReadPointer (0), lines.getReadPointer (channels > 1 ? 1 : 0) };
    // Backwards from the last sample written, stepping round the line without a division.
    for (int j = n - 1, at = (start + n - 1) % length; j >= 0; --j, at = at == 0 ? length - 1 : at - 1)
        for (int ch = 0; ch < std::min (channels, 2); ++ch)
            if (line[ch][at] != 0.0f)
                return n - 1 - j;
    return std::min (quietBefore + n, length);
}

// The longest run of samples whose reads, at least shortestDelay behind, all fall before the run.
int unwrittenRun (double shortestDelay, int samples) noexcept
{
    return std::clamp ((int) std::floor (shortestDelay) - 1, 1, std::max (samples, 1));
}

#if DUSKER_WIDE
// The shortest delay of the taps stillGrains reads.
double shortestStillRead (int length, double delay1, double delay2, float w) noexcept
{
    auto clamped = [length] (double d) { return std::clamp (d, 1.0, (double) length - 2.0); };
    const bool first = std::abs (w) >= widecurves::unreadWeight, second = std::abs (1.0f - w) >= widecurves::unreadWeight;
    return std::min (first ? clamped (delay1) : (double) length, second ? clamped (delay2) : (double) length);
}
#endif
// The ring's passes fused, operation for operation: v = (x + feedback v) x ring (x depth), the
// line takes v while the level is up, and x moves towards v by the level. Without the feedback
// term (which would add only a zero) v starts from x alone.
template <bool WithDepth, bool WithFeedback>
std::uint32_t ringPass (float* x, float* v, const float* ring, const float* depth, const float* level, float* written,
                        float feedback, int n) noexcept
{
#if DUSKER_WIDE
    if (widecurves::available())
        return widecurves::ring (x, v, ring, WithDepth ? depth : nullptr, level, written, feedback, WithFeedback, n);
#endif
    std::uint32_t bad = 0;
    for (int i = 0; i < n; ++i)
    {
        float y = (WithFeedback ? x[i] + feedback * v[i] : x[i]) * ring[i];
        if constexpr (WithDepth)
            y = y * depth[i];
        v[i] = y;
        written[i] = level[i] > 0.0f ? y : 0.0f;
        x[i] = x[i] + (y - x[i]) * level[i];
        bad |= nonFinite (x[i]);
    }
    return bad;
}

#if DUSKER_SSE2
// Two floats in and out with 64-bit moves that need no alignment.
inline __m128 pairAt (const float* p) noexcept
{
    return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p)));
}

inline void storePair (float* p, __m128 v) noexcept
{
    _mm_storel_epi64 (reinterpret_cast<__m128i*> (p), _mm_castps_si128 (v));
}

// The boom's filter on a stereo block, two frames a step, its driven output into shaped.
void boomFilterPass (const float* const* x, float* const* shaped, BoomLanes& filter, int samples) noexcept
{
    int i = 0;
    for (; i + 2 <= samples; i += 2)
    {
        const __m128 frames = _mm_unpacklo_ps (pairAt (x[0] + i), pairAt (x[1] + i));
        const __m128 first = filter.step (frames);
        const __m128 out = _mm_movelh_ps (first, filter.step (_mm_movehl_ps (frames, frames)));
        storePair (shaped[0] + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (2, 0, 2, 0)));
        storePair (shaped[1] + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (3, 1, 3, 1)));
    }
    if (i < samples)
    {
        alignas (16) float out[4];
        _mm_store_ps (out, filter.step (_mm_setr_ps (x[0][i], x[1][i], 0.0f, 0.0f)));
        shaped[0][i] = out[0], shaped[1][i] = out[1];
    }
}
#endif
} // namespace

std::array<float, 4> LaneFx::moduleLevelTargets (const SoundModules& m) noexcept
{
    return { m.boomOn ? boomLevelOf (m) : 0.0f, m.effectsOn ? clamp01 (m.effectMix) : 0.0f, m.chorusOn ? m.chorusMix : 0.0f,
             m.pitchOn ? m.pitchMix : 0.0f };
}

bool LaneFx::updateModuleLevels (const SoundModules& m) noexcept
{
    const auto levels = moduleLevelTargets (m);
    boomLevel.setTargetValue (levels[0]);
    effectLevel.setTargetValue (levels[1]);
    chorusLevel.setTargetValue (levels[2]);
    pitchLevel.setTargetValue (levels[3]);
    // The curves are worked out again only when their knobs move.
    if (! rateKnobsKnown || m.pitchShift != rateKnobs[0] || m.pitchFine != rateKnobs[1] || m.chorusRate != rateKnobs[2])
    {
        pitchRatio.setTargetValue (std::pow (2.0f, (48.0f * m.pitchShift - 24.0f + 2.0f * m.pitchFine - 1.0f) / 12.0f));
        chorusRate.setTargetValue (0.05f * std::pow (160.0f, m.chorusRate));
        rateKnobs[0] = m.pitchShift, rateKnobs[1] = m.pitchFine, rateKnobs[2] = m.chorusRate;
        rateKnobsKnown = true;
    }

    for (const auto* s : { &boomLevel, &effectLevel, &chorusLevel, &pitchLevel })
        if (s->getCurrentValue() != 0.0f || s->getTargetValue() != 0.0f)
        {
            hasSounded = true;
            return false;
        }

    boomState1[0] = boomState1[1] = boomState2[0] = boomState2[1] = 0.0f;
    crushHold[0] = crushHold[1] = 0.0f;
    if (hasSounded)
    {
        clearDelayStates();
        hasSounded = false;
    }
    return true;
}

LaneFx::BoomFilter LaneFx::boomFilter (const SoundModules& m) noexcept
{
    BoomFilterFor& b = boomDesigned;
    const float knobs[4] = { m.boomTune, m.boomDecay, m.boomFocus, m.boomDrive };
    if (! (std::equal (knobs, knobs + 4, b.knobs) && b.rate == rate))
    {
        const BoomDesign d = designBoom (m, rate);
        b.filter = { d.a1, d.a2, d.a3, d.focus, d.drive };
        std::copy (knobs, knobs + 4, b.knobs);
        b.rate = rate;
    }
    return b.filter;
}

float* LaneFx::boomLevels (int samples) noexcept
{
    float* level = work.getWritePointer (0);
    boomSteadyLevel = std::numeric_limits<float>::quiet_NaN();
#if DUSKER_WIDE
    // A level of +0 is the shaping's switched-off form, which reads the block.
    const float target = boomLevel.getTargetValue();
    if (widecurves::available() && ! boomLevel.isSmoothing() && ! (target == 0.0f && ! std::signbit (target)))
    {
        boomSteadyLevel = target;
        return level;
    }
#endif
    nextValues (boomLevel, level, samples);
    return level;
}

void LaneFx::boomShape (juce::AudioBuffer<float>& buffer, const float* level, int channels) noexcept
{
    const int samples = buffer.getNumSamples();
    // Switched off, the boom adds only zeros, signed as the curve would sign them.
    const bool steady = ! std::isnan (boomSteadyLevel);
    const bool off = ! steady && samples > 0 && levelsOff (level, samples);
    std::uint32_t bad = 0;
    for (int ch = 0; ch < channels; ++ch)
    {
        float* x = buffer.getWritePointer (ch);
        const float* shaped = work.getReadPointer (4 + ch);
#if DUSKER_WIDE
        if (! off && widecurves::available())
        {
            bad |= steady ? widecurves::boomAdd (x, shaped, boomSteadyLevel * boomAddScale, samples)
                          : widecurves::boomAdd (x, shaped, level, boomAddScale, samples);
            continue;
        }
#endif
        int i = 0;
#if DUSKER_SSE2
        const __m128 scale = _mm_set1_ps (boomAddScale);
        __m128i badLanes = _mm_setzero_si128();
        if (off)
            for (; i + 4 <= samples; i += 4)
            {
                const __m128 out = _mm_add_ps (_mm_loadu_ps (x + i), tanhTimesZero4 (_mm_loadu_ps (shaped + i)));
                _mm_storeu_ps (x + i, out);
                badLanes = _mm_or_si128 (badLanes, nonFinite4 (out));
            }
        for (; i + 4 <= samples; i += 4)
        {
            const __m128 added = _mm_mul_ps (fastmath::tanh4 (_mm_loadu_ps (shaped + i)),
                                             _mm_mul_ps (_mm_loadu_ps (level + i), scale));
            const __m128 out = _mm_add_ps (_mm_loadu_ps (x + i), added);
            _mm_storeu_ps (x + i, out);
            badLanes = _mm_or_si128 (badLanes, nonFinite4 (out));
        }
        bad |= (std::uint32_t) (_mm_movemask_epi8 (badLanes) != 0);
#endif
        for (; i < samples; ++i)
        {
            x[i] += off ? tanhTimesZero (shaped[i]) : fastmath::tanh (shaped[i]) * (level[i] * boomAddScale);
            bad |= nonFinite (x[i]);
        }
    }
    outputScan = { true, bad != 0 };
}

void LaneFx::boom (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int samples = buffer.getNumSamples();
    const BoomFilter b = boomFilter (m);
    float* level = boomLevels (samples);
    // Silence through the filter at rest adds nothing and leaves it at rest.
    const bool resting = boomState1[0] == 0.0f && boomState1[1] == 0.0f && boomState2[0] == 0.0f && boomState2[1] == 0.0f;
    if (resting && isSilent (buffer, channels, samples))
        return;
#if DUSKER_SSE2
    if (channels == 2)
    {
        boomStereo (buffer, b, level);
        return;
    }
#endif
    // Both channels' filters in one loop, so that their chains overlap.
    float* x[2] = { buffer.getWritePointer (0), buffer.getWritePointer (channels > 1 ? 1 : 0) };
    float* shaped[2] = { work.getWritePointer (4), work.getWritePointer (5) };
    float s1[2] = { boomState1[0], boomState1[1] }, s2[2] = { boomState2[0], boomState2[1] };
    auto step = [&] (int ch, int i) {
        const float v3 = x[ch][i] - s2[ch];
        const float band = b.a1 * s1[ch] + b.a2 * v3;
        const float low = s2[ch] + b.a2 * s1[ch] + b.a3 * v3;
        s1[ch] = 2.0f * band - s1[ch];
        s2[ch] = 2.0f * low - s2[ch];
        shaped[ch][i] = ((1.0f - b.focus) * low + b.focus * band) * b.drive;
    };
    if (channels == 2)
        for (int i = 0; i < samples; ++i)
        {
            step (0, i);
            step (1, i);
        }
    else if (channels == 1)
        for (int i = 0; i < samples; ++i)
            step (0, i);
    for (int ch = 0; ch < channels; ++ch)
    {
        boomState1[ch] = s1[ch];
        boomState2[ch] = s2[ch];
    }
    boomShape (buffer, level, channels);
}

#if DUSKER_SSE2
void LaneFx::boomStereo (juce::AudioBuffer<float>& buffer, const BoomFilter& b, const float* level) noexcept
{
    // Both channels in one register, two frames a step: while the filter's chain waits on
    // its previous frame, the curve of the frames it has just put out is worked out.
    const int samples = buffer.getNumSamples();
    float* x[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    const __m128 scale = _mm_set1_ps (boomAddScale);
    BoomLanes filter { _mm_set1_ps (b.a1), _mm_set1_ps (b.a2), _mm_set1_ps (b.a3), _mm_set1_ps (b.focus),
                       _mm_set1_ps (1.0f - b.focus), _mm_set1_ps (b.drive),
                       _mm_setr_ps (boomState1[0], boomState1[1], 0.0f, 0.0f),
                       _mm_setr_ps (boomState2[0], boomState2[1], 0.0f, 0.0f) };
    auto keepStates = [this, &filter] {
        alignas (16) float states[2][4];
        _mm_store_ps (states[0], filter.s1);
        _mm_store_ps (states[1], filter.s2);
        for (int ch = 0; ch < 2; ++ch)
            boomState1[ch] = states[0][ch], boomState2[ch] = states[1][ch];
    };
#if DUSKER_WIDE
    // Where the curve runs eight wide, the filter's pass keeps its output and the shaping adds
    // it in after, as the fused chain's boom does.
    if (widecurves::available() && (! std::isnan (boomSteadyLevel) || ! (samples > 0 && levelsOff (level, samples))))
    {
        float* shaped[2] = { work.getWritePointer (4), work.getWritePointer (5) };
        boomFilterPass (x, shaped, filter, samples);
        keepStates();
        boomShape (buffer, level, 2);
        return;
    }
#endif
    __m128i badLanes = _mm_setzero_si128();
    int i = 0;
    // Switched off, the filter runs on (for when it comes back) and adds only signed zeros.
    if (samples > 0 && levelsOff (level, samples))
        for (; i + 2 <= samples; i += 2)
        {
            const __m128 frames = _mm_unpacklo_ps (pairAt (x[0] + i), pairAt (x[1] + i));
            const __m128 first = filter.step (frames);
            const __m128 shaped = _mm_movelh_ps (first, filter.step (_mm_movehl_ps (frames, frames)));
            const __m128 out = _mm_add_ps (frames, tanhTimesZero4 (shaped));
            storePair (x[0] + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (2, 0, 2, 0)));
            storePair (x[1] + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (3, 1, 3, 1)));
            badLanes = _mm_or_si128 (badLanes, nonFinite4 (out));
        }
    for (; i + 2 <= samples; i += 2)
    {
        // Frames i and i + 1 side by side: left, right, left, right.
        const __m128 frames = _mm_unpacklo_ps (pairAt (x[0] + i), pairAt (x[1] + i));
        const __m128 first = filter.step (frames);
        const __m128 shaped = _mm_movelh_ps (first, filter.step (_mm_movehl_ps (frames, frames)));
        const __m128 levels = pairAt (level + i);
        const __m128 gain = _mm_mul_ps (_mm_unpacklo_ps (levels, levels), scale);
        const __m128 out = _mm_add_ps (frames, _mm_mul_ps (fastmath::tanh4 (shaped), gain));
        storePair (x[0] + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (2, 0, 2, 0)));
        storePair (x[1] + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (3, 1, 3, 1)));
        badLanes = _mm_or_si128 (badLanes, nonFinite4 (out));
    }
    std::uint32_t bad = (std::uint32_t) (_mm_movemask_epi8 (badLanes) != 0);
    if (i < samples)
    {
        alignas (16) float shaped[4];
        _mm_store_ps (shaped, filter.step (_mm_setr_ps (x[0][i], x[1][i], 0.0f, 0.0f)));
        for (int ch = 0; ch < 2; ++ch)
        {
            x[ch][i] += fastmath::tanh (shaped[ch]) * (level[i] * boomAddScale);
            bad |= nonFinite (x[ch][i]);
        }
    }
    keepStates();
    outputScan = { true, bad != 0 };
}
#endif

void LaneFx::chorus (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int length = chorusLine.getNumSamples();
    const int samples = buffer.getNumSamples();
    const double shortest = rate * (chorusBaseSeconds (m) + std::min (0.0, 0.014 * m.chorusDepth)) - 1.0;
    const int run = unwrittenRun (shortest, samples);
    const double sweepBase = chorusBaseSeconds (m), sweepDepth = chorusDepthSeconds (m);
    auto offsetOf = [&m] (int ch) -> float { return ch * m.chorusWidth * pi; };
#if DUSKER_WIDE
    const bool wideSweep = widecurves::available() && sweepInside (rate, sweepBase, sweepDepth, length);
#else
    constexpr bool wideSweep = false;
#endif
    float* level = work.getWritePointer (0);
    float* const delayedOf[2] = { work.getWritePointer (2), work.getWritePointer (4) };
    double* phase = phases.data();
    // Silence into an empty line comes out as silence: only the sweep and the smoothers move.
    const bool quiet = chorusQuiet >= length && chorusPrevious[0] == 0.0f && chorusPrevious[1] == 0.0f
                       && isSilent (buffer, channels, samples);
    // Switched off with an empty line, it reads +0 and writes +0: only x's negative zeros turn.
    const bool off = ! quiet && chorusQuiet >= length && settledOff (chorusLevel);
    const int start = chorusWrite;
    std::uint32_t bad = 0; // gathered as the passes write, for the strip's check
    for (int at = 0; at < samples; at += run)
    {
        const int n = std::min (run, samples - at);
        if (! off)
            nextValues (chorusLevel, level, n);
        // A steady rate turns the sweep's phasor; a ramping one takes the curve sample by sample.
        const bool steady = ! chorusRate.isSmoothing();
        const double step = twoPi * chorusRate.getTargetValue() / rate;
        const double startPhase = chorusPhase;
        if (steady)
            chorusPhase = phasesteps::stepped (chorusPhase, step, twoPi, n);
        else
            for (int i = 0; i < n; ++i)
            {
                const float hz = chorusRate.getNextValue();
                phase[i] = chorusPhase;
                chorusPhase += twoPi * hz / rate;
                wrap (chorusPhase);
            }
        // A steady sweep inside the clamp is read for both channels at once, their chains side by side.
        const bool readTogether = ! quiet && ! off && steady && wideSweep;
#if DUSKER_WIDE
        if (readTogether)
        {
            const float* lines[2] = { chorusLine.getReadPointer (0), chorusLine.getReadPointer (1) };
            const double starts[2] = { startPhase + offsetOf (0), startPhase + offsetOf (1) };
            widecurves::sweptReads (lines, channels, length, chorusWrite, starts, step, rate, sweepBase, sweepDepth, delayedOf, n);
        }
#endif
        for (int ch = 0; ch < (quiet ? 0 : channels); ++ch)
        {
            float* x = buffer.getWritePointer (ch) + at;
            float* line = chorusLine.getWritePointer (ch);
            if (off)
            {
                bad |= blendByNone (x, nullptr, n);
                clearLine (line, length, chorusWrite, n);
                chorusPrevious[ch] = 0.0f;
                continue;
            }
            float* delayed = delayedOf[ch];
            // A run that does not wrap the line is written straight into it (its reads are done).
            const bool direct = chorusWrite + n <= length;
            float* written = direct ? line + chorusWrite : work.getWritePointer (3);
            const float offset = offsetOf (ch);
            if (steady && ! readTogether)
                sweptReads (line, length, chorusWrite, fastmath::SineTurns (startPhase + offset, step), rate, sweepBase,
                            sweepDepth, delayed, n);
            else if (! steady)
            {
                double* sweep = phase + preparedBlock;
                for (int i = 0; i < n; ++i)
                    sweep[i] = rate * (sweepBase + sweepDepth * (1.0 + fastmath::sin (phase[i] + offset)));
                readBehindRun (line, length, chorusWrite, sweep, delayed, n);
            }
            bad |= chorusPass (x, delayed, level, written, chorusFeedbackGain (m), chorusPrevious[ch], n);
            chorusPrevious[ch] = delayed[n - 1];
            if (! direct)
                writeLine (line, length, chorusWrite, written, n);
        }
        chorusWrite = (chorusWrite + n) % length;
    }
    chorusQuiet = quiet || off ? std::min (chorusQuiet + samples, length) : quietAfter (chorusLine, channels, start, samples, chorusQuiet);
    outputScan = { true, bad != 0 };
}

void LaneFx::pitch (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int length = pitchLine.getNumSamples();
    const int samples = buffer.getNumSamples();
    const double grain = (0.025 + 0.12 * m.pitchGrain) * rate;
    const double base = 0.35 * rate * m.pitchDelay + 2.0;
    float* level = work.getWritePointer (0);
    float* window = work.getWritePointer (1);
    double* first = phases.data();
    double* second = phases.data() + preparedBlock;
    // A steady level is filled in only for the passes that read it as an array.
    const bool steadyLevel = ! pitchLevel.isSmoothing();
    if (! steadyLevel)
        nextValues (pitchLevel, level, samples);
    // At unity the grains stand still: one phase for the block.
    const bool still = ! pitchRatio.isSmoothing() && pitchRatio.getTargetValue() == 1.0f;
    // Still grains are read at one phase for the block: only the first is worked out.
    const int phaseCount = still ? 1 : samples;
    const bool steadyRatio = ! pitchRatio.isSmoothing();
    const double steadyStep = (1.0 - pitchRatio.getTargetValue()) / grain;
    double phase = grainPhase;
    for (int i = 0; i < phaseCount; ++i)
    {
        // The phase stays in 0..1, so this is the exact remainder.
        const double half = phase + 0.5;
        first[i] = phase;
        second[i] = half >= 1.0 ? half - 1.0 : half;
        if (still)
            continue;
        phase += steadyRatio ? steadyStep : (1.0 - pitchRatio.getNextValue()) / grain;
        // Inside 0..1 the floor is 0 and taking it away changes nothing (0 itself takes the
        // floor, which turns a negative zero positive). A branch, not a select: the rare wrap
        // then stays off the chain of additions.
        if (! (phase > 0.0 && phase < 1.0))
            phase -= std::floor (phase);
    }
    grainPhase = phase;
    // Silence into an empty line comes out as silence: only the grains and the smoothers move.
    const bool quiet = pitchQuiet >= length && pitchPrevious[0] == 0.0f && pitchPrevious[1] == 0.0f
                       && isSilent (buffer, channels, samples);
    // Switched off with an empty line, it reads +0 and writes +0: only x's negative zeros turn.
    const bool off = ! quiet && pitchQuiet >= length && settledOff (pitchLevel);
    if (off)
    {
        std::uint32_t bad = 0;
        for (int ch = 0; ch < channels; ++ch)
        {
            bad |= blendByNone (buffer.getWritePointer (ch), nullptr, samples);
            clearLine (pitchLine.getWritePointer (ch), length, pitchWrite, samples);
            pitchPrevious[ch] = 0.0f;
        }
        outputScan = { true, bad != 0 };
    }
    if (quiet || off)
    {
        pitchWrite = (pitchWrite + samples) % length;
        pitchQuiet = std::min (pitchQuiet + samples, length);
        return;
    }
    // Without feedback the line's input does not wait for its output: it is written first, for
    // as long a run as the longest tap cannot reach.
    const double longest = grain + base;
    const int ahead = (int) std::floor ((double) length - 2.0 - longest) - 1;
    const bool writeFirst = m.pitchFeedback == 0.0f && ahead >= 1 && grain > 0.0 && base >= 2.0;
    // Still grains written first blend by the first weight alone.
    if (still)
        std::fill (window, window + (writeFirst ? 1 : samples), (float) (0.5 - 0.5 * fastmath::cos (twoPi * first[0])));
    else if (steadyRatio)
        grainWindows (first[0], steadyStep, window, samples);
    else
        for (int i = 0; i < samples; ++i)
            window[i] = (float) (0.5 - 0.5 * fastmath::cos (twoPi * first[i]));
    // From here on the phases stand for the taps' delays.
    for (int i = 0; i < phaseCount; ++i)
    {
        first[i] = first[i] * grain + base;
        second[i] = second[i] * grain + base;
    }

    std::uint32_t bad = 0; // gathered as the passes write, for the strip's check
#if DUSKER_WIDE
    // Still grains written first take one pass for both channels where every read falls a
    // register and a place (9) or more behind its frame: what the block writes is then written
    // before it is read, as when the whole run is written first. A nearer tap leaves them to
    // the two passes below.
    if (still && writeFirst && widecurves::available() && shortestStillRead (length, first[0], second[0], window[0]) >= 9.0)
    {
        float* const lines[2] = { pitchLine.getWritePointer (0), pitchLine.getWritePointer (channels - 1) };
        for (int at = 0; at < samples; at += ahead)
        {
            const int n = std::min (ahead, samples - at);
            float* const x[2] = { buffer.getWritePointer (0) + at, buffer.getWritePointer (channels - 1) + at };
            bad |= stillGrainsRun (lines, channels, length, (pitchWrite + at) % length, first[0], second[0], window[0], x,
                                   steadyLevel ? nullptr : level + at, pitchLevel.getTargetValue(), n, pitchPrevious);
        }
        pitchQuiet = quietAfter (pitchLine, channels, pitchWrite, samples, pitchQuiet);
        pitchWrite = (pitchWrite + samples) % length;
        outputScan = { true, bad != 0 };
        return;
    }
#endif
    if (steadyLevel)
        nextValues (pitchLevel, level, samples);
    const float feedback = 0.78f * m.pitchFeedback;
    for (int ch = 0; ch < channels; ++ch)
    {
        float* x = buffer.getWritePointer (ch);
        float* line = pitchLine.getWritePointer (ch);
        if (writeFirst)
        {
            for (int at = 0; at < samples; at += ahead)
            {
                const int n = std::min (ahead, samples - at);
                const int start = (pitchWrite + at) % length;
                writeCurved (line, length, start, x + at, level + at, n);
                if (still)
                {
                    pitchPrevious[ch] = blendStillTaps (line, length, start, first[0], second[0], window[0], x + at,
                                                        level + at, n, bad);
                    continue;
                }
                float* tap1 = work.getWritePointer (2);
                float* tap2 = work.getWritePointer (3);
                readBehindRun (line, length, start, first + at, tap1, n);
                readBehindRun (line, length, start, second + at, tap2, n);
                for (int i = 0; i < n; ++i)
                {
                    const float y = window[at + i] * tap1[i] + (1.0f - window[at + i]) * tap2[i];
                    x[at + i] = x[at + i] + (y - x[at + i]) * level[at + i];
                    bad |= nonFinite (x[at + i]);
                }
                pitchPrevious[ch] = window[at + n - 1] * tap1[n - 1] + (1.0f - window[at + n - 1]) * tap2[n - 1];
            }
            continue;
        }
        for (int i = 0, w = pitchWrite; i < samples; ++i, w = w + 1 == length ? 0 : w + 1)
        {
            const int at = still ? 0 : i;
            const float tap1 = readBehind (line, length, w, first[at]);
            const float tap2 = readBehind (line, length, w, second[at]);
            const float y = window[i] * tap1 + (1.0f - window[i]) * tap2;
            const float input = x[i];
            line[w] = level[i] > 0.0f ? fastmath::tanh (input + feedback * pitchPrevious[ch]) : 0.0f;
            pitchPrevious[ch] = y;
            x[i] = input + (y - input) * level[i];
            bad |= nonFinite (x[i]);
        }
    }
    pitchQuiet = quietAfter (pitchLine, channels, pitchWrite, samples, pitchQuiet);
    pitchWrite = (pitchWrite + samples) % length;
    outputScan = { true, bad != 0 };
}

// The effect's line keeps each value before its tanh curve, which only the feedback's reads
// take: without feedback nothing reads the line, and no curve is worked out.
const LaneFx::EffectSteps& LaneFx::effectStepsFor (float e, const SoundModules& m) noexcept
{
    EffectSteps& s = effectSteps;
    const float knobs[3] = { e, m.effectRate, m.effectTone };
    if (std::equal (knobs, knobs + 3, s.knobs) && s.rate == rate)
        return s;
    s.ringStep = twoPi * 20.0 * std::pow (80.0, (double) e) / rate;
    s.depthStep = twoPi * 0.05 * std::pow (400.0, (double) m.effectRate) / rate;
    s.crushEvery = std::max ((int) (rate / (std::pow (0.015, (double) e) * 18000.0)), 1);
    s.crushSteps = std::pow (2.0f, 12.0f - 9.0f * e);
    s.toneCoef = (float) (1.0 - std::exp (-twoPi * std::min (450.0 * std::pow (42.0, (double) m.effectTone), 0.45 * rate) / rate));
    std::copy (knobs, knobs + 3, s.knobs);
    s.rate = rate;
    return s;
}

void LaneFx::effect (juce::AudioBuffer<float>& buffer, const SoundModules& m) noexcept
{
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int length = effectLine.getNumSamples();
    const int samples = buffer.getNumSamples();
    const float e = clamp01 (m.effectAmount);
    const int mode = std::clamp ((int) m.effectMode, 0, 2);
    const EffectSteps& steps = effectStepsFor (e, m);
    const double ringStep = steps.ringStep, depthStep = steps.depthStep;
    const int crushEvery = steps.crushEvery;
    const float crushSteps = steps.crushSteps, toneCoef = steps.toneCoef;
    const bool toneFilter = m.effectTone < 0.999f;
    const bool withDepth = m.effectDepth != 0.0f;
    const double delay = 0.027 * rate;
    const int run = unwrittenRun (std::clamp (delay, 1.0, (double) length - 2.0), samples);
    float* level = work.getWritePointer (0);
    float* ring = work.getWritePointer (1);
    float* depth = work.getWritePointer (2);
    double* depthAt = phases.data();
    // Silence into an empty line comes out as silence: only the oscillators and the level move.
    const bool quiet = effectQuiet >= length && crushHold[0] == 0.0f && crushHold[1] == 0.0f
                       && isSilent (buffer, channels, samples) && effectTone[0] == 0.0f && effectTone[1] == 0.0f;
    // Switched off with an empty line, its reads are +0 and it writes +0; only the tone states
    // follow the effect's values (crush holds too), and x keeps its own but for zero signs.
    const bool off = ! quiet && effectQuiet >= length && settledOff (effectLevel);
    const int start = effectWrite;
    const float feedback = 0.75f * m.effectFeedback;
    // A stereo ring without feedback or tone filter turns its sine in its own pass.
    bool turning = false;
#if DUSKER_WIDE
    turning = mode == 0 && ! toneFilter && channels == 2 && feedback == 0.0f && ! off && widecurves::available();
#endif
    // A settled smoother has nothing to step on: a quiet block reads no levels and the turning
    // ring takes the one value.
    const bool steady = ! effectLevel.isSmoothing();
    std::uint32_t bad = 0; // gathered as the passes write, for the strip's check
    for (int at = 0; at < samples; at += run)
    {
        const int n = std::min (run, samples - at);
        if (! steady || ! (quiet || turning))
            nextValues (effectLevel, level, n);
        const int firstTick = std::max (crushCounter, 0);
        crushCounter = counterAfter (crushCounter, crushEvery, n);
        const double depthStart = depthPhase;
        depthPhase = phasesteps::advanced (depthPhase, depthStep, twoPi, n);
        const double ringStart = ringPhase;
        ringPhase = phasesteps::advanced (ringPhase, ringStep, twoPi, n);
        if (quiet)
        {
            effectWrite = (effectWrite + n) % length;
            continue;
        }
        if (mode == 0 && ! turning)
            ringSines (ringStart, ringStep, ring, n);
        // With no depth the factor is exactly 1 whatever the sine, and multiplying by it
        // changes nothing.
        if (withDepth)
        {
            fastmath::sineRun (depthStart, depthStep, depthAt, n);
            for (int i = 0; i < n; ++i)
                depth[i] = (float) (1.0 - m.effectDepth * (0.5 + 0.5 * depthAt[i]));
        }

#if DUSKER_WIDE
        if (turning)
        {
            float* x[2] = { buffer.getWritePointer (0) + at, buffer.getWritePointer (1) + at };
            float* v[2] = { work.getWritePointer (4), work.getWritePointer (5) };
            // A run that does not wrap the line is written straight into it (its reads are done).
            const bool direct = effectWrite + n <= length;
            float* written[2] = { direct ? effectLine.getWritePointer (0) + effectWrite : work.getWritePointer (6),
                                  direct ? effectLine.getWritePointer (1) + effectWrite : ring };
            const fastmath::SineTurns sine (ringStart, ringStep);
            const float* d = withDepth ? depth : nullptr;
            bad |= steady ? widecurves::ringTurning (x, v, written, sine, d, effectLevel.getTargetValue(), n,
                                                     TailFollowers::readsFrom (n))
                          : widecurves::ringTurning (x, v, written, sine, d, level, n);
            if (! direct)
                for (int ch = 0; ch < 2; ++ch)
                    writeLine (effectLine.getWritePointer (ch), length, effectWrite, written[ch], n);
            effectTone.follow (v, channels, n, toneCoef);
            effectWrite = (effectWrite + n) % length;
            continue;
        }
#endif
        if (off)
        {
            // Without a tone filter only the last values reach the states, and the blend leaves
            // x + 0 whatever values the ring and the fold give, finite as they are and zeros for
            // a zero (a fold scaled past the float's range is not finite: it runs in full).
            float* v[2] = { work.getWritePointer (4), work.getWritePointer (5) };
            bool tailOnly = ! toneFilter && mode != 2;
            for (int ch = 0; ch < channels && tailOnly && mode == 1; ++ch)
                tailOnly = scaledFinite (buffer.getReadPointer (ch) + at, n, 1.0f + 15.0f * e);
            const int from = tailOnly ? std::max (n - 65, 0) : 0;
            for (int ch = 0; ch < channels; ++ch)
            {
                const float* x = buffer.getReadPointer (ch) + at;
                float* w = v[ch];
                const bool reads = feedback != 0.0f || holdsNegativeZero (x, n);
                for (int i = from; i < n; ++i)
                    w[i] = reads ? x[i] + feedback * 0.0f : x[i];
                effectCurve (w, from, n, mode, e, ring, firstTick, crushEvery, crushSteps, crushHold[ch], withDepth ? depth : nullptr);
            }
            if (toneFilter)
                toneFilters (v, channels, n, effectTone.settled(), toneCoef);
            else
                effectTone.follow (v, channels, n, toneCoef);
            for (int ch = 0; ch < channels; ++ch)
            {
                bad |= blendByNone (buffer.getWritePointer (ch) + at, tailOnly ? nullptr : v[ch], n);
                clearLine (effectLine.getWritePointer (ch), length, effectWrite, n);
            }
            effectWrite = (effectWrite + n) % length;
            continue;
        }

        for (int ch = 0; ch < channels; ++ch)
        {
            float* x = buffer.getWritePointer (ch) + at;
            float* line = effectLine.getWritePointer (ch);
            float* v = work.getWritePointer (4 + ch);
            // A run that does not wrap the line is written straight into it (its reads are done).
            const bool direct = effectWrite + n <= length;
            float* written = direct ? line + effectWrite : work.getWritePointer (6);
            // Without feedback the line's values come back only as zeros (it holds finite values:
            // a block that is not finite starts the strip afresh), which change nothing but the
            // sign of a negative zero.
            const bool reads = feedback != 0.0f || holdsNegativeZero (x, n);
            if (reads)
                readCurvedRun (line, length, effectWrite, delay, v, n);
            // The ring without a tone filter in one pass; its tone state follows v below.
            if (mode == 0 && ! toneFilter)
            {
                if (reads)
                    bad |= withDepth ? ringPass<true, true> (x, v, ring, depth, level, written, feedback, n)
                                     : ringPass<false, true> (x, v, ring, depth, level, written, feedback, n);
                else
                    bad |= withDepth ? ringPass<true, false> (x, v, ring, depth, level, written, feedback, n)
                                     : ringPass<false, false> (x, v, ring, depth, level, written, feedback, n);
                if (! direct)
                    writeLine (line, length, effectWrite, written, n);
                continue;
            }
            if (reads)
                for (int i = 0; i < n; ++i)
                    v[i] = x[i] + feedback * v[i];
            else
                std::copy (x, x + n, v);
            effectCurve (v, 0, n, mode, e, ring, firstTick, crushEvery, crushSteps, crushHold[ch], withDepth ? depth : nullptr);
        }
        float* v[2] = { work.getWritePointer (4), work.getWritePointer (5) };
        if (mode == 0 && ! toneFilter)
        {
            effectTone.follow (v, channels, n, toneCoef);
            effectWrite = (effectWrite + n) % length;
            continue;
        }
        if (toneFilter)
            toneFilters (v, channels, n, effectTone.settled(), toneCoef);
        else
            effectTone.follow (v, channels, n, toneCoef);
        for (int ch = 0; ch < channels; ++ch)
        {
            float* x = buffer.getWritePointer (ch) + at;
            float* line = effectLine.getWritePointer (ch);
            const bool direct = effectWrite + n <= length;
            float* written = direct ? line + effectWrite : work.getWritePointer (6);
            bad |= blendTowards (x, v[ch], level, written, n);
            if (! direct)
                writeLine (line, length, effectWrite, written, n);
        }
        effectWrite = (effectWrite + n) % length;
    }
    effectQuiet = quiet || off ? std::min (effectQuiet + samples, length) : quietAfter (effectLine, channels, start, samples, effectQuiet);
    outputScan = { true, bad != 0 };
}
} // namespace dusker
