/*
 * Checks SoundBrowserModel without any window: each test gives it a library, moves through
 * shelves, kits, searches or menus, and reads back the titles, cells and pixel bounds it has laid
 * out. Cells and headers refer to kits and sounds by index into the model's own vectors, so tests
 * look names up through that index. Callbacks such as onRebuilt and onShowMenu are replaced by
 * recorders, which show whether a setter did any work. The library is either a synthetic one of a
 * chosen size or a few kits built by the helpers below.
 */
#include <gtest/gtest.h>
#include "LibraryFixture.h"
#include "ui/toolkit/Fonts.h"

using namespace dusker;
using Model = SoundBrowserModel;

namespace
{
// The key is the pack id plus ":k", and it is this key, not the pack id, that openKit and
// setStarredKits are given. The default genre "dusker" is shown as BOOM BAP.
Model::Kit kit (const juce::String& pack, const juce::String& name, juce::StringArray genres = { "dusker" })
{
    Model::Kit k;
    k.packId = pack;
    k.key = pack + ":k";
    k.name = name;
    k.genres = genres;
    return k;
}

// The id joins pack and sample, as in "a:s0". Recent sounds and collections refer to sounds by
// this id.
Model::Sound sound (const juce::String& pack, const juce::String& sample, const juce::String& name, int kind, int choice = 0)
{
    Model::Sound s;
    s.packId = pack;
    s.id = pack + ":" + sample;
    s.name = name;
    s.kind = kind;
    s.choice = choice;
    return s;
}

// A cell's index points into m.kits and says nothing about the cell's own place on the shelf.
juce::StringArray kitNames (const Model& m, const std::vector<Model::Cell>& cells)
{
    juce::StringArray names;
    for (const auto& c : cells)
        names.add (m.kits[(size_t) c.index].name);
    return names;
}

juce::StringArray columnTitles (const Model& m)
{
    juce::StringArray titles;
    for (const auto& c : m.kindShelves)
        titles.add (c.title);
    return titles;
}

// Takes the library by value so that its vectors can be moved into the model.
void load (Model& m, test::SyntheticLibrary lib)
{
    m.setLibrary (std::move (lib.kits), std::move (lib.sounds));
}
} // namespace

TEST (SoundBrowserSearch, QueriesOverASyntheticLibrary)
{
    Model m;
    load (m, test::makeSyntheticLibrary (40, 14)); // 560 sounds
    m.openShelf (Model::libraryShelf);

    // A firstHeaderKit of -1 means there is no first header to check.
    struct Case { const char* query; const char* title; const char* subtitle; int headers; int firstHeaderKit; };
    // Every word of a query has to match, in any order. Matching kits give a kit count and no
    // headers, while matching sounds give one header for each kit. "cymbals" finds two sounds in
    // each of 40 kits, so 80 sounds stand under 40 headers.
    const Case cases[] = {
        { "   ", "LIBRARY", "40 KITS", 0, -1 },               // only spaces: no search
        { "kit 39", "RESULTS", "1 KIT", 0, -1 },
        { "fi lo", "RESULTS", "13 KITS", 0, -1 },              // the words of "LO-FI", any order
        { "boom", "RESULTS", "14 KITS", 0, -1 },
        { "cl hat", "RESULTS", "40 SOUNDS", 40, 0 },           // kind labels are searched
        { "sound 13 ambiance", "RESULTS", "40 SOUNDS", 40, 0 },
        { "cymbals", "RESULTS", "80 SOUNDS", 40, 0 },          // the group word: ride and crash
        { "nothing like it", "RESULTS", "", 0, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.query);
        m.setSearchText (c.query);
        EXPECT_EQ (m.headTitle, c.title);
        EXPECT_EQ (m.headSubtitle, c.subtitle);
        EXPECT_EQ ((int) m.sectionHeaders.size(), c.headers);
        if (c.firstHeaderKit >= 0)
        {
            EXPECT_EQ (m.sectionHeaders[0].index, c.firstHeaderKit);
        }
    }

    // Sections list the kits on this device first, then the others.
    m.setSearchText ("cl hat");
    // Kit 2 is the first that is not on this device, so 27 kits, at headers 0 to 26, stand before
    // it. Availability 0 marks a kit that is here.
    EXPECT_EQ (m.sectionHeaders[27].index, 2);
    EXPECT_EQ (m.kits[(size_t) m.sectionHeaders[26].index].availability, 0);
}

