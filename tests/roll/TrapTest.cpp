/*
 * Follows trap patterns from their text notation to hits in lanes. The parser turns text into four
 * bars of hits, the style tables must parse and index correctly, and the planner picks patterns by
 * seed, thins them and writes them to lanes. One plan serves all lanes of a roll, so the last
 * tests look at repeatability and at how lanes generated from the same plan fit together.
 */
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include "grooves/roll/TrapPlanner.h"

using namespace dusker;
using namespace dusker::rolltest;

namespace
{
// Keeps only the step positions, so that order and timing can be compared without velocities.
std::vector<float> positions (const std::vector<TrapHit>& hits)
{
    std::vector<float> out;
    for (const auto& h : hits)
        out.push_back (h.step);
    return out;
}
} // namespace

TEST (TrapPatternText, Parser)
{
    bool ok = false;
    const auto one = parseTrapPattern (".... .... x... ....", 1.0f, 0.9f, 0.5f, ok);
    ASSERT_TRUE (ok);
    // A text of one bar is repeated in all four bars.
    for (const auto& bar : one.bars)
        ASSERT_EQ (positions (bar), (std::vector<float> { 8.0f }));

    const auto two = parseTrapPattern (".... .... x... .... | .... .... .... x...", 1, 1, 1, ok);
    ASSERT_TRUE (ok);
    // Two bars alternate, so bar 2 repeats the first and bar 3 the second.
    EXPECT_EQ (positions (two.bars[2]), (std::vector<float> { 8.0f }));
    EXPECT_EQ (positions (two.bars[3]), (std::vector<float> { 12.0f }));

    const auto rolls = parseTrapPattern ("x..x ..x. x..x ..x. | x..x ..x. x..x .4x. | x..x ..x. x..x ..x. | x..x ..x. x..o .43.",
                                         1.0f, 1.0f, 0.5f, ok);
    ASSERT_TRUE (ok);
    const auto& b2 = rolls.bars[1];
    ASSERT_GE (b2.size(), 7u);
    // The bar ends in a 4 on step 13 and an x on step 14, so the five last hits are the roll and
    // that x; leaving out the final one isolates the roll.
    const std::vector<TrapHit> four (b2.end() - 5, b2.end() - 1);
    EXPECT_EQ (positions (four), (std::vector<float> { 13.0f, 13.25f, 13.5f, 13.75f }));
    // After the first hit, a roll climbs evenly from 0.62 to 0.95 of its level: 0.62, 0.785, 0.95.
    EXPECT_FLOAT_EQ (four[1].velocity, 0.62f);
    EXPECT_FLOAT_EQ (four[2].velocity, 0.785f);
    EXPECT_FLOAT_EQ (four[3].velocity, 0.95f);

    const auto triplet = parseTrapPattern ("x.x. x.x. x.x. x.x. | x.x. x.x. T--- x.x. | x.x. x.x. x.x. x.x. | x.x. x.x. x.x. T---", 1, 1, 1, ok);
    ASSERT_TRUE (ok);
    const auto p = positions (triplet.bars[1]);
    // Four hits come before the T, which spreads three hits over its four steps, 4 / 3 apart from
    // step 8. Index 7 is the plain hit on step 12.
    EXPECT_NEAR (p[4], 8.0f, 1e-5f);
    EXPECT_NEAR (p[5], 9.3333f, 1e-3f);
    EXPECT_NEAR (p[6], 10.6667f, 1e-3f);
    EXPECT_NEAR (p[7], 12.0f, 1e-5f);

    const auto three = parseTrapPattern ("..3. .... .... ....", 1, 0.8f, 1, ok);
    ASSERT_EQ (three.bars[0].size(), 3u);
    // The second velocity argument sets the roll level: 0.8 * 0.62 = 0.496, and 0.8 * 0.95 = 0.76
    // for the last hit.
    EXPECT_FLOAT_EQ (three.bars[0][1].velocity, 0.496f);
    EXPECT_FLOAT_EQ (three.bars[0][2].velocity, 0.76f);

    // Covers wrong bar counts and lengths, a tab, unknown letters, a dash with no T before it, and
    // a T on step 13 that has no room for its three dashes.
    for (const char* bad : { "x... | x... | x...", ".... .... x... | .... .... .... x...", "x... .... .... ...", "x... .... .... .....",
                             "x...\t.... .... ....", "g... .... .... ....", "-... .... .... ....", "t... .... .... ....",
                             ".... .... .... T---|.... .... .... .T--" })
    {
        SCOPED_TRACE (bad);
        const auto r = parseTrapPattern (bad, 1, 1, 1, ok);
        // A failed parse must leave no partial result: every bar comes back empty.
        EXPECT_FALSE (ok);
        for (const auto& bar : r.bars)
            EXPECT_TRUE (bar.empty());
    }
}

