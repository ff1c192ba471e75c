/*
 * Checks the state that generateLanes derives from the lanes, the request, the style and the
 * seeds. The helper stateFor fixes the lane seeds, so a result changes only with the inputs a test
 * varies. A table of cases starts from the same four lanes and plain style and lets each case
 * alter what it needs. The last two tests sweep many seeds instead, since they look for rules that
 * must hold for each draw.
 */
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include "grooves/roll/KeyedDraws.h"
#include <functional>
#include <set>

using namespace dusker;
using namespace dusker::rolltest;

namespace
{
// Gives one seed per lane, counted from p itself, so cases that add or replace lanes still pass a
// matching list.
GeneratorState stateFor (const PatternModel& p, const RollRequest& r, const GrooveStyleSpec& s, std::uint64_t g = 99)
{
    return generateLanes (p, r, s, g, std::vector<std::uint64_t> (p.lanes.size(), 7));
}
} // namespace

TEST (GeneratorState, DefaultsAndScalars)
{
    GeneratorState d;
    EXPECT_EQ (d.bars, 1);
    EXPECT_EQ (d.tempo, 92.0);
    EXPECT_EQ (d.backbeatVariant, -1);
    EXPECT_EQ (d.openHatGate, -1.0f);

    // Nine bars are asked for and four come out: the bar count is capped.
    auto p = lanesOf ({ Role::kick, Role::snare }, 9);
    RollRequest r;
    // Density is clamped to 1 before the style's scale: 1.0 x 0.5 gives 0.5, while scaling 2.0
    // first would give 1.0. A weird amount of -1 is raised to 0.
    r.density = 2.0f;
    r.weird = -1.0f;
    auto s = plainStyle();
    s.densityScale = 0.5f;
    s.tempoReference = 87.0;
    const auto st = stateFor (p, r, s);
    EXPECT_EQ (st.bars, 4);
    EXPECT_FLOAT_EQ (st.density, 0.5f);
    EXPECT_EQ (st.weird, 0.0f);
    EXPECT_EQ (st.tempo, 87.0);
    EXPECT_TRUE (st.weirdMoves.empty());
    EXPECT_TRUE (st.has (Role::kick) && st.has (Role::snare) && ! st.has (Role::clap));
    EXPECT_EQ (moveValue (4, 0.99f), 1);
    EXPECT_EQ (moveValue (4, 1.0f), 1); // index clamped to the list
    EXPECT_EQ (moveValue (9, 0.5f), 1);
    EXPECT_EQ (moveValue (3, 0.5f), 0);
}

