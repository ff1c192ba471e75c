// The sound browser page's search box, the open kit's head keys, its ABOUT view and the panel's
// own keys (dismiss tab, EXPAND / COMPACT VIEW, the slide and size stepped by hand), driven by
// synthetic key and mouse events.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "../UiTestSupport.h"
#include "MessageLoop.h"
#include "online/LibrarySync.h"
#include "ui/browsers/LibraryKey.h"

using namespace dusker;
using Region = SoundBrowserModel::Region;

namespace
{
// Runs the message loop until a callback posted now has been called. Messages posted earlier are
// delivered before it, so a pending change from the text field has arrived by then. The flag is
// held by shared_ptr because the callback owns a copy of it and may outlive this call.
void settle()
{
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    testsupport::runMessageLoopUntil ([done] { return *done; });
}

struct Gui
{
    juce::ScopedJuceInitialiser_GUI gui;
};

// Keys typed into the field; the field tells of its change through the message loop.
void type (juce::TextEditor& field, const juce::String& text)
{
    // The keys go straight to the field, so it needs no keyboard focus. The loop is run once after
    // the last character, and the callers then see the whole text searched.
    for (auto c : text)
        field.keyPressed (juce::KeyPress ((int) c, 0, c));
    settle();
}

// Finds the first kit of that name, or -1. The callers cast the result to an index without a
// check, so the name they pass must be in the library.
int kitIndex (const SoundBrowserModel& model, const juce::String& name)
{
    for (int i = 0; i < (int) model.kits.size(); ++i)
        if (model.kits[(size_t) i].name == name)
            return i;
    return -1;
}

// The fixture's own kit as one the user built, without an artist, open with its editing on.
void openOwnBuiltKit (test::SoundBrowserPageFixture& f)
{
    // The kits are changed in a copy and handed back through setLibrary. Looking the index up in
    // the model works for the copy too, since both have the same order until then.
    auto kits = f.model.kits;
    kits[(size_t) kitIndex (f.model, "Own Kit")].isBuilt = true;
    kits[(size_t) kitIndex (f.model, "Own Kit")].creator = {};
    f.model.setLibrary (std::move (kits), std::vector<SoundBrowserModel::Sound> (f.model.sounds));
    f.model.setOwnKitEditing (true);
    // Opened last, so the head is laid out from the changed kit with editing already on.
    f.model.openKit ("own-kit:k", -1, true);
}
} // namespace

TEST (SoundBrowserSearch, typingFiltersTheResultsAndTheClearKeyEmptiesTheBox)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    auto& field = f.page.searchBox();
    EXPECT_EQ (field.getBounds(), juce::Rectangle<int> (51, 20, 120, 28)) << "inside the box, right of its magnifier";
    EXPECT_TRUE (f.page.clearSearchButton().isEmpty()) << "no clear key with nothing searched";

    type (field, "crack");
    EXPECT_EQ (f.model.searchText, "crack");
    EXPECT_TRUE (f.model.kitCards.empty());
    ASSERT_EQ (f.model.sectionHeaders.size(), 1u) << "one kit's sounds matched";
    // A header's index points into the model's kits, while a cell's index points into its sounds,
    // so each is looked up in its own list.
    EXPECT_EQ (f.model.kits[(size_t) f.model.sectionHeaders[0].index].name, "Own Kit");
    ASSERT_EQ (f.model.soundCells.size(), 1u);
    EXPECT_EQ (f.model.sounds[(size_t) f.model.soundCells[0].index].name, "Crack");
    EXPECT_EQ (f.model.headTitle, "RESULTS");
    EXPECT_EQ (f.model.headSubtitle, "1 SOUND");

    const auto clear = f.page.clearSearchButton();
    // The key starts 2 px right of the field, which ends at 51 + 120 = 171, and is centred on its
    // height: 20 + (28 - 18) / 2 = 25.
    EXPECT_EQ (clear, juce::Rectangle<int> (173, 25, 18, 18));
    juce::String hoverLine;
    f.page.onHoverHelp = [&] (const juce::String& t) { hoverLine = t; };
    f.page.mouseMove (test::mouseAt (f.page, clear.getCentreX(), clear.getCentreY()));
    EXPECT_EQ (hoverLine, "CLEAR SEARCH");
    test::clickAt (f.page, clear.getCentre());
    EXPECT_EQ (field.getText(), "");
    EXPECT_EQ (f.model.searchText, "");
    EXPECT_EQ (f.model.kitCards.size(), 7u) << "the library grid is back";
}

