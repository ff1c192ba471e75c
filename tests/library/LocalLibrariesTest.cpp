/*
 * Exercises two kinds of library that need no network: one that refuses each request because
 * nothing is connected, and one that serves a folder of packs from disk. The tests write small
 * packs below a temporary data root, build a library over that folder and fetch its catalogue,
 * then hand the listed entries to openPackDownload or localFileFor. The second argument of
 * makeFolderLibrary paces the reads and is 0 where speed does not matter. Failures come back as
 * texts, which are compared word for word.
 */
#include "library/LibraryService.h"
#include "library/PackWriter.h"
#include "PackTestSupport.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

using namespace dusker;
using namespace dusker::test;

namespace
{
// The kit gets no creator of its own, so a creator seen on a catalogue kit must have been taken
// from the manifest.
juce::File writePack (const juce::File& f, const juce::String& id, bool withCover = false)
{
    PackWriter w (id, "Pack " + id);
    w.manifest.creator = "maker";
    w.addSample ("s1", "kick", "Kick", quantisedNoise (1, 2000, 16, 4), 44100.0, 16);
    PackKit k;
    k.id = "k1";
    k.name = "Kit";
    w.addKit (k);
    if (withCover)
    {
        juce::Image image (juce::Image::RGB, 400, 200, true);
        juce::PNGImageFormat png;
        juce::MemoryOutputStream out;
        png.writeImageToStream (image, out);
        w.setChunk (packformat::coverChunk, out.getMemoryBlock());
    }
    w.writeTo (f);
    return f;
}

catalogue::Pack entryFor (const juce::String& id)
{
    catalogue::Pack e;
    e.packId = id;
    return e;
}
} // namespace

TEST (LocalLibraries, UnconnectedLibraryRefusesEverything)
{
    auto library = makeUnconnectedLibrary();
    EXPECT_FALSE (library->isConnected());
    EXPECT_FALSE (library->isOffline());
    // One entry is put in beforehand so that the size check below shows a failed fetch leaving the
    // caller's list alone.
    std::vector<catalogue::Pack> packs (1);
    const auto result = library->fetchCatalogue (packs);
    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(), "THIS BUILD HAS NO ONLINE SERVICE");
    EXPECT_EQ (packs.size(), 1u);
    juce::String error;
    EXPECT_EQ (library->openPackDownload (entryFor ("p"), 0, error), nullptr);
    EXPECT_EQ (error, "THIS BUILD HAS NO ONLINE SERVICE");
    EXPECT_EQ (library->localFileFor (entryFor ("p")), juce::File());
    library->cancel();
}

TEST (LocalLibraries, FolderLibraryListsItsPacks)
{
    TempDataRoot temp;
    const auto folder = temp.root().getChildFile ("library");
    // b.pack and C.pack claim the same id, and the first in caseless name order is kept. Plain
    // character order would put C.pack first, and the check on the local file of the shared pack
    // would fail.
    const auto b = writePack (folder.getChildFile ("b.pack"), "pack.shared");
    writePack (folder.getChildFile ("C.pack"), "pack.shared"); // sorts after b without case
    const auto a = writePack (folder.getChildFile ("A.pack"), "pack.covered", true);
    // Five pack files end up as two entries: this one sits in a subfolder, broken.pack cannot be
    // read, and C.pack loses to b.pack as a duplicate.
    writePack (folder.getChildFile ("sub/deep.pack"), "pack.deep");
    folder.getChildFile ("broken.pack").replaceWithText ("nope");
    // The extras are keyed by pack id. The month trend of -4 comes out as 0, and the bare number
    // under "other" must not spoil the entries beside it.
    folder.getChildFile ("store.json").replaceWithText (R"({"pack.covered":{"collab":true,"featured":2,"trend":{"week":1,"month":-4}},
        "pack.shared":{"featured":0},"other":5})");

    auto library = makeFolderLibrary (folder.getFullPathName(), 0);
    EXPECT_TRUE (library->isConnected());
    EXPECT_TRUE (library->isOffline());
    std::vector<catalogue::Pack> packs;
    ASSERT_TRUE (library->fetchCatalogue (packs).wasOk());
    ASSERT_EQ (packs.size(), 2u);
    EXPECT_EQ (packs[0].packId, "pack.covered");
    EXPECT_EQ (packs[1].packId, "pack.shared");
    EXPECT_EQ (library->localFileFor (packs[1]), b);
    EXPECT_EQ (library->localFileFor (entryFor ("pack.deep")), juce::File());

    const auto& covered = packs[0];
    EXPECT_EQ (covered.bytes, a.getSize());
    EXPECT_EQ (covered.sha256, juce::SHA256 (a).toHexString());
    EXPECT_EQ (covered.kits[0].creator, "maker");
    EXPECT_TRUE (covered.collab);
    EXPECT_EQ (covered.featured, 2);
    EXPECT_EQ (covered.trendWeek, 1);
    EXPECT_EQ (covered.trendMonth, 0);
    EXPECT_TRUE (covered.cover.isNotEmpty());
    EXPECT_EQ (packs[1].featured, 0);
    EXPECT_TRUE (packs[1].cover.isEmpty());

    // A folder that does not exist is an error, not an empty catalogue, so these three entries
    // must survive the call.
    std::vector<catalogue::Pack> untouched (3);
    auto missing = makeFolderLibrary (temp.root().getChildFile ("none").getFullPathName(), 0);
    const auto result = missing->fetchCatalogue (untouched);
    EXPECT_EQ (result.getErrorMessage(), "THE LIBRARY CANNOT BE REACHED");
    EXPECT_EQ (untouched.size(), 3u);
}

