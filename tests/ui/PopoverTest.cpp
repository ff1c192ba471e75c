/*
 * Drives a popover directly, through its placement, timer, mouse and key methods, and checks what
 * it shows and which panel hooks it calls. The rig places a hidden popover on a page; placeNear
 * works out the slab and notch, and open then takes those values and shows them. Hooks append
 * their names to one list, so the tests can compare the order of calls as well as their number.
 * That list carries on across openings and is cleared where a test needs a fresh start.
 */
#include "UiTestSupport.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Popover.h"
#include <gtest/gtest.h>

using namespace dusker;
using dusker::test::mouseAt;

namespace
{
// A popover that records what reaches its hooks.
struct ProbePopover : Popover
{
    std::vector<juce::String> calls;
    // What panelKeyPressed answers; keyPressed is expected to pass it on to its caller.
    bool handlesKeys = true;
    int dismissedCount = 0;
    void paintSlab (juce::Graphics&) override {}
    void panelMouseDown (const juce::MouseEvent&) override { calls.push_back ("down"); }
    void panelMouseDrag (const juce::MouseEvent&) override { calls.push_back ("drag"); }
    void panelMouseUp (const juce::MouseEvent&) override { calls.push_back ("up"); }
    void panelMouseMove (const juce::MouseEvent&) override { calls.push_back ("move"); }
    void panelMouseExit() override { calls.push_back ("exit"); }
    void panelWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { calls.push_back ("wheel"); }
    bool panelKeyPressed (const juce::KeyPress&) override { calls.push_back ("key"); return handlesKeys; }
    void dismissed() override { ++dismissedCount; }
};

// The popover is declared after the page, so it is destroyed first, while its parent still exists.
// onDismiss captures this, so a rig has to stay where it was built.
struct PopoverRig
{
    test::Page page;
    ProbePopover pop;
    int dismisses = 0;
    PopoverRig (int w = 600, int h = 400)
    {
        page.setBounds (0, 0, w, h);
        page.addChildComponent (pop);
        pop.onDismiss = [this] { ++dismisses; };
    }
    void openNear (juce::Rectangle<int> anchor, int w, int h, bool beside)
    {
        // A failed placement leaves this helper before open, so the popover stays closed but the
        // calling test goes on.
        ASSERT_TRUE (pop.placeNear (anchor, w, h, beside));
        pop.open (pop.getSlab(), pop.getArrowSide(), pop.getArrowPos());
    }
};
} // namespace

TEST (Popover, PlacementBesideItsAnchor)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> anchor;
        int w, h;
        bool beside;
        juce::Rectangle<int> slab;
        int side, arrow;
    };
    // The page is 600 x 400 and the gap to the anchor 12 px. In the first case the anchor's centre
    // is x = 300, so the slab runs from 300 - 100 = 200, and its top is 300 - 12 - 100 = 188. Side
    // is 2 above the anchor, 1 below, 3 to its right and 4 to its left. Arrow is an x for 1 and 2
    // and a y for 3 and 4, held 20 px inside the slab's ends: at the left edge the anchor's centre
    // of 10 becomes 10 + 20 = 30.
    const Case cases[] = {
        { "above by preference", { 280, 300, 40, 20 }, 200, 100, false, { 200, 188, 200, 100 }, 2, 300 },
        { "below at the top", { 280, 20, 40, 20 }, 200, 100, false, { 200, 52, 200, 100 }, 1, 300 },
        { "kept 10 px from the left", { 0, 300, 20, 20 }, 200, 100, false, { 10, 188, 200, 100 }, 2, 30 },
        { "kept 10 px from the right", { 580, 300, 20, 20 }, 200, 100, false, { 390, 188, 200, 100 }, 2, 570 },
        { "right of the anchor", { 100, 190, 20, 20 }, 150, 120, true, { 132, 140, 150, 120 }, 3, 200 },
        { "left near the right edge", { 500, 190, 20, 20 }, 150, 120, true, { 338, 140, 150, 120 }, 4, 200 },
        { "notch stays 20 px clear", { 300, 5, 10, 10 }, 150, 120, true, { 322, 10, 150, 120 }, 3, 30 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PopoverRig rig;
        ASSERT_TRUE (rig.pop.placeNear (c.anchor, c.w, c.h, c.beside));
        EXPECT_EQ (rig.pop.getSlab(), c.slab);
        EXPECT_EQ (rig.pop.getArrowSide(), c.side);
        EXPECT_EQ (rig.pop.getArrowPos(), c.arrow);
        // Placing only computes the geometry; showing the popover is left to open.
        EXPECT_FALSE (rig.pop.isVisible());
    }
    // Without a parent there is no page to fit into, so placement fails and the slab stays empty.
    ProbePopover orphan;
    EXPECT_FALSE (orphan.placeNear ({ 0, 0, 10, 10 }, 100, 100, false));
    EXPECT_TRUE (orphan.getSlab().isEmpty());
}

