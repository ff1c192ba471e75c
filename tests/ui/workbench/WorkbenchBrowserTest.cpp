// The sound browser under the kit workbench, in the real editor: entering expands it in its
// workbench mode (its rail and dismiss tab end above the workbench's band, no view toggle; the
// kit's name in its head, the search box in the rail), leaving gives it back the size it had; a
// sound dragged out of the workbench leaves it compact while the drag lasts; and while it is not
// settled a still picture of the workbench's page and band stands in for them.
#include "WorkbenchRig.h"
#include "ui/sequencer/DragDescriptions.h"

using namespace dusker;

namespace
{
struct BrowserBench : test::WorkbenchRig
{
    SoundBrowserPage& browser() { return rig.ed().librarySection().soundBrowserPage(); }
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
        ed.setPanel (editor::Panel::soundBrowser);
        rig.tick();
        browser().setExpanded (c.expandedBefore);
        ed.workbenchSection().startBuiltKit();
        ASSERT_TRUE (ed.workbenchSection().isInWorkbench()) << ed.chromeSection().caption().getText();
        EXPECT_TRUE (browser().inWorkbench());
        EXPECT_EQ (browser().getBounds(), juce::Rectangle<int> (0, 44, 1100, 564)) << "expanded under the page and its band";
        EXPECT_EQ (browser().dismissTab(), juce::Rectangle<int> (21, 391, 176, 24));
        EXPECT_TRUE (browser().viewToggle().isEmpty());
        EXPECT_TRUE (browser().searchBox().isVisible()) << "the rail keeps its search box; the kit's name is in the head";
        // Where the toggle stood in the expanded page nothing answers now.
        EXPECT_NE (browser().regionAt ({ 550, 547 }).region, SoundBrowserModel::viewToggle);
        EXPECT_EQ (browser().regionAt ({ 100, 400 }).region, SoundBrowserModel::dismissTab);

        // Back to the library's first shelf: the workbench closes.
        rig.ed().libraryDesk().browser().openShelf (SoundBrowserModel::libraryShelf);
        rig.tick();
        EXPECT_FALSE (ed.workbenchSection().isInWorkbench());
        EXPECT_FALSE (browser().inWorkbench());
        EXPECT_EQ (rig.ed().libraryDesk().browser().expanded, c.expandedBefore);
        EXPECT_EQ (browser().getHeight(), c.expandedBefore ? 564 : 278);
        EXPECT_EQ (browser().dismissTab().getY(), browser().getHeight() - 29);
        EXPECT_FALSE (browser().viewToggle().isEmpty());
        EXPECT_TRUE (browser().searchBox().isVisible());
        ed.setPanel (editor::Panel::none);
        rig.tick();
    }
}