TEST (SoundBrowserSearch, ChipsStopAtTheRightEdgeButTheSubtitleCountsEveryKit)
{
    Model m;
    load (m, test::makeSyntheticLibrary (40, 1));
    m.setSearchText ("kit");
    EXPECT_EQ (m.headSubtitle, "40 KITS");
    ASSERT_FALSE (m.searchKitChips.empty());
    EXPECT_LT (m.searchKitChips.size(), 40u);
    // The chips end at 48 + 44 = 92, and the list starts below them.
    EXPECT_EQ (m.listTop, 100);
    // Follows the row from its left edge. A chip is as wide as its name plus 56, with 6 between
    // chips, and none may reach past 1078.
    int x = 222;
    const auto font = fonts::display (20.0f);
    for (const auto& chip : m.searchKitChips)
    {
        EXPECT_EQ (chip.bounds, juce::Rectangle<int> (x, 48, fonts::textWidth (font, m.kits[(size_t) chip.index].name) + 56, 44));
        x += chip.bounds.getWidth() + 6;
        EXPECT_LE (chip.bounds.getRight(), 1078);
    }
    // Measures the first kit that got no chip. It would cross the edge, which proves that the row
    // ended for want of room and not too early.
    const int next = fonts::textWidth (font, m.kits[m.searchKitChips.size()].name) + 56;
    EXPECT_GT (x + next, 1078);
}

TEST (SoundBrowserSearch, EightMatchesMakeARowOfSevenAndOneAndTheNextHeaderStartsSixBelow)
{
    Model m;
    std::vector<Model::Kit> kits { kit ("a", "First"), kit ("b", "Second") };
    std::vector<Model::Sound> sounds;
    // Eight matches in the first kit overflow one row by a single cell, and the match in the
    // second kit adds another section.
    for (int i = 0; i < 8; ++i)
        sounds.push_back (sound ("a", "s" + juce::String (i), "Thud " + juce::String (i), 0));
    sounds.push_back (sound ("b", "x", "Thud b", 1));
    m.setLibrary (std::move (kits), std::move (sounds));
    m.setSearchText ("thud");
    ASSERT_EQ (m.sectionHeaders.size(), 2u);
    EXPECT_EQ (m.sectionCounts, (std::vector<int> { 8, 1 }));
    // Cells are 117 wide and 121 apart. An eighth would start at 222 + 7 * 121 = 1069, past the
    // 1068 where the section header ends.
    EXPECT_EQ (m.soundCells[6].bounds, juce::Rectangle<int> (222 + 6 * 121, 28, 117, 34));
    EXPECT_EQ (m.soundCells[7].bounds, juce::Rectangle<int> (222, 28 + 38, 117, 34));
    EXPECT_EQ (m.sectionHeaders[1].bounds, juce::Rectangle<int> (222, 28 + 38 + 38 + 6, 846, 24));
    // Adds up from the top: 28 for the first header, two rows of 38, the gap of 6, 28 for the
    // second header and one row of 38, which is 176.
    EXPECT_EQ (m.contentHeight, 28 + 76 + 6 + 28 + 38);
}

