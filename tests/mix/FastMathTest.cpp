/*
 * Holds the fast math functions to their accuracy and to each other. Sweeps keep the worst error
 * against the standard library computed in double and compare it with a bound, while the SSE2
 * tests run bitSweep's values through mismatchesOf and pass only when no lane differs from the
 * one-value form. The tests of runs hand over a buffer one element longer than the run, whose last
 * value of 42 must survive, and compare the run with values taken one at a time.
 */
#include "mix/FastMath.h"
#include "mix/RandomRun.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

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

#if DUSKER_SSE2
namespace
{
// Every 61st bit pattern (zeros, tiny, ordinary, edge, huge, infinite, NaN) and the extras,
// padded to whole registers.
std::vector<float> bitSweep (std::initializer_list<float> extras)
{
    std::vector<float> values;
    // The counter needs 64 bits: a 32-bit one would wrap before passing 0xFFFFFFFF and the loop
    // would never end. The step of 61 yields 70,409,300 values.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 61)
    {
        float v;
        const auto b = (std::uint32_t) bits;
        std::memcpy (&v, &b, sizeof v);
        values.push_back (v);
    }
    values.insert (values.end(), extras);
    // mismatchesOf loads four values at a time and has no tail loop, so any other size would make
    // it read past the end. With the tanh test's five extras, 70,409,305 values get three fillers.
    while (values.size() % 4 != 0)
        values.push_back (1.0f);
    return values;
}

// How many values the four-wide form gives other bits for than the one-value form.
template <typename Four, typename One>
size_t mismatchesOf (const std::vector<float>& values, Four&& four, One&& one)
{
    size_t mismatches = 0;
    for (size_t i = 0; i < values.size(); i += 4)
    {
        alignas (16) float out[4];
        _mm_store_ps (out, four (_mm_loadu_ps (values.data() + i)));
        for (int j = 0; j < 4; ++j)
        {
            const float expected = one (values[i + j]);
            // Any NaN matches any other, whatever its sign or payload. All other results are
            // compared by their bytes, since == would accept 0.0f for -0.0f.
            const bool same = std::isnan (expected) ? std::isnan (out[j]) : std::memcmp (&expected, &out[j], sizeof (float)) == 0;
            mismatches += same ? 0 : 1;
        }
    }
    return mismatches;
}
} // namespace

TEST (FastMath, TanhFourAtATimeGivesTheSameBits)
{
    const auto values = bitSweep ({ 0.0f, -0.0f, 7.90531110763549805f, -7.90531110763549805f, 1.0e-40f });
    EXPECT_EQ (mismatchesOf (values, fastmath::tanh4, [] (float v) { return fastmath::tanh (v); }), 0u);
}

TEST (FastMath, RoundFourAtATimeGivesStdRoundsBits)
{
    // Halves must go away from zero (2.5 to 3, where rounding to even gives 2), and 0.49999997f
    // must give 0 although adding 0.5 to it in float rounds up to 1. -0.3f must keep its sign as
    // -0.0f. From 8388608 (2^23) on every float is whole, so 8388607.5f is the last one with a
    // half.
    const auto values = bitSweep ({ 0.5f, -0.5f, 1.5f, 2.5f, -2.5f, 0.49999997f, -0.49999997f, 4194304.5f, 8388607.5f,
                                    -8388607.5f, 8388608.0f, 1.0e-40f, -1.0e-40f, -0.3f });
    EXPECT_EQ (mismatchesOf (values, fastmath::round4, [] (float v) { return std::round (v); }), 0u);
}
#endif

TEST (FastMath, LevelCurvesKeepTheirBounds)
{
    double worstGain = 0.0, worstDb = 0.0;
    for (int i = -3000000; i <= 3000000; ++i)
    {
        const float db = (float) i * 6.0e-5f; // -180 .. 180 dB
        const double exact = std::pow (10.0, (double) db / 20.0);
        // The gain spans 18 decades over this sweep, so its error is taken relative to the exact
        // value; decibels are already logarithmic and take an absolute error.
        worstGain = std::max (worstGain, std::abs ((double) fastmath::gainFromDb (db) - exact) / exact);
        const auto gain = (float) exact;
        if (gain >= 1.0e-9f && gain <= 1.0e9f)
            worstDb = std::max (worstDb, std::abs ((double) fastmath::dbFromGain (gain) - 20.0 * std::log10 ((double) gain)));
    }
    EXPECT_LT (worstGain, 1.0e-6);
    EXPECT_LT (worstDb, 2.0e-5);
    EXPECT_EQ (fastmath::gainFromDb (0.0f), 1.0f);
    EXPECT_EQ (fastmath::dbFromGain (1.0f), 0.0f);
    // -3000 dB is a gain of 1e-150, far below the smallest float, so without a clamp it would
    // become zero.
    EXPECT_GT (fastmath::gainFromDb (-3000.0f), 0.0f); // clamped, never a zero or a NaN
    EXPECT_TRUE (std::isnan (fastmath::gainFromDb (std::numeric_limits<float>::quiet_NaN())));
}

