// The library's two summary lines for the rail's LIBRARY row, from the library's state: what is
// going on, then what is stored and free; and the row's hover line that reads them.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "ui/browsers/SoundBrowserLibraryStatus.h"

using namespace dusker;

namespace
{
// Declared ahead of the fixture, so JUCE is running before the page is built and until after it is
// destroyed.
struct StatusGui
{
    juce::ScopedJuceInitialiser_GUI gui;
};

SoundBrowserModel::Kit kitOf (const juce::String& name, const juce::String& pack, int availability)
{
    SoundBrowserModel::Kit k;
    k.name = name;
    k.packId = pack;
    // The key joins pack and name, so two kits of one pack keep separate keys while sharing the
    // packId by which downloads are grouped.
    k.key = pack + ":" + name;
    k.availability = availability;
    return k;
}
} // namespace

TEST (SoundBrowserLibraryStatus, libraryStatesGiveTheirLines)
{
    using Kits = std::vector<SoundBrowserModel::Kit>;
    // The 64-bit type carries through the sums below: 20 * 1024 * mb is 21474836480, too large for
    // a 32-bit int.
    constexpr juce::int64 mb = 1024 * 1024;
    struct Case
    {
        const char* name;
        std::function<void (Kits&, SoundBrowserModel&)> setup;
        // In the table, 1 goes with a failed download or a library that can't be reached, 2 with
        // updates waiting, 3 with a running check, and 0 with the rest.
        int kind;
        bool lowSpace;
        // Stays at -1 when no download is running or waiting; 0 is a real value, used by the
        // waiting row.
        float progress;
        const char* first;
        // Null leaves the storage line unchecked for that row, while "" demands that it be empty.
        const char* second;
    };
    // Percentages round to the nearest whole, so 0.994 reads 99% and 0.996 reads 100%. In the row
    // with three downloads, two kits share the pack dust, so only brass adds to "+1", and the
    // progress shown is the first kit's 0.996, not an average. The free space rows sit one byte
    // apart: 1073741823 still prints as 1024 MB and counts as low, 1073741824 prints as 1.0 GB and
    // doesn't.
    const Case cases[] = {
        { "every kit here, connected", [] (Kits&, SoundBrowserModel&) {}, 0, false, -1.0f, "", "12 MB DOWNLOADED · 20.0 GB FREE" },
        { "a download runs", [] (Kits& k, SoundBrowserModel&) { k[1].progress = 0.994f; }, 0, false, 0.994f,
          "DOWNLOADING DUST · 99%", nullptr },
        { "two kits of one pack and a second pack",
          [] (Kits& k, SoundBrowserModel&) { k[1].progress = 0.996f; k[2].progress = 0.2f; k[3].progress = 0.1f; }, 0, false,
          0.996f, "DOWNLOADING DUST +1 · 100%", "12 MB DOWNLOADED · 20.0 GB FREE" },
        { "waiting to download", [] (Kits& k, SoundBrowserModel&) { k[1].progress = 0.0f; k[1].waiting = true; }, 0, false, 0.0f,
          "WAITING DUST · 0%", nullptr },
        { "downloading outranks an old failure",
          [] (Kits& k, SoundBrowserModel&) { k[1].progress = 0.5f; k[1].checking = true; k[3].installError = "x"; }, 0, false, 0.5f,
          "CHECKING DUST · 50%", nullptr },
        { "a failed download", [] (Kits& k, SoundBrowserModel& m) { k[3].installError = "x"; m.syncStatus.syncing = true; }, 1,
          false, -1.0f, "DIDN'T DOWNLOAD · BRASS", nullptr },
        { "not connected, nothing stored",
          [] (Kits&, SoundBrowserModel& m) { m.syncStatus.connected = false; m.libraryBytes = 0; }, 1, false, -1.0f,
          "THIS BUILD HAS NO ONLINE SERVICE", "" },
        { "offline with a cached catalogue",
          [] (Kits&, SoundBrowserModel& m) { m.syncStatus.message = "timeout"; m.syncStatus.lastSynced = "12 MAY"; }, 1, false,
          -1.0f, "OFFLINE · AS OF 12 MAY", nullptr },
        { "cannot reach it", [] (Kits&, SoundBrowserModel& m) { m.syncStatus.message = "timeout"; }, 1, false, -1.0f,
          "CANNOT REACH THE LIBRARY", nullptr },
        { "checking", [] (Kits&, SoundBrowserModel& m) { m.syncStatus.syncing = true; }, 3, false, -1.0f,
          "CHECKING THE LIBRARY", nullptr },
        { "one pack to update", [] (Kits&, SoundBrowserModel& m) { m.syncStatus.updatesReady = 1; }, 2, false, -1.0f,
          "UPDATE 1 PACK WAITING", nullptr },
        { "two packs to update", [] (Kits&, SoundBrowserModel& m) { m.syncStatus.updatesReady = 2; }, 2, false, -1.0f,
          "UPDATE 2 PACKS WAITING", nullptr },
        { "kits left in the catalogue, own kits not counted",
          [] (Kits& k, SoundBrowserModel&) { k[1].availability = 1; k[2].availability = 1; }, 0, false, -1.0f,
          "1 OF 3 KITS ON THIS DEVICE", nullptr },
        { "under 1 GiB free", [] (Kits&, SoundBrowserModel& m) { m.freeBytes = 1073741823; }, 0, true, -1.0f, "",
          "12 MB DOWNLOADED · 1024 MB FREE" },
        { "exactly 1 GiB free", [] (Kits&, SoundBrowserModel& m) { m.freeBytes = 1073741824; }, 0, false, -1.0f, "",
          "12 MB DOWNLOADED · 1.0 GB FREE" },
        { "free space unknown", [] (Kits&, SoundBrowserModel& m) { m.freeBytes = 0; }, 0, false, -1.0f, "",
          "12 MB DOWNLOADED" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SoundBrowserModel model;
        // The setups address these kits by position: 0 is the user's own, 1 and 2 share a pack, 3
        // stands alone. Reordering them would change what the rows test.
        Kits kits { kitOf ("Mine", "user.mine", 0), kitOf ("Dust", "dust", 0), kitOf ("Dust Two", "dust", 0),
                    kitOf ("Brass", "brass", 0) };
        // Keeps the own kit out of the count: with Dust and Dust Two not on the device, only Brass
        // of the remaining three is, hence "1 OF 3".
        kits[0].isUser = true;
        model.syncStatus.connected = true;
        model.libraryBytes = 12 * mb;
        model.freeBytes = 20 * 1024 * mb;
        // Runs after the defaults so a row can override them, and before the kits are copied into
        // the model, since it edits the local list.
        c.setup (kits, model);
        model.kits = kits;
        const auto s = soundbrowser::libraryStatus (model);
        EXPECT_EQ (s.kind, c.kind);
        EXPECT_EQ (s.lowSpace, c.lowSpace);
        EXPECT_NEAR (s.progress, c.progress, 1.0e-4f);
        // The expected literals contain a middle dot, so they are read as UTF-8 rather than as
        // plain ASCII.
        EXPECT_EQ (s.text, juce::String (juce::CharPointer_UTF8 (c.first)));
        if (c.second != nullptr)
        {
            EXPECT_EQ (s.storage, juce::String (juce::CharPointer_UTF8 (c.second)));
        }
    }
}

TEST (SoundBrowserLibraryStatus, theLibraryRowsHoverLineReadsTheSummary)
{
    StatusGui gui;
    test::SoundBrowserPageFixture f;
    // The first visible rail row is taken as the LIBRARY row; the assertion after it stops the
    // test if that point is no rail row at all.
    const auto library = f.page.railLayout().visible.front().getCentre();
    ASSERT_EQ (f.page.regionAt (library).region, SoundBrowserModel::railRow);
    // The fixture has a kit installing at 40 %.
    EXPECT_EQ (f.page.hoverText (f.page.regionAt (library)), "DOWNLOADING INSTALLING · 40%");

    // Two things would still put a line on the row: a download that is running or has failed, and
    // kits missing from the device. The first are erased, which drops Installing and Failed, and
    // the loop below marks the others, such as Remote, as present.
    auto kits = f.model.kits;
    kits.erase (std::remove_if (kits.begin(), kits.end(), [] (const auto& k) { return k.progress >= 0.0f || k.installError.isNotEmpty(); }),
                kits.end());
    for (auto& k : kits)
        k.availability = 0;
    f.model.setLibrary (std::move (kits), std::vector<SoundBrowserModel::Sound> (f.model.sounds));
    f.model.syncStatus.connected = true;
    f.model.rebuild (true);
    EXPECT_EQ (f.page.hoverText (f.page.regionAt (library)), "EVERY KIT YOU HAVE") << "nothing going on: the state is plain";
    // With the kits unchanged, losing the connection alone is enough to replace the plain line.
    f.model.syncStatus.connected = false;
    f.model.rebuild (true);
    EXPECT_EQ (f.page.hoverText (f.page.regionAt (library)), "THIS BUILD HAS NO ONLINE SERVICE");
}
