/*
 * Runs pack downloads end to end against a local HTTPS test server: a real pack file is written,
 * listed in a catalogue reply, fetched by library sync, checked, installed into a temporary data
 * folder and indexed. The fixture's start wires these parts together for one catalogue entry, so
 * the entry has to be ready before it; tickUntilIdle then plays the editor's timer. Outcomes are
 * read from the captions and from rows rebuilt out of the index and the sync state. Free space and
 * the clock are plain fields a test can change.
 */
#include "OnlineFixtures.h"
#include "TempDataRoot.h"
#include "library/LibraryIndex.h"
#include "library/PackWriter.h"
#include "online/BackendLibraryService.h"
#include "online/LibrarySync.h"
#include "ui/browsers/LibraryDownloads.h"
#include "ui/browsers/LibraryViewModel.h"

#include <juce_cryptography/juce_cryptography.h>

using namespace dusker;

namespace
{
// Test programs run side by side share the machine's pack locks, so the id is our own.
const juce::String packId = "browser.pack." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());

// A real pack with one kit of two sounds, and its catalogue entry.
catalogue::Pack writeKitPack (const juce::File& folder, juce::File& file)
{
    // Half a second of a decaying tone at 48 kHz, used for both sounds.
    juce::AudioBuffer<float> audio (1, 24000);
    for (int i = 0; i < audio.getNumSamples(); ++i)
        audio.setSample (0, i, 0.5f * std::sin (0.05f * (float) i) * std::exp (-0.0004f * (float) i));
    PackWriter writer (packId, "Night Pack");
    writer.addSample ("kick1", "kick", "Kick One", audio, 48000.0, 24);
    writer.addSample ("snare1", "snare", "Snare One", audio, 48000.0, 24);
    PackKit kit;
    kit.id = "night";
    kit.name = "Night Kit";
    kit.genres = { "Jazz" };
    kit.samplesByRole.set ("kick", "kick1");
    kit.samplesByRole.set ("snare", "snare1");
    writer.addKit (kit);
    file = folder.getChildFile ("night.source.pack");
    EXPECT_TRUE (writer.writeTo (file));
    catalogue::Pack entry;
    entry.packId = packId;
    entry.name = "Night Pack";
    entry.version = "1.0";
    // Size and digest are taken from the finished file, so the pack has to be written first; a
    // download whose digest differs from the entry's is refused.
    entry.bytes = file.getSize();
    entry.sha256 = juce::SHA256 (file).toHexString();
    entry.kits.push_back ({ "night", "Night Kit", "late", "Ana", { "Jazz" } });
    // The entry lists kick1 and odd, while the file holds kick1 and snare1, so the catalogue and
    // the installed pack describe different sounds although both have two.
    catalogue::Sound s;
    s.id = "kick1";
    s.name = "Kick One";
    s.role = "kick";
    entry.sounds.push_back (s);
    s.id = "odd";
    s.role = "bongo"; // no lane role: listed nowhere
    entry.sounds.push_back (s);
    return entry;
}