TEST (SoundBrowserSearch, kitChipsAndSectionHeadersOpenTheirKit)
{
    Gui gui;
    struct Case { const char* name; const char* query; Region region; };
    const Case cases[] = {
        { "kit chip", "own", SoundBrowserModel::searchKitChip },
        { "section header", "boom", SoundBrowserModel::searchHeader },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::SoundBrowserPageFixture f;
        // Starting on another shelf gives the later check its meaning: the click itself has to
        // bring the model back to the library.
        f.model.openShelf (SoundBrowserModel::recentShelf);
        type (f.page.searchBox(), c.query);
        juce::Point<int> at;
        if (c.region == SoundBrowserModel::searchKitChip)
        {
            ASSERT_FALSE (f.model.searchKitChips.empty());
            at = f.model.searchKitChips[0].bounds.getCentre();
        }
        else
        {
            ASSERT_FALSE (f.model.sectionHeaders.empty());
            // A header's bounds are in the list's coordinates and must go through listOnPage
            // before a click, whereas a chip's bounds are used on the page as they are. The point
            // lies 40 px in and 12 px down from the header's corner.
            at = f.page.listOnPage (f.model.sectionHeaders[0].bounds).getTopLeft().translated (40, 12);
        }
        EXPECT_EQ (f.page.regionAt (at).region, c.region);
        test::clickAt (f.page, at);
        EXPECT_EQ (f.model.openKitKey, "own-kit:k");
        EXPECT_EQ (f.model.shelf, (int) SoundBrowserModel::libraryShelf) << "the kit opens on the library";
        EXPECT_EQ (f.page.searchBox().getText(), "") << "the box follows the model's cleared search";
    }
}

TEST (SoundBrowserSearch, ctrlFIsTheBoxsKeyAndEscapeInItDismisses)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    // commandModifier is Ctrl on Windows and Linux and Cmd on macOS. The result tells whether the
    // page took the key: false lets a plain F travel on to others.
    EXPECT_TRUE (f.page.keyPressed (juce::KeyPress ('F', juce::ModifierKeys::commandModifier, 'f')));
    EXPECT_FALSE (f.page.keyPressed (juce::KeyPress ('F', 0, 'f'))) << "a plain F is not the page's";
    int dismissed = 0;
    f.model.onDismiss = [&] { ++dismissed; };
    f.model.setOpenTarget (true);
    f.page.searchBox().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // The count is read only after the loop has run, so a dismissal that the field passes on
    // through a message is counted as well.
    settle();
    EXPECT_EQ (dismissed, 1);
}

