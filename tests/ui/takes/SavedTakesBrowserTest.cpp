// The saved-takes browser on its own: places and search, the order, the grid's columns, the
// save tile and the empty texts, the pointer and the keys, and the disc pictures it keeps.
#include "../UiTestSupport.h"
#include "MessageLoop.h"
#include "ui/takes/SavedTakesBrowser.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// Times count back from a fixed moment, so the order does not depend on when the test runs; a
// larger number is an older take. The path is just built here, no file is written.
takes::SavedTake entry (const juce::String& name, const juce::String& crate, int minutesAgo)
{
    takes::SavedTake t;
    t.name = name;
    t.crate = crate;
    t.file = juce::File ("/tmp/tolva-browser-test").getChildFile (crate).getChildFile (name + ".ds9");
    t.modified = juce::Time (2026, 0, 1, 12, 0) - juce::RelativeTime::minutes (minutesAgo);
    t.bpm = 92.4;
    t.pattern.lanes.resize (2);
    return t;
}

// Listed out of order on purpose. Newest first they are Night Ride, Crisp, LoFi Morning, Banger,
// Dusty, and the tests below rely on these positions 0 to 4. Crisp, LoFi Morning and Banger count
// as My takes through their empty, TAKES and takes crates.
std::vector<takes::SavedTake> someTakes()
{
    return { entry ("Dusty", "Lofi Beats", 30), entry ("LoFi Morning", "TAKES", 10), entry ("Banger", "takes", 20),
             entry ("Crisp", "", 5), entry ("Night Ride", "Lofi Beats", 1) };
}

// The shown entries are indices into the full list, in display order, so reading the names through
// them checks the filter and the sort at once.
juce::StringArray shownNames (const SavedTakesBrowser& b)
{
    juce::StringArray names;
    for (const int i : b.shownEntries())
        names.add (b.listed()[(size_t) i].name);
    return names;
}

// JUCE has to be running before the browser is built and until it is gone, so its initialiser is
// the first member. The two vectors grow together: an index in one belongs to the same index in
// the other.
struct BrowserFixture : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    SavedTakesBrowser browser;
    std::vector<juce::File> putOn;
    std::vector<bool> patternOnly;
    int closed = 0;

    void SetUp() override
    {
        // At this width the grid is 960 - 246 = 714 px, which gives six columns of 109 px, so all
        // five takes stand in one row.
        browser.setBounds (0, 0, 960, 560);
        browser.onPutOn = [this] (juce::File f, bool only) { putOn.push_back (f); patternOnly.push_back (only); };
        browser.onClose = [this] { ++closed; };
        // Crates come from the folder list as well as from the takes, which is how a crate without
        // takes gets its place in the sidebar.
        browser.setEntries (someTakes(), { "Empty Crate", "TAKES" });
    }
    // Sends the press without a release, so the tests expect the browser to act on mouse down.
    void click (juce::Point<int> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        browser.mouseDown (test::mouseAt (browser, p.x, p.y, mods));
    }
    // The field reports its changes through the message loop; posted after them, this runs last.
    static void settle()
    {
        // The flag is shared with the posted callback, so it stays valid even if the wait gives up
        // before the callback has run.
        auto done = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([done] { *done = true; });
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([done] { return *done; }));
    }
    void searchFor (const juce::String& text)
    {
        browser.search().setText (text, true);
        settle();
    }
    void key (int code, juce::ModifierKeys mods = {}) { browser.keyPressed (juce::KeyPress (code, mods, 0)); }
};
} // namespace

