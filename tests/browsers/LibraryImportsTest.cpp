/*
 * Drives LibraryImports against a real DuskerProcessor, with its hooks wired to plain fields of
 * the fixture. A folder import finishes later, so its test pumps the message loop and calls
 * showImportStatus until a caption arrives, while importPacks has captioned by the time it
 * returns. The clock and the library's change counter are fields too, so the refresh limit can be
 * stepped through without sleeping. The last test needs no processor: it checks the static caption
 * and title texts and how chosen paths are sorted.
 */
#include <gtest/gtest.h>
#include "MessageLoop.h"
#include "OutsideReader.h"
#include "TempDataRoot.h"
#include "TempFolder.h"
#include "OneKitPack.h"
#include "processor/DuskerProcessor.h"
#include "ui/browsers/LibraryImports.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// The pack's name is the kit's name plus " Pack", so a caption shows which of the two it was built
// from: "FIRST KIT IS UPDATED" comes from the kit.
juce::File writePack (const juce::File& folder, const juce::String& id, const juce::String& kitName)
{
    return test::writeOneKitPack (folder.getChildFile (id + ".pack"), id, kitName + " Pack", kitName);
}

class LibraryImportsTest : public ::testing::Test
{
protected:
    // Runs inside the initialiser of imports, so the lambdas capture this and read or write the
    // fields when called, not when made.
    LibraryImports::Hooks hooks()
    {
        LibraryImports::Hooks h;
        h.caption = [this] (const juce::String& t) { captions.add (t); };
        h.refreshLibrary = [this] { ++refreshes; };
        h.openLibrary = [this] { libraryShown = true; };
        h.libraryShown = [this] { return libraryShown; };
        // A value unlike shownSource's start, so a test can see it handed back through
        // showLibrary.
        h.kitSource = [] { return 2; };
        h.showLibrary = [this] (int source) { shownSource = source; };
        h.openKit = [this] (const juce::String& key) { openedKits.add (key); };
        h.libraryChanges = [this] { return changes; };
        h.nowMs = [this] { return now; };
        return h;
    }

    // Factory kits are left out, and sorting without regard to case makes the result independent
    // of the order of the rows.
    juce::StringArray userKitNames()
    {
        juce::StringArray names;
        for (const auto& k : libraryview::buildRows (fieldsOf (processor).library, nullptr, {}).kits)
            if (k.isUser)
                names.add (k.name);
        names.sort (true);
        return names;
    }

    // Member order matters: the data root is set up before the processor is built and torn down
    // after it, and imports comes last because it takes the processor and the hooks.
    test::TempDataRoot root;
    testsupport::TempFolder drops;
    DuskerProcessor processor;
    juce::StringArray captions, openedKits;
    // shownSource starts at -1, which no test expects, so a showLibrary that is never called fails
    // the check.
    int refreshes = 0, shownSource = -1;
    bool libraryShown = false;
    juce::int64 changes = 0;
    double now = 0.0;
    LibraryImports imports { processor, hooks() };
};
} // namespace

TEST_F (LibraryImportsTest, AFolderOfWavFlacAndAiffFilesBecomesKits)
{
    const auto drop = drops.path().getChildFile ("Drop");
    testsupport::writeSoxTone (drop.getChildFile ("Kit A/Kick.wav"), { "-r", "44100" }, "60");
    testsupport::writeSoxTone (drop.getChildFile ("Kit A/Snare.flac"), { "-r", "48000", "-b", "16" }, "300");
    testsupport::writeSoxTone (drop.getChildFile ("Kit B/Hat.aiff"), { "-r", "44100" }, "8000");
    imports.importFolders ({ drop.getFullPathName() });
    // Checked before the message loop runs: importFolders opens the library itself, without
    // waiting for the kits.
    EXPECT_TRUE (libraryShown);
    EXPECT_EQ (shownSource, 2); // the "YOUR KITS" filter stays
    // The caption comes out of showImportStatus, so the condition has to call it on every round;
    // pumping the loop alone would not produce one.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] {
        imports.showImportStatus();
        return ! captions.isEmpty();
    }, 30000));
    EXPECT_EQ (captions, juce::StringArray ({ "2 KITS ADDED" }));
    EXPECT_EQ (userKitNames(), juce::StringArray ({ "Kit A", "Kit B" }));
    EXPECT_GT (refreshes, 0);

    // Without this the next wait would end at once on the first import's caption.
    captions.clear();
    // The kit's own folder is given this time, not its parent, and it is still recognised as the
    // kit already imported.
    imports.importFolders ({ drop.getChildFile ("Kit B").getFullPathName() });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] {
        imports.showImportStatus();
        return ! captions.isEmpty();
    }, 30000));
    EXPECT_EQ (captions[0], "THAT KIT IS ALREADY HERE");
}

