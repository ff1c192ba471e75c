/*
 * Runs LibrarySync against a local HTTPS server, from the catalogue listing to a pack file in the
 * install folder. The fixture sets the server's replies, builds a BackendLibraryService with a
 * LibrarySync on top, and waits with the message loop running while the sync works. A requested
 * pack goes from the pack-url reply to the file reply, gathers in Library/.partial beside a resume
 * record, and ends in installInto. Replies have to be set before the sync asks for them, and a
 * sync has to be stopped before its service is replaced. One test swaps in a service whose call
 * hangs, to time the stop.
 */
#include "OnlineFixtures.h"
#include "core/WorkerParking.h"
#include "online/BackendLibraryService.h"
#include "online/LibrarySync.h"

using namespace dusker;
using namespace dusker::online;

namespace
{
// Installs as the processor does: moves the verified file into the install folder and records
// it; an unrecorded install is a failed one.
juce::Result installInto (LibrarySync& sync, const catalogue::Pack& pack, const juce::File& file)
{
    // The id becomes a file name here, so it is made legal first. Recording follows the move
    // because the record has to name the place where the file stays.
    const auto target = sync.installDirectory().getChildFile (juce::File::createLegalFileName (pack.packId) + ".pack");
    if (! file.moveFileTo (target))
        return juce::Result::fail ("COULD NOT MOVE IT");
    const auto recorded = sync.recordInstalled (pack, target);
    // Moving the file back gives it its partial name again, so a later attempt finds it and no
    // unrecorded pack is left in the install folder.
    if (recorded.failed())
        target.moveFileTo (file);
    return recorded;
}

// The pack's id names a lock shared by every process on the machine, so test programs running
// side by side each use an id of their own.
const juce::String packId = "test.pack." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());

// Members are destroyed from the last to the first: the sync goes before the service it refers to,
// and both go before the folders and the server they use.
class LibrarySyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test sits through its
        // timeouts against a server that did not start.
        ASSERT_TRUE (server.isRunning());
        entry = test::writeTestPack (sources.path(), packId, source);
        server.setReply ("file:test.pack", test::fileReply (source));
        pointPackUrlAt ("test.pack");
    }

    void TearDown() override
    {
        // stopLibrarySync takes over the service it is given along with the sync. The fixture
        // keeps its own service, so it hands in an empty pointer. The stop leaves sync null, and
        // the check lets a test call TearDown itself before GoogleTest calls it once more.
        std::unique_ptr<LibraryService> none;
        if (sync != nullptr)
            stopLibrarySync (sync, none);
    }

    void pointPackUrlAt (const juce::String& fileName, int status = 200, int delayMs = 0)
    {
        // The query after the file name does not change how the server counts the request: it is
        // still found as "file:" plus the bare name.
        server.reply ("pack-url", status, test::jsonOf (("{\"url\":\"" + server.fileAddress (fileName) + "?sig=1\"}").toRawUTF8()), delayMs);
    }

    void list (const std::vector<catalogue::Pack>& entries)
    {
        juce::Array<juce::var> packs;
        for (const auto& e : entries)
            packs.add (catalogue::packToVar (e));
        // The var made from this object below holds a counted reference to it, so nothing here
        // deletes it.
        auto* o = new juce::DynamicObject();
        o->setProperty ("packs", packs);
        server.reply ("catalogue", 200, juce::var (o));
    }

    void start (int timeoutMs = 3000) { start (test::settingsFor (server, timeoutMs)); }

    void start (const BackendSettings& settings)
    {
        // This destroys the previous service, which a previous sync would still refer to. A test
        // that starts twice therefore calls TearDown in between.
        service = std::make_unique<BackendLibraryService> (settings);
        LibrarySync::Options options;
        options.dataFolder = data.path();
        // Reads the number at the moment the sync asks, so a test can change the free space after
        // the start.
        options.freeSpace = [this] (const juce::File&) { return freeBytes.load(); };
        sync = std::make_unique<LibrarySync> (*service, options);
        // The callback needs the finished sync, so it is set after construction, and before a test
        // requests its first pack.
        sync->installCallback = [this] (const catalogue::Pack& p, const juce::File& f) { return installInto (*sync, p, f); };
    }

    void startListing (const std::vector<catalogue::Pack>& entries, int timeoutMs = 3000)
    {
        list (entries);
        start (timeoutMs);
        sync->refreshCatalogue();
        // A failed ASSERT leaves this helper only; the test that called it carries on with its
        // next line.
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->refreshPending.load(); }, 8000));
        ASSERT_EQ (sync->catalogueError, "");
    }

    // Requests the pack and waits until it is installed or failed; the failure's text.
    juce::String download (const juce::String& id = packId)
    {
        const auto asked = sync->requestPack (id);
        if (asked.failed())
            return asked.getErrorMessage();
        // ASSERT needs a function returning void, so a wait that runs out is not reported here.
        // The job is then still listed in a state other than 3, and "STILL RUNNING" fails the
        // caller's comparison. An installed pack leaves no job behind, which gives the empty
        // string.
        testsupport::runMessageLoopUntil ([&] { return ! sync->isBusy(); }, 15000);
        LibrarySync::Job job;
        return sync->jobFor (id, job) ? (job.state == 3 ? job.message : juce::String ("STILL RUNNING")) : juce::String();
    }

    juce::File partial (const char* suffix) const
    {
        // ".part" holds the bytes received so far and ".part.json" the record that says which pack
        // they belong to. Tests pass an empty suffix just to reach the .partial folder as the
        // parent.
        return data.path().getChildFile ("Library").getChildFile (".partial").getChildFile (packId + suffix);
    }
    juce::File installed() const { return data.path().getChildFile ("Library").getChildFile (packId + ".pack"); }
    int downloadsOf (const juce::String& fileName) const { return test::requestsFor (server, "file:" + fileName).size(); }

    testsupport::HttpsTestServer server;
    testsupport::TempFolder data, sources;
    juce::File source;
    catalogue::Pack entry;
    // Zero does not make the sync refuse a download: the tests that leave it at zero still install
    // their pack. To play a full disk a test sets a small number above zero.
    std::atomic<juce::int64> freeBytes { 0 };
    std::unique_ptr<LibraryService> service;
    std::unique_ptr<LibrarySync> sync;
};

