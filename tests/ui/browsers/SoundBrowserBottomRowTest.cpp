// The sound browser's bottom row: which of TRY AGAIN, DOWNLOAD ALL, UPDATE, IMPORT… and NEW KIT
// stand on which list, where they go, their hover lines and what their clicks call.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "../UiTestSupport.h"
#include "ui/browsers/LibraryKey.h"

using namespace dusker;
using Region = SoundBrowserModel::Region;

namespace
{
// Declared first in each test, so it is destroyed last and JUCE outlives the page and its images.
struct Gui
{
    juce::ScopedJuceInitialiser_GUI gui;
};

// The page with its bottom row's callbacks bound to recorders: a click leaves the callback's name
// in calls. Its status, two packs to download and one to update, is the starting point that the
// tests vary.
struct RowFixture : test::SoundBrowserPageFixture
{
    juce::StringArray calls;
    juce::Rectangle<int> importAnchor;

    RowFixture()
    {
        // The callbacks hold this, so a fixture has to stay where it was built and must not be
        // copied or moved.
        page.onImport = [this] (juce::Rectangle<int> r) { calls.add ("import"); importAnchor = r; };
        page.onNewKit = [this] { calls.add ("new kit"); };
        page.onDownloadAll = [this] { calls.add ("download all"); };
        page.onUpdateAll = [this] { calls.add ("update all"); };
        page.onRetrySync = [this] { calls.add ("retry"); };
        SoundBrowserModel::SyncStatus sync;
        sync.connected = true;
        sync.downloadable = 2;
        sync.updatesReady = 1;
        model.setSyncStatus (sync);
    }

    // The labels keep the order of bottomButtons, which runs from the rightmost button leftwards.
    juce::StringArray texts() const
    {
        juce::StringArray t;
        for (const auto& b : page.bottomButtons())
            t.add (b.text);
        return t;
    }
};
} // namespace

