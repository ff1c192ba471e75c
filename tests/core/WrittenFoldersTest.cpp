// The user's folders the program saved into are listed, newest first and each once, and at the
// next start only the temporaries its writers left there when they were cut off are deleted: not
// a live writer's, not another program's hidden files, not the user's files.
#include "TempDataRoot.h"
#include "core/WrittenFolders.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dusker;

TEST (WrittenFolders, OnlyTheTemporariesOfEndedWritersGoFromTheNotedFolders)
{
    test::TempDataRoot root;
    const auto music = root.home().getChildFile ("Music"), desktop = root.home().getChildFile ("Desktop"),
               other = root.home().getChildFile ("Elsewhere");
    for (const auto& f : { music, desktop, other })
        ASSERT_TRUE (f.createDirectory().wasOk());
    noteWrittenFolder (music);
    noteWrittenFolder (desktop);
    noteWrittenFolder (music);
    EXPECT_EQ (writtenFoldersFile().loadFileAsString(), music.getFullPathName() + "\n" + desktop.getFullPathName() + "\n");

    // A writer that has ended: a process started and waited for.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit (0);
    ASSERT_GT (ended, 0);
    ::waitpid (ended, nullptr, 0);
    const auto dead = juce::String ((int) ended), live = juce::String ((int) ::getpid());
    struct Case
    {
        juce::File file;
        bool stays;
    };
    const Case cases[] = { { music.getChildFile (".loop.wav." + dead + "-1f2e.tolvatmp"), false },
                           { desktop.getChildFile (".Night Kit.zip." + dead + "-77.tolvatmp"), false },
                           { music.getChildFile (".loop.wav." + live + "-9a.tolvatmp"), true },
                           { music.getChildFile ("loop.wav"), true },
                           { music.getChildFile (".hidden notes"), true },
                           { other.getChildFile (".loop.wav." + dead + "-1f2e.tolvatmp"), true } };
    for (const auto& c : cases)
        ASSERT_TRUE (c.file.replaceWithText ("x"));
    EXPECT_EQ (sweepWrittenFolders(), 2);
    for (const auto& c : cases)
        EXPECT_EQ (c.file.existsAsFile(), c.stays) << c.file.getFullPathName();
}