// Holds one whole download path. service is declared before sync, and sync and index before
// downloads, because each is handed a reference to what stands above it; destruction in reverse
// order keeps the referenced object alive longer.
class LibraryDownloadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());
        entry = writeKitPack (sources.path(), source);
        server.setReply ("file:night.pack", test::fileReply (source));
        // Asking for the pack's address yields this server's own file route, so a download takes
        // two requests: this one, then file:night.pack.
        server.reply ("pack-url", 200, test::jsonOf (("{\"url\":\"" + server.fileAddress ("night.pack") + "?sig=1\"}").toRawUTF8()));
    }

    void TearDown() override
    {
        // downloads was built on *sync, so it goes first. sync can be null here, because
        // googletest runs TearDown even when SetUp failed and start was not reached.
        downloads.reset();
        std::unique_ptr<LibraryService> none;
        if (sync != nullptr)
            stopLibrarySync (sync, none);
    }

    // Builds the path for one catalogue entry, which need not match the file: a test can pass a
    // changed copy, for example to have a wrong digest listed.
    void start (const catalogue::Pack& listed)
    {
        auto* o = new juce::DynamicObject();
        o->setProperty ("packs", juce::Array<juce::var> { catalogue::packToVar (listed) });
        server.reply ("catalogue", 200, juce::var (o));
        service = std::make_unique<online::BackendLibraryService> (test::settingsFor (server));
        LibrarySync::Options options;
        options.dataFolder = root.dataRoot();
        sync = std::make_unique<LibrarySync> (*service, options);
        // Installs as the processor does: into the library folder, recorded, then indexed.
        sync->installCallback = [this] (const catalogue::Pack& p, const juce::File& f) {
            // The file is moved and recorded before the index learns of it, so a failure in either
            // step leaves the index as it was.
            const auto target = sync->installDirectory().getChildFile (juce::File::createLegalFileName (p.packId) + ".pack");
            if (! f.moveFileTo (target))
                return juce::Result::fail ("COULD NOT MOVE IT");
            const auto r = sync->recordInstalled (p, target);
            if (r.wasOk())
                index.addPack (target, PackSource::synced);
            return r;
        };
        sync->refreshCatalogue();
        // The refresh may still be pending when the call returns, so the message loop runs for up
        // to 8 s; the packs have to be listed before a test asks for one.
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->refreshPending.load(); }, 8000));
        ASSERT_EQ (sync->catalogueError, "");

        LibraryDownloads::Hooks hooks;
        hooks.caption = [this] (const juce::String& t) { captions.add (t); };
        hooks.refreshLibrary = [this] { ++refreshes; };
        hooks.hasCurrentKit = [] { return false; };
        hooks.firstKitLanded = [this] (const juce::String& id) { landed.add (id); };
        // This hook and nowMs read the fixture's fields at each call, so a test can change them
        // after start. freeBytes is 0, meaning unknown, unless a test sets it.
        hooks.freeSpace = [this] (const juce::File&) { return freeBytes; };
        hooks.nowMs = [this] { return nowMs; };
        downloads = std::make_unique<LibraryDownloads> (*sync, index, hooks);
    }

    // Ticks as the editor's timer does until library sync is idle and the tick saw its last change.
    void tickUntilIdle()
    {
        // The tick sits inside the wait condition, so it repeats while the loop delivers results,
        // for at most 15 s.
        testsupport::runMessageLoopUntil ([&] {
            downloads->tick();
            return ! sync->isBusy();
        }, 15000);
        for (int i = 0; i < 3; ++i)
        {
            // A condition that is never true keeps the loop running for the full 20 ms, which
            // gives late messages time to arrive before the next tick.
            testsupport::runMessageLoopUntil ([] { return false; }, 20);
            downloads->tick();
        }
    }

    // The result points into rows, so it is valid only as long as they are; null when the kit is
    // not listed.
    const SoundBrowserModel::Kit* kitRow (const LibraryRows& rows) const
    {
        for (const auto& k : rows.kits)
            if (k.key == packId + ":night")
                return &k;
        return nullptr;
    }

    test::TempDataRoot root;
    testsupport::HttpsTestServer server;
    testsupport::TempFolder sources;
    juce::File source;
    catalogue::Pack entry;
    LibraryIndex index;
    std::unique_ptr<LibraryService> service;
    std::unique_ptr<LibrarySync> sync;
    std::unique_ptr<LibraryDownloads> downloads;
    juce::StringArray captions, landed;
    int refreshes = 0;
    juce::int64 freeBytes = 0;
    double nowMs = 1000.0;
};
} // namespace

