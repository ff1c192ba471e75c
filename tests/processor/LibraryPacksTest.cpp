// Importing, installing and removing packs and user kits: the library index and the files on disk
// change exactly as asked, and every refusal gives its caption with nothing changed on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include "MessageLoop.h"
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "processor/LibraryMoveRecord.h"
#include "core/LaneFactory.h"
#include "core/platform/Trash.h"
#include "export/ExportNames.h"
#include "kitbuilder/KitProject.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr const char* ownKitId = "user.000000000000000000000000000000ff";

// Every file below the folder with its size, for "nothing changed on disk"; the take bounce
// writes its renders meanwhile, and the log grows, so those are left out.
std::map<juce::String, juce::int64> listing (const juce::File& folder)
{
    std::map<juce::String, juce::int64> out;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
    {
        const auto path = f.getRelativePathFrom (folder);
        // The exports and the take bounce's cache change on their own as the loop is bounced.
        const auto cache = takeBounceFolder().getParentDirectory();
        if (! f.isAChildOf (exportFolder()) && f != exportFolder() && ! f.isAChildOf (cache) && f != cache
            && f.getFileName() != "diagnostics.log")
            out[path] = f.isDirectory() ? -1 : f.getSize();
    }
    return out;
}

class LibraryPacksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (writeTestPack (content.getChildFile ("f"), "test.factory", { { "fk", "kick", "F KICK", 0.5f } }), juce::File());
        p = std::make_unique<DuskerProcessor> (content);
        UserKit kit;
        kit.id = ownKitId;
        kit.name = "MINE";
        UserSample s;
        s.id = "uk";
        s.name = "MY KICK";
        const auto wav = root.root().getChildFile ("uk.wav");
        ASSERT_TRUE (writeTestWav (wav, 0.5f));
        s.path = wav.getFullPathName();
        kit.samples.push_back (s);
        ASSERT_TRUE (fieldsOf (*p).library.putUserKit (kit));

        SessionState st;
        st.pattern.lanes.push_back (makeLane (Role::kick));
        st.pattern.lanes[0].ns = false;
        st.packId = "test.factory";
        st.kitId = "k1";
        p->openSession (std::move (st), true);
    }

    // A pack outside the program's folders, as a user would drop it.
    juce::File droppedPack (const juce::String& id, const juce::String& name = "test.pack")
    {
        const auto folder = root.root().getChildFile ("Downloads").getChildFile (juce::File::createLegalFileName (id));
        const auto file = writeTestPack (folder, id, { { "ik", "kick", "I KICK", 0.5f }, { "is", "snare", "I SNARE", 0.5f } });
        EXPECT_NE (file, juce::File());
        if (name == "test.pack")
            return file;
        const auto renamed = folder.getChildFile (name);
        EXPECT_TRUE (file.moveFileTo (renamed));
        return renamed;
    }

    size_t kitCount() const { return fieldsOf (*p).library.getKits().size(); }

    // The library folder's move to its end: the refusal, or what it ended with.
    juce::Result moveLibraryTo (const juce::File& folder)
    {
        const auto started = p->moveLibraryFolder (folder);
        if (started.failed() || p->libraryMoveProgress() < 0.0f)
            return started;
        EXPECT_TRUE (runMessageLoopUntil ([&] { return p->libraryMoveProgress() < 0.0f; }, 60000));
        return p->takeLibraryMoveResult().value_or (juce::Result::fail ("no result"));
    }

    // Synced packs as library sync installs them.
    void installSynced (const juce::StringArray& ids)
    {
        for (const auto& id : ids)
        {
            catalogue::Pack entry;
            entry.packId = id;
            ASSERT_TRUE (p->installDownloadedPack (entry, droppedPack (id)).wasOk()) << id;
        }
    }

    test::TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Plugin").getChildFile ("Resources").getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
};
} // namespace

