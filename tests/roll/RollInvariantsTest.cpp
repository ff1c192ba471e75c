/*
 * Rolls many generated patterns and checks rules that must hold whatever the hits turn out to be,
 * rather than comparing with stored results. Each generated case takes its bars, lanes and amounts
 * from one mixed seed, so a failing case can be run again from its trace label. The first test
 * covers the style keys in the default mode and the second the percussion styles in mode 1. The
 * last uses small fixed patterns to pin what happens when a lane would end up empty. Patterns
 * copied before a roll serve as the reference after it.
 */
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/Mix64.h"
#include "grooves/roll/PercussionLanes.h"
#include "grooves/roll/RollOperations.h"

using namespace dusker;
using namespace dusker::rolltest;

namespace
{
// Lists the keys family by family, asking styleCount for the variants of each, so a new variant
// joins the tests by itself.
std::vector<StyleKey> everyStyleKey()
{
    std::vector<StyleKey> keys;
    for (int f = 0; f < 8; ++f)
        for (int v = 0; v < styleCount (f); ++v)
            keys.push_back ({ (std::uint8_t) f, (std::uint8_t) v });
    return keys;
}

// Indexed by draws with bounds 0 and 16, so it needs 17 entries. Kick, snare and closed hat are
// listed twice, which makes them more likely and gives patterns with several lanes of one role.
constexpr Role kitRoles[] = { Role::kick,   Role::snare, Role::closedHat, Role::openHat, Role::clap,    Role::rim,
                              Role::shaker, Role::perc,  Role::tom,       Role::ride,    Role::cowbell, Role::crash,
                              Role::fx,     Role::ambiance, Role::snare, Role::closedHat, Role::kick };
} // namespace