TEST (SoundBrowserOrder, LibraryOrdersAndSources)
{
    Model m;
    std::vector<Model::Kit> kits { kit ("a", "Kit 10"), kit ("b", "kit 2"), kit ("c", "Alpha"), kit ("d", "Mine") };
    // Kit 10 and Alpha share the time 300 so that the name has to decide between them. Kit 2 was
    // added first but used last, which sends it to opposite ends of the two recent orders.
    kits[0].addedAt = 300;
    kits[1].addedAt = 100; kits[1].usedAt = 900;
    kits[2].addedAt = 300;
    kits[3].addedAt = 200; kits[3].isUser = true; kits[3].genres = {};
    m.setLibrary (std::move (kits), {});
    m.setStarredKits ({ "c:k" });
    m.openShelf (Model::libraryShelf);

    struct Case { Model::Order order; int source; const char* names; };
    // Source 0 shows every kit, 1 leaves out the user's own, 2 shows only those and 3 only the
    // starred. By recent use the times compared are 900 for kit 2, 300 for Alpha and Kit 10, and
    // 200 for Mine.
    const Case cases[] = {
        { Model::aToZ, 0, "Alpha|kit 2|Kit 10|Mine" },               // 2 before 10
        { Model::recentlyAdded, 0, "Alpha|Kit 10|Mine|kit 2" },      // ties by name
        { Model::recentlyUsed, 0, "kit 2|Alpha|Kit 10|Mine" },       // the later of added and used
        { Model::aToZ, 1, "Alpha|kit 2|Kit 10" },
        { Model::aToZ, 2, "Mine" },
        { Model::aToZ, 3, "Alpha" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.names));
        // Setting the field does not lay the cards out again. The last three cases also keep the
        // same order, so the explicit rebuild is what brings the new source into effect.
        m.kitSource = c.source;
        m.setOrder (c.order);
        m.rebuild (true);
        EXPECT_EQ (kitNames (m, m.kitCards).joinIntoString ("|"), c.names);
    }
    // Still shows the last case. The first chip is the source and the second the order, the same
    // numbering showChipMenu uses.
    EXPECT_EQ (m.filterChipLabels, juce::StringArray ({ "STARRED KITS", "A TO Z" }));
    EXPECT_EQ (m.kitCards[0].bounds, juce::Rectangle<int> (222, 4, 162, 216));
}

TEST (SoundBrowserOrder, CardsFillRowsOfFive)
{
    Model m;
    load (m, test::makeSyntheticLibrary (12, 0));
    m.openShelf (Model::libraryShelf);
    ASSERT_EQ (m.kitCards.size(), 12u);
    // Card 6 is the second card of the second row. Cards are 162 wide and 171 apart, so the fifth
    // ends at 222 + 4 * 171 + 162 = 1068 and a sixth would not fit.
    EXPECT_EQ (m.kitCards[6].bounds, juce::Rectangle<int> (222 + 171, 4 + 216, 162, 216));
    // Twelve cards need three rows, the last holding two.
    EXPECT_EQ (m.contentHeight, 4 + 216 * 3);
    EXPECT_EQ (m.headSubtitle, "12 KITS");
}

TEST (SoundBrowserChips, TheMenuAppliesItsChoiceAndNothingOnceTheModelIsGone)
{
    // Declared outside the block because the callback has to outlive the model.
    std::function<void (int)> chosen;
    juce::StringArray items;
    int selected = -1;
    // Starts on an order other than the one chosen below, so a callback that was not called would
    // show.
    Model::Order reported = Model::recentlyUsed;
    {
        Model m;
        load (m, test::makeSyntheticLibrary (6, 0));
        m.openShelf (Model::libraryShelf);
        // Stands in for the menu and keeps its callback, so the test can choose later, even with
        // an index that the menu does not have.
        m.onShowMenu = [&] (const juce::StringArray& i, int s, juce::Rectangle<int>, std::function<void (int)> f) {
            items = i;
            selected = s;
            chosen = std::move (f);
        };
        m.onOrderChanged = [&] (Model::Order o) { reported = o; };
        m.showChipMenu (1, {});
        EXPECT_EQ (items, juce::StringArray ({ "RECENTLY USED", "RECENTLY ADDED", "A TO Z" }));
        EXPECT_EQ (selected, 0);
        // The menu has three items, so 7 becomes 2, A TO Z.
        chosen (7); // clamped
        EXPECT_EQ (m.order, Model::aToZ);
        EXPECT_EQ (reported, Model::aToZ);
        m.showChipMenu (0, {});
        chosen (-3); // a negative choice selects the first
        EXPECT_EQ (m.kitSource, 0);
        // Leaves a menu open while the model is destroyed.
        m.showChipMenu (0, {});
    }
    // The callback has to notice that its model no longer exists. Touching it would be a use after
    // destruction, so the test passes if this call simply returns.
    chosen (2); // the model is gone
    SUCCEED();
}

