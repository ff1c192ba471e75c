/*
 * Checks SavedSounds and LibraryShelf, two stores that keep lists in JSON files which several
 * processes may change. A change takes a lock file beside the store, works from what is on disk,
 * writes the file back and returns a Result whose message says why it failed. The tests cover the
 * written format, the limits, the refusal of unreadable files and the locking. For the last, the
 * program starts copies of itself that run the SharedStoresChild test with a job passed in an
 * environment variable.
 */
#include <gtest/gtest.h>
#include "ChildTests.h"
#include "SmallDisk.h"
#include "TempDataRoot.h"
#include "core/SharedStore.h"
#include "core/platform/UserFileLock.h"
#include "processor/LibraryShelf.h"
#include "processor/SavedSounds.h"

#include <functional>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

using namespace dusker;

namespace
{
class SharedStoresTest : public ::testing::Test
{
protected:
    test::TempDataRoot root;
    // Only the path is set here; the data folder does not exist until a store or a helper makes
    // it.
    juce::File savedFile = root.root().getChildFile ("data").getChildFile ("Saved sounds.json");
    juce::File shelfFile = root.root().getChildFile ("data").getChildFile ("Library shelf.json");
};

// Joins the names, not the ids, in list order, so one comparison covers both the naming and the
// sorting.
juce::String collectionIds (const std::vector<SavedSounds::Collection>& cs)
{
    juce::StringArray names;
    for (const auto& c : cs)
        names.add (c.name);
    return names.joinIntoString ("|");
}
} // namespace

TEST_F (SharedStoresTest, FirstChangeMakesTheFolderAndAFileOfTheStoreKeysOnly)
{
    SavedSounds saved (savedFile);
    ASSERT_TRUE (saved.setSaved (true, "p:a").wasOk());
    // The exact text fixes the layout: CRLF line ends, two spaces of indent, sounds before
    // collections, and an empty list still written out.
    EXPECT_EQ (savedFile.loadFileAsString(), "{\r\n  \"sounds\": [\r\n    \"p:a\"\r\n  ],\r\n  \"collections\": []\r\n}");
    LibraryShelf shelf (shelfFile);
    ASSERT_TRUE (shelf.setStarred ("p:k", true).wasOk());
    juce::var top;
    ASSERT_TRUE (sharedstore::readObject (shelfFile, top));
    juce::StringArray keys;
    for (const auto& p : top.getDynamicObject()->getProperties())
        keys.add (p.name.toString());
    // Properties keep the order they were read in, so this checks the order in the file. There is
    // no libraryOrder key as long as no order is set.
    EXPECT_EQ (keys.joinIntoString (","), "saved,recent,recentGrooves,kitsAdded,kitsUsed");
    EXPECT_TRUE (shelfFile.loadFileAsString().contains ("\r\n"));
}

TEST_F (SharedStoresTest, ForeignKeysStayInTheirPlaceAndCollectionExtrasGo)
{
    ASSERT_TRUE (test::writeTextFile (savedFile, R"({"zeta": 1, "collections": [{"id": "c1", "name": "A", "extra": 2, "sounds": []}], "omega": [true]})"));
    SavedSounds saved (savedFile);
    // SavedSounds reads its file when told to, while LibraryShelf has already read it once
    // constructed, as the check of libraryOrder below relies on.
    saved.load();
    ASSERT_TRUE (saved.setSaved (true, "p:a").wasOk());
    juce::var top;
    ASSERT_TRUE (sharedstore::readObject (savedFile, top));
    juce::StringArray keys;
    for (const auto& p : top.getDynamicObject()->getProperties())
        keys.add (p.name.toString());
    // Keys already in the file keep their position, even when the store rewrites their value;
    // sounds is new to this file and goes last.
    EXPECT_EQ (keys.joinIntoString (","), "zeta,collections,omega,sounds");
    EXPECT_FALSE (savedFile.loadFileAsString().contains ("extra"));

    ASSERT_TRUE (test::writeTextFile (shelfFile, R"({"mine": "x", "libraryOrder": "name"})"));
    LibraryShelf shelf (shelfFile);
    EXPECT_EQ (shelf.libraryOrder, "name");
    // An empty order takes the key out of the file instead of storing empty text.
    ASSERT_TRUE (shelf.setOrder ({}).wasOk());
    ASSERT_TRUE (sharedstore::readObject (shelfFile, top));
    EXPECT_EQ (top.getProperty ("mine", {}).toString(), "x");
    EXPECT_FALSE (top.hasProperty ("libraryOrder"));
}

