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
// Looks only at the editor's direct children and returns the first catcher, or null when there is
// none, so callers assert on the result before they dereference it.
editor::LibraryCatcher* catcherOf (DuskerEditor& ed)
{
    for (auto* child : ed.getChildren())
        if (auto* c = dynamic_cast<editor::LibraryCatcher*> (child))
            return c;
    return nullptr;
}
} // namespace

// Checks the arithmetic on plain Drawers values, with no window. The edge is the drawer's top plus
// its height for the current size, and 0 when the open panel's own drawer is not showing.
TEST (DrawerShade, TheEdgeFollowsTheSidePanelsDrawerAndTheShadeOnlyAShortOne)
{
    struct Case
    {
        const char* name;
        drawershade::Drawers d;
        int edge;
        bool shown;
    };
    // The mixer row is the one that passes pattern as false. It still expects edge 322, because
    // the page decides only whether the shade shows, not where the drawer ends.
    const auto grooves = [] (editor::Panel panel, int top, bool expanded, bool pattern = true)
    {
        drawershade::Drawers d;
        d.panel = panel;
        d.patternPage = pattern;
        d.grooveShowing = true;
        d.grooveTop = top;
        d.grooveExpanded = expanded;
        return d;
    };
    // Leaves patternPage at its default, and the rows that expect a shade rely on that default
    // being true.
    const auto sounds = [] (int top, bool compact, bool wide)
    {
        drawershade::Drawers d;
        d.panel = editor::Panel::soundBrowser;
        d.soundShowing = true;
        d.soundTop = top;
        d.soundCompact = compact;
        d.soundWide = wide;
        return d;
    };
    // Keeps its top of 44, so an edge taken from the top without asking whether the drawer shows
    // would give 322 instead of 0.
    auto hiddenGrooves = grooves (editor::Panel::grooves, 44, false);
    hiddenGrooves.grooveShowing = false;
    auto grooveUnderSounds = sounds (44, false, false);
    grooveUnderSounds.grooveShowing = true;
    // Worked edges: a normal drawer is 278 high, so 44 + 278 = 322; a compact one is 140, so 44 +
    // 140 = 184; an expanded or wide one is 564, so 44 + 564 = 608, but only 564 from a top of 0.
    const Case cases[] = {
        { "grooves at 0, expanded", grooves (editor::Panel::grooves, 0, true), 564, true },
        { "grooves at 44, expanded: reaches the transport bar", grooves (editor::Panel::grooves, 44, true), 608, false },
        { "grooves at 44", grooves (editor::Panel::grooves, 44, false), 322, true },
        { "saved takes at 44", grooves (editor::Panel::savedTakes, 44, false), 322, true },
        { "grooves on the mixer page", grooves (editor::Panel::grooves, 44, false, false), 322, false },
        { "grooves not showing", hiddenGrooves, 0, false },
        { "the groove browser is not the panel", grooves (editor::Panel::soundBrowser, 44, false), 0, false },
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
        // 608 is the top of the transport bar. An edge of 608 leaves no room for a shade and an
        // edge of 0 means no drawer, so both must give false.
        EXPECT_EQ (drawershade::shows (c.d, 608), c.shown);
    }
}

