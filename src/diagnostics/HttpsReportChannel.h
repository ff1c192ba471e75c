#pragma once
// The report channel over HTTPS to the backend: each post goes to base + "/functions/v1/" + the
// function on a worker thread of its own, with the publishable key and the common fields, and
// its reply comes back on the message thread. Destroying the channel aborts a send in flight.
#include "diagnostics/HttpsTransfer.h"
#include "diagnostics/ReportChannel.h"
#include <juce_events/juce_events.h>
#include <deque>
#include <memory>

namespace dusker::diagnostics
{
class HttpsReportChannel : public ReportChannel
{
public:
    struct Settings
    {
        juce::String baseAddress;      // "https://…"; trailing slashes are dropped
        juce::String apiKey;           // the publishable key, sent as "apikey"
        juce::String deviceFingerprint;
        juce::File trustedCertificate; // empty: the system's store (a test server's own certificate otherwise)
        int connectTimeoutMs = 10000;
    };

    explicit HttpsReportChannel (Settings settings);
    ~HttpsReportChannel() override;

    void post (const juce::String& function, const juce::var& body, Completion completion) override;
    juce::String fingerprint() const override { return settings.deviceFingerprint; }

private:
    struct Job
    {
        HttpsPost request;
        Completion completion;
    };
    class Worker;

    Settings settings;
    std::shared_ptr<std::atomic<bool>> alive;
    std::atomic<bool> abort { false };
    juce::CriticalSection lock;
    std::deque<Job> jobs;
    std::unique_ptr<juce::Thread> worker;
};
} // namespace dusker::diagnostics
