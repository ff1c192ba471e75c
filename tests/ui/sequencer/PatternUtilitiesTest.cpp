/*
 * Runs the pattern helpers on small hand-built hits, lanes and patterns and compares the results
 * with worked numbers, then does the same for the timing offset that swing, feel, nudge and
 * humanize give a step. Tables of cases share one loop, and the case name or value is put in the
 * failure message. Several tests call a helper again on a lane or pattern it has already changed,
 * so the order of their checks matters: a second toggle expects what the first one left, and a
 * page switch expects the earlier edits.
 */
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "core/StyleNames.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/shared/StepFeelOffset.h"

using namespace dusker;

TEST (PatternUtilities, StepRepeatsDivideTheStepEvenly)
{
    struct Case
    {
        // The hits are replaced in place, so each case carries the old hits, the requested count
        // and the expected result. A gate of -1 is what a single full hit carries, while repeats
        // get one over their number.
        const char* name;
        StepHits hits;
        int count;
        std::vector<float> offsets;
        float gate, firstVelocity, lastVelocity;
    };
    Hit loud, soft;
    loud.v = 0.9f;
    soft.v = 0.3f;
    soft.t = 0.5f;
    // A count of 12 is cut to 8, so the hits lie 1/8 apart. An empty step has no velocity to take
    // over and gets 0.75. In the last case the hits are given late one first, yet the first repeat
    // takes the 0.9 of the earlier hit and the last one the 0.3 of the later.
    const Case cases[] = {
        { "zero makes one full hit", { loud }, 0, { 0.0f }, -1.0f, 0.9f, 0.9f },
        { "twelve makes eight", { loud }, 12, { 0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f }, 0.125f,
          0.9f, 0.9f },
        { "empty step", {}, 3, { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f }, 1.0f / 3.0f, 0.75f, 0.75f },
        { "old hits in time order", { soft, loud }, 3, { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f }, 1.0f / 3.0f, 0.9f, 0.3f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto hits = c.hits;
        setStepRepeats (hits, c.count);
        // A wrong size ends the test here, before the loop and the front and back reads index past
        // either list.
        ASSERT_EQ (hits.size(), c.offsets.size());
        for (size_t i = 0; i < hits.size(); ++i)
        {
            EXPECT_NEAR (hits[i].t, c.offsets[i], 1e-6f);
            EXPECT_NEAR (hits[i].gate, c.gate, 1e-6f);
        }
        EXPECT_EQ (hits.front().v, c.firstVelocity);
        EXPECT_EQ (hits.back().v, c.lastVelocity);
    }
}

TEST (PatternUtilities, VelocityScalingKeepsEveryHitInRange)
{
    std::vector<Lane> lanes { makeLane (Role::kick) };
    Hit a, b;
    a.v = 0.9f;
    b.v = 0.2f;
    lanes[0].steps[0] = { a };
    lanes[0].steps[3] = { b };
    // Only the first two refs point at hits: step 64 is just past the limit of 64 passed in, and
    // lane 2 does not exist in a list of one. Both are skipped, so two hits are reported.
    const NoteRefs refs { { 0, 0, 0 }, { 0, 3, 0 }, { 0, 64, 0 }, { 2, 0, 0 } };
    auto scaled = scaleHitVelocities (lanes, refs, 2.0f, 64);
    EXPECT_TRUE (scaled.changed);
    EXPECT_EQ (scaled.hits.size(), 2u);
    EXPECT_NEAR (lanes[0].steps[0][0].v, 1.0f, 1e-6f);
    // Doubling would take 0.9 to 1.8, so the factor for the whole selection drops to 1 / 0.9. The
    // quiet hit goes from 0.2 to about 0.222, which keeps the balance between the two.
    EXPECT_NEAR (lanes[0].steps[3][0].v, 0.2f / 0.9f, 1e-5f);
    for (float bad : { 0.0f, -1.0f, std::numeric_limits<float>::infinity() })
    {
        scaled = scaleHitVelocities (lanes, refs, bad, 64);
        EXPECT_FALSE (scaled.changed);
        EXPECT_TRUE (scaled.hits.empty());
    }
}

TEST (PatternUtilities, StarterBeatAndStepPages)
{
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare), makeLane (Role::closedHat) };
    // Emptied first, so that the steps counted below can only come from the seeding.
    for (auto& lane : pattern.lanes)
        for (auto& step : lane.steps)
            step.clear();
    seedStarterBeat (pattern);
    auto stepsWithHits = [] (const Lane& lane)
    {
        std::vector<int> s;
        for (int i = 0; i < 16; ++i)
            if (! lane.steps[(size_t) i].empty())
                s.push_back (i);
        return s;
    };
    EXPECT_EQ (stepsWithHits (pattern.lanes[0]), (std::vector<int> { 0, 3, 6, 10 }));
    EXPECT_EQ (pattern.lanes[0].steps[6][0].v, 0.82f);
    EXPECT_EQ (stepsWithHits (pattern.lanes[1]), (std::vector<int> { 4, 7, 12, 14 }));
    EXPECT_EQ (pattern.lanes[1].steps[14][0].t, 0.5f);
    EXPECT_EQ (pattern.lanes[1].steps[7][0].gate, 0.35f);
    // No open hat here: the closed hat's step 6 is still emptied.
    EXPECT_EQ (stepsWithHits (pattern.lanes[2]), (std::vector<int> { 0, 2, 4, 8, 10, 12, 14 }));
    EXPECT_EQ (pattern.lanes[2].steps[2][0].v, 0.62f);

    // A page never used starts as a copy, so the loop sounds the same until edited.
    pattern.pages[0].assign (pattern.lanes.size(), LaneSteps {});
    // A copy and not a reference, since the lane's steps are swapped when the page changes.
    const auto kick = pattern.lanes[0].steps;
    pattern.setStepPage (2);
    EXPECT_EQ (pattern.lanes[0].steps[3].size(), kick[3].size());
    // The edit is made on page 2 only; back on page 0 the same step must still hold its hit.
    pattern.lanes[0].steps[3].clear();
    pattern.setStepPage (0);
    EXPECT_EQ (pattern.lanes[0].steps[3].size(), 1u);
}