TEST (SoundBrowserBottomRow, whichButtonsStandOnWhichList)
{
    Gui gui;
    struct Case
    {
        const char* name;
        std::function<void (RowFixture&)> setUp;
        juce::StringArray texts;
    };
    // The ellipsis and the middle dot lie outside ASCII, so these labels have to be built with
    // fromUTF8.
    const auto import = juce::String::fromUTF8 ("IMPORT\xe2\x80\xa6");
    // The remote and too-big kits are still to fetch (940 MB); the installing one is on its way.
    const auto all = juce::String::fromUTF8 ("DOWNLOAD ALL \xc2\xb7 940 MB");
    const Case cases[] = {
        // Four buttons would reach into the view toggle: NEW KIT is left out.
        { "library list", [] (RowFixture&) {}, { all, "UPDATE 1 PACK", import } },
        { "one pack to fetch",
          [] (RowFixture& f) {
              auto s = f.model.syncStatus;
              // A single pack turns ALL into IT, and without the update button there is room for
              // NEW KIT again.
              s.downloadable = 1;
              s.updatesReady = 0;
              f.model.setSyncStatus (s);
          },
          { juce::String::fromUTF8 ("DOWNLOAD IT \xc2\xb7 940 MB"), import, "NEW KIT" } },
        { "two kits of one pack: its size once",
          [] (RowFixture& f) {
              auto kits = f.model.kits;
              // The copy keeps its pack and size and changes only its key and name. Counted per
              // kit, the total would grow to 940 + 40 = 980 MB; it must stay at 940.
              auto second = kits[4]; // Remote, 40 MB
              second.key = "remote:second";
              second.name = "Remote Two";
              kits.push_back (second);
              f.model.setLibrary (std::move (kits), std::vector<SoundBrowserModel::Sound> (f.model.sounds));
          },
          { all, "UPDATE 1 PACK", import } },
        { "nothing to fetch or update",
          [] (RowFixture& f) { f.model.setSyncStatus ({}); },
          { import, "NEW KIT" } },
        { "failed sync: TRY AGAIN first",
          [] (RowFixture& f) {
              auto s = f.model.syncStatus;
              // A message while no sync is running is what brings TRY AGAIN. With the update
              // button gone all four fit, as TRY AGAIN is the narrower of the two.
              s.message = "THE LIBRARY COULD NOT BE REACHED";
              s.updatesReady = 0;
              f.model.setSyncStatus (s);
          },
          { "TRY AGAIN", all, import, "NEW KIT" } },
        { "no retry while it syncs",
          [] (RowFixture& f) {
              auto s = f.model.syncStatus;
              s.message = "THE LIBRARY COULD NOT BE REACHED";
              // The message is still set, so it is the running sync alone that takes TRY AGAIN
              // away.
              s.syncing = true;
              s.updatesReady = 0;
              f.model.setSyncStatus (s);
          },
          { all, import, "NEW KIT" } },
        { "explore shelf: only TRY AGAIN",
          [] (RowFixture& f) {
              // The counts still offer downloads and an update here, so it is the shelf that keeps
              // those buttons off the row.
              auto s = f.model.syncStatus;
              s.message = "THE LIBRARY COULD NOT BE REACHED";
              f.model.setSyncStatus (s);
              f.model.openShelf (SoundBrowserModel::exploreShelf);
          },
          { "TRY AGAIN" } },
        { "recent shelf", [] (RowFixture& f) { f.model.openShelf (SoundBrowserModel::recentShelf); }, {} },
        { "searching", [] (RowFixture& f) { f.model.setSearchText ("boom"); }, {} },
        { "a kit open", [] (RowFixture& f) { f.model.openKit ("own-kit:k", -1, true); }, {} },
        { "roll-with picking", [] (RowFixture& f) { f.model.setRollWithPick (true, {}, 0xffc43b22); }, {} },
        { "no import or new kit bound",
          [] (RowFixture& f) {
              // A button whose callback is null is left out rather than shown dead.
              f.page.onImport = nullptr;
              f.page.onNewKit = nullptr;
          },
          { all, "UPDATE 1 PACK" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a fresh fixture, so no shelf, search or status carries over to the next.
        RowFixture f;
        c.setUp (f);
        // Comparing the joined labels checks their order too, and a failure prints the whole row.
        // A list with no buttons joins to an empty string.
        EXPECT_EQ (f.texts().joinIntoString ("|"), c.texts.joinIntoString ("|"));
    }
}

TEST (SoundBrowserBottomRow, buttonsRunLeftwardsFromTheRightEdgeAndSkipWhatDoesNotFit)
{
    Gui gui;
    RowFixture f;
    const auto buttons = f.page.bottomButtons();
    ASSERT_EQ (buttons.size(), 3u);
    // The page is 1100 by 700 and the row keeps 22 px from its right edge, so the first button
    // ends at 1078.
    int right = 1100 - 22;
    for (const auto& b : buttons)
    {
        SCOPED_TRACE (b.text);
        EXPECT_EQ (b.bounds.getRight(), right) << "8 px apart, the first one rightmost";
        EXPECT_EQ (b.bounds.getY(), 700 - 30);
        EXPECT_EQ (b.bounds.getHeight(), 26);
        // The toggle is 168 px wide and centred, from 466 to 634. Buttons must stay 16 px clear of
        // it, so none may start left of 650.
        EXPECT_GE (b.bounds.getX(), (1100 - 168) / 2 + 184) << "clear of the view toggle";
        right = b.bounds.getX() - 8;
    }
    // On a narrower page the wide DOWNLOAD ALL no longer fits after TRY AGAIN, but the
    // narrower buttons after it are still tried at the same place.
    auto s = f.model.syncStatus;
    s.message = "THE LIBRARY COULD NOT BE REACHED";
    f.model.setSyncStatus (s);
    // The limit moves to 266 + 184 = 450. With the same 22 px margin the row ends at 678, which
    // leaves 228 px for the buttons.
    f.page.setSize (700, 700);
    const auto narrow = f.page.bottomButtons();
    juce::StringArray placed;
    for (const auto& b : narrow)
    {
        placed.add (b.text);
        EXPECT_GE (b.bounds.getX(), (700 - 168) / 2 + 184) << b.text;
    }
    EXPECT_TRUE (placed.contains ("TRY AGAIN"));
    EXPECT_FALSE (placed.contains (juce::String::fromUTF8 ("DOWNLOAD ALL \xc2\xb7 940 MB")));
    // A second button beside TRY AGAIN shows that one which does not fit is passed over and does
    // not end the row.
    EXPECT_GE (placed.size(), 2) << placed.joinIntoString ("|");
}

TEST (SoundBrowserBottomRow, hoverLinesAndClicks)
{
    Gui gui;
    RowFixture f;
    auto s = f.model.syncStatus;
    s.message = "THE LIBRARY COULD NOT BE REACHED";
    // With nothing to download the widest button goes, and the four buttons tested here all find
    // room.
    s.downloadable = 0;
    f.model.setSyncStatus (s);
    struct Case { Region region; const char* hover; const char* call; };
    const Case cases[] = {
        { SoundBrowserModel::retrySync, "RETRY LIBRARY CONNECTION", "retry" },
        { SoundBrowserModel::updatePacks, "UPDATE INSTALLED PACKS", "update all" },
        { SoundBrowserModel::importButton, "ADD FOLDERS OR KIT FILES", "import" },
        { SoundBrowserModel::newKit, "START A KIT OF YOUR OWN", "new kit" },
    };
    juce::String hoverLine;
    f.page.onHoverHelp = [&] (const juce::String& t) { hoverLine = t; };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.call);
        const auto r = f.page.bottomButton (c.region);
        // A button that is not on the row has empty bounds, and their centre would be no place to
        // hover or click.
        ASSERT_FALSE (r.isEmpty());
        EXPECT_EQ (f.page.regionAt (r.getCentre()).region, c.region);
        f.page.mouseMove (test::mouseAt (f.page, r.getCentreX(), r.getCentreY()));
        EXPECT_EQ (hoverLine, c.hover);
        // Cleared before each click, so the comparison also fails if one click calls two things.
        f.calls.clear();
        test::clickAt (f.page, r.getCentre());
        EXPECT_EQ (f.calls.joinIntoString ("|"), c.call);
    }
    EXPECT_EQ (f.importAnchor, f.page.bottomButton (SoundBrowserModel::importButton)) << "the menu opens under its button";
}

