#pragma once
// Parking of worker threads that did not stop within their owner's short time-out (they block in
// network or file calls). A parked thread is kept alive by the process-wide ParkingLot until it
// has ended and is then deleted; parking also pins the module, so the code a parked thread runs
// stays loaded after the host unloads the plug-in. In the standalone program the exit waits up to
// 2.5 s in all for parked threads.
#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

namespace dusker
{
class ParkingLot
{
public:
    // The one lot of the process, created on first use and never destroyed.
    static ParkingLot& instance();

    // Deletes every parked thread that has ended, keeping the others in order. Call with the
    // lock held.
    void reap();

    juce::CriticalSection lock;
    std::vector<std::unique_ptr<juce::Thread>> threads;

private:
    ParkingLot() = default;
};

// Takes the thread from its owner into the ParkingLot; an empty owner is ignored.
void parkWorker (std::unique_ptr<juce::Thread>& owner);

// Pins the module that holds this code, once per process; whether that succeeded.
bool pinModule();

// How many parked threads are still running.
int parkedWorkerCount();

// Deletes the parked threads that have ended.
void reapParkedWorkers();

// Waits until every parked thread has ended, polling every 5 ms; true when that happened within
// the time-out (below 1 ms counts as 0).
bool awaitParkedWorkers (int timeoutMilliseconds);

// Told at process exit whether all parked threads ended and how long the exit waited.
using ParkedExitReporter = void (*) (bool allEnded, int elapsedMilliseconds);
void setParkedExitReporter (ParkedExitReporter reporter);

// The exit handler parkWorker registers in the standalone program (at most 8 times): waits for
// the parked threads, all its runs together at most 2500 ms, and tells the reporter.
void waitForParkedWorkers();

// True when QUORREL_TEARDOWN_FORCE_TIMEOUT reads as a non-zero integer; read once per process.
// Owners that honour it park their workers at once instead of waiting.
bool teardownForced();
} // namespace dusker