TEST (TrapTables, EveryTextParsesAndEveryComboIsInRange)
{
    std::vector<std::pair<const TrapTableText*, const TrapStyle*>> tables;
    // The order has to match the indices of trapStyle, because the loop below pairs text and style
    // by position.
    const TrapTableText* texts[] = { &trapcatalogue::trap, &trapcatalogue::drill, &trapcatalogue::cloud,
                                     &trapcatalogue::phonk, &trapcatalogue::rage };
    for (int i = 0; i < 5; ++i)
        tables.push_back ({ texts[i], &trapStyle (i) });
    tables.push_back ({ &trapcatalogue::buffalo, &buffaloStyle() });
    tables.push_back ({ &trapcatalogue::buffaloLent, &buffaloLentStyle() });
    for (const auto& [text, style] : tables)
    {
        SCOPED_TRACE (style->name);
        bool ok = false;
        for (const auto* list : { &text->kick, &text->closedHat, &text->openHat, &text->perc, &text->fx })
            for (const auto* t : *list)
            {
                parseTrapPattern (t, 1, 1, 1, ok);
                EXPECT_TRUE (ok) << t;
            }
        // The second entry of a pair is the pattern text; it is parsed apart from the plain lists
        // above.
        for (const auto& pair : text->backbeatPairs)
        {
            parseTrapPattern (pair[1], 1, 1, 1, ok);
            EXPECT_TRUE (ok) << pair[1];
        }
        // Listed in the column order of a combo row: kick, backbeat, closed hat, open hat, perc,
        // fx.
        const size_t sizes[6] = { style->kickPatterns.size(), style->backbeatPairs.size(), style->closedHatPatterns.size(),
                                  style->openHatPatterns.size(), style->percPatterns.size(), style->fxPatterns.size() };
        // A negative entry means the voice has no pattern. It is tested before the cast, which
        // would turn it into a huge index.
        for (const auto& row : style->combos)
            for (size_t k = 0; k < 6; ++k)
                EXPECT_TRUE (row.voices[k] < 0 || (size_t) row.voices[k] < sizes[k]);
    }
    // Indices outside the five styles are clamped to the first or the last.
    EXPECT_EQ (std::string (trapStyle (-1).name), "trap");
    EXPECT_EQ (std::string (trapStyle (9).name), "rage");
    EXPECT_TRUE (buffaloStyle().clapDoublesSnare && buffaloStyle().sparseThinning);
    // Column 5 is fx, so no combo of this style picks an fx pattern.
    for (const auto& row : buffaloStyle().combos)
        EXPECT_LT (row.voices[5], 0);
}

TEST (TrapPlanner, ThinningAndBars)
{
    trap::Plan plan;
    plan.style = &trapStyle (0);
    plan.density = 0.5f;
    const std::vector<TrapHit> hits { { 3.0f, 0.8f }, { 3.5f, 0.5f }, { 8.0f, 0.9f } };
    EXPECT_EQ (positions (trap::thinHits (plan, hits, trap::kickSlot, false)), (std::vector<float> { 3.0f, 8.0f }));
    plan.density = 0.3f;
    // At this density the closed hat loses its hits on step 3 and halfway after it, and keeps the
    // one on an even step.
    EXPECT_EQ (positions (trap::thinHits (plan, hits, trap::closedHatSlot, false)), (std::vector<float> { 8.0f }));
    EXPECT_EQ (positions (trap::thinHits (plan, { { 3.0f, 0.8f }, { 5.0f, 0.9f } }, trap::closedHatSlot, false)),
               (std::vector<float> { 5.0f })); // all odd: the best one survives
    // Density goes back to 1 so that only the ghost amount decides: the soft hit goes at 0.4 and
    // stays at 0.5.
    plan.ghosts = 0.4f;
    plan.density = 1.0f;
    EXPECT_EQ (positions (trap::thinHits (plan, { { 4.0f, 1.0f }, { 6.0f, 0.4f } }, trap::backbeatSlot, true)),
               (std::vector<float> { 4.0f }));
    plan.ghosts = 0.5f;
    EXPECT_EQ (trap::thinHits (plan, { { 4.0f, 1.0f }, { 6.0f, 0.4f } }, trap::backbeatSlot, true).size(), 2u);

    plan.fills = 0.1f;
    plan.bars = 4;
    // With low fills the second half of four bars repeats the first half.
    EXPECT_EQ (trap::sourceBar (plan, 2), 0);
    EXPECT_EQ (trap::sourceBar (plan, 3), 1);
    plan.fills = 0.5f;
    plan.bars = 3;
    // With enough fills the loop's last bar takes the fourth pattern bar, even when the loop has
    // only three.
    EXPECT_EQ (trap::sourceBar (plan, 2), 3);

    auto lane = makeLane (Role::kick);
    plan.hit = -1.0f;
    // The hit amount shapes velocity as shapeVelocityBy does: 0.8 at -1 gives 0.45 + 0.35 * 0.75 -
    // 0.08 = 0.6325. Position 4.5 becomes step 4 with offset 0.5, and a hit just short of the next
    // bar is dropped.
    trap::writeBar (plan, lane, 0, { { 2.0f, 0.8f }, { 15.999f, 0.8f }, { 4.5f, 0.8f } });
    ASSERT_EQ (lane.steps[2].size(), 1u);
    EXPECT_FLOAT_EQ (lane.steps[2][0].v, 0.6325f);
    EXPECT_FLOAT_EQ (lane.steps[4][0].t, 0.5f);
    EXPECT_TRUE (lane.steps[15].empty());
    plan.hit = 1.0f;
    trap::writeBar (plan, lane, 0, { { 2.0f, 0.8f } });
    EXPECT_FLOAT_EQ (lane.steps[2][0].v, 0.8875f);
    // The second write replaced the whole bar, so the earlier hit on step 4 is gone.
    EXPECT_TRUE (lane.steps[4].empty());

    // Hits 0.002 of a step apart count as one and the louder velocity wins; the hit on step 6 has
    // no partner and is kept.
    const auto merged = trap::mergeHits ({ { 4.0f, 0.5f } }, { { 4.002f, 0.9f }, { 6.0f, 0.3f } });
    ASSERT_EQ (merged.size(), 2u);
    EXPECT_FLOAT_EQ (merged[0].velocity, 0.9f);
}

