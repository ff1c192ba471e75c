/*
 * Starts this same executable again with a test filter and a job in its environment, either
 * directly or under xvfb-run, and adds a program lookup and a polling wait.
 */
#include "ChildTests.h"
#include "ScopedEnvironment.h"

namespace dusker::test
{
bool startChildTests (juce::ChildProcess& child, const juce::String& jobVariable, const juce::String& job,
                      const juce::String& filter)
{
    // Set before the start, because a child process takes its environment from its parent at that
    // moment.
    const ScopedEnvironment env (jobVariable, job);
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    return child.start (juce::StringArray { self, "--gtest_filter=" + filter }, 0);
}

bool startChildTestsOnOwnDisplay (juce::ChildProcess& child, const juce::String& jobVariable, const juce::String& job,
                                  const juce::String& filter)
{
    const ScopedEnvironment env (jobVariable, job);
    // A sharded run's shard would leave the child no test to run.
    const ScopedEnvironment shards ("GTEST_TOTAL_SHARDS", std::nullopt), shard ("GTEST_SHARD_INDEX", std::nullopt);
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    return child.start (juce::StringArray { "xvfb-run", "-a", "-s", "-screen 0 1280x800x24 -nolisten tcp", self,
                                            "--gtest_filter=" + filter });
}

bool onPath (const char* program)
{
    // A which that cannot start, or takes over 5 seconds, counts as not found.
    juce::ChildProcess which;
    return which.start (juce::StringArray { "which", program }) && which.waitForProcessToFinish (5000)
        && which.getExitCode() == 0;
}

bool waitFor (const std::function<bool()>& done, int ms)
{
    // The condition is tested before the time, so one that already holds gives true even with ms
    // at 0.
    for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms; ! done();)
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (5);
    }
    return true;
}
} // namespace dusker::test