TEST_F (SharedStoresTest, CollectionsSaveTheirSoundsAndNamesStayUnique)
{
    SavedSounds saved (savedFile);
    ASSERT_TRUE (saved.addCollection ("c1", "kicks", "p:a").wasOk());
    ASSERT_TRUE (saved.addCollection ("c2", " Kicks 2 ", {}).wasOk());
    ASSERT_TRUE (saved.addCollection ("c3", "Kicks", {}).wasOk());
    // The clash test ignores case and outer spaces: Kicks meets kicks, the next candidate Kicks 2
    // is taken by c2, so c3 becomes Kicks 3.
    EXPECT_EQ (collectionIds (saved.collections), "kicks|Kicks 2|Kicks 3");
    ASSERT_TRUE (saved.renameCollection ("c1", "KICKS").wasOk()); // its own name is no clash
    EXPECT_EQ (saved.findCollection ("c1")->name, "KICKS");

    ASSERT_TRUE (saved.setInCollection ("c2", true, "p:b").wasOk());
    // Putting a sound in a collection saves it as well, at the front. p:a was saved the same way
    // when c1 was made with it.
    EXPECT_EQ (saved.sounds, juce::StringArray ({ "p:b", "p:a" }));
    ASSERT_TRUE (saved.setInCollection ("c2", false, "p:b").wasOk());
    EXPECT_TRUE (saved.sounds.contains ("p:b")); // out of the collection, still saved
    ASSERT_TRUE (saved.setSaved (false, "p:a").wasOk());
    // The rule that a collection's sounds are all saved also holds the other way round: unsaving
    // p:a takes it out of c1.
    EXPECT_TRUE (saved.findCollection ("c1")->sounds.isEmpty());

    struct Case { const char* name; std::function<juce::Result()> change; };
    const Case gone[] = {
        { "rename", [&] { return saved.renameCollection ("nope", "X"); } },
        { "delete", [&] { return saved.deleteCollection ("nope"); } },
        { "put in", [&] { return saved.setInCollection ("nope", true, "p:z"); } },
    };
    for (const auto& c : gone)
    {
        SCOPED_TRACE (c.name);
        // Taken before each call, so that a change which reports failure but still writes would be
        // noticed.
        const auto before = savedFile.loadFileAsString();
        EXPECT_EQ (c.change().getErrorMessage(), "That collection is gone.");
        EXPECT_EQ (savedFile.loadFileAsString(), before);
    }
    ASSERT_TRUE (saved.deleteCollection ("c3").wasOk());

    SavedSounds again (savedFile); // another instance on the same file
    again.load();
    EXPECT_EQ (collectionIds (again.collections), "KICKS|Kicks 2");
    EXPECT_FALSE (again.reloadIfChanged());
    EXPECT_FALSE (saved.reloadIfChanged()); // its own write left the stamp equal to the file
}