// Copies the start of a file, or the whole file padded with zero bytes. A size of 500 keeps the
// first 500 bytes; a size one above the original adds a single zero.
juce::File copyWithSize (const juce::File& from, juce::int64 size, const juce::File& to)
{
    juce::MemoryBlock bytes;
    from.loadFileAsData (bytes);
    bytes.setSize ((size_t) size, true);
    to.replaceWithData (bytes.getData(), bytes.getSize());
    return to;
}
} // namespace

TEST_F (LibrarySyncTest, ADownloadCutOffMidwayResumesWithARangeAndInstalls)
{
    // The cut applies to the first request only: the second download completes with this same
    // reply in place.
    server.setReply ("file:test.pack", test::fileReply (source, ("{\"cut_after\":" + juce::String (entry.bytes / 2) + "}").toRawUTF8()));
    startListing ({ entry });

    EXPECT_EQ (download(), "THE CONNECTION DROPPED · TRY AGAIN PICKS UP WHERE IT LEFT OFF");
    // Integer division gives both the cut and the expected offset. A pack of 10001 bytes would be
    // cut after 5000, and the next request would ask for "bytes=5000-", the first byte not yet
    // held.
    EXPECT_EQ (partial (".part").getSize(), entry.bytes / 2);
    EXPECT_TRUE (partial (".part.json").existsAsFile());
    EXPECT_FALSE (installed().exists());

    EXPECT_EQ (download(), "");
    const auto gets = test::requestsFor (server, "file:test.pack");
    // Two requests for two calls of download() also show that the sync does not retry a dropped
    // connection by itself.
    ASSERT_EQ (gets.size(), 2);
    EXPECT_EQ (gets[1]["headers"]["Range"].toString(), "bytes=" + juce::String (entry.bytes / 2) + "-");
    EXPECT_TRUE (installed().hasIdenticalContentTo (source));
    EXPECT_FALSE (partial (".part").exists());
    EXPECT_FALSE (partial (".part.json").exists());
    // findInstalled gives a null pointer for a pack that is not recorded, so this has to be fatal
    // before the next line follows the pointer.
    ASSERT_NE (sync->findInstalled (packId), nullptr);
    EXPECT_EQ (sync->findInstalled (packId)->file, installed().getFullPathName());
    EXPECT_TRUE (sync->jobs().empty());
}

