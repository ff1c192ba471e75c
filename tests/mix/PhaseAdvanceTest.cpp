// A phase worked n steps on at once against the exact phase + n x step (mod a turn, in long
// double) and against the sample-by-sample loop: within a few roundings of the first, and of the
// second by no more than the loop's own drift, from a slow depth sweep to the fastest ring, over
// one block and block after block; a NaN stays NaN.
#include "mix/PhaseSteps.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace dusker;

TEST (PhaseAdvance, StaysWithinRoundingsOfTheExactPhase)
{
    constexpr double twoPi = 6.283185307179586;
    std::mt19937_64 random (3);
    std::uniform_real_distribution<double> phase (0.0, twoPi), logStep (std::log (1.0e-6), std::log (0.25));
    std::uniform_int_distribution<int> length (1, 2048);
    double worstExact = 0.0, worstLoop = 0.0;
    for (int trial = 0; trial < 300; ++trial)
    {
        const double s = std::exp (logStep (random));
        double p = phase (random), looped = p;
        long double exact = p;
        for (int block = 0; block < 40; ++block)
        {
            const int n = length (random);
            p = phasesteps::advanced (p, s, twoPi, n);
            exact = std::fmod (exact + (long double) n * s, (long double) twoPi);
            for (int i = 0; i < n; ++i)
                looped = phasesteps::stepOnce (looped, s, twoPi);
            ASSERT_GE (p, 0.0);
            ASSERT_LT (p, twoPi);
            // Distances round the turn, so that a phase just below it meets one just above zero.
            const auto apart = [twoPi] (long double a, long double b) {
                const long double d = std::fabs (a - b);
                return (double) std::min (d, (long double) twoPi - d);
            };
            // Each block rounds n x step (up to 512 here) and the sum: a few 1e-14 at most.
            worstExact = std::max (worstExact, apart (p, exact) / ((block + 1) * 2.0e-13));
            worstLoop = std::max (worstLoop, apart (p, looped) / (2048.0 * (block + 1) * 1.0e-15 + 1.0e-15));
        }
    }
    // A few roundings a block from the exact phase, and as near the loop as its additions drift.
    EXPECT_LE (worstExact, 1.0);
    EXPECT_LE (worstLoop, 1.0);
    EXPECT_TRUE (std::isnan (phasesteps::advanced (std::nan (""), 0.1, twoPi, 5)));
    EXPECT_TRUE (std::isnan (phasesteps::advanced (1.0, std::nan (""), twoPi, 5)));
}
