#pragma once
// One HTTPS POST with the platform's web stack: certificates verified (against only the given
// file when one is set), no redirects followed, a connection time-out, a bounded reply, and an
// abort flag that ends a transfer in flight within a tenth of a second.
#include "diagnostics/ReportChannel.h"
#include <atomic>

namespace dusker::diagnostics
{
struct HttpsPost
{
    juce::String address;       // must start with "https://"
    juce::StringArray headers;  // "Name: value"
    juce::String body;
    juce::File trustedCertificate; // empty: the system's certificate store
    int connectTimeoutMs = 10000;
    int totalTimeoutMs = 30000;
};

// The reply; not connected when the address is not https, on any transport failure or abort.
ReportReply performHttpsPost (const HttpsPost& request, const std::atomic<bool>& abort);
} // namespace dusker::diagnostics