TEST_F (LibrarySyncTest, ATricklingDownloadEndsWithinItsRateWindow)
{
    // One byte every 40 ms is never silent for long, and far below the minimum rate.
    server.setReply ("file:test.pack", test::fileReply (source, R"({"pace_ms":40,"pace_bytes":1})"));
    list ({ entry });
    auto settings = test::settingsFor (server);
    // One byte every 40 ms makes about 15 bytes in a window of 600 ms. The client timeout of 3000
    // ms would not end this, as the gaps between bytes are far shorter.
    settings.rateWindowMs = 600;
    start (settings);
    sync->refreshCatalogue();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->refreshPending.load(); }, 8000));
    const auto began = juce::Time::getMillisecondCounter();
    EXPECT_EQ (download(), "THE CONNECTION DROPPED · TRY AGAIN PICKS UP WHERE IT LEFT OFF");
    EXPECT_LT (juce::Time::getMillisecondCounter() - began, 6000u);
    EXPECT_FALSE (installed().exists());
}

TEST_F (LibrarySyncTest, AHostSendingAFewBytesASecondIsCutAtTheDeadlineAndTheNextPackFollows)
{
    // 300 bytes a second: above the minimum rate, so only the whole transfer's deadline ends it.
    server.setReply ("file:test.pack", test::fileReply (source, R"({"pace_ms":100,"pace_bytes":30})"));
    juce::File nextFile;
    // The file goes into a variable of its own because writeTestPack overwrites its last argument,
    // and source has to keep naming the first pack.
    const auto next = test::writeTestPack (sources.path(), packId + ".next", nextFile);
    server.setReply ("file:next.pack", test::fileReply (nextFile));
    // A reply named with the pack's id answers for that pack. Without it the second pack would get
    // the general pack-url reply, which leads to the slow file.
    server.reply ("pack-url:" + next.packId, 200, test::jsonOf (("{\"url\":\"" + server.fileAddress ("next.pack") + "\"}").toRawUTF8()));
    list ({ entry, next });
    auto settings = test::settingsFor (server);
    settings.deadlineAllowanceMs = 1500;
    // The allowance and the length add up: 1500 ms, plus entry.bytes divided by the same number
    // per second, is 2500 ms. At 300 bytes a second some 750 bytes arrive by then, which is why a
    // part file is expected below.
    settings.deadlineBytesPerSecond = (int) entry.bytes; // one second more for the pack's own length
    start (settings);
    sync->refreshCatalogue();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->refreshPending.load(); }, 8000));

    const auto began = juce::Time::getMillisecondCounter();
    // Both are queued before the wait, the slow one first, so the second can install only if the
    // deadline frees the queue.
    ASSERT_TRUE (sync->requestPack (packId).wasOk());
    ASSERT_TRUE (sync->requestPack (next.packId).wasOk());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->isBusy(); }, 15000));
    // The whole pack at that rate would take minutes.
    EXPECT_LT (juce::Time::getMillisecondCounter() - began, 8000u);
    LibrarySync::Job job;
    ASSERT_TRUE (sync->jobFor (packId, job));
    EXPECT_EQ (job.state, 3);
    EXPECT_EQ (job.message, "THE CONNECTION DROPPED · TRY AGAIN PICKS UP WHERE IT LEFT OFF");
    EXPECT_GT (partial (".part").getSize(), 0) << "what came is kept for the next try";
    EXPECT_FALSE (installed().exists());
    EXPECT_NE (sync->findInstalled (next.packId), nullptr);
}

