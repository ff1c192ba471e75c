/*
 * Checks the operations that change a whole pattern or one lane: rolling, reshaping, partial
 * rerolling and rolling a single lane. A roll fills the lanes and stores a seed in each. Reshaping
 * builds new hits from those seeds, while a reroll blends in hits of another seed and leaves the
 * stored ones alone. The tests run an operation on a small fixed pattern and compare it with a
 * copy taken earlier or with a second pattern rolled afresh. The whole-pattern operations return
 * lane indices, which the tests read as the lanes rolled or changed.
 */
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include "grooves/GroovePresetList.h"
#include "grooves/roll/LaneSeeds.h"
#include "grooves/roll/RollOperations.h"

using namespace dusker;
using namespace dusker::rolltest;

namespace
{
// The tests address lanes by index: 0 closed hat, 1 snare, 2 kick, 3 open hat, 4 clap, 5 ambiance.
// The kick isn't first, so the order of rolling can be told apart from the order of lanes.
PatternModel kit (int bars = 2)
{
    return lanesOf ({ Role::closedHat, Role::snare, Role::kick, Role::openHat, Role::clap, Role::ambiance }, bars);
}

RollRequest request (std::uint8_t family = 0, std::uint8_t variant = 0)
{
    RollRequest r;
    r.style = { family, variant };
    // Covers only the first three lanes of the six in kit(), so lanes 3 to 5 show what happens
    // without given traits. The band on lane 1 is a marker to find again after a roll.
    r.laneTraits.resize (3);
    r.laneTraits[1].band = 2;
    return r;
}

// Compares hits only, over all stored steps. Seeds, locks and traits may differ and are checked
// separately.
bool sameLanes (const PatternModel& a, const PatternModel& b)
{
    if (a.lanes.size() != b.lanes.size())
        return false;
    for (size_t i = 0; i < a.lanes.size(); ++i)
        for (size_t s = 0; s < (size_t) laneStepCount; ++s)
            if (! sameHits (a.lanes[i].steps[s], b.lanes[i].steps[s]))
                return false;
    return true;
}
} // namespace

TEST (RollOperations, OrderAndDeterminism)
{
    auto p = lanesOf ({ Role::closedHat, Role::snare, Role::kick });
    EXPECT_EQ (rollOrder (p), (std::vector<int> { 2, 1, 0 }));
    auto a = kit(), b = kit();
    const auto ra = rollPattern (a, request(), 42);
    const auto rb = rollPattern (b, request(), 42);
    // The order is kick, snare, open hat, closed hat, clap. The open hat goes before the closed
    // hat although its index is higher, and ambiance lane 5 is not in the list.
    EXPECT_EQ (ra, (std::vector<std::int32_t> { 2, 1, 3, 0, 4 }));
    EXPECT_EQ (ra, rb);
    EXPECT_TRUE (sameLanes (a, b));
    EXPECT_TRUE (a.rollOn);
    EXPECT_EQ (a.lanes[1].traits.band, 2);
    // Lane 4 lies beyond the three traits in the request and ends up with the defaults.
    EXPECT_EQ (a.lanes[4].traits, LaneTraits {});
    auto c = kit();
    rollPattern (c, request(), 43);
    // Moving the seed from 42 to 43 must change the seed of each rolled lane. Lane 5 is left out
    // because it isn't rolled.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NE (a.lanes[i].genSeed, c.lanes[i].genSeed);
}

TEST (RollOperations, LockedAndAmbianceLanesAreKept)
{
    auto p = kit();
    p.lanes[0].locked = true;
    // A recognisable seed, to show that the operations keep the stored seed of a locked lane as
    // well as its hits.
    p.lanes[0].genSeed = 5;
    p.lanes[0].steps[3].push_back (Hit {});
    p.lanes[5].steps[1].push_back (Hit {});
    const auto before = p;
    EXPECT_EQ (rollPattern (p, request(), 1), (std::vector<std::int32_t> { 2, 1, 3, 4 }));
    reshapePattern (p, request(), 2);
    rerollPattern (p, request(), 1.0f, 3);
    for (int i : { 0, 5 })
    {
        // Lane 0 has its hit on step 3 and lane 5 on step 1, so checking both steps catches a lost
        // hit as well as an added one.
        EXPECT_TRUE (sameHits (p.lanes[(size_t) i].steps[3], before.lanes[(size_t) i].steps[3]));
        EXPECT_TRUE (sameHits (p.lanes[(size_t) i].steps[1], before.lanes[(size_t) i].steps[1]));
        EXPECT_EQ (p.lanes[(size_t) i].genSeed, before.lanes[(size_t) i].genSeed);
    }

    auto frozen = lanesOf ({ Role::kick, Role::ambiance });
    // lockPattern holds a lane back just as locked does. With no lane left to roll, the list is
    // empty and rollOn stays off.
    frozen.lanes[0].lockPattern = true;
    EXPECT_TRUE (rollPattern (frozen, request(), 1).empty());
    EXPECT_FALSE (frozen.rollOn);
}