TEST_F (LibraryDownloadsTest, APackDownloadedThroughTheEditorAppearsInTheViewModelOnceVerified)
{
    start (entry);
    auto before = libraryview::buildRows (index, sync.get(), {});
    const auto* listed = kitRow (before);
    ASSERT_NE (listed, nullptr);
    EXPECT_EQ (listed->availability, 1);
    // -1 because the index is still empty: this row comes from the catalogue alone.
    EXPECT_EQ (listed->libraryIndex, -1);
    EXPECT_EQ (listed->genres, juce::StringArray ({ "jazz" }));
    EXPECT_EQ (listed->soundsTotal, 2); // as the catalogue lists them
    int catalogueSounds = 0;
    for (const auto& s : before.sounds)
        catalogueSounds += s.packId == packId ? 1 : 0;
    EXPECT_EQ (catalogueSounds, 1); // the "bongo" sound names no role
    EXPECT_EQ (libraryview::packsToDownload (index, *sync), juce::StringArray ({ packId }));

    downloads->startPackDownload (packId);
    // The caption is there at once, before the first tick. From here the kit's availability goes
    // from 1 to 3 while queued and to 0 once installed.
    EXPECT_EQ (captions[0], juce::String::fromUTF8 ("DOWNLOADING NIGHT PACK · ") + formatByteSize (entry.bytes));
    const auto queued = libraryview::buildRows (index, sync.get(), {});
    ASSERT_NE (kitRow (queued), nullptr);
    EXPECT_EQ (kitRow (queued)->availability, 3);
    EXPECT_TRUE (libraryview::packsToDownload (index, *sync).isEmpty());

    tickUntilIdle();
    EXPECT_TRUE (captions.contains ("NIGHT PACK IS READY")) << captions.joinIntoString ("|");
    EXPECT_EQ (landed, juce::StringArray ({ packId }));
    const auto after = libraryview::buildRows (index, sync.get(), {});
    const auto* installed = kitRow (after);
    ASSERT_NE (installed, nullptr);
    EXPECT_EQ (installed->availability, 0);
    EXPECT_GE (installed->libraryIndex, 0);
    EXPECT_TRUE (installed->isSynced);
    EXPECT_TRUE (installed->inCatalogue);
    EXPECT_FALSE (installed->updateReady);
    EXPECT_EQ (installed->soundsTotal, 2); // now the library's own sound rows
    int placeable = 0;
    for (const auto& s : after.sounds)
        placeable += s.packId == packId && s.choice >= 0 ? 1 : 0;
    EXPECT_EQ (placeable, 2);
    EXPECT_EQ (after.choices.size(), (size_t) placeable);
    int rowsOfKit = 0;
    for (const auto& k : after.kits)
        rowsOfKit += k.key == packId + ":night" ? 1 : 0;
    EXPECT_EQ (rowsOfKit, 1); // listed once, as a library kit

    LibraryShelf shelf (root.dataRoot().getChildFile ("Library shelf.json"));
    auto kits = after.kits;
    libraryview::noteKitDates (kits, shelf, index, sync.get());
    // The shelf file is new in this temporary folder, so a time above 0 shows that noteKitDates
    // wrote one.
    EXPECT_GT (LibraryShelf::timeOf (shelf.kitsAdded, packId + ":night"), 0);
}

TEST_F (LibraryDownloadsTest, ADownloadCutMidwayFailsOnceAndResumesOnTheNextAsk)
{
    server.setReply ("file:night.pack", test::fileReply (source, ("{\"cut_after\":" + juce::String (entry.bytes / 2) + "}").toRawUTF8()));
    start (entry);
    downloads->startPackDownload (packId);
    tickUntilIdle();
    EXPECT_TRUE (captions.contains ("DIDN'T DOWNLOAD · THE CONNECTION DROPPED · TRY AGAIN PICKS UP WHERE IT LEFT OFF"))
        << captions.joinIntoString ("|");
    const auto failed = libraryview::buildRows (index, sync.get(), {});
    ASSERT_NE (kitRow (failed), nullptr);
    EXPECT_EQ (kitRow (failed)->availability, 1);
    EXPECT_TRUE (kitRow (failed)->installError.isNotEmpty());
    EXPECT_EQ (libraryview::packsToDownload (index, *sync), juce::StringArray ({ packId })); // a failed job may be asked again

    server.setReply ("file:night.pack", test::fileReply (source));
    // Cleared so that the READY caption can only come from the second attempt.
    captions.clear();
    downloads->startPackDownload (packId);
    tickUntilIdle();
    EXPECT_TRUE (captions.contains ("NIGHT PACK IS READY")) << captions.joinIntoString ("|");
    const auto gets = test::requestsFor (server, "file:night.pack");
    // The fixture's clock stood still, so no automatic retry came in between. The second request
    // asks only for the rest: a file of 40000 bytes cut at 20000 would give bytes=20000-.
    ASSERT_EQ (gets.size(), 2);
    EXPECT_EQ (gets[1]["headers"]["Range"].toString(), "bytes=" + juce::String (entry.bytes / 2) + "-");
    EXPECT_EQ (kitRow (libraryview::buildRows (index, sync.get(), {}))->availability, 0);
}