TEST_F (SharedStoresTest, ShelfListsAndTimesKeepTheirLimits)
{
    LibraryShelf shelf (shelfFile);
    for (int i = 0; i < 22; ++i)
        ASSERT_TRUE (shelf.noteRecentSound ("p:" + juce::String (i)).wasOk());
    // Of p:0 to p:21 the newest 21 remain, newest first, so p:0 has dropped off the end. Noting
    // p:5 again moves it to the front and adds nothing.
    EXPECT_EQ (shelf.recent.size(), 21);
    EXPECT_EQ (shelf.recent[0], "p:21");
    EXPECT_FALSE (shelf.recent.contains ("p:0"));
    ASSERT_TRUE (shelf.noteRecentSound ("p:5").wasOk());
    EXPECT_EQ (shelf.recent.size(), 21);
    EXPECT_EQ (shelf.recent[0], "p:5");

    ASSERT_TRUE (shelf.setStarred ("a:1", true).wasOk());
    ASSERT_TRUE (shelf.setStarred ("b:1", true).wasOk());
    ASSERT_TRUE (shelf.setStarred ("a:1", true).wasOk());
    // Starring a:1 a second time leaves a single entry for it.
    EXPECT_EQ (shelf.saved, juce::StringArray ({ "a:1", "b:1" }));
    ASSERT_TRUE (shelf.setStarred ("a:1", false).wasOk());
    EXPECT_EQ (shelf.saved, juce::StringArray ({ "b:1" }));

    ASSERT_TRUE (shelf.noteKitsAdded ({ { "k:1", 500 }, { "", 9 }, { "k:2", 0 } }).wasOk());
    ASSERT_TRUE (shelf.noteKitsAdded ({ { "k:1", 900 } }).wasOk());
    // The time a kit was added is the first one noted, so 900 does not replace 500. The empty id
    // and the time 0 were not stored, which leaves one entry.
    EXPECT_EQ (LibraryShelf::timeOf (shelf.kitsAdded, "k:1"), 500);
    EXPECT_EQ (shelf.kitsAdded.size(), 1u);
    ASSERT_TRUE (shelf.noteKitUsed ("k:1", 800).wasOk());
    ASSERT_TRUE (shelf.noteKitUsed ("k:1", 700).wasOk());
    // The time of use keeps the later value instead: 700 arriving after 800 changes nothing.
    EXPECT_EQ (LibraryShelf::timeOf (shelf.kitsUsed, "k:1"), 800);
}

TEST_F (SharedStoresTest, AFullUsedMapDropsTheKitUsedLongestAgo)
{
    juce::String text = "{\"kitsUsed\": {";
    // Fills the map to its limit of 4096. k:77 and k:78 share the time 5 while the others start at
    // 1000, so these two tie for oldest, and noting one more kit must push out exactly one of
    // them.
    for (int i = 0; i < 4096; ++i)
        text << (i > 0 ? "," : "") << "\"k:" << i << "\": " << (i == 77 || i == 78 ? 5 : 1000 + i);
    text << "}}";
    ASSERT_TRUE (test::writeTextFile (shelfFile, text));
    LibraryShelf shelf (shelfFile);
    ASSERT_EQ (shelf.kitsUsed.size(), 4096u);
    ASSERT_TRUE (shelf.noteKitUsed ("new", 99999).wasOk());
    EXPECT_EQ (shelf.kitsUsed.size(), 4096u);
    EXPECT_EQ (shelf.kitsUsed.count ("k:77"), 0u); // first of the two oldest in key order
    EXPECT_EQ (shelf.kitsUsed.count ("k:78"), 1u);
}

TEST_F (SharedStoresTest, ReadsOnlyPositiveNumberTimesCutToWholeMilliseconds)
{
    ASSERT_TRUE (test::writeTextFile (shelfFile, R"({"kitsUsed": {"a": 0, "b": -4, "c": "12", "d": null, "e": 1.5e3, "f": 12.9},
        "saved": ["x", "x", "", 3], "recent": "not a list"})"));
    LibraryShelf shelf (shelfFile);
    // Zero, negative numbers, text and null are not times, which leaves e and f. 1.5e3 reads as
    // 1500, and 12.9 is cut to 12, not rounded to 13.
    EXPECT_EQ (shelf.kitsUsed.size(), 2u);
    EXPECT_EQ (LibraryShelf::timeOf (shelf.kitsUsed, "e"), 1500);
    EXPECT_EQ (LibraryShelf::timeOf (shelf.kitsUsed, "f"), 12);
    // The shelf keeps the empty text, once, whereas SavedSounds drops it on reading; the number 3
    // goes in both.
    EXPECT_EQ (shelf.saved, juce::StringArray ({ "x", "" }));
    // A value of the wrong type reads as an empty list and does not spoil the other keys.
    EXPECT_TRUE (shelf.recent.isEmpty());
}