TEST (SoundBrowserColumns, FixedGroupOrderOrSectionsInFirstMetOrder)
{
    Model m;
    std::vector<Model::Kit> kits { kit ("a", "Plain"), kit ("b", "Built") };
    std::vector<Model::Sound> sounds;
    // The kinds are added out of order, so the fixed column order cannot come from the order of
    // insertion. Fourteen kinds make twelve columns because hats and cymbals take two each.
    for (int kind : { 13, 12, 10, 7, 4, 5, 11, 9, 2, 6, 1, 0, 3, 8 })
        sounds.push_back (sound ("a", "s" + juce::String (kind), "S", kind));
    // One sound with a section is enough to switch the kit from the fixed order to first-met
    // order. Sorted by order, Top comes first and opens TOPS, then Thump opens KICKS and Low joins
    // it.
    auto b1 = sound ("b", "1", "Low", 0); b1.order = 2;
    auto b2 = sound ("b", "2", "Top", 2); b2.order = 0; b2.section = "tops";
    auto b3 = sound ("b", "3", "Thump", 0); b3.order = 1;
    sounds.insert (sounds.end(), { b1, b2, b3 });
    m.setLibrary (std::move (kits), std::move (sounds));

    m.openKit ("a:k", -1, false);
    EXPECT_EQ (columnTitles (m).joinIntoString (","), "KICKS,SNARES,CLAPS,HATS,CYMBALS,PERCS,RIMS,SHAKERS,BELLS,TOMS,FX,AMBIANCE");
    EXPECT_EQ (m.kindShelves[3].sounds.size(), 2u); // closed and open hat
    EXPECT_EQ (m.shelf, Model::libraryShelf);       // opened by the editor
    EXPECT_EQ (m.viewBottom(), 244 - 18);

    m.openKit ("b:k", 0, true);
    EXPECT_EQ (columnTitles (m).joinIntoString (","), "TOPS,KICKS");
    EXPECT_EQ (m.kindShelves[1].sounds.size(), 2u);
    // The second argument of openKit picks a group, not a column position. Group 0 is KICKS, which
    // stands in column 1 here because TOPS comes before it.
    EXPECT_EQ (m.focusedShelf, 1);
    EXPECT_EQ (m.headTitle, "BUILT");
}

TEST (SoundBrowserColumns, FocusScrollsTheColumnIntoView)
{
    Model m;
    std::vector<Model::Sound> sounds;
    for (int kind = 0; kind < 14; ++kind)
        sounds.push_back (sound ("a", "s" + juce::String (kind), "S", kind));
    m.setLibrary ({ kit ("a", "Wide") }, std::move (sounds));
    m.openKit ("a:k", 11, false); // AMBIANCE, the twelfth column
    EXPECT_EQ (m.focusedShelf, 11);
    // Seven columns of 121 fit side by side. To show the column at index 11 as the last of them,
    // 11 - 6 = 5 columns have to scroll away.
    EXPECT_FLOAT_EQ (m.columnScrollTarget, 5 * 121.0f);
    EXPECT_EQ (m.hoverHelp (Model::columnScrollbar, 2), "DRAG ACROSS 12 CATEGORIES");
}

