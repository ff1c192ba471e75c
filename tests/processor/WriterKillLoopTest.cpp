// Each of the program's writers killed at random moments, 30 times over, then one start of the
// program: nothing is left behind but whole files. No temporary in the program's folders or in
// the user's, no staging folder of a take pack or of a save, no copy of a killed library move;
// every file a writer made is whole.
#include "TempDataRoot.h"
#include "SyncedTestKits.h"
#include "core/FileReplace.h"
#include "export/ExportNames.h"
#include "online/LibrarySync.h"
#include "processor/DuskerProcessor.h"
#include <gtest/gtest.h>
#include <random>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
constexpr int kills = 30;

// What no reader may ever meet, anywhere below the folder.
juce::StringArray leftovers (const juce::File& folder)
{
    juce::StringArray found;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto name = entry.getFile().getFileName();
        if (isTemporaryFileName (name) || name.startsWith (".build-") || name.startsWith (".save-"))
            found.add (entry.getFile().getRelativePathFrom (folder));
    }
    return found;
}

// A child's output up to the line; false when it ended first.
bool readUntil (juce::ChildProcess& child, const juce::String& line)
{
    juce::String text;
    for (char c = 0; child.readProcessOutput (&c, 1) == 1;)
    {
        if (c != '\n')
            text += c;
        else if (text == line)
            return true;
        else
            text.clear();
    }
    return false;
}

// Six seconds, every frame of them on disk.
bool wholeWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
    return reader != nullptr && reader->lengthInSamples == 6 * 48000
        && file.getSize() > reader->lengthInSamples * (juce::int64) (reader->numChannels * reader->bitsPerSample / 8);
}

bool wholeZip (const juce::File& file)
{
    juce::ZipFile zip (file);
    if (zip.getNumEntries() == 0)
        return false;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        if (in == nullptr)
            return false;
        juce::MemoryBlock bytes;
        if ((juce::int64) in->readIntoMemoryBlock (bytes) != zip.getEntry (i)->uncompressedSize)
            return false;
    }
    return true;
}
} // namespace

TEST (WriterKillLoop, ThirtyKillsOfEachWriterAndOneStartLeaveOnlyWholeFiles)
{
    test::TempDataRoot root;
    const auto content = root.root().getChildFile ("Content");
    const auto home = root.home();
    constexpr int kits = 40;
    {
        DuskerProcessor p (content);
        ASSERT_NO_FATAL_FAILURE (testsupport::installSyncedTestKits (p, root.root().getChildFile ("Downloads"), "sync.kill", kits));
    }

    struct Writer
    {
        const char* name;
        juce::File target;
    };
    const Writer writers[] = { { "checked", root.dataRoot().getChildFile ("Printed").getChildFile ("Loop.wav") },
                               { "save", home.getChildFile ("Music/Beats/Loop.wav") },
                               { "copy", home.getChildFile ("Desktop/Kits/Kit.zip") },
                               { "build", exportFolder().getChildFile ("Take packs/Killed.zip") } };
    std::mt19937 random (89);
    // First the library moves, since each move starts the program (and sweeps): to a new folder
    // each round, killed after a random number of its packs were copied (a few after it ended).
    int movesCut = 0;
    for (int round = 0; round < kills; ++round)
    {
        const auto folder = home.getChildFile ("Moved " + juce::String (round));
        const int copied = std::uniform_int_distribution<int> (0, kits + 4) (random);
        juce::ChildProcess child;
        ASSERT_TRUE (child.start (juce::StringArray { TOLVA_LIBRARY_MOVE_PROBE, content.getFullPathName(), folder.getFullPathName() }));
        ASSERT_TRUE (readUntil (child, "moving")) << "round " << round;
        const auto until = juce::Time::getMillisecondCounter() + 30000;
        while (child.isRunning() && juce::Time::getMillisecondCounter() < until
               && folder.getNumberOfChildFiles (juce::File::findFiles, "*.pack") < copied)
            juce::Thread::sleep (1);
        movesCut += child.isRunning() ? 1 : 0;
        child.kill();
        child.waitForProcessToFinish (5000);
    }
    std::printf ("library move: %d of %d kills cut a move\n", movesCut, kills);
    EXPECT_GT (movesCut, kills / 3);

    // Then the writers, whose leftovers wait for the one start at the end.
    for (const auto& w : writers)
    {
        SCOPED_TRACE (w.name);
        ASSERT_TRUE (w.target.getParentDirectory().createDirectory().wasOk());
        int inside = 0;
        for (int round = 0; round < kills; ++round)
        {
            const auto before = leftovers (root.root()).size();
            juce::ChildProcess child;
            ASSERT_TRUE (child.start (juce::StringArray { TOLVA_WRITER_KILL_PROBE, w.name, w.target.getFullPathName() }));
            ASSERT_TRUE (readUntil (child, "writing")) << "round " << round;
            juce::Thread::sleep (std::uniform_int_distribution<int> (0, 150) (random));
            ASSERT_TRUE (child.isRunning()) << "round " << round << ": the writer stopped";
            child.kill();
            child.waitForProcessToFinish (5000);
            inside += leftovers (root.root()).size() > before ? 1 : 0;
        }
        std::printf ("%s: %d of %d kills left something to sweep\n", w.name, inside, kills);
        EXPECT_GT (inside, kills / 3) << "too few kills landed inside a write";
    }

    juce::ChildProcess start;
    ASSERT_TRUE (start.start (juce::StringArray { TOLVA_WRITER_KILL_PROBE, "start" }));
    ASSERT_TRUE (readUntil (start, "started"));
    start.waitForProcessToFinish (30000);

    EXPECT_EQ (leftovers (root.root()).joinIntoString ("\n"), "");
    for (const auto& w : writers)
    {
        SCOPED_TRACE (w.name);
        ASSERT_TRUE (w.target.existsAsFile());
        EXPECT_TRUE (juce::String (w.name) == "build" ? wholeZip (w.target) : wholeWav (w.target));
        EXPECT_EQ (w.target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
    }
    EXPECT_EQ (exportFolder().getNumberOfChildFiles (juce::File::findFiles, "*"), 0) << "a save's copy was left";

    // Every kit is in the library's folder, and no other folder holds a copy.
    DuskerProcessor fresh (content);
    const auto library = fresh.getLibrarySync()->installDirectory();
    for (int i = 0; i < kits; ++i)
        EXPECT_NE (fieldsOf (fresh).library.findPackFile ("sync.kill" + juce::String (i)), nullptr) << i;
    for (const auto& entry : juce::RangedDirectoryIterator (root.root(), true, "*.pack", juce::File::findFiles))
    {
        if (entry.getFile().isAChildOf (root.root().getChildFile ("Downloads")))
            continue;
        EXPECT_EQ (entry.getFile().getParentDirectory(), library) << entry.getFile().getFullPathName();
    }
}
