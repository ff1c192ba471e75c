/*
 * Runs LibrarySync against a records file in a temporary folder and checks the text it writes, the
 * files it refuses to replace, how it notices a change made elsewhere and which recorded paths it
 * will use. Syncs made by the fixture share one data folder, so two of them in a test work on the
 * same file, as two running programs would. The last test goes further and starts two processes
 * that run the child test, passing folder and id prefix through an environment variable, then
 * reads the combined result.
 */
#include "OnlineFixtures.h"
#include "ChildTests.h"
#include "online/LibrarySync.h"

using namespace dusker;

namespace
{
// Id and version are enough for recording: the byte count in the records comes from the file on
// disk, not from the pack.
catalogue::Pack packNamed (const juce::String& id, const juce::String& version = "1.0")
{
    catalogue::Pack p;
    p.packId = id;
    p.version = version;
    return p;
}

class LibraryRecordsTest : public ::testing::Test
{
protected:
    // A new instance over the same folder at each call. The service is a fixture member, so it
    // outlives the syncs that the test bodies hold.
    std::unique_ptr<LibrarySync> makeSync() { return std::make_unique<LibrarySync> (*service, LibrarySync::Options { data.path(), {} }); }

    // The text is plain ASCII, so the size in characters is also the size in bytes. "Library"
    // under the data folder is the default install folder, which the tests below rely on.
    juce::File packFile (const juce::String& name, int size)
    {
        auto f = data.path().getChildFile ("Library").getChildFile (name);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (juce::String::repeatedString ("x", size));
        return f;
    }

    testsupport::TempFolder data;
    std::unique_ptr<LibraryService> service = makeUnconnectedLibrary();
};
} // namespace

TEST_F (LibraryRecordsTest, TheRecordsFileIsWrittenExactly)
{
    auto sync = makeSync();
    const auto custom = data.path().getChildFile ("Elsewhere");
    ASSERT_TRUE (sync->rememberInstallDirectory (custom).wasOk());
    EXPECT_EQ (sync->installDirectory(), custom);
    const auto a = packFile ("a.pack", 3), b = packFile ("b.pack", 5);
    ASSERT_TRUE (sync->recordInstalled (packNamed ("a"), a).wasOk());
    ASSERT_TRUE (sync->recordInstalled (packNamed ("b", "2"), b).wasOk());
    ASSERT_TRUE (sync->recordInstalled (packNamed ("a", "1.1"), a).wasOk()); // replaces, moves to the end

    // Recording a again put it behind b, so b is at index 0. The size must be certain before
    // indexing, and both references are used up before forget and relocate alter the list.
    ASSERT_EQ (sync->records().size(), 2u);
    const auto& rb = sync->records()[0];
    const auto& ra = sync->records()[1];
    // The file uses CRLF, two-space indents, a fixed key order and no final line break. Paths go
    // through JSON::toString so that Windows backslashes are escaped as in the file. The install
    // times differ from run to run and are therefore taken from the records.
    const juce::String expected = "{\r\n"
                                  "  \"installDir\": " + juce::JSON::toString (custom.getFullPathName()) + ",\r\n"
                                  "  \"packs\": [\r\n"
                                  "    {\r\n"
                                  "      \"packId\": \"b\",\r\n"
                                  "      \"version\": \"2\",\r\n"
                                  "      \"file\": " + juce::JSON::toString (b.getFullPathName()) + ",\r\n"
                                  "      \"bytes\": 5,\r\n"
                                  "      \"installed\": \"" + rb.installed + "\"\r\n"
                                  "    },\r\n"
                                  "    {\r\n"
                                  "      \"packId\": \"a\",\r\n"
                                  "      \"version\": \"1.1\",\r\n"
                                  "      \"file\": " + juce::JSON::toString (a.getFullPathName()) + ",\r\n"
                                  "      \"bytes\": 3,\r\n"
                                  "      \"installed\": \"" + ra.installed + "\"\r\n"
                                  "    }\r\n"
                                  "  ]\r\n"
                                  "}";
    EXPECT_EQ (sync->recordsFile().loadFileAsString(), expected);
    // The comparison above checks the time against itself, so this makes sure it really parses;
    // fromISO8601 gives time zero for text it cannot read.
    EXPECT_TRUE (juce::Time::fromISO8601 (ra.installed).toMilliseconds() > 0);

    // The default folder is not written down.
    ASSERT_TRUE (sync->rememberInstallDirectory (data.path().getChildFile ("Library")).wasOk());
    EXPECT_FALSE (sync->recordsFile().loadFileAsString().contains ("installDir"));
    ASSERT_TRUE (sync->forget ("b").wasOk());
    ASSERT_TRUE (sync->relocate ("a", b).wasOk());
    ASSERT_EQ (sync->records().size(), 1u);
    EXPECT_EQ (sync->findInstalled ("a")->file, b.getFullPathName());
    EXPECT_EQ (sync->findInstalled ("b"), nullptr);
}

