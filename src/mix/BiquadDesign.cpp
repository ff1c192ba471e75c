/*
 * Turns a corner frequency, Q and gain into the coefficients that Biquad::process runs. The
 * second-order designs work in double precision from the corner's angle w and hand their raw terms
 * to one shared step, which divides by a0 and rounds to float. The first-order pair skips that
 * step because its formulas are already divided through. Nothing is kept between calls.
 */
#include "mix/BiquadDesign.h"
#include <algorithm>

namespace dusker
{
namespace
{
constexpr double pi = 3.14159265358979323846;

BiquadCoefficients normalised (double b0, double b1, double b2, double a0, double a1, double a2)
{
    // A zero a0 gives all-zero coefficients, which empty the section's state and output silence
    // after two samples, where dividing would give infinities or NaN.
    if (a0 == 0.0)
        return { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    // The a terms keep their sign, since Biquad::process subtracts them.
    return { (float) (b0 / a0), (float) (b1 / a0), (float) (b2 / a0), (float) (a1 / a0), (float) (a2 / a0) };
}

double clampCorner (double sampleRate, double cornerHz, double lowest)
{
    // The inner max keeps the upper bound from falling below the lower, as std::clamp requires; at
    // 44100 Hz the bound is 19845 Hz.
    return std::clamp (cornerHz, lowest, std::max (lowest, 0.45 * sampleRate));
}

double shelfAlpha (double sinW, double a)
{
    return sinW / 2.0 * std::sqrt ((a + 1.0 / a) * (1.0 / 0.7071 - 1.0) + 2.0);
}

double firstOrderK (double sampleRate, double cornerHz)
{
    return std::tan (pi * clampCorner (sampleRate, cornerHz, 1.0) / sampleRate);
}
} // namespace

BiquadCoefficients lowPassCoefficients (double sampleRate, float cornerHz, float q)
{
    const double f = clampCorner (sampleRate, cornerHz, 10.0);
    const double w = 2.0 * pi * f / sampleRate;
    const double cosW = std::cos (w);
    const double alpha = std::sin (w) / (2.0 * std::max ((double) q, 0.05));
    return normalised ((1.0 - cosW) / 2.0, 1.0 - cosW, (1.0 - cosW) / 2.0,
                       1.0 + alpha, -2.0 * cosW, 1.0 - alpha);
}

BiquadCoefficients highShelfCoefficients (double sampleRate, float cornerHz, float gainDb)
{
    // This is the square root of the shelf's linear gain. At 0 dB it is 1, numerator and
    // denominator match, and the signal passes unchanged.
    const double a = std::pow (10.0, gainDb / 40.0);
    const double w = 2.0 * pi * clampCorner (sampleRate, cornerHz, 10.0) / sampleRate;
    const double cosW = std::cos (w);
    const double beta = 2.0 * std::sqrt (a) * shelfAlpha (std::sin (w), a);
    return normalised (a * ((a + 1.0) + (a - 1.0) * cosW + beta),
                       -2.0 * a * ((a - 1.0) + (a + 1.0) * cosW),
                       a * ((a + 1.0) + (a - 1.0) * cosW - beta),
                       (a + 1.0) - (a - 1.0) * cosW + beta,
                       2.0 * ((a - 1.0) - (a + 1.0) * cosW),
                       (a + 1.0) - (a - 1.0) * cosW - beta);
}

BiquadCoefficients lowShelfCoefficients (double sampleRate, float cornerHz, float gainDb)
{
    const double a = std::pow (10.0, gainDb / 40.0);
    const double w = 2.0 * pi * clampCorner (sampleRate, cornerHz, 10.0) / sampleRate;
    const double cosW = std::cos (w);
    const double beta = 2.0 * std::sqrt (a) * shelfAlpha (std::sin (w), a);
    return normalised (a * ((a + 1.0) - (a - 1.0) * cosW + beta),
                       2.0 * a * ((a - 1.0) - (a + 1.0) * cosW),
                       a * ((a + 1.0) - (a - 1.0) * cosW - beta),
                       (a + 1.0) + (a - 1.0) * cosW + beta,
                       -2.0 * ((a - 1.0) + (a + 1.0) * cosW),
                       (a + 1.0) + (a - 1.0) * cosW - beta);
}

BiquadCoefficients highPassCoefficients (double sampleRate, double cornerHz, double q)
{
    const double w = 2.0 * pi * cornerHz / sampleRate;
    const double cosW = std::cos (w);
    // Here q divides as given, so it must be above zero; the low-pass and peaking designs raise
    // theirs to 0.05.
    const double alpha = std::sin (w) / (2.0 * q);
    return normalised ((1.0 + cosW) / 2.0, -(1.0 + cosW), (1.0 + cosW) / 2.0,
                       1.0 + alpha, -2.0 * cosW, 1.0 - alpha);
}

BiquadCoefficients peakingCoefficients (double sampleRate, double cornerHz, double q, double gainDb)
{
    const double a = std::pow (10.0, gainDb / 40.0);
    const double w = 2.0 * pi * clampCorner (sampleRate, cornerHz, 10.0) / sampleRate;
    const double cosW = std::cos (w);
    const double alpha = std::sin (w) / (2.0 * std::max (q, 0.05));
    // The gain at the corner is a x a: +6 dB gives a near 1.413 and a gain near 1.995. Negating
    // gainDb swaps numerator and denominator, so an equal cut undoes a boost.
    return normalised (1.0 + alpha * a, -2.0 * cosW, 1.0 - alpha * a,
                       1.0 + alpha / a, -2.0 * cosW, 1.0 - alpha / a);
}

BiquadCoefficients firstOrderHighPassCoefficients (double sampleRate, double cornerHz)
{
    const double k = firstOrderK (sampleRate, cornerHz);
    return { (float) (1.0 / (1.0 + k)), (float) (-1.0 / (1.0 + k)), 0.0f, (float) ((k - 1.0) / (k + 1.0)), 0.0f };
}

BiquadCoefficients firstOrderLowPassCoefficients (double sampleRate, double cornerHz)
{
    const double k = firstOrderK (sampleRate, cornerHz);
    // The pole is the high-pass's own, so at the same corner the two outputs add back to the
    // input, apart from rounding.
    return { (float) (k / (1.0 + k)), (float) (k / (1.0 + k)), 0.0f, (float) ((k - 1.0) / (k + 1.0)), 0.0f };
}
} // namespace dusker
