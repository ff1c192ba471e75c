/*
 * Checks kick lanes at two levels: the shape measures on a 16-bit mask with one bit per step, and
 * the hits the generator leaves in a bench pattern. Each table case adjusts the bench, rolls the
 * last lane with a fixed seed and inspects the result. The closing test sweeps seeds over four
 * dense bars and uses longestRun from the first part to judge them.
 */
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include "grooves/roll/KickShape.h"
#include <functional>

using namespace dusker;
using namespace dusker::rolltest;

TEST (KickShape, Measures)
{
    EXPECT_EQ (longestRun (0), 0);
    EXPECT_EQ (longestRun (0xffff), 16);
    EXPECT_EQ (longestRun ((1u << 15) | 1u | 2u), 3); // wraps over the bar line
    EXPECT_EQ (syncopation (1u), 0);
    EXPECT_EQ (syncopation ((1u << 3)), 4);           // rest over step 0 (weight 0) after step 3 (-4)
    // The masks hold steps 0 and 8 and steps 4 and 12, so they share no step.
    EXPECT_TRUE (kickShapeOk (0x0101, 0x1010));
    EXPECT_FALSE (kickShapeOk (0x0007, 0));           // run of three
    // No two bits of 0x5555 are neighbours, so the run rule cannot be what rejects this mask.
    EXPECT_FALSE (kickShapeOk (0x5555, 0));           // eight kicks
}

TEST (KickGenerator, Cases)
{
    struct Case
    {
        const char* name;
        std::function<void (Bench&)> setup;
        std::function<void (Bench&)> check;
    };
    const Case cases[] = {
        { "no figures, density 0: the downbeat alone",
          [] (Bench& b) { b.state.density = 0.0f; },
          [] (Bench& b) { EXPECT_EQ (stepsOf (b.pattern.lanes[0], 0), (std::vector<int> { 0 })); } },
        { "no figures with feathers: quarter kicks",
          [] (Bench& b)
          {
              b.state.density = 0.0f;
              b.style.kickFeatherVelocity = { 0.3f, 0.4f };
          },
          [] (Bench& b)
          {
              EXPECT_EQ (stepsOf (b.pattern.lanes[0], 0), (std::vector<int> { 0, 4, 8, 12 }));
              EXPECT_GE (b.pattern.lanes[0].steps[4][0].v, 0.3f);
              EXPECT_LE (b.pattern.lanes[0].steps[4][0].v, 0.4f);
          } },
        { "figure step on a moved backbeat is dropped, 4 stays",
          [] (Bench& b)
          {
              b.state.density = 0.0f;
              // The figure leaves out step 0, yet the result must contain it: 4 and 10 survive, 13
              // is dropped and the downbeat is added.
              b.style.kickFigures = { { { 4, 10, 13 }, {}, 1.0f } };
              b.state.weirdMoves = { { 0, 0 } };
          },
          [] (Bench& b) { EXPECT_EQ (stepsOf (b.pattern.lanes[0], 0), (std::vector<int> { 0, 4, 10 })); } },
        { "half-time move removes the kick on 8 and keeps extras off it",
          [] (Bench& b)
          {
              b.state.density = 1.0f;
              // Step 8 is in both lists of the figure, so an empty step 8 shows that neither list
              // can bring it back.
              b.style.kickFigures = { { { 8 }, { 8, 6, 10 }, 1.0f } };
              b.state.weirdMoves = { { 3, 0 } };
          },
          [] (Bench& b) { EXPECT_TRUE (b.pattern.lanes[0].steps[8].empty()); } },
        { "fill kind 4 leaves steps 13 to 15 empty",
          [] (Bench& b)
          {
              b.style.kickFigures = { { { 13, 15 }, {}, 1.0f } };
              b.state.barKinds[0] = fill;
              b.state.fillKind = 4;
          },
          [] (Bench& b)
          {
              for (int s = 13; s <= 15; ++s)
                  EXPECT_TRUE (b.pattern.lanes[0].steps[(size_t) s].empty());
          } },
        { "second kick lane: two kicks, none on strong kicks",
          [] (Bench& b)
          {
              // This replaces the one-lane pattern, so it has to come before the hits are written.
              b.pattern = lanesOf ({ Role::kick, Role::kick });
              b.state.density = 0.5f;
              for (int s : { 15, 3, 11 })
                  b.hit (0, s, 0.9f);
          },
          [] (Bench& b)
          {
              const auto steps = stepsOf (b.pattern.lanes[1], 0);
              EXPECT_EQ (steps.size(), 2u);
              for (int s : steps)
                  EXPECT_TRUE (s != 15 && s != 3 && s != 11) << s;
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Bench b;
        b.pattern = lanesOf ({ Role::kick });
        c.setup (b);
        // Read after the setup, because a setup may have swapped in a pattern with more lanes.
        const int lane = (int) b.pattern.lanes.size() - 1;
        b.run (lane, 0x1234);
        c.check (b);
    }
}

TEST (KickGenerator, NeverThreeInARowAndPlainBarsRepeat)
{
    for (std::uint64_t seed = 1; seed < 200; ++seed)
    {
        Bench b;
        b.pattern = lanesOf ({ Role::kick }, 4);
        // The state keeps its own bar count, which is set to match the four bars of the pattern.
        b.state.bars = 4;
        b.state.density = 1.0f;
        b.style.kickExtrasMax = 6.0f;
        // The extras crowd around the figure's steps, for example 14, 15, 1 and 2 around 0, so
        // runs of three would be easy to form, also across the bar line.
        b.style.kickFigures = { { { 0, 7, 10 }, { 15, 1, 2, 14, 13, 9, 11, 3 }, 1.0f } };
        b.run (0, seed);
        for (int bar = 0; bar < 4; ++bar)
        {
            std::uint16_t mask = 0;
            for (int s : stepsOf (b.pattern.lanes[0], bar))
                mask = (std::uint16_t) (mask | (1u << s));
            EXPECT_LE (longestRun (mask), 2) << barText (b.pattern.lanes[0], bar);
        }
        // Bars 0 and 2 must agree hit for hit, even with the extras drawn at full density.
        EXPECT_EQ (barText (b.pattern.lanes[0], 0), barText (b.pattern.lanes[0], 2));
    }
}