TEST_F (LibraryPacksTest, ImportRefusalsGiveTheirCaptionAndChangeNothing)
{
    const auto garbage = root.root().getChildFile ("Downloads").getChildFile ("garbage.pack");
    ASSERT_TRUE (test::writeTextFile (garbage, "not a pack at all"));
    const auto big = droppedPack ("test.big");

    struct Case { const char* name; juce::File file; juce::String caption; juce::int64 free = 0; };
    const std::vector<Case> cases {
        { "missing", root.root().getChildFile ("nowhere.pack"), "THAT ISN'T A KIT FOR TOLVA" },
        { "not named .pack", droppedPack ("test.zipped", "test.zip"), "THAT ISN'T A KIT FOR TOLVA" },
        { "not a pack", garbage, "THAT ISN'T A KIT FOR TOLVA" },
        { "a user id", droppedPack ("user.chops"), "THAT ISN'T A KIT FOR TOLVA" },
        { "a user id in capitals", droppedPack ("USER.x"), "THAT ISN'T A KIT FOR TOLVA" },
        { "a development id", droppedPack ("Dev.x"), "THAT ISN'T A KIT FOR TOLVA" },
        { "a leading full stop", droppedPack (".hidden"), "THAT ISN'T A KIT FOR TOLVA" },
        { "a space", droppedPack ("my pack"), "THAT ISN'T A KIT FOR TOLVA" },
        { "a slash", droppedPack ("a/../../b"), "THAT ISN'T A KIT FOR TOLVA" },
        { "a factory pack's id", droppedPack ("test.factory"), "TEST KIT IS ALREADY IN YOUR LIBRARY" },
        { "too little room", big, "COULD NOT COPY IT", big.getSize() + 16 * 1024 * 1024 - 1 },
    };
    const auto data = root.dataRoot();
    ASSERT_TRUE (packsFolder().createDirectory().wasOk()); // made before any check, and harmless
    const auto before = listing (data);
    const auto kits = kitCount();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fieldsOf (*p).freeSpace = [&c] (const juce::File&) { return c.free; };
        const auto r = p->importPack (c.file);
        EXPECT_EQ (r.result.getErrorMessage(), c.caption);
        EXPECT_FALSE (r.replaced);
        EXPECT_EQ (listing (data), before);
        EXPECT_EQ (kitCount(), kits);
    }
    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.factory"), PackSource::factory);
}

TEST_F (LibraryPacksTest, AnImportedPackIsCopiedReplacedAndRemovedToTheTrash)
{
    const auto dropped = droppedPack ("test.imp");
    fieldsOf (*p).freeSpace = [] (const juce::File&) { return (juce::int64) 1 << 40; };
    // A lane that plays a stand-in for a sound of the pack it wanted.
    auto& lane = fieldsOf (*p).pattern.lanes[0];
    lane.matches[0].ref = { "test.imp", "ik", {}, false };
    lane.matches[0].name = "WANTED KICK";
    lane.sample = { "test.factory", "fk", {}, false };
    p->patternChanged();

    const auto r = p->importPack (dropped);
    ASSERT_TRUE (r.result.wasOk()) << r.result.getErrorMessage();
    EXPECT_EQ (r.packId, "test.imp");
    EXPECT_EQ (r.displayName, "TEST KIT");
    EXPECT_FALSE (r.replaced);
    const auto copy = packsFolder().getChildFile ("test.imp.pack");
    ASSERT_TRUE (copy.existsAsFile());
    EXPECT_TRUE (copy.hasIdenticalContentTo (dropped));
    EXPECT_TRUE (dropped.existsAsFile()); // a copy, the user's file stays
    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.imp"), PackSource::legacy);
    EXPECT_GE (fieldsOf (*p).library.indexOfKit ("test.imp", "k1"), 0);
    EXPECT_EQ (packsFolder().getNumberOfChildFiles (juce::File::findFiles, "*.part"), 0);

    // The wanted sound is back.
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].sample, (SampleRef { "test.imp", "ik", {}, false }));
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].name, "WANTED KICK");
    EXPECT_TRUE (fieldsOf (*p).pattern.lanes[0].matches[0].ref.isEmpty());
    EXPECT_EQ (fieldsOf (*p).undoHistory.newest()->label, "THE REAL SOUND IS BACK");

    // Again: replaced, and the lane playing it still does.
    const auto again = p->importPack (dropped);
    ASSERT_TRUE (again.result.wasOk());
    EXPECT_TRUE (again.replaced);
    EXPECT_EQ (p->countLanesUsingPack ("test.imp"), 1);

    ASSERT_TRUE (p->removeLibraryPack ("test.imp").wasOk());
    EXPECT_FALSE (copy.exists());
    EXPECT_EQ (fieldsOf (*p).library.indexOfKit ("test.imp", "k1"), -1);
    const auto trashed = platform::trashFolder().getChildFile ("files").getChildFile ("test.imp.pack");
    EXPECT_TRUE (trashed.hasIdenticalContentTo (dropped));
    EXPECT_TRUE (platform::trashFolder().getChildFile ("info").getChildFile ("test.imp.pack.trashinfo").existsAsFile());
}

