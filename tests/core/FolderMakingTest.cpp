/*
 * Checks makeFolder() when several threads make the same folder at once and when a regular file
 * blocks the path. Each round uses a path that does not exist yet, so the threads compete for
 * every level of it.
 */
#include <gtest/gtest.h>
#include "core/FileReplace.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace dusker;

// Two instances saving their first shared store at once both make its folder; the one that loses
// the race must not report a failure.
TEST (FolderMaking, ManyMakersOfOneFolderAllSucceed)
{
    const juce::TemporaryFile root;
    ASSERT_TRUE (root.getFile().createDirectory().wasOk());
    for (int round = 0; round < 40; ++round)
    {
        const auto folder = root.getFile().getChildFile ("r" + juce::String (round)).getChildFile ("a").getChildFile ("b");
        std::atomic<int> ready { 0 }, failed { 0 };
        std::vector<std::thread> makers;
        for (int t = 0; t < 8; ++t)
            makers.emplace_back ([&] {
                ++ready;
                // Holds each thread until all eight have started, so that their calls overlap as
                // closely as possible.
                while (ready.load() < 8) {}
                if (makeFolder (folder).failed())
                    ++failed;
            });
        // The threads use this round's counters and folder by reference, so they must end before
        // those go out of scope.
        for (auto& m : makers)
            m.join();
        EXPECT_EQ (failed.load(), 0) << "round " << round;
        EXPECT_TRUE (folder.isDirectory());
    }
    // The temporary file object deletes only a file or an empty folder, so the tree needs its own
    // removal.
    root.getFile().deleteRecursively();
}

TEST (FolderMaking, AFileInTheWayIsStillAFailure)
{
    const juce::TemporaryFile blocker;
    ASSERT_TRUE (blocker.getFile().replaceWithText ("x"));
    EXPECT_TRUE (makeFolder (blocker.getFile()).failed());
    EXPECT_TRUE (makeFolder (blocker.getFile().getChildFile ("below")).failed());
}
