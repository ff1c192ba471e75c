// The note snap menu in the real window: opened from the sequencer's grid label and from the pad
// strip's snap key, below the grid label; a grid chosen there is the grid the step grids use and
// the one recorded hits are pulled to, and only with the pads shown does it offer the pull. The
// grid travels with the session: a loaded one sets the step grids, the recorder and the tick.
#include "../UiTestSupport.h"
#include "EditorRig.h"
#include "core/SessionIds.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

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

// Opens the snap menu from the grid label with real clicks.
InkMenu& openSnapMenu (DuskerEditor& ed)
{
    auto& panel = ed.patternSection().sequencerPanelComponent();
    const auto label = panel.gridLabelBounds().getCentre();
    panel.mouseDown (test::mouseAt (panel, label.x, label.y));
    panel.mouseUp (test::mouseAt (panel, label.x, label.y));
    return ed.inkMenu();
}

juce::String tickedRow (InkMenu& menu)
{
    for (const auto& item : menu.getLevels()[0].items)
        if (item.selected)
            return item.text;
    return {};
}

// The editor shows this grid everywhere it goes: panel, every step grid, recorder, menu tick.
void expectShown (dusker::test::EditorRig& rig, float grid, const juce::String& row)
{
    auto& ed = rig.ed();
    auto& panel = ed.patternSection().sequencerPanelComponent();
    EXPECT_FLOAT_EQ (panel.getGrid(), grid);
    for (int lane = 0; lane < 3; ++lane)
        EXPECT_FLOAT_EQ (panel.gridOf (lane)->effectiveSnap (false), grid) << "lane " << lane;
    EXPECT_FLOAT_EQ (fieldsOf (rig.p()).recorder.recordGrid(), grid);
    auto& menu = openSnapMenu (ed);
    ASSERT_TRUE (menu.isVisible());
    EXPECT_EQ (tickedRow (menu), row);
    menu.dismiss();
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
        auto& panel = ed.patternSection().sequencerPanelComponent();
        auto& menu = ed.inkMenu();
        if (c.pads)
        {
            ed.patternSection().setPadsView (true);
            rig.settle();
            const auto key = ed.patternSection().recordBarRects().snapChip.getCentre();
            ASSERT_FALSE (ed.patternSection().recordBarRects().snapChip.isEmpty());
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
        EXPECT_FLOAT_EQ (fieldsOf (rig.p()).recorder.recordGrid(), c.grid) << "recording pulls to the chosen grid";
    }
}

TEST (SnapMenu, TheChosenGridComesBackThroughTheHostState)
{
    juce::MemoryBlock state;
    {
        test::EditorRig rig;
        rig.ed().setBounds (0, 0, 1100, 668);
        rig.tick();
        ASSERT_TRUE (choose (openSnapMenu (rig.ed()), "1/16T"));
        rig.p().getStateInformation (state);
    }
    test::EditorRig again;
    again.p().setStateInformation (state.getData(), (int) state.getSize());
    again.ed().setBounds (0, 0, 1100, 668);
    again.tick();
    expectShown (again, 2.0f / 3.0f, "1/16T");

    // A window opened on the loaded session starts on its grid too.
    again.editor.reset();
    again.editor.reset (dynamic_cast<DuskerEditor*> (again.p().createEditor()));
    again.ed().setBounds (0, 0, 1100, 668);
    expectShown (again, 2.0f / 3.0f, "1/16T");
}

TEST (SnapMenu, ALoadedSessionSetsTheGridAndRefusesOneTheMenuDoesNotOffer)
{
    struct Case
    {
        const char* name;
        juce::var stored;   // void: the session has no "snap"
        float grid;
        const char* row;
    };
    const Case cases[] = {
        { "1/4", 4.0, 4.0f, "1/4" },
        { "FREE", 0.0, 0.0f, "FREE" },
        { "1/32 as text", "0.5", 0.5f, "1/32" },
        { "missing", juce::var(), 1.0f, "1/16" },
        { "off the menu", 3.0, 1.0f, "1/16" },
        { "negative", -1.0, 1.0f, "1/16" },
        { "not a number", "nan", 1.0f, "1/16" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        rig.ed().setBounds (0, 0, 1100, 668);
        rig.tick();
        ASSERT_TRUE (choose (openSnapMenu (rig.ed()), "1/8"));
        auto tree = rig.p().makeStateTree();
        auto session = tree.getChildWithName (ids::sessionType);
        ASSERT_TRUE (session.isValid());
        if (c.stored.isVoid())
            session.removeProperty (ids::snap, nullptr);
        else
            session.setProperty (ids::snap, c.stored, nullptr);
        ASSERT_TRUE (rig.p().loadStateTree (tree, false, true));
        rig.tick();
        expectShown (rig, c.grid, c.row);
    }
}
