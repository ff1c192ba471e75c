/*
 * Evaluates biquad sections on the unit circle and turns them into decibels. Sections in series
 * add in dB, so the lane EQ and tone curves are sums of sectionGainDb. The tape's bump is added to
 * the dry signal, where phase matters, so it goes through the complex biquadResponse first.
 */
#include "ui/shared/ResponseCurves.h"
#include "mix/LaneEqDesign.h"
#include "mix/TapeUnit.h"
#include "mix/ToneDesign.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
constexpr double twoPi = 6.283185307179586;

double angularFrequency (double sampleRate, double hz) noexcept
{
    // At 48000 Hz anything above 23952 is evaluated as 23952, and 0 or negative frequencies as 1.
    return twoPi * std::min (std::max (hz, 1.0), 0.499 * sampleRate) / sampleRate;
}

// Numerator and denominator stay apart so that each caller can deal with a vanishing denominator
// in its own way.
struct Parts
{
    std::complex<double> n, d;
};

Parts partsAt (const BiquadCoefficients& c, double w) noexcept
{
    const std::complex<double> z1 = std::polar (1.0, -w), z2 = std::polar (1.0, -2.0 * w);
    // The leading 1.0 means the coefficients must be normalised to a0 = 1.
    return { (double) c.b0 + (double) c.b1 * z1 + (double) c.b2 * z2, 1.0 + (double) c.a1 * z1 + (double) c.a2 * z2 };
}
} // namespace

std::complex<double> biquadResponse (const BiquadCoefficients& section, double sampleRate, double hz)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Written as a negated comparison so that a NaN rate is caught too.
    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate) || std::isnan (hz))
        return { nan, nan };
    const Parts p = partsAt (section, angularFrequency (sampleRate, hz));
    if (! std::isfinite (p.d.real()) || ! std::isfinite (p.d.imag()) || std::norm (p.d) == 0.0)
        return { nan, nan };
    return p.n / p.d;
}

float sectionGainDb (const BiquadCoefficients& section, double sampleRate, double hz)
{
    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate) || std::isnan (hz))
        return 0.0f;
    const Parts p = partsAt (section, angularFrequency (sampleRate, hz));
    const double power = std::norm (p.n) / std::max (std::norm (p.d), 1e-20);
    // Squared magnitudes need 10 rather than 20 times the logarithm. A power that is not finite is
    // drawn at the floor.
    return (float) (10.0 * std::log10 (std::max (std::isfinite (power) ? power : 0.0, 1e-12)));
}

float laneEqGainDb (const LaneEQ& eq, double sampleRate, float hz)
{
    std::array<BiquadCoefficients, 8> sections;
    const int count = laneEqSections (eq, sampleRate, sections);
    float db = 0.0f;
    for (int k = 0; k < count; ++k)
        db += sectionGainDb (sections[(size_t) k], sampleRate, hz);
    return db;
}

float toneResponseDb (const SoundModules& m, double sampleRate, float hz)
{
    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return 0.0f;
    const ToneDesign d = designTone (sampleRate, m.toneLow, m.toneLowFreq, m.toneHigh, m.toneHighFreq, m.toneTrim);
    if (d.neutral)
        return 0.0f;
    // The trim is a linear gain; its floor of 1e-6 keeps the logarithm finite at -120 dB.
    float db = 20.0f * std::log10 (std::max (d.trimGain, 1e-6f));
    if (d.lowOn)
        db += sectionGainDb (d.lowShelf, sampleRate, hz);
    if (d.highOn)
        db += sectionGainDb (d.highShelf, sampleRate, hz);
    return db;
}

float tapeResponseDb (float speed, float bias, float hz, double sampleRate)
{
    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return 0.0f;
    const TapeEq eq = TapeUnit::designEq (speed, bias, sampleRate);
    const std::complex<double> h = biquadResponse (eq.bumpHighPass, sampleRate, hz) * biquadResponse (eq.bumpLowPass, sampleRate, hz);
    // Summed as complex values before the magnitude is taken: with an amount of 1, h = 1 gives 2,
    // about +6 dB, while h = -1 cancels down to the floor.
    const double bump = std::abs (1.0 + (double) eq.bumpAmount * h);
    double db = 20.0 * std::log10 (std::max (std::isfinite (bump) ? bump : 1.0, 1e-12));
    // The emphasis pair is left out: its two shelves cancel.
    db += sectionGainDb (eq.bassCut1, sampleRate, hz) + sectionGainDb (eq.bassCut2, sampleRate, hz);
    db += sectionGainDb (eq.highLoss, sampleRate, hz);
    if (eq.tiltOn)
        db += sectionGainDb (eq.tilt, sampleRate, hz);
    return (float) db;
}
} // namespace dusker
