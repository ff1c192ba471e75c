#include "mix/WideCurves.h"

#if DUSKER_WIDE
#include "mix/ChorusDesign.h"
#include "mix/FastMath.h"
#include "mix/SaturationCurve.h"
#include <algorithm>
#include <cmath>
#include <immintrin.h>

// Only these functions take the wider instructions; the program around them runs on any x86-64.
#define DUSKER_AVX2 __attribute__ ((target ("avx2")))
// The tanh passes also take the fused multiply-add, which every processor with AVX2 has.
#define DUSKER_AVX2_FMA __attribute__ ((target ("avx2,fma")))

namespace dusker::widecurves
{
namespace
{
bool detect() noexcept
{
    // Read before the constructors that might ask: set up the processor's answers first.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}

// Set while the program starts, so that the audio thread only reads it.
const bool wide = detect();

constexpr int width = 8;

DUSKER_AVX2 inline __m256 all (float v) noexcept { return _mm256_set1_ps (v); }

// v x x2 + c, rounded after each operation as the narrower forms round.
DUSKER_AVX2 inline __m256 polyStep (__m256 v, __m256 x2, float c) noexcept
{
    return _mm256_add_ps (_mm256_mul_ps (v, x2), all (c));
}

// FastMath's tanh: clamped where it rounds to +-1 (max and min keep NaN), its rational form.
DUSKER_AVX2 inline __m256 tanh8 (__m256 x) noexcept
{
    const __m256 c = _mm256_min_ps (all (7.90531110763549805f), _mm256_max_ps (all (-7.90531110763549805f), x));
    const __m256 x2 = _mm256_mul_ps (c, c);
    __m256 p = all (-2.76076847742355e-16f);
    p = polyStep (p, x2, 2.00018790482477e-13f);
    p = polyStep (p, x2, -8.60467152213735e-11f);
    p = polyStep (p, x2, 5.12229709037114e-08f);
    p = polyStep (p, x2, 1.48572235717979e-05f);
    p = polyStep (p, x2, 6.37261928875436e-04f);
    p = polyStep (p, x2, 4.89352455891786e-03f);
    __m256 q = all (1.19825839466702e-06f);
    q = polyStep (q, x2, 1.18534705686654e-04f);
    q = polyStep (q, x2, 2.26843463243900e-03f);
    q = polyStep (q, x2, 4.89352518554385e-03f);
    return _mm256_div_ps (_mm256_mul_ps (c, p), q);
}

// The tanh passes' own form of the curve: a shorter rational minimax form (x P(x^2) / Q(x^2),
// P of 4 terms and Q of 5, within 1.2e-7 in exact arithmetic on 0..7.9) with fused steps, kept
// inside +-1. A true division, not a reciprocal estimate: the estimate's bits differ between
// processor makers, and a render must not. Within 6e-7 of the exact value and 8e-7 of
// FastMath's tanh (the tests check both over a dense grid); tanh (+-0) keeps its sign and NaN
// passes through.
DUSKER_AVX2_FMA inline __m256 tanhQuick8 (__m256 x) noexcept
{
    const __m256 c = _mm256_min_ps (all (7.90531110763549805f), _mm256_max_ps (all (-7.90531110763549805f), x));
    const __m256 x2 = _mm256_mul_ps (c, c);
    __m256 p = all (1.14094401028707886e-05f);
    p = _mm256_fmadd_ps (p, x2, all (2.94803424400854579e-03f));
    p = _mm256_fmadd_ps (p, x2, all (1.29222433028458068e-01f));
    p = _mm256_fmadd_ps (p, x2, all (9.99999424356092575e-01f));
    __m256 q = all (2.45554755870234659e-07f);
    q = _mm256_fmadd_ps (q, x2, all (2.38327513070644493e-04f));
    q = _mm256_fmadd_ps (q, x2, all (2.38015660734660297e-02f));
    q = _mm256_fmadd_ps (q, x2, all (4.62553632393459044e-01f));
    q = _mm256_fmadd_ps (q, x2, all (1.0f));
    return _mm256_min_ps (all (1.0f), _mm256_max_ps (all (-1.0f), _mm256_div_ps (_mm256_mul_ps (c, p), q)));
}

// level > 0 ? v : +0
DUSKER_AVX2 inline __m256 gated (__m256 level, __m256 v) noexcept
{
    return _mm256_and_ps (_mm256_cmp_ps (_mm256_setzero_ps(), level, _CMP_LT_OQ), v);
}

DUSKER_AVX2 inline __m256i nonFinite8 (__m256 v) noexcept
{
    const __m256i exponent = _mm256_set1_epi32 (0x7F800000);
    return _mm256_cmpeq_epi32 (_mm256_and_si256 (_mm256_castps_si256 (v), exponent), exponent);
}

DUSKER_AVX2 inline std::uint32_t anySet (__m256i found) noexcept
{
    return (std::uint32_t) (_mm256_movemask_epi8 (found) != 0);
}

// A tail shorter than a register into a zeroed one's first places, and back.
DUSKER_AVX2 inline __m256 loadTail (const float* p, int count) noexcept
{
    alignas (32) float lanes[width] {};
    std::copy (p, p + count, lanes);
    return _mm256_load_ps (lanes);
}

DUSKER_AVX2 inline void storeTail (float* p, int count, __m256 v) noexcept
{
    alignas (32) float lanes[width];
    _mm256_store_ps (lanes, v);
    std::copy (lanes, lanes + count, p);
}

// count places (a whole register or a tail) from p + i, and back.
DUSKER_AVX2 inline __m256 at (const float* p, int i, int count) noexcept
{
    return count == width ? _mm256_loadu_ps (p + i) : loadTail (p + i, count);
}

DUSKER_AVX2 inline void put (float* p, int i, int count, __m256 value) noexcept
{
    if (count == width)
        _mm256_storeu_ps (p + i, value);
    else
        storeTail (p + i, count, value);
}

struct CurveLanes
{
    __m256 drive, crunch, bias, tanhBias, lift, output, mix;
};

DUSKER_AVX2 inline __m256 curveAt (const CurveLanes& c, __m256 in) noexcept
{
    const __m256 y = _mm256_mul_ps (_mm256_mul_ps (c.drive, in), c.crunch);
    const __m256 lifted = _mm256_add_ps (_mm256_mul_ps (c.lift, tanh8 (_mm256_mul_ps (y, y))), tanh8 (_mm256_add_ps (c.bias, y)));
    return _mm256_mul_ps (_mm256_sub_ps (lifted, c.tanhBias), c.output);
}

// in + (to - in) x level
DUSKER_AVX2 inline __m256 towards (__m256 in, __m256 to, __m256 level) noexcept
{
    return _mm256_add_ps (in, _mm256_mul_ps (_mm256_sub_ps (to, in), level));
}

} // namespace

bool available() noexcept { return wide; }

DUSKER_AVX2 void saturate (const SaturationCurve& curve, float* x, float* v, int n, bool blend) noexcept
{
    const CurveLanes c { all (curve.drive), all (curve.crunch), all (curve.bias), all (curve.tanhBias),
                         all (curve.lift),  all (curve.output), all (curve.mix) };
    for (int i = 0; i < n; i += width)
    {
        const int count = std::min (width, n - i);
        const __m256 in = at (x, i, count);
        const __m256 curved = curveAt (c, in);
        put (v, i, count, curved);
        if (blend)
            put (x, i, count, towards (in, curved, c.mix));
    }
}

DUSKER_AVX2_FMA std::uint32_t boomAdd (float* x, const float* shaped, const float* level, float scale, int n) noexcept
{
    const __m256 s = all (scale);
    __m256i found = _mm256_setzero_si256();
    for (int i = 0; i < n; i += width)
    {
        const int count = std::min (width, n - i);
        const __m256 added = _mm256_mul_ps (tanhQuick8 (at (shaped, i, count)), _mm256_mul_ps (at (level, i, count), s));
        const __m256 out = _mm256_add_ps (at (x, i, count), added);
        put (x, i, count, out);
        found = _mm256_or_si256 (found, nonFinite8 (out));
    }
    return anySet (found);
}

namespace
{
// One register of the chorus's pass, count places from i, with the delayed values before them.
DUSKER_AVX2_FMA inline __m256i chorusRegister (float* x, const float* delayed, const float* level, float* written, __m256 feedback,
                                           __m256 before, int i, int count) noexcept
{
    const __m256 in = at (x, i, count), l = at (level, i, count);
    put (written, i, count, gated (l, tanhQuick8 (_mm256_add_ps (in, _mm256_mul_ps (feedback, before)))));
    const __m256 moved = towards (in, at (delayed, i, count), l);
    put (x, i, count, moved);
    // Places past a tail hold zeros moved towards zeros: finite.
    return nonFinite8 (moved);
}
} // namespace

DUSKER_AVX2_FMA std::uint32_t chorus (float* x, const float* delayed, const float* level, float* written, float feedback,
                                  float previous, int n) noexcept
{
    if (n <= 0)
        return 0;
    const __m256 f = all (feedback);
    // The first register reads `previous` before the block's first delayed value.
    const int head = std::min (width, n);
    alignas (32) float first[width] {};
    first[0] = previous;
    std::copy (delayed, delayed + head - 1, first + 1);
    __m256i found = chorusRegister (x, delayed, level, written, f, _mm256_load_ps (first), 0, head);
    int i = head;
    // Two registers a step, so that their tanh chains overlap.
    for (; i + 2 * width <= n; i += 2 * width)
    {
        const __m256 in0 = _mm256_loadu_ps (x + i), in1 = _mm256_loadu_ps (x + i + width);
        const __m256 l0 = _mm256_loadu_ps (level + i), l1 = _mm256_loadu_ps (level + i + width);
        const __m256 t0 = tanhQuick8 (_mm256_add_ps (in0, _mm256_mul_ps (f, _mm256_loadu_ps (delayed + i - 1))));
        const __m256 t1 = tanhQuick8 (_mm256_add_ps (in1, _mm256_mul_ps (f, _mm256_loadu_ps (delayed + i + width - 1))));
        _mm256_storeu_ps (written + i, gated (l0, t0));
        _mm256_storeu_ps (written + i + width, gated (l1, t1));
        const __m256 moved0 = towards (in0, _mm256_loadu_ps (delayed + i), l0);
        const __m256 moved1 = towards (in1, _mm256_loadu_ps (delayed + i + width), l1);
        _mm256_storeu_ps (x + i, moved0);
        _mm256_storeu_ps (x + i + width, moved1);
        found = _mm256_or_si256 (found, _mm256_or_si256 (nonFinite8 (moved0), nonFinite8 (moved1)));
    }
    for (; i < n; i += width)
    {
        const int count = std::min (width, n - i);
        found = _mm256_or_si256 (found, chorusRegister (x, delayed, level, written, f, at (delayed - 1, i, count), i, count));
    }
    return anySet (found);
}

DUSKER_AVX2_FMA void gatedTanh (const float* x, const float* level, float* out, int n) noexcept
{
    for (int i = 0; i < n; i += width)
    {
        const int count = std::min (width, n - i);
        const __m256 l = at (level, i, count);
        // Where no level is up the gate writes +0 whatever the curve gives: it is left out.
        const bool closed = _mm256_movemask_ps (_mm256_cmp_ps (_mm256_setzero_ps(), l, _CMP_LT_OQ)) == 0;
        put (out, i, count, closed ? _mm256_setzero_ps() : gated (l, tanhQuick8 (at (x, i, count))));
    }
}

DUSKER_AVX2 std::uint32_t stillTaps (const float* a, const float* b, float f1, float f2, float w, float* out,
                                     const float* level, int n) noexcept
{
    const __m256 g1 = all (f1), g2 = all (f2), w1 = all (w), w2 = all (1.0f - w);
    __m256i found = _mm256_setzero_si256();
    for (int i = 0; i < n; i += width)
    {
        const int count = std::min (width, n - i);
        const __m256 a0 = at (a, i, count), a1 = at (a + 1, i, count), b0 = at (b, i, count), b1 = at (b + 1, i, count);
        const __m256 tap1 = _mm256_add_ps (a0, _mm256_mul_ps (_mm256_sub_ps (a1, a0), g1));
        const __m256 tap2 = _mm256_add_ps (b0, _mm256_mul_ps (_mm256_sub_ps (b1, b0), g2));
        const __m256 blend = _mm256_add_ps (_mm256_mul_ps (w1, tap1), _mm256_mul_ps (w2, tap2));
        const __m256 moved = towards (at (out, i, count), blend, at (level, i, count));
        put (out, i, count, moved);
        found = _mm256_or_si256 (found, nonFinite8 (moved));
    }
    return anySet (found);
}

DUSKER_AVX2 std::uint32_t ring (float* x, float* v, const float* ring, const float* depth, const float* level, float* written,
                                float feedback, bool withFeedback, int n) noexcept
{
    const __m256 f = all (feedback);
    __m256i found = _mm256_setzero_si256();
    for (int i = 0; i < n; i += width)
    {
        const int count = std::min (width, n - i);
        const __m256 in = at (x, i, count);
        __m256 y = _mm256_mul_ps (withFeedback ? _mm256_add_ps (in, _mm256_mul_ps (f, at (v, i, count))) : in, at (ring, i, count));
        if (depth != nullptr)
            y = _mm256_mul_ps (y, at (depth, i, count));
        const __m256 l = at (level, i, count);
        const __m256 moved = towards (in, y, l);
        put (v, i, count, y);
        put (written, i, count, gated (l, y));
        put (x, i, count, moved);
        found = _mm256_or_si256 (found, nonFinite8 (moved));
    }
    return anySet (found);
}

namespace
{
// The sweep's phasors and constants, four delays to a register.
struct SweepLanes
{
    __m256d rate, base, depth, one, turnCos, turnSin, re, im, length, steps;
};

// The next four swept reads, from the write positions w (inside the line) on: the delays from
// the sines, which turn on; the positions behind w, taking the length where they fall below
// zero (Wraps: some may); readBehind's operations. The whole part of a position is its floor,
// which for these (at least 0) is the truncation readBehind takes.
template <bool Wraps>
DUSKER_AVX2 inline __m128 sweptFour (const float* line, int length, __m256d w, SweepLanes& s) noexcept
{
    const __m256d delays = _mm256_mul_pd (s.rate, _mm256_add_pd (s.base, _mm256_mul_pd (s.depth, _mm256_add_pd (s.one, s.im))));
    const __m256d turned = _mm256_sub_pd (_mm256_mul_pd (s.re, s.turnCos), _mm256_mul_pd (s.im, s.turnSin));
    s.im = _mm256_add_pd (_mm256_mul_pd (s.re, s.turnSin), _mm256_mul_pd (s.im, s.turnCos));
    s.re = turned;
    __m256d position = _mm256_sub_pd (w, delays);
    if constexpr (Wraps)
        position = _mm256_add_pd (position, _mm256_and_pd (_mm256_cmp_pd (position, _mm256_setzero_pd(), _CMP_LT_OQ), s.length));
    const __m256d whole = _mm256_round_pd (position, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m128 f = _mm256_cvtpd_ps (_mm256_sub_pd (position, whole));
    const __m256d firstWhole = _mm256_permute4x64_pd (whole, 0);
    const int first = (int) _mm256_cvtsd_f64 (whole);
    __m128 x0, x1;
    // Neighbouring reads (the delay moves by less than a sample) come in two loads.
    if (_mm256_movemask_pd (_mm256_cmp_pd (whole, _mm256_add_pd (firstWhole, s.steps), _CMP_EQ_OQ)) == 0xF
        && (! Wraps || first + 4 < length))
    {
        x0 = _mm_loadu_ps (line + first);
        x1 = _mm_loadu_ps (line + first + 1);
    }
    else
    {
        alignas (16) int at[4];
        _mm_store_si128 ((__m128i*) at, _mm256_cvttpd_epi32 (whole));
        auto after = [length] (int k) { return Wraps && k + 1 == length ? 0 : k + 1; };
        x0 = _mm_setr_ps (line[at[0]], line[at[1]], line[at[2]], line[at[3]]);
        x1 = _mm_setr_ps (line[after (at[0])], line[after (at[1])], line[after (at[2])], line[after (at[3])]);
    }
    return _mm_add_ps (x0, _mm_mul_ps (_mm_sub_ps (x1, x0), f));
}

// Four write positions from write (inside the line) on, each wrapped inside the line.
DUSKER_AVX2 inline __m256d wrappedFour (int write, const SweepLanes& s) noexcept
{
    const __m256d w = _mm256_add_pd (_mm256_set1_pd ((double) write), s.steps);
    return _mm256_sub_pd (w, _mm256_and_pd (_mm256_cmp_pd (w, s.length, _CMP_GE_OQ), s.length));
}
} // namespace

namespace
{
// sweptReads for one or two lines side by side, so that the channels' chains overlap; each
// channel's own operations.
template <int Channels>
DUSKER_AVX2 void sweptReadsOf (const float* const* lines, int length, int write, fastmath::SineTurns* sines, double rate,
                               double base, double depth, float* const* out, int n) noexcept
{
    SweepLanes s[Channels];
    for (int c = 0; c < Channels; ++c)
        s[c] = { _mm256_set1_pd (rate), _mm256_set1_pd (base), _mm256_set1_pd (depth), _mm256_set1_pd (1.0),
                 _mm256_set1_pd (sines[c].turnCos), _mm256_set1_pd (sines[c].turnSin), _mm256_loadu_pd (sines[c].re),
                 _mm256_loadu_pd (sines[c].im), _mm256_set1_pd ((double) length), _mm256_setr_pd (0.0, 1.0, 2.0, 3.0) };
    int i = 0;
    // Where the write positions do not wrap in the run and stay ahead of the longest delay, no
    // position wraps: they are counted on in doubles (exact whole numbers).
    if (write + n + 3 < length && (double) write > chorusSweepReach (rate, base, depth).second)
    {
        const __m256d four = _mm256_set1_pd (4.0);
        __m256d w = _mm256_add_pd (_mm256_set1_pd ((double) write), s[0].steps);
        for (; i + 4 <= n; i += 4, w = _mm256_add_pd (w, four))
            for (int c = 0; c < Channels; ++c)
                _mm_storeu_ps (out[c] + i, sweptFour<false> (lines[c], length, w, s[c]));
        write += i;
    }
    for (; i + 4 <= n; i += 4, write = write + 4 < length ? write + 4 : write + 4 - length)
        for (int c = 0; c < Channels; ++c)
            _mm_storeu_ps (out[c] + i, sweptFour<true> (lines[c], length, wrappedFour (write, s[c]), s[c]));
    for (int c = 0; c < Channels && i < n; ++c)
    {
        // The tail's reads beyond the run fall inside the line too, and are left out.
        alignas (16) float last[4];
        _mm_store_ps (last, sweptFour<true> (lines[c], length, wrappedFour (write, s[c]), s[c]));
        std::copy (last, last + n - i, out[c] + i);
    }
    for (int c = 0; c < Channels; ++c)
    {
        _mm256_storeu_pd (sines[c].re, s[c].re);
        _mm256_storeu_pd (sines[c].im, s[c].im);
    }
}
} // namespace

DUSKER_AVX2 void sweptReads (const float* const* lines, int channels, int length, int write, fastmath::SineTurns* sines,
                             double rate, double base, double depth, float* const* out, int n) noexcept
{
    if (channels == 2)
        sweptReadsOf<2> (lines, length, write, sines, rate, base, depth, out, n);
    else
        sweptReadsOf<1> (lines, length, write, sines, rate, base, depth, out, n);
}

// The effect's ring with its sine turning: its own block, after the others.
namespace
{
DUSKER_AVX2 inline void turn (__m256d& re, __m256d& im, __m256d c, __m256d s) noexcept
{
    const __m256d turned = _mm256_sub_pd (_mm256_mul_pd (re, c), _mm256_mul_pd (im, s));
    im = _mm256_add_pd (_mm256_mul_pd (re, s), _mm256_mul_pd (im, c));
    re = turned;
}

// One register of the ring on one channel: Whole where it fills the register, else its first
// count places (the places past them hold zeros, which stay finite); v takes y where keepV.
// Returns the magnitude bits of what x took.
template <bool Whole, bool WithDepth>
DUSKER_AVX2 inline __m256i ringRegister (float* x, float* v, float* written, int i, int count, __m256 ring,
                                         const float* depth, __m256 l, __m256 gate, bool keepV) noexcept
{
    const __m256 in = Whole ? _mm256_loadu_ps (x + i) : at (x, i, count);
    __m256 y = _mm256_mul_ps (in, ring);
    if constexpr (WithDepth)
        y = _mm256_mul_ps (y, Whole ? _mm256_loadu_ps (depth + i) : at (depth, i, count));
    const __m256 moved = towards (in, y, l);
    if constexpr (Whole)
    {
        if (keepV)
            _mm256_storeu_ps (v + i, y);
        _mm256_storeu_ps (written + i, _mm256_and_ps (gate, y));
        _mm256_storeu_ps (x + i, moved);
    }
    else
    {
        put (v, i, count, y);
        put (written, i, count, _mm256_and_ps (gate, y));
        put (x, i, count, moved);
    }
    return _mm256_and_si256 (_mm256_castps_si256 (moved), _mm256_set1_epi32 (0x7FFFFFFF));
}

// The next register's eight sines, the first four from one phasor and the last four from a
// second, each turning on by eight steps, so that the two chains overlap.
struct RingPhasors
{
    __m256d reA, imA, reB, imB, c8, s8;

