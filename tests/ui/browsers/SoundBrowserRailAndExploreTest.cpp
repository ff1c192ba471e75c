// The sound browser page's rail, EXPLORE page and file drops, driven by synthetic mouse events:
// rail rows open shelves and categories, fold carets animate on the page clock stepped by hand,
// the wheel over the rail never scrolls the list, explore tiles open their views and kits.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "TempFolder.h"
#include "ui/browsers/ExploreLayout.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/toolkit/Fonts.h"

using namespace dusker;
using Model = SoundBrowserModel;

namespace
{
// JUCE's GUI state lives as long as this object. Each test declares it before its fixture, so the
// page is built after JUCE starts and destroyed before it shuts down.
struct Gui
{
    // This member does the whole job through its constructor and destructor, and nothing reads it.
    juce::ScopedJuceInitialiser_GUI gui;
};

// The fixture's library with its catalogue kits listed in the online catalogue.
struct ExploreFixture : test::SoundBrowserPageFixture
{
    // Time in milliseconds as the page sees it. It moves only in step(), so animation checks don't
    // depend on how fast the machine runs.
    double clockMs = 0.0;
    // The page and its card clock get the same function, so both read clockMs. The lambda holds
    // this fixture's address, so the fixture must stay where it was built and not be copied or
    // moved.
    ExploreFixture()
    {
        listInCatalogue();
        page.now = [this] { return clockMs; };
        page.cardClock().now = page.now;
    }
    // Finds the first rail row with exactly this label, case included, and returns its index, or
    // -1 when there is none. The same index serves for the layout's visible rectangles.
    int rowOf (const juce::String& label) const
    {
        for (int i = 0; i < (int) model.railRows.size(); ++i)
            if (model.railRows[(size_t) i].label == label)
                return i;
        return -1;
    }
    // The label must be present: a -1 from rowOf would become a huge index here. Tests therefore
    // assert rowOf first for a row that depends on a section being open, such as NEW.
    juce::Point<int> rowCentre (const juce::String& label) const
    {
        return page.railLayout().visible[(size_t) rowOf (label)].getCentre();
    }
    // Runs the page in ticks of 10 ms, moving the clock before the animations so that a tick sees
    // its own time. Durations round up to whole ticks: 170 gives 17 ticks, 175 would give 18.
    void step (float ms)
    {
        for (float t = 0.0f; t < ms; t += 10.0f)
        {
            clockMs += 10.0;
            page.stepCardAnimations (10.0f);
        }
    }
};
} // namespace

TEST (SoundBrowserRail, rowsOpenShelvesAndCategories)
{
    Gui gui;
    ExploreFixture f;
    f.model.openShelf (Model::libraryShelf);
    // Asks for the region before clicking, so that a wrong hit area shows up apart from a wrong
    // reaction to the click.
    EXPECT_EQ (f.page.regionAt (f.rowCentre ("RECENT")).region, Model::railRow);
    test::clickAt (f.page, f.rowCentre ("RECENT"));
    EXPECT_EQ (f.model.shelf, (int) Model::recentShelf);
    test::clickAt (f.page, f.rowCentre ("EXPLORE"));
    EXPECT_EQ (f.model.shelf, (int) Model::exploreShelf);
    ASSERT_NE (f.model.explore, nullptr);
    EXPECT_FALSE (f.model.explore->featured.empty());
    // Opening EXPLORE unfolded its section: its categories are rows now.
    ASSERT_GE (f.rowOf ("NEW"), 0);
    test::clickAt (f.page, f.rowCentre ("NEW"));
    // The category numbers used in these tests are 0 for the EXPLORE home, 2 for NEW, 6 for a
    // genre and 7 for one maker's kits.
    EXPECT_EQ (f.model.exploreCategory, 2);
    EXPECT_EQ (f.model.headTitle, "NEW");
    test::clickAt (f.page, f.rowCentre ("LIBRARY"));
    EXPECT_EQ (f.model.shelf, (int) Model::libraryShelf);
    // The explore layout exists only while EXPLORE is shown, so a reference into it must not be
    // used after the shelf changes.
    EXPECT_EQ (f.model.explore, nullptr);
}

