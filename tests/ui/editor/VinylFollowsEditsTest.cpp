// The band's vinyl in the real window follows every edit of the page: a removed lane takes its
// ring and its hits with it, a later edit shows on the rings left, and undo brings the ring back.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "EditorRig.h"
#include "core/LaneFactory.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/VinylDisc.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct VinylRig : test::EditorRig
{
    // Four lanes of different roles, each with one hit on its own step.
    VinylRig()
    {
        auto& lanes = fieldsOf (p()).pattern.lanes;
        lanes.clear();
        for (auto role : { Role::kick, Role::snare, Role::closedHat, Role::clap })
        {
            auto lane = makeLane (role);
            for (auto& step : lane.steps)
                step.clear();
            lane.steps[(size_t) lanes.size() * 3] = { Hit {} };
            lanes.push_back (lane);
        }
        fieldsOf (p()).pattern.bars = 1;
        ed().patternChanged();
    }

    VinylDisc& disc()
    {
        for (auto* child : ed().patternSection().machineBand().getChildren())
            if (auto* vinyl = dynamic_cast<VinylDisc*> (child))
                return *vinyl;
        throw std::runtime_error ("no vinyl in the band");
    }
    SequencerPanel& panel() { return ed().patternSection().sequencerPanelComponent(); }

    // Long enough for the rings' transition to end.
    void settle()
    {
        for (int i = 0; i < 20; ++i)
            tick();
    }

    // The disc holds one ring per lane with the lane's colour and hits, and paints what a fresh
    // disc given the live loop paints.
    void expectFollows()
    {
        const auto& lanes = fieldsOf (p()).pattern.lanes;
        const auto& rings = disc().getRings();
        ASSERT_EQ (rings.size(), lanes.size());
        const int steps = juce::jlimit (1, 4, (int) fieldsOf (p()).pattern.bars) * 16;
        for (size_t i = 0; i < lanes.size(); ++i)
        {
            SCOPED_TRACE ("ring " + juce::String ((int) i));
            EXPECT_EQ (rings[i].colour, lanes[i].colour);
            int hits = 0;
            for (int s = 0; s < steps; ++s)
                hits += (int) lanes[i].steps[(size_t) s].size();
            EXPECT_EQ ((int) rings[i].marks.size(), hits);
        }

        VinylDisc fresh;
        fresh.setSize (disc().getWidth(), disc().getHeight());
        fresh.setPattern (fieldsOf (p()).pattern);
        fresh.setSelectedRing (disc().getSelectedRing());
        fresh.setPlayPosition (disc().getPosition(), false);
        ASSERT_FALSE (disc().isTransitioning());
        const auto shown = test::snapshot (disc()), expected = test::snapshot (fresh);
        // The record alone: in the band its square's corners show the band under it.
        const juce::Point<float> centre ((float) shown.getWidth() / 2.0f, (float) shown.getHeight() / 2.0f);
        int differing = 0;
        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x)
                if (centre.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f }) < centre.x - 1.0f)
                    differing += test::near (shown.getPixelAt (x, y), expected.getPixelAt (x, y), 1) ? 0 : 1;
        EXPECT_EQ (differing, 0) << "painted rings differ from the loop's";
    }
};
} // namespace

TEST (VinylFollowsEdits, RemovedLanesTakeTheirRingsAndLaterEditsAndUndoShow)
{
    struct Case
    {
        const char* name;
        std::function<void (VinylRig&)> remove;
        size_t lanesLeft;
    };
    const Case cases[] = {
        { "one lane, as its menu's Remove lane ends", [] (VinylRig& rig) { rig.panel().onRemoveLane (1); }, 3 },
        { "two selected lanes by Delete",
          [] (VinylRig& rig)
          {
              auto* first = rig.panel().cardOf (0);
              auto* second = rig.panel().cardOf (2);
              first->mouseDown (test::mouseAt (*first, 30, 10));
              second->mouseDown (test::mouseAt (*second, 30, 10,
                                                juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier));
              ASSERT_TRUE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
          },
          2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VinylRig rig;
        auto& p = rig.p();
        rig.settle();
        ASSERT_EQ (rig.disc().getRings().size(), 4u);
        rig.expectFollows();

        c.remove (rig);
        ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), c.lanesLeft);
        rig.settle();
        rig.expectFollows();

        // A hit added on the first lane left shows on its ring.
        auto* grid = rig.panel().gridOf (0);
        ASSERT_NE (grid, nullptr);
        const int x = juce::roundToInt (9.5f * grid->stepWidth());
        grid->mouseDown (test::mouseAt (*grid, x, grid->getHeight() - 3));
        grid->mouseUp (test::mouseAt (*grid, x, grid->getHeight() - 3));
        ASSERT_EQ (fieldsOf (p).pattern.lanes[0].steps[9].size(), 1u);
        rig.settle();
        rig.expectFollows();

        // Undo takes the hit away, then brings the removed lanes back.
        rig.ed().undo();
        ASSERT_TRUE (fieldsOf (p).pattern.lanes[0].steps[9].empty());
        rig.settle();
        rig.expectFollows();
        rig.ed().undo();
        ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), 4u);
        rig.settle();
        rig.expectFollows();
    }
}

// An edit whose caller keeps the disc as it is (a lane's nudge from the sound panel) still
// reaches the disc at the next frame, and one that rebuilds it shows at once.
TEST (VinylFollowsEdits, EditsThatDoNotRebuildTheDiscStillReachItAtTheNextFrame)
{
    VinylRig rig;
    rig.settle();
    fieldsOf (rig.p()).pattern.lanes[1].nudge = 0.25f;
    rig.ed().refreshAfterEdit ({}, false);
    EXPECT_NE (rig.disc().getRings()[1].nudge, 0.25f);
    rig.settle();
    EXPECT_EQ (rig.disc().getRings()[1].nudge, 0.25f);

    fieldsOf (rig.p()).pattern.lanes[2].nudge = -0.25f;
    rig.ed().refreshAfterEdit ({}, true);
    EXPECT_EQ (rig.disc().getRings()[2].nudge, -0.25f);
    rig.settle();
    rig.expectFollows();
}
