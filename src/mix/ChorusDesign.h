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

// How far, in samples, stepped delays may stray from the exact sweep's.
constexpr double chorusStepTolerance = 1.0e-5;

// The frames between the exact delays that a steady sweep's delays are stepped between (64, 32,
// 16 or 8), or 0 where even 8 would stray too far and every delay is worked out. Between two
// exact delays a stride h apart the steps follow the parabola through them that bends as the
// sweep bends midway. The sweep D = rate x (base + depth x (1 + sin)) has D'' = -step^2 (D -
// centre) and |D'''| <= A w^3 (A = rate x depth, w = step): the parabola's bend is off D'' by
// at most A w^3 h / 2 + A w^4 h^2 / 8 across the segment, and with both ends exact it strays by
// at most that x h^2 / 8 = A (w h)^3 / 16 + A (w h)^4 / 64 samples, kept within
// chorusStepTolerance. The reads' float fractions add below 1.5e-6 samples (rates up to
// 192 kHz), so a read of a line within +-1, whose neighbours differ by at most 2, moves by at
// most 2.3e-5 (-92.8 dB of full scale).
inline int chorusStepFrames (double rate, double depth, double step) noexcept
{
    for (int h = 64; h >= 8; h /= 2)
    {
        const double turn = step * h, reach = rate * depth * turn * turn * turn;
        if (reach / 16.0 + reach * turn / 64.0 <= chorusStepTolerance)
            return h;
    }
    return 0;
}
} // namespace dusker
