// The rows in motion on a live processor with 3 and 12 lanes, the panel's clock stepped by hand:
// a moved lane's row slides from its old place with a slight overshoot, an undo mid-slide turns
// the rows round from where they are, a removed lane's row collapses before the lane goes (and a
// new session during the collapse calls it off), rows open their sound-layer strips, and a ring
// click on the vinyl scrolls the list to its lane.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/SequencerPage.h"
#include "ui/sequencer/VinylDisc.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// The card's parent is the row itself. Its bounds are relative to the list that holds the rows, so
// y is 0 for the first row and leaves out the panel's header.
juce::Rectangle<int> rowBoundsOf (SequencerPanel& panel, int lane)
{
    return panel.cardOf (lane)->getParentComponent()->getBounds();
}

class MotionRig : public ::testing::Test
{
public:
    // Starts each round from a known state: the lanes are replaced behind the processor's back, so
    // both the processor and the page must be told, and the rows are then run to rest so that no
    // leftover motion mixes with the one under test.
    void lanes (int count)
    {
        fieldsOf (p).pattern.lanes.clear();
        for (int i = 0; i < count; ++i)
            fieldsOf (p).pattern.lanes.push_back (namedLane ("LANE " + juce::String (i + 1)));
        p.patternChanged();
        page.patternChanged();
        settle();
    }
    // Lanes are told apart by name after moves and removals, so each gets its own. The steps are
    // emptied so that the role's defaults play no part.
    static Lane namedLane (const juce::String& name)
    {
        auto lane = makeLane (Role::perc);
        lane.customName = name;
        lane.name = name;
        lane.steps = {};
        return lane;
    }
    // Returns how many ticks still reported motion; the last one, which finds nothing left to
    // move, is not counted. The limit of 200 keeps an animation that fails to end from hanging the
    // test.
    int settle()
    {
        int ticks = 0;
        while (panel.advanceAnimations() && ticks < 200)
            ++ticks;
        return ticks;
    }
    void tick (int n)
    {
        for (int i = 0; i < n; ++i)
            panel.advanceAnimations();
    }
    int top (int lane) { return rowBoundsOf (panel, lane).getY(); }
    int height (int lane) { return rowBoundsOf (panel, lane).getHeight(); }
    void expectSettled (int count)
    {
        // A failed assert leaves only this helper, but that is enough to keep the loop from asking
        // for rows that do not exist.
        ASSERT_EQ (panel.rowCount(), count);
        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ (top (i), i * SequencerPanel::rowHeight) << "row " << i;
            EXPECT_EQ (height (i), SequencerPanel::rowHeight) << "row " << i;
        }
    }
    // The order in the processor's pattern, which can differ from what the rows show while they
    // move.
    std::vector<juce::String> names() const
    {
        std::vector<juce::String> out;
        for (const auto& l : fieldsOf (p).pattern.lanes)
            out.push_back (l.customName);
        return out;
    }

    void SetUp() override
    {
        panel.setBounds (0, 0, 1100, 560);
        page.connect();
    }

    // The order of these members matters: the page holds on to the processor and the panel, so it
    // is built after them and destroyed before them, and the data root outlives them all.
    test::TempDataRoot root;
    DuskerProcessor p;
    SequencerPanel panel;
    SequencerPage page { p, panel };
};
} // namespace

