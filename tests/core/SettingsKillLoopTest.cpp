// A writer killed at random moments, again and again: the settings file must always read as
// the old session or the new one, never a cut-off one, and the next start sweeps the
// temporary files the killed writers left.
#include "TempFolder.h"
#include "core/FileReplace.h"
#include "core/SettingsFile.h"
#include <gtest/gtest.h>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace dusker;

namespace
{
// A session value large enough that a kill often lands inside its write; its end marks it whole.
juce::String sessionValue (int n)
{
    return juce::String (n) + ":" + juce::String::repeatedString ("session ", 40000) + ":end";
}

int temporariesIn (const juce::File& folder)
{
    int n = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        n += isTemporaryFileName (entry.getFile().getFileName()) ? 1 : 0;
    return n;
}
} // namespace

TEST (SettingsKillLoop, EveryKillLeavesAWholeSessionAndTheNextStartSweepsTheRest)
{
    const testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("Tolva.settings");
    {
        SettingsFile first (file);
        first.setValue ("filterState", sessionValue (0));
        ASSERT_TRUE (first.saveIfNeeded());
    }
    std::mt19937 random (78);
    int left = 0;
    // Rounds go on past 60 until a kill has landed inside a write (a slow build lands fewer).
    for (int round = 0; round < 60 || (left == 0 && round < 400); ++round)
    {
        // The kill waits for the writer's first save, so a slow start (the sanitizers') never
        // takes every kill before any write.
        int started[2];
        ASSERT_EQ (::pipe (started), 0);
        const pid_t child = ::fork();
        ASSERT_GE (child, 0);
        if (child == 0)
        {
            ::close (started[0]);
            SettingsFile settings (file);
            for (int n = 1;; ++n)
            {
                settings.setValue ("filterState", sessionValue (round * 100000 + n));
                settings.saveIfNeeded();
                if (n == 1)
                    (void) ::write (started[1], "s", 1);
            }
        }
        ::close (started[1]);
        char byte = 0;
        (void) ::read (started[0], &byte, 1);
        ::close (started[0]);
        ::usleep ((useconds_t) std::uniform_int_distribution<int> (500, 20000) (random));
        ::kill (child, SIGKILL);
        ::waitpid (child, nullptr, 0);

        left += temporariesIn (folder.path());
        const SettingsFile after (file);
        ASSERT_EQ (after.keptAside(), juce::File()) << "round " << round << ": the file does not read";
        EXPECT_TRUE (after.getValue ("filterState").endsWith (":end")) << "round " << round;
    }
    // Each start swept what the killed writer before it left; some kills did land in a write.
    EXPECT_GT (left, 0);
    EXPECT_EQ (temporariesIn (folder.path()), 0);
    EXPECT_EQ (folder.path().getNumberOfChildFiles (juce::File::findFiles, "*"), 1);
}

// Temporary files of a writer that still runs are never swept; those of an older version go
// once they are an hour old.
TEST (SettingsKillLoop, TheSweepKeepsALiveWritersFileAndAYoungOldStyleOne)
{
    const testsupport::TempFolder folder;
    const auto live = folder.path().getChildFile (".Tolva.settings." + juce::String ((int) ::getppid()) + "-1a.tolvatmp");
    const auto dead = folder.path().getChildFile (".Tolva.settings.999999999-1a.tolvatmp");
    const auto young = folder.path().getChildFile ("Saved sounds_temp1a2b3c4d.json");
    const auto old = folder.path().getChildFile ("build_tempdeadbeef.xml");
    const auto mine = folder.path().getChildFile ("kick_temp.wav");
    for (const auto& f : { live, dead, young, old, mine })
        ASSERT_TRUE (f.replaceWithText ("x"));
    old.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (2));
    mine.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (2));
    EXPECT_EQ (sweepStaleTemporaryFiles (folder.path()), 2);
    EXPECT_TRUE (live.existsAsFile());
    EXPECT_FALSE (dead.existsAsFile());
    EXPECT_TRUE (young.existsAsFile());
    EXPECT_FALSE (old.existsAsFile());
    EXPECT_TRUE (mine.existsAsFile());
}
