/*
 * Runs the generators for claps, crashes, effects, rims, shakers, cowbells, rides, toms and
 * percussion through one table-driven harness. A case names its lanes, its setup writes state,
 * style and any hits in earlier lanes, and runCases then generates the last lane for the check.
 * Lanes react to those before them, so a case that needs a generated neighbour must run it inside
 * its setup. Many checks compare exact steps; others allow for random velocities or test where
 * hits may not fall.
 */
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include <functional>

using namespace dusker;
using namespace dusker::rolltest;

namespace
{
// One scenario: the setup sees a fresh bench with lanes of the given roles, and the check sees the
// same bench after the last lane has been generated.
struct Case
{
    const char* name;
    // An initializer_list does not own its values. They live until the runCases call that spells
    // them out has ended, so a Case must not be kept longer than that.
    std::initializer_list<Role> roles;
    std::function<void (Bench&)> setup;
    std::function<void (Bench&)> check;
};

// Runs the last lane's generator after each setup.
void runCases (const std::vector<Case>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Bench b;
        b.pattern = lanesOf (c.roles);
        c.setup (b);
        const int lane = (int) b.pattern.lanes.size() - 1;
        // The seed is the same for each case, so a failure repeats exactly.
        b.run (lane, 0x4321);
        c.check (b);
    }
}

// Hits of the lane under test, as step numbers within the given bar.
std::vector<int> last (Bench& b, int bar = 0)
{
    return stepsOf (b.pattern.lanes.back(), bar);
}
} // namespace

TEST (ClapCrashEffectGenerators, Cases)
{
    runCases ({
        { "clap off: empty", { Role::clap }, [] (Bench& b) { b.hit (0, 4); }, [] (Bench& b) { EXPECT_TRUE (last (b).empty()); } },
        { "clap as backbeat voice on 4 and 12", { Role::clap }, [] (Bench& b) { b.state.backbeatVoice = 2; },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 4, 12 })); } },
        { "clap as backbeat voice, half time", { Role::clap },
          [] (Bench& b)
          {
              b.state.backbeatVoice = 2;
              // Move 3 is the half-time move: the two backbeats on 4 and 12 become a single one on
              // 8.
              b.state.weirdMoves = { { 3, 0 } };
          },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 8 })); } },
        { "second clap lane: 6 and 14 at most, off kicks", { Role::kick, Role::clap, Role::clap },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::clap] = 1;
              // The kick takes step 6, which leaves 14 as the one place for the second clap.
              b.hit (0, 6);
          },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 14 })); } },
        { "clap added follows strong snares", { Role::snare, Role::clap },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::clap] = 1;
              b.state.clapAdded = true;
              // At 0.7 these snares count as strong and are doubled, even on 15, which is no
              // backbeat step. The snare on 9 at 0.3 is too soft and gets no clap.
              for (int s : { 4, 12, 15 })
                  b.hit (0, s, 0.7f);
              b.hit (0, 9, 0.3f);
          },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 4, 12, 15 })); } },
        { "crash needs a kick on one", { Role::crash }, [] (Bench&) {}, [] (Bench& b) { EXPECT_TRUE (last (b).empty()); } },
        { "crash on one", { Role::kick, Role::crash }, [] (Bench& b) { b.hit (0, 0); },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 0 })); } },
        { "one bar, low fills: no crash, no effect", { Role::kick, Role::crash },
          [] (Bench& b)
          {
              // The kick on one is there so that the empty crash lane can be put down to the low
              // fills value and not to a missing kick.
              b.hit (0, 0);
              b.state.fills = 0.1f;
          },
          [] (Bench& b) { EXPECT_TRUE (last (b).empty()); } },
        { "riser of 6 steps ends with the loop", { Role::fx },
          [] (Bench& b)
          {
              b.pattern.lanes[0].traits.kind = SoundKind::riser;
              // A bar has 16 steps, so a sound of 6 steps has to start at 16 - 6 = 10 to end with
              // the loop.
              b.pattern.lanes[0].traits.decay = 6;
          },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 10 })); } },
        { "riser longer than a bar starts on 0", { Role::fx },
          [] (Bench& b)
          {
              b.pattern.lanes[0].traits.kind = SoundKind::reverse;
              // 16 - 40 would be a negative start, so it is held at 0. SoundKind::reverse is
              // placed by the same rule as a riser.
              b.pattern.lanes[0].traits.decay = 40;
          },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 0 })); } },
        { "impact gets its hit on one", { Role::fx },
          [] (Bench& b) { b.pattern.lanes[0].traits.kind = SoundKind::impact; },
          [] (Bench& b)
          {
              // ASSERT stops the check here if the step is empty, because the next line reads the
              // first hit of step 0.
              ASSERT_EQ (last (b), (std::vector<int> { 0 }));
              // The velocity is drawn around 0.8 with a spread of 0.04; the extra 0.001 covers
              // float rounding.
              EXPECT_NEAR (b.pattern.lanes[0].steps[0][0].v, 0.8f, 0.041f);
          } },
    });
}