TEST (RollOperations, ReshapeKeepsSeeds)
{
    auto p = kit();
    rollPattern (p, request(), 7);
    const auto seeds = storedSeeds (p);
    auto q = p;
    auto busier = request();
    busier.density = 1.0f;
    reshapePattern (p, busier, 999);
    reshapePattern (q, busier, 1);
    EXPECT_EQ (storedSeeds (p), seeds);
    EXPECT_TRUE (sameLanes (p, q)); // the seed does not matter when every lane has one
    auto fresh = kit();
    rollPattern (fresh, busier, 7);
    EXPECT_TRUE (sameLanes (fresh, p)); // same seeds, same amounts, same hits
}

TEST (RollOperations, PartialReroll)
{
    auto p = kit();
    rollPattern (p, request(), 7);
    const auto before = p;
    // An amount of zero or below changes nothing and reports no lanes.
    EXPECT_TRUE (rerollPattern (p, request(), 0.0f, 8).empty());
    EXPECT_TRUE (rerollPattern (p, request(), -1.0f, 8).empty());
    EXPECT_TRUE (sameLanes (p, before));

    auto full = p;
    const auto changed = rerollPattern (full, request(), 1.0f, 8);
    // At full amount the hits must equal a plain roll with seed 8, made here from an unrolled kit.
    auto target = kit();
    rollPattern (target, request(), 8);
    EXPECT_TRUE (sameLanes (full, target));
    // Although the hits now come from seed 8, the lanes still hold the seeds of the first roll.
    EXPECT_EQ (storedSeeds (full), storedSeeds (before));
    for (int i : changed)
    {
        bool differs = false;
        // 32 steps are the two bars of kit(). A lane may be reported only if at least one of them
        // really changed.
        for (size_t s = 0; s < 32; ++s)
            differs = differs || ! sameHits (before.lanes[(size_t) i].steps[s], target.lanes[(size_t) i].steps[s]);
        EXPECT_TRUE (differs) << i;
    }

    // a closed hat takes or keeps steps 8 apart together
    auto half = p;
    rerollPattern (half, request(), 0.5f, 9);
    auto other = p;
    rollPattern (other, request(), 9);
    for (int s = 0; s < 8; ++s)
    {
        // A step counts as taken only if it matches the new roll and the old one didn't. Where
        // both rolls agree, nothing can be told.
        const bool took = sameHits (half.lanes[0].steps[(size_t) s], other.lanes[0].steps[(size_t) s])
                          && ! sameHits (p.lanes[0].steps[(size_t) s], other.lanes[0].steps[(size_t) s]);
        if (took)
            for (int t = s; t < 32; t += 8)
                EXPECT_TRUE (sameHits (half.lanes[0].steps[(size_t) t], other.lanes[0].steps[(size_t) t])) << t;
    }
}

TEST (RollOperations, RerollCountsAnyChangedField)
{
    auto p = lanesOf ({ Role::kick });
    rollPattern (p, request(), 7);
    auto live = p;
    for (auto& hits : live.lanes[0].steps)
        for (auto& h : hits)
            h.p = 0.5f; // only the play chance differs from the new roll
    // Seed 7 is the one already rolled, so timing and velocity come out the same. Lane 0 must
    // still be reported because of its play chance.
    const auto changed = rerollPattern (live, request(), 1.0f, 7);
    EXPECT_EQ (changed, (std::vector<std::int32_t> { 0 }));
    auto same = p;
    EXPECT_TRUE (rerollPattern (same, request(), 1.0f, 7).empty());
}

TEST (RollOperations, RollLane)
{
    auto p = kit();
    p.lanes[3].locked = true;
    rollPattern (p, request(), 7);
    const auto before = p;
    // Two indices outside the six lanes, then the locked lane and the ambiance lane. Each must be
    // refused without touching a hit.
    for (int bad : { -1, 6, 3, 5 })
    {
        EXPECT_FALSE (p.rollLane (bad, request(), 11)) << bad;
        EXPECT_TRUE (sameLanes (p, before));
    }
    // Swaps one lock for the other to show that either alone is enough to refuse.
    p.lanes[3].lockPattern = true;
    p.lanes[3].locked = false;
    EXPECT_FALSE (p.rollLane (3, request(), 11));

    EXPECT_TRUE (p.rollLane (2, request(), 11));
    // The lane seed depends on the request, the roll seed, the lane index and the role. Changing
    // one of these inputs to the derivation changes what a saved seed can be checked against.
    EXPECT_EQ (p.lanes[2].genSeed, deriveLaneSeed (request().hash(), 11, 2, Role::kick));
    for (int i : { 0, 1, 4 })
        EXPECT_EQ (p.lanes[(size_t) i].genSeed, before.lanes[(size_t) i].genSeed);

    // a ride lane plays even when the style lets it lead
    auto ride = lanesOf ({ Role::kick, Role::ride });
    // This pattern was not rolled before, so rollLane must work without stored seeds and switch
    // rollOn on itself.
    EXPECT_TRUE (ride.rollLane (1, request (4, 0), 3));
    bool any = false;
    for (int s = 0; s < 16; ++s)
        any = any || ! ride.lanes[1].steps[(size_t) s].empty();
    EXPECT_TRUE (any);
    EXPECT_TRUE (ride.rollOn);
}

