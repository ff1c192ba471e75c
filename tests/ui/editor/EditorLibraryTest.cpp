#include <gtest/gtest.h>
#include "EditorRig.h"
#include "ProcessorFields.h"

using namespace dusker;

// The editor holds the library: its first tick fills the browser's rows from the real library,
// using a kit puts it on the lanes and marks it used at most once per 10 s, and starring goes
// through the shared shelf into the browser.
TEST (EditorLibrary, RowsKitUseAndStarsGoThroughTheRealStores)
{
    test::EditorRig rig;
    auto& library = rig.ed().libraryDesk();
    rig.tick();
    const auto& kits = fieldsOf (rig.p()).library.getKits();
    ASSERT_FALSE (kits.empty());
    EXPECT_FALSE (library.browser().kits.empty());
    EXPECT_EQ (library.browser().sounds.size() >= library.soundChoices().size(), true);

    juce::int64 now = 1'000'000;
    library.nowMs = [&] { return now; };
    const auto key = kits.back().packId + ":" + kits.back().kitId;
    ASSERT_TRUE (library.useKit (key));
    EXPECT_EQ (rig.p().currentKitIndex(), (int) kits.size() - 1);
    EXPECT_EQ (library.browser().lanesKitKey, key);
    EXPECT_EQ (LibraryShelf::timeOf (library.libraryShelf().kitsUsed, key), now);
    now += 9'999;
    library.noteKitUsed (key);
    EXPECT_EQ (LibraryShelf::timeOf (library.libraryShelf().kitsUsed, key), now - 9'999);
    now += 1;
    library.noteKitUsed (key);
    EXPECT_EQ (LibraryShelf::timeOf (library.libraryShelf().kitsUsed, key), now);

    library.starKit (key, true);
    EXPECT_EQ (library.browser().starredKits, juce::StringArray ({ key }));
    LibraryShelf again (libraryShelfFile());
    EXPECT_EQ (again.saved, juce::StringArray ({ key }));
    EXPECT_FALSE (library.useKit ("nowhere:kit"));
}
