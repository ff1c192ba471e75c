#pragma once
// Support requests and crash reports: the bodies of the "support-request" and "crash-report"
// requests, their replies read into a yes-or-no outcome and a reference for the user, and the
// report gathered for review. Nothing here sends on its own: each send follows a press of a
// send button.
#include "diagnostics/CrashReport.h"
#include "diagnostics/ReportChannel.h"
#include <functional>

namespace dusker::diagnostics
{
class CrashWatch;

// delivered: the backend accepted the request; reference: the text to show, possibly empty.
using SendCompletion = std::function<void (bool delivered, const juce::String& reference)>;

// "General help", "Report a bug", "Export my data", "Delete my account".
juce::StringArray supportTopicNames();

// The topic index is clamped into the list. The version and system go along only when the user
// agreed to include diagnostics.
void sendSupportRequest (ReportChannel& channel, int topic, const juce::String& message, bool includeDiagnostics,
                         SendCompletion completion);
juce::var supportRequestBody (const juce::String& fingerprint, int topic, const juce::String& message, bool includeDiagnostics);

// Logs "crash report sent (<outcome>)" and sends the report's body.
void sendCrashReport (ReportChannel& channel, const CrashReport& report, SendCompletion completion);
// The report's body with the device fingerprint only when the report shows it.
juce::var crashReportBody (const CrashReport& report);

// Outcome and reference of a reply to each request.
bool supportDelivered (const ReportReply& reply);
bool crashReportDelivered (const ReportReply& reply);
juce::String crashReportReference (const ReportReply& reply);

// Up to 8 upper-case hexadecimal characters of the reply's "ref" or "reference".
juce::String shortReference (const juce::var& reply);

// A manual report about the running session, for review: the most recent earlier crash as
// evidence, the log tail and the channel's device fingerprint (empty without a channel).
CrashReport gatherReport (CrashWatch& watch, const ReportChannel* channel);
} // namespace dusker::diagnostics
