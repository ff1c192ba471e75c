/*
 * Checks hang detection, the consent file and the crash watch that ties the log to a session. Hang
 * detection runs first as plain arithmetic over made-up wake-ups, then through the real watchdog
 * thread with an injected clock. The other tests work on files under a temporary data root, which
 * is created first because the consent file is looked up in the support folder without a path
 * being passed.
 */
#include <gtest/gtest.h>
#include "LogLines.h"
#include "MessageLoop.h"
#include "TempDataRoot.h"
#include "diagnostics/ActivityScope.h"
#include "diagnostics/CrashWatch.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/HangCheck.h"
#include "diagnostics/SystemCalls.h"

using namespace dusker;
using namespace dusker::diagnostics;

namespace
{
// One wake-up of the watchdog: the time it wakes and the time of the latest heartbeat it can see,
// both in milliseconds on the same clock.
struct Wake
{
    double now;
    double beat;
};

// The lines the watchdog logs over a run of wake-ups of an injected clock.
juce::StringArray linesOver (const std::vector<Wake>& wakes, const char* doing)
{
    // The first entry only sets the starting time and is not stepped, so the list must not be
    // empty. Each logged line gets its wake-up time in front, which lets a test check when it was
    // logged as well as what it says.
    HangCheck check (wakes.front().now);
    juce::StringArray lines;
    for (size_t i = 1; i < wakes.size(); ++i)
        if (const auto line = check.step (wakes[i].now, wakes[i].beat, doing); line.isNotEmpty())
            lines.add (juce::String (wakes[i].now, 0) + " " + line);
    return lines;
}

// Wake-ups every 500 ms from..to; the heartbeat stays at beat.
void wakeUps (std::vector<Wake>& into, double from, double to, double beat)
{
    // The end is included: steps of 500 are exact in a double, so no rounding can lose the last
    // wake-up.
    for (double t = from; t <= to; t += 500.0)
        into.push_back ({ t, beat });
}
} // namespace

TEST (CrashWatch, AnEightSecondBlockLogsTheHangOnceAndItsEnd)
{
    // The message thread beats every 250 ms until 1000, blocks for 8 s, then beats again.
    std::vector<Wake> wakes;
    wakes.push_back ({ 0.0, 0.0 });
    wakeUps (wakes, 500.0, 1000.0, 1000.0);
    // The wake-ups from 8000 to 9000 still see the old heartbeat and must not log the same hang
    // again.
    wakeUps (wakes, 1500.0, 9000.0, 1000.0);
    wakeUps (wakes, 9500.0, 12000.0, 9000.0);
    const auto lines = linesOver (wakes, "rolling");
    ASSERT_EQ (lines.size(), 2) << lines.joinIntoString ("\n");
    // Silence is first above 6 s at the wake-up of 7500.
    EXPECT_EQ (lines[0], "7500 HANG  message thread silent 6.5 s  doing: rolling");
    // The length is taken between heartbeats, 9000 - 1000 = 8.0 s, and not up to the wake-up of
    // 9500 that notices the end.
    EXPECT_EQ (lines[1], "9500 HANG OVER  after 8.0 s");
}