TEST (RollInvariants, RandomRequestsOverEveryStyle)
{
    const auto keys = everyStyleKey();
    // Pins the number of keys, so that a style can't drop out of the loop unnoticed. Adding a
    // style means changing this and the total at the end of the test.
    ASSERT_EQ (keys.size(), 36u);
    int rolls = 0;
    for (const auto key : keys)
        for (std::uint64_t n = 0; n < 12; ++n)
        {
            // Gives each key and round its own seed. Family 2, variant 3, round 1 mixes 977 + 62 +
            // 3 = 1042.
            const std::uint64_t s = mix64 (n * 977 + key.family * 31 + key.variant);
            SCOPED_TRACE (testing::Message() << (int) key.family << "/" << (int) key.variant << " #" << n);
            PatternModel p;
            p.bars = 1 + (int) (s % 4);
            // Uses higher bits than the bar count does, so the two vary separately. The result is
            // 3 to 12 lanes.
            const int laneCount = 3 + (int) ((s >> 8) % 10);
            for (int i = 0; i < laneCount; ++i)
            {
                // Each draw passes the seed, the lane index and a number of its own, here 1 to 5.
                // Reusing a number would tie two properties of a lane together.
                p.lanes.push_back (makeLane (kitRoles[(size_t) intDraw (s, i, 1, 0, 16, 0)]));
                auto& lane = p.lanes.back();
                lane.traits.kind = soundKindFromNumber (intDraw (s, i, 2, 0, 50, 0));
                lane.traits.decay = (std::uint16_t) intDraw (s, i, 3, 0, 40, 0);
                lane.traits.band = (std::uint8_t) intDraw (s, i, 4, 0, 3, 0);
                if (chanceDraw (s, i, 5, 0.15f, 0))
                {
                    lane.locked = true;
                    // Gives the locked lane something to lose. If it were empty, a roll that
                    // wrongly cleared it would still pass.
                    lane.steps[5].push_back (Hit {});
                }
            }
            RollRequest r;
            r.style = key;
            r.density = unitDraw (s, 0, 10, 0);
            r.ghosts = unitDraw (s, 0, 11, 0);
            r.weird = unitDraw (s, 0, 12, 0);
            r.fills = unitDraw (s, 0, 13, 0);
            // Stretches a draw from 0..1 to -1..1, so 0.25 becomes -0.5.
            r.hit = unitDraw (s, 0, 14, 0) * 2.0f - 1.0f;
            r.tempo = 60.0 + 120.0 * unitDraw (s, 0, 15, 0);
            for (int i = 0; i < laneCount; ++i)
                r.laneTraits.push_back (p.lanes[(size_t) i].traits);
            // Copied once the lanes are complete and before the first roll, since rollPattern
            // changes the pattern in place.
            const auto before = p;
            auto ghostly = p;
            rollPattern (p, r, s);
            ++rolls;
            // the ghost amount never reaches the kicks
            auto g = r;
            // Mirrors the ghost amount, 0.2 becoming 0.8, and keeps the seed and the rest of the
            // request. A difference in a kick lane can then only come from the ghosts.
            g.ghosts = 1.0f - r.ghosts;
            rollPattern (ghostly, g, s);
            for (size_t li = 0; li < p.lanes.size(); ++li)
                if (p.lanes[li].role == Role::kick)
                    for (size_t st = 0; st < (size_t) laneStepCount; ++st)
                        EXPECT_TRUE (sameHits (p.lanes[li].steps[st], ghostly.lanes[li].steps[st])) << "kick lane " << li;

            const int steps = p.bars * 16;
            for (size_t li = 0; li < p.lanes.size(); ++li)
            {
                const auto& lane = p.lanes[li];
                // Lanes the roll must leave alone are compared over their full storage and then
                // skipped, because the limits below apply to rolled hits only.
                if (lane.locked || lane.role == Role::ambiance)
                {
                    for (size_t st = 0; st < (size_t) laneStepCount; ++st)
                        EXPECT_TRUE (sameHits (lane.steps[st], before.lanes[li].steps[st]));
                    continue;
                }
                bool any = false;
                for (int st = 0; st < laneStepCount; ++st)
                {
                    const auto& hits = lane.steps[(size_t) st];
                    // Steps past the loop must be empty: with 2 bars that is step 32 onwards.
                    if (st >= steps)
                    {
                        EXPECT_TRUE (hits.empty()) << "lane " << li << " step " << st;
                        continue;
                    }
                    any = any || ! hits.empty();
                    EXPECT_LE (hits.size(), 8u);
                    for (const auto& h : hits)
                    {
                        EXPECT_GE (h.v, 0.05f);
                        EXPECT_LE (h.v, 1.0f);
                        EXPECT_GE (h.t, 0.0f);
                        // The upper bound on t is exclusive, while v and p may reach exactly 1.
                        EXPECT_LT (h.t, 1.0f);
                        EXPECT_GE (h.p, 0.0f);
                        EXPECT_LE (h.p, 1.0f);
                        EXPECT_LE (h.cond, 7);
                        if (lane.role == Role::kick)
                            EXPECT_EQ (h.p, 1.0f) << "a ghost on a kick, step " << st;
                    }
                }
                // only lanes the fallback may leave empty on some bars, never whole lanes
                EXPECT_TRUE (any || lane.role == Role::crash || lane.role == Role::fx) << "lane " << li;
            }
            // no closed hat under an every-pass open hat of the same step
            for (size_t oi = 0; oi < p.lanes.size(); ++oi)
            {
                // Locked open hats are not skipped here: their hits also keep rolled closed hats
                // off the step.
                if (p.lanes[oi].role != Role::openHat)
                    continue;
                for (int st = 0; st < steps; ++st)
                {
                    const auto& open = p.lanes[oi].steps[(size_t) st];
                    // Only an open hit without a condition and practically at the start of the
                    // step counts. One at t 0.5, or with cond 2, leaves closed hats allowed. An
                    // empty step is skipped too, as none_of is true for an empty range.
                    if (std::none_of (open.begin(), open.end(), [] (const Hit& h) { return h.cond == 0 && h.t < 0.004f; }))
                        continue;
                    // A locked closed hat keeps its hits through a roll, so it is exempt.
                    for (const auto& ch : p.lanes)
                        if (ch.role == Role::closedHat && ! ch.locked)
                            EXPECT_TRUE (ch.steps[(size_t) st].empty()) << "closed hat under the open hat at " << st;
                }
            }
        }
    // Confirms that all 432 cases ran.
    EXPECT_EQ (rolls, 36 * 12);
}

