#pragma once
// The least of the backend client that sending reports needs: post a JSON body to a named
// backend function and get the reply on the message thread. The HTTPS channel implements it; the
// online services' session can stand in for it later.
#include <juce_core/juce_core.h>
#include <functional>

namespace dusker::diagnostics
{
struct ReportReply
{
    bool connected = false; // a response was received
    int status = 0;         // 0 when not connected
    juce::var json;         // void when the reply was not JSON
};

class ReportChannel
{
public:
    using Completion = std::function<void (const ReportReply&)>;
    virtual ~ReportChannel() = default;

    // Sends body to the function and returns at once. The completion runs later on the message
    // thread, and never once the channel is gone.
    virtual void post (const juce::String& function, const juce::var& body, Completion completion) = 0;

    // The device fingerprint the channel's session holds ("sha256:…"), or empty.
    virtual juce::String fingerprint() const = 0;
};
} // namespace dusker::diagnostics
