#include "mix/WideCurves.h"

#if DUSKER_WIDE
#include "mix/SaturationCurve.h"
#include <algorithm>
#include <immintrin.h>

// Only these functions take the wider instructions; the program around them runs on any x86-64.
#define DUSKER_AVX2 __attribute__ ((target ("avx2")))

namespace dusker::widecurves
{
namespace
{
bool detect() noexcept
{
    // Read before the constructors that might ask: set up the processor's answers first.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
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

// One register of the chorus's pass, count places of it kept (a whole register or the tail).
DUSKER_AVX2 inline void chorusStep (__m256 in, __m256 before, __m256 d, __m256 l, __m256 feedback, float* written,
                                    float* x, int count, __m256i& found) noexcept
{
    const __m256 t = gated (l, tanh8 (_mm256_add_ps (in, _mm256_mul_ps (feedback, before))));
    const __m256 moved = towards (in, d, l);
    if (count == width)
    {
        _mm256_storeu_ps (written, t);
        _mm256_storeu_ps (x, moved);
    }
    else
    {
        storeTail (written, count, t);
        storeTail (x, count, moved);
    }
    // Places past a tail hold zeros moved towards zeros: finite.
    found = _mm256_or_si256 (found, nonFinite8 (moved));
}
} // namespace

bool available() noexcept { return wide; }

DUSKER_AVX2 void tanh (const float* x, float* out, int n) noexcept
{
    int i = 0;
    for (; i + width <= n; i += width)
        _mm256_storeu_ps (out + i, tanh8 (_mm256_loadu_ps (x + i)));
    if (i < n)
        storeTail (out + i, n - i, tanh8 (loadTail (x + i, n - i)));
}

DUSKER_AVX2 void saturate (const SaturationCurve& curve, float* x, float* v, int n, bool blend) noexcept
{
    const CurveLanes c { all (curve.drive), all (curve.crunch), all (curve.bias), all (curve.tanhBias),
                         all (curve.lift),  all (curve.output), all (curve.mix) };
    int i = 0;
    for (; i + width <= n; i += width)
    {
        const __m256 in = _mm256_loadu_ps (x + i);
        const __m256 curved = curveAt (c, in);
        _mm256_storeu_ps (v + i, curved);
        if (blend)
            _mm256_storeu_ps (x + i, towards (in, curved, c.mix));
    }
    if (i < n)
    {
        const __m256 in = loadTail (x + i, n - i);
        const __m256 curved = curveAt (c, in);
        storeTail (v + i, n - i, curved);
        if (blend)
            storeTail (x + i, n - i, towards (in, curved, c.mix));
    }
}

DUSKER_AVX2 std::uint32_t boomAdd (float* x, const float* shaped, const float* level, float scale, int n) noexcept
{
    const __m256 s = all (scale);
    __m256i found = _mm256_setzero_si256();
    int i = 0;
    for (; i + width <= n; i += width)
    {
        const __m256 out = _mm256_add_ps (_mm256_loadu_ps (x + i),
                                          _mm256_mul_ps (tanh8 (_mm256_loadu_ps (shaped + i)), _mm256_mul_ps (_mm256_loadu_ps (level + i), s)));
        _mm256_storeu_ps (x + i, out);
        found = _mm256_or_si256 (found, nonFinite8 (out));
    }
    if (i < n)
    {
        const int k = n - i;
        const __m256 out = _mm256_add_ps (loadTail (x + i, k),
                                          _mm256_mul_ps (tanh8 (loadTail (shaped + i, k)), _mm256_mul_ps (loadTail (level + i, k), s)));
        storeTail (x + i, k, out);
        found = _mm256_or_si256 (found, nonFinite8 (out));
    }
    return anySet (found);
}

DUSKER_AVX2 std::uint32_t chorus (float* x, const float* delayed, const float* level, float* written, float feedback,
                                  float previous, int n) noexcept
{
    if (n < 1)
        return 0;
    const __m256 f = all (feedback);
    __m256i found = _mm256_setzero_si256();
    // The first register reads `previous` before the block's first delayed value.
    const int first = std::min (n, width);
    alignas (32) float before[width] {};
    before[0] = previous;
    std::copy (delayed, delayed + first - 1, before + 1);
    chorusStep (loadTail (x, first), _mm256_load_ps (before), loadTail (delayed, first), loadTail (level, first), f, written, x,
          first, found);
    int i = first;
    for (; i + width <= n; i += width)
        chorusStep (_mm256_loadu_ps (x + i), _mm256_loadu_ps (delayed + i - 1), _mm256_loadu_ps (delayed + i),
              _mm256_loadu_ps (level + i), f, written + i, x + i, width, found);
    if (i < n)
    {
        const int k = n - i;
        chorusStep (loadTail (x + i, k), loadTail (delayed + i - 1, k), loadTail (delayed + i, k), loadTail (level + i, k), f,
              written + i, x + i, k, found);
    }
    return anySet (found);
}

DUSKER_AVX2 void gatedTanh (const float* x, const float* level, float* out, int n) noexcept
{
    int i = 0;
    for (; i + width <= n; i += width)
        _mm256_storeu_ps (out + i, gated (_mm256_loadu_ps (level + i), tanh8 (_mm256_loadu_ps (x + i))));
    if (i < n)
        storeTail (out + i, n - i, gated (loadTail (level + i, n - i), tanh8 (loadTail (x + i, n - i))));
}
} // namespace dusker::widecurves
#endif