TEST (RollInvariants, PercussionRollsOverEveryPercussionStyle)
{
    for (int style = 0; style < percussionStyleCount; ++style)
        for (std::uint64_t n = 0; n < 6; ++n)
        {
            // Six rounds per style can't overlap, as styles lie 131 apart: style 2, round 5 mixes
            // 267.
            const std::uint64_t s = mix64 ((std::uint64_t) style * 131 + n);
            SCOPED_TRACE (testing::Message() << percussionStyleId (style) << " #" << n);
            PatternModel p;
            p.bars = 1 + (int) (s % 4);
            RollRequest r;
            r.mode = 1;
            r.percussionStyle = (std::uint8_t) style;
            r.density = unitDraw (s, 0, 10, 0);
            r.ghosts = unitDraw (s, 0, 11, 0);
            r.weird = unitDraw (s, 0, 12, 0);
            r.fills = unitDraw (s, 0, 13, 0);
            r.hit = unitDraw (s, 0, 14, 0) * 2.0f - 1.0f;
            r.tempo = 50.0 + 150.0 * unitDraw (s, 0, 15, 0);
            const int laneCount = 2 + (int) ((s >> 8) % 10);
            for (int i = 0; i < laneCount; ++i)
            {
                p.lanes.push_back (makeLane (kitRoles[(size_t) intDraw (s, i, 1, 0, 16, 0)]));
                auto& lane = p.lanes.back();
                lane.traits.kind = soundKindFromNumber (intDraw (s, i, 2, 0, 50, 0));
                // Lengths go up to 300, far beyond the 40 of the test above, and some lanes are
                // also reversed.
                lane.traits.decay = (std::uint16_t) intDraw (s, i, 3, 0, 300, 0);
                lane.traits.band = (std::uint8_t) intDraw (s, i, 4, 0, 3, 0);
                lane.reverse = chanceDraw (s, i, 6, 0.3f, 0);
                r.laneTraits.push_back (lane.traits);
            }
            rollPattern (p, r, s);
            for (const auto& lane : p.lanes)
                for (int st = 0; st < laneStepCount; ++st)
                {
                    const auto& hits = lane.steps[(size_t) st];
                    // In this mode a lane that isn't a percussion lane for the style gets no hits,
                    // even inside the loop. Ambiance lanes are exempt from the check.
                    if (st >= p.bars * 16 || ! isPercussionLane (lane, style))
                    {
                        EXPECT_TRUE (hits.empty() || lane.role == Role::ambiance) << st;
                        continue;
                    }
                    // Unlike the test above, this one doesn't require a lane to have hits.
                    EXPECT_LE (hits.size(), 8u);
                    for (const auto& h : hits)
                    {
                        EXPECT_GE (h.v, 0.05f);
                        EXPECT_LE (h.v, 1.0f);
                        EXPECT_GE (h.t, 0.0f);
                        EXPECT_LT (h.t, 1.0f);
                    }
                }
        }
}

TEST (RollInvariants, EmptyLanesEndWithTheFallback)
{
    // a lone crash on a one-bar loop with no fills and no kick never plays by itself
    auto p = lanesOf ({ Role::crash });
    RollRequest r;
    r.fills = 0.0f;
    rollPattern (p, r, 5);
    // Stops the test on a mismatch, because the next lines read the first hit of step 0.
    ASSERT_EQ (stepsOf (p.lanes[0], 0), (std::vector<int> { 0 }));
    EXPECT_GE (p.lanes[0].steps[0][0].v, 0.8f);
    EXPECT_LE (p.lanes[0].steps[0][0].v, 0.9f);

    // an empty tom lane is retried with the tom fill switched on
    auto toms = lanesOf ({ Role::kick, Role::snare, Role::tom }, 2);
    // The request is reused, so fills must be raised again from the 0 set above.
    r.fills = 0.5f;
    rollPattern (toms, r, 5);
    // The first bar stays empty and the hits belong to the second, where the fill sits.
    EXPECT_TRUE (stepsOf (toms.lanes[2], 0).empty());
    EXPECT_FALSE (stepsOf (toms.lanes[2], 1).empty());
}