TEST (SoundBrowserRail, foldCaretAnimatesOnThePageClock)
{
    Gui gui;
    ExploreFixture f;
    f.page.setVisible (true);
    f.model.setCollections ({ { "c1", "Dusty", {} } }, {});
    const int row = f.rowOf ("COLLECTIONS");
    ASSERT_GE (row, 0);
    // The caret is a small target at the left of the heading row. A click at the row's centre, as
    // rowCentre gives, would open the shelf instead, so the point is measured from the row's
    // corner.
    const auto caret = f.page.railLayout().visible[(size_t) row].getTopLeft() + juce::Point<int> (8, 14);
    EXPECT_EQ (f.page.regionAt (caret).region, Model::railFold);
    EXPECT_EQ (f.page.hoverText ({ Model::railFold, row }), "UNFOLD COLLECTIONS");
    EXPECT_EQ (f.page.collectionsFoldValue(), 0.0f) << "the sections start folded";
    test::clickAt (f.page, caret);
    EXPECT_TRUE (f.model.collectionsOpen);
    EXPECT_EQ (f.model.shelf, (int) Model::libraryShelf) << "the caret folds, it opens no shelf";
    // Half of the 340 ms. The limits below are wide because the value need not grow evenly with
    // time; they only rule out a jump straight to either end.
    f.step (170.0f);
    const float half = f.page.collectionsFoldValue();
    EXPECT_GT (half, 0.1f);
    EXPECT_LT (half, 0.95f);
    // 170 + 180 makes 350 ms, one tick past the 340 the unfolding needs, so the value must have
    // come to rest at exactly 1.
    f.step (180.0f);
    EXPECT_EQ (f.page.collectionsFoldValue(), 1.0f) << "unfolding takes 340 ms";
    EXPECT_EQ (f.page.railLayout().visible[(size_t) row + 1].getHeight(), 26) << "STARRED shows";
    test::clickAt (f.page, caret);
    f.step (300.0f);
    EXPECT_EQ (f.page.collectionsFoldValue(), 0.0f) << "folding takes 300 ms";
    // A folded row stays in the layout with no height instead of leaving it. That is why row + 1
    // still means STARRED here.
    EXPECT_EQ (f.page.railLayout().visible[(size_t) row + 1].getHeight(), 0);
}

TEST (SoundBrowserRail, aWheelOverTheRailNeverScrollsTheList)
{
    Gui gui;
    test::SoundBrowserPageFixture f (40);
    // The low page makes the rail too tall for its space once the collections are unfolded.
    f.page.setSize (1100, 278);
    f.model.setCollections ({ { "a", "A", {} }, { "b", "B", {} }, { "c", "C", {} }, { "d", "D", {} } }, {});
    f.model.openShelf (Model::collectionsShelf); // unfolds COLLECTIONS: the rail outgrows its height
    // Returning to LIBRARY puts the sound list back beside the rail but leaves COLLECTIONS
    // unfolded, which the next assertion relies on.
    f.model.openShelf (Model::libraryShelf);
    // Guards the test itself: with a rail that fits, the scroll check below could hold without
    // anything having moved.
    ASSERT_GT (f.page.railLayout().contentHeight, 249);
    const auto overRail = test::mouseAt (f.page, 100, 150);
    f.page.mouseWheelMove (overRail, test::wheel (-1.0f));
    EXPECT_EQ (f.model.listScroll, 0);
    // One full wheel step runs into the end of the rail. The expected value comes from the page's
    // own limit function, so the check still holds if row heights change.
    EXPECT_EQ (f.page.railScroll(), soundbrowser::railScrollLimit (f.page.railLayout().contentHeight, false));
    // The counterpart over the list: half a step moves it by 120 px. This shows that the 0 above
    // came from where the mouse was, not from a list that cannot scroll.
    f.page.mouseWheelMove (test::mouseAt (f.page, 600, 150), test::wheel (-0.5f));
    EXPECT_EQ (f.model.listScroll, 120);
}