TEST_F (BrowserBench, TheKitsNameStandsInTheHeadAndItsClickOpensTheKitsCard)
{
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench()) << ed.chromeSection().caption().getText();
    ed.workbenchSection().renameBuiltKit ("Basement Kit");
    rig.tick();
    const auto& page = ed.workbenchSection().kitBuilderPage();
    // The page's name box is the head's name field, where the browser writes the kit's name.
    const auto field = browser().nameFieldBounds();
    ASSERT_FALSE (field.isEmpty());
    EXPECT_EQ (field.getPosition(), juce::Point<int> (302, 9));
    EXPECT_EQ (page.kitNameBox + page.getPosition(), field + browser().getPosition());
    const auto shot = ed.createComponentSnapshot (ed.getLocalBounds(), true, 1.0f);
    EXPECT_GT (test::inkPixelsIn (shot, field + browser().getPosition()), 40);
    // The search box keeps the rail's top, its glyph drawn there.
    EXPECT_TRUE (browser().searchBox().isVisible());
    EXPECT_GT (test::inkPixelsIn (shot, browser().searchBoxBounds().withWidth (30) + browser().getPosition()), 0);
    // The dismiss tab shows above the workbench's band.
    EXPECT_GT (test::inkPixelsIn (shot, browser().dismissTab() + browser().getPosition()), 10);

    // A click on the name or the artist opens the kit's card by it, above the workbench.
    struct Case
    {
        const char* name;
        juce::Rectangle<int> key;
    };
    const auto keys = browser().headKeys();
    for (const Case c : { Case { "the name", keys.name }, Case { "the artist", keys.artist } })
    {
        SCOPED_TRACE (c.name);
        ASSERT_FALSE (c.key.isEmpty());
        const auto at = c.key.getCentre();
        browser().mouseDown (test::mouseAt (browser(), at.x, at.y));
        browser().mouseUp (test::mouseAt (browser(), at.x, at.y));
        auto& card = ed.takesSection().kitCardComponent();
        ASSERT_TRUE (card.isVisible());
        EXPECT_EQ (card.state.name, "Basement Kit");
        EXPECT_GT (ed.getIndexOfChildComponent (&card), ed.getIndexOfChildComponent (&page));
        card.escaped = true;
        card.dismiss();
    }
    // Named on the card, the head shows the new name.
    const auto key = keys.name.getCentre();
    browser().mouseDown (test::mouseAt (browser(), key.x, key.y));
    browser().mouseUp (test::mouseAt (browser(), key.x, key.y));
    auto& card = ed.takesSection().kitCardComponent();
    card.nameEditor().setText ("Attic Kit");
    const auto done = card.doneArea().getCentre() + card.getSlab().getPosition();
    card.mouseDown (test::mouseAt (card, done.x, done.y));
    card.mouseUp (test::mouseAt (card, done.x, done.y));
    rig.tick();
    EXPECT_EQ (service().getProject().name, "Attic Kit");
    EXPECT_EQ (rig.ed().libraryDesk().browser().headTitle, "ATTIC KIT");
}

TEST_F (BrowserBench, TheStillPictureStandsInForThePageAndBandWhileTheBrowserIsNotSettled)
{
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench()) << ed.chromeSection().caption().getText();
    // From here the page's size eases, stepped by hand.
    browser().animates = [] { return true; };
    const juce::DragAndDropTarget::SourceDetails built (
        soundDragDescription (dragtext::workbenchSound, ed.librarySection().soundBrowserShare().dragInstance()), &browser(), {});
    struct Case
    {
        const char* name;
        std::function<void()> act;
        bool picture, page, band, workbenchMode;
    };
    const Case cases[] = {
        { "settled", [] {}, false, true, true, true },
        { "a workbench sound's drag starts it compacting", [&] { ed.dragOperationStarted (built); }, true, false, true, true },
        { "still compacting", [&] { browser().stepSize (100.0f); }, true, false, true, true },
        { "compact", [&] { browser().stepSize (1000.0f); }, true, false, true, true },
        { "the drag ends: it grows back", [&] { ed.dragOperationEnded (built); }, true, false, true, true },
        { "grown back", [&] { browser().stepSize (1000.0f); }, false, true, true, true },
        { "the library closes: it slides up with the picture", [&] { ed.setPanel (editor::Panel::none); }, true, false, false, true },
        { "shut: the workbench mode ends", [&] { browser().stepSize (1000.0f); }, false, false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.act();
        rig.tick();
        EXPECT_EQ (browser().workbenchCoverShown(), c.picture);
        EXPECT_EQ (ed.workbenchSection().kitBuilderPage().isVisible(), c.page);
        EXPECT_EQ (ed.workbenchSection().workbenchBand().isVisible(), c.band);
        EXPECT_EQ (browser().inWorkbench(), c.workbenchMode);
    }
    EXPECT_FALSE (browser().holdsWorkbenchCover()) << "leaving the workbench mode drops the picture";
    EXPECT_FALSE (ed.workbenchSection().isInWorkbench());
}

