// The lane feel popover on a live lane: its value texts, drags on the track and the label
// line, the resets, and a late event after the menu closed it.
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "ui/generator/FeelPopover.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// Puts the popover on a page with a lane of its own, so a test can press, drag and read results
// straight off the lane. The popover holds a raw pointer to that lane, and its callback captures
// this, so a rig has to stay where it was built. The lane is declared before the popover and
// therefore outlives it.
struct FeelRig
{
    FeelRig()
    {
        page.setSize (1100, 668);
        page.addAndMakeVisible (popover);
        popover.setBounds (0, 0, 244, 222);
        popover.lane = &lane;
        // At 120 BPM a sixteenth lasts 125 ms, which is what the expected nudge texts are worked
        // out from.
        popover.bpm = 120.0;
        popover.onChange = [this] { ++changes; };
    }
    juce::MouseEvent at (int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
    {
        return test::mouseAt (popover, x, y, mods, clicks);
    }

    test::Page page;
    Lane lane = makeLane (Role::snare);
    FeelPopover popover;
    int changes = 0;
};
} // namespace

TEST (FeelPopover, ValueTextsOfTheThreeRows)
{
    struct Case
    {
        const char* name;
        std::function<void (Lane&, FeelPopover&)> set;
        int row;
        const char* text;
        bool own;
    };
    // Nudge is a fraction of a sixteenth: 0.25 * 125 ms = 31.25, shown as 31. A nudge of 0.003 is
    // 0.375 ms and reads as on grid, yet the row still counts as the lane's own. Swing adds the
    // offset to the global value, so 0.3 + 0.8 = 1.1 is held at 100%.
    const Case cases[] {
        { "late", [] (Lane& l, FeelPopover&) { l.nudge = 0.25f; }, 0, "Late 31 ms", true },
        { "a little late", [] (Lane& l, FeelPopover&) { l.nudge = 0.01f; }, 0, "Late 1 ms", true },
        { "early", [] (Lane& l, FeelPopover&) { l.nudge = -0.01f; }, 0, "Early 1 ms", true },
        { "on grid but own", [] (Lane& l, FeelPopover&) { l.nudge = 0.003f; }, 0, "On grid", true },
        { "lane swing clamped", [] (Lane& l, FeelPopover& f) { l.swingOff = 0.3f; f.globalSwing = 0.8f; }, 1, "Lane 100%", true },
        { "global swing", [] (Lane&, FeelPopover& f) { f.globalSwing = 0.25f; }, 1, "Global 25%", false },
        { "tighter", [] (Lane& l, FeelPopover&) { l.humTime = 0.4f; }, 2, "Tighter 40%", true },
        { "straight", [] (Lane& l, FeelPopover&) { l.humTime = 0.002f; }, 2, "Straight", true },
        { "global humanize", [] (Lane&, FeelPopover& f) { f.globalHumanize = 0.12f; }, 2, "Global 12%", false },
        { "own humanize", [] (Lane& l, FeelPopover&) { l.humanizeOverride = 0.5f; }, 2, "Lane 50%", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new rig for each case, since a value left from the case before would make another row
        // own.
        FeelRig rig;
        c.set (rig.lane, rig.popover);
        EXPECT_EQ (rig.popover.valueText (c.row), c.text);
        EXPECT_EQ (rig.popover.rowIsOwn (c.row), c.own);
        // Each case touches one row at most, so the answer for the whole lane has to equal the
        // answer for that row.
        EXPECT_EQ (hasOwnFeel (rig.lane), c.own);
    }
    FeelRig rig;
    rig.lane.swingOff = 0.3f;
    // An offset of 0 sits in the middle of the track: (0.3 + 1) / 2 = 0.65.
    EXPECT_FLOAT_EQ (rig.popover.knobPosition (1), 0.65f);
}

TEST (FeelPopover, DragsOnTheLabelLineAndTheTrack)
{
    FeelRig rig;
    const auto humanize = rig.popover.rowBounds (2);
    ASSERT_EQ (humanize.getY(), 134);
    rig.lane.humanizeOverride = 0.0f;
    // Ten pixels below the row's top is the label line, where a vertical drag changes the value.
    // Here 150 px upwards is enough to go from 0 to 1.
    rig.popover.panelMouseDown (rig.at (60, humanize.getY() + 10));
    rig.popover.panelMouseDrag (rig.at (60, humanize.getY() + 10 - 150));
    EXPECT_FLOAT_EQ (rig.lane.humanizeOverride, 1.0f);
    rig.popover.panelMouseUp (rig.at (60, 0));

    rig.lane.humanizeOverride = 0.0f;
    rig.popover.panelMouseDown (rig.at (60, humanize.getY() + 10));
    // With shift, 300 px gives only half the range, so a full sweep would take 600 px.
    rig.popover.panelMouseDrag (rig.at (60, humanize.getY() + 10 - 300, juce::ModifierKeys::shiftModifier));
    EXPECT_FLOAT_EQ (rig.lane.humanizeOverride, 0.5f);
    rig.popover.panelMouseUp (rig.at (60, 0));

    // A fine drag left on the track can take the override below 0: the global humanize again.
    rig.lane.humanizeOverride = 0.1f;
    const int trackY = humanize.getY() + 31;
    // The knob travels the row's width less 6 px at each end. Pressing where 0.1 lies keeps the
    // press from moving the value noticeably, so the drag alone takes it below 0.
    const int x = humanize.getX() + 6 + (int) std::round (0.1f * (float) (humanize.getWidth() - 12));
    rig.popover.panelMouseDown (rig.at (x, trackY));
    rig.popover.panelMouseDrag (rig.at (x - 200, trackY, juce::ModifierKeys::shiftModifier));
    EXPECT_LT (rig.lane.humanizeOverride, 0.0f);
    EXPECT_FALSE (rig.popover.rowIsOwn (2));
    rig.popover.panelMouseUp (rig.at (0, 0));
    EXPECT_GT (rig.changes, 3);
}

TEST (FeelPopover, ResetsAndALateEventAfterClosing)
{
    FeelRig rig;
    rig.lane.nudge = 0.2f;
    rig.lane.swingOff = -0.4f;
    rig.lane.humTime = 0.5f;
    const auto swing = rig.popover.rowBounds (1);
    // A click count of 2 on the label line resets that row alone, which is why the nudge must
    // still be 0.2 afterwards.
    rig.popover.panelMouseDown (rig.at (swing.getX() + 20, swing.getY() + 10, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_FLOAT_EQ (rig.lane.swingOff, 0.0f);
    EXPECT_FLOAT_EQ (rig.lane.nudge, 0.2f);
    const auto reset = rig.popover.resetBounds().getCentre();
    rig.popover.panelMouseDown (rig.at (reset.x, reset.y));
    EXPECT_FALSE (hasOwnFeel (rig.lane));
    // The cleared override is -1, not 0: 0 would be a lane value of its own, meaning no humanize
    // at all.
    EXPECT_FLOAT_EQ (rig.lane.humanizeOverride, -1.0f);

    rig.popover.dismissed();
    // Counted after the close, so that only callbacks from the late press and drag can make the
    // comparison fail.
    const int changes = rig.changes;
    rig.popover.panelMouseDown (rig.at (swing.getX() + 20, swing.getY() + 31));
    rig.popover.panelMouseDrag (rig.at (swing.getX() + 120, swing.getY() + 31));
    EXPECT_EQ (rig.changes, changes);
    EXPECT_FLOAT_EQ (rig.lane.swingOff, 0.0f);
}

TEST (FeelPopover, HoverLinesNameTheRows)
{
    FeelRig rig;
    juce::StringArray lines;
    rig.popover.onHover = [&] (const juce::String& t) { lines.add (t); };
    for (int row = 0; row < 3; ++row)
        rig.popover.panelMouseMove (rig.at (40, rig.popover.rowBounds (row).getCentreY()));
    const auto reset = rig.popover.resetBounds().getCentre();
    rig.popover.panelMouseMove (rig.at (reset.x, reset.y));
    rig.popover.panelMouseExit();
    // The whole list is compared, so a row that reported twice would fail as well. Leaving the
    // panel sends an empty line, which clears the hint.
    EXPECT_EQ (lines, (juce::StringArray { "PUSH OR DELAY THIS LANE", "LANE SWING OFFSET", "LANE HUMANIZE AMOUNT",
                                           "RESTORE GLOBAL FEEL", "" }));
}
} // namespace dusker