TEST (LocalLibraries, DownloadsResumeAndReportWhatIsGone)
{
    TempDataRoot temp;
    const auto folder = temp.root().getChildFile ("library");
    const auto pack = writePack (folder.getChildFile ("a.pack"), "pack.a");
    auto library = makeFolderLibrary (folder.getFullPathName(), 0);
    std::vector<catalogue::Pack> packs;
    ASSERT_TRUE (library->fetchCatalogue (packs).wasOk());

    juce::String error;
    auto stream = library->openPackDownload (packs[0], 10, error);
    ASSERT_NE (stream, nullptr);
    EXPECT_EQ (stream->getPosition(), 10);
    // The total is the size of the whole file, not what is left after the start offset of 10.
    EXPECT_EQ (stream->getTotalLength(), pack.getSize());
    // Start offsets outside the file are refused at both ends: one byte past the size here, and -1
    // below.
    EXPECT_EQ (library->openPackDownload (packs[0], pack.getSize() + 1, error), nullptr);
    EXPECT_EQ (error, "THE LIBRARY CANNOT BE REACHED");
    EXPECT_EQ (library->openPackDownload (packs[0], -1, error), nullptr);

    // The stream holds the file open, and some platforms refuse to delete a file in use, so it has
    // to go first.
    stream.reset();
    pack.deleteFile();
    EXPECT_EQ (library->openPackDownload (packs[0], 0, error), nullptr);
    EXPECT_EQ (error, "THE LIBRARY NO LONGER HAS IT");
}

TEST (LocalLibraries, PacedDownloadsReadInSmallSteps)
{
    TempDataRoot temp;
    const auto folder = temp.root().getChildFile ("library");
    writePack (folder.getChildFile ("a.pack"), "pack.a");
    struct Case { juce::int64 pace; int most; bool paused; };
    // 200000 times 0.05 s is 10000, the most one read may return in the first case. At a pace of
    // 10 the same step would be half a byte, so the check for more than zero guards against
    // rounding down to an empty read. A pace of 0 means no limit.
    const Case cases[] = { { 200000, 10000, true }, { 10, 4096, false }, { 0, 4096, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pace);
        auto library = makeFolderLibrary (folder.getFullPathName(), c.pace);
        std::vector<catalogue::Pack> packs;
        ASSERT_TRUE (library->fetchCatalogue (packs).wasOk());
        juce::String error;
        auto stream = library->openPackDownload (packs[0], 0, error);
        ASSERT_NE (stream, nullptr);
        std::vector<char> buffer (20000);
        const auto started = juce::Time::getMillisecondCounterHiRes();
        // The paced case asks for twice its limit. The others ask for exactly their limit of 4096,
        // so for them the lower bound is the check that matters.
        const int got = stream->read (buffer.data(), c.most == 10000 ? 20000 : 4096);
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;
        EXPECT_LE (got, c.most);
        EXPECT_GT (got, 0);
        if (c.paused)
        {
            // Leaves 5 ms of slack below the 50 ms step for timer inaccuracy.
            EXPECT_GE (elapsed, 45.0);
        }
    }
}

TEST (LocalLibraries, ChangedFilesAreDigestedAgain)
{
    TempDataRoot temp;
    const auto folder = temp.root().getChildFile ("library");
    const auto pack = writePack (folder.getChildFile ("a.pack"), "pack.a");
    auto library = makeFolderLibrary (folder.getFullPathName(), 0);
    std::vector<catalogue::Pack> packs;
    ASSERT_TRUE (library->fetchCatalogue (packs).wasOk());
    const auto first = packs[0].sha256;

    // Same size and time: the remembered digest is used.
    const auto when = pack.getLastModificationTime();
    juce::MemoryBlock bytes;
    pack.loadFileAsData (bytes);
    // Flipping bits with a nonzero mask is certain to change the byte, so the content differs
    // while the size stays the same.
    static_cast<char*> (bytes.getData())[bytes.getSize() - 1] ^= 0x55;
    pack.replaceWithData (bytes.getData(), bytes.getSize());
    // Rewriting the file moved its time forward. Without putting it back, the library would see a
    // changed file and digest it again.
    pack.setLastModificationTime (when);
    ASSERT_TRUE (library->fetchCatalogue (packs).wasOk());
    EXPECT_EQ (packs[0].sha256, first);

    // Five seconds is a wide enough step to show up on file systems that store times coarsely.
    pack.setLastModificationTime (when + juce::RelativeTime::seconds (5));
    ASSERT_TRUE (library->fetchCatalogue (packs).wasOk());
    EXPECT_NE (packs[0].sha256, first);
    EXPECT_EQ (packs[0].sha256, juce::SHA256 (pack).toHexString());
}