TEST (SoundBrowserBottomRow, eachButtonIsDrawnAsItsKey)
{
    Gui gui;
    RowFixture f;
    // At this width the buttons may run from 1378 down to 616 + 184 = 800. Those 578 px hold all
    // four at once, where the usual page's 428 px do not.
    f.page.setSize (1400, 700);
    struct Case { Region region; juce::uint32 colour; int icon; };
    const Case cases[] = {
        { SoundBrowserModel::downloadAll, 0xff191309, librail::downloadIcon },
        { SoundBrowserModel::updatePacks, 0xff191309, librail::circledDownloadIcon },
        { SoundBrowserModel::importButton, 0xffefe6cf, librail::noIcon },
        { SoundBrowserModel::newKit, 0xffefe6cf, librail::plusIcon },
    };
    const auto shot = f.page.createComponentSnapshot (f.page.getLocalBounds(), true, 1.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.region);
        const auto r = f.page.bottomButton (c.region);
        ASSERT_FALSE (r.isEmpty());
        juce::String text;
        // The label is taken from the row itself, so this test is about the look and not the
        // wording.
        for (const auto& b : f.page.bottomButtons())
            if (b.region == c.region)
                text = b.text;
        // A key's face is opaque: inside it the page shows exactly the key, whatever lies behind.
        juce::Image key (juce::Image::ARGB, f.page.getWidth(), f.page.getHeight(), true);
        {
            juce::Graphics g (key);
            librail::paintKey (g, r.toFloat(), text, juce::Colour (c.colour), false, c.icon);
        }
        // The outer 3 px are left out, since the key was painted on an empty image and its edge
        // may let the page behind show through.
        EXPECT_EQ (test::differingPixels (shot, key, r.reduced (3, 3)), 0);
    }
}

TEST (SoundBrowserBottomRow, downloadAllStartsTheDiscOfTheFirstCardItFetches)
{
    Gui gui;
    RowFixture f;
    const auto r = f.page.bottomButton (SoundBrowserModel::downloadAll);
    ASSERT_FALSE (r.isEmpty());
    test::clickAt (f.page, r.getCentre());
    // The callback bound here only records its name, so the disc checked next must have been
    // started by the page itself.
    EXPECT_EQ (f.calls.joinIntoString ("|"), "download all");
    // The installing kit is already on its way; the failed one comes next and, of unknown size, fits.
    EXPECT_EQ (f.page.disc().kitKey, "failed:k");
}