TEST (SoundBrowserHead, theActionKeySaysAndDoesWhatTheKitNeeds)
{
    Gui gui;
    // One row is a kit, an optional change to it, the text on its action key, the hover line and
    // the call its click makes. An empty text means that the kit has no action key at all.
    struct Case
    {
        const char* kit;
        std::function<void (SoundBrowserModel::Kit&)> change;
        juce::String text, hover, call;
    };
    // The separator is not ASCII, and a juce::String made from a plain char pointer expects ASCII,
    // so the bytes go through fromUTF8.
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    // Using a kit passes its key, such as own-kit:k, but downloading and cancelling pass the id
    // without the suffix, such as own-kit. Installing and Lanes Kit come twice, with and without a
    // change: waiting alters only the text and still cancels, and without an update ready Lanes
    // Kit loses its key.
    const Case cases[] = {
        { "Own Kit", {}, "USE KIT", "LOAD KIT", "use own-kit:k" },
        { "Remote", {}, "DOWNLOAD KIT" + dot + "40 MB", "DOWNLOAD KIT", "download remote" },
        { "Too Big", {}, "NEEDS 900 MB" + dot + "200 MB FREE", "DOWNLOAD KIT", "download too-big" },
        { "Installing", {}, "DOWNLOADING 40%", "STOP DOWNLOAD", "cancel installing" },
        { "Installing", [] (SoundBrowserModel::Kit& k) { k.waiting = true; }, "WAITING", "STOP DOWNLOAD", "cancel installing" },
        { "Failed", {}, "TRY AGAIN", "TRY THE DOWNLOAD AGAIN", "download failed" },
        { "Lanes Kit", [] (SoundBrowserModel::Kit& k) { k.updateReady = true; }, "UPDATE", "UPDATE KIT", "download lanes-kit" },
        { "Lanes Kit", {}, "", "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kit) + " " + c.text);
        // Each row gets its own page, so neither a changed kit nor an open one carries over to the
        // next.
        test::SoundBrowserPageFixture f;
        // An empty std::function tests false here; calling it would throw.
        if (c.change)
        {
            auto kits = f.model.kits;
            c.change (kits[(size_t) kitIndex (f.model, c.kit)]);
            f.model.setLibrary (std::move (kits), std::vector<SoundBrowserModel::Sound> (f.model.sounds));
        }
        juce::StringArray calls;
        f.page.onUseKit = [&] (const juce::String& key) { calls.add ("use " + key); };
        f.page.onDownload = [&] (const juce::String& id) { calls.add ("download " + id); };
        f.page.onCancelDownload = [&] (const juce::String& id) { calls.add ("cancel " + id); };
        juce::String hoverLine;
        f.page.onHoverHelp = [&] (const juce::String& t) { hoverLine = t; };
        f.model.openKit (f.model.kits[(size_t) kitIndex (f.model, c.kit)].key, -1, true);
        const auto keys = f.page.headKeys();
        EXPECT_EQ (keys.actionText, c.text);
        EXPECT_FALSE (keys.star.isEmpty()) << "a kit that is not built has its star";
        EXPECT_FALSE (keys.about.isEmpty());
        EXPECT_EQ (keys.about.getRight(), 1078);
        if (c.text.isEmpty())
        {
            EXPECT_TRUE (keys.action.isEmpty());
            // Without a key there is nothing to hover or click, but the star and ABOUT have been
            // checked by now.
            continue;
        }
        EXPECT_EQ (keys.action.getX(), keys.star.getX() + 34);
        f.page.mouseMove (test::mouseAt (f.page, keys.action.getCentreX(), keys.action.getCentreY()));
        EXPECT_EQ (hoverLine, c.hover);
        test::clickAt (f.page, keys.action.getCentre());
        // The calls are joined and compared as a whole, so a second call or one to the wrong
        // callback fails just as a missing one does.
        EXPECT_EQ (calls.joinIntoString ("|"), c.call);
    }
}

TEST (SoundBrowserHead, theStarKeyStarsTheOpenKit)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    juce::StringArray starred;
    f.page.onStarKit = [&] (const juce::String& key) { starred.add (key); };
    f.model.openKit ("remote:k", -1, true);
    const auto star = f.page.headKeys().star;
    ASSERT_FALSE (star.isEmpty());
    EXPECT_EQ (f.page.regionAt (star.getCentre()).region, SoundBrowserModel::headStar);
    EXPECT_EQ (f.page.hoverText ({ SoundBrowserModel::headStar, 0 }), "STAR THIS KIT");
    test::clickAt (f.page, star.getCentre());
    EXPECT_EQ (starred.joinIntoString ("|"), "remote:k");
}

TEST (SoundBrowserHead, anOwnBuiltKitHasNameAndArtistButtonsAndNoStar)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    openOwnBuiltKit (f);
    // The flag is true for the artist and false for the name; the rectangle is the clicked
    // button's place on the page.
    std::vector<std::pair<bool, juce::Rectangle<int>>> edits;
    f.page.onEditKitText = [&] (bool artist, juce::Rectangle<int> r) { edits.push_back ({ artist, r }); };
    const auto keys = f.page.headKeys();
    EXPECT_TRUE (keys.star.isEmpty());
    EXPECT_TRUE (keys.about.isEmpty()) << "an own kit's details are its workbench";
    ASSERT_FALSE (keys.name.isEmpty());
    ASSERT_FALSE (keys.artist.isEmpty());
    EXPECT_EQ (keys.name.getPosition(), juce::Point<int> (302, 9));
    EXPECT_EQ (keys.artist.getPosition(), juce::Point<int> (302, 30));
    EXPECT_EQ (f.page.hoverText ({ SoundBrowserModel::artistButton, 0 }), "YOUR NAME ON EVERY KIT YOU MAKE");
    test::clickAt (f.page, keys.name.getCentre());
    test::clickAt (f.page, keys.artist.getCentre());
    ASSERT_EQ (edits.size(), 2u);
    EXPECT_FALSE (edits[0].first);
    EXPECT_EQ (edits[0].second, keys.name);
    EXPECT_TRUE (edits[1].first);
}