TEST_F (LibraryRecordsTest, UnreadableRecordsAreKeptAndNeverOverwritten)
{
    // Three ways to be unreadable: valid JSON that is no object, an empty file, and an object cut
    // short. An empty file is thus not treated like a missing one, from which recording starts
    // afresh.
    for (const char* text : { "[1,2]", "", "{\"packs\": [" })
    {
        SCOPED_TRACE (text);
        auto sync = makeSync();
        // Written after the sync was made, so recordInstalled has to look at the file again
        // instead of trusting what it loaded earlier.
        sync->recordsFile().replaceWithText (text);
        EXPECT_EQ (sync->recordInstalled (packNamed ("a"), packFile ("a.pack", 1)).getErrorMessage(),
                   "COULD NOT READ THE LIBRARY'S RECORDS · THE FILE WAS KEPT");
        EXPECT_EQ (sync->recordsFile().loadFileAsString(), text);
    }
}

TEST_F (LibraryRecordsTest, AnotherInstancesChangeIsNoticedOnce)
{
    auto mine = makeSync();
    auto theirs = makeSync();
    ASSERT_TRUE (theirs->recordInstalled (packNamed ("x"), packFile ("x.pack", 2)).wasOk());
    const auto before = mine->changeCount.load();
    // The first call picks up the other instance's record and raises changeCount; the second finds
    // nothing new and returns false.
    EXPECT_TRUE (mine->recordsChanged());
    EXPECT_GT (mine->changeCount.load(), before);
    EXPECT_NE (mine->findInstalled ("x"), nullptr);
    EXPECT_FALSE (mine->recordsChanged());
    // Moves the file's date by five seconds and leaves its text alone. The answer stays false, so
    // a new date by itself does not count as a change.
    mine->recordsFile().setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5));
    EXPECT_FALSE (mine->recordsChanged());
}

TEST_F (LibraryRecordsTest, RecordedPathsAreUsedOnlyInsideTheInstallFolder)
{
    auto sync = makeSync();
    // None of these files is created, so the verdict rests on the path alone. The "climbing out"
    // path begins with the install folder's own text, so a plain prefix comparison would let it
    // through; it has to be resolved first.
    const struct Case
    {
        const char* name;
        juce::String path;
        bool usable;
    } cases[] = {
        { "inside", data.path().getChildFile ("Library").getChildFile ("a.pack").getFullPathName(), true },
        { "climbing out", data.path().getChildFile ("Library").getFullPathName() + "/../secret.txt", false },
        { "elsewhere", data.path().getChildFile ("notes.txt").getFullPathName(), false },
        { "relative", "a.pack", false },
        { "the folder itself", data.path().getChildFile ("Library").getFullPathName(), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LibrarySync::Record r;
        r.packId = "a";
        r.file = c.path;
        EXPECT_EQ (sync->installedFileOf (r) != juce::File(), c.usable);
    }
}

// Run only as a child of the test below: records its share of packs in the given folder.
TEST (LibraryRecordsChild, RecordsItsShare)
{
    // Without the variable this is an ordinary run of the suite, and the test skips itself.
    const auto task = juce::SystemStats::getEnvironmentVariable ("TOLVA_RECORDS_CHILD", {});
    if (task.isEmpty())
        GTEST_SKIP();
    // A value such as "/tmp/x|p0." splits into the folder /tmp/x and the prefix p0., giving ids
    // p0.0 to p0.24.
    const juce::File folder (task.upToFirstOccurrenceOf ("|", false, false));
    const auto prefix = task.fromFirstOccurrenceOf ("|", false, false);
    auto service = makeUnconnectedLibrary();
    LibrarySync sync (*service, { folder, {} });
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE (sync.recordInstalled (packNamed (prefix + juce::String (i)), folder.getChildFile ("f")).wasOk());
}

TEST_F (LibraryRecordsTest, TwoProcessesRecordingAtOnceLoseAndDuplicateNothing)
{
    juce::ChildProcess children[2];
    // Both children are started before either is waited for, so that their writes can overlap. The
    // prefixes p0. and p1. keep their ids apart.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE (test::startChildTests (children[i], "TOLVA_RECORDS_CHILD",
                                            data.path().getFullPathName() + "|p" + juce::String (i) + ".", "LibraryRecordsChild.*"));
    for (auto& child : children)
    {
        ASSERT_TRUE (child.waitForProcessToFinish (60000));
        EXPECT_EQ (child.getExitCode(), 0u);
    }
    auto sync = makeSync();
    std::set<juce::String> ids;
    for (const auto& r : sync->records())
        ids.insert (r.packId);
    // Two children with 25 packs each make 50. A lost write lowers the first count; a duplicate
    // makes the set smaller than the list.
    EXPECT_EQ (sync->records().size(), 50u);
    EXPECT_EQ (ids.size(), 50u);
}
