/*
 * Builds the report a user can send and puts it into two forms, text for reading and JSON.
 * composeCrashReport fills a CrashReport from a finding, or from the live host details and log
 * when there is none; describe and toJson then read those fields and change nothing. The log, the
 * crash summary and the user's note pass through redact before they are cut to their limits.
 */
#include "diagnostics/CrashReport.h"
#include "diagnostics/Redaction.h"

namespace dusker::diagnostics
{
namespace
{
constexpr int breadcrumbLimit = 61440;
constexpr int osReportLimit = 32768;
constexpr int userNoteLimit = 4096;
// A blank, a middle dot and a blank.
juce::String dotSeparator()
{
    return juce::String (" ") + juce::String::charToString ((juce::juce_wchar) 0xb7) + " ";
}

juce::String orDash (const juce::String& text)
{
    return text.isEmpty() ? juce::String ("-") : text;
}
} // namespace

juce::String tailAtLineStart (const juce::String& text, int limit)
{
    if (text.length() <= limit)
        return text;
    // Dropping text up to the first line feed removes the line that the cut went through: with
    // "ab\ncd\nef" and a limit of 4, "d\nef" is kept first and "ef" is returned. A tail with no
    // line feed is returned from the cut as it is.
    auto kept = text.substring (text.length() - limit);
    if (const int feed = kept.indexOfChar ('\n'); feed >= 0)
        kept = kept.substring (feed + 1);
    return kept;
}

CrashReport composeCrashReport (const CrashFinding* finding, const CrashFinding* evidence, const juce::StringArray& hostInfo,
                                const juce::String& logText, const juce::String& deviceId)
{
    CrashReport r;
    r.deviceId = deviceId;
    r.cpu = hostInfo[4];
    if (finding != nullptr)
    {
        // The finding's own details win where they are filled in, because the run that crashed may
        // have had another version or host than the live one.
        r.outcome = finding->outcome;
        r.appVersion = finding->version.isNotEmpty() ? finding->version : hostInfo[0];
        r.host = finding->hostName.isNotEmpty() ? finding->hostName : hostInfo[2];
        r.format = finding->hostKind.isNotEmpty() ? finding->hostKind : hostInfo[1];
        r.os = finding->osName.isNotEmpty() ? finding->osName : hostInfo[3];
        // Redaction goes before the cut, so it sees whole items and the limit holds for the text
        // that remains.
        r.breadcrumbs = tailAtLineStart (redact (finding->excerpt), breadcrumbLimit);
    }
    else
    {
        r.appVersion = hostInfo[0];
        r.format = hostInfo[1];
        r.host = hostInfo[2];
        r.os = hostInfo[3];
        r.breadcrumbs = tailAtLineStart (redact (logText), breadcrumbLimit);
    }
    // A report without a finding can still carry the crash record held by evidence; its outcome
    // then stays at the default, outcomeManual.
    const auto* source = finding != nullptr ? finding : evidence;
    if (source != nullptr && source->note.found)
    {
        const auto& note = source->note;
        r.osReport = redact (summariseCrash (note)).substring (0, osReportLimit);
        r.signature = crashSignature (note);
        r.inOwn = ! note.ownLoaded ? -1 : (note.ownOnStack ? 1 : 0);
        r.imageUuid = note.ownBuildId;
    }
    return r;
}

juce::String CrashReport::describe() const
{
    const auto dot = dotSeparator();
    juce::String text = "Tolva " + orDash (appVersion);
    if (format == "Standalone")
        text << dot << "the Tolva app";
    else if (format.isNotEmpty() && format != "Other")
    {
        text << dot << format;
        if (host.isNotEmpty() && host != "Unknown")
            text << " in " << host;
    }
    text << "\n" << orDash (os);
    if (cpu.isNotEmpty())
        text << dot << cpu;
    text << "\nDevice ID " << (deviceId.isNotEmpty() ? deviceId : juce::String ("(not included)")) << "\n";
    text << "Sent " << (outcome == outcomeManual ? "by you" : outcome == outcomeFreeze ? "after Tolva stopped responding" : "after Tolva closed unexpectedly") << "\n";
    if (osReport.isNotEmpty())
    {
        text << "\n" << osReport;
        if (signature.isNotEmpty())
            text << "Signature " << signature << "\n";
    }
    text << "\nTOLVA'S LOG (" << juce::String (breadcrumbs.length()) << " characters)\n"
         << (breadcrumbs.isNotEmpty() ? breadcrumbs : juce::String ("(empty)"));
    return text;
}

juce::var CrashReport::toJson() const
{
    auto* body = new juce::DynamicObject();
    const auto put = [body] (const char* key, const juce::String& value)
    {
        if (value.isNotEmpty())
            body->setProperty (key, value);
    };
    put ("app_version", appVersion);
    put ("host", host);
    put ("format", format);
    put ("os", os);
    put ("cpu", cpu);
    put ("breadcrumbs", breadcrumbs);
    put ("user_note", redact (userNote.trim()).substring (0, userNoteLimit));
    put ("os_report", osReport);
    put ("signature", signature);
    put ("image_uuid", imageUuid);
    body->setProperty ("outcome", outcomeName (outcome));
    body->setProperty ("after_crash", outcome != outcomeManual);
    // An inOwn of -1 means not known, so the key is left out rather than sent as false.
    if (inOwn == 0 || inOwn == 1)
        body->setProperty ("in_tolva", inOwn == 1);
    return juce::var (body);
}
} // namespace dusker::diagnostics