TEST (SoundBrowserHead, theUseKitKeyOfAnOwnKitClearsItsNameAndArtistPlaceholder)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    openOwnBuiltKit (f);
    // The helper emptied the kit's creator, which leaves the byline empty. Without this the test
    // would not cover the placeholder, whose button must also stay clear of the action key.
    ASSERT_TRUE (f.model.headByline.isEmpty()) << "the artist line shows its placeholder";
    const auto keys = f.page.headKeys();
    ASSERT_EQ (keys.actionText, "USE KIT");
    EXPECT_FALSE (keys.action.intersects (keys.artist)) << keys.action.toString() << " over " << keys.artist.toString();
    EXPECT_FALSE (keys.action.intersects (keys.name)) << keys.action.toString() << " over " << keys.name.toString();
    EXPECT_EQ (keys.action.getY(), 14);
}

TEST (SoundBrowserAbout, theAboutKeyShowsTheKitsDetailsWithTheirKeys)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    auto kits = f.model.kits;
    // This refers into the copied list, so all changes through it have to be made before the list
    // is moved into the model.
    auto& own = kits[(size_t) kitIndex (f.model, "Own Kit")];
    own.isSynced = true;
    own.updateReady = true;
    own.latestVersion = "2.1";
    f.model.setLibrary (std::move (kits), std::vector<SoundBrowserModel::Sound> (f.model.sounds));
    f.model.openKit ("own-kit:k", -1, true);
    ASSERT_FALSE (f.model.soundCells.empty()) << "the kind columns first";
    const auto about = f.page.headKeys().about;
    EXPECT_EQ (f.page.hoverText ({ SoundBrowserModel::aboutKey, 0 }), "KIT DETAILS");
    test::clickAt (f.page, about.getCentre());
    ASSERT_TRUE (f.model.aboutOpen);
    EXPECT_TRUE (f.model.soundCells.empty()) << "the details take the columns' place";
    const auto details = f.page.kitDetails();
    // The loop below indexes three keys, so a different count has to end the test here.
    ASSERT_EQ (details.keys.size(), 3u);
    struct Case { const char* label; const char* hover; const char* call; };
    const Case cases[] = {
        { "UPDATE TO 2.1", "UPDATE KIT", "download own-kit" },
        { "SHOW IN FILE MANAGER", "SHOW KIT FILES", "show own-kit:k" },
        { "REMOVE", "REMOVE DOWNLOADED KIT", "remove own-kit:k" },
    };
    juce::StringArray calls;
    juce::Rectangle<int> removeKey;
    f.page.onDownload = [&] (const juce::String& id) { calls.add ("download " + id); };
    f.page.onShowInFolder = [&] (const juce::String& key) { calls.add ("show " + key); };
    // Removing passes the key's rectangle along with the kit. It is kept beyond the loop to be
    // compared with the third key's place.
    f.page.onRemoveKit = [&] (const juce::String& key, juce::Rectangle<int> r) { calls.add ("remove " + key); removeKey = r; };
    int x = 376;
    for (int i = 0; i < 3; ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.label);
        EXPECT_EQ (details.keys[(size_t) i].label, c.label);
        EXPECT_EQ (details.keys[(size_t) i].bounds.getX(), x) << "keys run from x 376, 8 apart";
        // Each key's start follows from the one before: if the first were 100 px wide from 376,
        // the second would have to start at 484. The widths themselves are left open.
        x = details.keys[(size_t) i].bounds.getRight() + 8;
        // The layout's own bounds serve for the spacing; the click needs the same key in page
        // coordinates.
        const auto r = f.page.detailKeyOnPage (i);
        EXPECT_EQ (f.page.regionAt (r.getCentre()).region, SoundBrowserModel::aboutButton);
        EXPECT_EQ (f.page.hoverText (f.page.regionAt (r.getCentre())), c.hover);
        calls.clear();
        test::clickAt (f.page, r.getCentre());
        EXPECT_EQ (calls.joinIntoString ("|"), c.call);
    }
    EXPECT_EQ (removeKey, f.page.detailKeyOnPage (2)) << "the question opens at the key";
    test::clickAt (f.page, f.page.headKeys().about.getCentre());
    EXPECT_FALSE (f.model.aboutOpen);
    EXPECT_FALSE (f.model.soundCells.empty()) << "ABOUT again brings the columns back";
}