TEST (PatternUtilities, NormaliseTogglesAndTheirLabels)
{
    auto lane = makeLane (Role::snare);
    EXPECT_EQ (toggleNormalize (lane, 1, "Snare"), "NORMALIZE SNARE B");
    EXPECT_EQ (toggleNormalize (lane, 1, "Snare"), "UN-NORMALIZE SNARE B");
    // A lane has three normalise flags, so index 3 names no layer and the label comes back empty.
    EXPECT_EQ (toggleNormalize (lane, 3, "Snare"), "");
    // All layers: only A is in use, and B, which was not, ends off.
    lane.norm = { false, true, false };
    EXPECT_EQ (toggleNormalize (lane, -1, "Snare"), "NORMALIZE SNARE");
    EXPECT_EQ (lane.norm, (std::array<bool, 3> { true, false, false }));
    // The one layer in use is now on, so the same call switches it off.
    EXPECT_EQ (toggleNormalize (lane, -1, "Snare"), "UN-NORMALIZE SNARE");
    EXPECT_EQ (lane.norm, (std::array<bool, 3> { false, false, false }));
}

TEST (PatternUtilities, LookupTables)
{
    struct GridCase
    {
        float steps;
        int row;
    };
    // The match is tight: 0.67 is only 0.0033 from 0.6667 and already lands on row 2, as 3.0 does.
    for (const auto& c : { GridCase { 0.6667f, 4 }, GridCase { 0.67f, 2 }, GridCase { 3.0f, 2 }, GridCase { 0.0f, 5 },
                           GridCase { 4.0f, 0 } })
        EXPECT_EQ (gridIndexOf (c.steps), c.row) << c.steps;

    // As the table of extra variants counts them (the prose says 5 for family 4).
    const std::pair<int, int> variants[] { { 0, 3 }, { 3, 4 }, { 4, 6 }, { 5, 5 }, { 6, 5 }, { 7, 7 } };
    for (auto [family, count] : variants)
        EXPECT_EQ (styleCount (family), count) << family;

    EXPECT_EQ (validTimeMultiplier (0.25), 0.25);
    // A multiplier that is not accepted is replaced by 1, not by the nearest accepted one.
    EXPECT_EQ (validTimeMultiplier (3.0), 1.0);
    EXPECT_EQ (stepScaleFor (4.0), 0.25);
    EXPECT_EQ (partGroup (Role::openHat), 2);
    EXPECT_EQ (partGroup (Role::crash), 3);
    EXPECT_EQ (partGroup ((Role) 40), 0);

    EXPECT_EQ (titleCase ("SOFT KICK"), "Soft Kick");
    // Text that already has a lower-case letter is returned as it is; only all-capitals text is
    // recased, with a new word after a space, hyphen or underscore.
    EXPECT_EQ (titleCase ("Soft KICK"), "Soft KICK");
    EXPECT_EQ (titleCase ("LO-FI_SNARE"), "Lo-Fi_Snare");

    // h = 'a' = 97 → entry 1 of each palette.
    EXPECT_EQ (genreAccent ("a", "LoFi"), 0xff4f5d40u);
    EXPECT_EQ (genreAccent ("a", "trap"), 0xff3a1f2eu);
    EXPECT_EQ (genreAccent ("a", ""), 0xff7d5530u);
}