TEST_F (LibraryPacksTest, PacksAndKitsThatStay)
{
    struct Case { const char* name; juce::String id; juce::String caption; };
    const Case cases[] = {
        { "factory", "test.factory", juce::String::fromUTF8 ("IT CAME WITH TOLVA · IT STAYS") },
        { "a user kit", ownKitId, juce::String::fromUTF8 ("IT IS YOURS · IT STAYS IN MY SOUNDS") },
        { "not here", "no.such.pack", "" },
    };
    ASSERT_TRUE (p->getLibrarySync()->forget ("no.such.pack").wasOk()); // the sync store exists
    const auto before = listing (root.root());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (p->removeLibraryPack (c.id).getErrorMessage(), c.caption);
        EXPECT_EQ (listing (root.root()), before);
    }
    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.factory"), PackSource::factory);
}

TEST_F (LibraryPacksTest, AUserKitInAKeptTakeStays)
{
    EXPECT_EQ (p->removeKitFromMySounds ("user.nothere").getErrorMessage(), "THAT KIT IS NOT IN MY SOUNDS");
    Take take;
    take.pattern.lanes.push_back (makeLane (Role::kick));
    take.pattern.lanes[0].sample = { ownKitId, "uk", {}, false };
    fieldsOf (*p).takes.push_back (take);
    const auto kitFile = fieldsOf (*p).library.userKitFile (ownKitId);
    ASSERT_TRUE (kitFile.existsAsFile());
    EXPECT_EQ (p->removeKitFromMySounds (ownKitId).getErrorMessage(), "IT IS ON YOUR LANES");
    EXPECT_TRUE (kitFile.existsAsFile());

    fieldsOf (*p).takes.clear();
    EXPECT_TRUE (p->removeKitFromMySounds (ownKitId).wasOk());
    EXPECT_FALSE (kitFile.exists());
    EXPECT_EQ (fieldsOf (*p).library.findUserKit (ownKitId), nullptr);
}

// A downloaded file stands only for the catalogue entry it was fetched as.
TEST_F (LibraryPacksTest, ADownloadClaimingAnotherPackIsRefusedAndDeleted)
{
    struct Case { const char* name; juce::String entryId, fileId; };
    const Case cases[] = {
        { "another id", "test.lib", "test.other" },
        { "the chops pack", "user.chops", "user.chops" },
        { "a factory pack", "test.factory", "test.factory" },
        { "a user kit", ownKitId, ownKitId },
    };
    const auto library = p->getLibrarySync()->installDirectory();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = droppedPack (c.fileId);
        catalogue::Pack entry;
        entry.packId = c.entryId;
        EXPECT_EQ (p->installDownloadedPack (entry, file).getErrorMessage(), "THAT ISN'T A KIT FOR TOLVA");
        EXPECT_FALSE (file.exists());
        EXPECT_EQ (library.getNumberOfChildFiles (juce::File::findFiles), 0);
    }
    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.factory"), PackSource::factory);
    EXPECT_NE (fieldsOf (*p).library.findUserKit (ownKitId), nullptr);

    const auto good = droppedPack ("test.lib");
    catalogue::Pack entry;
    entry.packId = "test.lib";
    ASSERT_TRUE (p->installDownloadedPack (entry, good).wasOk());
    const auto installed = p->getLibrarySync()->installDirectory().getChildFile ("test.lib.pack");
    EXPECT_TRUE (installed.existsAsFile());
    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.lib"), PackSource::synced);
    ASSERT_NE (p->getLibrarySync()->findInstalled ("test.lib"), nullptr);
    EXPECT_GT (p->libraryBytesOnDisk(), 0);

    // Not listed by the catalogue: removing it moves it to the trash.
    ASSERT_TRUE (p->removeLibraryPack ("test.lib").wasOk());
    EXPECT_FALSE (installed.exists());
    EXPECT_TRUE (platform::trashFolder().getChildFile ("files").getChildFile ("test.lib.pack").existsAsFile());
    EXPECT_EQ (p->getLibrarySync()->findInstalled ("test.lib"), nullptr);
}

