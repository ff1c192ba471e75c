// "Choose another folder..." in the real editor's library folder menu: the chosen folder takes the
// synced kits, the caption says where they live, and after a restart every kit loads from there;
// a move that fails part way leaves every kit in the old folder, and a restart loads them all.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "MenuAndField.h"
#include "MessageLoop.h"
#include "TempFolder.h"
#include "../../browsers/OneKitPack.h"
#include "library/CataloguePack.h"
#include "online/LibraryFolders.h"
#include "ui/settings/SettingsOverlay.h"
#include "ProcessorFields.h"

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

// The window's ticks while the kits are copied on their own thread, until the move has ended.
void tickUntilMoved (test::EditorRig& rig)
{
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] {
        rig.tick();
        return rig.p().libraryMoveProgress() < 0.0f;
    }, 60000));
    rig.tick();
}

// Every synced kit is in the library, from a file in the folder, and goes on the lanes.
void everyKitLoadsFrom (test::EditorRig& rig, const juce::File& folder)
{
    for (const auto& id : packIds)
    {
        SCOPED_TRACE (id);
        ASSERT_NE (fieldsOf (rig.p()).library.findPackFile (id), nullptr);
        EXPECT_EQ (fieldsOf (rig.p()).library.packFile (id).getParentDirectory(), folder);
        const int kit = fieldsOf (rig.p()).library.indexOfKit (id, "main");
        ASSERT_GE (kit, 0);
        EXPECT_TRUE (rig.ed().chromeSection().useLibraryKit (kit));
        EXPECT_EQ (rig.p().currentKitIndex(), kit);
    }
}

// A window on a library with the two synced kits in its folder.
struct MoveRig
{
    MoveRig()
    {
        rig.ed().setBounds (0, 0, 1100, 668);
        installSynced (rig, drops.path());
    }
    testsupport::TempFolder drops;
    test::EditorRig rig;
    const juce::File old = rig.p().getLibrarySync()->installDirectory();
};
} // namespace

TEST (LibraryFolderMove, TheChosenFolderTakesTheKitsAndARestartLoadsThemThere)
{
    MoveRig m;
    auto& rig = m.rig;
    const auto& drops = m.drops;
    const auto old = m.old;
    const auto chosen = drops.path().getChildFile ("Kits Elsewhere");
    ASSERT_TRUE (chosen.createDirectory().wasOk());

    chooseFolderFromTheMenu (rig, chosen);
    tickUntilMoved (rig);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "DOWNLOADED KITS NOW LIVE IN KITS ELSEWHERE");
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
    MoveRig m;
    auto& rig = m.rig;
    const auto& drops = m.drops;
    const auto old = m.old;
    const auto chosen = drops.path().getChildFile ("Half Way");
    // A folder in the way of the file of the kit that moves last: the one before it moves first.
    juce::StringArray order;
    for (const auto& pack : fieldsOf (rig.p()).library.installedPacks())
        if (packIds.contains (pack.packId))
            order.add (pack.packId);
    ASSERT_EQ (order.size(), 2);
    ASSERT_TRUE (chosen.getChildFile (order[1] + ".pack").createDirectory().wasOk());

    chooseFolderFromTheMenu (rig, chosen);
    tickUntilMoved (rig);
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().startsWith ("COULD NOT MOVE ")) << rig.ed().chromeSection().caption().getText();
    for (const auto& id : packIds)
        EXPECT_TRUE (old.getChildFile (id + ".pack").existsAsFile()) << id << ": every kit is back in the old folder";
    EXPECT_FALSE (chosen.getChildFile (order[0] + ".pack").exists());
    everyKitLoadsFrom (rig, old);
    rig.restart();
    EXPECT_EQ (rig.p().getLibrarySync()->installDirectory(), old);
    everyKitLoadsFrom (rig, old);
}

// While the kits are copied the open library page shows how far the move is, the window goes on
// ticking, and the library plays from the old folder until the move ends.
TEST (LibraryFolderMove, TheOpenLibraryShowsTheMoveGoingOnAndItsEnd)
{
    MoveRig m;
    auto& rig = m.rig;
    rig.ed().libraryDesk().openLibrary (0);
    ASSERT_EQ (rig.ed().panelModeNow(), editor::Panel::soundBrowser);
    const auto chosen = m.drops.path().getChildFile ("Kits Elsewhere");
    ASSERT_TRUE (chosen.createDirectory().wasOk());

    chooseFolderFromTheMenu (rig, chosen);
    ASSERT_GE (rig.p().libraryMoveProgress(), 0.0f) << "the move goes on off the message thread";
    rig.tick();
    const auto text = rig.ed().chromeSection().caption().getText();
    EXPECT_TRUE (text.startsWith (juce::String::fromUTF8 ("MOVING DOWNLOADED KITS TO KITS ELSEWHERE \xc2\xb7 "))) << text;
    EXPECT_TRUE (text.endsWith ("%")) << text;
    EXPECT_TRUE (rig.ed().chromeSection().caption().isVisible());
    EXPECT_TRUE (rig.ed().librarySection().soundBrowserPage().isVisible());
    everyKitLoadsFrom (rig, m.old);

    tickUntilMoved (rig);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "DOWNLOADED KITS NOW LIVE IN KITS ELSEWHERE");
    everyKitLoadsFrom (rig, chosen);
}

