// The LIBRARY row's mark in the rail: the library's state (attention, updates, checking, low
// space), new sounds from the phone, the running download's bar; and that the mark is painted.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "../UiTestSupport.h"
#include "ui/browsers/SoundBrowserRail.h"

using namespace dusker;

namespace
{
// Declared first in each test, so that JUCE outlives the fixtures and the images taken from them.
struct Gui
{
    juce::ScopedJuceInitialiser_GUI gui;
};

// Builds the rail's items straight from the model, without the page, and takes the first one. It
// relies on LIBRARY being the top row, which the test confirms by its label.
soundbrowser::RailItem libraryItem (const SoundBrowserModel& model)
{
    const auto rows = soundbrowser::railRows (model);
    return soundbrowser::railItems (model, rows, false, 0, -1).front();
}
} // namespace

// The mark is the library summary's state, else its low-space flag, and the phone's dot over
// both; its bar is the summary's progress (the first running download).
TEST (SoundBrowserRailMarks, theLibraryRowsMarkFollowsTheLibraryStatus)
{
    Gui gui;
    using Kits = std::vector<SoundBrowserModel::Kit>;
    // Status 0 is no mark, 1 the attention ring, 2 the dot for updates or phone items and 3
    // checking. A progress of -1 means that no bar is drawn.
    struct Case
    {
        const char* name;
        std::function<void (Kits&, SoundBrowserModel::SyncStatus&, juce::int64& freeBytes)> change;
        int phoneItems;
        int status;
        float progress;
    };
    const auto drop = [] (Kits& kits, const char* name) {
        kits.erase (std::remove_if (kits.begin(), kits.end(), [name] (const auto& k) { return k.name == name; }), kits.end());
    };
    // Takes out the two kits that bring a state of their own: Installing gives the bar, and Failed
    // gives status 1 once no download is running. Left in, they would hide the state a case is
    // about.
    const auto quiet = [drop] (Kits& kits) { drop (kits, "Installing"); drop (kits, "Failed"); };
    // 1024 * 1024 * 1024 bytes. The type must be 64 bits wide, as 8 * gib is 8589934592.
    constexpr juce::int64 gib = 1073741824;
    // Where states meet, the table fixes which one wins: a running download hides the failed one,
    // updates go before low space, and phone items go before both a download and low space. Space
    // counts as low from 1 byte to gib - 1; exactly gib is enough, and 0 means unknown.
    const Case cases[] = {
        { "a download runs: plain, with its bar", [] (auto&, auto& s, auto& free) { s.connected = true; free = 8 * gib; }, 0, 0, 0.4f },
        { "two run: the first one's bar", [] (auto& kits, auto& s, auto& free) { kits[4].progress = 0.8f; s.connected = true; free = 8 * gib; }, 0, 0, 0.4f },
        { "a download runs on low space: the ring too", [] (auto&, auto& s, auto& free) { s.connected = true; free = gib - 1; }, 0, 1, 0.4f },
        { "new from the phone goes first", [] (auto&, auto& s, auto& free) { s.connected = true; free = 8 * gib; }, 2, 2, 0.4f },
        { "a failed download", [drop] (auto& kits, auto& s, auto& free) { drop (kits, "Installing"); s.connected = true; free = 8 * gib; }, 0, 1, -1.0f },
        { "not connected", [quiet] (auto& kits, auto&, auto& free) { quiet (kits); free = 8 * gib; }, 0, 1, -1.0f },
        { "cannot reach the library", [quiet] (auto& kits, auto& s, auto& free) { quiet (kits); s.connected = true; s.message = "timed out"; free = 8 * gib; }, 0, 1, -1.0f },
        { "checking", [quiet] (auto& kits, auto& s, auto& free) { quiet (kits); s.connected = true; s.syncing = true; free = 8 * gib; }, 0, 3, -1.0f },
        { "updates waiting", [quiet] (auto& kits, auto& s, auto& free) { quiet (kits); s.connected = true; s.updatesReady = 2; free = 8 * gib; }, 0, 2, -1.0f },
        { "updates waiting on low space", [quiet] (auto& kits, auto& s, auto& free) { quiet (kits); s.connected = true; s.updatesReady = 1; free = 1; }, 0, 2, -1.0f },
        { "low space alone", [quiet] (auto& kits, auto& s, auto& free) { quiet (kits); s.connected = true; free = gib - 1; }, 0, 1, -1.0f },
        { "exactly 1 GiB free is not low", [quiet] (auto& kits, auto& s, auto& free) { quiet (kits); s.connected = true; free = gib; }, 0, 0, -1.0f },
        { "free space unknown is not low", [quiet] (auto& kits, auto& s, auto& free) { quiet (kits); s.connected = true; free = 0; }, 0, 0, -1.0f },
        { "phone over low space", [quiet] (auto& kits, auto& s, auto& free) { quiet (kits); s.connected = true; free = 5; }, 1, 2, -1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh fixture for each case, so that no kits, sync state or counts carry over.
        test::SoundBrowserPageFixture f;
        auto kits = f.model.kits;
        SoundBrowserModel::SyncStatus sync;
        juce::int64 freeBytes = 0;
        c.change (kits, sync, freeBytes);
        // The changed kits go in as a whole, with a separate copy of the sounds, so the model
        // isn't handed the very member it is about to replace.
        f.model.setLibrary (std::move (kits), std::vector<SoundBrowserModel::Sound> (f.model.sounds));
        f.model.setSyncStatus (sync);
        f.model.freeBytes = freeBytes;
        f.model.setPhoneCounts (c.phoneItems, 0);
        // Read only after all four inputs are set. The item is worked out from the model on the
        // spot, so the page needs no refresh here.
        const auto item = libraryItem (f.model);
        EXPECT_EQ (item.label, "LIBRARY");
        EXPECT_EQ (item.status, c.status);
        EXPECT_NEAR (item.statusProgress, c.progress, 0.001f);
    }
}

TEST (SoundBrowserRailMarks, thePhonesDotIsPainted)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    const auto row = f.page.railLayout().visible.front();
    const auto before = test::snapshot (f.page);
    f.model.setPhoneCounts (3, 0);
    // Tells the page that the model has changed, so the second picture shows the new counts.
    f.page.resultsChanged();
    const auto after = test::snapshot (f.page);
    // Only pixels inside the LIBRARY row count, so a change elsewhere on the page cannot make the
    // test pass.
    int changed = 0;
    for (int y = row.getY(); y < row.getBottom(); ++y)
        for (int x = row.getX(); x < row.getRight(); ++x)
            changed += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 10) << "the dot shows on the LIBRARY row";
}

