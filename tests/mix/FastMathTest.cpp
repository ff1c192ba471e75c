#include "mix/FastMath.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace dusker;

TEST (FastMath, TanhKeepsItsBoundEverywhereAndItsLimits)
{
    double worst = 0.0;
    for (int i = -2000000; i <= 2000000; ++i)
    {
        const float x = (float) i * 1.0e-5f;   // -20 .. 20
        worst = std::max (worst, std::abs ((double) fastmath::tanh (x) - std::tanh ((double) x)));
    }
    EXPECT_LT (worst, 5.0e-7);
    EXPECT_EQ (fastmath::tanh (0.0f), 0.0f);
    EXPECT_EQ (fastmath::tanh (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (fastmath::tanh (-std::numeric_limits<float>::infinity()), -1.0f);
    EXPECT_TRUE (std::isnan (fastmath::tanh (std::numeric_limits<float>::quiet_NaN())));
    EXPECT_LE (std::abs (fastmath::tanh (3.0f)), 1.0f);
}

TEST (FastMath, SinAndCosKeepTheirBoundOverManyTurns)
{
    double worst = 0.0;
    for (int i = -3000000; i <= 3000000; ++i)
    {
        const double x = i * 1.3e-5;   // about -6 .. 6 turns
        worst = std::max ({ worst, std::abs (fastmath::sin (x) - std::sin (x)), std::abs (fastmath::cos (x) - std::cos (x)) });
    }
    EXPECT_LT (worst, 1.0e-9);
}