// Another instance's install appears here; a record naming a file outside the install folder
// is never adopted.
TEST_F (LibraryPacksTest, PacksAnotherInstanceInstalledAreAdoptedOnlyFromTheInstallFolder)
{
    DuskerProcessor other (content);
    catalogue::Pack entry;
    entry.packId = "test.lib";
    ASSERT_TRUE (other.installDownloadedPack (entry, droppedPack ("test.lib")).wasOk());
    catalogue::Pack outside;
    outside.packId = "test.outside";
    ASSERT_TRUE (other.getLibrarySync()->recordInstalled (outside, droppedPack ("test.outside")).wasOk());

    EXPECT_TRUE (p->syncLibraryPacks());
    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.lib"), PackSource::synced);
    EXPECT_EQ (fieldsOf (*p).library.findPackFile ("test.outside"), nullptr);
    EXPECT_FALSE (p->syncLibraryPacks()); // nothing new
}

// With a library service that lists a pack: it is downloaded there, not imported, and the
// synced packs move folders only while no download runs.
TEST_F (LibraryPacksTest, TheCatalogueDecidesImportsAndTheLibraryFolderMoves)
{
    const auto served = root.root().getChildFile ("served");
    ASSERT_NE (writeTestPack (served, "test.listed", { { "lk", "kick", "L KICK", 0.5f } }), juce::File());
    p->wireLibrarySync (makeFolderLibrary (served.getFullPathName(), 2000));
    auto* sync = p->getLibrarySync();
    ASSERT_NE (sync, nullptr);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return sync->findPack ("test.listed") != nullptr; }, 10000));

    const auto r = p->importPack (droppedPack ("test.listed"));
    EXPECT_EQ (r.result.getErrorMessage(), juce::String::fromUTF8 ("TEST KIT IS IN THE LIBRARY · DOWNLOAD IT THERE"));
    EXPECT_FALSE (packsFolder().getChildFile ("test.listed.pack").exists());

    catalogue::Pack entry;
    entry.packId = "test.lib";
    ASSERT_TRUE (p->installDownloadedPack (entry, droppedPack ("test.lib")).wasOk());
    const auto old = sync->installDirectory();
    EXPECT_TRUE (moveLibraryTo (old).wasOk()); // the same folder: nothing moves
    EXPECT_TRUE (old.getChildFile ("test.lib.pack").existsAsFile());

    ASSERT_TRUE (sync->requestPack ("test.listed").wasOk()); // paced: still running below
    ASSERT_TRUE (sync->isBusy());
    const auto elsewhere = root.root().getChildFile ("Elsewhere");
    EXPECT_EQ (moveLibraryTo (elsewhere).getErrorMessage(), "WAIT FOR THE SYNC TO FINISH");
    EXPECT_TRUE (old.getChildFile ("test.lib.pack").existsAsFile());
    sync->cancelPack ("test.listed");
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! sync->isBusy(); }, 10000));

    ASSERT_TRUE (moveLibraryTo (elsewhere).wasOk());
    EXPECT_FALSE (old.getChildFile ("test.lib.pack").exists());
    EXPECT_TRUE (elsewhere.getChildFile ("test.lib.pack").existsAsFile());
    EXPECT_EQ (fieldsOf (*p).library.packFile ("test.lib"), elsewhere.getChildFile ("test.lib.pack"));
    EXPECT_EQ (sync->installDirectory(), elsewhere);
    ASSERT_NE (sync->findInstalled ("test.lib"), nullptr);
    EXPECT_EQ (juce::File (sync->findInstalled ("test.lib")->file), elsewhere.getChildFile ("test.lib.pack"));
}

