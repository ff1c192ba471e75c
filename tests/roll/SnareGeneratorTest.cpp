/*
 * Checks which steps and velocities the snare generator writes, one small scenario at a time. Each
 * table case starts from a new Bench with one snare lane, lets its setup change pattern, style or
 * state, and has the shared loop generate the last lane with a fixed seed before its check reads
 * the steps. Lanes before the last are generated only if the setup does so. The second test sweeps
 * seeds to bound the ghost count.
 */
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include <functional>

using namespace dusker;
using namespace dusker::rolltest;

TEST (SnareGenerator, Cases)
{
    struct Case
    {
        const char* name;
        std::function<void (Bench&)> setup;
        std::function<void (Bench&)> check;
    };
    const Case cases[] = {
        { "snare roll of length 3 on the last of two bars",
          [] (Bench& b)
          {
              // Bench::run takes its bar count from the state but indexes the lane built here, so
              // pattern and state must both say 2.
              b.pattern = lanesOf ({ Role::snare }, 2);
              b.state.bars = 2;
              b.pattern.lanes[0].traits.kind = SoundKind::snareRoll;
              b.pattern.lanes[0].traits.decay = 3;
          },
          [] (Bench& b)
          {
              EXPECT_TRUE (stepsOf (b.pattern.lanes[0], 0).empty());
              // Length 3 counts back from the bar's end, 16 - 3 = 13, and only the start step is
              // marked.
              EXPECT_EQ (stepsOf (b.pattern.lanes[0], 1), (std::vector<int> { 13 }));
          } },
        { "snare roll with low fills stays empty",
          [] (Bench& b)
          {
              b.state.fills = 0.1f;
              b.pattern.lanes[0].traits.kind = SoundKind::snareRoll;
          },
          [] (Bench& b) { EXPECT_TRUE (stepsOf (b.pattern.lanes[0], 0).empty()); } },
        { "snare roll of length 0 and 20",
          [] (Bench& b)
          {
              b.pattern = lanesOf ({ Role::snare, Role::snare });
              b.pattern.lanes[0].traits.kind = SoundKind::snareRoll;
              b.pattern.lanes[1].traits.kind = SoundKind::snareRoll;
              b.pattern.lanes[1].traits.decay = 20;
              // The shared loop generates only the last lane, so lane 0 has to be generated here.
              b.run (0, 5);
          },
          [] (Bench& b)
          {
              // Lengths are held to a range: 0 starts at 12, as a length of 4 would, and 20 starts
              // at 8, as a length of 8 would.
              EXPECT_EQ (stepsOf (b.pattern.lanes[0], 0), (std::vector<int> { 12 }));
              EXPECT_EQ (stepsOf (b.pattern.lanes[1], 0), (std::vector<int> { 8 }));
          } },
        { "main lane backbeat, further lane ghosts only",
          [] (Bench& b)
          {
              b.pattern = lanesOf ({ Role::snare, Role::snare });
              b.state.ghosts = 0.0f;
              b.style.ghostMin = 0.0f;
              b.run (0, 5);
          },
          [] (Bench& b)
          {
              EXPECT_EQ (stepsOf (b.pattern.lanes[0], 0), (std::vector<int> { 4, 12 }));
              const auto ghosts = stepsOf (b.pattern.lanes[1], 0);
              EXPECT_FALSE (ghosts.empty()); // ghost amount raised to at least 0.4
              for (int s : ghosts)
                  EXPECT_TRUE (s != 4 && s != 12);
          } },
        { "a plain snare outranks a ghost snare of lower index",
          [] (Bench& b)
          {
              b.pattern = lanesOf ({ Role::snare, Role::snare });
              b.pattern.lanes[0].traits.kind = SoundKind::snareGhost;
              b.run (0, 5);
          },
          [] (Bench& b)
          {
              auto ctx = b.context();
              // Rank 0 carries the backbeat. Lane 1 gets it despite its higher index because lane
              // 0 has the ghost sound, and the hit on step 4 shows that the generated bar follows
              // the rank.
              EXPECT_EQ (ctx.snareLaneRank (1), 0);
              EXPECT_EQ (ctx.snareLaneRank (0), 1);
              EXPECT_FALSE (b.pattern.lanes[1].steps[4].empty());
          } },
        { "clap voice without layering: no backbeat",
          [] (Bench& b)
          {
              b.state.backbeatVoice = 2;
              // Ghost notes would fill steps too, and the empty check could then say nothing about
              // the backbeat.
              b.state.ghosts = 0.0f;
          },
          [] (Bench& b) { EXPECT_TRUE (stepsOf (b.pattern.lanes[0], 0).empty()); } },
        { "clap voice with layering: soft backbeat",
          [] (Bench& b)
          {
              b.state.backbeatVoice = 2;
              b.state.clapWithSnare = true;
              b.state.ghosts = 0.0f;
              b.style.layeredSnareVelocity = 0.5f;
          },
          [] (Bench& b)
          {
              ASSERT_EQ (stepsOf (b.pattern.lanes[0], 0), (std::vector<int> { 4, 12 }));
              EXPECT_NEAR (b.pattern.lanes[0].steps[4][0].v, 0.5f, 0.0401f);
          } },
        { "160 BPM: no drags, kind 6 becomes one note",
          [] (Bench& b)
          {
              b.state.tempo = 160.0;
              // A drag step and a fill bar are both set up, so either could put several hits on
              // one step if the tempo did not prevent it.
              b.style.snareDragSteps = { 7 };
              b.state.barKinds[0] = fill;
              b.state.fillKind = 6;
          },
          [] (Bench& b)
          {
              for (const auto& hits : b.pattern.lanes[0].steps)
                  EXPECT_LE (hits.size(), 1u);
              // An empty step would pass the size check above, so this shows the fill note
              // survives as a single hit.
              EXPECT_FALSE (b.pattern.lanes[0].steps[15].empty());
          } },
        { "ghosts avoid kicks and answer-bar tail",
          [] (Bench& b)
          {
              b.pattern = lanesOf ({ Role::kick, Role::snare });
              for (int s : { 11, 3 })
                  b.hit (0, s);
              b.state.ghosts = 1.0f;
              b.state.barKinds[0] = answer;
              b.style.pickupChance = 0.0f;
              b.run (1, 77);
          },
          [] (Bench& b)
          {
              // Steps 3 and 11 hold the kicks and 13 to 15 are the tail; 9 must stay free as well,
              // even at full ghost amount.
              for (int s : { 3, 11, 9, 13, 14, 15 })
                  EXPECT_TRUE (b.pattern.lanes[1].steps[(size_t) s].empty()) << s;
          } },
        { "eight-step pickups sit one step earlier",
          [] (Bench& b)
          {
              b.style.steps = 8;
              b.state.barKinds[0] = answer;
              b.state.ghosts = 0.0f;
          },
          [] (Bench& b)
          {
              EXPECT_TRUE (b.pattern.lanes[0].steps[15].empty());
          } },
        { "toms take the last bar's fill",
          [] (Bench& b)
          {
              b.state.barKinds[0] = fill;
              b.state.fillKind = 11;
              b.state.tomFill = true;
              b.state.ghosts = 0.0f;
          },
          [] (Bench& b) { EXPECT_EQ (stepsOf (b.pattern.lanes[0], 0), (std::vector<int> { 4, 12 })); } },
        { "kind 10 run in a four-bar loop rises over 10 to 15",
          [] (Bench& b)
          {
              b.pattern = lanesOf ({ Role::snare }, 4);
              b.state.bars = 4;
              b.state.barKinds = { plain, answer, plain, fill };
              b.state.fillKind = 10;
              b.state.ghosts = 0.0f;
          },
          [] (Bench& b)
          {
              const auto& lane = b.pattern.lanes[0];
              // The fill is bar 3, whose steps start at 3 * 16 = 48. The assertion leaves the
              // check on an empty step, before the lines below index its first hit.
              for (int s = 10; s <= 15; ++s)
                  ASSERT_FALSE (lane.steps[(size_t) (48 + s)].empty()) << s;
              EXPECT_NEAR (lane.steps[48 + 10][0].v, 0.33f, 0.04f);
              EXPECT_NEAR (lane.steps[48 + 15][0].v, 0.85f, 0.04f);
              // A straight rise from 0.33 at step 10 to 0.85 at step 15 would pass step 12 at
              // about 0.54, so this bound tells the backbeat from the run.
              EXPECT_GE (lane.steps[48 + 12][0].v, 0.86f); // a backbeat step keeps its velocity
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Bench b;
        b.pattern = lanesOf ({ Role::snare });
        c.setup (b);
        // Taken after setup, which may replace the pattern: a lone snare gives lane 0, kick plus
        // snare gives lane 1.
        const int lane = (int) b.pattern.lanes.size() - 1;
        b.run (lane, 0x1234);
        c.check (b);
    }
}

TEST (SnareGenerator, GhostCountFollowsTheAmount)
{
    for (std::uint64_t seed = 1; seed < 100; ++seed)
    {
        Bench b;
        b.pattern = lanesOf ({ Role::snare });
        b.state.ghosts = 1.0f;
        b.run (0, seed);
        // stepsOf counts steps, so a step with several hits counts once. The size is unsigned:
        // with fewer than two steps the subtraction wraps to a huge number and the check below
        // fails.
        const auto n = stepsOf (b.pattern.lanes[0], 0).size() - 2; // minus the backbeat
        EXPECT_TRUE (n == 4 || n == 5) << n;
    }
}
