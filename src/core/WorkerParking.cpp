/*
 * Keeps worker threads alive after their owners have let go of them, in one list guarded by a
 * lock, and gives the standalone program a bounded wait for them at exit. parkWorker clears out
 * the ended threads before it adds the new one; counting, reaping and waiting take the same lock.
 * However often waitForParkedWorkers runs, it draws on one shared deadline, and it passes the
 * outcome to the reporter when one is set.
 */
#include "core/WorkerParking.h"
#include "core/platform/ModuleLocation.h"
#include <juce_events/juce_events.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace dusker
{
namespace
{
constexpr int maxExitRegistrations = 8;
constexpr double exitWaitMilliseconds = 2500.0;
constexpr int pollMilliseconds = 5;

// Read before it is raised, so it stops growing once the limit is reached; the test of fetch_add's
// old value settles a race for the last place.
std::atomic<int> exitRegistrations { 0 };
std::atomic<double> exitDeadline { 0.0 };
std::atomic<ParkedExitReporter> exitReporter { nullptr };

bool readTeardownForced()
{
    const auto value = juce::SystemStats::getEnvironmentVariable ("QUORREL_TEARDOWN_FORCE_TIMEOUT", {}).trim();
    // An optional sign and the leading digits count; anything else reads as 0.
    return std::strtoll (value.toRawUTF8(), nullptr, 10) != 0;
}
} // namespace

ParkingLot& ParkingLot::instance()
{
    // Allocated with new and never deleted, so an exit handler can still use the lot while static
    // objects are being destroyed.
    static ParkingLot* const lot = new ParkingLot();
    return *lot;
}

void ParkingLot::reap()
{
    // Erasing deletes the Thread object, so only threads that no longer run may go.
    threads.erase (std::remove_if (threads.begin(), threads.end(),
                                   [] (const auto& thread) { return ! thread->isThreadRunning(); }),
                   threads.end());
}

void parkWorker (std::unique_ptr<juce::Thread>& owner)
{
    if (owner == nullptr)
        return;

    pinModule();
    auto& lot = ParkingLot::instance();
    const juce::ScopedLock sl (lot.lock);
    lot.reap();
    lot.threads.push_back (std::move (owner));

    // The plug-in never waits at exit: the host ends the process, and the pinned module keeps the
    // parked threads' code in place until then.
    if (juce::JUCEApplicationBase::isStandaloneApp()
        && exitRegistrations.load() < maxExitRegistrations
        && exitRegistrations.fetch_add (1) < maxExitRegistrations)
        std::atexit (waitForParkedWorkers);
}

bool pinModule()
{
    static const bool pinned = platform::pinOwnModule();
    return pinned;
}

int parkedWorkerCount()
{
    auto& lot = ParkingLot::instance();
    const juce::ScopedLock sl (lot.lock);
    int running = 0;
    for (const auto& thread : lot.threads)
        if (thread->isThreadRunning())
            ++running;
    return running;
}

void reapParkedWorkers()
{
    auto& lot = ParkingLot::instance();
    const juce::ScopedLock sl (lot.lock);
    lot.reap();
}

bool awaitParkedWorkers (int timeoutMilliseconds)
{
    auto& lot = ParkingLot::instance();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto timeout = static_cast<double> (juce::jmax (timeoutMilliseconds, 0));
    for (;;)
    {
        {
            // Held for one look only and released before the sleep, so other threads can park or
            // count in the meantime.
            const juce::ScopedLock sl (lot.lock);
            lot.reap();
            if (lot.threads.empty())
                return true;
        }
        // Tested after the lot has been looked at, so a time-out of 0 still gives one check.
        if (start + timeout <= juce::Time::getMillisecondCounterHiRes())
            return false;
        juce::Thread::sleep (pollMilliseconds);
    }
}

void setParkedExitReporter (ParkedExitReporter reporter)
{
    exitReporter.exchange (reporter);
}

void waitForParkedWorkers()
{
    if (parkedWorkerCount() == 0)
        return;

    const auto now0 = juce::Time::getMillisecondCounterHiRes();
    auto expected = 0.0;
    // Only the first run replaces the 0; later runs fail the exchange and load the same deadline.
    // If the first starts at 10000 ms the deadline is 12500, and a second at 11800 has 700 ms
    // left.
    exitDeadline.compare_exchange_strong (expected, now0 + exitWaitMilliseconds);
    const auto deadline = exitDeadline.load();
    if (deadline <= now0)
        return;

    // Rounded up, so that 0.4 ms left waits as 1 and not as 0.
    const auto remaining = static_cast<int> (std::ceil (deadline - now0));
    const auto allEnded = awaitParkedWorkers (remaining);
    if (const auto reporter = exitReporter.load())
        reporter (allEnded, juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - now0));
}

bool teardownForced()
{
    static const bool forced = readTeardownForced();
    return forced;
}
} // namespace dusker
