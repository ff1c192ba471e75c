#pragma once
// The process's connection to the user's account on the backend: it knows the device, sends
// requests that carry the device's identity on a small worker pool and hands each reply to its
// completion on the message thread, and checks for program updates. One per process, shared by
// every editor; it also serves as the diagnostics' report channel.
#include "diagnostics/ReportChannel.h"
#include "online/BackendClient.h"
#include <juce_events/juce_events.h>
#include <deque>
#include <memory>

namespace dusker
{
struct UpdateStatus
{
    juce::String latestVersion;
    juce::String downloadUrl;
    juce::String notes;
    bool updateRequired = false;
    juce::String message;
};

class BackendSession : public diagnostics::ReportChannel, private juce::Timer
{
public:
    struct Options
    {
        online::BackendSettings settings = online::backendSettings();
        juce::String fingerprint;  // empty: this device's
        bool scannerHost = false;  // a plug-in scanner: the session never starts
    };

    explicit BackendSession (Options options);
    ~BackendSession() override;

    // The live session of the process, made when none lives.
    static std::shared_ptr<BackendSession> shared();

    using Completion = std::function<void (const HttpResult&)>;
    // Sends the body to the named function with the device's identity and returns at once; the
    // completion runs once on the message thread, or never when the session shuts down first.
    void onlineRequest (const juce::String& function, juce::var body, Completion completion);

    void post (const juce::String& function, const juce::var& body, diagnostics::ReportChannel::Completion completion) override;
    juce::String fingerprint() const override;

    // The first call (at the user's first press in an editor) starts the session and checks for
    // updates when the last answered check is more than 12 hours old. Nothing in a scanner or
    // without a backend.
    void start();
    bool isStarted() const;
    // Checks now; a session not started yet is started instead.
    void checkForUpdates();
    UpdateStatus updateStatus() const;
    // Whether replies are awaited: the delivery timer runs only then.
    bool isDelivering() const;

    // Closes the session: no further request starts, running ones end at once and their
    // replies are dropped.
    void shutdown();

private:
    struct State;
    void timerCallback() override;
    void expectReply();
    void sendRequest (const juce::String& function, juce::var body, Completion completion, bool addFingerprint);
    void postUpdateCheck();
    void handleUpdateReply (const HttpResult& reply);

    std::shared_ptr<State> state;
    std::unique_ptr<juce::ThreadPool> workers;
    const bool scannerHost;
    bool started = false;
};
} // namespace dusker
