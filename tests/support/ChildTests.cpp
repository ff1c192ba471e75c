#include "ChildTests.h"
#include "ScopedEnvironment.h"

namespace dusker::test
{
bool startChildTests (juce::ChildProcess& child, const juce::String& jobVariable, const juce::String& job,
                      const juce::String& filter)
{
    const ScopedEnvironment env (jobVariable, job);
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    return child.start (juce::StringArray { self, "--gtest_filter=" + filter }, 0);
}

bool waitFor (const std::function<bool()>& done, int ms)
{
    for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms; ! done();)
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (5);
    }
    return true;
}
} // namespace dusker::test