// A new instance lists the synced packs of a moved library folder from its start, before any
// sync, and keeps them when one comes.
TEST_F (LibraryPacksTest, ANewInstanceFindsThePacksOfAMovedLibraryFolder)
{
    catalogue::Pack entry;
    entry.packId = "test.lib";
    ASSERT_TRUE (p->installDownloadedPack (entry, droppedPack ("test.lib")).wasOk());
    const auto elsewhere = root.root().getChildFile ("Elsewhere");
    ASSERT_TRUE (moveLibraryTo (elsewhere).wasOk());
    const auto moved = elsewhere.getChildFile ("test.lib.pack");
    ASSERT_TRUE (moved.existsAsFile());

    const auto fresh = std::make_unique<DuskerProcessor> (content);
    EXPECT_EQ (fresh->getLibrarySync()->installDirectory(), elsewhere);
    ASSERT_NE (fieldsOf (*fresh).library.findPackFile ("test.lib"), nullptr);
    EXPECT_EQ (fieldsOf (*fresh).library.packSource ("test.lib"), PackSource::synced);
    EXPECT_EQ (fieldsOf (*fresh).library.packFile ("test.lib"), moved);
    EXPECT_FALSE (fresh->syncLibraryPacks()); // nothing left for the first sync to bring
    EXPECT_EQ (fieldsOf (*fresh).library.packFile ("test.lib"), moved);
}

TEST_F (LibraryPacksTest, ABuiltKitGoesWithItsFolderUnlessItPlays)
{
    const juce::String id = "user.built.0123456789abcdef0123456789abcdef";
    UserKit kit;
    kit.id = id;
    kit.name = "BUILT";
    kit.source = "built";
    UserSample s;
    s.id = "b1";
    s.name = "B1";
    s.path = root.root().getChildFile ("uk.wav").getFullPathName();
    kit.samples.push_back (s);
    ASSERT_TRUE (fieldsOf (*p).library.putUserKit (kit));
    const auto folder = kit::childFile (builtKitsFolder(), id);
    ASSERT_TRUE (test::writeTextFile (folder.getChildFile ("build.xml"), "<KIT/>"));

    EXPECT_EQ (p->trashKit ({}).getErrorMessage(), "THAT KIT IS NOT HERE");
    fieldsOf (*p).kitPackId = id;
    EXPECT_EQ (p->trashKit (id).getErrorMessage(), "IT IS ON YOUR LANES");
    EXPECT_TRUE (folder.isDirectory());
    fieldsOf (*p).kitPackId = "test.factory";
    EXPECT_TRUE (p->trashKit (id).wasOk());
    EXPECT_FALSE (folder.exists());
    EXPECT_EQ (fieldsOf (*p).library.findUserKit (id), nullptr);
}

// Another data folder brings its own synced packs and sync records; the old folder's synced
// packs leave the library but stay on disk, and come back with their folder. Packs there that
// would take a factory pack's or the user's own place are left out.
TEST_F (LibraryPacksTest, AnotherLibraryFolderBringsItsOwnPacksAndLosesNone)
{
    catalogue::Pack entry;
    entry.packId = "test.lib";
    ASSERT_TRUE (p->installDownloadedPack (entry, droppedPack ("test.lib")).wasOk());
    const auto oldData = p->getLibrarySync()->recordsFile().getParentDirectory();
    const auto oldFile = fieldsOf (*p).library.packFile ("test.lib");

    const auto data = root.root().getChildFile ("Other data");
    const auto there = data.getChildFile ("Library");
    ASSERT_NE (writeTestPack (there.getChildFile ("a"), "test.there", { { "tk", "kick", "T KICK", 0.5f } }), juce::File());
    ASSERT_NE (writeTestPack (there.getChildFile ("b"), "test.factory", { { "xk", "kick", "X KICK", 0.5f } }), juce::File());
    ASSERT_NE (writeTestPack (there.getChildFile ("c"), "user.chops", { { "ck", "kick", "C KICK", 0.5f } }), juce::File());
    const auto before = listing (root.root());

    p->useLibraryFolder (data);
    auto* sync = p->getLibrarySync();
    ASSERT_NE (sync, nullptr);
    EXPECT_EQ (sync->recordsFile().getParentDirectory(), data);
    EXPECT_EQ (sync->installDirectory(), there);
    EXPECT_EQ (fieldsOf (*p).library.findPackFile ("test.lib"), nullptr);
    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.there"), PackSource::synced);
    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.factory"), PackSource::factory);
    EXPECT_FALSE (fieldsOf (*p).library.packFile ("test.factory").isAChildOf (there));
    EXPECT_EQ (fieldsOf (*p).library.findPackFile ("user.chops"), nullptr);
    EXPECT_EQ (listing (root.root()), before) << "nothing moved or lost on disk";

    // The new sync installs and records in its own folder.
    entry.packId = "test.new";
    ASSERT_TRUE (p->installDownloadedPack (entry, droppedPack ("test.new")).wasOk());
    EXPECT_TRUE (there.getChildFile ("test.new.pack").existsAsFile());
    EXPECT_NE (sync->findInstalled ("test.new"), nullptr);
    EXPECT_TRUE (sync->recordsFile().existsAsFile());

    p->useLibraryFolder (oldData);
    EXPECT_EQ (fieldsOf (*p).library.packFile ("test.lib"), oldFile);
    EXPECT_EQ (fieldsOf (*p).library.packSource ("test.lib"), PackSource::synced);
    EXPECT_EQ (fieldsOf (*p).library.findPackFile ("test.there"), nullptr);
    EXPECT_EQ (fieldsOf (*p).library.findPackFile ("test.new"), nullptr);
    EXPECT_NE (p->getLibrarySync()->findInstalled ("test.lib"), nullptr);
}