TEST_F (BrowserBench, ThePictureIsWhatThePageAndBandDrewAndTheCompactBrowserDrawsIt)
{
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench()) << ed.chromeSection().caption().getText();
    ed.workbenchSection().renameBuiltKit ("Basement Kit");
    rig.tick();
    const auto settled = ed.createComponentSnapshot (ed.getLocalBounds(), true, 1.0f);
    const auto picture = ed.workbenchSection().workbenchSnapshot();
    ASSERT_EQ (picture.getWidth(), 1100);
    ASSERT_EQ (picture.getHeight(), 564);
    const auto origin = browser().getPosition();
    // Where the picture is opaque it holds what the editor showed there (but for the window's
    // halftone grain over everything); elsewhere the browser under it shows through.
    const auto mismatches = [&] (const juce::Image& shot, int rows, int& opaque) {
        int off = 0;
        opaque = 0;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                if (x != 210 && picture.getPixelAt (x, y).getAlpha() == 255)
                {
                    ++opaque;
                    if (! test::near (picture.getPixelAt (x, y), shot.getPixelAt (x + origin.x, y + origin.y)))
                        ++off;
                }
        return off;
    };
    int opaque = 0;
    int off = mismatches (settled, picture.getHeight(), opaque);
    EXPECT_LT (off, opaque / 500);
    EXPECT_GT (opaque, 100000) << "the columns and the band are in it";
    EXPECT_EQ (picture.getPixelAt (100, 200).getAlpha(), 0) << "the rail beside the columns is the browser's";

    // A workbench sound's drag: the compact browser draws the picture's top, the page is gone
    // from over the lanes and the band stays under the browser.
    const juce::DragAndDropTarget::SourceDetails built (
        soundDragDescription (dragtext::workbenchSound, ed.librarySection().soundBrowserShare().dragInstance()), &browser(), {});
    ed.dragOperationStarted (built);
    rig.tick();
    ASSERT_EQ (browser().getHeight(), 140);
    const auto compact = ed.createComponentSnapshot (ed.getLocalBounds(), true, 1.0f);
    off = mismatches (compact, 140, opaque);
    EXPECT_LT (off, opaque / 500);
    EXPECT_GT (opaque, 20000);
    const juce::Point<int> lanes { 700, 300 };
    auto* under = ed.getComponentAt (lanes);
    EXPECT_FALSE (under == &ed.workbenchSection().kitBuilderPage() || ed.workbenchSection().kitBuilderPage().isParentOf (under));
    EXPECT_TRUE (ed.workbenchSection().workbenchBand().isVisible());
    EXPECT_FALSE (test::near (compact.getPixelAt (lanes.x, lanes.y), settled.getPixelAt (lanes.x, lanes.y), 0)
                  && test::near (compact.getPixelAt (lanes.x + 60, lanes.y + 40), settled.getPixelAt (lanes.x + 60, lanes.y + 40), 0))
        << "the lanes show where the columns stood";
    ed.dragOperationEnded (built);
    rig.tick();
    EXPECT_TRUE (ed.workbenchSection().kitBuilderPage().isVisible());
    EXPECT_FALSE (browser().workbenchCoverShown());
}

TEST_F (BrowserBench, ASoundDraggedOutOfTheWorkbenchLeavesTheBrowserCompactWhileTheDragLasts)
{
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench()) << ed.chromeSection().caption().getText();
    ASSERT_FALSE (browser().isCompact());
    const juce::DragAndDropTarget::SourceDetails built (
        soundDragDescription (dragtext::workbenchSound, ed.librarySection().soundBrowserShare().dragInstance()), &browser(), {});
    ed.dragOperationStarted (built);
    EXPECT_TRUE (browser().isCompact());
    EXPECT_EQ (browser().getHeight(), 140) << "the lanes under it show whole";
    ed.dragOperationEnded (built);
    EXPECT_FALSE (browser().isCompact());
    EXPECT_EQ (browser().getHeight(), 564);
    EXPECT_TRUE (ed.workbenchSection().isInWorkbench());

    // A library sound's drag from the page is the page's own business.
    const juce::DragAndDropTarget::SourceDetails library (soundDragDescription (0, ed.librarySection().soundBrowserShare().dragInstance()),
                                                          &browser(), {});
    ed.dragOperationStarted (library);
    EXPECT_FALSE (browser().isCompact());
    ed.dragOperationEnded (library);
}
