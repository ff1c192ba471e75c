/*
 * Pins down random draws that are worked out from a seed and a few integers instead of a running
 * generator, so repeating a draw gives the same value. drawKey combines the seed with the
 * integers, mix64 scrambles that key and unitDraw scales it to a float. Where the formula matters
 * the expected value is rebuilt by hand; elsewhere loops over one argument or the seed check the
 * bounds.
 */
#include <gtest/gtest.h>
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/Mix64.h"
#include <algorithm>
#include <set>

using namespace dusker;

TEST (KeyedDraws, BarSeedRepeatsOnBarZeroAndDiffersLater)
{
    const std::uint64_t s = 0x1234567890abcdefull;
    EXPECT_EQ (barSeed (s, 0), s);
    EXPECT_EQ (barSeed (s, -3), s);
    EXPECT_NE (barSeed (s, 1), s);
    EXPECT_NE (barSeed (s, 1), barSeed (s, 2));
}

TEST (KeyedDraws, UnitDrawFollowsTheMixedKey)
{
    const std::uint64_t seed = 42;
    // Each argument is raised by one before its multiplication, so 2, 1, 0 become the factors 3,
    // 2, 1 and an argument of 0 still changes the key.
    const auto key = seed ^ (3ull * 0xbf58476d1ce4e5b9ull) ^ (2ull * 0xd6e8feb86659fd93ull)
                     ^ (1ull * 0x94d049bb133111ebull);
    EXPECT_EQ (drawKey (seed, 2, 1, 0), key);
    EXPECT_EQ (unitDraw (seed, 2, 1, 0), (float) ((double) (mix64 (key) >> 11) * 0x1.0p-53));
    // a negative argument is widened with its sign: -1 + 1 = 0 contributes nothing
    EXPECT_EQ (drawKey (seed, -1, -1, -1), seed);
    for (int a = 0; a < 200; ++a)
    {
        const float u = unitDraw (seed, a, 7, 3);
        EXPECT_GE (u, 0.0f);
        // The double stays below 1, but narrowing it to float can round up to exactly 1.0, so the
        // upper bound is inclusive.
        EXPECT_LE (u, 1.0f);
    }
}

TEST (KeyedDraws, ChanceAndRangeAndIntDraws)
{
    for (int a = 0; a < 500; ++a)
    {
        EXPECT_FALSE (chanceDraw (9, a, 1, 0.0f, 0));
        EXPECT_FALSE (chanceDraw (9, a, 1, -0.5f, 0));
        EXPECT_TRUE (chanceDraw (9, a, 1, 1.0f, 0));
        EXPECT_TRUE (chanceDraw (9, a, 1, 1.5f, 0));
        const float r = rangeDraw (9, a, 1, 0.2f, 0.4f, 0);
        EXPECT_GE (r, 0.2f);
        EXPECT_LE (r, 0.4f);
        const int n = intDraw (9, a, 1, -2, 3, 0);
        EXPECT_GE (n, -2);
        EXPECT_LE (n, 3);
    }
    EXPECT_EQ (intDraw (9, 0, 1, 5, 5, 0), 5);
    // With the upper bound below the lower one the draw returns the lower bound, here 7.
    EXPECT_EQ (intDraw (9, 0, 1, 7, 2, 0), 7);
}

TEST (KeyedDraws, WeightedPickEdgeCases)
{
    EXPECT_EQ (weightedPick (1, 0, 0, {}), 0);
    EXPECT_EQ (weightedPick (1, 0, 0, { 0.0f, -1.0f, 0.0f }), 0);
    // a weightless row never wins, wherever it sits
    for (int a = 0; a < 2000; ++a)
    {
        const int i = weightedPick (77, a, 3, { 0.0f, 2.0f, 0.0f, 1.0f, 0.0f });
        EXPECT_TRUE (i == 1 || i == 3) << i;
    }
    // both positive rows get picked
    std::set<int> seen;
    for (int a = 0; a < 200; ++a)
        seen.insert (weightedPick (77, a, 3, { 1.0f, 1.0f }));
    EXPECT_EQ (seen.size(), 2u);
}

TEST (KeyedDraws, WeightedSubsetCounts)
{
    std::vector<StepWeight> candidates { { 0, 1.0f }, { 4, 0.8f }, { 8, 0.6f }, { 12, 0.4f }, { 2, 0.2f } };
    for (std::uint64_t seed = 1; seed < 100; ++seed)
    {
        const auto some = weightedSubset (seed, candidates, 2.5f, 5, 6);
        // A fractional count is settled by a draw: 2.5 gives two steps or three, depending on the
        // seed.
        EXPECT_TRUE (some.size() == 2 || some.size() == 3);
        EXPECT_EQ (std::set<int> (some.begin(), some.end()).size(), some.size());
        EXPECT_TRUE (weightedSubset (seed, candidates, 0.0f, 5, 6).empty());
        EXPECT_TRUE (weightedSubset (seed, candidates, -2.0f, 5, 6).empty());
        const auto all = weightedSubset (seed, candidates, 9.0f, 5, 6);
        ASSERT_EQ (all.size(), 5u);
        // the first two of the full order are the two steps a count of 2 takes
        const auto two = weightedSubset (seed, candidates, 2.0f, 5, 6);
        EXPECT_EQ (two, std::vector<int> (all.begin(), all.begin() + 2));
    }
    // 1e30 does not fit an int, so the count has to be limited to the five candidates before it is
    // converted.
    EXPECT_EQ (weightedSubset (3, candidates, 1e30f, 5, 6).size(), 5u);
}