    DUSKER_AVX2 explicit RingPhasors (const fastmath::SineTurns& sine) noexcept
    {
        const double c = sine.turnCos, s = sine.turnSin;
        c8 = _mm256_set1_pd (c * c - s * s);
        s8 = _mm256_set1_pd (2.0 * c * s);
        reA = reB = _mm256_loadu_pd (sine.re);
        imA = imB = _mm256_loadu_pd (sine.im);
        turn (reB, imB, _mm256_set1_pd (c), _mm256_set1_pd (s));
    }

    DUSKER_AVX2 __m256 next() noexcept
    {
        const __m256 ring = _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm256_cvtpd_ps (imA)), _mm256_cvtpd_ps (imB), 1);
        turn (reA, imA, c8, s8);
        turn (reB, imB, c8, s8);
        return ring;
    }
};

// Steady: the level stands at steady throughout, and v takes y from the register holding vFrom on.
template <bool Steady, bool WithDepth>
DUSKER_AVX2 std::uint32_t ringTurns (float* const* x, float* const* v, float* const* written, const fastmath::SineTurns& sine,
                                     const float* depth, const float* level, float steady, int n, int vFrom) noexcept
{
    RingPhasors phasors (sine);
    const __m256 steadyLevel = all (steady);
    const __m256 steadyGate = _mm256_cmp_ps (_mm256_setzero_ps(), steadyLevel, _CMP_LT_OQ);
    __m256i largest = _mm256_setzero_si256();
    float* const x0 = x[0], * const x1 = x[1], * const v0 = v[0], * const v1 = v[1];
    float* const w0 = written[0], * const w1 = written[1];
    int i = 0;
    for (; i + width <= n; i += width)
    {
        const __m256 ring = phasors.next();
        const __m256 l = Steady ? steadyLevel : _mm256_loadu_ps (level + i);
        const __m256 gate = Steady ? steadyGate : _mm256_cmp_ps (_mm256_setzero_ps(), l, _CMP_LT_OQ);
        const bool keepV = ! Steady || i + width > vFrom;
        const __m256i a = ringRegister<true, WithDepth> (x0, v0, w0, i, width, ring, depth, l, gate, keepV);
        const __m256i b = ringRegister<true, WithDepth> (x1, v1, w1, i, width, ring, depth, l, gate, keepV);
        largest = _mm256_max_epi32 (largest, _mm256_max_epi32 (a, b));
    }
    if (i < n)
    {
        const int count = n - i;
        const __m256 ring = phasors.next();
        const __m256 l = Steady ? steadyLevel : at (level, i, count);
        const __m256 gate = Steady ? steadyGate : _mm256_cmp_ps (_mm256_setzero_ps(), l, _CMP_LT_OQ);
        const __m256i a = ringRegister<false, WithDepth> (x0, v0, w0, i, count, ring, depth, l, gate, true);
        const __m256i b = ringRegister<false, WithDepth> (x1, v1, w1, i, count, ring, depth, l, gate, true);
        largest = _mm256_max_epi32 (largest, _mm256_max_epi32 (a, b));
    }
    // Infinities and NaNs have the largest magnitude bits.
    return anySet (_mm256_cmpgt_epi32 (largest, _mm256_set1_epi32 (0x7F7FFFFF)));
}
} // namespace

DUSKER_AVX2 std::uint32_t ringTurning (float* const* x, float* const* v, float* const* written, const fastmath::SineTurns& sine,
                                       const float* depth, const float* level, int n) noexcept
{
    return depth != nullptr ? ringTurns<false, true> (x, v, written, sine, depth, level, 0.0f, n, 0)
                            : ringTurns<false, false> (x, v, written, sine, depth, level, 0.0f, n, 0);
}

DUSKER_AVX2 std::uint32_t ringTurning (float* const* x, float* const* v, float* const* written, const fastmath::SineTurns& sine,
                                       const float* depth, float level, int n, int vFrom) noexcept
{
    return depth != nullptr ? ringTurns<true, true> (x, v, written, sine, depth, nullptr, level, n, vFrom)
                            : ringTurns<true, false> (x, v, written, sine, depth, nullptr, level, n, vFrom);
}

// The dust's draws: their own block, after the others.
namespace
{
constexpr std::uint64_t draws48 = 0xffffffffffffull, drawA = 0x5deece66dull, drawC = 11;

// The generator's multiplier and increment for k draws at once.
constexpr std::uint64_t drawMultiplier (int k)
{
    std::uint64_t a = 1;
    for (int j = 0; j < k; ++j)
        a = (a * drawA) & draws48;
    return a;
}

constexpr std::uint64_t drawIncrement (int k)
{
    std::uint64_t c = 0;
    for (int j = 0; j < k; ++j)
        c = (c * drawA + drawC) & draws48;
    return c;
}

// (s x a + c) mod 2^48 in each of four 64-bit lanes, from the 32-bit halves' products.
DUSKER_AVX2 inline __m256i drawStep (__m256i s, __m256i aLow, __m256i aHigh, __m256i c) noexcept
{
    const __m256i cross = _mm256_add_epi64 (_mm256_mul_epu32 (_mm256_srli_epi64 (s, 32), aLow), _mm256_mul_epu32 (s, aHigh));
    const __m256i product = _mm256_add_epi64 (_mm256_mul_epu32 (s, aLow), _mm256_slli_epi64 (cross, 32));
    return _mm256_and_si256 (_mm256_add_epi64 (product, c), _mm256_set1_epi64x ((long long) draws48));
}
} // namespace

DUSKER_AVX2 void dust (std::uint64_t& state, float* out, float scale, int n) noexcept
{
    if (n <= 0)
        return;
    // Draws 0, 2, 4, 6 of each eight in `even`, 1, 3, 5, 7 in `odd`, eight draws a step.
    alignas (32) std::uint64_t first[8];
    std::uint64_t s = state & draws48;
    for (auto& f : first)
        f = s = (s * drawA + drawC) & draws48;
    __m256i even = _mm256_setr_epi64x ((long long) first[0], (long long) first[2], (long long) first[4], (long long) first[6]);
    __m256i odd = _mm256_setr_epi64x ((long long) first[1], (long long) first[3], (long long) first[5], (long long) first[7]);
    constexpr std::uint64_t a8 = drawMultiplier (8), c8 = drawIncrement (8);
    const __m256i aLow = _mm256_set1_epi64x ((long long) (a8 & 0xffffffffu)), aHigh = _mm256_set1_epi64x ((long long) (a8 >> 32));
    const __m256i c = _mm256_set1_epi64x ((long long) c8), low16 = _mm256_set1_epi32 (0xffff);
    const __m256 below1 = all (1.0f - 1.0f / 8388608.0f), one = all (1.0f), two = all (2.0f), s2 = all (scale);
    int i = 0;
    for (;; i += width)
    {
        const int count = std::min (width, n - i);
        // Each draw's bits 16..47 as 32-bit lanes in draw order, made floats in two halves of
        // 16 bits (each exact) whose sum rounds once, as the unsigned conversion rounds.
        const __m256i bits = _mm256_blend_epi32 (_mm256_srli_epi64 (even, 16), _mm256_slli_epi64 (_mm256_srli_epi64 (odd, 16), 32), 0xAA);
        const __m256 drawn = _mm256_add_ps (_mm256_mul_ps (_mm256_cvtepi32_ps (_mm256_srli_epi32 (bits, 16)), all (65536.0f)),
                                            _mm256_cvtepi32_ps (_mm256_and_si256 (bits, low16)));
        const __m256 u = _mm256_mul_ps (drawn, all (1.0f / 4294967296.0f));
        const __m256 kept = _mm256_blendv_ps (u, below1, _mm256_cmp_ps (u, one, _CMP_EQ_OQ));
        put (out, i, count, _mm256_mul_ps (_mm256_sub_ps (_mm256_mul_ps (two, kept), one), s2));
        if (i + width >= n)
        {
            alignas (32) std::uint64_t lanes[2][4];
            _mm256_store_si256 ((__m256i*) lanes[0], even);
            _mm256_store_si256 ((__m256i*) lanes[1], odd);
            const int last = count - 1;
            state = lanes[last % 2][last / 2];
            return;
        }
        even = drawStep (even, aLow, aHigh, c);
        odd = drawStep (odd, aLow, aHigh, c);
    }
}
} // namespace dusker::widecurves
#endif
