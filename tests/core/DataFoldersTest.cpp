/*
 * Checks where the support folder and the data root lie, when they are created and which copy of a
 * data file is chosen. The fixture's temporary data root stands in for the user's folders, and
 * single tests override XDG_DATA_HOME on top of it. Asking for the support folder creates it,
 * while asking for a data file only gives a path. The read-only case runs in a separate probe
 * process, because it depends on the rights of the user running it.
 */
#include "ProbeRun.h"
#include "TempDataRoot.h"
#include "core/DataFolders.h"
#include <gtest/gtest.h>
#include <filesystem>

using namespace dusker;

namespace
{
class DataFolders : public ::testing::Test
{
protected:
    juce::File support() const { return temp.supportFolder(); }

    test::TempDataRoot temp;
};

// Replaces the whole mode instead of adding to it. A failure throws, so a test cannot carry on
// with permissions it did not get.
void setMode (const juce::File& folder, std::filesystem::perms mode)
{
    std::filesystem::permissions (folder.getFullPathName().toStdString(), mode);
}
} // namespace

TEST_F (DataFolders, SupportFolderIsCreatedWithItsParentsAndDataFilesAreNot)
{
    EXPECT_EQ (defaultSupportFolder(), temp.dataHome().getChildFile ("Halcrest/Tolva"));
    // Has to run before supportFolder() is called below, since that call makes the folder together
    // with its parents.
    EXPECT_FALSE (support().getParentDirectory().exists()) << "the default location is not created";
    ASSERT_EQ (supportFolderCandidates().size(), 1);
    EXPECT_EQ (supportFolderCandidates()[0], support());

    EXPECT_EQ (supportFolder(), support());
    EXPECT_TRUE (support().isDirectory());

    const auto log = dataFile ("diagnostics.log");
    EXPECT_EQ (log, support().getChildFile ("diagnostics.log"));
    EXPECT_FALSE (log.exists());

    support().deleteRecursively();
    EXPECT_EQ (supportFolder(), support());
    EXPECT_TRUE (support().isDirectory()) << "a folder deleted meanwhile is made again";
}

TEST_F (DataFolders, LocalDataFallsBackToTheHomeFolder)
{
    struct Case
    {
        const char* name;
        std::optional<juce::String> xdgDataHome;
    };
    // An absent variable and one set to empty text are separate cases. A relative path is passed
    // over too, as the XDG base directory rules accept only absolute ones.
    const Case cases[] = { { "unset", std::nullopt }, { "empty", juce::String() }, { "relative", juce::String ("rel/data") } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::ScopedEnvironment xdg ("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ (supportFolder(), temp.home().getChildFile (".local/share/Halcrest/Tolva"));
    }
}

TEST_F (DataFolders, DataRootLiesUnderRoamingData)
{
    // The data root shares the data home with the support folder but has its own branch below it,
    // and this call also creates it.
    const auto root = dataRoot();
    EXPECT_EQ (root, temp.dataHome().getChildFile ("Quorrel Audio/Dusker"));
    EXPECT_EQ (root, temp.dataRoot());
    EXPECT_TRUE (root.isDirectory());
}

TEST_F (DataFolders, ExistingDataFileIsTakenAndAFolderOfThatNameIsNot)
{
    ASSERT_TRUE (test::writeTextFile (support().getChildFile ("tolva.devid"), "id"));
    EXPECT_EQ (newestDataFile ("tolva.devid"), support().getChildFile ("tolva.devid"));
    EXPECT_EQ (dataFile ("tolva.devid"), support().getChildFile ("tolva.devid"));

    // Only regular files count as existing copies. With a folder of that name, newestDataFile()
    // finds nothing and dataFile() falls back to the plain path in the support folder.
    ASSERT_TRUE (support().getChildFile ("crash-reports.txt").createDirectory().wasOk());
    EXPECT_EQ (newestDataFile ("crash-reports.txt"), juce::File());
    EXPECT_EQ (dataFile ("crash-reports.txt"), support().getChildFile ("crash-reports.txt"));
}

TEST_F (DataFolders, NewestCopyWinsAndTheEarlierFolderOnEqualTimes)
{
    juce::Array<juce::File> folders;
    for (const auto* name : { "a", "b", "c" })
    {
        folders.add (temp.root().getChildFile (name));
        ASSERT_TRUE (folders.getLast().getChildFile ("diagnostics.log").create().wasOk());
    }
    // Files created in quick succession can carry the same time, so the test sets times itself,
    // whole seconds apart and an hour back.
    const auto base = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    const auto setTime = [&] (int folder, int seconds)
    { folders[folder].getChildFile ("diagnostics.log").setLastModificationTime (base + juce::RelativeTime::seconds (seconds)); };

    // The offsets 10, 30 and 20 make the middle folder's copy the newest, so taking simply the
    // first or the last folder would fail.
    setTime (0, 10);
    setTime (1, 30);
    setTime (2, 20);
    EXPECT_EQ (newestDataFileIn (folders, "diagnostics.log"), folders[1].getChildFile ("diagnostics.log"));

    // Now the second and third copies are equally new at 30 seconds. The second still wins, so a
    // later folder must be strictly newer to replace an earlier one.
    setTime (2, 30);
    EXPECT_EQ (newestDataFileIn (folders, "diagnostics.log"), folders[1].getChildFile ("diagnostics.log"));
    EXPECT_EQ (newestDataFileIn (folders, "missing.log"), juce::File());
}

TEST_F (DataFolders, FolderThatCannotBeCreatedIsReportedAndStillReturned)
{
    const auto blocker = temp.root().getChildFile ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("a file, not a folder"));
    test::ScopedEnvironment xdg ("XDG_DATA_HOME", blocker.getChildFile ("data").getFullPathName());
    const auto expected = blocker.getChildFile ("data/Halcrest/Tolva");

    const auto message = ensureWritableFolder (expected);
    EXPECT_TRUE (message.startsWith ("cannot create (") && message.endsWith (")")) << message;
    // The bare frame "cannot create ()" has 16 characters, so a longer message has text between
    // its brackets.
    EXPECT_GT (message.length(), juce::String ("cannot create ()").length()) << "the reason is given";
    EXPECT_EQ (message, message.trim());
    EXPECT_EQ (supportFolder(), expected);
    EXPECT_EQ (dataFile ("diagnostics.log"), expected.getChildFile ("diagnostics.log"));
}

TEST_F (DataFolders, ReadOnlyFolderIsNotWritableButStillTheSupportFolder)
{
    // Root may write anywhere, so the probe checks as a plain user.
    ASSERT_TRUE (support().createDirectory().wasOk());
    using std::filesystem::perms;
    // Opens every folder from the support folder's parent up to and including the temporary root,
    // so that another user can reach the support folder. The loop stops before the root's own
    // parent, which the test does not own.
    for (auto folder = support().getParentDirectory(); folder != temp.root().getParentDirectory();
         folder = folder.getParentDirectory())
        setMode (folder, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec);
    // Mode 0555: everyone may list and enter the folder, but nobody has the write bit, not even
    // the owner.
    setMode (support(), perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec
                            | perms::others_read | perms::others_exec);

    const auto run = test::runCoreProbe ({ "support-folder-as-user" });
    // The owner's rights come back before the assertions, because a failed ASSERT returns at once
    // and would leave a folder whose content cannot be removed.
    setMode (support(), perms::owner_all);

    ASSERT_TRUE (run.completed) << run.output;
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (run.output, "ensure 'not writable'\nfolder " + support().getFullPathName() + "\n");
}
