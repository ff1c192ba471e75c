/*
 * Hands running threads over to a shared parking lot and checks when they are counted, deleted and
 * waited for. A parked thread belongs to the lot, and one that has ended stays there until the
 * next reap. The tests in this process share that one lot, so each must leave it without threads
 * for the next. What happens at process exit cannot be seen from inside, so those tests start a
 * probe process and judge its exit code, output and running time.
 */
#include "ProbeRun.h"
#include "ScopedEnvironment.h"
#include "core/WorkerParking.h"
#include <gtest/gtest.h>
#include <atomic>

using namespace dusker;

namespace
{
// A worker that runs until released and tells when its object is deleted.
class GatedThread : public juce::Thread
{
public:
    // The flag may be null; otherwise it must outlive the thread object, whose destructor sets it.
    explicit GatedThread (std::atomic<bool>* deleted = nullptr) : juce::Thread ("gated"), deleted_ (deleted) {}
    ~GatedThread() override
    {
        if (deleted_ != nullptr)
            *deleted_ = true;
    }

    // Waits without a time-out and does not look at threadShouldExit, so the thread ends only
    // through release.
    void run() override { release.wait (-1); }

    // A signal given before run reaches its wait is kept, so a test may release the thread right
    // after starting it.
    juce::WaitableEvent release;

private:
    std::atomic<bool>* deleted_;
};

// Parks a started gated thread and returns it, to be released later (it stays alive while it runs).
GatedThread& parkGated (std::atomic<bool>* deleted = nullptr)
{
    // The reference is taken before the ownership moves to the lot. It stays valid until the
    // thread has ended and a reap deletes it, so it must not be used after that.
    auto thread = std::make_unique<GatedThread> (deleted);
    auto& gated = *thread;
    gated.startThread();
    std::unique_ptr<juce::Thread> owner = std::move (thread);
    parkWorker (owner);
    EXPECT_EQ (owner, nullptr);
    return gated;
}

// Polls for about 2 seconds at most (400 times 5 ms). The count covers running threads only, so
// zero does not mean that the lot is empty.
bool waitUntilNoneRunning()
{
    for (int i = 0; i < 400 && parkedWorkerCount() > 0; ++i)
        juce::Thread::sleep (5);
    return parkedWorkerCount() == 0;
}

// Copies the pointers under the lot's lock, in the lot's order. They serve for comparison, since a
// later reap may delete the threads.
std::vector<juce::Thread*> parkedThreads()
{
    auto& lot = ParkingLot::instance();
    const juce::ScopedLock sl (lot.lock);
    std::vector<juce::Thread*> threads;
    for (const auto& thread : lot.threads)
        threads.push_back (thread.get());
    return threads;
}

juce::StringArray reportLines (const juce::String& output)
{
    juce::StringArray lines;
    lines.addTokens (output, "\n", {});
    lines.removeEmptyStrings();
    juce::StringArray reports;
    for (const auto& line : lines)
        if (line.startsWith ("report "))
            reports.add (line);
    return reports;
}

// Takes the number after the last space: "report 1 52" gives 52.
int reportedMilliseconds (const juce::String& reportLine)
{
    return reportLine.fromLastOccurrenceOf (" ", false, false).getIntValue();
}
} // namespace

TEST (WorkerParking, EmptyOwnerChangesNothing)
{
    std::unique_ptr<juce::Thread> none;
    parkWorker (none);
    EXPECT_EQ (parkedWorkerCount(), 0);
    EXPECT_TRUE (parkedThreads().empty());
}

TEST (WorkerParking, EndedThreadIsDeletedByTheNextReapNotBefore)
{
    struct Case
    {
        const char* name;
        std::function<void()> reap;
    };
    // Set by the second case, whose reap is the parking of another thread; that one is still
    // running when the loop ends.
    GatedThread* later = nullptr;
    const Case cases[] = { { "reapParkedWorkers", [] { reapParkedWorkers(); } },
                           { "parkWorker", [&] { later = &parkGated(); } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::atomic<bool> deleted { false };
        auto& gated = parkGated (&deleted);
        EXPECT_EQ (parkedWorkerCount(), 1);

        gated.release.signal();
        ASSERT_TRUE (waitUntilNoneRunning());
        EXPECT_FALSE (deleted) << "an ended thread waits for the next reap";
        // Ended and no longer counted, but still held by the lot.
        EXPECT_EQ (parkedThreads().size(), 1u);

        c.reap();
        EXPECT_TRUE (deleted);
    }
    ASSERT_NE (later, nullptr);
    // The thread parked by the second case must be the only one left: its own parking removed the
    // ended thread and kept the new one.
    EXPECT_EQ (parkedThreads(), std::vector<juce::Thread*> { later });
    later->release.signal();
    EXPECT_TRUE (awaitParkedWorkers (5000));
}

TEST (WorkerParking, ReapKeepsTheRunningThreadsInOrder)
{
    auto& a = parkGated();
    auto& b = parkGated();
    auto& c = parkGated();
    b.release.signal();
    // Waits until the middle thread has really ended; a reap before that would rightly keep it,
    // and the comparison would fail.
    for (int i = 0; i < 400 && parkedWorkerCount() > 2; ++i)
        juce::Thread::sleep (5);

    reapParkedWorkers();
    EXPECT_EQ (parkedThreads(), (std::vector<juce::Thread*> { &a, &c }));
    a.release.signal();
    c.release.signal();
    // Leaves the lot empty for the tests that follow.
    EXPECT_TRUE (awaitParkedWorkers (5000));
    EXPECT_TRUE (parkedThreads().empty());
}

TEST (WorkerParking, AwaitTimesOutWhileAThreadRunsAndSucceedsOnceItEnds)
{
    auto& gated = parkGated();

    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (awaitParkedWorkers (30));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 30.0);
    // The thread is still running, so the call has to return false at once and not wait without
    // end.
    EXPECT_FALSE (awaitParkedWorkers (-20)) << "a negative time-out counts as none";

    gated.release.signal();
    EXPECT_TRUE (awaitParkedWorkers (5000));
    EXPECT_EQ (parkedWorkerCount(), 0);
    EXPECT_TRUE (awaitParkedWorkers (0)) << "an empty lot needs no waiting";
}

