// A built kit's arrival time in the library: its folder in the built-kits folder tells it the
// first time the kit is seen, and the shelf keeps it from then on.
#include <gtest/gtest.h>
#include "TempFolder.h"
#include "kitbuilder/KitProject.h"
#include "library/LibraryIndex.h"
#include "processor/LibraryShelf.h"
#include "ui/browsers/LibraryViewModel.h"

using namespace dusker;

TEST (BuiltKitDates, ABuiltKitIsAddedWhenItsFolderWasMade)
{
    testsupport::TempFolder data;
    const auto built = data.path().getChildFile ("Built kits");
    const juce::String id = "user.built.0123456789abcdef";
    const auto folder = kit::childFile (built, id);
    ASSERT_TRUE (folder.createDirectory());
    const auto made = folder.getCreationTime().toMilliseconds();
    ASSERT_GT (made, 0);

    LibraryShelf shelf (data.path().getChildFile ("Library shelf.json"));
    LibraryIndex index;
    std::vector<SoundBrowserModel::Kit> kits (1);
    kits[0].key = id + ":" + id;
    kits[0].packId = id;
    kits[0].isUser = kits[0].isBuilt = true;
    kits[0].libraryIndex = -1; // listed from the folder, not indexed yet
    libraryview::noteKitDates (kits, shelf, index, nullptr, built);
    EXPECT_EQ (kits[0].addedAt, made);
    EXPECT_EQ (LibraryShelf::timeOf (shelf.kitsAdded, kits[0].key), made);

    // The shelf's time holds even once the folder is gone.
    ASSERT_TRUE (folder.deleteRecursively());
    kits[0].addedAt = 0;
    libraryview::noteKitDates (kits, shelf, index, nullptr, built);
    EXPECT_EQ (kits[0].addedAt, made);
}
