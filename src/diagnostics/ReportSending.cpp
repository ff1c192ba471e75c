/*
 * Builds the JSON bodies of support requests and crash reports, posts them over a ReportChannel
 * and turns the replies into a delivered flag and a reference. Each send leaves a lambda that runs
 * when the reply comes, so it captures by value what it needs. The readers accept a reply without
 * JSON: a lookup in a void var gives another void var, which reads as false or as empty text.
 */
#include "diagnostics/ReportSending.h"
#include "core/ProgramVersion.h"
#include "diagnostics/CrashWatch.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/Redaction.h"

namespace dusker::diagnostics
{
namespace
{
struct Topic
{
    const char* name;
    const char* wireId;
};

// The position in this list is the topic number that supportRequestBody takes, and
// supportTopicNames keeps the same order.
const std::vector<Topic>& topics()
{
    static const std::vector<Topic> list { { "General help", "help" }, { "Report a bug", "bug" },
                                           { "Export my data", "export-data" }, { "Delete my account", "delete-account" } };
    return list;
}

bool isSuccess (const ReportReply& reply)
{
    return reply.connected && reply.status >= 200 && reply.status <= 299;
}
} // namespace

juce::StringArray supportTopicNames()
{
    juce::StringArray names;
    for (const auto& t : topics())
        names.add (t.name);
    return names;
}

juce::var supportRequestBody (const juce::String& fingerprint, int topic, const juce::String& message, bool includeDiagnostics)
{
    const int last = (int) topics().size() - 1;
    auto* body = new juce::DynamicObject();
    // With four topics last is 3, so a topic of -1 becomes 0 and 7 becomes 3. The limit comes
    // before the cast, which would turn -1 into a huge index.
    body->setProperty ("topic", topics()[(size_t) juce::jlimit (0, last, topic)].wireId);
    // What the user types may hold a pasted log line: it is redacted as a report's note is.
    body->setProperty ("message", redact (message.trim()));
    body->setProperty ("include_diagnostics", includeDiagnostics);
    // Sent only with the user's agreement, so the form's switch means what it says.
    if (includeDiagnostics)
        body->setProperty ("diagnostics", juce::String ("Tolva ") + programVersionText() + " / " + juce::SystemStats::getOperatingSystemName());
    if (fingerprint.isNotEmpty())
        body->setProperty ("fingerprint", fingerprint);
    return juce::var (body);
}

void sendSupportRequest (ReportChannel& channel, int topic, const juce::String& message, bool includeDiagnostics,
                         SendCompletion completion)
{
    channel.post ("support-request", supportRequestBody (channel.fingerprint(), topic, message, includeDiagnostics),
                  [completion] (const ReportReply& reply)
                  {
                      if (completion)
                          completion (supportDelivered (reply), reply.json["reference"].toString());
                  });
}

juce::var crashReportBody (const CrashReport& report)
{
    auto body = report.toJson();
    // The review text names the device ID exactly when it goes along.
    if (report.deviceId.isNotEmpty())
        body.getDynamicObject()->setProperty ("fingerprint", report.deviceId);
    return body;
}

void sendCrashReport (ReportChannel& channel, const CrashReport& report, SendCompletion completion)
{
    // The line is written once the answer is in, and says whether the report arrived.
    const auto how = outcomeName (report.outcome);
    // The report is only a reference and may be gone when the reply comes, so the lambda holds the
    // outcome's name instead.
    channel.post ("crash-report", crashReportBody (report), [completion, how] (const ReportReply& reply)
                  {
                      const bool delivered = crashReportDelivered (reply);
                      DiagnosticsLog::instance().write (
                          delivered ? "crash report sent (" + how + ")"
                                    : "crash report not sent (" + how + "): "
                                          + (reply.connected ? "the service answered " + juce::String (reply.status)
                                                             : juce::String ("no service answered")));
                      if (completion)
                          completion (delivered, crashReportReference (reply));
                  });
}

bool supportDelivered (const ReportReply& reply)
{
    return isSuccess (reply);
}

// A 2xx status alone is not enough: the reply must also say stored, or give rate_limited as its
// reason. That reason with status 200 counts as delivered, with 429 it does not.
bool crashReportDelivered (const ReportReply& reply)
{
    const bool stored = (bool) reply.json["stored"];
    const bool rateLimited = reply.json["reason"].toString() == "rate_limited";
    return isSuccess (reply) && (stored || rateLimited);
}

// Empty for a rate-limited reply that stored nothing, so a delivered report can come without a
// reference.
juce::String crashReportReference (const ReportReply& reply)
{
    return (bool) reply.json["stored"] ? shortReference (reply.json) : juce::String();
}

// A "ref" of "ref-12ab" becomes "EF12AB", as the other characters are dropped. Without a "ref",
// the dashes go before the cut: "1b9d-6bcd-bbfd" gives "1B9D6BCD".
juce::String shortReference (const juce::var& reply)
{
    auto text = reply["ref"].toString().trim();
    if (text.isEmpty())
        text = reply["reference"].toString().removeCharacters ("-").substring (0, 8);
    return text.toUpperCase().retainCharacters ("0123456789ABCDEF").substring (0, 8);
}

CrashReport gatherReport (CrashWatch& watch, const ReportChannel* channel)
{
    const auto evidence = watch.recent();
    const auto deviceId = channel != nullptr ? channel->fingerprint() : juce::String();
    // The evidence pointer aims into the local above, which outlives this call; it is null when
    // the watch found nothing.
    return composeCrashReport (nullptr, evidence ? &*evidence : nullptr, watch.hostInformation(), watch.logTail(), deviceId);
}
} // namespace dusker::diagnostics