TEST (SoundBrowserAbout, aKitOnTheLanesOrWithAFailedDownloadOffersFewerKeys)
{
    Gui gui;
    struct Case { const char* name; std::function<void (SoundBrowserModel::Kit&)> change; juce::StringArray labels; };
    // Each change starts from a synced kit with an update ready, which alone would give three
    // keys. Taking the key of the kit on the lanes drops the update but keeps the removal. An
    // install error drops all three although both flags stay set. A kit neither synced nor the
    // user's has none.
    const Case cases[] = {
        { "on the lanes: no update", [] (SoundBrowserModel::Kit& k) { k.key = "lanes-kit:k"; }, { "SHOW IN FILE MANAGER", "REMOVE" } },
        { "failed download: no keys", [] (SoundBrowserModel::Kit& k) { k.installError = "The download stopped."; }, {} },
        { "factory kit: no keys", [] (SoundBrowserModel::Kit& k) { k.isSynced = false; k.updateReady = false; }, {} },
        { "own kit: shows its files", [] (SoundBrowserModel::Kit& k) { k.isSynced = false; k.updateReady = false; k.isUser = true; },
          { "SHOW IN FILE MANAGER" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::SoundBrowserPageFixture f;
        // The kit is a copy that the model never hears of: the layout takes it as an argument, so
        // its rows and keys follow the changed copy.
        auto kit = f.model.kits[(size_t) kitIndex (f.model, "Own Kit")];
        kit.isSynced = true;
        kit.updateReady = true;
        kit.latestVersion = "2.1";
        c.change (kit);
        const auto details = soundbrowser::layoutKitDetails (f.model, kit);
        juce::StringArray labels;
        for (const auto& k : details.keys)
            labels.add (k.label);
        // Joining the labels checks their order as well as their presence.
        EXPECT_EQ (labels.joinIntoString ("|"), c.labels.joinIntoString ("|"));
        if (labels.isEmpty())
        {
            EXPECT_EQ (details.contentHeight, 146) << "few rows still take the details' least height";
        }
    }
}

TEST (SoundBrowserAbout, theUpdateKeyIsDarkWithItsCircledArrowAndTheOthersAreGhosts)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    auto kit = f.model.kits[(size_t) kitIndex (f.model, "Own Kit")];
    kit.isSynced = true;
    kit.updateReady = true;
    kit.latestVersion = "2.1";
    const auto details = soundbrowser::layoutKitDetails (f.model, kit);
    ASSERT_EQ (details.keys.size(), 3u);
    // In the order of the layout's keys: update, show files, remove. The two ghosts have a face
    // colour with zero alpha.
    const std::pair<juce::uint32, int> looks[] = { { 0xff191309, librail::circledDownloadIcon },
                                                   { 0x00000000, librail::folderIcon },
                                                   { 0x00000000, librail::binIcon } };
    // First no key is hovered, then the middle one, so the hover look is checked where it belongs
    // and its absence on the neighbours.
    for (const int hovered : { -1, 1 })
    {
        juce::Image shot (juce::Image::ARGB, 1100, 300, true);
        {
            juce::Graphics g (shot);
            soundbrowser::paintKitDetails (g, f.model, kit, details, { 0, 0 }, hovered);
        }
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE (details.keys[(size_t) i].label);
            const auto r = details.keys[(size_t) i].bounds;
            // A key's face is opaque: inside it the details show exactly the key.
            juce::Image key (juce::Image::ARGB, 1100, 300, true);
            {
                juce::Graphics g (key);
                librail::paintKey (g, r.toFloat(), details.keys[(size_t) i].label, juce::Colour (looks[i].first), hovered == i,
                                   looks[i].second);
            }
            // The outer 3 px are left out, because at a key's edge the details' background may
            // show through while the reference picture is transparent there.
            EXPECT_EQ (test::differingPixels (shot, key, r.reduced (3, 3)), 0) << "hovered " << hovered;
        }
    }
}

