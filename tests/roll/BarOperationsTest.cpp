#include <gtest/gtest.h>
#include "RollTestSupport.h"

using namespace dusker;
using namespace dusker::rolltest;

TEST (BarOperations, BackbeatsWithWeirdMoves)
{
    struct Case
    {
        std::vector<WeirdMove> moves;
        std::vector<int> backbeat, expected;
    };
    const Case cases[] = {
        { {}, { 4, 12 }, { 4, 12 } },         { { { 0, 0 } }, { 4, 12 }, { 4, 13 } },
        { { { 1, 0 } }, { 4, 12 }, { 4, 11 } }, { { { 2, 0 } }, { 4, 12 }, { 4, 14 } },
        { { { 3, 0 } }, { 4, 12 }, { 8 } },     { { { 1, 0 } }, { 12 }, { 12 } },
        { { { 2, 0 } }, { 4, 15 }, { 4, 15 } },
    };
    for (const auto& c : cases)
    {
        Bench b;
        b.style.backbeatSteps = c.backbeat;
        b.state.weirdMoves = c.moves;
        EXPECT_EQ (b.context().backbeatStepsWithEvents (0), c.expected);
    }

    // varied odd bars take the drawn alternative backbeat
    Bench alt;
    alt.style.backbeatAlternatives = { { { 4, 10, 12 }, 1.0f } };
    alt.state.backbeatVariant = 0;
    alt.state.barKinds = { plain, answer, plain, fill };
    auto ctx = alt.context();
    EXPECT_EQ (ctx.barBackbeatSteps (1), (std::vector<int> { 4, 10, 12 }));
    EXPECT_EQ (ctx.barBackbeatSteps (3), (std::vector<int> { 4, 10, 12 }));
    EXPECT_EQ (ctx.barBackbeatSteps (2), (std::vector<int> { 4, 12 }));
}

TEST (BarOperations, TempoKicksAndTomFills)
{
    Bench b;
    auto ctx = b.context();
    b.state.tempo = 120.0;
    EXPECT_EQ (ctx.rollHitsForTempo (2), 2);
    EXPECT_EQ (ctx.rollHitsForTempo (1), 1);
    b.state.tempo = 160.0;
    EXPECT_EQ (ctx.rollHitsForTempo (2), 1);
    b.state.tempo = 10.0; // clamped to 30 BPM: 10 slots
    EXPECT_EQ (ctx.rollHitsForTempo (8), 8);

    b.pattern = lanesOf ({ Role::kick, Role::kick, Role::tom });
    b.hit (0, 0, 0.784f);         // below the extras' high end + 0.005
    b.hit (0, 4, 0.8f);
    b.hit (0, 8, 0.95f, 1);       // not every pass
    b.hit (1, 12, 0.95f);         // the excluded lane
    const auto strong = ctx.strongKickSteps (0, 1);
    EXPECT_FALSE (strong[0]);
    EXPECT_TRUE (strong[4]);
    EXPECT_FALSE (strong[8]);
    EXPECT_FALSE (strong[12]);

    b.hit (2, 14, 0.5f, 3);
    StepBar bar;
    setStep (bar, 14, 0.6f);
    ctx.clearUnderTomFill (0, bar);
    EXPECT_GT (bar.velocity[14], 0.0f); // no tom fill yet
    b.state.tomFill = true;
    ctx.clearUnderTomFill (0, bar);
    EXPECT_EQ (bar.velocity[14], 0.0f);
}

TEST (LaneDriver, RetriesAndThePlanOnlyOnTheFirstTry)
{
    // an empty snare lane is retried with more ghosts before anything else
    auto p = lanesOf ({ Role::snare });
    RollRequest r;
    r.ghosts = 0.0f;
    GeneratorState st;
    st.backbeatVoice = 2; // the snare places no backbeat: only ghosts can fill it
    st.ghosts = 0.0f;
    generateLane (p, 0, 9, r, st);
    EXPECT_FALSE (stepsOf (p.lanes[0], 0).empty());
    for (int s : stepsOf (p.lanes[0], 0))
        EXPECT_LT (p.lanes[0].steps[(size_t) s][0].v, 0.6f); // ghosts, not a fallback backbeat

    // a trap lane whose planned voice stays empty falls back to its role generator
    auto t = lanesOf ({ Role::fx });
    RollRequest tr;
    tr.style = { 3, 3 }; // buffalo has no effect patterns
    auto seeds = std::vector<std::uint64_t> { 5 };
    const auto ts = generateLanes (t, tr, styleSpec (tr.style), 77, seeds);
    ASSERT_NE (ts.plan, nullptr);
    generateLane (t, 0, 5, tr, ts);
    EXPECT_EQ (stepsOf (t.lanes[0], 0), (std::vector<int> { 0 }));
}
