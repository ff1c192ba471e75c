#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "diagnostics/CrashNotes.h"
#include "diagnostics/SessionLog.h"

using namespace dusker;
using namespace dusker::diagnostics;

namespace
{
const char* const openA = "2025-03-04T21:07:09.045+01:00  [pid 100]  SESSION OPEN  Tolva 0.0.11 beta 14 | VST3 | Ardour | Linux | Ryzen";

juce::String logOf (std::initializer_list<const char*> lines)
{
    juce::String text;
    for (const auto* l : lines)
        text << l << "\n";
    return text;
}
} // namespace

TEST (SessionLog, RunsAreReadBackWithHowTheyEnded)
{
    struct Case
    {
        const char* name;
        juce::String log;
        size_t runs;
        bool tornDown, idle, hung;
        const char* doing;
        int outcome;
    };
    const Case cases[] = {
        { "closed cleanly", logOf ({ openA, "2025-03-04T21:08:00.000+01:00  [pid 100]  SESSION CLOSE" }), 0, false, false, false, "", 0 },
        { "torn down, no close", logOf ({ openA, "2025-03-04T21:08:00.000+01:00  [pid 100]  SESSION TEARDOWN" }), 1, true, false, false, "", outcomeTeardown },
        { "open line only", logOf ({ openA }), 1, false, true, false, "", outcomeCrash },
        { "prepareToPlay", logOf ({ openA, "2025-03-04T21:07:10.000+01:00  [pid 100]  prepareToPlay a=48000.000 b=512.000" }), 1, false, false, false, "", outcomeCrash },
        { "hang while doing nothing", logOf ({ openA, "2025-03-04T21:07:20.000+01:00  [pid 100]  HANG  message thread silent 6.5 s  doing: nothing" }), 1, false, false, true, "", outcomeCrash },
        { "hang while rolling", logOf ({ openA, "2025-03-04T21:07:20.000+01:00  [pid 100]  HANG  message thread silent 6.5 s  doing: rolling" }), 1, false, false, true, "rolling", outcomeFreeze },
        { "hang that ended", logOf ({ openA, "2025-03-04T21:07:20.000+01:00  [pid 100]  HANG  message thread silent 6.5 s  doing: rolling",
                                      "2025-03-04T21:07:22.000+01:00  [pid 100]  HANG OVER  after 8.0 s" }), 1, false, true, false, "rolling", outcomeCrash },
        { "another process's close does not count", logOf ({ openA, "2025-03-04T21:08:00.000+01:00  [pid 200]  SESSION CLOSE" }), 1, false, true, false, "", outcomeCrash },
    };
    const juce::File noNotes;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto runs = parseSessionLog (c.log, nullptr, false);
        ASSERT_EQ (runs.size(), c.runs);
        if (c.runs == 0)
            continue;
        const auto& r = runs[0];
        EXPECT_EQ (r.pid, 100);
        EXPECT_EQ (r.openedText, "2025-03-04T21:07:09.045+01:00");
        EXPECT_EQ (r.opened, juce::Time::fromISO8601 ("2025-03-04T21:07:09.045+01:00").toMilliseconds());
        EXPECT_EQ (r.version, "0.0.11 beta 14");
        EXPECT_EQ (r.hostKind, "VST3");
        EXPECT_EQ (r.hostName, "Ardour");
        EXPECT_EQ (r.osName, "Linux");
        EXPECT_EQ (r.tornDown, c.tornDown);
        EXPECT_EQ (r.idle, c.idle);
        EXPECT_EQ (r.hung, c.hung);
        const auto finding = findCrashEvidence (r, noNotes, {}, {});
        EXPECT_EQ (finding.outcome, c.outcome);
        EXPECT_EQ (finding.title(), c.outcome == outcomeFreeze ? "TOLVA STOPPED RESPONDING" : "TOLVA CLOSED UNEXPECTEDLY");
    }
}