TEST_F (BrowserFixture, PlacesAndSearchPickTheirTakesNewestFirst)
{
    // A crate folder named takes in any case is My takes, never a crate of its own.
    EXPECT_EQ (browser.crateNames(), (std::vector<juce::String> { "Empty Crate", "Lofi Beats" }));
    // The sidebar rows are all takes at 1, My takes at 2, then the crates by name: Empty Crate at
    // 3 and Lofi Beats at 4.
    struct Case
    {
        const char* name;
        int row;                 // sidebar row clicked, -1 none
        const char* search;
        juce::StringArray shown;
    };
    // Search ignores case and looks at the place as well as the name: "lofi" finds LoFi Morning by
    // its name and the other two by their crate. "my takes" occurs in no name or crate folder, so
    // those hits come from the label the place is shown under.
    const Case cases[] = {
        { "all takes, newest first", 1, "", { "Night Ride", "Crisp", "LoFi Morning", "Banger", "Dusty" } },
        { "my takes: empty, TAKES and takes", 2, "", { "Crisp", "LoFi Morning", "Banger" } },
        { "one crate", 3, "", {} },
        { "the other crate", 4, "", { "Night Ride", "Dusty" } },
        { "search by name or by the crate's name", 1, "lofi", { "Night Ride", "LoFi Morning", "Dusty" } },
        { "a search inside a crate stays in it", 4, "ride", { "Night Ride" } },
        { "and finds nothing of another place", 3, "crisp", {} },
        { "search for the place label My takes", 1, "my takes", { "Crisp", "LoFi Morning", "Banger" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The old search is cleared before the row is clicked, so a case does not inherit the
        // filter of the one before it.
        searchFor ({});
        click (browser.sidebarRow (c.row).getCentre());
        searchFor (c.search);
        EXPECT_EQ (shownNames (browser), c.shown);
    }
}

TEST_F (BrowserFixture, TheAToZTabOrdersByName)
{
    ASSERT_EQ (browser.sortTabs().size(), 2u);
    click (browser.sortTabs()[1].getCentre());
    EXPECT_EQ (shownNames (browser), (juce::StringArray { "Banger", "Crisp", "Dusty", "LoFi Morning", "Night Ride" }));
    // Going back to the first tab must bring the order by time back, so both tabs are tried from
    // the other's state.
    click (browser.sortTabs()[0].getCentre());
    EXPECT_EQ (shownNames (browser).joinIntoString (","), "Night Ride,Crisp,LoFi Morning,Banger,Dusty");
}

TEST_F (BrowserFixture, EqualTimesFallBackToTheNameThenTheFile)
{
    // Gives the take a file name unrelated to its own name, so that a tie settled by the file can
    // be told from one settled by the name.
    auto same = [] (const juce::String& name, const juce::String& file, int minutesAgo)
    {
        auto t = entry (name, "", minutesAgo);
        t.file = t.file.getSiblingFile (file);
        return t;
    };
    // Zed is newest and leads. The other three share a time: beat and Beat are equal without
    // regard to case, so their files decide, a2 before b. Crisp comes last by name although its
    // file a would sort first.
    browser.setEntries ({ same ("beat", "b.ds9", 10), same ("Crisp", "a.ds9", 10), same ("Beat", "a2.ds9", 10),
                          same ("Zed", "z.ds9", 1) },
                        {});
    click (browser.sidebarRow (1).getCentre());
    const auto files = [this]
    {
        juce::StringArray names;
        for (const int i : browser.shownEntries())
            names.add (browser.listed()[(size_t) i].file.getFileName());
        return names.joinIntoString (",");
    };
    EXPECT_EQ (files(), "z.ds9,a2.ds9,b.ds9,a.ds9") << "newest first; equal times by name, then by file";
    click (browser.sortTabs()[1].getCentre());
    EXPECT_EQ (files(), "a2.ds9,b.ds9,a.ds9,z.ds9") << "A-Z ignores the times";
}

TEST_F (BrowserFixture, ColumnsAreTheCountWhoseTileIsNearest112)
{
    struct Case
    {
        int browserWidth, columns, tile;
    };
    // The grid is the browser's width less 246.
    const Case cases[] = { { 246 + 112, 1, 112 }, { 246 + 236, 2, 112 }, { 246 + 482, 4, 111 },
                           { 246 + 300, 3, 92 }, { 246 + 1, 1, 1 }, { 246 + 610, 5, 112 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.browserWidth);
        browser.setSize (c.browserWidth, 560);
        EXPECT_EQ (browser.columns(), c.columns);
        EXPECT_EQ (browser.tileWidth(), c.tile);
        // The index equal to the column count is the first tile of the second row. Rows are the
        // tile's width plus 50 px apart, so 162 px for a tile of 112.
        EXPECT_EQ (browser.tileBounds (c.columns).getY(), browser.gridBounds().getY() + c.tile + 50) << "the next row";
    }
}

TEST_F (BrowserFixture, TheSaveTileComesFirstAndTheEmptyTextsOnlyWithoutIt)
{
    struct Case
    {
        const char* name;
        bool saveTile;
        bool empty;
        const char* search;
        bool expectSaveTile;
    };
    // The save tile depends on there being a save action and no search text, not on whether there
    // are takes.
    const Case cases[] = {
        { "an empty store shows the save tile alone", true, true, "", true },
        { "without a save action the grid may be empty", false, true, "", false },
        { "a search hides the save tile", true, false, "zzz", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The explicit function type gives both arms of the choice a common type; the null arm
        // takes away the action left by the case before.
        browser.onSaveTake = c.saveTile ? std::function<void (juce::String, juce::Rectangle<int>)> ([] (juce::String, juce::Rectangle<int>) {})
                                        : nullptr;
        browser.setEntries (c.empty ? std::vector<takes::SavedTake>() : someTakes(), {});
        searchFor (c.search);
        EXPECT_EQ (browser.saveTileShown(), c.expectSaveTile);
    }

    juce::String savedTo;
    juce::Rectangle<int> disc;
    browser.onSaveTake = [&] (juce::String crate, juce::Rectangle<int> at) { savedTo = crate; disc = at; };
    // The browser asks for this text and adds the place to it, which makes the full hover text
    // checked below.
    browser.saveLabel = [] { return juce::String ("SAVE TAKE 3"); };
    searchFor ({});
    // No crate folders are given here, so Lofi Beats, known from its takes, is at row 3 and not at
    // row 4. The save tile takes position 0 and pushes Night Ride, the crate's newest take, to
    // position 1.
    browser.setEntries (someTakes(), {});
    click (browser.sidebarRow (3).getCentre()); // Lofi Beats
    EXPECT_EQ (browser.hoverTextAt (browser.tileBounds (0).getCentre()), "SAVE TAKE 3 TO LOFI BEATS");
    EXPECT_EQ (browser.hoverTextAt (browser.tileBounds (1).getCentre()), "PUT NIGHT RIDE ON");
    click (browser.tileBounds (0).getCentre());
    EXPECT_EQ (savedTo, "Lofi Beats");
    const int tw = browser.tileWidth();
    // The callback gets the square of the disc, not the whole tile: with tiles of 109 px it is 103
    // px wide.
    EXPECT_EQ (disc, juce::Rectangle<int> (225, 55, tw - 6, tw - 6));
    click (browser.sidebarRow (2).getCentre());
    EXPECT_EQ (browser.hoverTextAt (browser.tileBounds (0).getCentre()), "SAVE TAKE 3 TO MY TAKES");
    click (browser.tileBounds (0).getCentre());
    // For My takes the callback gets the folder name TAKES, while the hover text shows the label.
    // The two must not be mixed up when saving.
    EXPECT_EQ (savedTo, "TAKES");
}

TEST_F (BrowserFixture, ClicksAndKeysPutTakesOn)
{
    const int cols = browser.columns();
    // With at least two columns tiles 0 and 1 are neighbours in one row, which the Left key below
    // needs. Without a save action the takes start at tile 0, so tile 1 is Crisp.
    ASSERT_GE (cols, 2);
    click (browser.tileBounds (1).getCentre());
    ASSERT_EQ (putOn.size(), 1u);
    EXPECT_EQ (putOn.back().getFileNameWithoutExtension(), "Crisp");
    EXPECT_FALSE (patternOnly.back());

    key (juce::KeyPress::leftKey);
    EXPECT_EQ (putOn.back().getFileNameWithoutExtension(), "Night Ride");
    // Night Ride is already the first take, so this key has nowhere to go. A take is put on when
    // the selection moves, and the count stays at two.
    key (juce::KeyPress::leftKey);
    EXPECT_EQ (putOn.size(), 2u) << "no move, nothing put on again";
    key (juce::KeyPress::endKey);
    EXPECT_EQ (putOn.back().getFileNameWithoutExtension(), "Dusty");
    // The count is taken after End has put Dusty on, so any further call made by Down would show.
    const auto before = putOn.size();
    key (juce::KeyPress::downKey);
    EXPECT_EQ (putOn.size(), before) << "Down on the last row keeps the last take";
    key (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (patternOnly.back()) << "Shift+Return puts its pattern only";

    // Right-click anywhere on a tile selects it and anchors its menu at its options button.
    juce::File menuFor;
    juce::Rectangle<int> anchor;
    // The menu is left to the callback, which gets the take's file and the rectangle to open at.
    // That rectangle is the options button wherever on the tile the click fell.
    browser.onTakeMenu = [&] (juce::File f, juce::Rectangle<int> a) { menuFor = f; anchor = a; };
    click (browser.tileBounds (2).getCentre(), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (menuFor.getFileNameWithoutExtension(), "LoFi Morning");
    EXPECT_EQ (anchor, browser.moreButton (2));
    EXPECT_EQ (browser.selectedTake(), menuFor);

    // Typing starts a search; Escape in the field closes the browser and keeps the text.
    browser.keyPressed (juce::KeyPress ('n', {}, 'n'));
    EXPECT_EQ (browser.search().getText(), "n");
    // The letter is in the field at once, but the list follows through the message loop, so it is
    // read after settling. An n occurs in Night Ride, LoFi Morning and Banger, and in neither the
    // names nor the places of the other two.
    settle();
    EXPECT_EQ (shownNames (browser), (juce::StringArray { "Night Ride", "LoFi Morning", "Banger" }));
    // The key goes to the field itself, as it would while the user is typing there.
    browser.search().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    settle();
    EXPECT_EQ (closed, 1);
    EXPECT_EQ (browser.search().getText(), "n");
    // Returning false leaves the key unused, so it can travel on to whatever handles Space outside
    // the browser.
    EXPECT_FALSE (browser.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey))) << "Space plays on";
}

TEST_F (BrowserFixture, ADeletedSelectionMovesToTheTakeNowInItsPlace)
{
    click (browser.tileBounds (2).getCentre()); // LoFi Morning, position 2
    auto list = someTakes();
    // Index 1 of the unsorted list is LoFi Morning. Without it the shown order is Night Ride,
    // Crisp, Banger, Dusty, so position 2 now holds Banger.
    list.erase (list.begin() + 1);
    browser.setEntries (list, {});
    EXPECT_EQ (browser.selectedTake().getFileNameWithoutExtension(), "Banger");
    // A crate that is gone sends the browser back to all takes.
    click (browser.sidebarRow (3).getCentre());
    ASSERT_EQ (browser.currentMode(), SavedTakesBrowser::crate);
    // With no take in Lofi Beats and no folder given for it, the crate being shown no longer
    // exists.
    browser.setEntries ({ entry ("Crisp", "", 5) }, {});
    EXPECT_EQ (browser.currentMode(), SavedTakesBrowser::allTakes);
    EXPECT_EQ (browser.selectedTake().getFileNameWithoutExtension(), "Crisp");
}

TEST_F (BrowserFixture, DiscPicturesAreKeptUpTo48)
{
    std::vector<takes::SavedTake> many;
    // One take more than the cache holds, each with its own name and file.
    for (int i = 0; i < 49; ++i)
        many.push_back (entry ("Take " + juce::String (i), "", i));
    // The 1200 px grid takes ten columns, so the 49 tiles make five rows and fit well inside the
    // height. All of them are painted in one snapshot.
    browser.setSize (246 + 1200, 4000); // every tile in view
    browser.setEntries (many, {});
    (void) test::snapshot (browser);
    EXPECT_EQ (browser.discCacheSize(), 1u) << "the 49th picture emptied the cache before it was kept";
    (void) test::snapshot (browser);
    // This painting starts with one picture kept and may empty the cache again on the way, so the
    // limit is checked and not an exact count.
    EXPECT_LE (browser.discCacheSize(), 48u);
}

TEST_F (BrowserFixture, HoverTextsNameWhatAClickDoes)
{
    // Row 0 gets its hover text from this flag, so it is set before the cases are read.
    browser.newPackWaiting = true;
    struct Case
    {
        juce::Point<int> at;
        const char* text;
    };
    // With two crates at rows 3 and 4, the row for a new crate is 5. The last point lies 6 px
    // right of the first tile, in the middle of the 12 px gap, where a click does nothing and no
    // text is shown.
    const Case cases[] = {
        { browser.sidebarRow (0).getCentre(), "A NEW TAKE PACK WAITS" },
        { browser.sidebarRow (1).getCentre(), "" },
        { browser.sidebarRow (5).getCentre(), "MAKE A NEW CRATE" },
        { browser.sortTabs()[0].getCentre(), "NEWEST FIRST" },
        { browser.sortTabs()[1].getCentre(), "IN ORDER OF NAME" },
        { browser.moreButton (0).getCentre(), "TAKE OPTIONS" },
        { browser.tileBounds (0).getCentre(), "PUT NIGHT RIDE ON" },
        { { browser.tileBounds (0).getRight() + 6, browser.tileBounds (0).getCentreY() }, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (browser.hoverTextAt (c.at), juce::String (c.text));
    }
}
} // namespace dusker