TEST (RollOperations, RollingAnOpenHatClearsClosedHatsUnderIt)
{
    // so the callers of rollLane commit the whole pattern, not only the rolled lane
    int touched = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
    {
        auto p = lanesOf ({ Role::closedHat, Role::kick, Role::openHat });
        rollPattern (p, request(), seed); // seeds the groove's choices
        // Fills the whole bar with closed hats, so that a cleared step shows as a count below 16.
        for (int s = 0; s < 16; ++s)
            p.lanes[0].steps[(size_t) s] = { Hit {} };
        ASSERT_TRUE (p.rollLane (2, request(), seed + 100));
        touched += stepsOf (p.lanes[0], 0).size() < 16 ? 1 : 0;
    }
    // A seed may place no open hat that clears anything, so one touched pattern among the 20 is
    // enough.
    EXPECT_GT (touched, 0);
}

TEST (RollOperations, OutOfRangeRolesAndKindsFromASession)
{
    auto p = lanesOf ({ Role::kick, Role::snare });
    p.lanes.push_back (makeLane (Role::perc));
    // Role 20, kind 200 and percussion style 77 stand for values read from a session. In both
    // modes the operations must finish with them, and rolling the odd lane must still succeed.
    p.lanes.back().role = (Role) 20;
    p.lanes[1].traits.kind = (SoundKind) 200;
    for (std::uint8_t mode : { 0, 1 })
    {
        auto r = request();
        r.mode = mode;
        r.percussionStyle = 77;
        r.laneTraits = { p.lanes[0].traits, p.lanes[1].traits, p.lanes[2].traits };
        rollPattern (p, r, 3);
        reshapePattern (p, r, 4);
        rerollPattern (p, r, 0.5f, 5);
        EXPECT_TRUE (p.rollLane (2, r, 6));
    }
    // A lane with an unknown role goes to the end of the rolling order.
    EXPECT_EQ (rollOrder (p).back(), 2);
}

TEST (RollOperations, NoteRollClamps)
{
    PatternModel p;
    RollRequest r;
    r.style = { 9, 255 };
    r.fills = 1.5f;
    r.hit = -3.0f;
    p.noteRoll (r);
    EXPECT_TRUE (p.rollOn);
    // Family 9 is brought down to 7, the last one, and the variant is limited as well.
    EXPECT_EQ (p.rollFamily, 7);
    EXPECT_EQ (p.rollVariant, 2); // three variants for an unknown family
    EXPECT_EQ (p.rollFills, 1.0f);
    EXPECT_EQ (p.rollHit, -1.0f);
    // In mode 0 the percussion style is noted as 0. After the switch to mode 1 below, 19 is kept
    // as given.
    EXPECT_EQ (p.rollPercussion, 0);
    r.mode = 1;
    r.percussionStyle = 19;
    p.noteRoll (r);
    EXPECT_EQ (p.rollMode, 1);
    EXPECT_EQ (p.rollPercussion, 19);
}

TEST (RollOperations, PatternFromGroovePreset)
{
    std::array<RolePattern, roleCount> patterns {};
    // Only two roles get hits, and the closed hat is filled first. The result must have just those
    // two lanes, with the kick leading.
    patterns[(size_t) Role::closedHat][2].push_back (Hit {});
    patterns[(size_t) Role::kick][0].push_back (Hit {});
    const auto p = patternFromGroovePreset (patterns);
    EXPECT_EQ (p.bars, 1);
    ASSERT_EQ (p.lanes.size(), 2u);
    EXPECT_EQ (p.lanes[0].role, Role::kick);
    EXPECT_EQ (p.lanes[1].role, Role::closedHat);
    EXPECT_EQ (p.lanes[1].steps[2].size(), 1u);

    std::vector<GroovePreset> presets;
    loadGroovePresets (presets);
    // Stops here if nothing was loaded, as the next line reads the first preset.
    ASSERT_FALSE (presets.empty());
    const auto factory = patternFromGroovePreset (presets[0].patterns);
    EXPECT_FALSE (factory.lanes.empty());
}