TEST_F (MotionRig, AMovedLaneSlidesFromItsOldPlaceWithAnOvershoot)
{
    {
        SequencerPanel fresh;
        fresh.setBounds (0, 0, 1100, 400);
        fresh.setPattern (&fieldsOf (p).pattern);
        EXPECT_FALSE (fresh.rowsRelayouting()); // the first pattern just appears
    }
    for (int count : { 3, 12 })
    {
        SCOPED_TRACE (count);
        lanes (count);
        const int last = count - 1, target = last * SequencerPanel::rowHeight;
        page.moveLane (0, last);
        ASSERT_TRUE (panel.rowsRelayouting());
        EXPECT_EQ (top (last), 0); // the moved lane starts where it was
        // The lane now at index 0 was at index 1, so its row starts one row down and slides up.
        EXPECT_EQ (top (0), SequencerPanel::rowHeight);

        tick (2);
        // Between 3/10 and 7/10 of the way after two ticks rules out both a jump straight to the
        // target and a row that has hardly started.
        EXPECT_GT (top (last), target * 3 / 10);
        EXPECT_LT (top (last), target * 7 / 10);
        EXPECT_GT (top (0), 0);
        EXPECT_LT (top (0), SequencerPanel::rowHeight);

        // The peak is sought over twelve ticks, so the test does not depend on which tick the
        // overshoot falls.
        int furthest = 0;
        for (int t = 0; t < 12; ++t)
        {
            tick (1);
            furthest = std::max (furthest, top (last));
        }
        EXPECT_GT (furthest, target); // past its place, then back
        EXPECT_GE (top (0), 0);
        // Fourteen ticks have passed since the move, so the whole slide may take sixteen at most.
        EXPECT_LE (settle(), 2);
        EXPECT_FALSE (panel.rowsRelayouting());
        expectSettled (count);
        EXPECT_FALSE (panel.advanceAnimations()); // nothing left to move: the timer may stop

        // An added lane grows from nothing at its place.
        if (count < 12)
        {
            // Only reached with 3 lanes. The new lane has index 3, so its row opens three row
            // heights down, with no height yet.
            fieldsOf (p).pattern.lanes.push_back (namedLane ("ADDED"));
            p.patternChanged();
            page.patternChanged();
            EXPECT_EQ (top (count), count * SequencerPanel::rowHeight);
            EXPECT_EQ (height (count), 0);
            tick (3);
            EXPECT_GT (height (count), 0);
            settle();
            expectSettled (count + 1);
        }
    }
}

TEST_F (MotionRig, AnUndoMidSlideTurnsTheRowsRoundFromWhereTheyAre)
{
    for (int count : { 3, 12 })
    {
        SCOPED_TRACE (count);
        lanes (count);
        const auto before = names();
        page.moveLane (0, count - 1);
        tick (3);
        // After the move, index 0 is the former second lane on its way up and the last index is
        // the former first lane on its way down. The undo gives them back indices 1 and 0, which
        // is why the two values are compared crosswise below.
        const int movingUp = top (0), movingDown = top (count - 1);
        ASSERT_GT (movingUp, 0);
        ASSERT_LT (movingUp, SequencerPanel::rowHeight);

        p.undo();
        page.patternChanged();
        EXPECT_EQ (names(), before);
        ASSERT_TRUE (panel.rowsRelayouting());
        // Each lane's row starts from where its lane was drawn when the undo came.
        EXPECT_EQ (top (1), movingUp);
        EXPECT_EQ (top (0), movingDown);
        settle();
        expectSettled (count);
    }
}

TEST_F (MotionRig, ARemovedLaneCollapsesBeforeItGoes)
{
    for (int count : { 3, 12 })
    {
        SCOPED_TRACE (count);
        lanes (count);
        // Taken after the lanes are set up, so that the difference at the end counts the removal
        // alone.
        const auto undoSteps = fieldsOf (p).undoHistory.undoCount();
        // Indices just outside the list at either end start no removal.
        for (int bad : { -1, count })
        {
            panel.beginLaneRemoval (bad);
            EXPECT_EQ (panel.removingLane(), -1);
        }
        panel.beginLaneRemoval (1);
        panel.beginLaneRemoval (2); // one removal at a time
        EXPECT_EQ (panel.removingLane(), 1);

        tick (4);
        EXPECT_EQ ((int) fieldsOf (p).pattern.lanes.size(), count); // still there while it collapses
        EXPECT_GT (height (1), 0);
        EXPECT_LT (height (1), SequencerPanel::rowHeight);
        EXPECT_EQ (top (2), top (1) + height (1)); // the rows below close up with it

        // Begins at the four ticks already made; the limit of 40 ends the loop if the removal is
        // not carried out.
        int ticks = 4;
        while (panel.removingLane() >= 0 && ticks < 40)
        {
            tick (1);
            ++ticks;
        }
        // 220 ms at 60 ticks a second is 13.2 ticks, so the removal is seen on the 14th, give or
        // take one.
        EXPECT_NEAR (ticks, 14, 1); // 220 ms at 60 Hz
        ASSERT_EQ ((int) fieldsOf (p).pattern.lanes.size(), count - 1);
        EXPECT_EQ (fieldsOf (p).pattern.lanes[1].customName, "LANE 3");
        EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "REMOVE LANE 2");
        // The whole removal is one undo step, however many ticks the collapse took.
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), undoSteps + 1);
        settle();
        expectSettled (count - 1);
    }
}

