/*
 * Checks how dropped folders turn into kits and how a kit gets its cover, using real sound and
 * picture files made by command-line tools in a temporary folder. The fixture builds one tree of
 * files; the scan is first checked by itself, then a whole import runs over the same drop and
 * hands its kits to a callback that plays the part of the library. Finished covers are measured by
 * a separate tool, not by the code under test. The last test needs no files and covers the word
 * rules for folder names.
 */
#include "OutsideReader.h"
#include "TempFolder.h"
#include "kitbuilder/KitCovers.h"
#include "kitbuilder/KitFolderAnalysis.h"
#include "kitbuilder/KitImport.h"
#include <gtest/gtest.h>

namespace dusker::kit
{
namespace
{
// ASSERT_EQ needs a function that returns void, and a failure ends just this helper: the test is
// marked as failed while the caller goes on with its next line.
void picture (const juce::File& file, int w, int h)
{
    file.getParentDirectory().createDirectory();
    const auto run = testsupport::runTool ("convert", { "-size", juce::String (w) + "x" + juce::String (h),
                                                        "gradient:red-blue", file.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0u) << run.output;
}

juce::String identify (const juce::File& file)
{
    return testsupport::runTool ("identify", { "-format", "%w %h %m", file.getFullPathName() }).output.trim();
}

// A dropped tree in the shapes packs come in: a kit of sound-group folders (8-bit 22.05 kHz
// WAV, AIFF, FLAC, a dot-file, an empty placeholder, a link back to itself), two kits side by
// side, folders without audio and the system's leftovers.
struct ImportTree : ::testing::Test
{
    void SetUp() override
    {
        drop = temp.path().getChildFile ("Drop");
        const auto myKit = drop.getChildFile ("My Kit");
        testsupport::writeSoxTone (myKit.getChildFile ("Kicks/Kick 1.wav"), { "-r", "22050", "-b", "8", "-e", "unsigned" }, "60");
        testsupport::writeSoxTone (myKit.getChildFile ("Kicks/Kick 2.aiff"), { "-r", "44100" }, "70");
        testsupport::writeSoxTone (myKit.getChildFile ("Snares/Snare.flac"), { "-r", "48000", "-b", "16" }, "300");
        testsupport::writeSoxTone (myKit.getChildFile ("Hats/Hat.wav"), { "-r", "44100" }, "8000");
        testsupport::writeSoxTone (myKit.getChildFile ("Hats/.Hat copy.wav"), { "-r", "44100" }, "8000");
        // Zero bytes under a .wav name. The scan counts it by name, and opening it yields no
        // sound, which is why My Kit has five files below but four samples.
        myKit.getChildFile ("Hats/Placeholder.wav").replaceWithText ("");
        // The link sits in Hats and points to My Kit two levels up, so a walk that followed it
        // would go round without end.
        ASSERT_TRUE (myKit.createSymbolicLink (myKit.getChildFile ("Hats/Loop"), true));
        picture (myKit.getChildFile ("cover.jpg"), 400, 400);
        testsupport::writeSoxTone (drop.getChildFile ("Kit A/A1.wav"), { "-r", "44100" }, "200");
        picture (drop.getChildFile ("Kit A/IMG_0042.png"), 300, 300);
        testsupport::writeSoxTone (drop.getChildFile ("Kit B/B1.wav"), { "-r", "44100" }, "250");
        picture (drop.getChildFile ("Kit B/one.png"), 300, 300);
        picture (drop.getChildFile ("Kit B/two.png"), 300, 300);
        // At 150 pixels a side this one is too small in spite of its name, while the 300-pixel
        // pictures here and in Kit A are large enough.
        picture (drop.getChildFile ("Kit B/cover.png"), 150, 150);
        drop.getChildFile ("Docs").createDirectory();
        drop.getChildFile ("Docs/readme.txt").replaceWithText ("hi");
        testsupport::writeSoxTone (drop.getChildFile ("__MACOSX/Ghost.wav"), { "-r", "44100" }, "100");
        emptyDrop = temp.path().getChildFile ("Nothing Here");
        emptyDrop.createDirectory();
        loose = temp.path().getChildFile ("Loose.wav");
        testsupport::writeSoxTone (loose, { "-r", "44100" }, "90");
    }

    testsupport::TempFolder temp;
    juce::File drop, emptyDrop, loose;
};

TEST_F (ImportTree, FoldersBecomeTheExpectedKits)
{
    // My Kit is passed twice, once inside drop and once by itself, and must still come out as one
    // kit.
    const auto scan = analyzeImport ({ drop, drop.getChildFile ("My Kit"), emptyDrop, loose }, nullptr);
    ASSERT_EQ (scan.kits.size(), 3u);
    EXPECT_EQ (scan.kits[0].name, "Kit A");
    EXPECT_EQ (scan.kits[1].name, "Kit B");
    EXPECT_EQ (scan.kits[2].name, "My Kit");
    // Placeholder included as a file, the dot-file and the link back up left out.
    EXPECT_EQ (scan.kits[2].files.size(), 5);
    // Docs has no audio either but is not reported, since it lies inside a drop that yielded kits;
    // the folder named here was itself dropped.
    EXPECT_EQ (scan.emptyFolders, juce::StringArray ({ "Nothing Here" }));
    EXPECT_EQ (scan.looseFiles, 1);
    EXPECT_FALSE (scan.limited);

    KitImport import;
    const auto covers = temp.path().getChildFile ("Kits/Covers");
    import.setCoverFolder (covers);
    std::vector<UserKit> delivered;
    import.onResults = [&] (std::vector<UserKit>& kits) {
        std::vector<LibraryIndex::ImportOutcome> outcomes;
        for (const auto& k : kits)
        {
            // Copied, because the vector belongs to the caller and the checks below look at the
            // kits long after the callback has returned.
            delivered.push_back (k);
            // The library gives no answer for one kit: it counts as not saved.
            if (k.name != "My Kit")
                outcomes.push_back ({ LibraryIndex::ImportOutcome::added, k.id, k.name, (int) k.samples.size(), 0 });
        }
        return outcomes;
    };
    import.add ({ drop.getFullPathName(), emptyDrop.getFullPathName(), loose.getFullPathName() });
    // The test runs no message loop, so it calls timerCallback by hand. After 1000 rounds of 5 ms,
    // about five seconds, it gives up, and a stuck import then fails the check on active instead
    // of hanging.
    for (int i = 0; i < 1000 && import.progress().active; ++i)
    {
        import.timerCallback();
        juce::Thread::sleep (5);
    }
    const auto p = import.progress();
    EXPECT_FALSE (p.active);
    EXPECT_EQ (p.found, 3);
    EXPECT_EQ (p.done, 3);
    // Three kits were handed over and two outcomes came back, so 3 done splits into 2 added and 1
    // not saved.
    EXPECT_EQ (p.added, 2);
    EXPECT_EQ (p.notSaved, 1);
    EXPECT_EQ (p.emptyFolders, 1);
    EXPECT_EQ (p.looseFiles, 1);
    EXPECT_EQ (p.addedNames, juce::StringArray ({ "Kit A", "Kit B" }));

    ASSERT_EQ (delivered.size(), 3u);
    const auto& mine = delivered[2];
    EXPECT_EQ (mine.samples.size(), 4u); // the empty placeholder opens as nothing
    EXPECT_TRUE (mine.id.startsWith ("user."));
    EXPECT_EQ (mine.source, "imported");
    ASSERT_TRUE (juce::File (mine.artwork).existsAsFile());
    EXPECT_TRUE (juce::File (mine.artwork).getFileName().startsWith ("cover-"));
    EXPECT_EQ (identify (juce::File (mine.artwork)), "400 400 JPEG");
    EXPECT_TRUE (juce::File (delivered[0].artwork).existsAsFile()); // the only usable picture
    EXPECT_TRUE (delivered[1].artwork.isEmpty()); // two usable unnamed pictures, one named but too small
}

TEST_F (ImportTree, CoversAreStoredOnceAndSquare)
{
    const auto covers = temp.path().getChildFile ("Covers");
    const auto big = temp.path().getChildFile ("big.png");
    picture (big, 4000, 3000);
    const auto stored = storeCoverJpeg (big, covers);
    ASSERT_TRUE (stored.existsAsFile());
    // A cover is a square as wide as the picture's shorter side, with 600 as the ceiling:
    // 4000x3000 gives 600, while 300x500 further down gives 300 and is not enlarged.
    EXPECT_EQ (identify (stored), "600 600 JPEG");
    const auto written = stored.getLastModificationTime();
    EXPECT_EQ (storeCoverJpeg (big, covers), stored);
    // An equal path alone could hide a rewrite; the unchanged time shows that the second call left
    // the stored file as it was.
    EXPECT_EQ (stored.getLastModificationTime(), written);
    EXPECT_EQ (storeCoverJpeg (big, {}), juce::File());
    const auto tall = temp.path().getChildFile ("tall.png");
    picture (tall, 300, 500);
    EXPECT_EQ (identify (storeCoverJpeg (tall, covers)), "300 300 JPEG");

    const auto kit = temp.path().getChildFile ("Named");
    picture (kit.getChildFile ("front.png"), 300, 300);
    picture (kit.getChildFile ("artwork.jpg"), 300, 300);
    EXPECT_EQ (findKitCover (kit).getFileName(), "artwork.jpg");
    const auto nested = temp.path().getChildFile ("Nested");
    // The picture lies one folder down and its own name says nothing about covers, yet it is
    // found.
    picture (nested.getChildFile ("Artwork/01.png"), 300, 300);
    EXPECT_EQ (findKitCover (nested).getFileName(), "01.png");
    // A picture whose header claims 20000 pixels a side is never decoded.
    const auto bomb = temp.path().getChildFile ("Bomb/cover.png");
    bomb.getParentDirectory().createDirectory();
    // The chunk checksums are computed properly, so a refusal cannot be put down to a damaged
    // header. At three bytes a pixel, 20000 x 20000 would unpack to 1.2 billion bytes, although
    // the file itself is tiny.
    const auto made = testsupport::runPython (
        "import struct, sys, zlib\n"
        "def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)\n"
        "ihdr = struct.pack('>IIBBBBB', 20000, 20000, 8, 2, 0, 0, 0)\n"
        "open(sys.argv[1], 'wb').write(b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', ihdr)"
        " + chunk(b'IDAT', zlib.compress(b'\\x00' * 1000)) + chunk(b'IEND', b''))\n",
        { bomb.getFullPathName() });
    ASSERT_EQ (made.exitCode, 0u) << made.output;
    EXPECT_EQ (findKitCover (bomb.getParentDirectory()), juce::File());
    EXPECT_EQ (storeCoverJpeg (bomb, covers), juce::File());
}

TEST (KitFolderNames, WordTablesDecide)
{
    struct Case { const char* name; bool got, want; };
    // The calls run while the table is being filled, so the loop only compares stored answers, and
    // the trace names the row that failed.
    const Case cases[] = {
        { "kit word", hasKitWord ("Trap Kits Vol 2"), true },
        { "collection", isCollectionName ("One Shots"), true },
        { "not only collection words", isCollectionName ("One Shots Trap"), false },
        { "sound group", isSoundGroupName ("Hard Snares"), true },
        { "kit is no group", isSoundGroupName ("Snare Kit"), false },
        { "genre folder is no group", isSoundGroupName ("Memphis Tapes"), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.got, c.want);
    }
    EXPECT_EQ (singularWord ("kicks"), "kick");
    EXPECT_EQ (kindOfFolderName ("Kicks"), SoundKind::kick);
}
} // namespace
} // namespace dusker::kit
