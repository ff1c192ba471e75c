#pragma once
// The chorus's delay line for its knobs: the delay sweeps from its base over twice the depth
// (base + depth x (1 + sin)), and the line takes back 0.8 x the feedback knob of its last
// read. The strip runs this design and the effect panel draws the comb of its mean delay.
#include "core/SoundModules.h"
#include <algorithm>
#include <utility>

namespace dusker
{
inline double chorusBaseSeconds (const SoundModules& m) noexcept { return 0.005 + 0.03 * m.chorusDelay; }
inline double chorusDepthSeconds (const SoundModules& m) noexcept { return 0.007 * m.chorusDepth; }
inline float chorusFeedbackGain (const SoundModules& m) noexcept { return 0.8f * m.chorusFeedback; }

// The shortest and longest delays in samples that a steady sweep rate x (base + depth x (1 + s))
// can reach: the sines its phasors turn out stray from +-1 by below 1e-8.
inline std::pair<double, double> chorusSweepReach (double rate, double base, double depth) noexcept
{
    const double a = rate * (base + depth * (1.0 + (-1.0 - 1.0e-8))), b = rate * (base + depth * (1.0 + (1.0 + 1.0e-8)));
    return { std::min (a, b), std::max (a, b) };
}
} // namespace dusker
