// "Choose another folder..." in the real editor's library folder menu: the chosen folder takes the
// synced kits, the caption says where they live, and after a restart every kit loads from there;
// a move that fails part way leaves every kit in the old folder, and a restart loads them all.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "MenuAndField.h"
#include "TempFolder.h"
#include "../../browsers/OneKitPack.h"
#include "library/CataloguePack.h"
#include "online/LibrarySync.h"

using namespace dusker;

namespace
{
const juce::StringArray packIds { "sync.first", "sync.second" };

// Two kits as library sync installs them, each from a download of its own.
void installSynced (test::EditorRig& rig, const juce::File& downloads)
{
    for (const auto& id : packIds)
    {
        const auto file = test::writeOneKitPack (downloads.getChildFile (id + ".download"), id, id + " Pack", id + " Kit");
        catalogue::Pack entry;
        entry.packId = id;
        ASSERT_TRUE (rig.p().installDownloadedPack (entry, file).wasOk()) << id;
    }
}

void chooseFolderFromTheMenu (test::EditorRig& rig, const juce::File& folder)
{
    auto& library = rig.ed().libraryDesk();
    library.pickFolder = [folder] (const juce::File&, std::function<void (const juce::File&)> chosen) { chosen (folder); };
    library.menus().showLibraryFolderMenu ({ 400, 300, 80, 24 });
    ASSERT_TRUE (rig.ed().inkMenu().isVisible());
    ASSERT_TRUE (test::chooseRow (rig.ed(), "Choose another folder..."));
}

// Every synced kit is in the library, from a file in the folder, and goes on the lanes.
void everyKitLoadsFrom (test::EditorRig& rig, const juce::File& folder)
{
    for (const auto& id : packIds)
    {
        SCOPED_TRACE (id);
        ASSERT_NE (rig.p().library.findPackFile (id), nullptr);
        EXPECT_EQ (rig.p().library.packFile (id).getParentDirectory(), folder);
        const int kit = rig.p().library.indexOfKit (id, "main");
        ASSERT_GE (kit, 0);
        EXPECT_TRUE (rig.ed().loadLibraryKit (kit));
        EXPECT_EQ (rig.p().currentKitIndex(), kit);
    }
}
} // namespace

TEST (LibraryFolderMove, TheChosenFolderTakesTheKitsAndARestartLoadsThemThere)
{
    testsupport::TempFolder drops;
    test::EditorRig rig;
    rig.ed().setBounds (0, 0, 1100, 668);
    installSynced (rig, drops.path());
    auto* sync = rig.p().getLibrarySync();
    ASSERT_NE (sync, nullptr);
    const auto old = sync->installDirectory();
    const auto chosen = drops.path().getChildFile ("Kits Elsewhere");
    ASSERT_TRUE (chosen.createDirectory().wasOk());

    chooseFolderFromTheMenu (rig, chosen);
    EXPECT_EQ (rig.ed().caption().getText(), "DOWNLOADED KITS NOW LIVE IN KITS ELSEWHERE");
    for (const auto& id : packIds)
    {
        EXPECT_TRUE (chosen.getChildFile (id + ".pack").existsAsFile()) << id;
        EXPECT_FALSE (old.getChildFile (id + ".pack").exists()) << id;
    }
    rig.restart();
    EXPECT_EQ (rig.p().getLibrarySync()->installDirectory(), chosen);
    everyKitLoadsFrom (rig, chosen);
}

TEST (LibraryFolderMove, AMoveThatFailsPartWayKeepsEveryKitAndARestartLoadsThemAll)
{
    testsupport::TempFolder drops;
    test::EditorRig rig;
    rig.ed().setBounds (0, 0, 1100, 668);
    installSynced (rig, drops.path());
    const auto old = rig.p().getLibrarySync()->installDirectory();
    const auto chosen = drops.path().getChildFile ("Half Way");
    // A folder in the way of the file of the kit that moves last: the one before it moves first.
    juce::StringArray order;
    for (const auto& pack : rig.p().library.installedPacks())
        if (packIds.contains (pack.packId))
            order.add (pack.packId);
    ASSERT_EQ (order.size(), 2);
    ASSERT_TRUE (chosen.getChildFile (order[1] + ".pack").createDirectory().wasOk());

    chooseFolderFromTheMenu (rig, chosen);
    EXPECT_TRUE (rig.ed().caption().getText().startsWith ("COULD NOT MOVE ")) << rig.ed().caption().getText();
    for (const auto& id : packIds)
        EXPECT_TRUE (old.getChildFile (id + ".pack").existsAsFile()) << id << ": every kit is back in the old folder";
    EXPECT_FALSE (chosen.getChildFile (order[0] + ".pack").exists());
    everyKitLoadsFrom (rig, old);
    rig.restart();
    EXPECT_EQ (rig.p().getLibrarySync()->installDirectory(), old);
    everyKitLoadsFrom (rig, old);
}
