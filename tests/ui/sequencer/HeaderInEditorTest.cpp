// The pattern page's header in the window: the one- and two-bar view keys, halve and double
// with the hits they keep, the slicing toggle, and the ruler that seeks and marks the step
// under the pointer; each pressed with synthetic mouse events on the real panel.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Puts a real editor at a fixed size and drives its panel by calling the mouse handlers directly.
// Hover texts end up in help and the newest undo label can be read through label(), so a test can
// check what a press did and what it told the user.
struct HeaderRig : test::EditorRig
{
    HeaderRig()
    {
        ed().setBounds (0, 0, 1100, 668);
        tick();
        // The callback captures this, so it is valid only as long as the rig stays in place.
        panel().onHoverHelp = [this] (const juce::String& text) { help = text; };
        // This hit is the marker for the loop edits: doubling must copy it to step 18 and halving
        // must keep it at step 2. It is written straight into the pattern, so patternChanged() has
        // to follow.
        fieldsOf (p()).pattern.lanes[0].steps[2].push_back (Hit {});
        p().patternChanged();
    }
    SequencerPanel& panel() { return ed().patternSection().sequencerPanelComponent(); }
    // Only the centre of the rectangle counts, so a caller can also pass an empty rectangle made
    // of two equal points to press at that point.
    void press (juce::Rectangle<int> r)
    {
        const auto c = r.getCentre();
        panel().mouseDown (test::mouseAt (panel(), c.x, c.y));
        panel().mouseUp (test::mouseAt (panel(), c.x, c.y));
    }
    void hover (juce::Point<int> at) { panel().mouseMove (test::mouseAt (panel(), at.x, at.y)); }
    // The history is empty before the first edit, so newest() may be null; the label is then an
    // empty string.
    juce::String label() { return fieldsOf (p()).undoHistory.newest() != nullptr ? fieldsOf (p()).undoHistory.newest()->label : juce::String(); }
    juce::String help;
};
} // namespace

// The cases share one rig and build on each other, so their order matters: the loop goes from 1
// bar to 2, then 4, then back to 2. Presses that must do nothing stand at the point where the
// limit is reached, on one bar for halve and on four for double.
TEST (HeaderInEditor, EachKeyOfTheHeaderDoesWhatItShows)
{
    HeaderRig rig;
    auto& p = rig.p();
    auto& panel = rig.panel();
    ASSERT_GT (panel.rowCount(), 0);
    struct Case
    {
        const char* name;
        // The bounds are fetched just before the press, from the layout as it stands at that
        // moment.
        std::function<juce::Rectangle<int>()> key;
        std::function<void()> check;
    };
    const Case cases[] = {
        { "two bars on a one-bar loop does nothing", [&] { return panel.viewButtonBounds (2); },
          [&] { EXPECT_EQ (panel.visibleBarCount(), 1); } },
        { "halve on one bar does nothing", [&] { return panel.loopButtonBounds (false); },
          [&] { EXPECT_EQ (fieldsOf (p).pattern.bars, 1); } },
        { "double repeats the bar", [&] { return panel.loopButtonBounds (true); },
          [&] {
              // A bar has 16 steps, so the hit at step 2 comes back at 2 + 16 = 18.
              EXPECT_EQ (fieldsOf (p).pattern.bars, 2);
              EXPECT_EQ (rig.label(), "GROW TO 2 BARS");
              EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[18].size(), 1u) << "the new bar repeats the first";
          } },
        { "two bars shows both", [&] { return panel.viewButtonBounds (2); },
          [&] {
              EXPECT_EQ (panel.visibleBarCount(), 2);
              EXPECT_EQ (panel.gridOf (0)->getFirstStep(), 0);
          } },
        { "double again makes four bars", [&] { return panel.loopButtonBounds (true); },
          [&] { EXPECT_EQ (fieldsOf (p).pattern.bars, 4); } },
        { "double on four bars does nothing", [&] { return panel.loopButtonBounds (true); },
          [&] { EXPECT_EQ (fieldsOf (p).pattern.bars, 4); } },
        { "halve keeps the first half", [&] { return panel.loopButtonBounds (false); },
          [&] {
              EXPECT_EQ (fieldsOf (p).pattern.bars, 2);
              EXPECT_EQ (rig.label(), "SHRINK TO 2 BARS");
              EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[2].size(), 1u);
          } },
        { "one bar shows one", [&] { return panel.viewButtonBounds (1); },
          [&] { EXPECT_EQ (panel.visibleBarCount(), 1); } },
        { "slicing on", [&] { return panel.slicingToggleBounds(); },
          [&] {
              EXPECT_TRUE (panel.isSlicing());
              // No mouse move comes between the press and this check, so the click itself has to
              // renew the help text.
              EXPECT_EQ (rig.help, "CLICK TO SLICE A NOTE");
          } },
        { "slicing off", [&] { return panel.slicingToggleBounds(); },
          [&] {
              EXPECT_FALSE (panel.isSlicing());
              EXPECT_EQ (rig.help, "DRAW NOTES");
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto r = c.key();
        // An empty rectangle would still have a centre, and the press would land somewhere else
        // without notice.
        ASSERT_FALSE (r.isEmpty());
        rig.press (r);
        c.check();
    }
}