TEST (SoundBrowserShelves, GenresRecentCollectionsAndStarred)
{
    Model m;
    std::vector<Model::Kit> kits { kit ("a", "A", { "trap" }), kit ("b", "B", { "Jazz" }), kit ("c", "C", { "lofi", "dusker" }) };
    std::vector<Model::Sound> sounds { sound ("a", "1", "One", 0), sound ("b", "2", "Two", 1), sound ("c", "3", "Three", 2) };
    m.setLibrary (std::move (kits), std::move (sounds));
    m.openShelf (Model::libraryShelf);
    // The tabs show display names in alphabetical order after ALL: "dusker" appears as BOOM BAP
    // and "lofi" as LO-FI. Kit C has both genres and so counts for two tabs.
    EXPECT_EQ (m.genreTabLabels, juce::StringArray ({ "ALL", "BOOM BAP", "JAZZ", "LO-FI", "TRAP" }));
    // Tab 0 is ALL, so tab 3 is LO-FI.
    m.chooseGenreTab (3);
    EXPECT_EQ (m.genreFilter, "lofi");
    EXPECT_EQ (kitNames (m, m.kitCards).joinIntoString ("|"), "C");
    // The new source takes effect with the setStarredKits call below, which rebuilds. Only kit A
    // is left, and keeping the LO-FI filter would hide it with no tab to clear it.
    m.kitSource = 3; // nothing starred: one genre left, the filter goes
    m.setStarredKits ({ "a:k" });
    EXPECT_TRUE (m.genreTabLabels.isEmpty());
    EXPECT_TRUE (m.genreFilter.isEmpty());

    // Ids that the library does not hold are skipped, so three recent ids give two cells.
    m.setRecentSounds ({ "b:2", "gone:9", "a:1" });
    m.openShelf (Model::recentShelf);
    EXPECT_EQ (m.headSubtitle, "2 SOUNDS");
    EXPECT_EQ (m.soundCells.size(), 2u);
    EXPECT_EQ (m.cellShowsKit, (std::vector<int> { 1, 1 }));

    // The second argument is the list of saved sounds, which the Starred shelf shows. The
    // collection Mixed also names a sound that is gone, and its count leaves that one out.
    m.setCollections ({ { "c1", "Night Drums", {} }, { "c2", "Mixed", { "a:1", "c:3", "gone:1" } } }, { "a:1", "c:3" });
    m.openCollection ("c1");
    EXPECT_EQ (m.headTitle, "NIGHT DRUMS");
    EXPECT_EQ (m.headByline, "NO SOUNDS YET");
    m.openCollection ("c2");
    EXPECT_EQ (m.headByline, "2 SOUNDS · FROM 2 KITS");

    int rebuilds = 0;
    m.onRebuilt = [&] { ++rebuilds; };
    // The same data again must not cause a rebuild.
    m.setCollections ({ { "c1", "Night Drums", {} }, { "c2", "Mixed", { "a:1", "c:3", "gone:1" } } }, { "a:1", "c:3" });
    EXPECT_EQ (rebuilds, 0);
    // When the open collection disappears, the model falls back to Starred and must not keep the
    // old id.
    m.setCollections ({ { "c1", "Night Drums", {} } }, { "a:1", "c:3" }); // the open one is gone
    EXPECT_FALSE (m.collectionOpenFlag);
    EXPECT_TRUE (m.openCollectionId.isEmpty());
    EXPECT_TRUE (m.starredOpen());
    EXPECT_EQ (m.headTitle, "STARRED");
    EXPECT_EQ (m.headSubtitle, "2 SOUNDS");
    // JAZZ is missing because the saved sounds come from kits A and C only.
    EXPECT_EQ (m.genreTabLabels, juce::StringArray ({ "ALL", "BOOM BAP", "LO-FI", "TRAP" }));
}

TEST (SoundBrowserState, SettersAndNavigationEdgeCases)
{
    Model m;
    load (m, test::makeSyntheticLibrary (3, 14));
    m.openKit ("p1:k", -1, true);
    // The expected report is an empty key, so the start value has to differ from it to prove that
    // the callback ran.
    juce::String reported = "unset";
    m.onOpenKitChanged = [&] (const juce::String& k) { reported = k; };
    auto lib = test::makeSyntheticLibrary (1, 14); // p1 is gone
    m.setLibrary (std::move (lib.kits), std::move (lib.sounds));
    EXPECT_TRUE (m.openKitKey.isEmpty());
    EXPECT_EQ (reported, "");
    EXPECT_EQ (m.shelf, Model::deviceShelf);

    m.setArtistName ("  Mo  ");
    EXPECT_EQ (m.userArtistName, "Mo");
    int rebuilds = 0;
    m.onRebuilt = [&] { ++rebuilds; };
    // The stored name was trimmed to "Mo", so this changes nothing and must not rebuild.
    m.setArtistName ("Mo");
    EXPECT_EQ (rebuilds, 0);

    // New kits are counted among the new items and cannot exceed them: 9 kits with 3 items become
    // 3. A count of -1 items becomes 0 and takes the kits down to 0 with it.
    struct Phone { int items, kits, storedItems, storedKits; };
    for (const auto& p : { Phone { 3, 9, 3, 3 }, Phone { -1, 2, 0, 0 } })
    {
        m.setPhoneCounts (p.items, p.kits);
        EXPECT_EQ (m.phoneNewItems, p.storedItems);
        EXPECT_EQ (m.phoneNewKits, p.storedKits);
    }

    const auto counts = m.soundCountsOf ("p0:k");
    // These indexes are not column positions: hats are at 2 here but in column 3 of an open kit.
    EXPECT_EQ (counts[2], 2); // closed and open hat
    EXPECT_EQ (counts[3], 2); // ride and crash
    EXPECT_EQ (counts[0], 1);
    // An unknown key gives twelve zeros, not an error.
    EXPECT_EQ (m.soundCountsOf ("nope"), (std::array<int, 12> {}));

    bool dismissed = false;
    m.onDismiss = [&] { dismissed = true; };
    // A refused request returns false and must leave onDismiss uncalled.
    EXPECT_FALSE (m.requestDismiss());
    EXPECT_FALSE (dismissed);

    m.openShelf (Model::exploreShelf);
    m.listScroll = 140;
    // Opening a section puts the previous place on the back stack. Going back once has to restore
    // category 0 and leave the stack empty.
    m.openExploreSection (7, "Someone");
    m.exploreBack();
    EXPECT_EQ (m.exploreCategory, 0);
    EXPECT_TRUE (m.exploreBackStack.empty());
}

