/*
 * Checks the menus LibraryMenus builds for kits, packs and the library folder, without drawing
 * any. The showMenu hook keeps the title, width and rows of the latest menu, and a test presses a
 * row by calling its action, whose effect shows in the other recorded fields or in the processor's
 * library. Each new menu replaces the recorded one, so row numbers refer to the menu shown last.
 */
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TempFolder.h"
#include "core/DataFolders.h"
#include "OneKitPack.h"
#include "processor/DuskerProcessor.h"
#include "processor/LibraryShelf.h"
#include "ui/browsers/LibraryMenus.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
class LibraryMenusTest : public ::testing::Test
{
protected:
    LibraryMenus::Hooks hooks()
    {
        LibraryMenus::Hooks h;
        h.caption = [this] (const juce::String& t) { captions.add (t); };
        h.showMenu = [this] (const juce::String& title, int width, std::vector<InkMenu::Item> items, juce::Rectangle<int>) {
            lastTitle = title;
            lastWidth = width;
            lastItems = std::move (items);
        };
        // The sign records the direction of the change: "+" for starring, "-" for taking the star
        // away.
        h.starKit = [this] (const juce::String& key, bool star) { starred = key + (star ? "+" : "-"); };
        // Answers true for any file, so a false from revealInside comes from its own check of the
        // path and not from the opener.
        h.reveal = [this] (const juce::File& f) { revealed.add (f); return true; };
        return h;
    }

    juce::StringArray texts() const
    {
        juce::StringArray t;
        for (const auto& i : lastItems)
            t.add (i.text);
        return t;
    }

    // Has to come before the processor and the shelf, whose file path is worked out while the
    // fixture is being built.
    test::TempDataRoot root;
    DuskerProcessor processor;
    LibraryShelf shelf { libraryShelfFile() };
    juce::StringArray captions;
    juce::String lastTitle, starred;
    int lastWidth = 0;
    std::vector<InkMenu::Item> lastItems;
    juce::Array<juce::File> revealed;
    // Last, because it takes the processor and the shelf, and its hooks write to the fields above.
    LibraryMenus menus { processor, shelf, hooks() };
};
} // namespace

// A pack the user brought in offers revealing and removal; a factory kit never does.
TEST_F (LibraryMenusTest, AnImportedPackOffersRevealAndRemovalAndAFactoryKitNeither)
{
    testsupport::TempFolder drops;
    const auto file = test::writeOneKitPack (drops.path().getChildFile ("menu.pack"), "menu.pack", "Menu Pack", "Menu Kit");
    // Asserted, since without the pack in the library the menu would lack the rows pressed below.
    ASSERT_TRUE (processor.importPack (file).result.wasOk());

    menus.showLibraryKitMenu ("menu.pack:main", {});
    EXPECT_EQ (lastTitle, "Menu Kit");
    EXPECT_EQ (lastWidth, 220);
    EXPECT_EQ (texts(), juce::StringArray ({ "About this kit", "Use kit", "Star", "Show in File Manager", "Remove from this device" }));
    EXPECT_TRUE (lastItems.back().separatorBefore);
    // Rows are pressed by their place in the list just checked: 2 is "Star", 3 is "Show in File
    // Manager". The kit has no star yet, so the action asks for one.
    lastItems[2].action();
    EXPECT_EQ (starred, "menu.pack:main+");
    lastItems[3].action();
    ASSERT_EQ (revealed.size(), 1);
    // What is revealed is the file the library names for the pack, not the one in the drop folder.
    EXPECT_EQ (revealed[0], fieldsOf (processor).library.packFile ("menu.pack"));

    menus.confirmRemovePack ("menu.pack", {});
    EXPECT_EQ (lastTitle, "Remove Menu Pack?");
    // The question has replaced the kit menu, so row 0 is now the one that confirms the removal.
    lastItems[0].action();
    EXPECT_EQ (captions.strings.getLast(), "MENU PACK IS OFF THIS DEVICE");
    EXPECT_FALSE (fieldsOf (processor).library.packFile ("menu.pack").existsAsFile());

    // Keys are put together as "pack:kit", the same form as "menu.pack:main" above.
    for (const auto& k : fieldsOf (processor).library.getKits())
        if (fieldsOf (processor).library.packSource (k.packId) == PackSource::factory)
        {
            menus.showLibraryKitMenu (k.packId + ":" + k.kitId, {});
            EXPECT_FALSE (texts().contains ("Show in File Manager"));
            EXPECT_FALSE (texts().contains ("Remove from this device"));
        }
}

