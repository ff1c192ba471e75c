// The catcher over the band below an open browser drawer, in the real window: a press on the
// lanes below the groove browser closes the panel, while the sound browser, a drawer that reaches
// the transport bar, a shut panel or the mixer page leaves the band to the lanes; and the catcher
// sits just behind the lower browser with the PADS/STEPS switch behind it.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
editor::LibraryCatcher* catcherAt (DuskerEditor& ed, juce::Point<int> p)
{
    // Without a window the editor itself is hidden and finds nothing under a point.
    ed.setVisible (true);
    return dynamic_cast<editor::LibraryCatcher*> (ed.getComponentAt (p));
}
} // namespace

TEST (DrawerCatcher, APressBelowAnOpenDrawerClosesThePanelOnlyWhileTheBandShows)
{
    struct Case
    {
        const char* name;
        editor::Panel panel;
        bool expanded;
        int y;
        bool caught;
    };
    const Case cases[] = {
        { "grooves: the lanes below the drawer", editor::Panel::grooves, false, 450, true },
        { "grooves: just below the drawer's edge", editor::Panel::grooves, false, 44 + 278, true },
        { "grooves: inside the drawer", editor::Panel::grooves, false, 44 + 277, false },
        { "grooves expanded: the drawer reaches the transport bar", editor::Panel::grooves, true, 450, false },
        { "sounds: the lanes below the drawer stay usable", editor::Panel::soundBrowser, false, 450, false },
        { "shut: the lanes", editor::Panel::none, false, 450, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& ed = rig.ed();
        if (c.panel != editor::Panel::none)
            ed.setPanel (c.panel);
        if (c.expanded)
            ed.librarySection().grooveBrowser().setExpanded (true);
        ed.librarySection().grooveBrowser().finishAnimations();
        rig.settle();
        ASSERT_EQ (ed.panelModeNow(), c.panel);
        auto* catcher = catcherAt (ed, { 550, c.y });
        EXPECT_EQ (catcher != nullptr, c.caught);
        if (catcher == nullptr)
            continue;
        catcher->mouseDown (test::mouseAt (*catcher, 550, c.y));
        EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    }
}

TEST (DrawerCatcher, TheMixerPageKeepsItsBand)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (editor::Panel::grooves);
    ed.librarySection().grooveBrowser().finishAnimations();
    rig.settle();
    ASSERT_NE (catcherAt (ed, { 550, 450 }), nullptr);
    ed.setPage (editor::Page::mixer);
    rig.settle();
    EXPECT_EQ (catcherAt (ed, { 550, 450 }), nullptr);
}

TEST (DrawerCatcher, SitsJustBehindTheLowerBrowserWithTheFaceSwitchBehindIt)
{
    for (const auto panel : { editor::Panel::none, editor::Panel::grooves, editor::Panel::soundBrowser, editor::Panel::savedTakes })
    {
        SCOPED_TRACE (editor::numberOf (panel));
        test::EditorRig rig;
        auto& ed = rig.ed();
        if (panel != editor::Panel::none)
            ed.setPanel (panel);
        rig.settle();
        juce::Component* catcher = nullptr;
        for (auto* child : ed.getChildren())
            if (dynamic_cast<editor::LibraryCatcher*> (child) != nullptr)
                catcher = child;
        ASSERT_NE (catcher, nullptr);
        const int lower = juce::jmin (ed.getIndexOfChildComponent (&ed.librarySection().grooveBrowser()), ed.getIndexOfChildComponent (&ed.librarySection().soundBrowserPage()));
        EXPECT_EQ (ed.getIndexOfChildComponent (catcher), lower - 1);
        EXPECT_EQ (ed.getIndexOfChildComponent (&ed.patternSection().faceSwitchComponent()), lower - 2);
    }
}
} // namespace dusker