TEST_F (MotionRig, APatternChangeDuringACollapseNeverRemovesAnotherLane)
{
    struct Case
    {
        const char* name;
        std::function<void (MotionRig&)> change;
        juce::String removed; // empty: the removal is called off
    };
    const std::vector<Case> cases {
        { "a new session with as many lanes",
          [] (MotionRig& r)
          {
              // With as many lanes as before, index 1 is still valid, so a removal that went by
              // index alone would take OTHER 2 from the new session.
              for (int i = 0; i < (int) fieldsOf (r.p).pattern.lanes.size(); ++i)
                  fieldsOf (r.p).pattern.lanes[(size_t) i] = namedLane ("OTHER " + juce::String (i + 1));
              r.p.patternChanged();
              r.page.patternChanged();
          },
          {} },
        { "the lane's hits edited", [] (MotionRig& r)
          {
              // The lane keeps its name and place here, but an edit to its hits is enough to call
              // the removal off.
              fieldsOf (r.p).pattern.lanes[1].steps[4].push_back (Hit {});
              r.p.patternChanged();
              r.page.patternChanged();
          },
          {} },
        { "the first lane moved under it", [] (MotionRig& r) { r.page.moveLane (0, (int) fieldsOf (r.p).pattern.lanes.size() - 1); },
          "LANE 2" },
    };
    // In the last case LANE 2 moves from index 1 to index 0 during the collapse, and it is still
    // the lane that must go, not the one that took over index 1.
    for (int count : { 3, 12 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (count) + " lanes, " + c.name);
            lanes (count);
            panel.beginLaneRemoval (1);
            // Five ticks of about fourteen, so the change arrives while the row is partly
            // collapsed and the lane is still in the pattern.
            tick (5);
            c.change (*this);
            // Read after the change but before the collapse can finish, so it shows the lanes as
            // the change left them.
            const auto before = names();
            settle();
            EXPECT_EQ (panel.removingLane(), -1);
            if (c.removed.isEmpty())
            {
                EXPECT_EQ (names(), before);
                expectSettled (count); // the half-collapsed row grew back
            }
            else
            {
                EXPECT_EQ ((int) fieldsOf (p).pattern.lanes.size(), count - 1);
                EXPECT_EQ (std::count (before.begin(), before.end(), c.removed), 1);
                const auto now = names();
                EXPECT_EQ (std::count (now.begin(), now.end(), c.removed), 0);
                expectSettled (count - 1);
            }
        }
}