TEST (RimShakerGenerators, Cases)
{
    runCases ({
        { "rim off and no move 16: empty", { Role::rim }, [] (Bench&) {}, [] (Bench& b) { EXPECT_TRUE (last (b).empty()); } },
        { "move 16 plays figure 8 softly", { Role::rim }, [] (Bench& b) { b.state.weirdMoves = { { 16, 0 } }; },
          [] (Bench& b)
          {
              EXPECT_EQ (last (b), (std::vector<int> { 0, 3, 6, 9, 15 })); // 12 is a backbeat step
              for (int s : last (b))
                  EXPECT_LE (b.pattern.lanes[0].steps[(size_t) s][0].v, 0.40f);
          } },
        { "rim carries the backbeat", { Role::rim }, [] (Bench& b) { b.state.backbeatVoice = 1; },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 4, 12 })); } },
        { "first rim plays the style part, second a softer figure", { Role::rim, Role::rim },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::rim] = 1;
              // The part lists the sound kinds it accepts, and stick, set on the first lane below,
              // is among them.
              b.style.percussionParts = { { Role::rim, { SoundKind::rim, SoundKind::stick, SoundKind::unknown }, 0.7f, false,
                                            { { "..X...X...X...X.", 1.0f } } } };
              b.pattern.lanes[0].traits.kind = SoundKind::stick;
              // The harness generates the last lane alone, so the first rim has to be rolled here
              // for the second one to find its hits.
              b.run (0, 3);
          },
          [] (Bench& b)
          {
              // Each character of the part text is one step, so the X at positions 2, 6, 10 and 14
              // become hits on those steps.
              EXPECT_EQ (stepsOf (b.pattern.lanes[0], 0), (std::vector<int> { 2, 6, 10, 14 }));
              // The second rim is limited to 0.55 - 0.08 = 0.47, and 1e-6 allows for float
              // rounding.
              for (int s : last (b))
                  EXPECT_LE (b.pattern.lanes[1].steps[(size_t) s][0].v, 0.55f - 0.08f + 1e-6f);
          } },
        { "eight-step rim never on 3, 7, 11, 15", { Role::rim },
          [] (Bench& b)
          {
              b.style.steps = 8;
              b.state.weirdMoves = { { 16, 0 } };
          },
          [] (Bench& b)
          {
              // Steps 3, 7, 11 and 15 all leave 3 when divided by 4, which makes this one test for
              // the four steps.
              for (int s : last (b))
                  EXPECT_NE (s % 4, 3);
          } },
        { "shaker part: optional notes at density 0 and 1", { Role::shaker },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::shaker] = 1;
              // At density 0 the commas in the part, which mark optional notes, are left out.
              // Spaces take up no step, so o falls on 0, 4, 8, 12 and X on 2, 6, 10, 14.
              b.state.density = 0.0f;
              b.style.percussionParts = { { Role::shaker, { SoundKind::unknown }, 1.0f, false, { { "o,X, o,X, o,X, o,X,", 1.0f } } } };
          },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 0, 2, 4, 6, 8, 10, 12, 14 })); } },
        { "shaker part at density 1 plays every comma", { Role::shaker },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::shaker] = 1;
              b.state.density = 1.0f;
              b.style.percussionParts = { { Role::shaker, { SoundKind::unknown }, 1.0f, false, { { "o,X, o,X, o,X, o,X,", 1.0f } } } };
          },
          [] (Bench& b)
          {
              // The sixteen hits are eight written notes plus eight commas, so at full density no
              // optional note is skipped.
              EXPECT_EQ (last (b).size(), 16u);
              // Step 1 is a comma, so this velocity belongs to an optional note: 0.48 give or take
              // 0.03.
              EXPECT_NEAR (b.pattern.lanes[0].steps[1][0].v, 0.48f, 0.031f);
          } },
        { "bright shaker keeps to eighths", { Role::shaker },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::shaker] = 1;
              b.state.density = 1.0f;
              // In this part the commas fall on odd steps. Band 2 must remove them even though
              // density 1 would otherwise play them.
              b.pattern.lanes[0].traits.band = 2;
              b.style.percussionParts = { { Role::shaker, { SoundKind::unknown }, 1.0f, false, { { "o,X, o,X, o,X, o,X,", 1.0f } } } };
          },
          [] (Bench& b)
          {
              for (int s : last (b))
                  EXPECT_EQ (s % 2, 0);
          } },
        { "second shaker answers off the first", { Role::shaker, Role::shaker },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::shaker] = 1;
              b.state.density = 0.0f;
              // The first shaker holds step 1, so the second takes the other odd steps and begins
              // on 3.
              b.hit (0, 1);
          },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 3, 5, 7, 9, 11, 13, 15 })); } },
        { "answer kind 9 cuts a shaker", { Role::shaker },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::shaker] = 1;
              b.state.density = 1.0f;
              b.state.barKinds[0] = answer;
              // Answer kind 9 silences the last quarter of the bar, steps 12 to 15, whatever the
              // density asks for.
              b.state.answerKind = 9;
          },
          [] (Bench& b)
          {
              for (int s : last (b))
                  EXPECT_LT (s, 12);
          } },
    });
}