TEST (HeaderInEditor, TheRulerSeeksAndMarksTheStepUnderThePointer)
{
    HeaderRig rig;
    auto& p = rig.p();
    auto& panel = rig.panel();
    const auto ruler = panel.rulerBounds();
    ASSERT_FALSE (ruler.isEmpty());
    // A step's column starts where the ruler marks it.
    const auto atStep = [&] (int s) { return juce::Point<int> (panel.hitBounds (0, s).getX() + 1, 10); };

    // The marker is the only gold in the ruler while nothing plays.
    const auto goldInRuler = [&]
    {
        // The whole panel is rendered anew for each count, so a change of the hover state shows up
        // in the next call.
        const auto image = test::snapshot (panel);
        int n = 0;
        for (int x = ruler.getX(); x < ruler.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, ruler.getCentreY());
            // Gold has clearly more red and green than blue: (220, 180, 80) counts, while a grey
            // with three equal values does not, however bright it is.
            n += c.getRed() > c.getBlue() + 30 && c.getGreen() > c.getBlue() + 20 ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ (goldInRuler(), 0);
    rig.hover (atStep (5));
    EXPECT_EQ (panel.getHoverStep(), 5);
    EXPECT_EQ (rig.help, "PLAYS FROM HERE");
    EXPECT_GT (goldInRuler(), 0) << "the hover marker is drawn";

    // Two equal corners make an empty rectangle whose centre is the point itself, so the press
    // lands exactly on step 6.
    rig.press ({ atStep (6), atStep (6) });
    // The press only leaves a request in the clock. It is read here before rig.block(), after
    // which the displayed position must be within one step of 6.
    EXPECT_FLOAT_EQ (fieldsOf (p).clock.seekRequest.load(), 6.0f) << "the play position moves to the step";
    rig.block();
    EXPECT_NEAR (fieldsOf (p).clock.displayPosition.load(), 6.0f, 1.0f);

    panel.mouseExit (test::mouseAt (panel, 0, 100));
    EXPECT_EQ (panel.getHoverStep(), -1);
    EXPECT_TRUE (rig.help.isEmpty());

    // Off the ruler (the view and loop keys) nothing seeks.
    fieldsOf (p).clock.seekRequest = -1.0f;
    rig.hover (panel.loopLengthBounds().getTopLeft() + juce::Point<int> (4, 4));
    EXPECT_EQ (rig.help, "LOOP LENGTH");
    // -1 means that no step lies at this point, the same value the hover step takes after the
    // mouse has left.
    EXPECT_EQ (panel.stepAt (panel.loopLengthBounds().getCentre()), -1);
}

// The cases run in sequence on one rig, with the clock's display values set by hand. The bar
// expected on screen is the step divided by 16 unless something holds the view: a bar key for 1500
// ms, or selected notes for as long as they stay selected.
TEST (HeaderInEditor, TheViewFollowsThePlayHeadUnlessTheUserHoldsIt)
{
    HeaderRig rig;
    auto& p = rig.p();
    auto& panel = rig.panel();
    fieldsOf (p).pattern.bars = 4;
    rig.ed().patternChanged();
    // 2000 ms is longer than the hold, so nothing from the set-up can still hold the view.
    rig.tick (2000.0);
    const auto playAt = [&] (int step, double ms = 16.0)
    {
        fieldsOf (p).clock.displayPosition = (float) step;
        fieldsOf (p).clock.displayPlaying = true;
        rig.tick (ms);
    };
    struct Case
    {
        const char* name;
        std::function<void()> act;
        int firstBar;
    };
    // The bar key starts the hold and the ticks add up from there: 16 ms, then 1016 ms, both still
    // held, then 1616 ms, where the view moves to step 42 in bar index 2. With notes selected,
    // step 52 would call for bar index 3, but the view stays at 2 even after 2000 ms.
    const Case cases[] = {
        { "the view pages to the playing bar", [&] { playAt (20); }, 1 },
        { "and on with it", [&] { playAt (36); }, 2 },
        { "a bar key holds the view", [&] { rig.ed().keyPressed (juce::KeyPress ('1', {}, '1')); playAt (40); }, 0 },
        { "still held after a second", [&] { playAt (41, 1000.0); }, 0 },
        { "followed again after 1500 ms", [&] { playAt (42, 600.0); }, 2 },
        { "selected notes hold it", [&] { panel.setSelectedNotes ({ { 0, 2, 0 } }); playAt (52, 2000.0); }, 2 },
        { "cleared, it follows", [&] { panel.clearSelection(); playAt (53, 2000.0); }, 3 },
        { "stopped, a page shown from elsewhere stays", [&] {
              fieldsOf (p).clock.displayPosition = 0.0f;
              fieldsOf (p).clock.displayPlaying = false;
              rig.tick (2000.0);
              // The position is 0 and nothing plays, so a view that still followed would go back
              // to bar 0 at the next tick.
              panel.showBar (3, false);
              rig.tick();
          }, 3 },
        { "a stop's rewind takes it back to bar 1", [&] { panel.rewindView(); rig.tick(); }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.act();
        EXPECT_EQ (panel.getFirstBar(), c.firstBar);
    }
}

// The strip appears only once the loop has more than one bar, and the ruler shrinks from 24 to 17
// px to make room for it. After the geometry the test goes through clicks, drags, the hold against
// the play-head, hovering and the right-click, all on the same panel.
TEST (HeaderInEditor, TheOverviewStripHoldsEveryBarAndPagesWhereItIsClickedOrDragged)
{
    HeaderRig rig;
    auto& panel = rig.panel();
    EXPECT_TRUE (panel.overviewStripBounds().isEmpty()) << "a one-bar loop has no strip";
    EXPECT_EQ (panel.rulerBounds().getHeight(), 24);
    rig.press (panel.loopButtonBounds (true));
    rig.press (panel.loopButtonBounds (true));
    ASSERT_EQ (fieldsOf (rig.p()).pattern.bars, 4);

    const auto strip = panel.overviewStripBounds();
    const auto ruler = panel.rulerBounds();
    EXPECT_EQ (strip.getX(), ruler.getX()) << "under the ruler, as wide as the grids";
    EXPECT_GE (strip.getWidth(), ruler.getWidth());
    EXPECT_EQ (strip.getY(), 18);
    EXPECT_EQ (strip.getHeight(), 4);
    EXPECT_EQ (ruler.getHeight(), 17);
    for (int bar = 0; bar < 4; ++bar)
    {
        SCOPED_TRACE (bar);
        const auto cell = panel.barCellBounds (bar);
        EXPECT_EQ (cell.getY(), 18);
        EXPECT_EQ (cell.getHeight(), 4);
        // The last cell has no neighbour to measure against, so it is checked against the strip's
        // right edge.
        if (bar < 3)
            EXPECT_EQ (panel.barCellBounds (bar + 1).getX() - cell.getRight(), 3) << "a 3 px gap between cells";
        else
            EXPECT_EQ (cell.getRight(), strip.getRight());
        // y = 24 is below the drawn cell, which spans 18 to 22: the area that reacts to the
        // pointer reaches further down than the 4 px strip.
        EXPECT_EQ (panel.barAt ({ cell.getCentreX(), 24 }), bar);
    }
    EXPECT_EQ (panel.barAt ({ strip.getCentreX(), 10 }), -1) << "the ruler above is not the strip";
    EXPECT_TRUE (panel.barCellBounds (4).isEmpty());

    struct Case
    {
        const char* name;
        std::function<void()> gesture;
        int firstBar;
    };
    // y = 20 is the middle of the cell, and the x is looked up at the time of the call.
    const auto at = [&] (int bar) { return juce::Point<int> (panel.barCellBounds (bar).getCentreX(), 20); };
    const Case cases[] = {
        { "a click on bar 4 shows it", [&] { rig.press ({ at (3), at (3) }); }, 3 },
        { "a drag from bar 1 pages as it goes", [&] {
              panel.mouseDown (test::mouseAt (panel, at (0).x, at (0).y));
              EXPECT_EQ (panel.getFirstBar(), 0);
              // The pointer is 30 px below the strip here, so a drag that began on the strip has
              // to go on after leaving it.
              panel.mouseDrag (test::mouseAt (panel, at (2).x, at (2).y + 30));
              EXPECT_EQ (panel.getFirstBar(), 2) << "only the x of a drag counts";
              panel.mouseUp (test::mouseAt (panel, at (2).x, at (2).y));
          }, 2 },
        { "with two bars a page, bar 4 shows bars 3 and 4", [&] {
              // With two bars a page, the first bar is rounded down to an even index: a click on
              // index 3 shows 2 and 3, and one on index 1 shows 0 and 1.
              panel.setVisibleBars (2);
              rig.press ({ at (3), at (3) });
          }, 2 },
        { "and bar 2 shows bars 1 and 2", [&] { rig.press ({ at (1), at (1) }); }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.gesture();
        EXPECT_EQ (panel.getFirstBar(), c.firstBar);
        EXPECT_EQ (panel.gridOf (0)->getFirstStep(), c.firstBar * 16);
    }

    // A page chosen on the strip holds the view for 1500 ms against the play-head.
    fieldsOf (rig.p()).clock.displayPosition = 40.0f;
    fieldsOf (rig.p()).clock.displayPlaying = true;
    // The last click held the view. After 1000 ms it is still held, and after 1600 ms it follows.
    // Step 40 is in bar index 2, which is also the start of its two-bar page.
    rig.tick (1000.0);
    EXPECT_EQ (panel.getFirstBar(), 0);
    rig.tick (600.0);
    EXPECT_EQ (panel.getFirstBar(), 2);
    // With playing off, the view stays on bar index 2, the value the right-click check at the end
    // relies on.
    fieldsOf (rig.p()).clock.displayPlaying = false;

    // Hovering names the bar; a right-click opens its menu.
    rig.hover (at (1));
    EXPECT_EQ (panel.getHoverBar(), 1);
    panel.mouseExit (test::mouseAt (panel, 0, 200));
    EXPECT_EQ (panel.getHoverBar(), -1);
    // A left click at this place would page to bar index 0, so an unchanged index 2 shows that the
    // right button was told apart.
    panel.mouseDown (test::mouseAt (panel, at (1).x, at (1).y, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (rig.ed().inkMenu().isVisible()) << "the bar's menu";
    EXPECT_EQ (panel.getFirstBar(), 2) << "a right-click does not page";
}

TEST (HeaderInEditor, TheViewKeysMorphTheWindowOnTheEditorsClockAndTheSessionKeepsTheChoice)
{
    HeaderRig rig;
    auto& panel = rig.panel();
    rig.press (panel.loopButtonBounds (true));
    ASSERT_EQ (fieldsOf (rig.p()).pattern.bars, 2);
    // The session starts from one bar, so the first press has a different value to store.
    fieldsOf (rig.p()).pageBars = 1;

    struct Case
    {
        int view;
        double seconds;
        float from, to;
    };
    // Growing comes first, and the second case starts from the 32 steps where the first one ended.
    // Swapping them would break both start values.
    const Case cases[] = { { 2, SequencerPanel::growSeconds, 16.0f, 32.0f }, { 1, SequencerPanel::shrinkSeconds, 32.0f, 16.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.view);
        rig.press (panel.viewButtonBounds (c.view));
        EXPECT_EQ (fieldsOf (rig.p()).pageBars, c.view) << "onShowBars stores the choice in the session";
        EXPECT_EQ (panel.visibleBarCount(), c.view);
        ASSERT_TRUE (panel.isMorphing());
        EXPECT_FLOAT_EQ (panel.animatedStepCount(), c.from);
        const double ms = c.seconds * 1000.0;
        // The ticks add up to half the time, then 20 ms short of the end, then 5 ms past it, so
        // the check just before the end and the one after it enclose the duration closely.
        rig.tick (ms / 2.0);
        const float mid = panel.animatedStepCount();
        // min and max let the same check serve both directions, and the strict comparison rules
        // out a jump to either end.
        EXPECT_TRUE (std::min (c.from, c.to) < mid && mid < std::max (c.from, c.to)) << mid;
        // Two counts differ during a morph: the grids already hold the target number of steps,
        // while the animated count is still on its way there.
        EXPECT_EQ (panel.gridOf (0)->getShownSteps(), (int) c.to) << "the grids take the new count at once";
        rig.tick (ms / 2.0 - 20.0);
        EXPECT_TRUE (panel.isMorphing()) << "still running just before its time";
        rig.tick (25.0);
        EXPECT_FALSE (panel.isMorphing());
        EXPECT_FLOAT_EQ (panel.animatedStepCount(), c.to);
    }

    // The strip draws the shown window solid and the rest of the loop faint.
    const auto strip = panel.overviewStripBounds();
    // Each reading takes a new snapshot, so the same point can be compared before and after the
    // hover.
    const auto brightness = [&] (juce::Point<int> p) { return test::snapshot (panel).getPixelAt (p.x, p.y).getBrightness(); };
    // The last case left the view at one bar, so cell 0 is the shown window and cell 1 the hidden
    // rest.
    const juce::Point<int> shown (panel.barCellBounds (0).getCentreX(), strip.getCentreY());
    const juce::Point<int> hidden (panel.barCellBounds (1).getCentreX(), strip.getCentreY());
    EXPECT_GT (brightness (shown), 0.8f);
    EXPECT_LT (brightness (hidden), 0.35f);
    const float before = brightness (hidden);
    rig.hover (hidden);
    EXPECT_GT (brightness (hidden), before + 0.1f) << "a hovered page lights up";
}
