// Stepping a phase on in whole grid units gives the bits of the sample-by-sample loop: across
// ranges of doubles, wraps, steps halfway between grid points, tiny and stuck phases.
#include "mix/PhaseSteps.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using namespace dusker;

namespace
{
// Compares phasesteps::stepped with a plain loop that adds and wraps one sample at a time, first
// on chosen edge cases and then on random ones. The loop defines the right answer, its accumulated
// roundings included, so results are compared as bits and no tolerance is allowed.
constexpr double twoPi = 6.283185307179586;

double looped (double phase, double step, double turn, int n)
{
    for (int i = 0; i < n; ++i)
    {
        phase += step;
        if (phase >= turn)
            phase -= turn;
    }
    return phase;
}

bool sameBits (double a, double b) { return std::memcmp (&a, &b, sizeof a) == 0; }
} // namespace

TEST (PhaseSteps, GiveTheLoopsBitsEverywhere)
{
    struct Case
    {
        const char* name;
        double phase, step;
        int n;
    };
    const double unit = std::ldexp (1.0, -50); // the grid between 4 and 8
    // Three steps of one unit land exactly on the turn, where >= wraps the phase to zero.
    const double threeBeforeTheTurn = (std::ceil (twoPi / unit) - 3.0) * unit;
    // Halfway sums round to the even neighbour: 1.0 plus 2^-53 stays 1.0, while the next double
    // above 1.0 moves up once and then sticks.
    const Case cases[] = {
        { "landing on the turn", threeBeforeTheTurn, unit, 3 },
        { "slow sweep", 1.3, twoPi * 0.23 / 44100.0, 512 },
        { "fast ring through a wrap", 6.2, twoPi * 1600.0 / 44100.0, 4096 },
        { "from zero", 0.0, twoPi * 20.0 / 48000.0, 2048 },
        { "tiny phase", 1.0e-300, 1.0e-3, 64 },
        { "just below a power of two", std::nextafter (2.0, 0.0), 1.0e-9, 1000 },
        { "just below the turn", std::nextafter (twoPi, 0.0), 1.0e-12, 1000 },
        { "step half a grid unit", 1.0, std::ldexp (1.0, -53), 100 },
        { "step one and a half grid units", 1.0, 3.0 * std::ldexp (1.0, -53), 100 },
        { "odd phase, half a unit", std::nextafter (1.0, 2.0), std::ldexp (1.0, -53), 100 },
        { "stuck: step below half a unit", 3.0, std::ldexp (1.0, -60), 100000 },
        { "step larger than the turn", 0.5, 7.0, 50 },
        { "no steps", 2.5, 0.01, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const double want = looped (c.phase, c.step, twoPi, c.n), got = phasesteps::stepped (c.phase, c.step, twoPi, c.n);
        EXPECT_TRUE (sameBits (want, got)) << want << " " << got;
    }

    // Random phases, steps from a slow sweep to a fast ring, and block lengths.
    std::mt19937_64 random (7);
    std::uniform_real_distribution<double> phase (0.0, twoPi), logStep (std::log (1.0e-7), std::log (0.5));
    std::uniform_int_distribution<int> length (1, 5000);
    int mismatches = 0;
    for (int trial = 0; trial < 20000; ++trial)
    {
        // Every tenth phase is tiny, so its climb crosses many powers of two, where the grid
        // changes.
        const double p = trial % 10 == 0 ? phase (random) * 1.0e-6 : phase (random);
        const double s = std::exp (logStep (random));
        const int n = length (random);
        mismatches += sameBits (looped (p, s, twoPi, n), phasesteps::stepped (p, s, twoPi, n)) ? 0 : 1;
    }
    EXPECT_EQ (mismatches, 0);
}