TEST (FastMath, FoldIsTheTriangleOfAsinOfSin)
{
    // Closer to the curve than asinf (sinf x) itself, whose rounding near the peaks is off by up
    // to 2e-4.
    double worst = 0.0, worstInFloat = 0.0;
    for (int i = -2000000; i <= 2000000; ++i)
    {
        const float x = (float) i * 5.0e-5f; // -100 .. 100
        // In double this is a triangle wave between -1 and 1: 0 at x = 0, 1 at pi/2, back to 0 at
        // pi and -1 at 3 pi/2.
        const double exact = std::asin (std::sin ((double) x)) * 2.0 / 3.14159265358979323846;
        worst = std::max (worst, std::abs ((double) fastmath::fold (x) - exact));
        worstInFloat = std::max (worstInFloat, std::abs ((double) (std::asin (std::sin (x)) * 2.0f / 3.14159265f) - exact));
    }
    EXPECT_LT (worst, 1.0e-5);
    EXPECT_GT (worstInFloat, 10.0 * worst);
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

TEST (FastMath, SineRunsStayWithinTheirBoundOfTheSampleBySampleForm)
{
    struct Case
    {
        const char* name;
        double phase, step;
        int n;
    };
    // The steps run from about 7e-6 to 2.6 radians a sample, one of them negative. The lengths
    // 4099 and 3 are not multiples of four, so a form that works in groups must also get its
    // leftover samples right.
    const Case cases[] = {
        { "slow sweep from zero", 0.0, 6.283185307179586 * 0.05 / 44100.0, 4096 },
        { "ring at 20 kHz", 2.5, 6.283185307179586 * 20000.0 / 48000.0, 4096 },
        { "backwards, odd length", -1.0, -0.37, 4099 },
        { "three samples", 6.0, 0.3, 3 },
    };
    std::vector<double> out;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        out.assign ((size_t) c.n + 1, 42.0);
        fastmath::sineRun (c.phase, c.step, out.data(), c.n);
        double worst = 0.0;
        for (int i = 0; i < c.n; ++i)
            worst = std::max (worst, std::abs (out[(size_t) i] - fastmath::sin (c.phase + i * c.step)));
        EXPECT_LT (worst, 2.0e-9);
        EXPECT_EQ (out[(size_t) c.n], 42.0); // nothing written past the run
    }
}

TEST (FastMath, DrawRunsGiveTheGeneratorsOwnDrawsAndLeaveItWhereTheyWould)
{
    const int lengths[] = { 0, 1, 3, 4, 7, 512, 1023 };
    for (const juce::int64 seed : { (juce::int64) 0, (juce::int64) 12345, (juce::int64) 0x7fffffffffffLL, (juce::int64) -3 })
        for (const int n : lengths)
        {
            SCOPED_TRACE (testing::Message() << "seed " << seed << ", " << n << " draws");
            // Both generators start from the same seed, so each value of the run can be checked
            // against a single draw. The cast to unsigned comes before the one to float: a draw of
            // -1 counts as 4294967295, not as -1.
            juce::Random one (seed), run (seed);
            std::vector<float> out ((size_t) n + 1, 42.0f);
            drawUnsigned (run, out.data(), n);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (out[(size_t) i], (float) (std::uint32_t) one.nextInt()) << "draw " << i;
            EXPECT_EQ (out[(size_t) n], 42.0f);
            // Equal next draws show that the run took exactly n from its generator; for n = 0 it
            // must not have advanced at all.
            EXPECT_EQ (run.nextInt(), one.nextInt());
        }
}