TEST (StepFeelOffset, SwingTemplateNudgeAndHumanize)
{
    Feel eighths;
    eighths.on = true;
    eighths.grid = 8;
    struct Case
    {
        const char* name;
        FeelInputs in;
        float expected;
    };
    // Humanize is set to 0 here so that the expected offsets are exact.
    auto inputs = [] (int step, float swing, const Feel* feel)
    {
        FeelInputs in;
        in.step = step;
        in.swing = swing;
        in.feel = feel;
        in.humanize = 0.0f;
        return in;
    };
    // A pinned offset is used whole, and the swing of 0.9 adds nothing to it.
    auto pinned = inputs (1, 0.9f, nullptr);
    pinned.pinned = true;
    pinned.pinnedOffset = 0.25f;
    auto nudged = inputs (17, 0.5f, nullptr);
    nudged.nudge = 0.1f;
    auto notFollowing = inputs (3, 0.5f, nullptr);
    notFollowing.followsFeel = false;
    notFollowing.swingOffset = 0.3f;
    auto noHumanize = inputs (3, 0.0f, nullptr);
    noHumanize.followsFeel = false;
    noHumanize.humanize = 1.0f;
    noHumanize.humanizeOverride = 0.0f;
    // Without a feel an odd step moves by a third of the swing: 0.5 / 3 = 1/6. With the eighths
    // grid, step 2 moves by two thirds, 0.6 * 2 / 3 = 0.4, and step 1, halfway there, by 0.2. A
    // lane that does not follow the feel uses its own swing offset instead, 0.3 / 3 = 0.1.
    const Case cases[] = {
        { "pinned", pinned, 0.25f },
        { "odd step", inputs (1, 0.5f, nullptr), 1.0f / 6.0f },
        { "even step", inputs (2, 0.5f, nullptr), 0.0f },
        { "odd step 3", inputs (3, 0.5f, nullptr), 1.0f / 6.0f },
        { "eighths off-beat", inputs (2, 0.6f, &eighths), 0.4f },
        { "eighths sixteenth", inputs (1, 0.6f, &eighths), 0.2f },
        { "eighths downbeat", inputs (4, 0.6f, &eighths), 0.0f },
        { "nudge and second bar", nudged, 1.0f / 6.0f + 0.1f },
        { "lane offset without the feel", notFollowing, 0.1f },
        { "override 0 adds nothing", noHumanize, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_NEAR (stepFeelOffset (c.in), c.expected, 1e-6f);
    }

    // Humanize stays within 0.045 of a step per unit and repeats for the seed.
    auto loose = inputs (5, 0.0f, nullptr);
    loose.humanize = 1.0f;
    loose.humanizeSeed = 1234;
    float widest = 0.0f;
    for (int slot = 0; slot < 8; ++slot)
    {
        loose.slot = slot;
        const float o = stepFeelOffset (loose);
        EXPECT_EQ (o, stepFeelOffset (loose));
        EXPECT_LE (std::abs (o), 0.045f);
        widest = std::max (widest, std::abs (o));
    }
    // Without this, a humanize that did nothing at all would pass the limit above.
    EXPECT_GT (widest, 0.0f);
}