TEST_F (MotionRig, RowsOpenTheirSoundLayerStripsWithACellPerStep)
{
    lanes (3);
    auto& lane = fieldsOf (p).pattern.lanes[1];
    // The lane's own sample is layer A and the first extra ref is layer B, which also has to be
    // switched on to count.
    lane.sample = { "pack", "a" };
    lane.layerRefs[0] = { "pack", "b" };
    lane.layerOn[0] = true;
    lane.colour = 0xff30c060;
    Hit onB;
    // The layers a hit plays are a bit mask, with A in the lowest bit and B in the next.
    onB.ly = 0b010;
    Hit onA;
    onA.ly = 0b001;
    lane.steps[2] = { onB };
    lane.steps[3] = { onA };
    p.patternChanged();
    page.patternChanged();
    settle();

    panel.toggleLayers (0); // one layer: nothing to open
    EXPECT_EQ (panel.rowHeightOf (0), SequencerPanel::rowHeight);
    ASSERT_EQ (panel.layerCount (1), 2);
    panel.toggleLayers (1);
    EXPECT_EQ (panel.rowHeightOf (1), 52);
    EXPECT_FALSE (panel.gridOf (1)->isVisible());
    // No tick is made after the toggle: the row takes its new height at once, and the row below
    // has already moved down.
    EXPECT_EQ (height (1), 52);
    EXPECT_EQ (top (2), SequencerPanel::rowHeight + 52);

    // Strip B (the second of two: pitch 22, 17 high) lights step 2 and not step 3.
    const auto image = test::snapshot (panel);
    const int holderWidth = rowBoundsOf (panel, 1).getWidth();
    const float cell = (float) (holderWidth - 214) / 16.0f;
    // In whole numbers (52 - 44 + 5) / 2 is 6, and one pitch of 22 more puts strip B's top at 28.
    // The 8 added below reaches the middle of its 17 pixels.
    const int stripTop = (52 - 2 * 22 + 5) / 2 + 22;
    const int y = SequencerPanel::headerHeight + top (1) + stripTop + 8;
    // Samples the middle of a cell, half a cell past its left edge, to keep clear of the borders.
    auto cellPixel = [&] (int step) { return image.getPixelAt (24 + juce::roundToInt ((float) step * cell + 215.0f + cell / 2 - 1), y); };
    const auto lit = cellPixel (2), dark = cellPixel (3);
    // The lane's colour has a green value of 192, so a lit cell stands far above an unlit one.
    EXPECT_GT (lit.getGreen(), 150) << lit.toDisplayString (true);
    EXPECT_LT (dark.getGreen(), 60) << dark.toDisplayString (true);

    // Switching layer B off closes the strips on the next refresh.
    lane.layerOn[0] = false;
    panel.refreshLane (1);
    EXPECT_EQ (panel.rowHeightOf (1), SequencerPanel::rowHeight);
    EXPECT_TRUE (panel.gridOf (1)->isVisible());
    EXPECT_EQ (height (1), SequencerPanel::rowHeight);
}

TEST (RowMotionInEditor, ARingClickOnTheVinylSelectsAndScrollsToItsLane)
{
    test::EditorRig rig;
    auto& p = rig.p();
    // Twelve lanes make 11 the last valid index and 12 the first invalid one.
    while (fieldsOf (p).pattern.lanes.size() < 12)
        fieldsOf (p).pattern.lanes.push_back (makeLane (Role::perc));
    rig.ed().refreshAfterEdit ({}, true);
    auto& panel = rig.ed().patternSection().sequencerPanelComponent();
    // Leaves room for about four of the twelve rows, so that the list has to scroll.
    panel.setBounds (panel.getBounds().withHeight (SequencerPanel::headerHeight + 4 * SequencerPanel::rowHeight));
    for (int i = 0; i < 40 && panel.advanceAnimations(); ++i)
    {
    }
    auto* viewport = panel.cardOf (0)->findParentComponentOfClass<juce::Viewport>();
    ASSERT_NE (viewport, nullptr);
    EXPECT_EQ (viewport->getViewPositionY(), 0);

    rig.ed().patternSection().vinylDisc().onRingClick (11);
    EXPECT_EQ (panel.getCurrentLane(), 11);
    const int bottom = 12 * SequencerPanel::rowHeight;
    // The list scrolls only as far as needed: a lane below the view ends up with its bottom edge
    // at the view's bottom, and one above it, as with ring 1 next, with its top edge at the view's
    // top.
    EXPECT_EQ (viewport->getViewPositionY(), bottom - viewport->getViewHeight());
    rig.ed().patternSection().vinylDisc().onRingClick (1);
    EXPECT_EQ (viewport->getViewPositionY(), SequencerPanel::rowHeight);
    rig.ed().patternSection().vinylDisc().onRingClick (2); // already in view: stays
    EXPECT_EQ (viewport->getViewPositionY(), SequencerPanel::rowHeight);
    rig.ed().patternSection().vinylDisc().onRingClick (12); // no such lane
    // The selection stays on lane 2 from the click before.
    EXPECT_EQ (panel.getCurrentLane(), 2);
}
