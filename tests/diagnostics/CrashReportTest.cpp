/*
 * Composes reports from hand-made findings and checks both forms of each: the text a user reads
 * before sending and the JSON body. The first test varies the finding, or leaves it out as for a
 * report sent by hand. The second passes only evidence from a system crash record, with a log and
 * a note above their limits.
 */
#include <gtest/gtest.h>
#include "diagnostics/CrashReport.h"

using namespace dusker;
using namespace dusker::diagnostics;

namespace
{
const juce::StringArray hostInfo { "0.0.11 beta 14", "VST3", "Ardour", "Linux", "Ryzen 7" };
// The middle dot is spelled as its two UTF-8 bytes and decoded explicitly, since juce::String's
// plain char constructor expects ASCII.
const juce::String dot = juce::String::fromUTF8 (" \xc2\xb7 ");

CrashFinding findingOf (int outcome, const juce::String& kind, const juce::String& host)
{
    CrashFinding f;
    f.outcome = outcome;
    f.hostKind = kind;
    f.hostName = host;
    // The excerpt holds a path in a home folder so that the redaction check has something to find.
    f.excerpt = "2025-03-04T21:07:09.045+01:00  [pid 7]  SESSION OPEN  kit in /home/anna/Kits\n";
    return f;
}
} // namespace

TEST (CrashReport, TheReviewTextSaysWhatIsSent)
{
    struct Case
    {
        const char* name;
        std::optional<CrashFinding> finding;
        const char* firstLine;
        const char* sentLine;
    };
    // An unknown host is left off the first line, a standalone run names the app in place of kind
    // and host, and any other kind adds nothing. Crash and teardown share one sentence.
    const Case cases[] = {
        { "manual", std::nullopt, "Tolva 0.0.11 beta 14 · VST3 in Ardour", "Sent by you" },
        { "freeze in an unknown host", findingOf (outcomeFreeze, "VST3", "Unknown"), "Tolva 0.0.11 beta 14 · VST3", "Sent after Tolva stopped responding" },
        { "standalone crash", findingOf (outcomeCrash, "Standalone", "Tolva"), "Tolva 0.0.11 beta 14 · the Tolva app", "Sent after Tolva closed unexpectedly" },
        { "teardown, other kind", findingOf (outcomeTeardown, "Other", "x"), "Tolva 0.0.11 beta 14", "Sent after Tolva closed unexpectedly" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A null finding means a report sent by hand, and the empty last argument gives the "not
        // included" device line.
        const auto r = composeCrashReport (c.finding ? &*c.finding : nullptr, nullptr, hostInfo, "log line\n", {});
        const auto lines = juce::StringArray::fromLines (r.describe());
        EXPECT_EQ (lines[0], juce::String::fromUTF8 (c.firstLine));
        EXPECT_EQ (lines[1], "Linux" + dot + "Ryzen 7");
        EXPECT_EQ (lines[2], "Device ID (not included)");
        EXPECT_EQ (lines[3], c.sentLine);
        const auto body = r.toJson();
        EXPECT_EQ (body["outcome"].toString(), outcomeName (c.finding ? c.finding->outcome : outcomeManual));
        EXPECT_EQ ((bool) body["after_crash"], c.finding.has_value());
        // Without evidence the key is absent, which is different from false.
        EXPECT_FALSE (body.hasProperty ("in_tolva"));
        EXPECT_FALSE (r.breadcrumbs.contains ("anna")) << "the excerpt is redacted";
    }
}

TEST (CrashReport, EvidenceLimitsAndTheBody)
{
    CrashFinding evidence;
    evidence.note.found = true;
    evidence.note.signal = "SIGSEGV";
    evidence.note.appName = "Tolva";
    // Loaded but not on the stack: this makes inOwn 0 below.
    evidence.note.ownLoaded = true;
    evidence.note.ownBuildId = "abc";
    evidence.note.detail = "kit /home/anna/x.kit";
    juce::String log;
    for (int i = 0; log.length() < 70000; ++i)
        log << "line " << i << "\n";
    auto r = composeCrashReport (nullptr, &evidence, hostInfo, log, "sha256:00ff");
    r.userNote = "  " + juce::String::repeatedString ("n", 5000) + " ";

    // Together the three checks say that the log is cut from its front, at a line start, to at
    // most 61440 characters.
    EXPECT_LE (r.breadcrumbs.length(), 61440);
    EXPECT_TRUE (r.breadcrumbs.startsWith ("line "));
    EXPECT_TRUE (log.endsWith (r.breadcrumbs));
    EXPECT_EQ (r.inOwn, 0);
    EXPECT_EQ (r.signature, "SIGSEGV");
    EXPECT_FALSE (r.osReport.contains ("anna"));

    const auto text = r.describe();
    EXPECT_TRUE (text.contains ("\nDevice ID sha256:00ff\n"));
    EXPECT_TRUE (text.contains ("Signature SIGSEGV\n"));
    EXPECT_TRUE (text.contains ("TOLVA'S LOG (" + juce::String (r.breadcrumbs.length()) + " characters)\n"));

    const auto body = r.toJson();
    // The blanks around the note go first, then its 5000 characters are cut to 4096.
    EXPECT_EQ (body["user_note"].toString(), juce::String::repeatedString ("n", 4096));
    EXPECT_FALSE ((bool) body["in_tolva"]);
    // A missing property would also convert to false above, so its presence is checked separately.
    EXPECT_TRUE (body.hasProperty ("in_tolva"));
    EXPECT_EQ (body["image_uuid"].toString(), "abc");
    EXPECT_FALSE (body.hasProperty ("fingerprint")); // the body alone never carries the device
    EXPECT_FALSE (body.hasProperty ("device_id"));
    EXPECT_EQ (tailAtLineStart ("no line feeds here", 5), " here"); // cut as it is
}