TEST (GeneratorState, Cases)
{
    // setup alters the fresh inputs before the state is made, and check sees only the finished
    // state.
    struct Case
    {
        const char* name;
        std::function<void (PatternModel&, RollRequest&, GrooveStyleSpec&)> setup;
        std::function<void (const GeneratorState&)> check;
    };
    const Case cases[] = {
        { "low fills: plain bars, no fill",
          [] (PatternModel& p, RollRequest& r, GrooveStyleSpec&) { p.bars = 4; r.fills = 0.1f; },
          [] (const GeneratorState& st)
          {
              for (int b = 0; b < 4; ++b)
                  EXPECT_EQ (st.barKinds[(size_t) b], plain);
              EXPECT_EQ (st.fillKind, 0);
          } },
        { "four bars: last is a fill",
          [] (PatternModel& p, RollRequest&, GrooveStyleSpec&) { p.bars = 4; },
          [] (const GeneratorState& st)
          { EXPECT_EQ (st.barKinds, (std::array<std::int32_t, 4> { plain, answer, plain, fill })); } },
        { "two bars outside house: plain, answer",
          [] (PatternModel& p, RollRequest&, GrooveStyleSpec&) { p.bars = 2; },
          [] (const GeneratorState& st) { EXPECT_EQ (st.barKinds, (std::array<std::int32_t, 4> { plain, answer, 0, 0 })); } },
        { "one-bar house loop is a fill bar",
          [] (PatternModel&, RollRequest& r, GrooveStyleSpec&) { r.style.family = 7; },
          [] (const GeneratorState& st) { EXPECT_EQ (st.barKinds[0], fill); } },
        { "no kick, snare or hats: fill kind 0",
          [] (PatternModel& p, RollRequest&, GrooveStyleSpec&) { p = lanesOf ({ Role::rim, Role::shaker }, 4); },
          [] (const GeneratorState& st) { EXPECT_EQ (st.fillKind, 0); } },
        { "empty open-hat lengths keep gate -1",
          [] (PatternModel&, RollRequest&, GrooveStyleSpec&) {},
          [] (const GeneratorState& st)
          {
              EXPECT_EQ (st.openHatGate, -1.0f);
              EXPECT_EQ (st.openHatGap, 0);
          } },
        { "open-hat length 1: gate 1, gap 0",
          [] (PatternModel&, RollRequest&, GrooveStyleSpec& s) { s.openHatLengths = { { 1, 1.0f } }; },
          [] (const GeneratorState& st)
          {
              // A length of one step covers the hit's own step, so no step after it has to stay
              // silent.
              EXPECT_EQ (st.openHatGate, 1.0f);
              EXPECT_EQ (st.openHatGap, 0);
          } },
        { "request tempo wins over the reference",
          [] (PatternModel&, RollRequest& r, GrooveStyleSpec&) { r.tempo = 140.0; },
          [] (const GeneratorState& st) { EXPECT_EQ (st.tempo, 140.0); } },
        { "clap backbeat voice needs a clap lane",
          [] (PatternModel&, RollRequest&, GrooveStyleSpec& s) { s.backbeatVoice = 2; },
          [] (const GeneratorState& st) { EXPECT_EQ (st.backbeatVoice, 0); } },
        { "clap backbeat voice with a clap lane",
          [] (PatternModel& p, RollRequest&, GrooveStyleSpec& s)
          {
              s.backbeatVoice = 2;
              // The shared lanes have no clap; without this one the voice falls back to 0, as the
              // case before shows.
              p.lanes.push_back (makeLane (Role::clap));
          },
          [] (const GeneratorState& st)
          {
              EXPECT_EQ (st.backbeatVoice, 2);
              EXPECT_FALSE (st.clapWithSnare); // no layered snare velocity
              EXPECT_TRUE (st.on (Role::clap));
          } },
        { "ride lane on unless it leads",
          [] (PatternModel& p, RollRequest&, GrooveStyleSpec& s)
          {
              p.lanes.push_back (makeLane (Role::ride));
              // A chance of 1 makes the lead certain, so the case does not hang on the seed.
              s.rideLeadChance = 1.0f;
          },
          [] (const GeneratorState& st)
          {
              EXPECT_TRUE (st.rideLead);
              EXPECT_FALSE (st.on (Role::ride));
          } },
        { "style roles and band lanes switch roles on",
          [] (PatternModel& p, RollRequest&, GrooveStyleSpec& s)
          {
              p.lanes.push_back (makeLane (Role::tom));
              p.lanes.push_back (makeLane (Role::fx));
              p.lanes.back().hasBand = true;
              // styleRoles holds one bit per role, at the role's numeric value. The tom comes on
              // through its bit, the fx lane through hasBand.
              s.styleRoles = 1u << (int) Role::tom;
          },
          [] (const GeneratorState& st)
          {
              EXPECT_TRUE (st.on (Role::tom));
              EXPECT_TRUE (st.on (Role::fx));
              // The kick has a lane, yet on() is false: having a lane and being switched on are
              // separate questions.
              EXPECT_FALSE (st.on (Role::kick));
          } },
        { "shaker percussion mode turns hats to mode 2",
          [] (PatternModel& p, RollRequest&, GrooveStyleSpec& s)
          {
              p.lanes.push_back (makeLane (Role::shaker));
              s.percMode = 2;
          },
          [] (const GeneratorState& st) { EXPECT_EQ (st.hatMode, 2); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto p = lanesOf ({ Role::kick, Role::snare, Role::closedHat, Role::openHat });
        RollRequest r;
        auto s = plainStyle();
        c.setup (p, r, s);
        c.check (stateFor (p, r, s));
    }
}

TEST (GeneratorState, WeirdMovesRespectBudgetGroupsAndTempo)
{
    auto p = lanesOf ({ Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::rim, Role::cowbell, Role::clap });
    RollRequest r;
    r.weird = 1.0f;
    // Odd seeds run at 160 BPM and even ones at 100, so both sides of the 150 BPM limit are met.
    for (std::uint64_t g = 1; g < 300; ++g)
    {
        r.tempo = g % 2 ? 160.0 : 100.0;
        const auto st = stateFor (p, r, plainStyle(), g);
        int group1 = 0, group3 = 0;
        for (const auto& m : st.weirdMoves)
        {
            // Moves 0 to 3 form one group and 16 to 18 another; a state may hold at most one move
            // from each.
            group1 += m.move <= 3 ? 1 : 0;
            group3 += (m.move >= 16 && m.move <= 18) ? 1 : 0;
            if (r.tempo > 150.0)
                EXPECT_TRUE (m.move != 14 && m.move != 15);
        }
        EXPECT_LE (group1, 1);
        EXPECT_LE (group3, 1);
        if (r.tempo > 150.0)
            EXPECT_NE (st.fillKind, 6);
    }
    auto banned = plainStyle();
    // Bits 0 to 18 are set, one for each move, so even with weird at 1 nothing is left to pick.
    banned.bannedWeirdMoves = 0x7ffff;
    EXPECT_TRUE (stateFor (p, r, banned).weirdMoves.empty());
}

TEST (GeneratorState, HouseHatFigureFollowsTheClosedHatSeed)
{
    auto p = lanesOf ({ Role::kick, Role::closedHat });
    RollRequest r;
    r.style.family = 7;
    auto s = plainStyle();
    for (int i = 0; i < 6; ++i)
        s.hatFigures.push_back ({ 0x5555, {}, true, 1.0f });
    std::set<int> byHat;
    for (std::uint64_t hat = 1; hat < 40; ++hat)
    {
        const auto a = generateLanes (p, r, s, 5, { 1, hat });
        const auto b = generateLanes (p, r, s, 6, { 2, hat }); // another groove seed and kick seed
        EXPECT_EQ (a.hatFigureIndex, b.hatFigureIndex);
        // Pins the exact arguments of the draw. Changing them in the generator would give the same
        // seed another figure and fail here.
        EXPECT_EQ (a.hatFigureIndex, weightedPick (hat, 0, 30, std::vector<float> (6, 1.0f)));
        byHat.insert (a.hatFigureIndex);
    }
    // Guards against an index that never moves, which would satisfy the equality of a and b.
    EXPECT_GT (byHat.size(), 1u);
}