TEST (CowbellRideTomGenerators, Cases)
{
    runCases ({
        { "three toms, kind 2, use row 3", { Role::tom, Role::tom, Role::tom },
          [] (Bench& b)
          {
              b.state.tomFill = true;
              b.state.tomFillKind = 2;
              // The first two toms are rolled by hand, since the harness covers just the third.
              b.run (0, 1);
              b.run (1, 2);
          },
          [] (Bench& b)
          {
              // The row is shared out among the lanes without overlap: three hits on the first
              // tom, then two on the second and two on the third, which together run from 8 to 15.
              EXPECT_EQ (stepsOf (b.pattern.lanes[0], 0), (std::vector<int> { 8, 10, 11 }));
              EXPECT_EQ (stepsOf (b.pattern.lanes[1], 0), (std::vector<int> { 12, 13 }));
              EXPECT_EQ (stepsOf (b.pattern.lanes[2], 0), (std::vector<int> { 14, 15 }));
          } },
        { "one tom, kind 4, rising", { Role::tom },
          [] (Bench& b)
          {
              b.state.tomFill = true;
              b.state.tomFillKind = 4;
          },
          [] (Bench& b)
          {
              ASSERT_EQ (last (b), (std::vector<int> { 11, 13, 14 }));
              // The fill grows louder as it goes, from about 0.6 on its first hit to about 0.88 on
              // its last, each within 0.03.
              EXPECT_NEAR (b.pattern.lanes[0].steps[11][0].v, 0.6f, 0.031f);
              EXPECT_NEAR (b.pattern.lanes[0].steps[14][0].v, 0.88f, 0.031f);
          } },
        { "toms without a tom fill stay empty", { Role::tom }, [] (Bench&) {}, [] (Bench& b) { EXPECT_TRUE (last (b).empty()); } },
        { "leading ride, figure -1: quarters, louder on strong kicks", { Role::kick, Role::ride },
          [] (Bench& b)
          {
              b.state.rideLead = true;
              b.state.rideFigureIndex = -1;
              // 0.95 is loud enough to count as a strong kick, and the ride responds to it on step
              // 8.
              b.hit (0, 8, 0.95f);
          },
          [] (Bench& b)
          {
              ASSERT_EQ (last (b), (std::vector<int> { 0, 4, 8, 12 }));
              EXPECT_NEAR (b.pattern.lanes[1].steps[4][0].v, 0.68f, 0.041f);
              // A ride hit on a strong kick is centred on 0.82 instead of 0.68, a gain of 0.14.
              // Both ranges are 0.04 wide on either side, so they cannot overlap.
              EXPECT_NEAR (b.pattern.lanes[1].steps[8][0].v, 0.82f, 0.041f);
          } },
        { "ride bell plays one and the strong kicks", { Role::kick, Role::ride },
          [] (Bench& b)
          {
              b.state.rideLead = true;
              b.pattern.lanes[1].traits.kind = SoundKind::rideBell;
              // The kick on 10 is off the quarter grid. A hit there shows that the bell follows
              // the kicks and does not play the quarters of the case above.
              b.hit (0, 10, 0.95f);
          },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 0, 10 })); } },
        { "crash takes the ride's downbeat", { Role::crash, Role::ride },
          [] (Bench& b) { b.state.roleOn[(size_t) Role::ride] = 1; b.state.rolePresent[(size_t) Role::crash] = 1; },
          [] (Bench& b) { EXPECT_TRUE (b.pattern.lanes[1].steps[0].empty()); } },
        { "woodblock under kicks still gets one note", { Role::kick, Role::cowbell },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::cowbell] = 1;
              b.state.density = 0.2f;
              b.pattern.lanes[1].traits.kind = SoundKind::woodblock;
              // Kicks on 3 and 11 get in the way of the woodblock, yet an active lane may not come
              // out empty, so one note has to remain.
              b.hit (0, 3);
              b.hit (0, 11);
          },
          [] (Bench& b) { EXPECT_EQ (last (b).size(), 1u); } },
        { "triangle at density 0.5: no off-beats", { Role::cowbell },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::cowbell] = 1;
              b.pattern.lanes[0].traits.kind = SoundKind::triangle;
          },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 0 })); } },
        { "second cowbell: two notes off the first, kicks and snare", { Role::kick, Role::cowbell, Role::cowbell },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::cowbell] = 1;
              // Step 7 is taken by the kick and step 15 by the first cowbell, which leaves 3 and
              // 11 for the second.
              b.hit (0, 7);
              b.hit (1, 15);
          },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 3, 11 })); } },
        { "cowbell off: move 17 on the first lane", { Role::cowbell }, [] (Bench& b) { b.state.weirdMoves = { { 17, 6 } }; },
          [] (Bench& b) { EXPECT_EQ (last (b), (std::vector<int> { 6 })); } },
    });
}

