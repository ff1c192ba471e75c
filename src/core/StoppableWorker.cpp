/*
 * Asks a worker to exit, then wakes it so it sees the flag, and parks it unwaited under forced
 * teardown.
 */
#include "core/StoppableWorker.h"
#include "core/WorkerParking.h"

namespace dusker
{
void stopOrPark (std::unique_ptr<juce::Thread>& thread, int timeoutMs)
{
    if (thread == nullptr)
        return;
    thread->signalThreadShouldExit();
    thread->notify();
    if (! teardownForced() && thread->waitForThreadToExit (timeoutMs))
        thread.reset();
    else
        parkWorker (thread);
}
} // namespace dusker