TEST_F (LibraryImportsTest, PackFilesAreCopiedInAndReportedAtOnce)
{
    const auto one = writePack (drops.path(), "drop.one", "First Kit");
    const auto two = writePack (drops.path(), "drop.two", "Second Kit");
    const auto junk = drops.path().getChildFile ("junk.pack");
    ASSERT_TRUE (junk.replaceWithText ("not a pack"));

    imports.importPacks ({ junk.getFullPathName() });
    ASSERT_EQ (captions.size(), 1);
    EXPECT_TRUE (captions[0].isNotEmpty());
    EXPECT_FALSE (libraryShown); // nothing came in

    // The unreadable file in the middle neither stops the pack after it nor counts: three paths,
    // two kits.
    imports.importPacks ({ one.getFullPathName(), junk.getFullPathName(), two.getFullPathName() });
    EXPECT_EQ (captions[1], "2 KITS ADDED TO YOUR LIBRARY");
    EXPECT_EQ (shownSource, 0);

    // The same file again is an update, and a single updated kit is opened by its "pack:kit" key.
    // The whole list is compared, so the import of two packs must have opened none.
    imports.importPacks ({ one.getFullPathName() });
    EXPECT_EQ (captions[2], "FIRST KIT IS UPDATED");
    EXPECT_EQ (openedKits, juce::StringArray ({ "drop.one:main" }));
}

TEST_F (LibraryImportsTest, LibraryChangesRefreshAtMostEveryQuarterSecond)
{
    // Takes any refresh due at the start before the base count is read, so the steps count from
    // zero.
    imports.showImportStatus();
    const int base = refreshes;
    struct Step { double at; juce::int64 counter; int refreshes; };
    // The refresh at 1000 holds back the changes at 1100 and 1200. At 1300 the counter is the same
    // as at 1200, yet the held change is now delivered, so it must be remembered. 1400 has nothing
    // new, and 1700 is far enough from 1300 to refresh at once.
    const Step steps[] = { { 1000, 1, 1 }, { 1100, 2, 1 }, { 1200, 3, 1 }, { 1300, 3, 2 }, { 1400, 3, 2 }, { 1700, 4, 3 } };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.at);
        now = s.at;
        changes = s.counter;
        imports.showImportStatus();
        EXPECT_EQ (refreshes - base, s.refreshes);
    }
}

TEST (ImportTexts, CaptionsOfAFinishedBatch)
{
    struct Case { int added, updated, already; juce::StringArray names; bool stopped; const char* text; };
    // Added kits win over updated ones, as 3 added and 1 updated reads "3 KITS ADDED". A name is
    // shown for a single kit and gives way to the count when it is missing.
    const Case cases[] = {
        { 1, 0, 0, { "night drums" }, false, "NIGHT DRUMS ADDED" },
        { 1, 0, 0, {}, false, "1 KIT ADDED" },
        { 3, 1, 0, { "a", "b", "c" }, false, "3 KITS ADDED" },
        { 0, 2, 0, {}, false, "2 KITS UPDATED" },
        { 0, 0, 1, {}, false, "THAT KIT IS ALREADY HERE" },
        { 0, 0, 4, {}, false, "THOSE KITS ARE ALREADY HERE" },
        { 0, 0, 0, {}, true, "IMPORT STOPPED" },
        { 0, 0, 0, {}, false, "NO SOUNDS TOLVA CAN PLAY" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        KitImport::Progress p;
        p.added = c.added;
        p.updated = c.updated;
        p.alreadyHere = c.already;
        p.addedNames = c.names;
        p.stopped = c.stopped;
        EXPECT_EQ (LibraryImports::importStatusText (p), c.text);
    }
    EXPECT_EQ (LibraryImports::chooserTitle (false, true), "Add kits made for Tolva");
    EXPECT_EQ (LibraryImports::chooserTitle (true, true), "Import folders of sounds, or kits made for Tolva");
    EXPECT_EQ (LibraryImports::chooserTitle (true, false), "Import folders of sounds");

    // A directory goes to folders and an existing .pack file to packs; the .wav and the path that
    // does not exist are dropped. The pack holds just "x", so its contents play no part here.
    testsupport::TempFolder t;
    const auto pack = t.path().getChildFile ("a.pack");
    const auto wav = t.path().getChildFile ("a.wav");
    pack.replaceWithText ("x");
    wav.replaceWithText ("x");
    juce::StringArray folders, packs;
    LibraryImports::splitChosen ({ t.path(), pack, wav, t.path().getChildFile ("gone.pack") }, folders, packs);
    EXPECT_EQ (folders, juce::StringArray ({ t.path().getFullPathName() }));
    EXPECT_EQ (packs, juce::StringArray ({ pack.getFullPathName() }));
}
