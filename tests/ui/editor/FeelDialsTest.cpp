// The top bar's SWING and LOOSE in the running window: without lanes they move the loop's feel,
// with lanes selected those lanes' own feel, in the lane's colour, its name in the hover help; a
// double-click resets them. Each dial keeps its own word, so the two never read alike.
#include "../PaintedText.h"
#include "EditorRig.h"
#include "EditorTestSupport.h"
#include "../UiTestSupport.h"
#include "processor/ParameterLayout.h"
#include "ui/chrome/TopBar.h"
#include "ui/sequencer/PatternUtilities.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// A whole editor with gestures aimed at the top bar. Both gestures call the bar's mouse handlers
// directly, in the bar's own coordinates, and end with a tick, so a test can read the bar's state
// straight afterwards.
struct FeelRig : test::EditorRig
{
    FeelRig()
    {
        // The dials' rectangles come from the bar's layout, so the window needs a size before any
        // gesture can aim at them.
        ed().setBounds (0, 0, 1100, 668);
        tick();
    }
    TopBar& bar() { return ed().chromeSection().topBarComponent(); }
    float swing() { return finiteParameterValue (fieldsOf (p()).parameters, paramid::swing); }
    void drag (juce::Rectangle<int> dial, int dy, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // Screen y grows downwards, so a negative dy is an upward drag and raises the value.
        const auto from = dial.getCentre(), to = from + juce::Point<int> (0, dy);
        bar().mouseDown (test::mouseAt (bar(), from.x, from.y));
        bar().mouseDrag (test::dragEvent (bar(), from, to, mods));
        bar().mouseUp (test::dragEvent (bar(), from, to, mods));
        tick();
    }
    void doubleClick (juce::Rectangle<int> dial)
    {
        bar().mouseDoubleClick (test::mouseAt (bar(), dial.getCentreX(), dial.getCentreY(),
                                               juce::ModifierKeys::leftButtonModifier, 2));
        tick();
    }
};
} // namespace

// A full sweep takes 150 px: 75 px up adds 0.5, taking 0.2 to 0.7. Shift makes the same drag ten
// times finer, adding 0.05 for 0.25. From 0.9, 150 px would reach 1.9 and stops at 1.0.
TEST (FeelDials, WithoutLanesTheDialsMoveTheLoopsFeel)
{
    struct Case
    {
        const char* name;
        float start;
        int dy;
        bool fine;
        float expected;
    };
    for (const auto& c : { Case { "75 px up", 0.2f, -75, false, 0.7f }, Case { "with Shift", 0.2f, -75, true, 0.25f },
                           Case { "clamped", 0.9f, -150, false, 1.0f } })
    {
        SCOPED_TRACE (c.name);
        FeelRig rig;
        setFeelAmount (rig.p(), false, c.start);
        rig.tick();
        // A selected lane would take the drag instead of the loop, so the case is only valid with
        // an empty label.
        ASSERT_TRUE (rig.bar().state.selectedLanesLabel.isEmpty());
        rig.drag (rig.bar().getLayout().swingDial, c.dy, c.fine ? test::shiftDrag() : juce::ModifierKeys::leftButtonModifier);
        EXPECT_NEAR (rig.swing(), c.expected, 1e-3);
        EXPECT_NEAR (rig.bar().state.swing, c.expected, 1e-3) << "the dial shows what plays";
        // The drag must land in the loop's parameter alone and leave no offset on a lane.
        for (const auto& lane : fieldsOf (rig.p()).pattern.lanes)
            EXPECT_FLOAT_EQ (lane.swingOff, 0.0f);
    }
}

TEST (FeelDials, SelectedLanesGetTheirOwnFeelAndADoubleClickResetsIt)
{
    FeelRig rig;
    auto& p = rig.p();
    auto& panel = rig.ed().patternSection().sequencerPanelComponent();
    setFeelAmount (p, false, 0.5f);
    panel.clickLane (1, {});
    rig.tick();
    const auto& lane = fieldsOf (p).pattern.lanes[1];
    EXPECT_EQ (rig.bar().state.selectedLanesLabel, laneTitle (lane).toUpperCase());
    EXPECT_EQ (rig.bar().state.laneColour, juce::Colour (lane.colour));
    const auto painted = test::paintedGlyphs (rig.bar());
    EXPECT_TRUE (test::paintsText (painted, "SWING")) << "the swing dial says what it is";
    EXPECT_TRUE (test::paintsText (painted, "LOOSE")) << "the loose dial says what it is";
    // Five letters are enough to catch the lane's name even if it were painted cut short.
    EXPECT_FALSE (test::paintsText (painted, laneTitle (lane).toUpperCase().substring (0, 5)));

    const auto layout = rig.bar().getLayout();
    // 30 px up is 30/150 = 0.2. It is stored as the lane's offset from the loop's swing, so the
    // loop keeps 0.5 and the dial shows the sum, 0.7.
    rig.drag (layout.swingDial, -30);
    EXPECT_NEAR (rig.swing(), 0.5f, 1e-4) << "the loop's swing stays";
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[1].swingOff, 0.2f, 1e-3);
    EXPECT_FLOAT_EQ (fieldsOf (p).pattern.lanes[0].swingOff, 0.0f);
    EXPECT_NEAR (rig.bar().state.swing, 0.7f, 1e-3) << "the dial shows the lane's swing";
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "SWING " + laneTitle (lane).toUpperCase());

    // Starting from a half value makes the change visible: turning LOOSE gives the lane its own
    // amount and also brings humTime to full.
    fieldsOf (p).pattern.lanes[1].humTime = 0.5f;
    rig.drag (layout.looseDial, -15);
    EXPECT_GE (fieldsOf (p).pattern.lanes[1].humanizeOverride, 0.0f);
    EXPECT_FLOAT_EQ (fieldsOf (p).pattern.lanes[1].humTime, 1.0f);

    // Two lanes: the count names them, the current lane leads.
    panel.clickLane (2, juce::ModifierKeys::commandModifier);
    rig.tick();
    EXPECT_EQ (rig.bar().state.selectedLanesLabel, "2 LANES");
    EXPECT_EQ (rig.bar().state.laneColour, juce::Colour (fieldsOf (p).pattern.lanes[2].colour));

    // The reset clears the 0.2 offset from the earlier drag, while the loop's own 0.5 stays,
    // because the selected lanes are still the target.
    rig.doubleClick (layout.swingDial);
    EXPECT_FLOAT_EQ (fieldsOf (p).pattern.lanes[1].swingOff, 0.0f);
    EXPECT_NEAR (rig.swing(), 0.5f, 1e-4);
    rig.doubleClick (layout.looseDial);
    // -1 marks a lane without its own looseness, which is why the drag above was checked for a
    // value of at least 0.
    EXPECT_FLOAT_EQ (fieldsOf (p).pattern.lanes[1].humanizeOverride, -1.0f);
    EXPECT_FLOAT_EQ (fieldsOf (p).pattern.lanes[2].humanizeOverride, -1.0f);
}