TEST (WorkerParkingAtExit, StandaloneRegistersTheExitWaitEightTimesAndThePluginNever)
{
    // Each reported exit run parks another short thread, so every registered run reports once.
    struct Case
    {
        const char* mode;
        const char* summary;
    };
    for (const auto& c : { Case { "standalone", "reports 8" }, Case { "plugin", "reports 0" } })
    {
        SCOPED_TRACE (c.mode);
        const auto run = test::runCoreProbe ({ "park-registrations", c.mode });
        ASSERT_TRUE (run.completed) << run.output;
        EXPECT_EQ (run.exitCode, 0);
        EXPECT_TRUE (run.output.endsWith (juce::String (c.summary) + "\n")) << run.output;
        // The 1 must open every report in standalone mode; in plugin mode there are no lines and
        // the loop does nothing.
        for (const auto& line : reportLines (run.output))
            EXPECT_TRUE (line.startsWith ("report 1 ")) << line;
    }
}

TEST (WorkerParkingAtExit, ExitWaitsUpTo2500MillisecondsInAllAndReportsOnce)
{
    // Each probe parks two threads, so the exit wait is registered twice; the second run finds
    // nothing to wait for (or no time left) and returns at once without reporting.
    struct Case
    {
        const char* command;
        const char* report;
        int minMilliseconds, maxMilliseconds;
        double maxProcessMilliseconds;
    };
    // Threads that end must be reported after 50 to 1500 ms, ones that never end after 2490 to
    // 2700 ms. The last column bounds the whole process, 4500 ms in the second case, so a second
    // full wait of 2500 ms would go over it.
    const Case cases[] = { { "park-exit-ends", "report 1 ", 50, 1500, 10000.0 },
                           { "park-exit-never", "report 0 ", 2490, 2700, 2500.0 + 2000.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        const auto run = test::runCoreProbe ({ c.command });
        ASSERT_TRUE (run.completed) << run.output;
        EXPECT_EQ (run.exitCode, 0);
        const auto reports = reportLines (run.output);
        // Has to stop the test here, as reports[0] is read below.
        ASSERT_EQ (reports.size(), 1) << run.output;
        EXPECT_TRUE (reports[0].startsWith (c.report)) << reports[0];
        EXPECT_GE (reportedMilliseconds (reports[0]), c.minMilliseconds);
        EXPECT_LE (reportedMilliseconds (reports[0]), c.maxMilliseconds);
        EXPECT_LT (run.elapsedMilliseconds, c.maxProcessMilliseconds);
    }
}

TEST (WorkerParkingAtExit, TeardownIsForcedByANonZeroInteger)
{
    struct Case
    {
        const char* name;
        std::optional<juce::String> value;
        bool forced;
    };
    // The value counts by its leading integer: "12abc" is 12 and forces, "abc" is 0 and does not.
    // Empty and unset are separate cases with the same outcome.
    const Case cases[] = {
        { "1", juce::String ("1"), true },       { "7 with spaces", juce::String ("  7  "), true },
        { "negative", juce::String ("-2"), true }, { "leading digits", juce::String ("12abc"), true },
        { "0", juce::String ("0"), false },      { "letters", juce::String ("abc"), false },
        { "empty", juce::String(), false },      { "unset", std::nullopt, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set before the probe starts, so that the child process inherits it.
        test::ScopedEnvironment variable ("QUORREL_TEARDOWN_FORCE_TIMEOUT", c.value);
        const auto run = test::runCoreProbe ({ "teardown-forced" });
        ASSERT_TRUE (run.completed) << run.output;
        EXPECT_EQ (run.output, c.forced ? "forced 1\n" : "forced 0\n");
    }
}