TEST_F (LibrarySyncTest, BadDownloadsAreNeverInstalled)
{
    // The last argument makes source name the new file, so otherFile takes a copy of it under a
    // clearer name. The served files derive from this pack, whose own id is "other.pack".
    auto otherEntry = test::writeTestPack (sources.path(), "other.pack", source);
    const auto otherFile = source;
    const auto longer = copyWithSize (otherFile, otherEntry.bytes + 1, sources.path().getChildFile ("long.bin"));
    const auto shorter = copyWithSize (otherFile, otherEntry.bytes - 100, sources.path().getChildFile ("short.bin"));
    server.setReply ("file:other.pack", test::fileReply (otherFile));
    server.setReply ("file:long.bin", test::fileReply (longer));
    server.setReply ("file:short.bin", test::fileReply (shorter));
    // Cut before the first byte, and on far more requests than the test makes, so no attempt gets
    // through.
    server.setReply ("file:dropped.bin", test::fileReply (otherFile, R"({"cut_after":0,"cut_times":1000})"));
    // The delay of 4000 ms outlasts the client timeout of 800 ms that the loop passes to
    // startListing.
    server.setReply ("file:slow.bin", test::fileReply (otherFile, R"({"delay_ms":4000})"));

    struct Case
    {
        // One download that has to fail. describe changes the catalogue entry before it is listed,
        // and partKept says whether the part file stays for a resume: it does after a lost
        // connection, and not when the content itself is wrong.
        const char* name;
        const char* served;
        std::function<void (catalogue::Pack&)> describe;
        const char* message;
        bool partKept;
    };
    const Case cases[] = {
        { "wrong digest", "other.pack", [] (catalogue::Pack& e) { e.sha256 = juce::String::repeatedString ("0", 64); },
          "IT ARRIVED DAMAGED · TRY AGAIN", false },
        { "one byte too many", "long.bin", [] (catalogue::Pack&) {}, "IT ARRIVED DAMAGED - TRY AGAIN", false },
        { "short body", "short.bin", [] (catalogue::Pack&) {}, "THE CONNECTION DROPPED · TRY AGAIN PICKS UP WHERE IT LEFT OFF", true },
        { "dropped connection", "dropped.bin", [] (catalogue::Pack&) {}, "THE CONNECTION DROPPED · TRY AGAIN PICKS UP WHERE IT LEFT OFF", true },
        { "silent server", "slow.bin", [] (catalogue::Pack&) {}, "THE DOWNLOAD COULD NOT CONNECT", false },
        { "another pack inside", "other.pack", [] (catalogue::Pack&) {},
          "IT IS NOT THE PACK THE LIBRARY DESCRIBED", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto described = otherEntry;
        c.describe (described);
        // Size and digest still match the served file in the last case, so only the id stored
        // inside the pack can give it away.
        described.packId = packId; // the served file holds "other.pack"
        pointPackUrlAt (c.served);
        // The .partial folder lies inside this one. A part file kept by one case would otherwise
        // be resumed by the next.
        data.path().getChildFile ("Library").deleteRecursively();
        startListing ({ described }, 800);
        EXPECT_EQ (download(), c.message);
        EXPECT_EQ (partial (".part").exists(), c.partKept);
        EXPECT_FALSE (installed().exists());
        EXPECT_EQ (sync->findInstalled (packId), nullptr);
        // Stops the sync before the next round replaces the service under it. After the last round
        // the fixture's own TearDown finds a null sync and does nothing.
        TearDown();
    }
}

TEST_F (LibrarySyncTest, AWholePartFileIsVerifiedInsteadOfResumed)
{
    startListing ({ entry });
    // The sync has not downloaded anything yet, so the test makes the .partial folder itself
    // before it plants files there.
    partial ("").getParentDirectory().createDirectory();
    source.copyFileTo (partial (".part"));
    // Version, digest and size all agree with the entry. The part file is as long as the pack, so
    // nothing is left to fetch and it goes straight to the checks and the install.
    partial (".part.json").replaceWithText (R"({"version":"1.0","sha256":")" + entry.sha256 + R"(","bytes":)" + juce::String (entry.bytes) + "}");
    EXPECT_EQ (download(), "");
    EXPECT_EQ (downloadsOf ("test.pack"), 0); // a range from the end would only get a 416
    EXPECT_TRUE (installed().hasIdenticalContentTo (source));
}

TEST_F (LibrarySyncTest, AResumeRecordOfAnotherVersionStartsAgain)
{
    startListing ({ entry });
    partial ("").getParentDirectory().createDirectory();
    // These are the pack's true first 500 bytes, so even a wrongly resumed download would install
    // a correct file. The missing Range header below is what shows the fresh start.
    copyWithSize (source, 500, partial (".part"));
    // Digest and size match the entry, which leaves the version as the sole reason to drop the
    // part file.
    partial (".part.json").replaceWithText (R"({"version":"0.9","sha256":")" + entry.sha256 + R"(","bytes":)" + juce::String (entry.bytes) + "}");
    EXPECT_EQ (download(), "");
    const auto gets = test::requestsFor (server, "file:test.pack");
    ASSERT_EQ (gets.size(), 1);
    EXPECT_FALSE (gets[0]["headers"].hasProperty ("Range"));
    EXPECT_TRUE (installed().hasIdenticalContentTo (source));
}

TEST_F (LibrarySyncTest, ServerErrorsFailTheJobAndARetrySucceeds)
{
    // The short timeout is for the slow case: its reply takes 3000 ms, so the client gives up
    // after 800 and reports the same text as for a 503.
    startListing ({ entry }, 800);
    struct Case
    {
        const char* name;
        int status;
        int delayMs;
        const char* message;
    };
    const Case cases[] = {
        { "server error", 503, 0, "COULD NOT PREPARE THE DOWNLOAD. TRY AGAIN" },
        { "signed out", 401, 0, "SIGN IN TO DOWNLOAD IT" },
        { "slow backend", 200, 3000, "COULD NOT PREPARE THE DOWNLOAD. TRY AGAIN" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        pointPackUrlAt ("test.pack", c.status, c.delayMs);
        EXPECT_EQ (download(), c.message);
        // A new request takes the place of the failed job instead of adding a second one for the
        // same pack.
        ASSERT_EQ (sync->jobs().size(), 1u);
    }
    pointPackUrlAt ("test.pack");
    EXPECT_EQ (download(), "");
    EXPECT_TRUE (installed().existsAsFile());
}

TEST_F (LibrarySyncTest, TooLittleFreeSpaceFailsBeforeAnyDownload)
{
    startListing ({ entry });
    // Room for the pack alone is not enough. With 1000 bytes to spare the job fails, with 16777217
    // to spare it goes ahead.
    freeBytes = entry.bytes + 1000;
    EXPECT_EQ (download(), juce::String::fromUTF8 ("NOT ENOUGH ROOM · IT NEEDS ") + formatByteSize (entry.bytes) + ", " + formatByteSize (entry.bytes + 1000) + " IS FREE");
    EXPECT_EQ (downloadsOf ("test.pack"), 0);
    freeBytes = entry.bytes + 16777216 + 1;
    EXPECT_EQ (download(), "");
}

TEST_F (LibrarySyncTest, RequestsQueueOnceAndCancelDeletesTheResumeFiles)
{
    // Paced so that the job is still running when the test looks at it and cancels it.
    server.setReply ("file:test.pack", test::fileReply (source, R"({"pace_ms":100,"pace_bytes":4096})"));
    startListing ({ entry });
    // The worker notes changes of its own meanwhile (the listing, the job starting): a request for
    // a pack already queued notes none, so some pair of counts around one sees no change.
    bool unchanged = false;
    // The first request queues the pack and notes a change, so it takes at least a second round to
    // see equal counts. Twenty rounds leave room for the worker's own changes to fall between two
    // reads.
    for (int tries = 0; tries < 20 && ! unchanged; ++tries)
    {
        const auto count = sync->changeCount.load();
        ASSERT_TRUE (sync->requestPack (packId).wasOk());
        unchanged = sync->changeCount.load() == count;
    }
    EXPECT_TRUE (unchanged) << "a request for a queued pack noted a change";
    EXPECT_EQ (sync->jobs().size(), 1u);
    EXPECT_EQ (sync->requestPack ("nope").getErrorMessage(), "THE LIBRARY DOES NOT HAVE IT");

    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return partial (".part").existsAsFile() && partial (".part").getSize() > 0; }, 8000));
    LibrarySync::Job running;
    ASSERT_TRUE (sync->jobFor (packId, running));
    EXPECT_EQ (running.state, 1) << running.message;
    EXPECT_EQ (sync->downloadsInProgress().size(), 1u);
    sync->cancelPack (packId);
    // The worker lets the job go, then deletes its files.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return sync->jobs().empty() && ! partial (".part").exists() && ! partial (".part.json").exists(); }, 8000));
    EXPECT_FALSE (installed().exists());

    // A failed job is cancelled at once, with its files.
    freeBytes = 1;
    EXPECT_EQ (download().upToFirstOccurrenceOf (" ·", false, false), "NOT ENOUGH ROOM");
    // The cancel above removed the earlier record, so this one was written by the attempt that
    // then failed for lack of room.
    EXPECT_TRUE (partial (".part.json").existsAsFile());
    sync->cancelPack (packId);
    EXPECT_TRUE (sync->jobs().empty());
    EXPECT_FALSE (partial (".part.json").exists());
}

