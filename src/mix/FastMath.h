#pragma once
// Fast forms of the curves and oscillators the modules evaluate once per sample. Bounds,
// checked over dense grids by the tests: tanh within 5e-7 of the exact value (a rational
// minimax form, exactly +-1 beyond +-7.9), sin and cos within 1e-9 for phases below 2^51
// turns. Written without branches, so that loops over blocks of them vectorise.
#include <cmath>
#include <cstdint>
#include <cstring>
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

// std::round on four values, bit for bit (halves away from zero, the sign of a zero, NaN and
// the infinities kept): the magnitude rounds to the nearest even whole by adding and taking
// away 2^23, then a half that went down goes up.
inline __m128 round4 (__m128 x) noexcept
{
    const __m128 signBit = _mm_set1_ps (-0.0f), big = _mm_set1_ps (8388608.0f);
    const __m128 a = _mm_andnot_ps (signBit, x);
    const __m128 small = _mm_cmplt_ps (a, big); // false for NaN, the infinities and wholes
    __m128 r = _mm_sub_ps (_mm_add_ps (a, big), big);
    r = _mm_add_ps (r, _mm_and_ps (_mm_cmpeq_ps (_mm_sub_ps (a, r), _mm_set1_ps (0.5f)), _mm_set1_ps (1.0f)));
    r = _mm_or_ps (_mm_and_ps (small, r), _mm_andnot_ps (small, a));
    return _mm_or_ps (r, _mm_and_ps (signBit, x));
}

// tanh4 of values that are not negative (squares): only the upper edge can clamp.
inline __m128 tanhOfNonNegative4 (__m128 x) noexcept
{
    return tanhWithin4 (_mm_min_ps (_mm_set1_ps (7.90531110763549805f), x));
}
#endif

// 2^x for x in -126 .. 127 (clamped there; NaN gives NaN): the whole part goes to the exponent
// bits, the rest through the Taylor series of e^(r ln 2) on -1/2..1/2. Within 3e-7 of the exact
// value, relatively.
inline float exp2 (float x) noexcept
{
    constexpr float shift = 12582912.0f; // 1.5 x 2^23: adding and taking away rounds to whole
    float clamped = x < -126.0f ? -126.0f : x;
    clamped = clamped > 127.0f ? 127.0f : clamped;
    const float whole = (clamped + shift) - shift;
    const float r = clamped - whole; // -1/2..1/2
    float p = 1.5252733804059841e-5f;
    p = p * r + 1.5403530393381606e-4f;
    p = p * r + 1.3333558146428443e-3f;
    p = p * r + 9.6181291076284772e-3f;
    p = p * r + 5.5504108664821580e-2f;
    p = p * r + 2.4022650695910071e-1f;
    p = p * r + 6.9314718055994531e-1f;
    p = p * r + 1.0f;
    const auto bits = (std::uint32_t) ((int) whole + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return p * scale;
}

// log2 x for normal positive x: the exponent bits, and the mantissa (taken to sqrt(1/2)..sqrt(2))
// through 2 atanh ((m - 1) / (m + 1)) / ln 2 to the ninth power, that share within 2e-7.
inline float log2 (float x) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    int exponent = (int) ((bits >> 23) & 0xFF) - 127;
    bits = (bits & 0x007FFFFFu) | 0x3F800000u; // the mantissa, 1..2
    float m;
    std::memcpy (&m, &bits, sizeof m);
    const bool high = m > 1.41421356f;
    m = high ? m * 0.5f : m;
    exponent += high ? 1 : 0;
    const float s = (m - 1.0f) / (m + 1.0f), s2 = s * s;
    float p = 2.0f / 9.0f;
    p = p * s2 + 2.0f / 7.0f;
    p = p * s2 + 2.0f / 5.0f;
    p = p * s2 + 2.0f / 3.0f;
    p = p * s2 + 2.0f;
    return (float) exponent + s * p * 1.44269504f;
}

// 10^(db / 20) and 20 log10 (gain), through the forms above: the level curves the dynamics
// evaluate once a sample. Within 1e-6 relative for -180 .. 180 dB, and 2e-5 dB for gains of
// 1e-9 .. 1e9 (the float rounding of the scaled argument).
inline float gainFromDb (float db) noexcept { return fastmath::exp2 (db * 0.166096404744368f); }
inline float dbFromGain (float gain) noexcept { return fastmath::log2 (gain) * 6.02059991327962f; }

// asin (sin x) x 2 / pi, the triangle wave through -1..1 with sin's period and phase, for
// |x| below 2^23: 4 |u - round u| - 1 with u = x / 2 pi + 1/4. Within 1e-5 of the exact value
// where |x| is below 100, where asinf (sinf x) is off by far more near the peaks.
inline float fold (float x) noexcept
{
    constexpr float shift = 12582912.0f;
    const float u = x * 0.159154943f + 0.25f;
    const float whole = std::abs (u) < 4194304.0f ? (u + shift) - shift : u;
    return 4.0f * std::abs (u - whole) - 1.0f;
}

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
