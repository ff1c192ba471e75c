/*
 * Feeds hand-built hits to the role classifier, so each rule can be tried with exact band shares,
 * decays and rises and no audio in between. The three builders give a plain hit of one band, and a
 * test changes the few fields its rule looks at. Picks come back with a role and a confidence; the
 * strength is filled in by a second call on those picks.
 */
#include "analysis/HitRoles.h"
#include "core/Role.h"

#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
DetectedHit lowHit (double t, float share0, float share1, float riseDb)
{
    DetectedHit h;
    h.time = t;
    h.band = HitBand::low;
    h.velocity = 1.0f;
    h.bandShare[0] = share0;
    h.bandShare[1] = share1;
    h.riseDb = riseDb;
    h.riseEnergy = 1.0f;
    return h;
}

// The shares, flatness and decay are fixed, so the centroid is what the tests vary; at 450 Hz the
// hit reads as a snare when no kick covers it.
DetectedHit midHit (double t, float centroid)
{
    DetectedHit h;
    h.time = t;
    h.band = HitBand::mid;
    h.velocity = 1.0f;
    h.bandShare[1] = 0.5f;
    h.bandShare[2] = 0.3f;
    h.riseDb = 20.0f;
    h.riseEnergy = 1.0f;
    h.centroidHz = centroid;
    h.flatness = 0.3f;
    h.decayMs = 100.0f;
    h.ringsOn = true;
    return h;
}

// Ringing on without a tail leaves open whether the hat is closed or open, and the hat tests use
// that pair for their undecided hits.
DetectedHit highHit (double t, float decayMs, bool ringsOn, bool hasTail)
{
    DetectedHit h;
    h.time = t;
    h.band = HitBand::high;
    h.velocity = 1.0f;
    h.bandShare[3] = 0.5f;
    h.bandShare[4] = 0.4f;
    h.riseDb = 20.0f;
    h.riseEnergy = 1.0f;
    h.decayMs = decayMs;
    h.ringsOn = ringsOn;
    h.hasTail = hasTail;
    h.tailDb = -30.0f;
    return h;
}

int countRole (const std::vector<Pick>& picks, Role role)
{
    return (int) std::count_if (picks.begin(), picks.end(), [role] (const Pick& p) { return p.role == (int) role; });
}
} // namespace

TEST (HitRoles, KicksAndTheirSpill)
{
    DetectedHits d;
    d.low = { lowHit (0.0, 0.3f, 0.45f, 18.0f), lowHit (1.0, 0.7f, 0.1f, 18.0f) };
    // The hit at 2.0 falls together with a kick and makes no snare either, which leaves the one at
    // 2.020.
    d.mid = { midHit (1.010, 450.0f), midHit (2.0, 450.0f), midHit (1.020 + 1.0, 450.0f) };
    d.low.push_back (lowHit (2.0, 0.7f, 0.1f, 18.0f));
    const auto picks = classifyHits (d);
    ASSERT_EQ (countRole (picks, Role::kick), 2); // 0.3 < 1.2 x 0.45, and 0.75 below the mid band, is no kick
    EXPECT_FLOAT_EQ (picks[0].confidence, 0.5f);
    // The mid hit 10 ms after a kick is its spill; 20 ms after, it is a hit of its own.
    ASSERT_EQ (countRole (picks, Role::snare), 1);
    EXPECT_DOUBLE_EQ (picks.back().hit->time, 2.020);
}

