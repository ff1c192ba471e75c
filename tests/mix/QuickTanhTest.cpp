// The eight-wide tanh passes' quicker tanh, seen through the pitch's gated pass with the gate
// open: within 8e-7 of FastMath's tanh and 6e-7 of the exact value over the floats of -9..9
// (every 61st) and a spread over all bit patterns, never beyond +-1, zeros keeping their sign,
// the infinities taking the edges' values and NaN passing through.
#include "FloatBits.h"
#include "mix/FastMath.h"
#include "mix/WideCurves.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace dusker;

#if DUSKER_WIDE
namespace
{
using mixtest::bitsOf;
using mixtest::fromBits;

std::vector<float> quickTanhOf (const std::vector<float>& x)
{
    const std::vector<float> open (x.size(), 1.0f);
    std::vector<float> out (x.size());
    widecurves::gatedTanh (x.data(), open.data(), out.data(), (int) x.size());
    return out;
}
} // namespace

TEST (QuickTanh, StaysWithinItsBoundsOverADenseGrid)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    std::vector<float> x;
    // Every 61st float from 0 to 9 (past the clamping edge), both signs, and a spread of the rest.
    for (std::uint32_t b = 0; b <= bitsOf (9.0f); b += 61)
        x.push_back (fromBits (b)), x.push_back (fromBits (b | 0x80000000u));
    for (std::uint64_t b = 0; b < (1ull << 32); b += 997)
        if (! std::isnan (fromBits ((std::uint32_t) b)))
            x.push_back (fromBits ((std::uint32_t) b));
    const auto y = quickTanhOf (x);
    double fromExact = 0.0, fromFast = 0.0;
    size_t beyondOne = 0, zeroSigns = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        fromExact = std::max (fromExact, std::abs ((double) y[i] - std::tanh ((double) x[i])));
        fromFast = std::max (fromFast, (double) std::abs (y[i] - fastmath::tanh (x[i])));
        beyondOne += std::abs (y[i]) > 1.0f ? 1 : 0;
        zeroSigns += y[i] == 0.0f && std::signbit (y[i]) != std::signbit (x[i]) ? 1 : 0;
    }
    EXPECT_LT (fromExact, 6.0e-7);
    EXPECT_LT (fromFast, 8.0e-7);
    EXPECT_EQ (beyondOne, 0u);
    EXPECT_EQ (zeroSigns, 0u);
}

TEST (QuickTanh, TakesTheInfinitiesAsTheEdgesAndPassesNaN)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    const float inf = std::numeric_limits<float>::infinity(), edge = 7.90531110763549805f;
    const auto y = quickTanhOf ({ inf, edge, -inf, -edge, std::numeric_limits<float>::quiet_NaN() });
    EXPECT_EQ (bitsOf (y[0]), bitsOf (y[1]));
    EXPECT_EQ (bitsOf (y[2]), bitsOf (y[3]));
    EXPECT_NEAR (y[0], 1.0f, 6.0e-7f);
    EXPECT_EQ (y[2], -y[0]);
    EXPECT_TRUE (std::isnan (y[4]));
}

TEST (QuickTanh, GatedPassWritesPositiveZerosWhereTheGateStaysShut)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    // Two registers shut (the second with NaN and a negative zero under it), one half open.
    std::vector<float> x (24, 0.5f), level (24, 0.0f), out (24, 99.0f);
    x[9] = std::numeric_limits<float>::quiet_NaN();
    x[10] = -0.0f;
    level[12] = -0.0f;
    for (int i = 16; i < 24; i += 2)
        level[(size_t) i] = 0.3f;
    widecurves::gatedTanh (x.data(), level.data(), out.data(), 24);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ (bitsOf (out[i]), level[i] > 0.0f ? bitsOf (out[16]) : 0u) << i;
    EXPECT_NEAR (out[16], std::tanh (0.5f), 6.0e-7f);
}
#endif
