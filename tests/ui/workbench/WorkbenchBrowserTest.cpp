// The sound browser under the kit workbench, in the real editor: entering expands it in its
// workbench mode (its rail and dismiss tab end above the workbench's band, no view toggle, no
// search box under the kit's name), leaving gives it back the size it had; and a sound dragged
// out of the workbench leaves it compact while the drag lasts.
#include "WorkbenchRig.h"
#include "ui/sequencer/DragDescriptions.h"

using namespace dusker;

namespace
{
struct BrowserBench : test::WorkbenchRig
{
    SoundBrowserPage& browser() { return rig.ed().soundBrowserPage(); }
};
} // namespace

TEST_F (BrowserBench, EnteringExpandsTheBrowserInItsWorkbenchModeAndLeavingGivesBackItsSize)
{
    struct Case
    {
        const char* name;
        bool expandedBefore;
    };
    for (const Case c : { Case { "normal before", false }, Case { "expanded before", true } })
    {
        SCOPED_TRACE (c.name);
        auto& ed = rig.ed();
        ed.setPanel (4);
        rig.tick();
        browser().setExpanded (c.expandedBefore);
        ed.startBuiltKit();
        ASSERT_TRUE (ed.isInWorkbench()) << ed.caption().getText();
        EXPECT_TRUE (browser().inWorkbench());
        EXPECT_EQ (browser().getBounds(), juce::Rectangle<int> (0, 44, 1100, 564)) << "expanded under the page and its band";
        EXPECT_EQ (browser().dismissTab(), juce::Rectangle<int> (21, 391, 176, 24));
        EXPECT_TRUE (browser().viewToggle().isEmpty());
        EXPECT_FALSE (browser().searchBox().isVisible()) << "the kit's name takes the rail's top";
        // Where the toggle stood in the expanded page nothing answers now.
        EXPECT_NE (browser().regionAt ({ 550, 547 }).region, SoundBrowserModel::viewToggle);
        EXPECT_EQ (browser().regionAt ({ 100, 400 }).region, SoundBrowserModel::dismissTab);

        // Back to the library's first shelf: the workbench closes.
        rig.ed().libraryDesk().browser().openShelf (SoundBrowserModel::libraryShelf);
        rig.tick();
        EXPECT_FALSE (ed.isInWorkbench());
        EXPECT_FALSE (browser().inWorkbench());
        EXPECT_EQ (rig.ed().libraryDesk().browser().expanded, c.expandedBefore);
        EXPECT_EQ (browser().getHeight(), c.expandedBefore ? 564 : 278);
        EXPECT_EQ (browser().dismissTab().getY(), browser().getHeight() - 29);
        EXPECT_FALSE (browser().viewToggle().isEmpty());
        EXPECT_TRUE (browser().searchBox().isVisible());
        ed.setPanel (0);
        rig.tick();
    }
}

TEST_F (BrowserBench, TheKitsNameHeadsTheRailWithNoSearchBoxUnderIt)
{
    auto& ed = rig.ed();
    ed.startBuiltKit();
    ASSERT_TRUE (ed.isInWorkbench()) << ed.caption().getText();
    ed.renameBuiltKit ("Basement Kit");
    rig.tick();
    const auto& page = ed.kitBuilderPage();
    const auto nameBox = page.kitNameBox + page.getPosition();
    // The name is drawn in the box, and nothing of the browser's search box (its glyph, its
    // frame) shows below it, where the box would reach.
    const auto shot = ed.createComponentSnapshot (ed.getLocalBounds(), true, 1.0f);
    EXPECT_GT (test::inkPixelsIn (shot, nameBox), 40);
    const auto search = browser().searchBoxBounds() + browser().getPosition();
    ASSERT_LT (nameBox.getBottom(), search.getBottom());
    EXPECT_EQ (test::inkPixelsIn (shot, search.withTop (nameBox.getBottom())), 0);
    // The dismiss tab shows above the workbench's band.
    EXPECT_GT (test::inkPixelsIn (shot, browser().dismissTab() + browser().getPosition()), 10);
}

TEST_F (BrowserBench, ASoundDraggedOutOfTheWorkbenchLeavesTheBrowserCompactWhileTheDragLasts)
{
    auto& ed = rig.ed();
    ed.startBuiltKit();
    ASSERT_TRUE (ed.isInWorkbench()) << ed.caption().getText();
    ASSERT_FALSE (browser().isCompact());
    const juce::DragAndDropTarget::SourceDetails built (
        soundDragDescription (dragtext::workbenchSound, ed.soundBrowserShare().dragInstance()), &browser(), {});
    ed.dragOperationStarted (built);
    EXPECT_TRUE (browser().isCompact());
    EXPECT_EQ (browser().getHeight(), 140) << "the lanes under it show whole";
    ed.dragOperationEnded (built);
    EXPECT_FALSE (browser().isCompact());
    EXPECT_EQ (browser().getHeight(), 564);
    EXPECT_TRUE (ed.isInWorkbench());

    // A library sound's drag from the page is the page's own business.
    const juce::DragAndDropTarget::SourceDetails library (soundDragDescription (0, ed.soundBrowserShare().dragInstance()),
                                                          &browser(), {});
    ed.dragOperationStarted (library);
    EXPECT_FALSE (browser().isCompact());
    ed.dragOperationEnded (library);
}
