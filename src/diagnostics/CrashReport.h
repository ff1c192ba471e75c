#pragma once
// A crash report: what the user can send after a crash, a freeze or on their own: the program's
// version and host, the machine, what the crash record says and the tail of the diagnostics log,
// redacted. describe() is the text the user reviews; toJson() is exactly what is sent.
#include "diagnostics/SessionLog.h"
#include <juce_core/juce_core.h>

namespace dusker::diagnostics
{
struct CrashReport
{
    juce::String appVersion;
    juce::String host;
    juce::String format;
    juce::String os;
    juce::String cpu;
    juce::String deviceId; // shown as the device ID; sent only as the request's identity
    juce::String userNote;
    juce::String osReport;
    juce::String signature;
    juce::String imageUuid;
    juce::String breadcrumbs;
    int outcome = outcomeManual;
    int inOwn = -1; // 1 on the crashed stack, 0 loaded only, -1 not known

    juce::String describe() const;
    juce::var toJson() const;
};

// hostInformation: version, host kind, host name, system, processor (CrashWatch::hostInformation).
CrashReport composeCrashReport (const CrashFinding* finding, const CrashFinding* evidence, const juce::StringArray& hostInformation,
                                const juce::String& logText, const juce::String& deviceId);

// The last limit characters of text, from a line start.
juce::String tailAtLineStart (const juce::String& text, int limit);
} // namespace dusker::diagnostics
