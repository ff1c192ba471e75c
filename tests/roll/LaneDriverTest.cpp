/*
 * Exercises the helpers that give a lane hits without its own role generator: copying from a lane
 * of the same role, placing hits on preferred steps and the simple part for each role. The first
 * two are called directly with small hand-made inputs, and placement works on a single bar with
 * flags for blocked steps. fallbackPart then runs on whole lanes, with expected steps listed bar
 * by bar.
 */
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include "grooves/roll/KeyedDraws.h"

using namespace dusker;
using namespace dusker::rolltest;

TEST (LaneDriver, SiblingCopyAtEightyPercent)
{
    Bench b;
    b.pattern = lanesOf ({ Role::closedHat, Role::closedHat, Role::tom, Role::tom });
    b.hit (0, 2, 0.5f);
    b.hit (0, 5, 0.05f);
    b.hit (0, 40, 0.5f); // beyond the rolled bar
    EXPECT_TRUE (copyFromSibling (b.pattern.lanes[1], 1, b.pattern, b.state));
    EXPECT_FLOAT_EQ (b.pattern.lanes[1].steps[2][0].v, 0.4f);
    // The copy has a floor: 0.05 * 0.8 would be 0.04, but the velocity stays at 0.05.
    EXPECT_FLOAT_EQ (b.pattern.lanes[1].steps[5][0].v, 0.05f);
    EXPECT_TRUE (b.pattern.lanes[1].steps[40].empty());
    // a later lane is a sibling only when it is locked; toms never copy
    EXPECT_FALSE (copyFromSibling (b.pattern.lanes[0], 0, b.pattern, b.state));
    b.pattern.lanes[1].locked = true;
    EXPECT_TRUE (copyFromSibling (b.pattern.lanes[0], 0, b.pattern, b.state));
    // The first tom gets a hit so that the refusal comes from the role and not from an empty
    // source.
    b.hit (2, 4);
    EXPECT_FALSE (copyFromSibling (b.pattern.lanes[3], 3, b.pattern, b.state));
}

TEST (LaneDriver, FallbackPlacement)
{
    auto style = plainStyle();
    StepFlags blocked {};
    // Both preferred steps are blocked, so one hit goes to the first free step of the fallback
    // order, which is 6.
    blocked[0] = blocked[8] = true;
    StepBar bar;
    placeFallbackHits (bar, blocked, { 0, 8 }, 0.5f, 0.6f, 7, style);
    EXPECT_EQ (onsetMask (bar), 1u << 6);

    blocked.fill (true);
    StepBar full;
    placeFallbackHits (full, blocked, { 0, 8 }, 0.5f, 0.6f, 7, style);
    // With no free step left a hit is still placed, on 14, in spite of its blocked flag. The bar
    // therefore never ends up empty here.
    EXPECT_EQ (onsetMask (full), 1u << 14);

    // eight-step grids skip 3, 7, 11 and 15 in the fallback order
    StepFlags most {};
    most.fill (true);
    // Steps 3 and 1 are the two free ones; the eight-step grid rules out 3, so the hit must land
    // on 1.
    most[3] = most[1] = false;
    style.steps = 8;
    StepBar eighth;
    placeFallbackHits (eighth, most, {}, 0.5f, 0.6f, 7, style);
    EXPECT_EQ (onsetMask (eighth), 1u << 1);

    // velocities repeat 8 steps apart
    StepBar both;
    placeFallbackHits (both, StepFlags {}, { 2, 10 }, 0.2f, 0.9f, 99, style);
    EXPECT_EQ (both.velocity[2], both.velocity[10]);
    // The velocity is the lower bound plus a draw times the width 0.9 - 0.2 = 0.7. The draw is
    // keyed by the step within eight, so step 10 uses the key of step 2.
    EXPECT_FLOAT_EQ (both.velocity[2], 0.2f + unitDraw (99, 2, 1, 0) * 0.7f);
}

TEST (LaneDriver, FallbackParts)
{
    struct Case
    {
        const char* name;
        Role role;
        SoundKind kind;
        std::uint16_t decay;
        int bars;
        std::vector<std::vector<int>> expected; // per bar
    };
    // Rolls and risers count back from the end of the loop. In two bars a roll of 3 steps starts
    // at 32 - 3 = 29, which is step 13 of bar 1, and a riser of 6 at 26, which is step 10. A
    // length of 0 means unknown and puts the riser on 12.
    const Case cases[] = {
        { "kick", Role::kick, SoundKind::unknown, 0, 2, { { 0, 8 }, { 0, 8 } } },
        { "snare", Role::snare, SoundKind::unknown, 0, 1, { { 4, 12 } } },
        { "ghost snare", Role::snare, SoundKind::snareGhost, 0, 1, { { 6, 14 } } },
        { "snare roll", Role::snare, SoundKind::snareRoll, 3, 2, { {}, { 13 } } },
        { "crash on bar 0 only", Role::crash, SoundKind::unknown, 0, 2, { { 0 }, {} } },
        { "tom on the last bar", Role::tom, SoundKind::unknown, 0, 2, { {}, { 12, 14 } } },
        { "riser of 6 steps", Role::fx, SoundKind::riser, 6, 2, { {}, { 10 } } },
        { "riser of unknown length", Role::fx, SoundKind::riser, 0, 1, { { 12 } } },
        { "open hat without sets", Role::openHat, SoundKind::unknown, 0, 1, { { 14 } } },
        { "perc", Role::perc, SoundKind::unknown, 0, 1, { { 6, 14 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Bench b;
        b.pattern = lanesOf ({ c.role }, c.bars);
        b.state.bars = c.bars;
        b.pattern.lanes[0].traits.kind = c.kind;
        b.pattern.lanes[0].traits.decay = c.decay;
        auto ctx = b.context();
        fallbackPart (ctx, b.pattern.lanes[0], 0, 5);
        for (int bar = 0; bar < c.bars; ++bar)
            EXPECT_EQ (stepsOf (b.pattern.lanes[0], bar), c.expected[(size_t) bar]) << bar;
    }

    // a cowbell whose 0 and 8 are taken by another cowbell lands on 6
    Bench b;
    b.pattern = lanesOf ({ Role::cowbell, Role::cowbell });
    b.hit (0, 0);
    b.hit (0, 8);
    auto ctx = b.context();
    fallbackPart (ctx, b.pattern.lanes[1], 1, 5);
    EXPECT_EQ (stepsOf (b.pattern.lanes[1], 0), (std::vector<int> { 6 }));
}
