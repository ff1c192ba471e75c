/*
 * Fixes how seeds are derived, so that a stored seed keeps giving the same groove. The tests
 * follow the chain: a request is hashed, the hash and the roll seed give each lane its own seed,
 * and the kick and snare seeds combine into one groove seed. Expected values are rebuilt from the
 * constants, so a change to any of them shows up here.
 */
#include <gtest/gtest.h>
#include "grooves/StyleCatalogue.h"
#include "grooves/roll/LaneSeeds.h"
#include "grooves/roll/Mix64.h"
#include "core/LaneFactory.h"

using namespace dusker;

namespace
{
PatternModel lanesOf (std::initializer_list<Role> roles)
{
    PatternModel p;
    for (auto r : roles)
        p.lanes.push_back (makeLane (r));
    return p;
}
} // namespace

TEST (LaneSeeds, DerivedSeedFormula)
{
    const std::uint64_t hash = 0x1111, seed = 0x2222;
    // The lane index enters as index + 1, so lane 2 gives the factor 3, while the factor 2 comes
    // from Role::snare.
    const auto expected = mix64 ((seed ^ hash ^ (3ull * 0xa24baed4963ee407ull) ^ (2ull * 0xd6e8feb86659fd93ull))
                                 + 0x9e3779b97f4a7c15ull);
    EXPECT_EQ (deriveLaneSeed (hash, seed, 2, Role::snare), expected);
    EXPECT_NE (deriveLaneSeed (hash, seed, 2, Role::snare), deriveLaneSeed (hash, seed, 3, Role::snare));
    EXPECT_NE (deriveLaneSeed (hash, seed, 2, Role::snare), deriveLaneSeed (hash, seed, 2, Role::kick));
    // The reroll key is the same derivation with a request hash of 0.
    EXPECT_EQ (rerollLaneKey (seed, 2, Role::snare), deriveLaneSeed (0, seed, 2, Role::snare));
}

TEST (LaneSeeds, GrooveSeedFollowsKickAndSnare)
{
    EXPECT_EQ (grooveSeed (PatternModel {}, {}), mix64 (0xd6e8feb86659fd93ull));

    auto p = lanesOf ({ Role::closedHat, Role::kick, Role::snare });
    const std::vector<std::uint64_t> seeds { 5, 7, 9 };
    // Rotating the snare seed by half a word keeps equal kick and snare seeds from cancelling each
    // other in the XOR.
    EXPECT_EQ (grooveSeed (p, seeds), mix64 (7 ^ rotl64 (9, 32) ^ 0xd6e8feb86659fd93ull));
    // another hat seed keeps it
    EXPECT_EQ (grooveSeed (p, { 6, 7, 9 }), grooveSeed (p, seeds));
    EXPECT_NE (grooveSeed (p, { 5, 8, 9 }), grooveSeed (p, seeds));

    // a never-rolled kick and no seeded snare: lane 0's seed decides
    auto q = lanesOf ({ Role::closedHat, Role::kick });
    EXPECT_EQ (grooveSeed (q, { 5, 0 }), mix64 (5 ^ 0xd6e8feb86659fd93ull));
    // fewer seeds than lanes: only those counted
    EXPECT_EQ (grooveSeed (p, { 5 }), mix64 (5 ^ 0xd6e8feb86659fd93ull));
    // never 0
    EXPECT_EQ (grooveSeed (q, { 0xd6e8feb86659fd93ull, 0 }), 0x9e3779b97f4a7c15ull);
}
TEST (LaneSeeds, ReshapeSeedsKeepAndFill)
{
    auto p = lanesOf ({ Role::kick, Role::snare, Role::closedHat, Role::ambiance });
    p.lanes[0].genSeed = 77;
    p.lanes[0].traits.band = 3;
    p.lanes[1].locked = true;
    RollRequest req;
    req.mode = 1; // the hash then needs no style table
    // Traits are given for lane 0 alone. That lane already has a seed, so it keeps its own band 3
    // and does not take these.
    req.laneTraits.resize (1);
    const auto seeds = reshapeSeeds (p, req, req.hash(), 1234);
    ASSERT_EQ (seeds.size(), 4u);
    EXPECT_EQ (seeds[0], 77u);
    EXPECT_EQ (p.lanes[0].traits.band, 3);
    // A locked lane reports 0, meaning that no seed was made for it.
    EXPECT_EQ (seeds[1], 0u);
    EXPECT_EQ (seeds[2], deriveLaneSeed (req.hash(), 1234, 2, Role::closedHat));
    // The new seed is also written back to the lane, so the pattern remembers what it was rolled
    // with.
    EXPECT_EQ (p.lanes[2].genSeed, seeds[2]);
    EXPECT_EQ (p.lanes[2].traits, LaneTraits {}); // beyond the request's traits
    EXPECT_EQ (seeds[3], 0u);
}

TEST (LaneSeeds, RequestHash)
{
    RollRequest a, b;
    EXPECT_EQ (a.density, 0.5f);
    EXPECT_EQ (a.ghosts, 0.35f);
    EXPECT_EQ (a.fills, 0.5f);
    EXPECT_EQ (a.tempo, 0.0);
    EXPECT_EQ (a.hash(), styleKeyHash ({ 0, 0 }));
    b.percussionStyle = 7; // groove rolls ignore the percussion style
    EXPECT_EQ (a.hash(), b.hash());
    b.style = { 3, 1 };
    EXPECT_NE (a.hash(), b.hash());

    a.mode = b.mode = 1;
    a.percussionStyle = b.percussionStyle = 19;
    a.style = { 6, 2 }; // percussion rolls ignore the style key
    EXPECT_EQ (a.hash(), b.hash());
    // The percussion style enters as style + 1, so 19 gives the factor 20 and style 0 still
    // contributes to the hash.
    EXPECT_EQ (a.hash(), mix64 ((20ull * 0x9e3779b97f4a7c15ull) ^ 0x86adacfb330aaedaull));
    b.percussionStyle = 20;
    EXPECT_NE (a.hash(), b.hash());
}
