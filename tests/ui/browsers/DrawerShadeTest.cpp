// The drawer shade: from the open drawer's edge down to the transport bar, drawn by the catcher
// above the lanes and below the drawers, only on the pattern page and only while the drawer
// stops short of the transport bar; in the real window for each drawer and size.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/editor/shell/DrawerShade.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
editor::LibraryCatcher* catcherOf (DuskerEditor& ed)
{
    for (auto* child : ed.getChildren())
        if (auto* c = dynamic_cast<editor::LibraryCatcher*> (child))
            return c;
    return nullptr;
}
} // namespace

TEST (DrawerShade, TheEdgeFollowsTheSidePanelsDrawerAndTheShadeOnlyAShortOne)
{
    struct Case
    {
        const char* name;
        drawershade::Drawers d;
        int edge;
        bool shown;
    };
    const auto grooves = [] (int panel, int top, bool expanded, bool pattern = true)
    {
        drawershade::Drawers d;
        d.panel = panel;
        d.patternPage = pattern;
        d.grooveShowing = true;
        d.grooveTop = top;
        d.grooveExpanded = expanded;
        return d;
    };
    const auto sounds = [] (int top, bool compact, bool wide)
    {
        drawershade::Drawers d;
        d.panel = 4;
        d.soundShowing = true;
        d.soundTop = top;
        d.soundCompact = compact;
        d.soundWide = wide;
        return d;
    };
    auto hiddenGrooves = grooves (3, 44, false);
    hiddenGrooves.grooveShowing = false;
    auto grooveUnderSounds = sounds (44, false, false);
    grooveUnderSounds.grooveShowing = true;
    const Case cases[] = {
        { "grooves at 0, expanded", grooves (3, 0, true), 564, true },
        { "grooves at 44, expanded: reaches the transport bar", grooves (3, 44, true), 608, false },
        { "grooves at 44", grooves (3, 44, false), 322, true },
        { "saved takes at 44", grooves (5, 44, false), 322, true },
        { "grooves on the mixer page", grooves (3, 44, false, false), 322, false },
        { "grooves not showing", hiddenGrooves, 0, false },
        { "the groove browser is not the panel", grooves (4, 44, false), 0, false },
        { "sounds", sounds (44, false, false), 322, true },
        { "sounds compact", sounds (44, true, false), 184, true },
        { "sounds compact beats wide", sounds (44, true, true), 184, true },
        { "sounds wide", sounds (44, false, true), 608, false },
        { "sounds' panel leaves the groove browser out", grooveUnderSounds, 322, true },
        { "nothing open", drawershade::Drawers {}, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (drawershade::edgeOf (c.d), c.edge);
        EXPECT_EQ (drawershade::shows (c.d, 608), c.shown);
    }
}

TEST (DrawerShade, TheRealWindowShadesTheLanesBelowAShortDrawerOnly)
{
    struct Case
    {
        const char* name;
        int panel;
        std::function<void (DuskerEditor&)> size;
        int page;
        int edge; // 0: no shade
    };
    const auto none = [] (DuskerEditor&) {};
    const Case cases[] = {
        { "grooves", 3, none, 0, 322 },
        { "grooves expanded", 3, [] (DuskerEditor& ed) { ed.librarySection().grooveBrowser().setExpanded (true); }, 0, 0 },
        { "saved takes", 5, none, 0, 322 },
        { "sounds", 4, none, 0, 322 },
        { "sounds compact", 4, [] (DuskerEditor& ed) { ed.librarySection().soundBrowserPage().setCompact (true); }, 0, 184 },
        { "sounds wide", 4, [] (DuskerEditor& ed) { ed.librarySection().soundBrowserPage().setExpanded (true); }, 0, 0 },
        { "shut", 0, none, 0, 0 },
        { "grooves, then the mixer page", 3, none, 1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& ed = rig.ed();
        ed.setVisible (true);
        if (c.panel != 0)
            ed.setPanel (c.panel);
        c.size (ed);
        ed.librarySection().grooveBrowser().finishAnimations();
        rig.settle();
        if (c.page != 0)
        {
            ed.setPage (c.page);
            rig.settle();
        }
        ASSERT_NE (catcherOf (ed), nullptr);
        auto& catcher = *catcherOf (ed);
        EXPECT_EQ (catcher.shade, c.edge != 0);
        if (c.edge == 0)
        {
            EXPECT_EQ (test::paintedPixels (test::snapshot (catcher)), 0) << "the catcher draws nothing";
            continue;
        }
        EXPECT_EQ (catcher.shadeBand(), juce::Rectangle<int> (0, c.edge, ed.getWidth(), 608 - c.edge));

        // Drawn by the catcher from the edge to the transport bar, nothing above or below.
        const auto own = test::snapshot (catcher);
        EXPECT_EQ (own.getPixelAt (550, c.edge - 1).getAlpha(), 0);
        EXPECT_GT (own.getPixelAt (550, c.edge).getAlpha(), 0);
        EXPECT_GT (own.getPixelAt (550, 607).getAlpha(), 0);
        EXPECT_EQ (own.getPixelAt (550, 608).getAlpha(), 0);
        // The drawer's shadow is darkest right under the edge.
        EXPECT_GT (own.getPixelAt (550, c.edge).getAlpha(), own.getPixelAt (550, c.edge + 20).getAlpha());

        // In the window it lies over the lanes (below the band's picture that follows a groove
        // drawer): they read darker with it than without it.
        const juce::Point<int> lanes (550, 600);
        const auto shaded = test::snapshot (ed).getPixelAt (lanes.x, lanes.y);
        catcher.setVisible (false);
        const auto bare = test::snapshot (ed).getPixelAt (lanes.x, lanes.y);
        catcher.setVisible (true);
        EXPECT_LT (shaded.getBrightness(), bare.getBrightness() * 0.85f);
        // Above the edge the drawer is untouched.
        const juce::Point<int> drawer (550, c.edge - 30);
        const auto drawerShaded = test::snapshot (ed).getPixelAt (drawer.x, drawer.y);
        catcher.setVisible (false);
        EXPECT_EQ (test::snapshot (ed).getPixelAt (drawer.x, drawer.y).getARGB(), drawerShaded.getARGB());
        catcher.setVisible (true);
    }
}

TEST (DrawerShade, ClosingTheDrawerTakesTheShadeAway)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setPanel (3);
    ed.librarySection().grooveBrowser().finishAnimations();
    rig.settle();
    ASSERT_NE (catcherOf (ed), nullptr);
    auto& catcher = *catcherOf (ed);
    ASSERT_TRUE (catcher.shade);
    // A press on the shaded lanes closes the drawer, and the shade goes with it.
    ed.setVisible (true);
    auto* under = ed.getComponentAt (juce::Point<int> (550, 450));
    ASSERT_EQ (under, &catcher);
    catcher.mouseDown (test::mouseAt (catcher, 550, 450));
    rig.settle();
    EXPECT_EQ (ed.panelModeNow(), 0);
    EXPECT_FALSE (catcher.shade);
    EXPECT_EQ (test::paintedPixels (test::snapshot (catcher)), 0);
}
} // namespace dusker
