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

// FastMath's tanh's rational form on values already within its edges (or NaN), with its
// operations in its order.
DUSKER_AVX2 inline __m256 tanhWithin8 (__m256 c) noexcept
{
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

// FastMath's tanh: clamped where it rounds to +-1 (max and min keep NaN), its rational form.
DUSKER_AVX2 inline __m256 tanh8 (__m256 x) noexcept
{
    return tanhWithin8 (_mm256_min_ps (all (7.90531110763549805f), _mm256_max_ps (all (-7.90531110763549805f), x)));
}

// The tanh passes' full form of the curve: a shorter rational minimax form (x P(x^2) / Q(x^2),
// P of 4 terms and Q of 5, within 1.2e-7 in exact arithmetic on 0..7.9) with fused steps, kept
// inside +-1. A true division, not a reciprocal estimate: the estimate's bits differ between
// processor makers, and a render must not. Within 6e-7 of the exact value and 8e-7 of
// FastMath's tanh (the tests check both over a dense grid); tanh (+-0) keeps its sign and NaN
// passes through.
DUSKER_AVX2_FMA inline __m256 tanhRational8 (__m256 x) noexcept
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

// Below this every lane of a register takes an odd polynomial, without the division: most of a
// drum rack's tails are this quiet.
constexpr float smallTanh = 0.25f;

// x P(x^2), P a minimax form of 3 terms on |x| < 0.25 with fused steps: within 6.4e-8 of the
// exact value and 1.1e-7 of FastMath's tanh; zeros keep their sign.
DUSKER_AVX2_FMA inline __m256 tanhSmall8 (__m256 x) noexcept
{
    const __m256 x2 = _mm256_mul_ps (x, x);
    __m256 p = all (1.276223212480545e-01f);
    p = _mm256_fmadd_ps (p, x2, all (-3.331570029258728e-01f));
    p = _mm256_fmadd_ps (p, x2, all (9.9999862909317017e-01f));
    return _mm256_mul_ps (x, p);
}

// Each lane below the edge takes the small form, the others the full one: a value depends on
// its own x alone, so a render keeps its bits wherever the blocks put a sample in a register.
// A register whose lanes are all small (NaN is not) is spared the division.
DUSKER_AVX2_FMA inline __m256 tanhQuick8 (__m256 x) noexcept
{
    const __m256 small = _mm256_cmp_ps (_mm256_andnot_ps (all (-0.0f), x), all (smallTanh), _CMP_LT_OQ);
    const int lanes = _mm256_movemask_ps (small);
    if (lanes == 0xFF)
        return tanhSmall8 (x);
    const __m256 full = tanhRational8 (x);
    return lanes == 0 ? full : _mm256_blendv_ps (full, tanhSmall8 (x), small);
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
    // The square is not negative: only the upper edge can clamp it.
    const __m256 even = tanhWithin8 (_mm256_min_ps (all (7.90531110763549805f), _mm256_mul_ps (y, y)));
    const __m256 lifted = _mm256_add_ps (_mm256_mul_ps (c.lift, even), tanh8 (_mm256_add_ps (c.bias, y)));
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
    int i = 0;
    // Two registers a step, so that their chains overlap.
    for (; i + 2 * width <= n; i += 2 * width)
    {
        const __m256 in0 = _mm256_loadu_ps (x + i), in1 = _mm256_loadu_ps (x + i + width);
        const __m256 curved0 = curveAt (c, in0), curved1 = curveAt (c, in1);
        _mm256_storeu_ps (v + i, curved0);
        _mm256_storeu_ps (v + i + width, curved1);
        if (blend)
        {
            _mm256_storeu_ps (x + i, towards (in0, curved0, c.mix));
            _mm256_storeu_ps (x + i + width, towards (in1, curved1, c.mix));
        }
    }
    for (; i < n; i += width)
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

DUSKER_AVX2_FMA std::uint32_t boomAdd (float* x, const float* shaped, float gain, int n) noexcept
{
    const __m256 g = all (gain);
    __m256i found = _mm256_setzero_si256();
    for (int i = 0; i < n; i += width)
    {
        const int count = std::min (width, n - i);
        const __m256 out = _mm256_add_ps (at (x, i, count), _mm256_mul_ps (tanhQuick8 (at (shaped, i, count)), g));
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

namespace
{
// One segment of a stepped sweep: its first position w + g0 (w whole) and the steps by which
// later frames t fall behind it, w + g0 - t x slope - t (t - h) x bend, the fractions as floats.
struct SweepSegment
{
    int w;
    __m256 g0, slope, bend;
};

// The positions' fractions of a segment's register (frames: its frames t, curves: t (t - h)).
DUSKER_AVX2_FMA inline __m256 fractionsAt (const SweepSegment& s, __m256 frames, __m256 curves) noexcept
{
    return _mm256_fnmadd_ps (curves, s.bend, _mm256_fnmadd_ps (frames, s.slope, s.g0));
}

// Eight reads from frame j of a segment, where their whole parts may differ: wrapped round the
// line where they leave it.
DUSKER_AVX2_FMA inline __m256 steppedEight (const float* line, int length, const SweepSegment& s, int j, __m256 frames,
                                            __m256 curves) noexcept
{
    const __m256 g = fractionsAt (s, frames, curves);
    const __m256 whole = _mm256_floor_ps (g);
    const __m256 f = _mm256_sub_ps (g, whole);
    alignas (32) int at[width];
    _mm256_store_si256 ((__m256i*) at, _mm256_add_epi32 (_mm256_cvttps_epi32 (whole),
                                                         _mm256_add_epi32 (_mm256_set1_epi32 (s.w + j), _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7))));
    alignas (32) float x0[width], x1[width];
    for (int k = 0; k < width; ++k)
    {
        const int i0 = at[k] < 0 ? at[k] + length : at[k] >= length ? at[k] - length : at[k];
        x0[k] = line[i0];
        x1[k] = line[i0 + 1 < length ? i0 + 1 : 0];
    }
    const __m256 a = _mm256_load_ps (x0), b = _mm256_load_ps (x1);
    return _mm256_fmadd_ps (_mm256_sub_ps (b, a), f, a);
}

// Eight segments of a stepped sweep, laid out before they are read (four at a time, so that
// their chains of work overlap): the first position's whole part, the fractions' steps, and
// where a segment read straight on starts (-1 where its reads wrap round the line).
struct SweepPlan
{
    static constexpr int segments = 8;
    alignas (32) double sines[segments + 1]; // the exact sines at the segments' ends
    alignas (16) int w[segments], first[segments], single[segments]; // single: 1 where every position shares one whole part
    alignas (16) float g0[segments], slope[segments], bend[segments];
};

struct SweepShape
{
    __m256d rate, base, depth, centre, squared, perFrame, frameSteps, length, h;
    int lineLength, stride;
};

// The delays rate x (base + depth x (1 + sine)), with the exact path's operations.
DUSKER_AVX2 inline __m256d delayOf (__m256d sine, const SweepShape& s) noexcept
{
    return _mm256_mul_pd (s.rate, _mm256_add_pd (s.base, _mm256_mul_pd (s.depth, _mm256_add_pd (_mm256_set1_pd (1.0), sine))));
}

// Lays out four segments from the k-th on, the first of them starting start frames past write.
DUSKER_AVX2_FMA inline void planFour (SweepPlan& p, int k, double start, const SweepShape& s) noexcept
{
    const __m256d one = _mm256_set1_pd (1.0), zero = _mm256_setzero_pd();
    const __m256d from = delayOf (_mm256_load_pd (p.sines + k), s), to = delayOf (_mm256_loadu_pd (p.sines + k + 1), s);
    const __m256d slope = _mm256_mul_pd (_mm256_sub_pd (to, from), s.perFrame);
    // D'' = -step^2 (D - centre), taken midway.
    const __m256d half = _mm256_set1_pd (0.5);
    const __m256d bend = _mm256_mul_pd (_mm256_mul_pd (_mm256_set1_pd (-0.5), s.squared),
                                        _mm256_sub_pd (_mm256_mul_pd (half, _mm256_add_pd (from, to)), s.centre));
    // The segments' first positions, behind their write positions, inside the line.
    __m256d position = _mm256_sub_pd (_mm256_add_pd (_mm256_set1_pd (start), s.frameSteps), from);
    position = _mm256_add_pd (position, _mm256_and_pd (_mm256_cmp_pd (position, zero, _CMP_LT_OQ), s.length));
    position = _mm256_sub_pd (position, _mm256_and_pd (_mm256_cmp_pd (position, s.length, _CMP_GE_OQ), s.length));
    const __m256d w = _mm256_round_pd (position, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256d g0 = _mm256_sub_pd (position, w);
    // Every position of a segment lies within [lowest, highest] past w: -t (t - h) x bend lies
    // between 0 and the lift, h^2 / 4 x bend.
    const __m256d last = _mm256_sub_pd (g0, _mm256_mul_pd (_mm256_sub_pd (s.h, one), slope));
    const __m256d lift = _mm256_mul_pd (_mm256_mul_pd (bend, _mm256_set1_pd (0.25)), _mm256_mul_pd (s.h, s.h));
    const __m256d lowest = _mm256_add_pd (_mm256_min_pd (g0, last), _mm256_min_pd (zero, lift));
    const __m256d highest = _mm256_add_pd (_mm256_max_pd (g0, last), _mm256_max_pd (zero, lift));
    const __m256d whole = _mm256_round_pd (lowest, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    const __m256d first = _mm256_add_pd (w, whole);
    // Straight on where the positions span at most two whole numbers and the reads stay inside.
    const __m256d straight = _mm256_and_pd (_mm256_and_pd (_mm256_cmp_pd (highest, _mm256_add_pd (whole, _mm256_set1_pd (2.0)), _CMP_LT_OQ),
                                                           _mm256_cmp_pd (first, zero, _CMP_GE_OQ)),
                                            _mm256_cmp_pd (_mm256_add_pd (first, _mm256_add_pd (s.h, one)), s.length, _CMP_LT_OQ));
    _mm_store_si128 ((__m128i*) (p.w + k), _mm256_cvttpd_epi32 (w));
    _mm_store_si128 ((__m128i*) (p.first + k), _mm256_cvttpd_epi32 (_mm256_blendv_pd (_mm256_set1_pd (-1.0), first, straight)));
    _mm_store_si128 ((__m128i*) (p.single + k), _mm256_cvttpd_epi32 (_mm256_and_pd (_mm256_cmp_pd (highest, _mm256_add_pd (whole, one), _CMP_LT_OQ), one)));
    _mm_store_ps (p.g0 + k, _mm256_cvtpd_ps (_mm256_sub_pd (g0, _mm256_and_pd (straight, whole))));
    _mm_store_ps (p.slope + k, _mm256_cvtpd_ps (slope));
    _mm_store_ps (p.bend + k, _mm256_cvtpd_ps (bend));
}

// The slow sweep's reads: the exact delays every h frames (as the exact path works them out at
// those frames) and a parabola between each two that bends as the sweep bends midway
// (chorusStepFrames), eight reads to a register; the channels side by side. A segment whose
// positions span at most two whole numbers (the usual case: the delay moves by well under a
// sample in it) reads its line straight on, each read from one place or the next (from one
// place alone where they share one whole number).
template <int Channels>
DUSKER_AVX2_FMA void steppedReadsOf (const float* const* lines, int length, int write, const double* phases, double step, int h,
                                     double rate, double base, double depth, float* const* out, int n) noexcept
{
    constexpr int ahead = SweepPlan::segments;
    const double stride = h * step;
    const SweepShape shape { _mm256_set1_pd (rate), _mm256_set1_pd (base), _mm256_set1_pd (depth), _mm256_set1_pd (rate * (base + depth)),
                             _mm256_set1_pd (step * step), _mm256_set1_pd (1.0 / h), // exact: h is a power of two
                             _mm256_setr_pd (0.0, h, 2.0 * h, 3.0 * h), _mm256_set1_pd ((double) length), _mm256_set1_pd ((double) h), length, h };
    // The exact sines at the segments' ends: the first here, the rest turned out four at a time.
    SweepPlan plans[Channels];
    fastmath::SineTurns turns[2] = { { phases[0] + stride, stride }, { phases[Channels - 1] + stride, stride } };
    for (int c = 0; c < Channels; ++c)
        plans[c].sines[ahead] = fastmath::sin (phases[c]);
    // The frames t of each register in a segment and t (t - h), whole numbers exact as floats,
    // made once: converted in the loop, each would wait for the register before it.
    __m256 frames[64 / width], curves[64 / width];
    frames[0] = _mm256_setr_ps (0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f);
    for (int k = 1; k < h / width; ++k)
        frames[k] = _mm256_add_ps (frames[k - 1], all ((float) width));
    for (int k = 0; k < h / width; ++k)
        curves[k] = _mm256_mul_ps (frames[k], _mm256_sub_ps (frames[k], all ((float) h)));
    for (int t0 = 0; t0 < n; t0 += ahead * h)
    {
        for (int c = 0; c < Channels; ++c)
        {
            SweepPlan& p = plans[c];
            p.sines[0] = p.sines[ahead];
            turns[c].next (p.sines + 1);
            turns[c].next (p.sines + 5);
            planFour (p, 0, (double) (write + t0), shape);
            planFour (p, 4, (double) (write + t0 + 4 * h), shape);
        }
        const int count = std::min (ahead, (n - t0 + h - 1) / h);
        for (int k = 0; k < count; ++k)
            for (int c = 0; c < Channels; ++c)
            {
                const SweepPlan& p = plans[c];
                const int t = t0 + k * h, frameCount = std::min (h, n - t);
                const SweepSegment seg { p.w[k], all (p.g0[k]), all (p.slope[k]), all (p.bend[k]) };
                const float* line = lines[c];
                float* to = out[c] + t;
                const int first = p.first[k];
                if (first >= 0 && p.single[k] == 1)
                    for (int j = 0, r = 0; j < frameCount; j += width, ++r)
                    {
                        const __m256 f = fractionsAt (seg, frames[r], curves[r]);
                        const float* from = line + first + j;
                        const __m256 a = _mm256_loadu_ps (from), b = _mm256_loadu_ps (from + 1);
                        const __m256 read = _mm256_fmadd_ps (_mm256_sub_ps (b, a), f, a);
                        if (j + width <= frameCount)
                            _mm256_storeu_ps (to + j, read);
                        else
                            put (to, j, frameCount - j, read);
                    }
                else if (first >= 0)
                    for (int j = 0, r = 0; j < frameCount; j += width, ++r)
                    {
                        // The positions past line + first lie in [0, 2): those past 1 read one on.
                        const __m256 g = fractionsAt (seg, frames[r], curves[r]);
                        const __m256 on = _mm256_cmp_ps (g, all (1.0f), _CMP_GE_OQ);
                        const __m256 f = _mm256_sub_ps (g, _mm256_and_ps (on, all (1.0f)));
                        const float* from = line + first + j;
                        const __m256 x0 = _mm256_loadu_ps (from), x1 = _mm256_loadu_ps (from + 1), x2 = _mm256_loadu_ps (from + 2);
                        const __m256 a = _mm256_blendv_ps (x0, x1, on), b = _mm256_blendv_ps (x1, x2, on);
                        const __m256 read = _mm256_fmadd_ps (_mm256_sub_ps (b, a), f, a);
                        if (j + width <= frameCount)
                            _mm256_storeu_ps (to + j, read);
                        else
                            put (to, j, frameCount - j, read);
                    }
                else
                    for (int j = 0, r = 0; j < frameCount; j += width, ++r)
                        put (to, j, std::min (width, frameCount - j), steppedEight (line, length, seg, j, frames[r], curves[r]));
            }
    }
}
} // namespace

DUSKER_AVX2 void sweptReads (const float* const* lines, int channels, int length, int write, const double* phases, double step,
                             double rate, double base, double depth, float* const* out, int n) noexcept
{
    if (const int h = chorusStepFrames (rate, depth, step); h > 0)
    {
        if (channels == 2)
            steppedReadsOf<2> (lines, length, write, phases, step, h, rate, base, depth, out, n);
        else
            steppedReadsOf<1> (lines, length, write, phases, step, h, rate, base, depth, out, n);
        return;
    }
    fastmath::SineTurns sines[2] = { { phases[0], step }, { phases[channels - 1], step } };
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
constexpr int drawsAStep = 16; // four registers of four states

// The generator's multiplier and increment for k = 0 .. 16 draws at once.
struct DrawJumps
{
    std::uint64_t a[drawsAStep + 1], c[drawsAStep + 1];
};

constexpr DrawJumps drawJumps()
{
    DrawJumps j {};
    j.a[0] = 1;
    for (int k = 1; k <= drawsAStep; ++k)
    {
        j.a[k] = (j.a[k - 1] * drawA) & draws48;
        j.c[k] = (j.c[k - 1] * drawA + drawC) & draws48;
    }
    return j;
}

constexpr DrawJumps jumps = drawJumps();

// s x a + c in each of four 64-bit lanes, s holding the 48-bit state in its top 48 bits (so
// the lane's wrap is the generator's), from three of the 32-bit halves' products.
DUSKER_AVX2 inline __m256i drawStep (__m256i s, __m256i aLow, __m256i aHigh, __m256i c) noexcept
{
    const __m256i cross = _mm256_add_epi64 (_mm256_mul_epu32 (_mm256_srli_epi64 (s, 32), aLow), _mm256_mul_epu32 (s, aHigh));
    return _mm256_add_epi64 (_mm256_add_epi64 (_mm256_mul_epu32 (s, aLow), c), _mm256_slli_epi64 (cross, 32));
}

// Eight values from the states of draws 0, 2, 4, 6 (evens) and 1, 3, 5, 7 (odds), as
// nextFloat makes them: each draw's top 32 bits (its lane's upper half) made a float in two
// halves of 16 bits, whose fused sum rounds once as the unsigned conversion rounds; a float
// that rounds to 2^32 kept just below; then 2 u - 1, whose fused form rounds as the two steps
// do (2 u is exact), times the scale.
DUSKER_AVX2_FMA inline __m256 dustOf (__m256i evens, __m256i odds, __m256 scale) noexcept
{
    const __m256i bits = _mm256_blend_epi32 (_mm256_srli_epi64 (evens, 32), odds, 0xAA);
    const __m256 drawn = _mm256_fmadd_ps (_mm256_cvtepi32_ps (_mm256_srli_epi32 (bits, 16)), all (65536.0f),
                                          _mm256_cvtepi32_ps (_mm256_and_si256 (bits, _mm256_set1_epi32 (0xffff))));
    const __m256 top = all (4294967296.0f);
    const __m256 kept = _mm256_blendv_ps (drawn, all (4294967296.0f - 512.0f), _mm256_cmp_ps (drawn, top, _CMP_EQ_OQ));
    return _mm256_mul_ps (_mm256_fmsub_ps (kept, all (1.0f / 2147483648.0f), all (1.0f)), scale);
}
} // namespace

DUSKER_AVX2_FMA void dust (std::uint64_t& state, float* out, float scale, int n) noexcept
{
    if (n <= 0)
        return;
    // The first sixteen states each from the seed (not one after another), in four registers:
    // draws 0, 2, 4, 6; 1, 3, 5, 7; 8, 10, 12, 14; 9, 11, 13, 15. Each step moves them all on
    // by sixteen draws, so their four chains overlap.
    const std::uint64_t s = state & draws48;
    std::uint64_t first[drawsAStep];
    for (int k = 0; k < drawsAStep; ++k)
        first[k] = ((s * jumps.a[k + 1] + jumps.c[k + 1]) & draws48) << 16;
    __m256i r[4];
    for (int j = 0; j < 4; ++j)
    {
        const std::uint64_t* f = first + 8 * (j / 2) + j % 2;
        r[j] = _mm256_setr_epi64x ((long long) f[0], (long long) f[2], (long long) f[4], (long long) f[6]);
    }
    const std::uint64_t a = jumps.a[drawsAStep];
    const __m256i aLow = _mm256_set1_epi64x ((long long) (a & 0xffffffffu)), aHigh = _mm256_set1_epi64x ((long long) (a >> 32));
    const __m256i c = _mm256_set1_epi64x ((long long) (jumps.c[drawsAStep] << 16));
    const __m256 s2 = all (scale);
    int i = 0;
    for (;; i += drawsAStep)
    {
        if (i + drawsAStep > n)
        {
            put (out, i, std::min (width, n - i), dustOf (r[0], r[1], s2));
            if (n - i > width)
                put (out, i + width, n - i - width, dustOf (r[2], r[3], s2));
            break;
        }
        _mm256_storeu_ps (out + i, dustOf (r[0], r[1], s2));
        _mm256_storeu_ps (out + i + width, dustOf (r[2], r[3], s2));
        if (i + drawsAStep == n)
            break;
        for (auto& v : r)
            v = drawStep (v, aLow, aHigh, c);
    }
    // The generator is left at the last draw's state.
    alignas (32) std::uint64_t lanes[4][4];
    for (int j = 0; j < 4; ++j)
        _mm256_store_si256 ((__m256i*) lanes[j], r[j]);
    const int last = (n - 1) % drawsAStep;
    state = lanes[(last / 8) * 2 + last % 2][(last % 8) / 2] >> 16;
}

// The still grains' pass: its own block, after the others.
namespace
{
// Which taps a still blend reads (a tap of weight below unreadWeight is left out), and whether
// the one it reads has weight 1, which multiplies nothing.
enum class Taps
{
    both,
    first,
    second,
    firstAtOne,
    secondAtOne
};

struct StillLanes
{
    __m256 g1, g2, w1, w2;
};

// v0 + (v1 - v0) x g
DUSKER_AVX2 inline __m256 lerp (__m256 v0, __m256 v1, __m256 g) noexcept
{
    return _mm256_add_ps (v0, _mm256_mul_ps (_mm256_sub_ps (v1, v0), g));
}

// stillTaps' blend of count places from i, or one tap's share of it alone.
template <Taps Read>
DUSKER_AVX2 inline __m256 stillBlend (const float* a, const float* b, int i, int count, const StillLanes& s) noexcept
{
    if constexpr (Read == Taps::both)
        return _mm256_add_ps (_mm256_mul_ps (s.w1, lerp (at (a, i, count), at (a + 1, i, count), s.g1)),
                              _mm256_mul_ps (s.w2, lerp (at (b, i, count), at (b + 1, i, count), s.g2)));
    if constexpr (Read == Taps::first || Read == Taps::firstAtOne)
    {
        const __m256 tap = lerp (at (a, i, count), at (a + 1, i, count), s.g1);
        return Read == Taps::first ? _mm256_mul_ps (s.w1, tap) : tap;
    }
    const __m256 tap = lerp (at (b, i, count), at (b + 1, i, count), s.g2);
    return Read == Taps::second ? _mm256_mul_ps (s.w2, tap) : tap;
}

// One register of both passes for every channel, count places from i (Whole: a full one):
// every channel's values loaded before any is stored, so that their chains run side by side.
// Each channel's bad adds v - v, +0 where v is finite and NaN where it is not, which stays.
template <int Channels, Taps Read, bool Steady, bool Whole>
DUSKER_AVX2_FMA inline void stillRegister (float* const* line, const float* const* a, const float* const* b, float* const* x,
                                           const float* level, __m256 held, bool heldOpen, const StillLanes& s, int i, int count,
                                           __m256* bad) noexcept
{
    const int places = Whole ? width : count;
    const __m256 l = Steady ? held : at (level, i, places);
    const __m256 gate = _mm256_cmp_ps (_mm256_setzero_ps(), l, _CMP_LT_OQ);
    // Where no level is up the gate writes +0 whatever the curve gives: it is left out. A
    // steady level that is up lets every value through.
    const bool open = Steady ? heldOpen : _mm256_movemask_ps (gate) != 0;
    __m256 in[Channels], blend[Channels], curved[Channels];
    for (int c = 0; c < Channels; ++c)
    {
        in[c] = at (x[c], i, places);
        blend[c] = stillBlend<Read> (a[c], b[c], i, places, s);
    }
    for (int c = 0; c < Channels; ++c)
        curved[c] = ! open ? _mm256_setzero_ps() : Steady ? tanhQuick8 (in[c]) : _mm256_and_ps (gate, tanhQuick8 (in[c]));
    for (int c = 0; c < Channels; ++c)
    {
        const __m256 moved = towards (in[c], blend[c], l);
        put (line[c], i, places, curved[c]);
        put (x[c], i, places, moved);
        bad[c] = _mm256_add_ps (bad[c], _mm256_sub_ps (moved, moved));
    }
}

template <int Channels, Taps Read, bool Steady>
DUSKER_AVX2_FMA std::uint32_t stillGrainsOf (float* const* x, const StillRun& r, const float* level, float steady, int n) noexcept
{
    const StillLanes s { all (r.f1), all (r.f2), all (r.w), all (1.0f - r.w) };
    // Local copies: the stores below may alias anything reached through a pointer.
    float* const line[2] = { r.line[0], r.line[1] };
    const float* const a[2] = { r.a[0], r.a[1] };
    const float* const b[2] = { r.b[0], r.b[1] };
    float* const out[2] = { x[0], x[Channels - 1] };
    const __m256 held = all (steady);
    const bool heldOpen = 0.0f < steady;
    __m256 bad[Channels];
    for (auto& v : bad)
        v = _mm256_setzero_ps();
    int i = 0;
    for (; i + width <= n; i += width)
        stillRegister<Channels, Read, Steady, true> (line, a, b, out, level, held, heldOpen, s, i, width, bad);
    if (i < n)
        stillRegister<Channels, Read, Steady, false> (line, a, b, out, level, held, heldOpen, s, i, n - i, bad);
    const __m256 both = Channels == 2 ? _mm256_add_ps (bad[0], bad[Channels - 1]) : bad[0];
    return (std::uint32_t) (_mm256_movemask_ps (_mm256_cmp_ps (both, both, _CMP_UNORD_Q)) != 0);
}

template <Taps Read>
DUSKER_AVX2_FMA std::uint32_t stillGrainsReading (float* const* x, int channels, const StillRun& r, const float* level, float steady,
                                                  int n) noexcept
{
    if (channels == 2)
        return level == nullptr ? stillGrainsOf<2, Read, true> (x, r, level, steady, n) : stillGrainsOf<2, Read, false> (x, r, level, steady, n);
    return level == nullptr ? stillGrainsOf<1, Read, true> (x, r, level, steady, n) : stillGrainsOf<1, Read, false> (x, r, level, steady, n);
}
} // namespace

DUSKER_AVX2_FMA std::uint32_t stillGrains (float* const* x, int channels, const StillRun& run, const float* level, float steady,
                                           int n) noexcept
{
    const float w1 = run.w, w2 = 1.0f - run.w;
    if (std::abs (w1) < unreadWeight)
        return w2 == 1.0f ? stillGrainsReading<Taps::secondAtOne> (x, channels, run, level, steady, n)
                          : stillGrainsReading<Taps::second> (x, channels, run, level, steady, n);
    if (std::abs (w2) < unreadWeight)
        return w1 == 1.0f ? stillGrainsReading<Taps::firstAtOne> (x, channels, run, level, steady, n)
                          : stillGrainsReading<Taps::first> (x, channels, run, level, steady, n);
    return stillGrainsReading<Taps::both> (x, channels, run, level, steady, n);
}
} // namespace dusker::widecurves
#endif