TEST (SoundBrowserHints, KitHintTexts)
{
    Model m;
    auto lib = test::makeSyntheticLibrary (3, 1);
    m.setLibrary (std::move (lib.kits), std::move (lib.sounds));
    EXPECT_EQ (m.kitHintText(), "PREVIEW / DRAG TO PLACE");
    Model::SoundTarget t;
    t.noLane = false;
    t.laneName = "Kick";
    // Layers count from zero and are shown as letters, so layer 1 is B and layer 2 is C.
    t.layer = 1;
    m.setSoundTarget (t);
    EXPECT_EQ (m.kitHintText(), "REPLACE KICK / B");
    // With addsLayer the sound goes in beside the others, and the hint changes from REPLACE to ADD
    // TO.
    t.addsLayer = true;
    t.layer = 2;
    m.setSoundTarget (t);
    EXPECT_EQ (m.kitHintText(), "ADD TO KICK / C");
    m.openKit ("p2:k", -1, false); // in the catalogue only
    EXPECT_EQ (m.kitHintText(), "DOWNLOAD THE KIT TO HEAR AND USE ITS SOUNDS");
    Model::SyncStatus s;
    // The same kit is still open. Only the sync status changes, and the hint now offers listening
    // before the download.
    s.previewsBeforeDownload = true;
    m.setSyncStatus (s);
    EXPECT_EQ (m.kitHintText(), "HEAR ANY OF THEM · DOWNLOAD TO USE THEM");
}

