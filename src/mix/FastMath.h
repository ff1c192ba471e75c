#pragma once
// Fast forms of the curves and oscillators the modules evaluate once per sample. Bounds,
// checked over dense grids by the tests: tanh within 5e-7 of the exact value (a rational
// minimax form, exactly +-1 beyond +-7.9), sin and cos within 1e-9 for phases below 2^51
// turns. Written without branches, so that loops over blocks of them vectorise.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// sin (phase + k x step) for k = 0 .. n-1: four phasors seeded with the form above turn by
// 4 x step each, so a run costs a few multiplies a sample. Within 2e-9 of the form above
// (its own bound and the turning's rounding, below 1e-15 a step).
inline void sineRun (double phase, double step, double* out, int n) noexcept
{
    const double turnCos = std::cos (4.0 * step), turnSin = std::sin (4.0 * step);
    double re[4], im[4];
    for (int j = 0; j < 4; ++j)
    {
        re[j] = fastmath::cos (phase + j * step);
        im[j] = fastmath::sin (phase + j * step);
    }
    int i = 0;
    for (; i + 4 <= n; i += 4)
        for (int j = 0; j < 4; ++j)
        {
            out[i + j] = im[j];
            const double r = re[j] * turnCos - im[j] * turnSin;
            im[j] = re[j] * turnSin + im[j] * turnCos;
            re[j] = r;
        }
    for (int j = 0; i + j < n; ++j)
        out[i + j] = im[j];
}
// log2 within 2e-7 (absolutely below 1, relatively above) for positive normal values; other
// values take std::log2.
inline float log2 (float x) noexcept
{
    if (! (x >= FLT_MIN && x <= FLT_MAX))
        return std::log2 (x);
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    // The mantissa in [sqrt 0.5, sqrt 2), so that the series below converges fast.
    int exponent = (int) ((bits >> 23) & 0xFFu) - 127;
    bits = (bits & 0x007FFFFFu) | 0x3F800000u;
    float mantissa;
    std::memcpy (&mantissa, &bits, sizeof (mantissa));
    if (mantissa > 1.41421356f)
    {
        mantissa *= 0.5f;
        ++exponent;
    }
    // ln m = 2 atanh t; the first left-out term is below 1e-9.
    const double t = (mantissa - 1.0) / (mantissa + 1.0), t2 = t * t;
    const double series = t * (2.0 + t2 * (2.0 / 3.0 + t2 * (2.0 / 5.0 + t2 * (2.0 / 7.0 + t2 * (2.0 / 9.0)))));
    return (float) (exponent + series * 1.4426950408889634);
}

// 2^x within 2e-7 relatively where the result is a normal float (the series' error is below
// 1e-8); 0 below -149, infinity from 128 on.
inline float exp2 (float x) noexcept
{
    if (! (x > -149.0f))
        return x != x ? x : 0.0f;
    if (x >= 128.0f)
        return HUGE_VALF;
    const double whole = std::floor ((double) x + 0.5);
    const double f = ((double) x - whole) * 0.6931471805599453; // |f| <= ln2 / 2
    double p = 1.0 / 5040.0;
    p = p * f + 1.0 / 720.0;
    p = p * f + 1.0 / 120.0;
    p = p * f + 1.0 / 24.0;
    p = p * f + 1.0 / 6.0;
    p = p * f + 0.5;
    p = p * f + 1.0;
    p = p * f + 1.0;
    const std::uint64_t scaleBits = (std::uint64_t) ((std::int64_t) whole + 1023) << 52;
    double scale;
    std::memcpy (&scale, &scaleBits, sizeof (scale));
    return (float) (p * scale);
}

// Level in dB and back, through the forms above.
inline float decibels (float gain) noexcept { return 6.0205999132796239f * fastmath::log2 (gain); }
inline float gainOfDecibels (float db) noexcept { return fastmath::exp2 (db * 0.16609640474436813f); }
} // namespace dusker::fastmath
