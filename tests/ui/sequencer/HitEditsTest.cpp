/*
 * Each test builds a small snare lane, runs an edit on it and compares what is left in the lane's
 * steps. The single-hit tests go through applyHitEdit, whose result tells where the hit now lies
 * and whether the lane changed, with step -1 for a refused step or hit index. The lane is edited
 * in place, so later calls on the same lane start from what the earlier ones left. The last test
 * covers eraseNoteRefs, which removes a list of notes across lanes.
 */
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "ui/sequencer/HitEdits.h"

using namespace dusker;

namespace
{
// A gate of -1 marks a hit without a length of its own; the slicing test shows it lasting one
// step, from 4.1 to 5.1. Velocity is left at the default of Hit, which the first table expects to
// be 0.75.
Hit hitAt (float t, float gate = -1.0f, bool pinned = false)
{
    Hit h;
    h.t = t;
    h.gate = gate;
    h.pinned = pinned;
    return h;
}

// The step is not checked here, so it must be a valid index into lane.steps. The order of the list
// is the hit index that applyHitEdit takes later.
Lane laneWith (int step, std::vector<Hit> hits)
{
    auto lane = makeLane (Role::snare);
    lane.steps[(size_t) step] = std::move (hits);
    return lane;
}
} // namespace

TEST (HitEdits, ValuesAreLimitedAsTheGridAndNoteEditorNeedThem)
{
    // The value is what the edit asks for; the last three floats are the start, gate and velocity
    // the hit must end with. Fields the edit has no say over are listed too, so touching them
    // fails the case.
    struct Case
    {
        const char* name;
        Hit hit;
        int step;
        HitEdit edit;
        float value;
        int stepCount;
        float t, gate, v;
    };
    // Positions count in steps. A hit at 60.5 in a 64-step loop can last 64 - 60.5 = 3.5, however
    // much is asked. The hit at 0.2 with gate 0.5 ends at 0.7; an offset of 0.8 would pass that
    // end, so the start stops at 0.7 - 0.06 = 0.64 and the shortest gate, 0.06, remains.
    const Case cases[] = {
        { "velocity above 1", hitAt (0.0f), 3, HitEdit::velocity, 1.3f, 16, 0.0f, -1.0f, 1.0f },
        { "velocity near 0", hitAt (0.0f), 3, HitEdit::velocity, 0.001f, 16, 0.0f, -1.0f, 0.01f },
        { "velocity not a number", hitAt (0.0f), 3, HitEdit::velocity, std::nanf (""), 16, 0.0f, -1.0f, 0.01f },
        { "length runs to the loop end", hitAt (0.5f), 60, HitEdit::length, 20.0f, 64, 0.5f, 3.5f, 0.75f },
        { "length floor unpinned", hitAt (0.0f), 3, HitEdit::length, 0.01f, 16, 0.0f, 0.06f, 0.75f },
        { "length floor pinned", hitAt (0.0f, -1.0f, true), 3, HitEdit::length, 0.0001f, 16, 0.0f, 1.0f / 960.0f,
          0.75f },
        { "offset keeps the end", hitAt (0.2f, 0.5f), 3, HitEdit::offset, 0.8f, 16, 0.64f, 0.06f, 0.75f },
        { "offset of a full hit", hitAt (0.2f), 3, HitEdit::offset, 1.5f, 16, 0.9999f, -1.0f, 0.75f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto lane = laneWith (c.step, { c.hit });
        const auto at = applyHitEdit (lane, c.step, 0, c.edit, c.value, c.stepCount, 0.0f, 1.0f);
        // An offset may not carry a hit into the next step: the request for 1.5 is held at 0.9999.
        EXPECT_EQ (at.step, c.step);
        EXPECT_EQ (at.hit, 0);
        EXPECT_TRUE (at.changed);
        const auto& h = lane.steps[(size_t) c.step][0];
        EXPECT_NEAR (h.t, c.t, 1e-5f);
        EXPECT_NEAR (h.gate, c.gate, 1e-5f);
        EXPECT_NEAR (h.v, c.v, 1e-6f);
    }
}

TEST (HitEdits, MovesKeepEightHitsAStepAndTheLoop)
{
    // Into the last step of a 4-bar loop: no later than 63.94.
    auto lane = laneWith (10, { hitAt (0.0f, 0.5f) });
    // The limit is 64 - 0.06, which leaves room for the shortest unpinned length. The hit lands at
    // 63.94 and its gate of 0.5 is cut to 0.06, so it ends with the loop.
    auto at = applyHitEdit (lane, 10, 0, HitEdit::move, 63.99f, 64, 0.0f, 1.0f);
    EXPECT_EQ (at.step, 63);
    EXPECT_EQ (at.hit, 0);
    EXPECT_TRUE (lane.steps[10].empty());
    EXPECT_NEAR (lane.steps[63][0].t, 0.94f, 1e-4f);
    EXPECT_NEAR (lane.steps[63][0].gate, 0.06f, 1e-4f);

    // A full step refuses the hit and nothing changes.
    auto full = laneWith (4, std::vector<Hit> (8, hitAt (0.0f)));
    full.steps[2].push_back (hitAt (0.5f));
    at = applyHitEdit (full, 2, 0, HitEdit::move, 4.2f, 16, 0.0f, 1.0f);
    EXPECT_FALSE (at.changed);
    EXPECT_EQ (at.step, 2);
    EXPECT_EQ (full.steps[2].size(), 1u);
    EXPECT_EQ (full.steps[4].size(), 8u);

    // Off the feel and back; a pinned hit never follows it again.
    auto pinned = laneWith (1, { hitAt (0.0f, -1.0f, true) });
    pinned.steps[1][0].pinnedOffset = 0.3f;
    pinned.steps[1][0].followsFeel = false;
    // Position 1.25 still lies in step 1, so the hit keeps its place for the calls that follow.
    // The move also clears the pinned offset of 0.3.
    applyHitEdit (pinned, 1, 0, HitEdit::moveWithFeel, 1.25f, 16, 0.0f, 1.0f);
    EXPECT_FALSE (pinned.steps[1][0].followsFeel);
    EXPECT_TRUE (pinned.steps[1][0].pinned);
    EXPECT_EQ (pinned.steps[1][0].pinnedOffset, 0.0f);
    pinned.steps[1][0].pinned = false;
    applyHitEdit (pinned, 1, 0, HitEdit::moveWithFeel, 1.5f, 16, 0.0f, 1.0f);
    EXPECT_TRUE (pinned.steps[1][0].followsFeel);
    applyHitEdit (pinned, 1, 0, HitEdit::moveOffFeel, 1.5f, 16, 0.0f, 1.0f);
    EXPECT_FALSE (pinned.steps[1][0].followsFeel);

    // Out-of-range steps and hits are refused.
    for (auto [step, hit] : { std::pair { -1, 0 }, { 16, 0 }, { 1, 1 }, { 1, -1 } })
        EXPECT_EQ (applyHitEdit (pinned, step, hit, HitEdit::velocity, 0.5f, 16, 0.0f, 1.0f).step, -1);
}

TEST (HitEdits, HitsLeavingAStepFreezeTheFeelSlotsOfTheRest)
{
    // Removing hit 0 shifts the others down to places 0 and 1. Their feelIndex must hold 1 and 2,
    // the places they had before.
    auto lane = laneWith (5, { hitAt (0.0f), hitAt (0.3f), hitAt (0.6f) });
    const auto at = applyHitEdit (lane, 5, 0, HitEdit::erase, 0.0f, 16, 0.0f, 1.0f);
    // The erased hit has no index left to report.
    EXPECT_EQ (at.hit, -1);
    ASSERT_EQ (lane.steps[5].size(), 2u);
    EXPECT_EQ (lane.steps[5][0].feelIndex, 1);
    EXPECT_EQ (lane.steps[5][1].feelIndex, 2);

    // The moved hit loses its slot in the new step; the one left behind keeps its own.
    auto moved = laneWith (5, { hitAt (0.0f), hitAt (0.3f) });
    applyHitEdit (moved, 5, 0, HitEdit::move, 9.0f, 16, 0.0f, 1.0f);
    EXPECT_EQ (moved.steps[5][0].feelIndex, 1);
    EXPECT_EQ (moved.steps[9][0].feelIndex, -1);
}

TEST (HitEdits, SlicingCutsWhereTheHitSounds)
{
    auto lane = laneWith (4, { hitAt (0.0f) });
    lane.steps[4][0].v = 0.8f;
    // The hit sounds 0.1 late; cut half a step after that.
    const auto at = applyHitEdit (lane, 4, 0, HitEdit::slice, 4.6f, 16, 0.1f, 0.5f);
    ASSERT_TRUE (at.changed);
    EXPECT_EQ (at.step, 4);
    EXPECT_EQ (at.hit, 1);
    const auto& head = lane.steps[4][0];
    const auto& tail = lane.steps[4][1];
    // The hit sounds from 4.1 to 5.1. Cutting at 4.6 leaves two halves of 0.5, and the tail's
    // start of 0.6 already contains the 0.1 of lateness, so its pinned offset is 0 while the head
    // carries 0.1.
    EXPECT_NEAR (head.gate, 0.5f, 1e-5f);
    EXPECT_TRUE (head.pinned);
    EXPECT_NEAR (head.pinnedOffset, 0.1f, 1e-6f);
    EXPECT_FALSE (head.followsFeel);
    EXPECT_NEAR (tail.t, 0.6f, 1e-5f);
    EXPECT_NEAR (tail.gate, 0.5f, 1e-5f);
    EXPECT_TRUE (tail.pinned);
    EXPECT_EQ (tail.pinnedOffset, 0.0f);
    // The last argument scales the velocity of both pieces: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR (head.v, 0.4f, 1e-6f);
    EXPECT_NEAR (tail.v, 0.4f, 1e-6f);

    struct Case
    {
        const char* name;
        float value;
    };
    // The first two cuts lie 0.0005 from an end of the sounding hit, closer than the shortest
    // pinned length of 1/960, about 0.00104. A refused cut must also leave the gate at -1.
    for (const auto& c : { Case { "at the start", 4.1f + 0.0005f }, Case { "at the end", 5.1f - 0.0005f },
                           Case { "before the loop", -1.0f }, Case { "past the loop", 16.0f },
                           Case { "not a number", std::nanf ("") } })
    {
        SCOPED_TRACE (c.name);
        auto plain = laneWith (4, { hitAt (0.0f) });
        EXPECT_FALSE (applyHitEdit (plain, 4, 0, HitEdit::slice, c.value, 16, 0.1f, 1.0f).changed);
        EXPECT_EQ (plain.steps[4].size(), 1u);
        EXPECT_EQ (plain.steps[4][0].gate, -1.0f);
    }
    // The velocity floor of a slice is 0.05.
    auto quiet = laneWith (4, { hitAt (0.0f) });
    quiet.steps[4][0].v = 0.02f;
    applyHitEdit (quiet, 4, 0, HitEdit::slice, 4.5f, 16, 0.0f, 1.0f);
    EXPECT_NEAR (quiet.steps[4][1].v, 0.05f, 1e-6f);
}

TEST (HitEdits, ErasingRefsSkipsWhatIsNotThere)
{
    std::vector<Lane> lanes { laneWith (2, { hitAt (0.0f), hitAt (0.25f), hitAt (0.5f) }) };
    // A ref is lane, step, hit. Each one here misses in a different way: step 64 of 64, hit 3 of
    // 3, lane 1 of 1, and a negative lane.
    EXPECT_FALSE (eraseNoteRefs (lanes, { { 0, 64, 0 }, { 0, 2, 3 }, { 1, 2, 0 }, { -1, 2, 0 } }, 64));
    EXPECT_EQ (lanes[0].steps[2].size(), 3u);
    // Hit indices refer to the step as it was before the call. If removing hit 0 shifted the rest,
    // index 2 would no longer find the hit at 0.5. The bad third ref does not stop the other two.
    EXPECT_TRUE (eraseNoteRefs (lanes, { { 0, 2, 0 }, { 0, 2, 2 }, { 0, 64, 0 } }, 64));
    ASSERT_EQ (lanes[0].steps[2].size(), 1u);
    EXPECT_EQ (lanes[0].steps[2][0].t, 0.25f);
    EXPECT_EQ (lanes[0].steps[2][0].feelIndex, 1);
}