TEST (Popover, SlabPathCarriesTheNotch)
{
    PopoverRig rig;
    rig.openNear ({ 280, 300, 40, 20 }, 200, 100, false);
    const auto path = rig.pop.slabPath();
    const auto bounds = path.getBounds();
    EXPECT_FLOAT_EQ (bounds.getX(), 200.0f);
    EXPECT_FLOAT_EQ (bounds.getBottom(), 298.0f); // slab bottom 288 plus the 10 px notch
    // Halfway down the notch, its middle at x = 300 is filled, while 15 px to the side is already
    // outside the taper.
    EXPECT_TRUE (path.contains (300.0f, 293.0f));
    EXPECT_FALSE (path.contains (285.0f, 293.0f));
    EXPECT_FALSE (path.contains (200.5f, 188.5f)); // the corner is rounded
}

TEST (Popover, OpensFadesAndDimsThePage)
{
    PopoverRig rig;
    rig.openNear ({ 280, 300, 40, 20 }, 200, 100, false);
    EXPECT_TRUE (rig.pop.isVisible());
    EXPECT_EQ (rig.pop.getBounds(), rig.page.getLocalBounds());
    EXPECT_FLOAT_EQ (rig.pop.getProgress(), 0.0f);
    int ticks = 0;
    // The timer is stepped by hand, so the number of ticks is exact and needs no message loop. The
    // cap of 20 ends the loop if the progress stalls.
    while (rig.pop.getProgress() < 0.999f && ticks < 20)
    {
        rig.pop.timerCallback();
        ++ticks;
    }
    EXPECT_EQ (ticks, 7);
    EXPECT_TRUE (rig.pop.isTimerRunning());

    // The probe's paintSlab draws nothing, so the paper and the outline seen here come from the
    // popover itself. The slab covers 200 to 400 across and 188 to 288 down: (20, 20) is dimmed
    // page, (300, 238) the slab's centre and (300, 188) its top edge.
    const auto shot = test::snapshot (rig.page);
    const auto dimmed = rig.page.ground.interpolatedWith (palette::ink, 0.15f);
    EXPECT_TRUE (test::near (shot.getPixelAt (20, 20), dimmed, 3));
    EXPECT_TRUE (test::near (shot.getPixelAt (300, 238), palette::paper, 3));
    EXPECT_TRUE (test::near (shot.getPixelAt (300, 188), palette::ink, 40)); // the 2 px outline

    // Hiding it without dismiss leaves the timer running until the next tick, which sees the
    // hidden popover and stops it.
    rig.pop.setVisible (false);
    rig.pop.timerCallback();
    EXPECT_FALSE (rig.pop.isTimerRunning());
}

TEST (Popover, EntrySlidesFromTheAnchorSide)
{
    PopoverRig rig;
    rig.openNear ({ 280, 300, 40, 20 }, 200, 100, false);
    // Progress is 0 right after opening, so this is the full offset. A slab above its anchor
    // starts 9 px lower and one to the left starts 9 px further right, each towards the anchor.
    EXPECT_FLOAT_EQ (rig.pop.entryTransform().getTranslationY(), 9.0f);
    rig.openNear ({ 500, 190, 20, 20 }, 150, 120, true);
    EXPECT_FLOAT_EQ (rig.pop.entryTransform().getTranslationX(), 9.0f);
}