// A kick tuned near 100 Hz rises mostly in the band above the lowest, as a snare's body does, but
// keeps a fair share in the lowest band; a snare's body has next to none there.
TEST (HitRoles, AKickTunedHighIsAKick)
{
    struct Case { const char* name; float share0, share1; bool kick; };
    // The first and third rows both add up to 0.98, so the lowest band's share alone parts them.
    // The first fails the ordinary ratio, 0.22 against 1.2 x 0.76 = 0.91, and is a kick only by
    // the rule for high tuning.
    const Case cases[] = { { "a kick near 100 Hz", 0.22f, 0.76f, true },
                           { "a snare's body", 0.001f, 0.8f, false },
                           { "too little in the lowest band", 0.1f, 0.88f, false },
                           { "too much above the mid band's edge", 0.2f, 0.6f, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DetectedHits d;
        d.low = { lowHit (0.0, c.share0, c.share1, 30.0f) };
        const auto picks = classifyHits (d);
        EXPECT_EQ (countRole (picks, Role::kick), c.kick ? 1 : 0);
        if (c.kick)
            EXPECT_FLOAT_EQ (picks[0].confidence, 0.75f);
    }
}

TEST (HitRoles, LoneDoubtfulRareRolesAreReplaced)
{
    auto clap = midHit (0.0, 2000.0f);
    // Four bursts and a flat spectrum make a clap, but a single one in the whole loop isn't
    // believed and becomes a snare. Two of them, a second apart, back each other up.
    clap.bursts = 4;
    clap.flatness = 0.45f;
    DetectedHits one;
    one.mid = { clap };
    auto picks = classifyHits (one);
    ASSERT_EQ (picks.size(), 1u);
    EXPECT_EQ (picks[0].role, (int) Role::snare);

    DetectedHits two;
    two.mid = { clap, clap };
    two.mid[1].time = 1.0;
    picks = classifyHits (two);
    EXPECT_EQ (countRole (picks, Role::clap), 2);
}

TEST (HitRoles, UndecidedHatsFollowTheBandsDecays)
{
    DetectedHits few;
    // All three are undecided, so there are no settled decays to compare with: they fall back to
    // closed hats at the lower confidence of 0.2.
    few.high = { highHit (0.0, 60.0f, true, false), highHit (0.5, 60.0f, true, false), highHit (1.0, 60.0f, true, false) };
    auto picks = classifyHits (few);
    ASSERT_EQ (picks.size(), 3u);
    for (const auto& p : picks)
    {
        EXPECT_EQ (p.role, (int) Role::closedHat);
        EXPECT_FLOAT_EQ (p.confidence, 0.2f);
    }

    struct Case { const char* name; float shortMs, longMs; Role undecided; };
    const Case cases[] = { { "30 and 300 ms separate", 30.0f, 300.0f, Role::openHat },
                           { "40 and 60 ms do not", 40.0f, 60.0f, Role::closedHat } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DetectedHits d;
        // Eight settled hats, four short and four long, give the decays against which the ninth is
        // judged.
        for (int i = 0; i < 8; ++i)
            d.high.push_back (highHit (i * 0.25, i % 2 == 0 ? c.shortMs : c.longMs, false, false));
        // 250 ms lies near the long group of the first row and makes an open hat. In the second
        // row the groups are too close to split, and the hit stays closed.
        auto u = highHit (2.0, c.longMs == 300.0f ? 250.0f : 60.0f, true, false);
        d.high.push_back (u);
        picks = classifyHits (d);
        ASSERT_FALSE (picks.empty());
        // The undecided hit is the latest, at 2.0 s against 1.75 s, and was added last, so it is
        // the last pick.
        EXPECT_EQ (picks.back().role, (int) c.undecided);
        EXPECT_FLOAT_EQ (picks.back().confidence, 0.3f);
    }
}

TEST (HitRoles, StrengthIsTheCubeRootOfTheRolesTopEnergy)
{
    DetectedHits d;
    d.low = { lowHit (0.0, 0.7f, 0.1f, 18.0f), lowHit (0.5, 0.7f, 0.1f, 18.0f), lowHit (1.0, 0.7f, 0.1f, 18.0f) };
    d.low[1].riseEnergy = 1.0f / 8.0f;
    d.low[2].riseEnergy = 1.0f / 1000.0f;
    auto picks = classifyHits (d);
    // Has to follow the classifying, since energies are compared within a role.
    rateStrength (picks);
    ASSERT_EQ (picks.size(), 3u);
    // The top hit gets 0.95 and the others 0.95 times the cube root of their share of its energy:
    // 1/8 gives 0.5 x 0.95 = 0.475. For 1/1000 that would be 0.095, which is raised to the floor
    // of 0.1.
    EXPECT_NEAR (picks[0].strength, 0.95f, 1e-6);
    EXPECT_NEAR (picks[1].strength, 0.475f, 1e-6);
    EXPECT_NEAR (picks[2].strength, 0.1f, 1e-6);
}