TEST (SessionLog, TwoOpensNotedRunsFiltersAndExcerpts)
{
    const auto log = logOf ({ openA,
                              "2025-03-04T21:07:10.000+01:00  [pid 100]  first run's line",
                              "[log truncated 2025-03-04T21:07:11.000+01:00]",
                              "2025-03-04T21:07:12.000+01:00  [pid 300]  another process",
                              "2025-03-04T21:07:20.000+01:00  [pid 100]  SESSION OPEN  Tolva 0.0.11 beta 14 | Standalone | Tolva | Linux | Ryzen",
                              "2025-03-04T21:07:21.000+01:00  [pid 100]  second run's line",
                              "2025-03-04T21:07:30.000+01:00  [pid 5]  SESSION NOTED  pid 100 opened 2025-03-04T21:07:09.045+01:00" });
    const auto all = parseSessionLog (log, nullptr, true);
    ASSERT_EQ (all.size(), 2u);
    // The first run ends before the second open line; lines of other processes are not its own.
    EXPECT_EQ (all[0].excerpt, logOf ({ openA, "2025-03-04T21:07:10.000+01:00  [pid 100]  first run's line" }));
    EXPECT_EQ (all[0].lastSeen, juce::Time::fromISO8601 ("2025-03-04T21:07:10.000+01:00").toMilliseconds());
    EXPECT_EQ (all[1].hostKind, "Standalone");
    EXPECT_TRUE (all[1].excerpt.contains ("second run's line"));

    const auto unnoted = parseSessionLog (log, nullptr, false);
    ASSERT_EQ (unnoted.size(), 1u);
    EXPECT_EQ (unnoted[0].openedText, "2025-03-04T21:07:20.000+01:00");
    EXPECT_TRUE (parseSessionLog (log, [] (int pid) { return pid == 100; }, true).empty());

    const auto line = parseLogLine ("2025-03-04T21:07:20.000+01:00  SESSION OPEN [pid 42] Tolva 0.0.9 | host: Live | Windows 10");
    EXPECT_EQ (line.pid, 42);
    SessionRun old;
    readSessionHeader (old, line.text);
    EXPECT_EQ (old.hostName, "Live");
    EXPECT_EQ (old.osName, "Windows 10");
}

TEST (SessionLog, ACrashNoteCountsOnlyWhenItIsNotOlderThanTheRun)
{
    test::TempDataRoot root;
    const auto notes = root.root().getChildFile ("Crash notes");
    const auto runs = parseSessionLog (logOf ({ openA }), nullptr, false);
    ASSERT_EQ (runs.size(), 1u);
    const auto file = crashNoteFile (notes, 100);
    ASSERT_TRUE (test::writeTextFile (file, "TOLVA CRASH NOTE\npid 100\nsignal SIGSEGV (11) code 1 address 0x0\nthread message\ndoing rolling\n"
                                            "image Tolva 0 0x1000\nframe 0 +0x20\n"));
    struct Case
    {
        const char* name;
        juce::int64 modifiedAfterOpen;
        bool found;
    };
    for (const auto& c : { Case { "a moment after", 5000, true }, Case { "59 s before", -59000, true }, Case { "two minutes before", -120000, false } })
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (file.setLastModificationTime (juce::Time (runs[0].opened + c.modifiedAfterOpen)));
        const auto finding = findCrashEvidence (runs[0], notes, {}, {});
        EXPECT_EQ (finding.note.found, c.found);
        EXPECT_EQ (finding.note.doing, c.found ? "rolling" : "");
    }
}

TEST (SessionLog, FriendlyTimesAndTheFindingsText)
{
    const auto at = [] (int y, int mo, int d, int h, int mi) { return juce::Time (y, mo, d, h, mi, 0, 0, true).toMilliseconds(); };
    const auto now = at (2025, 2, 5, 0, 5); // 5 March, just after midnight
    EXPECT_EQ (friendlyTime (at (2025, 2, 4, 23, 58), now), "yesterday at 23:58");
    EXPECT_EQ (friendlyTime (at (2025, 2, 5, 0, 1), now), "today at 00:01");
    EXPECT_EQ (friendlyTime (at (2025, 2, 1, 9, 30), now), "on 1 Mar at 09:30");
    EXPECT_EQ (friendlyTime (0, now), "");

    CrashFinding f;
    f.hostKind = "VST3";
    f.hostName = "Ardour";
    f.lastSeen = at (2025, 2, 5, 0, 1);
    EXPECT_EQ (f.describe (now), "In Ardour, today at 00:01. A report shows us where, so we can fix it.");
    f.hostName = "Unknown";
    EXPECT_EQ (f.describe (now), "Today at 00:01. A report shows us where, so we can fix it.");
    EXPECT_EQ (outcomeName (7), "manual");
}
