// The Clear key in the real window: its menu opens on a rest, stays open under a click, and a
// press anywhere else closes it; hover texts follow the hover-help setting.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "EditorRig.h"
#include "core/AppSettings.h"

using namespace dusker;

TEST (ClearKey, RestingOpensTheMenuAndAPressElsewhereClosesIt)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& key = ed.chromeSection().clearButtonComponent();
    auto& menu = ed.chromeSection().clearMenuComponent();

    // Resting less than the delay and leaving: the pending open is dropped.
    key.mouseEnter (test::mouseAt (key, 5, 5));
    EXPECT_TRUE (menu.isTimerPending());
    EXPECT_TRUE (menu.pendingOpen != nullptr);
    key.mouseExit (test::mouseAt (key, 5, 5));
    EXPECT_FALSE (menu.isTimerPending());
    EXPECT_FALSE (menu.isVisible());

    // Resting long enough: the timer opens it under the key, with the rows as they are now.
    key.mouseEnter (test::mouseAt (key, 5, 5));
    menu.timerCallback();
    ASSERT_TRUE (menu.isVisible());
    EXPECT_EQ (menu.getY(), key.getBottom() + 4);
    EXPECT_FALSE (menu.enabled[1]) << "no other takes to clear";

    // A click on the key keeps it open; leaving starts the close, coming back cancels it.
    key.mouseDown (test::mouseAt (key, 5, 5));
    EXPECT_TRUE (menu.isVisible());
    key.mouseExit (test::mouseAt (key, 5, 5));
    EXPECT_TRUE (menu.isTimerPending());
    key.mouseEnter (test::mouseAt (key, 5, 5));
    EXPECT_FALSE (menu.isTimerPending());

    // A press on the menu or the key leaves it open; a press on the page closes it.
    ed.pressedSomewhere (test::mouseAt (menu, 10, 10));
    ed.pressedSomewhere (test::mouseAt (key, 5, 5));
    EXPECT_TRUE (menu.isVisible());
    auto* grid = dynamic_cast<juce::Component*> (ed.getChildComponent (0));
    ASSERT_NE (grid, nullptr);
    ed.pressedSomewhere (test::mouseAt (*grid, 40, 40));
    EXPECT_FALSE (menu.isVisible());
}

TEST (ClearKey, HoverTextsFollowTheHoverHelpSetting)
{
    struct Case
    {
        const char* name;
        bool hints;
        juce::String shown;
    };
    for (const auto& c : { Case { "on", true, "RESTORE GLOBAL FEEL" }, Case { "off", false, {} } })
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto settings = AppSettings::load();
        settings.hoverHelp = c.hints;
        ASSERT_TRUE (settings.save());
        rig.editor.reset (dynamic_cast<DuskerEditor*> (rig.p().createEditor())); // reads the setting
        auto& ed = rig.ed();
        ed.patternSection().feelPopover().onHover ("RESTORE GLOBAL FEEL");
        EXPECT_EQ (ed.chromeSection().caption().getText(), c.shown);
        // Leaving the key takes a shown hint away; a report is no hint and stays.
        ed.chromeSection().clearButtonComponent().onLeave();
        EXPECT_TRUE (ed.chromeSection().caption().getText().isEmpty());
        ed.chromeSection().showCaption ("SAVED");
        ed.chromeSection().clearButtonComponent().onLeave();
        EXPECT_EQ (ed.chromeSection().caption().getText(), "SAVED");
    }
}