TEST (SoundBrowserPanel, theDismissTabClosesAndTheToggleExpands)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    f.model.setOpenTarget (true);
    int dismissed = 0;
    f.model.onDismiss = [&] { ++dismissed; };
    const auto tab = f.page.dismissTab();
    EXPECT_EQ (tab, juce::Rectangle<int> (21, 700 - 29, 176, 24));
    EXPECT_EQ (f.page.regionAt (tab.getCentre()).region, SoundBrowserModel::dismissTab);
    EXPECT_EQ (f.page.hoverText ({ SoundBrowserModel::dismissTab, 0 }), "CLOSE THE LIBRARY / ESC");
    test::clickAt (f.page, tab.getCentre());
    EXPECT_EQ (dismissed, 1);

    const auto toggle = f.page.viewToggle();
    // Centred on the 1100 px page, it runs from 466 to 634, on the same line as the dismiss tab.
    EXPECT_EQ (toggle, juce::Rectangle<int> ((1100 - 168) / 2, 700 - 29, 168, 24));
    EXPECT_EQ (f.page.hoverText ({ SoundBrowserModel::viewToggle, 0 }), "SEE MORE AT ONCE");
    int steps = 0;
    f.page.onSizeStep = [&] (bool) { ++steps; };
    test::clickAt (f.page, toggle.getCentre());
    EXPECT_TRUE (f.model.expanded);
    EXPECT_GT (steps, 0) << "the editor hears of the new size";
    EXPECT_EQ (f.page.hoverText ({ SoundBrowserModel::viewToggle, 0 }), "BACK TO THE COMPACT VIEW");
    test::clickAt (f.page, toggle.getCentre());
    EXPECT_FALSE (f.model.expanded);
}

TEST (SoundBrowserPanel, slideAndSizeSteppedByHand)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    // With animation on, the height moves by the milliseconds handed to stepSize, so the test
    // decides how much time has passed and needs no timer.
    f.page.animates = [] { return true; };
    f.page.setHeights (278, 564);
    f.page.setSize (1100, 278);
    f.page.slideOpen (false);
    // 40 steps of 16 ms make 640 ms, more than the slide takes, so the panel is fully closed.
    for (int i = 0; i < 40; ++i)
        f.page.stepSize (16.0f);
    EXPECT_EQ (f.page.visibleHeight(), 0);
    EXPECT_FALSE (f.page.hitTest (10, 10)) << "a closed panel lets clicks through";
    f.page.slideOpen (true);
    // Half of the 340 ms. The movement is eased, so the height is only required to lie strictly
    // between closed and open, not to be exactly 139.
    f.page.stepSize (170.0f);
    const int half = f.page.visibleHeight();
    EXPECT_GT (half, 0);
    EXPECT_LT (half, 278);
    EXPECT_EQ (f.page.regionAt (f.page.dismissTab().getCentre()).region, SoundBrowserModel::none) << "no clicks while it slides";
    // Rows are counted from 0, so with a visible height of half the last row that takes clicks is
    // half - 1.
    EXPECT_TRUE (f.page.hitTest (10, half - 1));
    EXPECT_FALSE (f.page.hitTest (10, half)) << "below the moving edge the clicks reach what lies under";
    // 170 + 200 = 370 ms overshoots the slide's end; the height must stop at 278 and not run past
    // it.
    f.page.stepSize (200.0f);
    EXPECT_EQ (f.page.visibleHeight(), 278) << "open after 340 ms";

    // Expanding eases from 278 to 564 in 340 ms and back in 300 ms.
    struct Case { bool expand; float ms; int low, high; };
    // The rows build on each other on one page: 170 + 180 = 350 ms passes the 340 needed to
    // expand, and 150 + 160 = 310 ms the 300 needed to go back. Where low equals high, the height
    // must be exact.
    const Case cases[] = { { true, 170.0f, 279, 563 }, { true, 180.0f, 564, 564 }, { false, 150.0f, 279, 563 }, { false, 160.0f, 278, 278 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.expand ? "expand " : "compact ") + juce::String (c.ms));
        // Every second row asks again for the size already under way. That must not restart the
        // easing, or 180 ms would leave the height short of 564.
        f.page.setExpanded (c.expand);
        f.page.stepSize (c.ms);
        EXPECT_GE (f.page.visibleHeight(), c.low);
        EXPECT_LE (f.page.visibleHeight(), c.high);
    }
}
