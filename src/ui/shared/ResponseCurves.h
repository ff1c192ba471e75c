#pragma once
// The frequency responses the effect panel and the sound panel draw, computed from the same
// filter designs the lane strip and the effects unit run: a single section, the lane EQ (cuts
// and bells), the tone module's shelves with their trim, and the tape machine's equaliser.
#include "core/LaneEQ.h"
#include "core/SoundModules.h"
#include "mix/Biquad.h"
#include <complex>

namespace dusker
{
// N / D at hz (kept within 1 Hz .. 0.499 x rate); NaN parts when the quotient is undefined.
std::complex<double> biquadResponse (const BiquadCoefficients& section, double sampleRate, double hz);
// 10 log10 of a section's squared magnitude at hz, floored at -120 dB.
float sectionGainDb (const BiquadCoefficients& section, double sampleRate, double hz);

float laneEqGainDb (const LaneEQ& eq, double sampleRate, float hz);
float toneResponseDb (const SoundModules& modules, double sampleRate, float hz);
float tapeResponseDb (float speed, float bias, float hz, double sampleRate);
} // namespace dusker