TEST (TrapPlanner, PlansAreSeededByTheirOwnLanes)
{
    auto p = lanesOf ({ Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::perc, Role::perc });
    RollRequest r;
    r.style = { 6, 0 };
    // One seed for each lane, in lane order.
    const std::vector<std::uint64_t> seeds { 11, 22, 33, 44, 55, 66 };
    const auto a = trap::makePlan (p, r, 1234, seeds);
    const auto b = trap::makePlan (p, r, 1234, seeds);
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ (a->picks[(size_t) k].index, b->picks[(size_t) k].index);
        if (k < 5) // every voice with a lane plays
            EXPECT_TRUE (a->slotOn[(size_t) k]);
    }
    EXPECT_EQ (a->kickLane, 0);
    // Of the two perc lanes, 4 and 5, the plan names the first.
    EXPECT_EQ (a->percLane, 4);
    EXPECT_TRUE (a->hasSnare && ! a->hasClap);

    // another closed-hat seed changes only voices drawn from the closed-hat lane
    int changed = 0;
    for (std::uint64_t hat = 100; hat < 140; ++hat)
    {
        auto other = seeds;
        // Index 2 is the closed-hat lane; the other seeds and the shared one stay the same.
        other[2] = hat;
        const auto c = trap::makePlan (p, r, 1234, other);
        for (int k : { 0, 1, 3, 4 })
            EXPECT_EQ (c->picks[(size_t) k].index, a->picks[(size_t) k].index);
        changed += c->picks[2].index != a->picks[2].index ? 1 : 0;
    }
    // A new seed may land on the same pattern, so only some change over the 40 seeds is required.
    EXPECT_GT (changed, 0);

    // a single-lane roll switches its voice on in a copy
    auto fx = lanesOf ({ Role::kick });
    const auto plan = trap::makePlan (fx, r, 5, { 1 });
    const auto on = trap::withSlotOn (plan, Role::ride);
    // Asking for ride gives back a plan equal to the one passed in.
    EXPECT_EQ (on, plan);
}

TEST (TrapPlanner, LanesFromThePlan)
{
    auto p = lanesOf ({ Role::kick, Role::snare, Role::clap, Role::openHat, Role::closedHat }, 2);
    RollRequest r;
    r.style = { 3, 3 }; // buffalo: the clap doubles the snare's strong hits
    r.density = 1.0f;
    const auto plan = trap::makePlan (p, r, 77, { 1, 2, 3, 4, 5 });
    for (int i = 0; i < 5; ++i)
        trap::generateLaneFromPlan (p, i, *plan);
    for (int s = 0; s < 32; ++s)
    {
        // The clap takes over only strong snare hits, so no soft ghost may show up in its lane.
        for (const auto& h : p.lanes[2].steps[(size_t) s])
            EXPECT_GE (h.v, 0.6f);
        // An open hat at the very start of a step silences the closed hat there; one that comes
        // later in the step is not held to this. Emptiness is tested first because the first hit
        // is then indexed.
        if (! p.lanes[3].steps[(size_t) s].empty() && p.lanes[3].steps[(size_t) s][0].t < 0.004f)
            EXPECT_TRUE (p.lanes[4].steps[(size_t) s].empty()) << s;
    }
    EXPECT_FALSE (stepsOf (p.lanes[0], 0).empty());
    trap::generateLaneFromPlan (p, 9, *plan); // ignored
}