TEST_F (LibrarySyncTest, CachedListingsAreCheckedAndFailedRefreshesKeepTheListing)
{
    startListing ({ entry });
    EXPECT_FALSE (sync->catalogueIsCached);
    server.reply ("catalogue", 500, test::jsonOf ("{}"));
    sync->refreshCatalogue();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! sync->refreshPending.load(); }, 8000));
    // An error status from the backend is shown as being offline. The listing fetched before stays
    // usable and is marked as cached.
    EXPECT_EQ (sync->catalogueError, "YOU'RE OFFLINE. YOUR INSTALLED SOUNDS ARE READY TO USE");
    EXPECT_EQ (sync->catalogue.size(), 1u);
    EXPECT_TRUE (sync->catalogueIsCached);
    TearDown();

    // Entries someone wrote into the shared cache pass the same test as fetched ones.
    auto cache = juce::JSON::parse (data.path().getChildFile ("Library catalogue 2.json"));
    ASSERT_TRUE (cache["packs"].isArray());
    auto unchecked = entry;
    unchecked.packId = "no.digest";
    unchecked.sha256 = {};
    auto escaping = entry;
    escaping.packId = "../../evil";
    cache["packs"].getArray()->add (catalogue::packToVar (unchecked));
    cache["packs"].getArray()->add (catalogue::packToVar (escaping));
    data.path().getChildFile ("Library catalogue 2.json").replaceWithText (juce::JSON::toString (cache));
    // No refresh follows, so what the catalogue holds now was read from the cache file while the
    // sync was constructed. Of its three entries the one without a digest and the one whose id
    // climbs out of the folder are dropped.
    start();
    ASSERT_EQ (sync->catalogue.size(), 1u);
    EXPECT_EQ (sync->catalogue[0].packId, packId);
    EXPECT_TRUE (sync->catalogueIsCached);
    EXPECT_GT (sync->catalogueFetchedAt, 0);
    TearDown();

    // Nothing of the cache shows while the library is not connected.
    auto unconnected = makeUnconnectedLibrary();
    // Uses the same data folder, where the cache file still lies, so the empty catalogue comes
    // from the unconnected service and not from a missing file.
    LibrarySync offline (*unconnected, { data.path(), {} });
    EXPECT_TRUE (offline.catalogue.empty());
    EXPECT_EQ (offline.requestPack (packId).getErrorMessage(), "THIS BUILD HAS NO ONLINE SERVICE");
    offline.refreshCatalogue();
    EXPECT_EQ (offline.catalogueError, "THIS BUILD HAS NO ONLINE SERVICE");
}

