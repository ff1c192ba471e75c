#pragma once
// Coefficient designs shared by the effect units (RBJ biquads and first-order bilinear
// filters), all normalised by a0 and computed without allocation.
#include "mix/Biquad.h"

namespace dusker
{
// RBJ low-pass; corner clamped to 10 Hz .. 0.45 x rate, Q at least 0.05.
BiquadCoefficients lowPassCoefficients (double sampleRate, float cornerHz, float q);
// RBJ high shelf with slope 0.7071; corner clamped to 10 Hz .. 0.45 x rate.
BiquadCoefficients highShelfCoefficients (double sampleRate, float cornerHz, float gainDb);
// RBJ low shelf with slope 0.7071; corner clamped to 10 Hz .. 0.45 x rate.
BiquadCoefficients lowShelfCoefficients (double sampleRate, float cornerHz, float gainDb);
// RBJ high-pass at the given corner and Q (no clamping; callers keep the corner in range).
BiquadCoefficients highPassCoefficients (double sampleRate, double cornerHz, double q);
// RBJ peaking EQ; corner clamped to 10 Hz .. 0.45 x rate, Q at least 0.05.
BiquadCoefficients peakingCoefficients (double sampleRate, double cornerHz, double q, double gainDb);
// First-order bilinear filters; the corner is clamped to 1 Hz .. 0.45 x rate.
BiquadCoefficients firstOrderHighPassCoefficients (double sampleRate, double cornerHz);
BiquadCoefficients firstOrderLowPassCoefficients (double sampleRate, double cornerHz);
} // namespace dusker