TEST_F (LibraryMenusTest, AKitNobodyHasShowsOnlyAboutAndStar)
{
    // With no such kit in the library, the title falls back to the part of the key after the
    // colon, and the rows for using, revealing and removing are left out.
    menus.showLibraryKitMenu ("nowhere.pack:kit", {});
    EXPECT_EQ (texts(), juce::StringArray ({ "About this kit", "Star" }));
    EXPECT_EQ (lastTitle, "kit");
}

TEST_F (LibraryMenusTest, TheRemoveQuestionSaysWhatRemovalCosts)
{
    // An unknown pack has no name to show, so its id stands in the question.
    menus.confirmRemovePack ("nowhere.pack", {});
    EXPECT_EQ (lastTitle, "Remove nowhere.pack?");
    EXPECT_EQ (lastWidth, 280);
    ASSERT_EQ (lastItems.size(), 2u);
    EXPECT_EQ (lastItems[0].detail, "THE LIBRARY DOES NOT HAVE IT · IT GOES TO THE TRASH");
    EXPECT_EQ (lastItems[1].text, "Keep it");
}

// The file manager opens only for the program's own folders, through the argument-list opener.
TEST_F (LibraryMenusTest, RevealIsOnlyForFilesInsideTheDataAndLibraryFolders)
{
    testsupport::TempFolder elsewhere;
    const auto inside = dataRoot().getChildFile ("Library").getChildFile ("a.pack");
    ASSERT_TRUE (inside.getParentDirectory().createDirectory());
    ASSERT_TRUE (inside.replaceWithText ("x"));
    const auto outside = elsewhere.path().getChildFile ("b.pack");
    ASSERT_TRUE (outside.replaceWithText ("x"));
    // Three steps up from Library: the data root, its parent, and the folder above that, which is
    // outside.
    const auto escape = dataRoot().getChildFile ("Library").getChildFile ("..").getChildFile ("..").getChildFile ("..");
    // The link itself lies in the data root but leads to the outside file, so comparing the link's
    // own path would let it through; its target has to be looked at.
    const auto link = dataRoot().getChildFile ("link.pack");
    ASSERT_TRUE (outside.createSymbolicLink (link, true));

    EXPECT_TRUE (menus.revealInside (inside));
    EXPECT_FALSE (menus.revealInside (outside));
    EXPECT_FALSE (menus.revealInside (escape));
    EXPECT_FALSE (menus.revealInside (link));
    // The refused paths never reached the hook: the one call it got is for the inside file.
    EXPECT_EQ (revealed, juce::Array<juce::File> ({ inside }));

    menus.showLibraryFolderMenu ({});
    ASSERT_EQ (lastItems.size(), 2u);
    EXPECT_EQ (lastItems[1].detail, "Synced kits move with it");
    // The heading names the folder; its path, letters' case kept, is the reveal row's detail.
    const auto folder = processor.getLibrarySync()->installDirectory();
    EXPECT_EQ (lastTitle, folder.getFileName());
    // The separator is part of the match, so a folder whose longer name merely ends the same way
    // does not pass.
    EXPECT_TRUE (lastItems[0].detail.endsWith (juce::File::getSeparatorString() + folder.getFileName())) << lastItems[0].detail;
    EXPECT_NE (lastItems[0].detail, lastItems[0].detail.toUpperCase());
}