TEST_F (SharedStoresTest, AFileThatIsNoObjectIsKeptAndBlocksEveryChange)
{
    struct Case { const char* name; const char* text; };
    // An empty file counts as unreadable, not as a new store. Only a missing file is started
    // afresh, as in the first test.
    const Case cases[] = { { "array", "[]" }, { "empty", "" }, { "not json", "saved: x" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (test::writeTextFile (savedFile, c.text));
        ASSERT_TRUE (test::writeTextFile (shelfFile, c.text));
        SavedSounds saved (savedFile);
        // There is no load before this: the change reads the file itself and must stop there,
        // since writing would destroy text it could not understand.
        EXPECT_EQ (saved.setSaved (true, "p:a").getErrorMessage(), "Could not read your saved sounds. The file was kept.");
        LibraryShelf shelf (shelfFile);
        EXPECT_EQ (shelf.noteRecentSound ("p:a").getErrorMessage(), "Could not read the library shelf. The file was kept.");
        EXPECT_EQ (savedFile.loadFileAsString(), c.text);
        EXPECT_EQ (shelfFile.loadFileAsString(), c.text);
    }
}

// The stores are shared with every other program of the user: a file past the cap is not read.
TEST_F (SharedStoresTest, AnOversizedStoreIsNotRead)
{
    juce::String text = R"({"saved": ["a:1"], "pad": ")";
    // The padding alone is as long as the cap, so the text around it takes the file past the limit
    // while it remains valid JSON.
    text << juce::String::repeatedString ("x", (int) sharedstore::maxStoreBytes) << "\"}";
    ASSERT_TRUE (test::writeTextFile (shelfFile, text));
    LibraryShelf shelf (shelfFile);
    EXPECT_TRUE (shelf.saved.isEmpty());
}

#if ! JUCE_WINDOWS
// The lock file lies beside the store, readable by the user alone; a link planted in its place
// is not followed (the change reports busy and writes nothing through it).
TEST_F (SharedStoresTest, TheLockFileIsTheUsersOwnAndNoLinkIsFollowed)
{
    LibraryShelf shelf (shelfFile);
    // A first change creates the lock file, which stays behind after the lock is released and can
    // be inspected here.
    ASSERT_TRUE (shelf.noteRecentGroove ("ds.plain").wasOk());
    const auto lock = sharedstore::lockFile (LibraryShelf::lockPrefix, shelfFile);
    EXPECT_EQ (lock.getParentDirectory(), shelfFile.getParentDirectory());
    EXPECT_TRUE (lock.getFileName().startsWith (".TolvaLibraryShelf-"));
    struct stat st {};
    ASSERT_EQ (::stat (lock.getFullPathName().toRawUTF8(), &st), 0);
    // The mask strips the file type bits, leaving the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ (st.st_mode & 0777, 0600u);

    const auto victim = root.root().getChildFile ("victim");
    ASSERT_TRUE (victim.replaceWithText ("keep"));
    const auto savedLock = sharedstore::lockFile (SavedSounds::lockPrefix, savedFile);
    // The link lies at the lock's path and points to victim. The shelf's change above has already
    // made the data folder it needs.
    ASSERT_TRUE (victim.createSymbolicLink (savedLock, true));
    SavedSounds saved (savedFile);
    EXPECT_EQ (saved.setSaved (true, "p:a").getErrorMessage(), "Your saved sounds are busy. Try again.");
    EXPECT_EQ (victim.loadFileAsString(), "keep");
    // The change gave up before it reached the store file.
    EXPECT_FALSE (savedFile.exists());
}
#endif