// While the synced packs are copied the library goes on playing from the old folder; a pack
// installed meanwhile moves too, and one removed meanwhile leaves no copy behind.
TEST_F (LibraryPacksTest, TheLibraryChangedDuringAMoveEndsWholeInTheNewFolder)
{
    installSynced ({ "test.one", "test.two", "test.three" });
    const auto old = p->getLibrarySync()->installDirectory();
    const auto elsewhere = root.root().getChildFile ("Elsewhere");
    ASSERT_TRUE (p->moveLibraryFolder (elsewhere).wasOk());
    ASSERT_GE (p->libraryMoveProgress(), 0.0f) << "the move runs on";
    EXPECT_EQ (p->moveLibraryFolder (root.root().getChildFile ("Third")).getErrorMessage(), "WAIT FOR THE SYNC TO FINISH");
    EXPECT_GE (fieldsOf (*p).library.indexOfKit ("test.one", "k1"), 0);
    EXPECT_TRUE (p->loadKit (fieldsOf (*p).library.indexOfKit ("test.one", "k1"))) << "the library stays usable meanwhile";

    installSynced ({ "test.late" });
    ASSERT_TRUE (p->removeLibraryPack ("test.two").wasOk());
    ASSERT_TRUE (runMessageLoopUntil ([&] { return p->libraryMoveProgress() < 0.0f; }, 60000));
    const auto moved = p->takeLibraryMoveResult();
    ASSERT_TRUE (moved.has_value());
    EXPECT_TRUE (moved->wasOk()) << moved->getErrorMessage();
    EXPECT_FALSE (p->takeLibraryMoveResult().has_value()) << "taken once";

    EXPECT_EQ (p->getLibrarySync()->installDirectory(), elsewhere);
    for (const auto* id : { "test.one", "test.three", "test.late" })
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (fieldsOf (*p).library.packFile (id), elsewhere.getChildFile (juce::String (id) + ".pack"));
        EXPECT_FALSE (old.getChildFile (juce::String (id) + ".pack").exists());
        EXPECT_TRUE (p->loadKit (fieldsOf (*p).library.indexOfKit (id, "k1")));
    }
    EXPECT_EQ (fieldsOf (*p).library.findPackFile ("test.two"), nullptr);
    EXPECT_FALSE (elsewhere.getChildFile ("test.two.pack").exists());
}

// The processor closed while its library moves (the host removed the instance): the move stops,
// nothing is lost, and the next instance finds every kit where it was.
TEST_F (LibraryPacksTest, AProcessorClosedDuringAMoveKeepsEveryKitWhereItWas)
{
    juce::StringArray ids;
    for (int i = 0; i < 24; ++i)
        ids.add ("test.close" + juce::String (i));
    installSynced (ids);
    const auto old = p->getLibrarySync()->installDirectory();
    const auto elsewhere = root.root().getChildFile ("Elsewhere");
    ASSERT_TRUE (p->moveLibraryFolder (elsewhere).wasOk());
    // No message loop here, so the move cannot switch over: it is stopped among its copies.
    const auto until = juce::Time::getMillisecondCounter() + 60000;
    while (elsewhere.getNumberOfChildFiles (juce::File::findFiles, "*.pack") == 0 && juce::Time::getMillisecondCounter() < until)
        juce::Thread::sleep (1);
    ASSERT_GT (elsewhere.getNumberOfChildFiles (juce::File::findFiles, "*.pack"), 0);
    p.reset();

    p = std::make_unique<DuskerProcessor> (content);
    EXPECT_EQ (p->getLibrarySync()->installDirectory(), old);
    EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFiles, "*.pack"), 0) << "no copy left to mislead";
    for (const auto& id : ids)
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (fieldsOf (*p).library.packFile (id), old.getChildFile (id + ".pack"));
        EXPECT_TRUE (p->loadKit (fieldsOf (*p).library.indexOfKit (id, "k1")));
    }
}

