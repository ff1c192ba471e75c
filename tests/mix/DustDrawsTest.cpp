// The dust's wide draws against juce::Random's draws one run at a time and their scalar
// values, bit for bit, for runs of every length, from seeds of all 64 bits, through a draw that
// rounds up to 1 (kept just below it), and the generator left where the draws leave it.
#include "mix/RandomRun.h"
#include "mix/WideCurves.h"
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace dusker;

#if DUSKER_WIDE
namespace
{
constexpr std::uint64_t mask = 0xffffffffffffull, a = 0x5deece66dull, c = 11;

// The state k draws before `state`: the multiplier is odd, so it has an inverse mod 2^48.
std::uint64_t drawsBefore (std::uint64_t state, int k)
{
    std::uint64_t inverse = a;
    for (int j = 0; j < 6; ++j)
        inverse *= 2 - a * inverse;
    for (int j = 0; j < k; ++j)
        state = ((state - c) * inverse) & mask;
    return state;
}
} // namespace

TEST (DustDraws, GiveTheGeneratorsValuesAndLeaveItWhereItsDrawsDo)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    // A draw whose top 32 bits are all but set: its float rounds to 2^32, u to 1.
    const std::uint64_t nearTop = drawsBefore (0xffffffffc000ull, 13);
    const std::uint64_t seeds[] = { 1, 0x2545F4915DEECE66ull, 0xffffffffffffffffull, nearTop };
    constexpr float below1 = 1.0f - std::numeric_limits<float>::epsilon();
    int mismatches = 0, heldBelowOne = 0;
    for (auto seed : seeds)
        for (int n = 0; n <= 72; ++n)
        {
            const float scale = 0.37f;
            juce::Random random ((juce::int64) seed);
            std::vector<float> expected ((size_t) n + 1, 5.0f), got ((size_t) n + 1, 5.0f);
            drawUnsigned (random, expected.data(), n);
            for (int i = 0; i < n; ++i)
            {
                const float u = expected[(size_t) i] / 4294967296.0f;
                heldBelowOne += u == 1.0f ? 1 : 0;
                expected[(size_t) i] = (2.0f * (u == 1.0f ? below1 : u) - 1.0f) * scale;
            }
            std::uint64_t state = seed;
            widecurves::dust (state, got.data(), scale, n);
            mismatches += std::memcmp (expected.data(), got.data(), expected.size() * sizeof (float)) == 0 ? 0 : 1;
            if (n > 0)
                mismatches += (std::uint64_t) random.getSeed() == state ? 0 : 1;
        }
    EXPECT_EQ (mismatches, 0);
    EXPECT_GT (heldBelowOne, 0);
}
#endif