TEST (CrashWatch, SleepANeverTickedTimerAndShortStallsAreNoHang)
{
    struct Case
    {
        const char* name;
        std::vector<Wake> wakes;
    };
    std::vector<Case> cases;
    {
        // The computer sleeps an hour: the watchdog's own gap resets the silence.
        Case c { "sleep", {} };
        // The gap from 500 to 3600500 is far longer than a normal wake-up. Without the reset, the
        // heartbeat of 400 would look an hour old at the next two wake-ups.
        c.wakes = { { 0.0, 0.0 }, { 500.0, 400.0 }, { 3600500.0, 400.0 }, { 3601000.0, 400.0 }, { 3601500.0, 3601400.0 } };
        cases.push_back (c);
    }
    {
        Case c { "never ticked", { { 0.0, 0.0 } } };
        // The heartbeat never moves from the starting time, so the timer has not run yet and even
        // 20 s of silence logs nothing.
        wakeUps (c.wakes, 500.0, 20000.0, 0.0);
        cases.push_back (c);
    }
    {
        Case c { "six seconds exactly", { { 0.0, 0.0 } } };
        // At 7000 the silence is 7000 - 1000 = 6000 ms, which is the limit and not above it; the
        // next wake-up already sees a new heartbeat.
        wakeUps (c.wakes, 500.0, 7000.0, 1000.0);
        c.wakes.push_back ({ 7500.0, 7400.0 });
        cases.push_back (c);
    }
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each call builds its own HangCheck, so the second one, made for the message, gives the
        // same lines.
        EXPECT_TRUE (linesOver (c.wakes, nullptr).isEmpty()) << linesOver (c.wakes, nullptr).joinIntoString ("\n");
    }
    std::vector<Wake> idle { { 0.0, 0.0 } };
    // At 7000 the silence is 6500 ms, so one line is logged although the hang never ends. The null
    // activity shows as "nothing".
    wakeUps (idle, 500.0, 8000.0, 500.0);
    ASSERT_EQ (linesOver (idle, nullptr).size(), 1);
    EXPECT_TRUE (linesOver (idle, nullptr)[0].endsWith ("doing: nothing"));
}

TEST (CrashWatch, ConsentFileDecidesWhetherToAsk)
{
    test::TempDataRoot root;
    const auto file = root.supportFolder().getChildFile ("crash-reports.txt");
    struct Case
    {
        const char* name;
        juce::String content;
        bool asks;
    };
    // Only the word never stops the asking, whatever its case and the blanks around it. The second
    // text is 5 + 60 = 65 bytes and would also trim to never, yet it still asks, so the length
    // matters before trimming.
    const Case cases[] = {
        { "never in capitals with blanks", "  NEVER \r\n", false },
        { "65 bytes", "never" + juce::String::repeatedString (" ", 60), true },
        { "something else", "always", true },
        { "empty", "", true },
    };
    EXPECT_TRUE (readCrashConsent()); // no file
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (test::writeTextFile (file, c.content));
        EXPECT_EQ (readCrashConsent(), c.asks);
    }
}

TEST (CrashWatch, AWatchInAScannerOrWithoutALogStaysSilent)
{
    test::TempDataRoot root;
    const auto logFile = root.root().getChildFile ("diagnostics.log");
    DiagnosticsLog log { logFile };
    // A log made from an empty juce::File has nowhere to write and makes the watch inactive, just
    // as the scanner flag does.
    DiagnosticsLog none { juce::File() };
    CrashWatch::Setup scanner;
    scanner.log = &log;
    scanner.scanner = true;
    CrashWatch::Setup unusable;
    unusable.log = &none;
    for (auto* s : { &scanner, &unusable })
    {
        // Held by pointer and destroyed on each pass, so the check after the loop also covers what
        // the destructor might write.
        auto watch = std::make_unique<CrashWatch> (*s);
        EXPECT_FALSE (watch->isActive());
        watch->noteTeardown();
        EXPECT_FALSE (watch->consumeFinding().has_value());
        EXPECT_FALSE (watch->recent().has_value());
    }
    EXPECT_FALSE (logFile.exists());
}