// The window closed while the kits move: the move ends in the processor, and the next window
// says where the kits live.
TEST (LibraryFolderMove, AWindowClosedDuringTheMoveLeavesItToEndAndTheNextOneReportsIt)
{
    MoveRig m;
    auto& rig = m.rig;
    const auto chosen = m.drops.path().getChildFile ("Kits Elsewhere");
    ASSERT_TRUE (chosen.createDirectory().wasOk());
    chooseFolderFromTheMenu (rig, chosen);
    rig.editor.reset();
    rig.editor.reset (dynamic_cast<DuskerEditor*> (rig.p().createEditor()));
    rig.editor->hiResMs = [&rig] { return rig.nowMs; };
    rig.ed().setBounds (0, 0, 1100, 668);
    tickUntilMoved (rig);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "DOWNLOADED KITS NOW LIVE IN KITS ELSEWHERE");
    everyKitLoadsFrom (rig, chosen);
}

// After a move the Files page shows where the kits live now, and the library folder's menu
// offers the way back to the default folder, which takes them back; the chooser can open the
// default folder too, made before it was ever used.
TEST (LibraryFolderMove, TheFilesPageFollowsAndTheDefaultFolderIsOfferedBack)
{
    MoveRig m;
    auto& rig = m.rig;
    const auto home = defaultLibraryFolder (*rig.p().getLibrarySync());
    ASSERT_EQ (m.old, home);
    rig.ed().setPanel (editor::Panel::settings);
    rig.tick();
    auto& settings = rig.ed().settingsSection().settingsOverlay();
    settings.setPage (SettingsOverlay::files);
    // What the Files page's library row tells, as its hover text names the folder.
    const auto shown = [&] { return settings.hintAt (settings.rects().libraryRow.getCentre()).text; };
    const auto livesIn = [] (const juce::File& f) { return "SYNCED KITS LIVE IN " + f.getFileName().toUpperCase(); };
    EXPECT_EQ (shown(), livesIn (home));
    const auto chosen = m.drops.path().getChildFile ("Kits Elsewhere");
    ASSERT_TRUE (chosen.createDirectory().wasOk());

    // Only a folder that moved away is offered back.
    rig.ed().libraryDesk().menus().showLibraryFolderMenu ({ 400, 300, 80, 24 });
    EXPECT_FALSE (test::chooseRow (rig.ed(), "Back to the default folder"));
    rig.ed().inkMenu().dismiss();
    chooseFolderFromTheMenu (rig, chosen);
    tickUntilMoved (rig);
    EXPECT_EQ (shown(), livesIn (chosen)) << "the open Files page follows";
    everyKitLoadsFrom (rig, chosen);

    // The default folder, gone now that it is empty, is there again when the chooser opens.
    ASSERT_TRUE (home.deleteRecursively());
    bool homeThere = false;
    auto& library = rig.ed().libraryDesk();
    library.pickFolder = [&] (const juce::File&, std::function<void (const juce::File&)> picked) {
        homeThere = home.isDirectory();
        picked ({});
    };
    library.menus().showLibraryFolderMenu ({ 400, 300, 80, 24 });
    ASSERT_TRUE (test::chooseRow (rig.ed(), "Choose another folder..."));
    EXPECT_TRUE (homeThere) << "the chooser can open the default folder";

    library.menus().showLibraryFolderMenu ({ 400, 300, 80, 24 });
    ASSERT_TRUE (test::chooseRow (rig.ed(), "Back to the default folder"));
    tickUntilMoved (rig);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "DOWNLOADED KITS NOW LIVE IN LIBRARY");
    EXPECT_EQ (shown(), livesIn (home));
    EXPECT_EQ (rig.p().getLibrarySync()->installDirectory(), home);
    everyKitLoadsFrom (rig, home);
    rig.restart();
    everyKitLoadsFrom (rig, home);
}