TEST_F (LibraryDownloadsTest, AWrongDigestIsRefusedAndNeverListedAsInstalled)
{
    auto wrong = entry;
    // Only the digest is wrong; size and file match, so the refusal has to come from the check on
    // the data that arrived.
    wrong.sha256 = juce::String::repeatedString ("0", 64);
    start (wrong);
    downloads->startPackDownload (packId);
    tickUntilIdle();
    EXPECT_TRUE (captions.contains ("DIDN'T DOWNLOAD · IT ARRIVED DAMAGED · TRY AGAIN")) << captions.joinIntoString ("|");
    EXPECT_TRUE (landed.isEmpty());
    const auto rows = libraryview::buildRows (index, sync.get(), {});
    ASSERT_NE (kitRow (rows), nullptr);
    EXPECT_EQ (kitRow (rows)->availability, 1);
    // The row carries the reason alone; the caption puts DIDN'T DOWNLOAD in front of it.
    EXPECT_EQ (kitRow (rows)->installError, "IT ARRIVED DAMAGED · TRY AGAIN");
}

TEST_F (LibraryDownloadsTest, TooLittleRoomIsRefusedBeforeAnythingIsQueued)
{
    auto big = entry;
    start (big);
    // One byte less than the pack size plus 16 MiB is refused, while 0 means unknown and goes
    // ahead. The refused case stands first, since a job queued by the other would make its jobFor
    // true as well.
    struct Case { juce::int64 free; bool queued; };
    const juce::int64 mib = 1024 * 1024;
    // The entry's own size stands for "1000 MiB" scaled down: the headroom is what is tested.
    for (const auto& c : { Case { entry.bytes + 16 * mib - 1, false }, Case { 0, true } })
    {
        SCOPED_TRACE (c.free);
        captions.clear();
        freeBytes = c.free;
        downloads->startPackDownload (packId);
        LibrarySync::Job job;
        EXPECT_EQ (sync->jobFor (packId, job), c.queued);
        if (! c.queued)
        {
            EXPECT_EQ (captions[0], juce::String::fromUTF8 ("NOT ENOUGH ROOM · NEEDS ") + formatByteSize (entry.bytes) + ", " + formatByteSize (c.free) + " FREE");
        }
    }
    // Ends the job the second case left behind, which no tick in this test carries through.
    sync->cancelPack (packId);
}

TEST_F (LibraryDownloadsTest, UpdatingNothingSaysSoInsteadOfUpdatingZeroPacks)
{
    start (entry);
    // The pack is listed but not installed, and a pack still to be downloaded does not count as an
    // update.
    downloads->updateAll();
    EXPECT_EQ (captions, juce::StringArray ({ "EVERY PACK IS UP TO DATE" }));
    downloads->cancel (packId);
    EXPECT_EQ (captions[1], "DOWNLOAD STOPPED");
}

TEST_F (LibraryDownloadsTest, RetryGapsDoubleFromTenSecondsUpToTheCap)
{
    start (entry);
    auto& b = downloads->catalogueRetry;
    // A fixed seed varies the gaps within the test yet repeats them from run to run.
    juce::Random random (3);
    b.random = [&random] { return random.nextDouble(); };
    double now = 0.0;
    // The lower ends of the gaps: 75% of 10, 20, 40, 80 and 160 s, then of the 300 s cap, which
    // replaces 320. The upper end is 125%, so the first gap lies between 7.5 and 12.5 s.
    const double lows[] = { 7500, 15000, 30000, 60000, 120000, 225000, 225000 };
    for (double low : lows)
    {
        b.schedule (now);
        const double gap = b.due - now;
        EXPECT_GE (gap, low);
        EXPECT_LE (gap, low / 0.75 * 1.25);
        now = b.due;
    }
    b.reset();
    EXPECT_FALSE (b.scheduled());
    EXPECT_EQ (b.tries, 0);
}