TEST_F (LibrarySyncTest, PicturesAreCachedUnderTheLegalIdAndTheAddressHash)
{
    const auto picture = sources.path().getChildFile ("p.jpg");
    picture.replaceWithText ("JPEGDATA");
    server.setReply ("file:p.jpg", test::fileReply (picture));
    auto withPicture = entry;
    withPicture.image = server.fileAddress ("p.jpg");
    list ({ withPicture });
    auto settings = test::settingsFor (server);
    settings.imageHost = withPicture.image.fromFirstOccurrenceOf ("https://", false, false).upToFirstOccurrenceOf ("/", false, false);
    service = std::make_unique<BackendLibraryService> (settings);
    sync = std::make_unique<LibrarySync> (*service, LibrarySync::Options { data.path(), {} });
    sync->refreshCatalogue();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return sync->cachedPicture (packId).existsAsFile(); }, 8000));
    const auto file = sync->cachedPicture (packId);
    EXPECT_EQ (file.loadFileAsString(), "JPEGDATA");
    EXPECT_EQ (file.getParentDirectory(), data.path().getChildFile ("Covers"));
    // Each question mark stands for one character, so the name is the id, a hyphen and exactly
    // eight characters that tell one picture address from another.
    EXPECT_TRUE (file.getFileName().matchesWildcard (packId + "-????????.img", false));
}