TEST (SoundBrowserHover, TextsByteForByte)
{
    Model m;
    auto lib = test::makeSyntheticLibrary (6, 14);
    lib.kits[0].isUser = true;
    // The spaces and lower case are there on purpose: the creator link further down has to read DJ
    // ROLL.
    lib.kits[0].creator = " dj roll ";
    m.setLibrary (std::move (lib.kits), std::move (lib.sounds));
    m.setStarredKits ({ "p1:k" });
    m.setCollections ({ { "c1", "Night Drums", { "p0:s0" } }, { "c2", "More", { "p0:s0", "p0:s1" } } }, { "p0:s0", "p0:s1", "p0:s2" });
    m.openShelf (Model::libraryShelf);
    // The rail is filled by hand so that the index in each rail case is a place in this list.
    // Index 8 lies one past its end and must give an empty text.
    m.railRows = { { Model::RailRow::sectionRow, Model::libraryShelf, 0, "LIBRARY" },
                   { Model::RailRow::sectionRow, Model::collectionsShelf, 0, "COLLECTIONS" },
                   { Model::RailRow::starredRow, 0, 0, {} }, { Model::RailRow::newCollectionRow, 0, 0, {} },
                   { Model::RailRow::collectionRow, 0, 0, {} }, { Model::RailRow::categoryRow, 0, 4, {} },
                   { Model::RailRow::sectionRow, Model::exploreShelf, 0, "EXPLORE" },
                   { Model::RailRow::sectionRow, Model::recentShelf, 0, "RECENT" } };
    // Cards follow the chosen order, not the library's, so the cards of kits 0 and 1 are looked up
    // by kit index.
    const int card0 = (int) (std::find_if (m.kitCards.begin(), m.kitCards.end(), [] (auto& c) { return c.index == 0; }) - m.kitCards.begin());
    const int card1 = (int) (std::find_if (m.kitCards.begin(), m.kitCards.end(), [] (auto& c) { return c.index == 1; }) - m.kitCards.begin());

    // Each case names a region, an index within it and the exact text. An empty text means that
    // there is no help to show, as for a region number the model does not handle.
    struct Case { const char* name; Model::Region region; int index; const char* text; };
    const std::vector<Case> library = {
        { "library row", Model::railRow, 0, "EVERY KIT YOU HAVE" },
        { "collections row", Model::railRow, 1, "YOUR STARS AND COLLECTIONS" },
        { "starred row", Model::railRow, 2, "THE SOUNDS YOU STARRED" },
        { "new collection", Model::railRow, 3, "MAKE A NEW COLLECTION" },
        { "collection", Model::railRow, 4, "OPEN COLLECTION" },
        { "collabs", Model::railRow, 5, "MADE WITH PRODUCERS" },
        { "explore row", Model::railRow, 6, "EVERY KIT TOLVA OFFERS" },
        { "recent row", Model::railRow, 7, "CHOOSE LIBRARY SECTION" },
        { "past the rows", Model::railRow, 8, "" },
        { "fold folded", Model::railFold, 6, "UNFOLD EXPLORE" },
        { "back", Model::headBack, 0, "BACK TO LIBRARY" },
        { "action without kit", Model::headAction, 0, "" },
        { "own card menu", Model::cardMenu, card0, "EDIT THIS KIT" },
        { "card menu", Model::cardMenu, card1, "KIT OPTIONS" },
        { "starred card", Model::cardStar, card1, "TAKE IT OUT OF STARRED KITS" },
        { "card star", Model::cardStar, card0, "STAR THIS KIT" },
        { "card", Model::kitCard, card0, "OPEN KIT" },
        { "chip 0", Model::filterChip, 0, "WHICH KITS TO SHOW" },
        { "chip 1", Model::filterChip, 1, "CHOOSE THE ORDER" },
        { "dismiss", Model::dismissTab, 0, "CLOSE THE LIBRARY / ESC" },
        { "view", Model::viewToggle, 0, "SEE MORE AT ONCE" },
        { "import", Model::importButton, 0, "ADD FOLDERS OR KIT FILES" },
        { "done", Model::done, 0, "BACK TO THE CONSOLE" },
        { "artist", Model::artistButton, 0, "YOUR NAME ON EVERY KIT YOU MAKE" },
        { "not listed", (Model::Region) 23, 0, "" },
    };
    for (const auto& c : library)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (m.hoverHelp (c.region, c.index), c.text);
    }

    struct Phone { int items, kits; const char* text; };
    // Items include kits, so 2 items with 2 kits are all kits, while 3 items with 1 kit are a
    // mixture and get the text without a number.
    for (const auto& p : { Phone { 1, 0, "A NEW SOUND FROM YOUR PHONE" }, Phone { 4, 0, "4 NEW SOUNDS FROM YOUR PHONE" },
                           Phone { 3, 1, "NEW FROM YOUR PHONE" }, Phone { 1, 1, "A NEW KIT FROM YOUR PHONE" },
                           Phone { 2, 2, "2 NEW KITS FROM YOUR PHONE" } })
    {
        m.setPhoneCounts (p.items, p.kits);
        EXPECT_EQ (m.hoverHelp (Model::railRow, 0), p.text);
    }

    m.openShelf (Model::collectionsShelf);
    EXPECT_EQ (m.hoverHelp (Model::railFold, 1), "FOLD COLLECTIONS");
    // Starred shows p0's three saved sounds: s0 in two collections, s1 in one, s2 in none.
    std::map<juce::String, int> cellOf;
    // Maps sound ids to cells so that the checks do not depend on the order in which Starred lists
    // them.
    for (int i = 0; i < (int) m.soundCells.size(); ++i)
        cellOf[m.sounds[(size_t) m.soundCells[(size_t) i].index].id] = i;
    EXPECT_EQ (m.hoverHelp (Model::soundSave, cellOf["p0:s0"]), "SAVED IN 2 COLLECTIONS");
    EXPECT_EQ (m.hoverHelp (Model::soundSave, cellOf["p0:s1"]), "SAVED IN MORE");
    EXPECT_EQ (m.hoverHelp (Model::soundSave, cellOf["p0:s2"]), "TAKE IT OUT OF SAVED");
    EXPECT_EQ (m.hoverHelp (Model::soundCell, cellOf["p0:s2"]), "PREVIEW / DRAG TO PLACE");

    m.openCollection ("c1");
    EXPECT_EQ (m.hoverHelp (Model::headBack, 0), "BACK TO STARRED");
    EXPECT_EQ (m.hoverHelp (Model::headAction, 0), "PUT IT ON YOUR LANES");
    EXPECT_EQ (m.hoverHelp (Model::headCover, 0), "COLLECTION OPTIONS");
    // The collection holds only p0:s0, so cell 0 is that sound, and the text counts both of its
    // collections.
    EXPECT_EQ (m.hoverHelp (Model::soundSave, 0), "SAVED IN 2 COLLECTIONS");

    m.openKit ("p0:k", -1, false);
    EXPECT_EQ (m.hoverHelp (Model::headAction, 0), "LOAD KIT");
    EXPECT_EQ (m.hoverHelp (Model::creatorLink, 0), "SEE DJ ROLL'S KITS");
    // Kit p2 is not on this device, so the same regions now speak of downloading.
    m.openKit ("p2:k", -1, false);
    EXPECT_EQ (m.hoverHelp (Model::headAction, 0), "DOWNLOAD KIT");
    EXPECT_EQ (m.hoverHelp (Model::soundCell, 0), "DOWNLOAD KIT TO USE SOUND");
    // The help follows the action number stored for a button, not the button's place: button 1
    // holds action 3 and button 2 holds action 6.
    m.aboutActions = { 0, 3, 6 };
    EXPECT_EQ (m.hoverHelp (Model::aboutButton, 1), "UPDATE KIT");
    EXPECT_EQ (m.hoverHelp (Model::aboutButton, 2), "REMOVE DOWNLOADED KIT");

    m.setRollWithPick (true, { "p1:k" }, 0xff123456);
    m.openShelf (Model::libraryShelf);
    // Picking kits to roll with leaves fewer cards, so the earlier card positions no longer hold
    // and are looked up again.
    std::map<int, int> cardOf;
    for (int i = 0; i < (int) m.kitCards.size(); ++i)
        cardOf[m.kitCards[(size_t) i].index] = i;
    EXPECT_EQ (m.hoverHelp (Model::kitCard, cardOf[1]), "TAKE OUT OF THE ROLL");
    EXPECT_EQ (m.hoverHelp (Model::kitCard, cardOf[3]), "ROLL WITH THIS KIT");
    // Uses count because the [] operator would add kit 2 to the map and return card 0.
    EXPECT_EQ (cardOf.count (2), 0u); // roll-with lists only kits on this device

    m.exploreGenres = { "lofi", "dusker", "trap" };
    m.exploreCreators = { "Ana Li" };
    // Genre ids are shown by their display names, so "dusker" reads BOOM BAP here too.
    EXPECT_EQ (m.hoverHelp (Model::exploreGenre, 0), "SEE EVERY LO-FI KIT");
    EXPECT_EQ (m.hoverHelp (Model::exploreGenre, 1), "SEE EVERY BOOM BAP KIT");
    EXPECT_EQ (m.hoverHelp (Model::exploreProducer, 0), "SEE ANA LI'S KITS");
}