// Each state's mark reaches the screen: the row's pixels change from the quiet library's.
TEST (SoundBrowserRailMarks, eachStatesMarkIsPainted)
{
    Gui gui;
    struct Case
    {
        const char* name;
        std::function<void (SoundBrowserModel::SyncStatus&, juce::int64& freeBytes)> change;
    };
    const Case cases[] = {
        { "updates waiting", [] (auto& s, auto&) { s.updatesReady = 1; } },
        { "checking", [] (auto& s, auto&) { s.syncing = true; } },
        { "not connected", [] (auto& s, auto&) { s.connected = false; } },
        { "low space", [] (auto&, auto& free) { free = 1024; } },
    };
    // Despite its name it returns a picture of the whole page; the row is cut out by the loops
    // below. It removes the running and the failed download first, so that the two pictures differ
    // only by the state under test.
    const auto rowPixels = [] (test::SoundBrowserPageFixture& f, const SoundBrowserModel::SyncStatus& sync, juce::int64 free) {
        auto kits = f.model.kits;
        kits.erase (std::remove_if (kits.begin(), kits.end(), [] (const auto& k) { return k.name == "Installing" || k.name == "Failed"; }), kits.end());
        f.model.setLibrary (std::move (kits), std::vector<SoundBrowserModel::Sound> (f.model.sounds));
        f.model.setSyncStatus (sync);
        f.model.freeBytes = free;
        f.page.resultsChanged();
        return test::snapshot (f.page);
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Two separate pages, so the marked picture carries nothing over from the quiet one.
        test::SoundBrowserPageFixture quiet, marked;
        SoundBrowserModel::SyncStatus sync;
        // A new SyncStatus isn't connected, which is a marked state itself. The quiet picture
        // needs a connected library with plenty of space.
        sync.connected = true;
        juce::int64 free = 8LL * 1073741824;
        const auto before = rowPixels (quiet, sync, free);
        // Changes one value after the quiet picture is taken, so any difference in the row comes
        // from that value.
        c.change (sync, free);
        const auto after = rowPixels (marked, sync, free);
        const auto row = marked.page.railLayout().visible.front();
        int changed = 0;
        for (int y = row.getY(); y < row.getBottom(); ++y)
            for (int x = row.getX(); x < row.getRight(); ++x)
                changed += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;
        EXPECT_GT (changed, 10) << "the mark shows on the LIBRARY row";
    }
}

// NEW COLLECTION makes something, so its row carries a plus, not the ringed (i) of information.
TEST (SoundBrowserRailMarks, newCollectionCarriesAPlus)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    const auto rows = soundbrowser::railRows (f.model);
    // Items and rows run in parallel, so the index found by the row's kind below also picks its
    // item.
    const auto items = soundbrowser::railItems (f.model, rows, false, 0, -1);
    size_t row = 0;
    while (row < rows.size() && rows[row].kind != soundbrowser::RailRow::newCollectionRow)
        ++row;
    ASSERT_LT (row, rows.size());
    // A row where the rail's rows lie, under its search box.
    const juce::Rectangle<int> box { 14, 60, 190, 28 };
    soundbrowser::RailLayout layout;
    layout.full = layout.visible = { box };
    // Starts out fully transparent, so the alpha of a pixel tells whether something was painted
    // there.
    juce::Image image (juce::Image::ARGB, 220, 200, true);
    {
        // The inner block ends the Graphics object before any pixel is read, so the drawing is
        // finished by then.
        juce::Graphics g (image);
        soundbrowser::paintRail (g, { items[row] }, layout, image.getHeight());
    }
    // The glyph's 14 px box starts 18 px in (14 more for a sub-row) and is centred; 16 units
    // map to 14 px.
    ASSERT_TRUE (items[row].isChild);
    // Turns glyph units into image pixels. The left edge is 14 + 18 + 14 = 46 and the top is 60 +
    // (28 - 14) / 2 = 67, so the point (12.5, 3.5) falls on pixel (57, 70).
    const auto at = [&] (float ux, float uy) {
        return image.getPixelAt (juce::roundToInt (46.0f + ux * 14.0f / 16.0f), juce::roundToInt (67.0f + uy * 14.0f / 16.0f));
    };
    EXPECT_GT (at (4.0f, 8.0f).getAlpha(), 100) << "the plus's left arm";
    // This point lies diagonally up from the centre (8, 8), about 6.4 units away: off both arms of
    // a plus, but where a ring around the glyph would pass.
    EXPECT_LT (at (12.5f, 3.5f).getAlpha(), 40) << "no ring around it";
}