TEST (PercGenerator, Cases)
{
    runCases ({
        { "perc off: empty", { Role::perc }, [] (Bench&) {}, [] (Bench& b) { EXPECT_TRUE (last (b).empty()); } },
        { "second perc lane keeps off the first and plays softer", { Role::perc, Role::perc },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::perc] = 1;
              b.state.density = 1.0f;
              // These hits fill steps 6, 7, 14 and 15 of the first lane, and the second has to
              // avoid each of them at full density.
              for (int s : { 7, 15, 6, 14 })
                  b.hit (0, s, 0.5f);
          },
          [] (Bench& b)
          {
              for (int s : last (b))
              {
                  EXPECT_TRUE (s != 7 && s != 15 && s != 6 && s != 14) << s;
                  // The second lane is held to 0.68 - 0.06 = 0.62, so it stays under the first
                  // lane's ceiling.
                  EXPECT_LE (b.pattern.lanes[1].steps[(size_t) s][0].v, 0.68f - 0.06f + 1e-6f);
              }
          } },
        { "bright perc never keeps neighbours", { Role::perc },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::perc] = 1;
              b.state.density = 1.0f;
              // Band 3 marks the sound as bright. Even at density 1 two of its hits must be at
              // least two steps apart.
              b.pattern.lanes[0].traits.band = 3;
              b.pattern.lanes[0].traits.kind = SoundKind::bongo;
          },
          [] (Bench& b)
          {
              const auto steps = last (b);
              // Starting at 1 compares each hit with the one before it and is also valid for an
              // empty or single-hit lane.
              for (size_t i = 1; i < steps.size(); ++i)
                  EXPECT_GT (steps[i] - steps[i - 1], 1);
          } },
        { "eight-step perc keeps off 3, 7, 11, 15", { Role::perc },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::perc] = 1;
              b.state.density = 1.0f;
              b.style.steps = 8;
              // An answer bar is used so that the grid rule is also tested where the bar differs
              // from a plain one.
              b.state.barKinds[0] = answer;
          },
          [] (Bench& b)
          {
              for (int s : last (b))
                  EXPECT_NE (s % 4, 3);
          } },
        { "fill kind 4 cuts the first perc lane", { Role::perc },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::perc] = 1;
              b.state.density = 1.0f;
              b.state.barKinds[0] = fill;
              // Fill kind 4 clears steps 13 to 15, the same gap that the kick lane leaves for it.
              b.state.fillKind = 4;
          },
          [] (Bench& b)
          {
              for (int s : last (b))
                  EXPECT_LT (s, 13);
          } },
        { "bongo ensemble plays on kicks and snares too", { Role::kick, Role::perc },
          [] (Bench& b)
          {
              b.state.roleOn[(size_t) Role::perc] = 1;
              b.state.density = 0.0f;
              b.style.percMode = 3;
              b.pattern.lanes[1].traits.kind = SoundKind::bongo;
              // Strong kicks sit on all sixteen steps, so a lane that kept off kicks would have
              // nowhere to play. Five or more hits show that the ensemble mode lifts that rule.
              for (int s = 0; s < 16; ++s)
                  b.hit (0, s, 0.95f);
          },
          [] (Bench& b) { EXPECT_GE (last (b).size(), 5u); } },
    });
}