TEST (SoundBrowserExplore, tilesGenresProducersAndBack)
{
    Gui gui;
    ExploreFixture f;
    f.model.openShelf (Model::exploreShelf);
    ASSERT_NE (f.model.explore, nullptr);
    // This reference is used only up to the first click. After that the test reads f.model.explore
    // again, since opening another view may replace the layout.
    const auto& layout = *f.model.explore;
    ASSERT_GE (layout.genres.size(), 2u);
    ASSERT_FALSE (layout.producers.empty());
    // Layout bounds are in the list's own coordinates. listOnPage turns them into page
    // coordinates, with the scroll position taken in, and mouse events need the latter.
    const auto genre = f.page.listOnPage (layout.genres[0].bounds).getCentre();
    EXPECT_EQ (f.page.regionAt (genre).region, Model::exploreGenre);
    EXPECT_EQ (f.page.hoverText (f.page.regionAt (genre)), "SEE EVERY JAZZ KIT");
    test::clickAt (f.page, genre);
    EXPECT_EQ (f.model.exploreCategory, 6);
    EXPECT_EQ (f.model.headTitle, "JAZZ");
    EXPECT_TRUE (f.page.showsBackButton());
    test::clickAt (f.page, f.page.backButton().getCentre());
    EXPECT_EQ (f.model.exploreCategory, 0) << "back goes to the EXPLORE home";

    // A producer opens the maker's page; a tile of it opens its kit, and back returns there.
    // The producers row is the last section: scroll it into view.
    const auto producer = f.model.explore->producers[0];
    // Leaves 20 px above the row, so a producer at y 600 asks for a scroll of 580.
    f.model.listScroll = producer.bounds.getY() - 20;
    f.model.rebuild (false);
    // A click outside the page would test nothing, so the target must be in view before the mouse
    // goes there.
    ASSERT_TRUE (f.page.getLocalBounds().contains (f.page.listOnPage (producer.bounds).getCentre()));
    test::clickAt (f.page, f.page.listOnPage (producer.bounds).getCentre());
    EXPECT_EQ (f.model.exploreCategory, 7);
    EXPECT_EQ (f.model.exploreArgument, producer.name);
    // The count on the producer's tile and the grid of the maker's page must agree, as both stand
    // for the same kits.
    ASSERT_EQ ((int) f.model.explore->grid.size(), producer.kitCount);
    // Copied because the click replaces the grid with the open kit. Its kit field is an index into
    // model.kits.
    const auto tile = f.model.explore->grid[0];
    test::clickAt (f.page, f.page.listOnPage (tile.bounds).getCentre());
    EXPECT_EQ (f.model.openKitKey, f.model.kits[(size_t) tile.kit].key);
    // Back undoes one level at a time: from an open kit it returns to the maker's page, and the
    // category stays 7 instead of falling to 0.
    test::clickAt (f.page, f.page.backButton().getCentre());
    EXPECT_TRUE (f.model.openKitKey.isEmpty());
    EXPECT_EQ (f.model.exploreCategory, 7);
}

TEST (SoundBrowserExplore, theFeaturedButtonDownloadsAndTheArrowsPage)
{
    Gui gui;
    ExploreFixture f;
    f.model.openShelf (Model::exploreShelf);
    juce::String asked;
    // Stands in for the real download: the test only records which pack the page asked for.
    f.page.onDownload = [&] (const juce::String& packId) { asked = packId; };
    const auto& layout = *f.model.explore;
    ASSERT_EQ (layout.featuredPages, 2) << "no kit is featured: the four newest stand in";
    // Find a featured card whose kit is not on this device.
    int tile = -1;
    // Availability 0 means the kit is installed, and a progress of 0 or more means a download is
    // under way, so both are passed over. The loop doesn't stop at a match: the last fitting card
    // wins.
    for (int i = 0; i < (int) layout.featured.size(); ++i)
        if (f.model.kits[(size_t) layout.featured[(size_t) i].kit].availability != 0
            && f.model.kits[(size_t) layout.featured[(size_t) i].kit].progress < 0.0f)
            tile = i;
    ASSERT_GE (tile, 0);
    const auto& kit = f.model.kits[(size_t) layout.featured[(size_t) tile].kit];
    const auto button = f.page.listOnPage (soundbrowser::featuredButtonBounds (layout.featured[(size_t) tile])).getCentre();
    EXPECT_EQ (f.page.regionAt (button).region, Model::exploreTileAction);
    EXPECT_EQ (f.page.hoverText (f.page.regionAt (button)), "DOWNLOAD KIT");
    // Copied before the click, because kit refers into the model, which the click may change.
    const auto key = kit.key, pack = kit.packId;
    test::clickAt (f.page, button);
    EXPECT_EQ (asked, pack);
    EXPECT_EQ (f.page.disc().kitKey, key) << "the disc starts with the download";

    const auto& header = f.model.explore->headers[0];
    // Worked out once and used for both clicks, so the arrow must also stay in place when the page
    // turns.
    const auto forward = f.page.listOnPage (soundbrowser::arrowBounds (header, 1)).getCentre();
    // Kept as a plain index, so that it can be compared after paging has changed the featured
    // cards.
    const int first = f.model.explore->featured[0].kit;
    test::clickAt (f.page, forward);
    EXPECT_EQ (f.model.featuredPage, 1);
    EXPECT_NE (f.model.explore->featured[0].kit, first);
    test::clickAt (f.page, forward);
    EXPECT_EQ (f.model.featuredPage, 0) << "paging on from the last page returns to the first";
}