// The search chip opens its kit, so its help says so (not "PREVIEW SOUND").
TEST (SoundBrowserHover, TheSearchKitChipSaysWhatTheClickDoes)
{
    Model m;
    load (m, test::makeSyntheticLibrary (3, 1));
    m.setSearchText ("kit");
    ASSERT_FALSE (m.searchKitChips.empty());
    EXPECT_EQ (m.hoverHelp (Model::searchKitChip, 0), "OPEN KIT");
    // This word matches sounds, so the results come as sections with headers that can be hovered.
    m.setSearchText ("sound");
    ASSERT_FALSE (m.sectionHeaders.empty());
    EXPECT_EQ (m.hoverHelp (Model::searchHeader, 0), "OPEN SOUND GROUP");
}

// The head's star key stars or unstars the open kit, so its help says which (not "SAVE CURRENT KIT").
TEST (SoundBrowserHover, TheHeadStarSaysWhatTheClickDoes)
{
    Model m;
    load (m, test::makeSyntheticLibrary (3, 1));
    const auto key = m.kits[0].key;
    m.openKit (key, -1, true);
    EXPECT_EQ (m.hoverHelp (Model::headStar, 0), "STAR THIS KIT");
    m.setStarredKits ({ key });
    EXPECT_EQ (m.hoverHelp (Model::headStar, 0), "TAKE IT OUT OF STARRED KITS");
    // With no kit open there is nothing to star, so the help goes away even though the kit stays
    // starred.
    m.closeKit();
    EXPECT_EQ (m.hoverHelp (Model::headStar, 0), "");
}