// A folder that cannot be written is not a busy store: the caption says which it is.
TEST (SharedStoreReadOnly, AReadOnlyFolderSaysItCannotBeWritten)
{
    test::SmallDisk disk (1 << 20);
    if (! disk.mounted())
        GTEST_SKIP() << "a read-only folder of its own needs a tmpfs mount, which needs root";
    // Set before the store's first change, so neither a lock file nor a store is there yet to be
    // opened.
    ASSERT_TRUE (disk.setReadOnly (true));
    SavedSounds saved (disk.folder().getChildFile ("Saved sounds.json"));
    EXPECT_EQ (saved.setSaved (true, "p:a").getErrorMessage(), "The folder of your saved sounds cannot be written.");
    ASSERT_TRUE (disk.setReadOnly (false));
}

TEST (SharedStoreLockName, IsThePrefixAndTheSignedPathHash)
{
    // h = h * 101 + c: "/a" = 47 * 101 + 97.
    EXPECT_EQ (sharedstore::lockName ("TolvaSavedSounds-", juce::File ("/a")), "TolvaSavedSounds-4844");
    const auto name = sharedstore::lockName ("TolvaLibraryShelf-", juce::File ("/home/someone/.local/share/Quorrel Audio/Dusker/Library shelf.json"));
    // The prefix is 18 characters long, so the hash starts at index 18. It is a signed 64-bit
    // number and may bring a minus sign of its own.
    EXPECT_EQ (name.substring (18), juce::String (juce::File ("/home/someone/.local/share/Quorrel Audio/Dusker/Library shelf.json").getFullPathName().hashCode64()));
}

namespace
{
// A child copy of this program plays another instance: "saved|file|prefix|count" saves count
// sounds, "shelf|file|prefix|count" stars count kits (both retrying while busy); "hold|file|
// which|marker" holds the store's lock until the marker is deleted.
constexpr const char* childJobVariable = "TOLVA_STORES_CHILD";

// The filter limits the copy to the child test, so a child never starts children of its own.
bool startChild (juce::ChildProcess& child, const juce::String& job)
{
    return test::startChildTests (child, childJobVariable, job, "SharedStoresChild.*");
}

// Makes one try and up to 50 more. It knows a busy store by the word in the message, so rewording
// that message would end the retrying; any other failure returns at once. There is no pause
// between tries because a busy change has already waited for the lock.
juce::Result retryWhileBusy (const std::function<juce::Result()>& change)
{
    auto r = change();
    for (int tries = 0; r.failed() && r.getErrorMessage().contains ("busy") && tries < 50; ++tries)
        r = change();
    return r;
}
} // namespace

TEST (SharedStoresChild, RunsTheJobItWasGiven)
{
    // In a normal run the variable is unset, the list is empty and the test skips. The job is
    // split at each bar, so no field, the path included, may contain one.
    const auto job = juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable (childJobVariable, {}), "|", "");
    if (job.size() < 4)
        GTEST_SKIP() << "only run as a child of the store tests";
    const juce::File file (job[1]);
    if (job[0] == "saved")
    {
        SavedSounds saved (file);
        saved.load();
        for (int i = 0; i < job[3].getIntValue(); ++i)
            ASSERT_TRUE (retryWhileBusy ([&] { return saved.setSaved (true, job[2] + ":" + juce::String (i)); }).wasOk());
    }
    else if (job[0] == "shelf")
    {
        LibraryShelf shelf (file);
        for (int i = 0; i < job[3].getIntValue(); ++i)
            ASSERT_TRUE (retryWhileBusy ([&] { return shelf.setStarred (job[2] + ":" + juce::String (i), true); }).wasOk());
    }
    else if (job[0] == "hold")
    {
        const auto which = job[2] == "saved" ? SavedSounds::lockPrefix : LibraryShelf::lockPrefix;
        const platform::UserFileLock lock (sharedstore::lockFile (which, file), 5000);
        ASSERT_TRUE (lock.isHeld());
        const juce::File marker (job[3]);
        // Created only once the lock is held, so the parent can take the marker's appearance as
        // proof that the store is locked.
        ASSERT_TRUE (marker.create().wasOk());
        // The parent deletes the marker to ask for release; the lock is let go when this block
        // ends. The 20 seconds keep the child from holding on for good if the parent never does
        // so.
        test::waitFor ([&] { return ! marker.exists(); }, 20000);
    }
}