TEST_F (LibrarySyncTest, AFailedRecordUpdateFailsTheInstall)
{
    startListing ({ entry });
    const auto records = data.path().getChildFile ("Library sync.json");
    // Valid JSON, but a list where the records belong. It is written after the sync has started,
    // so the failure shows that the file is read again when an install is recorded.
    records.replaceWithText ("[1,2]");
    EXPECT_EQ (download(), "COULD NOT READ THE LIBRARY'S RECORDS · THE FILE WAS KEPT");
    // The unreadable file has to stay as it was; writing a fresh one over it would lose whatever
    // records it held.
    EXPECT_EQ (records.loadFileAsString(), "[1,2]");
    EXPECT_FALSE (installed().exists());
    EXPECT_TRUE (partial (".part").existsAsFile()); // left for a later attempt
    records.deleteFile();
    EXPECT_EQ (download(), "");
}

TEST_F (LibrarySyncTest, AStopBlockedInTheServiceReturnsAtOnceAndParksTheWorker)
{
    // A back-end whose request ignores cancel, as a call stuck in the system would.
    struct StuckLibrary final : LibraryService
    {
        juce::WaitableEvent release, entered;
        std::atomic<int> calls { 0 };
        bool isConnected() const override { return true; }
        void cancel() override {}
        juce::Result fetchCatalogue (std::vector<catalogue::Pack>&) override
        {
            entered.signal();
            // The limit lets the worker thread end by itself if a failed check keeps the test from
            // signalling release.
            release.wait (20000);
            ++calls;
            return juce::Result::fail ("LATE");
        }
        juce::Result fetchPicture (const catalogue::Pack&, const juce::File&) override { return juce::Result::fail ("NO PICTURE"); }
        std::unique_ptr<juce::InputStream> openPackDownload (const catalogue::Pack&, juce::int64, juce::String&) override { return {}; }
        juce::File localFileFor (const catalogue::Pack&) const override { return {}; }
        bool isOffline() const override { return false; }
    };
    auto stuck = std::make_unique<StuckLibrary>();
    // A plain pointer to the service, valid after ownership has moved on, until the parked worker
    // is reaped at the end.
    auto* watched = stuck.get();
    auto blocked = std::make_unique<LibrarySync> (*stuck, LibrarySync::Options { data.path(), {} });
    blocked->refreshCatalogue();
    // Waits until the worker is inside the call. A stop before that would find it free to finish,
    // and nothing would be parked.
    ASSERT_TRUE (watched->entered.wait (5000));

    // Compared as a difference, since the count covers the whole process.
    const auto parkedBefore = parkedWorkerCount();
    std::unique_ptr<LibraryService> owned (std::move (stuck));
    const auto started = juce::Time::getMillisecondCounterHiRes();
    stopLibrarySync (blocked, owned);
    const auto took = juce::Time::getMillisecondCounterHiRes() - started;
    // The stop gives the worker a short while to finish before parking it, hence a lower bound as
    // well. The upper one lies far below the 20 seconds the call could hang.
    EXPECT_GE (took, 140.0);
    EXPECT_LT (took, 400.0);
    EXPECT_EQ (blocked, nullptr);
    EXPECT_EQ (owned, nullptr);
    EXPECT_EQ (parkedWorkerCount(), parkedBefore + 1);

    watched->release.signal(); // the parked sync still owns the service it uses
    EXPECT_TRUE (awaitParkedWorkers (5000));
    reapParkedWorkers();
}

TEST (FormatByteSize, GivesShortTexts)
{
    // Negative sizes count as zero, and bytes are shown up to 1023. KB are whole numbers: 1536 and
    // 2560 bytes are 1.5 and 2.5 KB, and both give "2 KB", the even neighbour. From MB on one
    // decimal is kept unless it is zero: 5767168 / 1048576 is 5.5, 10485760 / 1048576 is plain 10.
    const std::pair<juce::int64, const char*> cases[] = {
        { -5, "0 B" }, { 0, "0 B" }, { 512, "512 B" }, { 1023, "1023 B" }, { 1024, "1 KB" }, { 1536, "2 KB" },
        { 2560, "2 KB" }, { 5767168, "5.5 MB" }, { 10485760, "10 MB" }, { 52428800, "50 MB" },
        { 1610612736, "1.5 GB" },
    };
    for (const auto& [bytes, text] : cases)
    {
        SCOPED_TRACE (bytes);
        EXPECT_EQ (formatByteSize (bytes), text);
    }
}
