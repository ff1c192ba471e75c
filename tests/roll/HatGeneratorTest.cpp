/*
 * Checks closed and open hat generation at two levels. The first test calls hatVelocity alone with
 * different sources of accents; the others run a lane through Bench and read the hits left in the
 * pattern. What the generators write depends on other lanes too: an open hat silences closed hats,
 * whichever of the two is generated first.
 */
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include <functional>

using namespace dusker;
using namespace dusker::rolltest;

TEST (HatVelocity, AccentSources)
{
    auto s = plainStyle();
    s.hatAccentCycle = true;
    const float cycle[8] { 0.8f, 0.45f, 0.55f, 0.45f, 1.0f, 0.45f, 0.65f, 0.45f };
    for (int step = 0; step < 16; ++step)
        EXPECT_FLOAT_EQ (hatVelocity (s, 1, step, true, 2), cycle[step % 8]);
    // 0.38 is half of 0.76, so the cycle's 1.0 at step 4 comes out as 0.5.
    s.hatLevel = 0.38f; // scale 0.5
    EXPECT_FLOAT_EQ (hatVelocity (s, 1, 4, true, 2), 0.5f);

    auto t = plainStyle();
    // X, x, o and . stand for 1.0, 0.8, 0.6 and 0.45. The four results fit an index of step / 2,
    // plus 2 when the flag is false, wrapped at the eight characters: step 15 gives 7 + 2 = 9,
    // which wraps to 1, the x.
    t.hatAccentPatterns = { { "Xxo. | ....", 1.0f } };
    EXPECT_FLOAT_EQ (hatVelocity (t, 1, 0, false, 1), 0.6f);  // third character
    EXPECT_FLOAT_EQ (hatVelocity (t, 1, 15, false, 1), 0.8f); // second character
    EXPECT_FLOAT_EQ (hatVelocity (t, 1, 0, true, 1), 1.0f);
    EXPECT_FLOAT_EQ (hatVelocity (t, 1, 9, true, 1), 0.45f);

    auto r = plainStyle(); // no rows: {1, 0.5, 0.75, 0.5}, off-grid 0.45
    r.hatAccents.clear();
    EXPECT_FLOAT_EQ (hatVelocity (r, 1, 0, true, 2), 1.0f);
    EXPECT_FLOAT_EQ (hatVelocity (r, 1, 2, true, 2), 0.5f);
    EXPECT_FLOAT_EQ (hatVelocity (r, 1, 0, false, 2), 0.5f);
    EXPECT_FLOAT_EQ (hatVelocity (r, 1, 3, true, 2), 0.45f);
}

