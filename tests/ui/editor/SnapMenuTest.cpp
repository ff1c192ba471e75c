// The note snap menu in the real window: opened from the sequencer's grid label and from the pad
// strip's snap key, below the grid label; a grid chosen there is the grid the step grids use and
// the one recorded hits are pulled to, and only with the pads shown does it offer the pull.
#include "../UiTestSupport.h"
#include "EditorRig.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Chooses the row with this text on the open menu's first level with real clicks.
bool choose (InkMenu& menu, const juce::String& text)
{
    const auto& rows = menu.getLevels()[0].items;
    const auto row = std::find_if (rows.begin(), rows.end(), [&] (const InkMenu::Item& i) { return i.text == text; });
    if (row == rows.end())
        return false;
    const auto at = menu.rowBounds (0, (int) (row - rows.begin())).getCentre();
    menu.mouseMove (test::mouseAt (menu, at.x, at.y));
    menu.mouseDown (test::mouseAt (menu, at.x, at.y));
    menu.mouseUp (test::mouseAt (menu, at.x, at.y));
    return true;
}

juce::StringArray texts (InkMenu& menu)
{
    juce::StringArray t;
    for (const auto& item : menu.getLevels()[0].items)
        t.add (item.text);
    return t;
}
} // namespace

TEST (SnapMenu, OpensBelowTheGridLabelFromBothKeysAndSetsTheRecordingGrid)
{
    struct Case
    {
        const char* name;
        bool pads;          // opened from the pad strip's snap key, with the pads shown
        const char* choice;
        float grid;
    };
    const Case cases[] = {
        { "grid label, steps shown", false, "1/8", 2.0f },
        { "snap key, pads shown", true, "1/32", 0.5f },
        { "free grid", false, "FREE", 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& ed = rig.ed();
        ed.setBounds (0, 0, 1100, 668);
        rig.tick();
        auto& panel = ed.sequencerPanelComponent();
        auto& menu = ed.inkMenu();
        if (c.pads)
        {
            ed.setPadsView (true);
            rig.settle();
            const auto key = ed.recordBarRects().snapChip.getCentre();
            ASSERT_FALSE (ed.recordBarRects().snapChip.isEmpty());
            ed.mouseDown (test::mouseAt (ed, key.x, key.y));
            ed.mouseUp (test::mouseAt (ed, key.x, key.y));
        }
        else
        {
            const auto label = panel.gridLabelBounds().getCentre();
            panel.mouseDown (test::mouseAt (panel, label.x, label.y));
            panel.mouseUp (test::mouseAt (panel, label.x, label.y));
        }
        ASSERT_TRUE (menu.isVisible());
        const auto label = ed.getLocalArea (&panel, panel.gridLabelBounds());
        EXPECT_GE (menu.getLevels()[0].bounds.getY(), label.getBottom()) << "below the grid label";
        EXPECT_EQ (texts (menu).contains ("Recorded hits pull"), c.pads) << texts (menu).joinIntoString (", ");
        EXPECT_EQ (texts (menu)[0], "1/4");

        ASSERT_TRUE (choose (menu, c.choice));
        EXPECT_FLOAT_EQ (panel.getGrid(), c.grid);
        for (int lane = 0; lane < 3; ++lane)
            EXPECT_FLOAT_EQ (panel.gridOf (lane)->effectiveSnap (false), c.grid) << "every step grid snaps to it";
        EXPECT_FLOAT_EQ (rig.p().recorder.recordGrid(), c.grid) << "recording pulls to the chosen grid";
    }
}