// What the browser is told of library sync: connected, nothing to say while the fetch went well,
// the listed pack to download, then, once installed, an update when the catalogue moves on.
TEST_F (LibraryDownloadsTest, TheSyncStatusCountsPacksToDownloadAndUpdates)
{
    start (entry);
    const auto now = juce::Time::getCurrentTime();
    auto status = libraryview::syncStatus (index, *sync, now);
    EXPECT_TRUE (status.connected);
    EXPECT_FALSE (status.syncing);
    EXPECT_EQ (status.message, "");
    EXPECT_EQ (status.lastSynced, ""); // no message shows, though a catalogue was fetched
    EXPECT_EQ (status.downloadable, 1);
    EXPECT_EQ (status.updatesReady, 0);
    EXPECT_FALSE (status.previewsBeforeDownload);

    downloads->startPackDownload (packId);
    tickUntilIdle();
    ASSERT_TRUE (index.packFile (packId).existsAsFile());
    status = libraryview::syncStatus (index, *sync, now);
    EXPECT_EQ (status.downloadable, 0);
    EXPECT_EQ (status.updatesReady, 0);

    // Changes the listed version in memory, without a fetch; the installed pack is still 1.0,
    // which makes one update.
    sync->catalogue.front().version = "2.0";
    EXPECT_EQ (libraryview::syncStatus (index, *sync, now).updatesReady, 1);
    // An error gives the status something to say, and the time of the last fetch appears only
    // along with a message.
    sync->catalogueError = "THIS BUILD HAS NO ONLINE SERVICE";
    EXPECT_EQ (libraryview::syncStatus (index, *sync, now).lastSynced, libraryview::lastSyncedText (sync->catalogueFetchedAt, now));
    EXPECT_NE (libraryview::syncStatus (index, *sync, now).lastSynced, "");
}

TEST (LibrarySyncText, TheLastSyncReadsAsATimeTodayElseADayAndMonth)
{
    const juce::Time now (2026, 2, 12, 15, 30); // 12 March, local time
    struct Case
    {
        const char* name;
        juce::int64 at;
        const char* text;
    };
    // The calendar day decides, not the hours passed: 23:59 yesterday is less than 16 hours before
    // now and still reads as a date. The year is left out, so a sync on 12 March 2025 reads 12
    // MAR. juce::Time counts months from 0, so 2 is March.
    const Case cases[] = {
        { "this morning", juce::Time (2026, 2, 12, 9, 5).toMilliseconds(), "09:05" },
        { "just past midnight", juce::Time (2026, 2, 12, 0, 0).toMilliseconds(), "00:00" },
        { "yesterday", juce::Time (2026, 2, 11, 23, 59).toMilliseconds(), "11 MAR" },
        { "same day a year before", juce::Time (2025, 2, 12, 9, 5).toMilliseconds(), "12 MAR" },
        { "first of the year", juce::Time (2026, 0, 1, 12, 0).toMilliseconds(), "1 JAN" },
        { "never", 0, "" },
        { "before 1970", -5, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (libraryview::lastSyncedText (c.at, now), c.text);
    }
}

// The tick reads the jobs only after library sync moved: a failed first download is still
// asked again once its back-off has passed, and with no job left the jobs are not read at all.
TEST_F (LibraryDownloadsTest, AFailedFirstDownloadIsAskedAgainAfterItsBackOffAndAnIdleTickReadsNoJobs)
{
    server.setReply ("file:night.pack", test::fileReply (source, ("{\"cut_after\":" + juce::String (entry.bytes / 2) + "}").toRawUTF8()));
    start (entry);
    // The back-off's spread held at its middle: the first retry waits ten seconds exactly.
    downloads->downloadRetry.random = [] { return 0.5; };
    // A tick before any request, to show that listing a pack does not start its download.
    downloads->tick();
    EXPECT_FALSE (downloads->mayBeDownloading()) << "nothing asked yet";
    downloads->startPackDownload (packId);
    EXPECT_TRUE (downloads->mayBeDownloading()) << "a new job counts before the tick has seen it";
    tickUntilIdle();
    ASSERT_TRUE (downloads->downloadRetry.scheduled()) << captions.joinIntoString ("|");
    EXPECT_FALSE (downloads->mayBeDownloading()) << "a failed job is not a download";

    server.setReply ("file:night.pack", test::fileReply (source));
    captions.clear();
    // The clock stood at 1000 when the download failed, so the retry is due at 11000. This step
    // reaches 6000, too early; the next one reaches 12000, and the tick after it asks again.
    nowMs += 5000.0;
    downloads->tick();
    EXPECT_EQ (test::requestsFor (server, "file:night.pack").size(), 1) << "not before the back-off";
    nowMs += 6000.0;
    downloads->tick();
    tickUntilIdle();
    EXPECT_TRUE (captions.contains ("NIGHT PACK IS READY")) << captions.joinIntoString ("|");
    EXPECT_FALSE (downloads->downloadRetry.scheduled()) << "the library has its kit now";
    EXPECT_FALSE (downloads->mayBeDownloading());
}