TEST (CrashWatch, TheLiveSessionIsTheMostRecentRunOnceItHasActivity)
{
    test::TempDataRoot root;
    const auto logFile = root.root().getChildFile ("diagnostics.log");
    const auto earlier = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    // An earlier run of a process that is gone, which crashed while a kit was loading.
    ASSERT_TRUE (test::writeTextFile (logFile, earlier.toISO8601 (true) + "  [pid 4194000]  SESSION OPEN  Tolva 0.0.11 beta 14 | Standalone | Tolva | Linux | x\n"
                                             + earlier.toISO8601 (true) + "  [pid 4194000]  session opened\n"));
    // The earlier run has to be in the file before the watch is built, because the watch reports
    // unclean runs from what it finds there. That run has an opening line but no teardown or
    // close.
    DiagnosticsLog log { logFile };
    CrashWatch::Setup setup;
    setup.log = &log;
    setup.notesFolder = root.root().getChildFile ("Crash notes");
    CrashWatch watch (setup);
    ASSERT_TRUE (watch.isActive());
    log.write ("session opened"); // the live session has activity of its own

    const auto found = watch.recent();
    ASSERT_TRUE (found.has_value());
    EXPECT_EQ (found->pid, currentProcessId()) << "a report sent now carries this session";
    // "Other" tells the live session's line from that of the earlier run, which says Standalone.
    EXPECT_TRUE (watch.logTail().contains ("SESSION OPEN  Tolva 0.0.11 beta 14 | Other"));
    EXPECT_EQ (test::logLines (logFile).joinIntoString ("\n").indexOf ("!! 1 earlier run(s) did not close cleanly") > 0, true);
}

TEST (CrashWatch, TheWatchdogThreadLogsABlockedMessageThreadOnAnInjectedClock)
{
    test::TempDataRoot root;
    const auto logFile = root.root().getChildFile ("diagnostics.log");
    DiagnosticsLog log { logFile };
    // The clock function captures both pointers by value and shares ownership, so they stay valid
    // for as long as any copy of it. They are atomic because the watchdog reads them on its own
    // thread.
    auto now = std::make_shared<std::atomic<double>> (1000.0);
    auto reads = std::make_shared<std::atomic<int>> (0);
    CrashWatch::Setup setup;
    setup.log = &log;
    setup.notesFolder = root.root().getChildFile ("Crash notes");
    setup.clock = [now, reads]
    {
        ++*reads;
        return now->load();
    };
    // The thread really wakes every 2 ms, while the time it reads moves only when the test moves
    // it.
    setup.watchdogWakeMs = 2;
    // Matches the start of a hang and its end alike, since both texts begin with HANG.
    const auto hangLines = [&]
    {
        juce::StringArray found;
        for (const auto& line : test::logLines (logFile))
            if (const auto parsed = test::parseLogLine (line); parsed && parsed->text.startsWith ("HANG"))
                found.add (parsed->text);
        return found;
    };
    {
        CrashWatch watch (setup);
        ASSERT_TRUE (watch.isActive());
        {
            // The message thread is busy here, so the heartbeat timer cannot tick: 8 s pass on
            // the watchdog's clock in steps shorter than its sleep detection, each one seen by
            // the watchdog before the next.
            const ActivityScope doing ("loading a kit");
            // 20 steps of 400 ms take the clock from 1000 to 9000.
            for (int step = 0; step < 20; ++step)
            {
                now->store (now->load() + 400.0);
                // Waits for two more reads of the clock. Both begin after the store, so the new
                // time has been seen before the next step; otherwise several steps could merge
                // into one gap that looks like sleep.
                for (const int seen = reads->load(); reads->load() < seen + 2;)
                    juce::Thread::sleep (1);
            }
            // The watchdog writes from its own thread; no message may run meanwhile.
            for (int waited = 0; hangLines().isEmpty() && waited < 5000; waited += 5)
                juce::Thread::sleep (5);
            ASSERT_EQ (hangLines().size(), 1);
        }
        // Free again: the next heartbeat ends the hang.
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return hangLines().size() == 2; }, 5000));
    }
    const auto lines = hangLines();
    ASSERT_EQ (lines.size(), 2) << lines.joinIntoString ("\n");
    // In steps of 400 ms the silence first passes 6 s at 16 × 400 = 6400 ms. The check leaves the
    // tenths open.
    EXPECT_TRUE (lines[0].startsWith ("HANG  message thread silent 6.")) << lines[0];
    EXPECT_TRUE (lines[0].endsWith ("s  doing: loading a kit")) << lines[0];
    // The clock stands still after the last step, so the first new heartbeat carries the time 9000
    // however long the message loop really takes.
    EXPECT_EQ (lines[1], "HANG OVER  after 8.0 s");
}
