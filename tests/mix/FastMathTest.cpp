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
TEST (FastMath, TanhFourAtATimeGivesTheSameBits)
{
    // A sweep over every 61st bit pattern: zeros, tiny, ordinary, edge, huge, infinite, NaN.
    std::vector<float> values;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 61)
    {
        float v;
        const auto b = (std::uint32_t) bits;
        std::memcpy (&v, &b, sizeof v);
        values.push_back (v);
    }
    for (float v : { 0.0f, -0.0f, 7.90531110763549805f, -7.90531110763549805f, 1.0e-40f })
        values.push_back (v);
    while (values.size() % 4 != 0)
        values.push_back (1.0f);
    size_t mismatches = 0;
    for (size_t i = 0; i < values.size(); i += 4)
    {
        alignas (16) float out[4];
        _mm_store_ps (out, fastmath::tanh4 (_mm_loadu_ps (values.data() + i)));
        for (int j = 0; j < 4; ++j)
        {
            const float expected = fastmath::tanh (values[i + j]);
            const bool same = std::isnan (expected) ? std::isnan (out[j]) : std::memcmp (&expected, &out[j], sizeof (float)) == 0;
            mismatches += same ? 0 : 1;
        }
    }
    EXPECT_EQ (mismatches, 0u);
}
#endif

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
            juce::Random one (seed), run (seed);
            std::vector<float> out ((size_t) n + 1, 42.0f);
            drawUnsigned (run, out.data(), n);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (out[(size_t) i], (float) (std::uint32_t) one.nextInt()) << "draw " << i;
            EXPECT_EQ (out[(size_t) n], 42.0f);
            EXPECT_EQ (run.nextInt(), one.nextInt());
        }
}
