#pragma once
// Reading the diagnostics log back: one run per session of every process that wrote to it, the
// runs that never reached "SESSION CLOSE", and the crash finding of such a run (its story from
// the log, the best crash record found for it, and whether it crashed, froze or was torn down).
#include "diagnostics/CrashRecords.h"
#include <juce_core/juce_core.h>
#include <functional>
#include <vector>

namespace dusker::diagnostics
{
struct LogLine
{
    juce::String timeText;
    juce::String text;
    juce::int64 time = 0;
    int pid = 0;
};

struct SessionRun
{
    int pid = 0;
    juce::String openedText;
    juce::int64 opened = 0;
    juce::int64 lastSeen = 0;
    juce::String version;
    juce::String hostKind;
    juce::String hostName;
    juce::String osName;
    bool tornDown = false;
    bool idle = false;
    bool hung = false;
    juce::String doing;
    double silentSeconds = 0.0;
    juce::String excerpt;
};

enum Outcome : int
{
    outcomeCrash = 0,
    outcomeFreeze = 1,
    outcomeTeardown = 2,
    outcomeManual = 3
};

struct CrashFinding : SessionRun
{
    CrashNote note;
    int outcome = outcomeCrash;

    juce::String title() const;
    juce::String describe (juce::int64 nowMs) const;
};

LogLine parseLogLine (const juce::String& line);
void readSessionHeader (SessionRun& run, const juce::String& openLineText);

// Runs for which skip returns true are left out; noted runs only with includeNoted.
using PidFilter = std::function<bool (int pid)>;
std::vector<SessionRun> parseSessionLog (const juce::String& logText, const PidFilter& skip, bool includeNoted);

CrashFinding findCrashEvidence (const SessionRun& run, const juce::File& notesFolder, const OwnImages& own,
                                const juce::Array<juce::File>& reportFolders);
int classifyOutcome (const SessionRun& run, const CrashNote& note);
juce::String outcomeName (int outcome);

// "today at 21:07", "yesterday at 23:59", "on 4 Mar at 21:07"; empty for a time of 0.
juce::String friendlyTime (juce::int64 timeMs, juce::int64 nowMs);
} // namespace dusker::diagnostics
