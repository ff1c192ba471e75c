// The roll's glide: pairing of old and new hits, fades, the lanes' stagger and the overshoot,
// and the step grid drawing the glide while it runs.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "ui/sequencer/RollGlide.h"
#include "ui/sequencer/StepGrid.h"

using namespace dusker;

namespace
{
PlacedHit at (float position, int step = 0)
{
    PlacedHit h;
    h.position = position;
    h.step = step;
    return h;
}

std::vector<float> positions (const std::vector<PlacedHit>& hits)
{
    std::vector<float> p;
    for (const auto& h : hits)
        p.push_back (h.position);
    return p;
}
} // namespace

TEST (RollGlide, PairsFadesAndGlides)
{
    struct Case
    {
        const char* name;
        std::vector<PlacedHit> before, after;
        std::vector<float> startPositions, startOpacities;
    };
    const Case cases[] = {
        { "unchanged", { at (2.0f), at (6.0f) }, { at (2.0f), at (6.0f) }, { 2.0f, 6.0f }, { 1.0f, 1.0f } },
        { "near and far moves", { at (2.0f), at (9.0f) }, { at (2.2f), at (12.0f) }, { 2.0f, 9.0f }, { 1.0f, 1.0f } },
        { "fade in from 0.1 early", {}, { at (4.0f) }, { 3.9f }, { 0.65f } },
        { "fade out in place", { at (4.0f) }, {}, { 4.0f }, { 1.0f } },
        { "a split", { at (4.0f) }, { at (4.1f), at (4.3f) }, { 4.0f, 4.0f }, { 1.0f, 1.0f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RollGlide morph;
        morph.build ({ c.before }, { c.after }, 16);
        const auto start = morph.laneAt (0);
        EXPECT_EQ (positions (start), c.startPositions);
        for (size_t i = 0; i < start.size(); ++i)
            EXPECT_NEAR (start[i].opacity, c.startOpacities[i], 1e-6f);
        morph.advance (330);
        EXPECT_FALSE (morph.isRunning());
        std::vector<float> end;
        for (const auto& h : c.after)
            end.push_back (h.position);
        EXPECT_EQ (positions (morph.laneAt (0)), end); // vanished hits are gone at the end
    }
}

TEST (RollGlide, LanesStartInTurnAndOvershoot)
{
    RollGlide morph;
    PlacedLanes before (6, std::vector<PlacedHit> { at (0.0f) }), after (6, std::vector<PlacedHit> { at (4.0f) });
    morph.build (before, after, 16);
    morph.advance (50);
    // Lane 0 has moved; lane 5 starts 50 ms late (not 60), so it has not yet.
    EXPECT_GT (morph.laneAt (0)[0].position, 0.0f);
    EXPECT_EQ (morph.laneAt (5)[0].position, 0.0f);
    morph.advance (1);
    EXPECT_GT (morph.laneAt (5)[0].position, 0.0f);
    // At e = 0.8 of lane 0 (t = 224 ms) the hit passes its target, damped.
    RollGlide lane0;
    lane0.build ({ { at (0.0f) } }, { { at (4.0f) } }, 16);
    lane0.advance (224);
    const float g = 1.0f + 1.2f * 0.04f - 2.2f * 0.008f;
    EXPECT_NEAR (lane0.laneAt (0)[0].position, 4.0f + (g - 1.0f) * 4.0f / 2.0f, 1e-3f);
    EXPECT_TRUE (morph.laneAt (9).empty());

    // The grid draws the glide's frame while it runs, the lane's own hits after it.
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::kick) };
    pattern.lanes[0].steps = {};
    pattern.lanes[0].steps[4] = { Hit {} };
    StepGrid grid;
    grid.setBounds (0, 0, 640, 33);
    grid.setLane (&pattern, 0);
    grid.setGlide (&lane0);
    ASSERT_EQ (grid.layoutBlocks (0.0f).size(), 1u);
    EXPECT_GT (grid.layoutBlocks (0.0f)[0].x, 4.0f * 40.0f);
    EXPECT_TRUE (grid.hitsInRange (0.0f, 640.0f).empty());
    lane0.advance (200);
    EXPECT_NEAR (grid.layoutBlocks (0.0f)[0].x, 160.0f, 1e-3f);
    EXPECT_EQ (grid.hitsInRange (0.0f, 640.0f).size(), 1u);
}