TEST_F (SharedStoresTest, TwoProcessesWritingAtOnceLoseNoEntry)
{
    constexpr int each = 40;
    struct Case { const char* job; juce::File file; };
    const Case cases[] = { { "saved", savedFile }, { "shelf", shelfFile } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.job);
        juce::ChildProcess a, b;
        const auto base = juce::String (c.job) + "|" + c.file.getFullPathName() + "|";
        // Both children start before either is waited for, so their writes overlap. Different
        // prefixes give 80 distinct entries, and a write made from an outdated list would show as
        // a missing one.
        ASSERT_TRUE (startChild (a, base + "pa|" + juce::String (each)));
        ASSERT_TRUE (startChild (b, base + "pb|" + juce::String (each)));
        ASSERT_TRUE (a.waitForProcessToFinish (60000));
        ASSERT_TRUE (b.waitForProcessToFinish (60000));
        // Assertions that fail in a child reach this process only as a nonzero exit code.
        EXPECT_EQ (a.getExitCode(), 0u);
        EXPECT_EQ (b.getExitCode(), 0u);
        SavedSounds saved (savedFile);
        saved.load();
        LibraryShelf shelf (shelfFile);
        const auto& list = juce::String (c.job) == "saved" ? saved.sounds : shelf.saved;
        EXPECT_EQ (list.size(), 2 * each);
        for (const auto* pack : { "pa", "pb" })
            for (int i = 0; i < each; ++i)
                EXPECT_TRUE (list.contains (juce::String (pack) + ":" + juce::String (i))) << pack << i;
    }
}

TEST_F (SharedStoresTest, ALockHeldByAnotherProcessGivesTheBusyMessageAfterHalfASecond)
{
    struct Case { const char* which; juce::File file; const char* message; std::function<juce::Result()> change; };
    SavedSounds saved (savedFile);
    LibraryShelf shelf (shelfFile);
    // Gives both files some content, so the comparison with the text before the refused change
    // means something.
    ASSERT_TRUE (saved.setSaved (true, "p:a").wasOk());
    ASSERT_TRUE (shelf.setStarred ("p:k", true).wasOk());
    const Case cases[] = {
        { "saved", savedFile, "Your saved sounds are busy. Try again.", [&] { return saved.setSaved (true, "p:b"); } },
        { "shelf", shelfFile, "The library shelf is busy. Try again.", [&] { return shelf.setOrder ("name"); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.which);
        const auto before = c.file.loadFileAsString();
        const auto marker = root.root().getChildFile ("holding");
        juce::ChildProcess holder;
        ASSERT_TRUE (startChild (holder, juce::String ("hold|") + c.file.getFullPathName() + "|" + c.which + "|" + marker.getFullPathName()));
        // Without this wait the change could get the lock before the child does, and succeed.
        ASSERT_TRUE (test::waitFor ([&] { return marker.exists(); }, 20000));
        const auto started = juce::Time::getMillisecondCounter();
        EXPECT_EQ (c.change().getErrorMessage(), c.message);
        // The change must wait out its half second before giving up; 495 leaves a little room for
        // the counter's coarseness.
        EXPECT_GE (juce::Time::getMillisecondCounter() - started, 495u);
        EXPECT_EQ (c.file.loadFileAsString(), before);
        ASSERT_TRUE (marker.deleteFile());
        // The child exits after releasing the lock, so once it is gone the same change must go
        // through.
        ASSERT_TRUE (holder.waitForProcessToFinish (20000));
        EXPECT_TRUE (c.change().wasOk());
    }
}