TEST (SoundBrowserPage, fileDropRules)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    // The rules look at the disk, to tell a folder from a file and to refuse a missing pack, so
    // the paths must really exist.
    testsupport::TempFolder temp;
    const auto folder = temp.path().getChildFile ("Kits");
    folder.createDirectory();
    const auto pack = temp.path().getChildFile ("a.pack"), pack2 = temp.path().getChildFile ("b.pack");
    const auto wav = temp.path().getChildFile ("kick.wav"), zip = temp.path().getChildFile ("Night Kit.zip");
    // Each file holds just one letter, so the expected results cannot depend on what is inside a
    // pack or zip.
    for (const auto& file : { pack, pack2, wav, zip })
        file.replaceWithText ("x");
    juce::StringArray packsDropped, foldersDropped;
    f.page.onDropPacks = [&] (const juce::StringArray& files) { packsDropped = files; };
    f.page.onDropFolders = [&] (const juce::StringArray& files) { foldersDropped = files; };
    // The lands text names the callbacks that ran, joined by a plus, with packs first whatever the
    // order of the files. It is empty when the drop is refused.
    struct Case { const char* name; juce::StringArray files; bool interested; const char* lands; };
    const Case cases[] = {
        { "a folder", { folder.getFullPathName() }, true, "folders" },
        { "packs only", { pack.getFullPathName(), pack2.getFullPathName() }, true, "packs" },
        { "a folder with a pack: each goes its own way", { folder.getFullPathName(), pack.getFullPathName() }, true, "packs+folders" },
        { "a kit export's zip", { zip.getFullPathName() }, true, "packs" },
        { "a sound file is no kit: the page does not take it", { wav.getFullPathName() }, false, "" },
        { "a pack with a sound file", { pack.getFullPathName(), wav.getFullPathName() }, false, "" },
        { "a pack that is not there", { temp.path().getChildFile ("gone.pack").getFullPathName() }, false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        packsDropped.clear();
        foldersDropped.clear();
        EXPECT_EQ (f.page.isInterestedInFileDrag (c.files), c.interested);
        // JUCE asks for interest before it sends an enter. The test sends the enter for refused
        // files too, so the page must hold to its own answer and show no target.
        f.page.fileDragEnter (c.files, 500, 200);
        EXPECT_EQ (f.page.fileDragOver(), c.interested);
        if (c.interested)
        {
            // Along the target's top edge: the dots on paper, the cards beneath covered.
            const auto shot = test::snapshot (f.page);
            // Two pixel rows are read, 5 px and 2 px below the list's top. The first must cross
            // the dots; the second must be plain paper at all 760 places from 240 to 999, so a
            // single pixel of a card showing through gives 759 and fails.
            int dots = 0, bare = 0;
            for (int x = 240; x < 1000; ++x)
            {
                dots += test::near (shot.getPixelAt (x, f.model.listTop + 5), juce::Colour (0xffece1c6), 20) ? 0 : 1;
                bare += test::near (shot.getPixelAt (x, f.model.listTop + 2), juce::Colour (0xffece1c6), 2) ? 1 : 0;
            }
            EXPECT_GT (dots, 60);
            EXPECT_EQ (bare, 760);
            f.page.filesDropped (c.files, 500, 200);
        }
        else
            f.page.fileDragExit (c.files);
        // A drop and an exit must each end the drag by themselves, as an accepted case here gets
        // no exit call.
        EXPECT_FALSE (f.page.fileDragOver());
        juce::StringArray landed;
        if (! packsDropped.isEmpty())
            landed.add ("packs");
        if (! foldersDropped.isEmpty())
            landed.add ("folders");
        const auto lands = landed.joinIntoString ("+");
        EXPECT_EQ (lands, juce::String (c.lands));
    }
}

