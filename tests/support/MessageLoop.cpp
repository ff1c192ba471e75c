#include "MessageLoop.h"
#include <juce_events/juce_events.h>
#include <functional>

namespace juce
{
// JUCE's own step of the message loop (its Linux and Windows message code), which the
// modal-loop-free build does not declare.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace dusker::testsupport
{
bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
    }
    return true;
}

void runMessageLoopAsleep (int ms)
{
    struct End final : juce::Timer
    {
        bool done = false;
        void timerCallback() override
        {
            done = true;
            stopTimer();
        }
    } end;
    end.startTimer (ms);
    while (! end.done)
        juce::dispatchNextMessageOnSystemQueue (false);
}
} // namespace dusker::testsupport
