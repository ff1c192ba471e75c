#pragma once
// Fast forms of the curves and oscillators the modules evaluate once per sample. Bounds,
// checked over dense grids by the tests: tanh within 5e-7 of the exact value (a rational
// minimax form, exactly +-1 beyond +-7.9), sin and cos within 1e-9 for phases below 2^51
// turns. Written without branches, so that loops over blocks of them vectorise.
#include <cmath>
#include "core/Sse2.h"

namespace dusker::fastmath
{
inline float tanh (float x) noexcept
{
    // Beyond this tanh rounds to +-1 in float. NaN passes through.
    constexpr float edge = 7.90531110763549805f;
    float clamped = x < -edge ? -edge : x;
    clamped = clamped > edge ? edge : clamped;
    const float x2 = clamped * clamped;
    float p = -2.76076847742355e-16f;
    p = p * x2 + 2.00018790482477e-13f;
    p = p * x2 - 8.60467152213735e-11f;
    p = p * x2 + 5.12229709037114e-08f;
    p = p * x2 + 1.48572235717979e-05f;
    p = p * x2 + 6.37261928875436e-04f;
    p = p * x2 + 4.89352455891786e-03f;
    float q = 1.19825839466702e-06f;
    q = q * x2 + 1.18534705686654e-04f;
    q = q * x2 + 2.26843463243900e-03f;
    q = q * x2 + 4.89352518554385e-03f;
    return clamped * p / q;
}

#if DUSKER_SSE2
// tanh above's rational form on four values already within its edges (or NaN), with the same
// operations in the same order.
inline __m128 tanhWithin4 (__m128 clamped) noexcept
{
    const __m128 x2 = _mm_mul_ps (clamped, clamped);
    auto step = [x2] (__m128 v, float c) { return _mm_add_ps (_mm_mul_ps (v, x2), _mm_set1_ps (c)); };
    __m128 p = _mm_set1_ps (-2.76076847742355e-16f);
    p = step (p, 2.00018790482477e-13f);
    p = step (p, -8.60467152213735e-11f);
    p = step (p, 5.12229709037114e-08f);
    p = step (p, 1.48572235717979e-05f);
    p = step (p, 6.37261928875436e-04f);
    p = step (p, 4.89352455891786e-03f);
    __m128 q = _mm_set1_ps (1.19825839466702e-06f);
    q = step (q, 1.18534705686654e-04f);
    q = step (q, 2.26843463243900e-03f);
    q = step (q, 4.89352518554385e-03f);
    return _mm_div_ps (_mm_mul_ps (clamped, p), q);
}

// tanh above on four values at once (max and min keep x where it is NaN, as the comparisons
// above do): two operations for the clamp where the compiler's own form takes a dozen.
inline __m128 tanh4 (__m128 x) noexcept
{
    const __m128 edge = _mm_set1_ps (7.90531110763549805f);
    return tanhWithin4 (_mm_min_ps (edge, _mm_max_ps (_mm_set1_ps (-7.90531110763549805f), x)));
}

// tanh4 of values that are not negative (squares): only the upper edge can clamp.
inline __m128 tanhOfNonNegative4 (__m128 x) noexcept
{
    return tanhWithin4 (_mm_min_ps (_mm_set1_ps (7.90531110763549805f), x));
}
#endif

inline double sin (double x) noexcept
{
    constexpr double pi = 3.14159265358979323846, halfPi = pi / 2.0, twoPi = 2.0 * pi;
    // Adding and taking away 1.5 x 2^52 rounds to the nearest whole turn, as nearbyint does.
    constexpr double roundingShift = 6755399441055744.0;
    const double turns = x / twoPi;
    const double whole = std::abs (turns) < 2251799813685248.0 ? (turns + roundingShift) - roundingShift : turns;
    double r = x - twoPi * whole;   // -pi..pi
    r = r > halfPi ? pi - r : (r < -halfPi ? -pi - r : r);
    const double r2 = r * r;
    // Taylor to the 15th power on -pi/2..pi/2: the first left-out term is below 1e-9.
    double p = -1.0 / 1307674368000.0;
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

inline double cos (double x) noexcept
{
    return fastmath::sin (x + 1.57079632679489661923);
}

// sin (phase + k x step) for k = 0, 1, ...: four phasors seeded with the form above turn by
// 4 x step each, so a run costs a few multiplies a sample. Within 2e-9 of the form above
// (its own bound and the turning's rounding, below 1e-15 a step).
struct SineTurns
{
    alignas (16) double re[4];
    alignas (16) double im[4];
    double turnCos, turnSin;

    SineTurns (double phase, double step) noexcept
        : turnCos (std::cos (4.0 * step)), turnSin (std::sin (4.0 * step))
    {
        for (int j = 0; j < 4; ++j)
        {
            re[j] = fastmath::cos (phase + j * step);
            im[j] = fastmath::sin (phase + j * step);
        }
    }

    // The next four values; the phasors turn on past them.
    void next (double* out) noexcept
    {
#if DUSKER_SSE2
        // Two phasors to a register, with the same operations.
        const __m128d c = _mm_set1_pd (turnCos), s = _mm_set1_pd (turnSin);
        for (int j = 0; j < 4; j += 2)
        {
            const __m128d r = _mm_load_pd (re + j), i = _mm_load_pd (im + j);
            _mm_storeu_pd (out + j, i);
            _mm_store_pd (re + j, _mm_sub_pd (_mm_mul_pd (r, c), _mm_mul_pd (i, s)));
            _mm_store_pd (im + j, _mm_add_pd (_mm_mul_pd (r, s), _mm_mul_pd (i, c)));
        }
#else
        for (int j = 0; j < 4; ++j)
        {
            out[j] = im[j];
            const double r = re[j] * turnCos - im[j] * turnSin;
            im[j] = re[j] * turnSin + im[j] * turnCos;
            re[j] = r;
        }
#endif
    }
};

// out[k] = sin (phase + k x step) for k = 0 .. n-1, as SineTurns gives them.
inline void sineRun (double phase, double step, double* out, int n) noexcept
{
    SineTurns turns (phase, step);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        turns.next (out + i);
    for (int j = 0; i + j < n; ++j)
        out[i + j] = turns.im[j];
}
} // namespace dusker::fastmath
