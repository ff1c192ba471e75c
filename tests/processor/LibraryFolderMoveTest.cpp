// The library folder move's copying thread: its progress rises to done while the message thread
// reads it and writes files of its own, and a move stopped on the way leaves the sources whole
// and no copy behind.
#include <gtest/gtest.h>
#include "MessageLoop.h"
#include "TempFolder.h"
#include "core/FileReplace.h"
#include "processor/LibraryFolderMove.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Files of a few MiB each, so the copying takes a while.
std::vector<LibraryFolderMove::Copy> writeSources (const juce::File& from, const juce::File& to, int count, int mib)
{
    std::vector<LibraryFolderMove::Copy> copies;
    juce::Random random (7);
    juce::MemoryBlock bytes ((size_t) mib * 1024 * 1024);
    for (int i = 0; i < count; ++i)
    {
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        const auto name = "kit" + juce::String (i) + ".pack";
        EXPECT_TRUE (from.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize()));
        copies.push_back ({ "sync.kit" + juce::String (i), "Kit " + juce::String (i), from.getChildFile (name), to.getChildFile (name) });
    }
    return copies;
}
} // namespace

TEST (Threads, ALibraryFolderMoveReportsItsProgressRisingToDone)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TempFolder root;
    const auto from = root.path().getChildFile ("old"), to = root.path().getChildFile ("new");
    ASSERT_TRUE (from.createDirectory().wasOk() && to.createDirectory().wasOk());
    auto copies = writeSources (from, to, 12, 2);

    int failed = -2;
    float atDone = -1.0f;
    std::unique_ptr<LibraryFolderMove> move;
    move = std::make_unique<LibraryFolderMove> (to, copies, [&] (int f) {
        failed = f;
        atDone = move->progress();
        move->keepCopies();
    });
    // The message thread saves files meanwhile, as a pack installed during the move does.
    std::vector<float> seen;
    int saved = 0;
    ASSERT_TRUE (runMessageLoopUntil ([&] {
        seen.push_back (move->progress());
        const char byte = (char) saved;
        EXPECT_TRUE (replaceFileContent (from.getChildFile ("saved" + juce::String (saved++ % 8)), &byte, 1));
        return failed != -2;
    }, 60000));
    EXPECT_EQ (failed, -1);
    EXPECT_FLOAT_EQ (atDone, 1.0f);
    for (size_t i = 1; i < seen.size(); ++i)
        ASSERT_LE (seen[i - 1], seen[i]) << "never back, at reading " << i;
    EXPECT_GE (seen.front(), 0.0f);
    for (const auto& c : move->copies())
    {
        SCOPED_TRACE (c.packId);
        EXPECT_TRUE (c.made);
        EXPECT_TRUE (c.to.hasIdenticalContentTo (c.from));
    }
    move.reset();
    EXPECT_EQ (to.getNumberOfChildFiles (juce::File::findFiles, "*.pack"), 12) << "kept";
}

TEST (Threads, ALibraryFolderMoveStoppedOnTheWayLeavesTheSourcesAndNoCopy)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TempFolder root;
    const auto from = root.path().getChildFile ("old"), to = root.path().getChildFile ("new");
    ASSERT_TRUE (from.createDirectory().wasOk() && to.createDirectory().wasOk());
    const auto copies = writeSources (from, to, 24, 2);

    bool reported = false;
    auto move = std::make_unique<LibraryFolderMove> (to, copies, [&] (int) { reported = true; });
    const auto until = juce::Time::getMillisecondCounter() + 60000;
    while (move->progress() <= 0.0f && juce::Time::getMillisecondCounter() < until)
        juce::Thread::sleep (1);
    ASSERT_GT (move->progress(), 0.0f);
    ASSERT_LT (move->progress(), 1.0f) << "still on the way";
    move.reset();
    runMessageLoopUntil ([] { return false; }, 100);
    EXPECT_FALSE (reported) << "a stopped move reports nothing";
    EXPECT_EQ (to.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0) << "no copy, not even a half-written one";
    for (const auto& c : copies)
        EXPECT_EQ (c.from.getSize(), 2 * 1024 * 1024) << c.packId;
}

// A pack removed before its turn has nothing to copy and is no failure; a copy that cannot be
// written still stops the move, with the copy that failed.
TEST (Threads, ALibraryFolderMoveSkipsASourceGoneButFailsOnACopyItCannotWrite)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TempFolder root;
    const auto from = root.path().getChildFile ("old"), to = root.path().getChildFile ("new");
    ASSERT_TRUE (from.createDirectory().wasOk() && to.createDirectory().wasOk());

    struct Case { const char* name; int failedAt; };
    for (const auto& c : { Case { "source gone", -1 }, Case { "target unwritable", 1 } })
    {
        SCOPED_TRACE (c.name);
        to.deleteRecursively();
        ASSERT_TRUE (to.createDirectory().wasOk());
        auto copies = writeSources (from, to, 3, 1);
        if (c.failedAt < 0)
        {
            ASSERT_TRUE (copies[1].from.deleteFile());
        }
        else
        {
            ASSERT_TRUE (copies[1].to.createDirectory().wasOk()); // a folder where the file goes
        }

        int failed = -2;
        std::unique_ptr<LibraryFolderMove> move;
        move = std::make_unique<LibraryFolderMove> (to, copies, [&] (int f) { failed = f; });
        ASSERT_TRUE (runMessageLoopUntil ([&] { return failed != -2; }, 60000));
        EXPECT_EQ (failed, c.failedAt);
        EXPECT_FALSE (move->copies()[1].made);
        if (c.failedAt < 0)
        {
            EXPECT_TRUE (move->copies()[2].made) << "the copies after it go on";
        }
    }
}