// On a full EXPLORE view a card's strip says what its click does: a kit not on this device
// downloads; a downloading kit's card and an installed one open the kit.
TEST (SoundBrowserExplore, aGridCardsStripDoesWhatItSays)
{
    Gui gui;
    ExploreFixture f;
    f.model.openExploreSection (2, {});
    // Lists rather than single strings, so that a second call shows up: two requests would read
    // "remote,remote".
    juce::StringArray asked, stopped;
    f.page.onDownload = [&] (const juce::String& id) { asked.add (id); };
    f.page.onCancelDownload = [&] (const juce::String& id) { stopped.add (id); };
    // Finds a card by its kit's name and gives its grid index with a point on its strip. The strip
    // lies at the foot of a square as wide as the card: a card 200 px wide at y 100 gives y 280.
    // The layout is read anew on each call, so the result fits the section just opened. A missing
    // kit gives index -1.
    const auto stripOf = [&] (const juce::String& name) {
        for (int i = 0; i < (int) f.model.explore->grid.size(); ++i)
        {
            const auto& card = f.model.explore->grid[(size_t) i];
            if (f.model.kits[(size_t) card.kit].name == name)
                return std::pair<int, juce::Point<int>> { i, { f.page.listOnPage (card.bounds).getCentreX(),
                                                               f.page.listOnPage (card.bounds).getY() + card.bounds.getWidth() - 20 } };
        }
        return std::pair<int, juce::Point<int>> { -1, {} };
    };
    struct Case { const char* name; const char* kit; Model::Region region; const char* help; const char* downloads; const char* stops; };
    const Case cases[] = {
        { "not on this device", "Remote", Model::exploreTileAction, "DOWNLOAD KIT", "remote", "" },
        { "downloading: the card opens", "Installing", Model::exploreTile, "OPEN KIT", "", "" },
        { "on this device: the card opens", "Lanes Kit", Model::exploreTile, "OPEN KIT", "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        asked.clear();
        stopped.clear();
        // The case before may have left a kit open, so the section is opened again to bring the
        // grid back.
        f.model.openExploreSection (2, {});
        const auto [tile, at] = stripOf (c.kit);
        ASSERT_GE (tile, 0);
        const auto hit = f.page.regionAt (at);
        EXPECT_EQ (hit.region, c.region);
        EXPECT_EQ (f.page.hoverText (hit), c.help);
        test::clickAt (f.page, at);
        EXPECT_EQ (asked.joinIntoString (","), c.downloads);
        // Empty in all the cases: clicking the card of a running download must open the kit and
        // never cancel it.
        EXPECT_EQ (stopped.joinIntoString (","), c.stops);
        // A kit opens exactly when the click landed on the card's tile region, not on its action.
        EXPECT_EQ (f.model.openKitKey.isNotEmpty(), c.region == Model::exploreTile);
    }
}

// A maker's name opens every kit of that maker: under a featured card, under a grid card, and
// in the head of a kit opened from EXPLORE; a kit's own maker line elsewhere is no link.
TEST (SoundBrowserExplore, makerLinksOpenTheMakersKits)
{
    Gui gui;
    ExploreFixture f;
    // Set before the shelf is opened, because the cards and maker links are laid out from the kits
    // at that point.
    f.model.kits[2].creator = "Ana";
    f.model.kits[2].featured = 1;
    f.model.openShelf (Model::exploreShelf);
    ASSERT_NE (f.model.explore, nullptr);
    const auto links = f.model.explore->makers;
    // The link keeps the maker's name as written, while the help text and the title show it in
    // capitals.
    const auto ana = std::find_if (links.begin(), links.end(), [] (const soundbrowser::MakerLink& l) { return l.maker == "Ana"; });
    ASSERT_NE (ana, links.end()) << "the featured card's maker line is a link";
    const auto at = f.page.listOnPage (ana->bounds).getCentre();
    const auto hit = f.page.regionAt (at);
    EXPECT_EQ (hit.region, Model::exploreCreator) << "the name, not the card under it";
    EXPECT_EQ (f.page.hoverText (hit), "SEE ANA'S KITS");
    test::clickAt (f.page, at);
    EXPECT_EQ (f.model.exploreCategory, 7);
    EXPECT_EQ (f.model.exploreArgument, "Ana");
    EXPECT_EQ (f.model.headTitle, "ANA");

    // On the maker's page each grid card names the maker; its kit opens with a maker line that
    // leads back to the maker's page.
    ASSERT_FALSE (f.model.explore->grid.empty());
    ASSERT_FALSE (f.model.explore->makers.empty()) << "a grid card's maker is a link too";
    const auto tile = f.model.explore->grid[0];
    // Cutting the height down to the width aims at the middle of the card's upper square, away
    // from the maker's name, which is a link of its own.
    test::clickAt (f.page, f.page.listOnPage (tile.bounds.withHeight (tile.bounds.getWidth())).getCentre());
    ASSERT_EQ (f.model.openKitKey, f.model.kits[(size_t) tile.kit].key);
    const auto maker = f.page.headKeys().maker;
    ASSERT_FALSE (maker.isEmpty()) << "the head's maker line";
    EXPECT_EQ (f.page.regionAt (maker.getCentre()).region, Model::creatorLink);
    EXPECT_EQ (f.page.hoverText (f.page.regionAt (maker.getCentre())), "SEE ANA'S KITS");
    // Cleared by hand, since the category is already 7 here: only then does the 7 checked below
    // prove that the click set it.
    f.model.exploreCategory = 0;
    test::clickAt (f.page, maker.getCentre());
    EXPECT_TRUE (f.model.openKitKey.isEmpty());
    EXPECT_EQ (f.model.exploreCategory, 7);
    EXPECT_EQ (f.model.exploreArgument, "Ana");

    f.model.openShelf (Model::libraryShelf);
    // This kit has a maker, so the empty rectangle below comes from the shelf it was opened on,
    // not from a missing name.
    f.model.openKit (f.model.kits[2].key, -1, true);
    EXPECT_TRUE (f.page.headKeys().maker.isEmpty()) << "outside EXPLORE the head's line is no link";
}

// A collab kit is credited to its maker with the house, and its maker link spans that credit;
// any other kit keeps its byline.
TEST (SoundBrowserExplore, aCollabKitIsCreditedToItsMakerWithTheHouse)
{
    Gui gui;
    ExploreFixture f;
    // The blanks around the name are on purpose: both the credit and the link must come out
    // without them.
    f.model.kits[2].creator = " Ana ";
    f.model.kits[2].featured = 1;
    f.model.kits[2].collab = true;
    f.model.kits[3].creator = "Moss";
    f.model.kits[3].featured = 1;
    f.model.kits[3].collab = false;
    // The sign between the names is outside ASCII, so the expected text is given as UTF-8 bytes
    // and decoded explicitly.
    EXPECT_EQ (soundbrowser::makerCredit (f.model, f.model.kits[2]), juce::String::fromUTF8 ("ANA \xc3\x97 TOLVA"));
    EXPECT_EQ (soundbrowser::makerCredit (f.model, f.model.kits[3]), "BY MOSS");
    // A copy, so the model's own kit keeps its maker for the rest of the test. A name of blanks
    // only counts as no maker, even with collab set.
    auto nobody = f.model.kits[2];
    nobody.creator = "  ";
    EXPECT_TRUE (soundbrowser::makerCredit (f.model, nobody).isEmpty()) << "a collab without a maker has no credit";

    f.model.openShelf (Model::exploreShelf);
    ASSERT_NE (f.model.explore, nullptr);
    const auto& links = f.model.explore->makers;
    const auto ana = std::find_if (links.begin(), links.end(), [] (const soundbrowser::MakerLink& l) { return l.maker == "Ana"; });
    ASSERT_NE (ana, links.end());
    const auto credit = soundbrowser::makerCredit (f.model, f.model.kits[2]);
    // Measured in the font of the credit line plus 2 px, so a link that covered the maker's name
    // alone would be too narrow.
    EXPECT_EQ (ana->bounds.getWidth(), fonts::textWidth (fonts::boldCaption (10.0f), credit) + 2);
    const auto at = f.page.listOnPage (ana->bounds).getCentre();
    // The whole credit is clickable, yet the help names the maker only.
    EXPECT_EQ (f.page.hoverText (f.page.regionAt (at)), "SEE ANA'S KITS");
}