// A copy that turns out not to open when the move switches over stops the move: the library
// keeps reading every pack from the old folder, and the old files stay.
TEST_F (LibraryPacksTest, ACopyThatDoesNotOpenLeavesTheOldPackWhereItWas)
{
    const juce::StringArray ids { "test.first", "test.second", "test.third" };
    installSynced (ids);
    const auto old = p->getLibrarySync()->installDirectory();
    const auto elsewhere = root.root().getChildFile ("Elsewhere");
    ASSERT_TRUE (p->moveLibraryFolder (elsewhere).wasOk());
    // No message loop yet, so the move cannot switch over until every copy is made.
    const auto until = juce::Time::getMillisecondCounter() + 60000;
    while (elsewhere.getNumberOfChildFiles (juce::File::findFiles, "*.pack") < ids.size() && juce::Time::getMillisecondCounter() < until)
        juce::Thread::sleep (1);
    const auto spoilt = elsewhere.getChildFile ("test.second.pack");
    ASSERT_TRUE (spoilt.existsAsFile());
    {
        juce::FileOutputStream out (spoilt);
        ASSERT_TRUE (out.openedOk());
        out.setPosition (0);
        for (juce::int64 i = 0; i < spoilt.getSize(); ++i)
            out.writeByte ('x');
    }

    ASSERT_TRUE (runMessageLoopUntil ([&] { return p->libraryMoveProgress() < 0.0f; }, 60000));
    const auto moved = p->takeLibraryMoveResult();
    ASSERT_TRUE (moved.has_value());
    EXPECT_TRUE (moved->getErrorMessage().startsWith ("COULD NOT MOVE ")) << moved->getErrorMessage();
    EXPECT_EQ (p->getLibrarySync()->installDirectory(), old);
    for (const auto& id : ids)
    {
        SCOPED_TRACE (id);
        EXPECT_EQ (fieldsOf (*p).library.packFile (id), old.getChildFile (id + ".pack"));
        EXPECT_TRUE (old.getChildFile (id + ".pack").existsAsFile());
        EXPECT_TRUE (p->loadKit (fieldsOf (*p).library.indexOfKit (id, "k1")));
    }
}

// A move cut off by a kill among its copies leaves its record: the next start deletes the copies
// the library never switched to, and nothing else in that folder or in the library's own.
TEST_F (LibraryPacksTest, TheCopiesOfAMoveCutOffByAKillAreDeletedAtTheNextStart)
{
    installSynced ({ "test.kept" });
    const auto installed = p->getLibrarySync()->installDirectory();
    const auto elsewhere = root.root().getChildFile ("Elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory().wasOk());
    const auto copy = elsewhere.getChildFile ("test.kept.pack"), mine = elsewhere.getChildFile ("notes.txt");
    ASSERT_TRUE (fieldsOf (*p).library.packFile ("test.kept").copyFileTo (copy));
    ASSERT_TRUE (mine.replaceWithText ("the user's own"));
    // The writer of the record was a process that has ended.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit (0);
    ASSERT_GT (ended, 0);
    ::waitpid (ended, nullptr, 0);
    const auto dead = (int) ended;
    p.reset();
    ASSERT_TRUE (libraryMoveRecordFile().replaceWithText (juce::String (dead) + "\n" + elsewhere.getFullPathName() + "\ntest.kept.pack\nnotes.txt.missing\n"));

    p = std::make_unique<DuskerProcessor> (content);
    EXPECT_FALSE (copy.exists());
    EXPECT_TRUE (mine.existsAsFile());
    EXPECT_FALSE (libraryMoveRecordFile().exists());
    EXPECT_EQ (fieldsOf (*p).library.packFile ("test.kept"), installed.getChildFile ("test.kept.pack"));
    EXPECT_TRUE (p->loadKit (fieldsOf (*p).library.indexOfKit ("test.kept", "k1")));
}