TEST (HatGenerators, Cases)
{
    struct Case
    {
        const char* name;
        std::function<void (Bench&)> setup;
        std::function<void (Bench&)> check;
    };
    const Case cases[] = {
        { "default figure: straight eighths at density 0",
          [] (Bench& b)
          {
              b.state.density = 0.0f;
              b.style.hatAccents = { { 1.0f, 0.5f, 0.75f, 0.5f } };
          },
          [] (Bench& b) { EXPECT_EQ (barText (b.pattern.lanes[0], 0), "9.5.7.5.9.5.7.5."); } },
        { "160 BPM: move 15 gives one hit at the hat level",
          [] (Bench& b)
          {
              b.state.tempo = 160.0;
              b.state.weirdMoves = { { 15, 0 } };
              b.style.hatRollSteps = { 0, 2 };
          },
          [] (Bench& b)
          {
              // Steps 0 and 2 ask for rolls, but at 160 BPM a roll shrinks to one hit; at 120 BPM
              // the next case gets two.
              for (const auto& hits : b.pattern.lanes[0].steps)
                  EXPECT_LE (hits.size(), 1u);
              ASSERT_EQ (b.pattern.lanes[0].steps[15].size(), 1u);
              EXPECT_FLOAT_EQ (b.pattern.lanes[0].steps[15][0].v, 0.76f);
          } },
        { "rolls at 120 BPM",
          [] (Bench& b) { b.style.hatRollSteps = { 2 }; },
          [] (Bench& b) { EXPECT_EQ (b.pattern.lanes[0].steps[2].size(), 2u); } },
        { "open hat steps and the gap after them stay silent",
          [] (Bench& b)
          {
              // The open hat goes first because the loop below generates the last lane; it must
              // already be there for the closed hats to avoid.
              b.pattern = lanesOf ({ Role::openHat, Role::closedHat });
              b.hit (0, 6, 0.6f);
              // A gap of 2 after the hit at step 6 covers steps 7 and 8.
              b.state.openHatGap = 2;
              b.state.density = 1.0f;
          },
          [] (Bench& b)
          {
              for (int s : { 6, 7, 8 })
                  EXPECT_TRUE (b.pattern.lanes[1].steps[(size_t) s].empty()) << s;
          } },
        { "hat mode 2 with default quarterHatsFrom is silent",
          [] (Bench& b) { b.state.hatMode = 2; },
          [] (Bench& b) { EXPECT_TRUE (stepsOf (b.pattern.lanes[0], 0).empty()); } },
        { "ride leads: two soft hats",
          [] (Bench& b) { b.state.rideLead = true; },
          [] (Bench& b) { EXPECT_EQ (stepsOf (b.pattern.lanes[0], 0), (std::vector<int> { 4, 12 })); } },
        { "lift: open hat condition 1 gives the closed hat condition 2",
          [] (Bench& b)
          {
              b.pattern = lanesOf ({ Role::openHat, Role::closedHat });
              b.hit (0, 0, 0.6f, 1);
              b.state.openHatLift = true;
          },
          [] (Bench& b)
          {
              // Stops the check here if the step is empty, as the next line reads its first hit.
              ASSERT_FALSE (b.pattern.lanes[1].steps[0].empty());
              EXPECT_EQ (b.pattern.lanes[1].steps[0][0].cond, 2);
          } },
        { "house: odd steps emptied, same in every bar",
          [] (Bench& b)
          {
              b.pattern = lanesOf ({ Role::closedHat }, 2);
              b.state.bars = 2;
              b.request.style.family = 7;
              // The figure sets all sixteen steps, so a silent odd step was emptied by the
              // generator.
              b.style.hatFigures = { { 0xffff, {}, true, 1.0f } };
              b.state.density = 0.0f;
          },
          [] (Bench& b)
          {
              const auto& lane = b.pattern.lanes[0];
              int emptied = 0;
              for (int s = 1; s < 16; s += 2)
                  emptied += lane.steps[(size_t) s].empty() ? 1 : 0;
              EXPECT_GE (emptied, 2);
              EXPECT_LE (emptied, 4);
              EXPECT_EQ (barText (lane, 0), barText (lane, 1));
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Bench b;
        b.pattern = lanesOf ({ Role::closedHat });
        c.setup (b);
        const int lane = (int) b.pattern.lanes.size() - 1;
        b.run (lane, 0x1234);
        c.check (b);
    }
}

TEST (HatGenerators, OpenHatChokesClosedHats)
{
    Bench b;
    b.pattern = lanesOf ({ Role::closedHat, Role::closedHat, Role::openHat });
    b.pattern.lanes[1].lockPattern = true;
    // The second closed hat lane gets the same hits as the first and differs only in its lock.
    for (int s = 0; s < 16; ++s)
    {
        b.hit (0, s);
        b.hit (1, s);
    }
    // With a single set the draw has one possible outcome, so the seed does not matter.
    b.style.openHatSets = { { { 6, 14 }, 1.0f } };
    b.run (2, 9);
    EXPECT_EQ (stepsOf (b.pattern.lanes[2], 0), (std::vector<int> { 6, 14 }));
    EXPECT_TRUE (b.pattern.lanes[0].steps[6].empty());
    EXPECT_TRUE (b.pattern.lanes[0].steps[14].empty());
    EXPECT_FALSE (b.pattern.lanes[1].steps[6].empty()); // locked lanes are left alone
    EXPECT_EQ (b.pattern.lanes[2].steps[6][0].gate, -1.0f);
}
