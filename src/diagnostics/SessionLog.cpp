/*
 * Turns the text of the diagnostics log into the sessions that never closed, and such a session
 * into a crash finding with a title and a sentence for the user. parseSessionLog splits the log
 * with parseLogLine, follows a process by its pid and fills a SessionRun. findCrashEvidence joins
 * a run with the system's crash record and the program's own note, and classifyOutcome judges the
 * two together. A time of 0 means unknown, and a pid of 0 marks a line that names no process.
 */
#include "diagnostics/SessionLog.h"
#include "diagnostics/CrashNotes.h"
#include "core/SessionValues.h"
#include "core/Utf8Check.h"

namespace dusker::diagnostics
{
namespace
{
// A crash note is a few kilobytes; a larger file is not one.
constexpr juce::int64 maxNoteBytes = 1048576;

// The shortest accepted text has 19 characters, as in YYYY-MM-DDTHH:MM:SS; a text of another shape
// gives 0.
juce::int64 isoTime (const juce::String& text)
{
    if (text.length() < 19 || text[4] != '-' || text[10] != 'T')
        return 0;
    return juce::Time::fromISO8601 (text).toMilliseconds();
}
} // namespace

// Splits "<time>  [pid 42] editor opened" into the time, 42 and "editor opened". A SESSION line
// may name its pid further in and then keeps its whole text, which readSessionHeader takes apart.
LogLine parseLogLine (const juce::String& line)
{
    LogLine l;
    const int gap = line.indexOf ("  ");
    // Without a first field and a two-space gap the line is kept whole, with pid and time 0.
    if (gap <= 0)
    {
        l.text = line;
        return l;
    }
    l.timeText = line.substring (0, gap);
    l.time = isoTime (l.timeText);
    auto rest = line.substring (gap + 2);
    if (rest.startsWith ("[pid "))
    {
        l.pid = rest.substring (5).getIntValue();
        rest = rest.contains ("]") ? rest.fromFirstOccurrenceOf ("]", false, false).trimStart() : juce::String();
    }
    else if (rest.startsWith ("SESSION") && rest.contains ("[pid "))
        l.pid = rest.fromFirstOccurrenceOf ("[pid ", false, false).getIntValue();
    l.text = rest;
    return l;
}

// From "SESSION OPEN [pid 42] Tolva 1.4 | VST3 | Studio | Linux" the version is "1.4", and the
// other pieces are the kind, host and system.
void readSessionHeader (SessionRun& run, const juce::String& openLineText)
{
    auto h = openLineText.fromFirstOccurrenceOf ("SESSION OPEN", false, false).trim();
    if (h.startsWith ("[pid "))
        h = h.fromFirstOccurrenceOf ("]", false, false).trim();
    auto pieces = juce::StringArray::fromTokens (h, "|", "");
    pieces.trim();
    if (pieces.isEmpty())
        return;
    run.version = pieces[0].fromFirstOccurrenceOf (" ", false, false).trim();
    if (pieces.size() >= 4 && juce::StringArray { "AU", "VST3", "Standalone", "AAX", "Other" }.contains (pieces[1]))
    {
        run.hostKind = pieces[1];
        run.hostName = pieces[2];
        run.osName = pieces[3];
        return;
    }
    // Without a known kind in second place, the host is the piece marked "host: " and the system
    // the third piece. hostKind stays empty, so describe leaves the host out.
    for (int i = 1; i < pieces.size(); ++i)
    {
        if (pieces[i].startsWith ("host: "))
            run.hostName = pieces[i].substring (6).trim();
        else if (i == 2 && run.osName.isEmpty())
            run.osName = pieces[i];
    }
}

std::vector<SessionRun> parseSessionLog (const juce::String& logText, const PidFilter& skip, bool includeNoted)
{
    const auto raw = juce::StringArray::fromLines (logText);
    // Holds one entry per raw line at the same index, because the excerpt below copies raw[j].
    std::vector<LogLine> lines;
    lines.reserve ((size_t) raw.size());
    for (const auto& r : raw)
        lines.push_back (parseLogLine (r));

    std::vector<SessionRun> runs;
    const int count = (int) lines.size();
    for (int i = 0; i < count; ++i)
    {
        const auto& open = lines[(size_t) i];
        if (open.pid <= 0 || ! open.text.startsWith ("SESSION OPEN"))
            continue;
        SessionRun run;
        run.pid = open.pid;
        run.openedText = open.timeText;
        run.opened = run.lastSeen = open.time;
        readSessionHeader (run, open.text);

        int last = i;
        bool closed = false, anyOwn = false;
        for (int j = i + 1; j < count; ++j)
        {
            const auto& l = lines[(size_t) j];
            if (l.pid != run.pid)
                continue;
            // The same pid opening again starts another run, so this one counts as never closed.
            if (l.text.startsWith ("SESSION OPEN"))
                break;
            anyOwn = true;
            last = j;
            if (l.time != 0)
                run.lastSeen = l.time;
            if (l.text.startsWith ("SESSION CLOSE"))
            {
                closed = true;
                break;
            }
            // HANG OVER is tested before "HANG ", which it also begins with; the other way round,
            // a run that recovered would count as hung.
            if (l.text.startsWith ("SESSION TEARDOWN"))
                run.tornDown = true;
            else if (l.text.startsWith ("HANG OVER"))
                run.hung = false;
            else if (l.text.startsWith ("HANG "))
            {
                run.hung = true;
                run.doing = l.text.fromFirstOccurrenceOf ("doing: ", false, false).trim();
                if (run.doing == "nothing")
                    run.doing = {};
                // JUCE's own reader overflows on a long exponent.
                run.silentSeconds = sessionvalue::numberValue (l.text.fromFirstOccurrenceOf ("silent ", false, false));
            }
        }
        if (closed)
            continue;
        // The process wrote nothing of its own after opening, so the excerpt is stretched over
        // lines without a pid, up to the next SESSION OPEN of any process.
        if (! anyOwn)
            for (int j = i + 1; j < count; ++j)
            {
                const auto& l = lines[(size_t) j];
                if (l.pid > 0 && l.text.startsWith ("SESSION OPEN"))
                    break;
                if (l.pid == 0)
                    last = j;
            }

        // The opening time is part of the key because the system reuses process ids.
        if (! includeNoted && logText.contains ("SESSION NOTED  pid " + juce::String (run.pid) + " opened " + run.openedText))
            continue;
        if (skip && skip (run.pid))
            continue;

        bool active = false;
        for (int j = i; j <= last; ++j)
        {
            const auto& l = lines[(size_t) j];
            if (l.pid != run.pid && l.pid != 0)
                continue;
            run.excerpt << raw[j] << "\n";
            active = active || l.text.contains ("prepareToPlay") || l.text.contains ("editor opened") || l.text.contains ("session opened");
        }
        run.idle = ! run.tornDown && ! run.hung && ! active;
        runs.push_back (std::move (run));
    }
    return runs;
}

CrashFinding findCrashEvidence (const SessionRun& run, const juce::File& notesFolder, const OwnImages& own,
                                const juce::Array<juce::File>& reportFolders)
{
    CrashFinding finding;
    static_cast<SessionRun&> (finding) = run;
    auto os = scanOsCrashLogs (run.pid, run.opened, own, reportFolders);

    CrashNote note;
    // The file may be up to 60000 ms older than the opening: for a run opened at 10:00:00, one
    // written at 09:59:10 is read and one from 09:58:50 is not.
    const auto file = crashNoteFile (notesFolder, run.pid);
    // A note left by an older process with the same id is older than this run.
    if (file.existsAsFile() && file.getLastModificationTime().toMilliseconds() >= run.opened - 60000)
        note = readCrashNote (utf8::readTextFile (file, maxNoteBytes).value_or (juce::String()));

    if (os.found)
    {
        // The system's record leads and the note fills its gaps, but the note's text of an
        // uncaught exception replaces even a detail the system gave.
        if (note.found)
        {
            if (os.doing.isEmpty())
                os.doing = note.doing;
            if (note.detail.isNotEmpty() && (os.detail.isEmpty() || note.detail.startsWith ("Uncaught exception")))
                os.detail = note.detail;
            if (note.threadName.startsWith ("Tolva's"))
                os.threadName = os.threadName.isEmpty() ? note.threadName : os.threadName + ", " + note.threadName;
        }
        finding.note = os;
    }
    else
        finding.note = note;
    finding.outcome = classifyOutcome (run, finding.note);
    return finding;
}

// A freeze needs a hang that did not end, a known activity and no crash record. With a record, the
// same run is a teardown if it was tearing down, else a crash.
int classifyOutcome (const SessionRun& run, const CrashNote& note)
{
    if (! note.found && run.hung && run.doing.isNotEmpty())
        return outcomeFreeze;
    return run.tornDown ? outcomeTeardown : outcomeCrash;
}

juce::String outcomeName (int outcome)
{
    switch (outcome)
    {
        case outcomeCrash:    return "crash";
        case outcomeFreeze:   return "freeze";
        case outcomeTeardown: return "teardown";
        default:              return "manual";
    }
}

juce::String CrashFinding::title() const
{
    return outcome == outcomeFreeze ? "TOLVA STOPPED RESPONDING" : "TOLVA CLOSED UNEXPECTEDLY";
}

juce::String CrashFinding::describe (juce::int64 nowMs) const
{
    // When both times are 0, t is empty and the text names no time.
    const auto when = note.found && note.time != 0 ? note.time : lastSeen;
    const auto t = friendlyTime (when, nowMs);
    juce::String text;
    if (hostKind.isNotEmpty() && hostKind != "Standalone" && hostName.isNotEmpty() && hostName != "Unknown")
    {
        text << "In " << hostName;
        if (t.isNotEmpty())
            text << ", " << t;
        text << ". ";
    }
    else if (t.isNotEmpty())
        text << t.substring (0, 1).toUpperCase() << t.substring (1) << ". ";
    return text + "A report shows us where, so we can fix it.";
}

// Compares calendar days, not hours: at 00:30, a time of 23:59 is "yesterday" though only 31
// minutes have passed.
juce::String friendlyTime (juce::int64 timeMs, juce::int64 nowMs)
{
    if (timeMs == 0)
        return {};
    const juce::Time t (timeMs), now (nowMs), yesterday (nowMs - 24 * 3600 * 1000LL);
    const auto hm = t.formatted ("%H:%M");
    const auto sameDay = [&t] (const juce::Time& other) { return t.getYear() == other.getYear() && t.getDayOfYear() == other.getDayOfYear(); };
    if (sameDay (now))
        return "today at " + hm;
    if (sameDay (yesterday))
        return "yesterday at " + hm;
    return "on " + juce::String (t.getDayOfMonth()) + " " + t.getMonthName (true) + " at " + hm;
}
} // namespace dusker::diagnostics