TEST (Popover, ClicksOutsideAndEscapeDismiss)
{
    PopoverRig rig;
    rig.openNear ({ 280, 300, 40, 20 }, 200, 100, false);
    const auto slab = rig.pop.getSlab();

    rig.pop.mouseDown (mouseAt (rig.pop, slab.getX() + 5, slab.getY() + 5));
    EXPECT_TRUE (rig.pop.isVisible());
    EXPECT_EQ (rig.pop.calls.back(), "down");

    // The right edge is outside: half-open test.
    rig.pop.mouseDown (mouseAt (rig.pop, slab.getRight(), slab.getY() + 5));
    EXPECT_FALSE (rig.pop.isVisible());
    EXPECT_EQ (rig.dismisses, 1);
    EXPECT_EQ (rig.pop.dismissedCount, 1);
    EXPECT_FALSE (rig.pop.isTimerRunning());
    // A second dismiss of a closed popover does nothing; a double click outside neither.
    rig.pop.dismiss();
    rig.pop.mouseDoubleClick (mouseAt (rig.pop, 5, 5));
    EXPECT_EQ (rig.dismisses, 1);

    rig.openNear ({ 280, 300, 40, 20 }, 200, 100, false);
    rig.pop.calls.clear();
    EXPECT_TRUE (rig.pop.keyPressed (juce::KeyPress ('a')));
    EXPECT_EQ (rig.pop.calls, std::vector<juce::String> ({ "key" }));
    rig.pop.handlesKeys = false;
    EXPECT_FALSE (rig.pop.keyPressed (juce::KeyPress ('a')));
    // Escape is consumed before the panel sees it.
    rig.pop.handlesKeys = true;
    rig.pop.calls.clear();
    EXPECT_TRUE (rig.pop.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // The one entry comes from the dismissal, which tells the panel that the mouse has left; a
    // "key" here would mean that Escape had reached the panel.
    EXPECT_EQ (rig.pop.calls, std::vector<juce::String> ({ "exit" }));
    EXPECT_FALSE (rig.pop.isVisible());
    EXPECT_EQ (rig.dismisses, 2);
}

TEST (Popover, InputRoutesToThePanelHooks)
{
    PopoverRig rig;
    rig.openNear ({ 280, 300, 40, 20 }, 200, 100, false);
    const auto slab = rig.pop.getSlab();
    const auto inside = slab.getCentre();
    // Cleared so that the list holds only what the events below cause.
    rig.pop.calls.clear();

    rig.pop.mouseMove (mouseAt (rig.pop, inside.x, inside.y));
    rig.pop.mouseMove (mouseAt (rig.pop, 5, 5));
    rig.pop.mouseWheelMove (mouseAt (rig.pop, inside.x, inside.y), test::wheel (0.5f));
    rig.pop.mouseWheelMove (mouseAt (rig.pop, 5, 5), test::wheel (0.5f));
    // A drag that leaves the slab keeps reaching the panel.
    rig.pop.mouseDown (mouseAt (rig.pop, inside.x, inside.y));
    rig.pop.mouseDrag (mouseAt (rig.pop, 5, 5));
    rig.pop.mouseUp (mouseAt (rig.pop, 5, 5));
    rig.pop.mouseDoubleClick (mouseAt (rig.pop, inside.x, inside.y));
    // Eight events give seven calls. Moving off the slab turns into "exit", the wheel outside is
    // dropped, and a double click inside arrives as another "down".
    const std::vector<juce::String> expected { "move", "exit", "wheel", "down", "drag", "up", "down" };
    EXPECT_EQ (rig.pop.calls, expected);
    // Moving, scrolling, dragging and releasing outside leave it open; the press of this drag
    // began inside.
    EXPECT_TRUE (rig.pop.isVisible());
}

