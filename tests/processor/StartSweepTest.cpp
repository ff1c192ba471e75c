// A new instance sweeps the temporary files that writers killed before they finished left in the
// user's own folders: a dead writer's at once, an older version's once an hour old, and never
// one of a writer that still runs. A child process plays the new instance, since the sweep runs
// once a process.
#include "ChildTests.h"
#include "ScopedEnvironment.h"
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"
#include <gtest/gtest.h>
#include <unistd.h>

using namespace dusker;

namespace
{
constexpr const char* childJob = "TOLVA_START_SWEEP_CHILD";
}

// Run only as a child of the test below; its job is the parent's temporary root, whose folders
// the instance uses.
TEST (StartSweepChild, StartsAnInstance)
{
    const juce::File root (juce::SystemStats::getEnvironmentVariable (childJob, {}));
    if (root == juce::File())
        GTEST_SKIP();
    const test::ScopedEnvironment home ("HOME", root.getChildFile ("home").getFullPathName());
    const test::ScopedEnvironment data ("XDG_DATA_HOME", root.getChildFile ("data").getFullPathName());
    const test::ScopedEnvironment config ("XDG_CONFIG_HOME", root.getChildFile ("config").getFullPathName());
    DuskerProcessor instance;
}

TEST (StartSweep, ANewInstanceSweepsWhatKilledWritersLeft)
{
    test::TempDataRoot root;
    const auto dead = root.dataRoot().getChildFile ("Export").getChildFile (".loop.wav.999999999-1a.tolvatmp");
    const auto deadStore = root.supportFolder().getChildFile (".Saved sounds.json.999999999-2b.tolvatmp");
    const auto live = root.dataRoot().getChildFile (".Saved sounds.json." + juce::String ((int) ::getpid()) + "-3c.tolvatmp");
    const auto older = root.dataRoot().getChildFile ("Saved sounds_temp1a2b3c4d.json");
    const auto userFile = root.dataRoot().getChildFile ("Samples").getChildFile ("kick_temp.wav");
    for (const auto& f : { dead, deadStore, live, older, userFile })
        ASSERT_TRUE (test::writeTextFile (f, "x"));
    older.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (2));

    juce::ChildProcess child;
    ASSERT_TRUE (test::startChildTests (child, childJob, root.root().getFullPathName(), "StartSweepChild.*"));
    ASSERT_TRUE (child.waitForProcessToFinish (120000));
    EXPECT_EQ (child.getExitCode(), 0u);

    EXPECT_FALSE (dead.exists());
    EXPECT_FALSE (deadStore.exists());
    EXPECT_FALSE (older.exists());
    EXPECT_TRUE (live.existsAsFile()) << "a running writer's file was swept";
    EXPECT_TRUE (userFile.existsAsFile());
}
