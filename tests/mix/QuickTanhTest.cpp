// The eight-wide tanh passes' quicker tanh, seen through the pitch's gated pass with the gate
// open: within 8e-7 of FastMath's tanh and 6e-7 of the exact value over the floats of -9..9
// (every 61st) and a spread over all bit patterns, never beyond +-1, zeros keeping their sign,
// the infinities taking the edges' values and NaN passing through. A value below 0.25 takes a
// polynomial form: both forms are held to those bounds on each side of that edge, and each lane
// keeps its bits whatever its neighbours hold (a loud lane, a NaN, an infinity).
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

struct Drift
{
    double fromExact = 0.0, fromFast = 0.0;
    size_t beyondOne = 0, zeroSigns = 0;
};

Drift driftOf (const std::vector<float>& x, const std::vector<float>& y)
{
    Drift d;
    for (size_t i = 0; i < x.size(); ++i)
    {
        d.fromExact = std::max (d.fromExact, std::abs ((double) y[i] - std::tanh ((double) x[i])));
        d.fromFast = std::max (d.fromFast, (double) std::abs (y[i] - fastmath::tanh (x[i])));
        d.beyondOne += std::abs (y[i]) > 1.0f ? 1 : 0;
        d.zeroSigns += y[i] == 0.0f && std::signbit (y[i]) != std::signbit (x[i]) ? 1 : 0;
    }
    return d;
}

void expectWithinBounds (const Drift& d)
{
    EXPECT_LT (d.fromExact, 6.0e-7);
    EXPECT_LT (d.fromFast, 8.0e-7);
    EXPECT_EQ (d.beyondOne, 0u);
    EXPECT_EQ (d.zeroSigns, 0u);
}

constexpr float smallEdge = 0.25f, loud = 3.0f;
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
    expectWithinBounds (driftOf (x, quickTanhOf (x)));
}

TEST (QuickTanh, BothFormsStayWithinTheBoundsOnEachSideOfTheSmallEdge)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    // Every 67th float below the edge, both signs, then the 4096 floats on each side of the
    // edge, a register of each (the lanes alternating in sign).
    std::vector<float> x;
    for (std::uint32_t b = 0; b < bitsOf (smallEdge); b += 67)
        for (std::uint32_t sign : { 0u, 0x80000000u })
            x.push_back (fromBits (b | sign));
    for (std::uint32_t b = bitsOf (smallEdge) - 4096; b < bitsOf (smallEdge) + 4096; ++b)
        for (int lane = 0; lane < 8; ++lane)
            x.push_back (fromBits (b | (lane % 2 == 0 ? 0u : 0x80000000u)));
    expectWithinBounds (driftOf (x, quickTanhOf (x)));
}

TEST (QuickTanh, EachLaneKeepsItsBitsWhateverItsNeighboursHold)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float justBelow = std::nextafter (smallEdge, 0.0f);
    const std::vector<float> lanes { 0.15f, -0.0f, 0.0f, 1.0e-40f, -justBelow, 0.01f, 0.6f, -0.2f };
    // Lane 7 small, loud, NaN, an infinity or the edge itself: the other lanes' values stay.
    auto withLane7 = [&] (float v)
    {
        auto x = lanes;
        x[7] = v;
        return quickTanhOf (x);
    };
    const auto alone = withLane7 (-0.2f);
    for (float odd : { loud, nan, inf, -inf, smallEdge, -smallEdge })
    {
        const auto y = withLane7 (odd);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ (bitsOf (y[i]), bitsOf (alone[i])) << odd << ", lane " << i;
        EXPECT_EQ (std::isnan (y[7]), std::isnan (odd)) << odd;
    }
    // A register of small lanes alone (the small form only) gives each the bits it has beside
    // a loud lane, zeros keeping their sign.
    std::vector<float> quiet (lanes.begin(), lanes.end());
    quiet[6] = 0.1f;
    const auto small = quickTanhOf (quiet);
    auto mixed = quiet;
    mixed[6] = loud;
    const auto beside = quickTanhOf (mixed);
    for (size_t i = 0; i < 8; ++i)
        if (i != 6)
            EXPECT_EQ (bitsOf (small[i]), bitsOf (beside[i])) << "lane " << i;
    EXPECT_EQ (bitsOf (small[1]), bitsOf (-0.0f));
    EXPECT_EQ (bitsOf (small[2]), bitsOf (0.0f));
    expectWithinBounds (driftOf (quiet, small));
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