TEST (DrawerShade, TheRealWindowShadesTheLanesBelowAShortDrawerOnly)
{
    struct Case
    {
        const char* name;
        editor::Panel panel;
        std::function<void (DuskerEditor&)> size;
        editor::Page page;
        int edge; // 0: no shade
    };
    // Rows without a size change need a callable that does nothing, since calling an empty
    // std::function throws.
    const auto none = [] (DuskerEditor&) {};
    const Case cases[] = {
        { "grooves", editor::Panel::grooves, none, editor::Page::pattern, 322 },
        { "grooves expanded", editor::Panel::grooves, [] (DuskerEditor& ed) { ed.librarySection().grooveBrowser().setExpanded (true); }, editor::Page::pattern, 0 },
        { "saved takes", editor::Panel::savedTakes, none, editor::Page::pattern, 322 },
        { "sounds", editor::Panel::soundBrowser, none, editor::Page::pattern, 322 },
        { "sounds compact", editor::Panel::soundBrowser, [] (DuskerEditor& ed) { ed.librarySection().soundBrowserPage().setCompact (true); }, editor::Page::pattern, 184 },
        { "sounds wide", editor::Panel::soundBrowser, [] (DuskerEditor& ed) { ed.librarySection().soundBrowserPage().setExpanded (true); }, editor::Page::pattern, 0 },
        { "shut", editor::Panel::none, none, editor::Page::pattern, 0 },
        { "grooves, then the mixer page", editor::Panel::grooves, none, editor::Page::mixer, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each row gets its own editor, so an expanded, compact or wide drawer from one row cannot
        // shift the edge of the next.
        test::EditorRig rig;
        auto& ed = rig.ed();
        ed.setVisible (true);
        if (c.panel != editor::Panel::none)
            ed.setPanel (c.panel);
        // Runs after the panel is opened and before the window settles, so the edge read below
        // belongs to the final size.
        c.size (ed);
        ed.librarySection().grooveBrowser().finishAnimations();
        rig.settle();
        // The page changes only after the drawer has settled open, so the mixer row starts from
        // the state that has a shade on the pattern page.
        if (c.page != editor::Page::pattern)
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
        // The band spans the full window width; an edge of 322 gives a height of 286, and 184
        // gives 424.
        EXPECT_EQ (catcher.shadeBand(), juce::Rectangle<int> (0, c.edge, ed.getWidth(), 608 - c.edge));

        // Drawn by the catcher from the edge to the transport bar, nothing above or below.
        const auto own = test::snapshot (catcher);
        // Samples the pixel rows on both sides of each border, for example 321 and 322, then 607
        // and 608, so a band that is off by one row fails.
        EXPECT_EQ (own.getPixelAt (550, c.edge - 1).getAlpha(), 0);
        EXPECT_GT (own.getPixelAt (550, c.edge).getAlpha(), 0);
        EXPECT_GT (own.getPixelAt (550, 607).getAlpha(), 0);
        EXPECT_EQ (own.getPixelAt (550, 608).getAlpha(), 0);
        // The drawer's shadow is darkest right under the edge.
        EXPECT_GT (own.getPixelAt (550, c.edge).getAlpha(), own.getPixelAt (550, c.edge + 20).getAlpha());

        // In the window it lies over the lanes (below the band's picture that follows a groove
        // drawer): they read darker with it than without it.
        const juce::Point<int> lanes (550, 600);
        // Compares the same window pixel with the catcher visible and hidden, which isolates what
        // the catcher adds. It is made visible again before the next comparison.
        const auto shaded = test::snapshot (ed).getPixelAt (lanes.x, lanes.y);
        catcher.setVisible (false);
        const auto bare = test::snapshot (ed).getPixelAt (lanes.x, lanes.y);
        catcher.setVisible (true);
        // Asks for a drop of more than 15 percent: a bare brightness of 0.40 must read below 0.34
        // under the shade.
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
    ed.setPanel (editor::Panel::grooves);
    ed.librarySection().grooveBrowser().finishAnimations();
    rig.settle();
    ASSERT_NE (catcherOf (ed), nullptr);
    auto& catcher = *catcherOf (ed);
    // Without a shade at the start, the check after the press would pass even if the press did
    // nothing.
    ASSERT_TRUE (catcher.shade);
    // A press on the shaded lanes closes the drawer, and the shade goes with it.
    ed.setVisible (true);
    // The press below is handed straight to the catcher, so this first proves that a real one at
    // that point would reach it and not the lanes. JUCE finds nothing in an invisible component,
    // hence the setVisible before it.
    auto* under = ed.getComponentAt (juce::Point<int> (550, 450));
    ASSERT_EQ (under, &catcher);
    catcher.mouseDown (test::mouseAt (catcher, 550, 450));
    rig.settle();
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    EXPECT_FALSE (catcher.shade);
    EXPECT_EQ (test::paintedPixels (test::snapshot (catcher)), 0);
}
} // namespace dusker
