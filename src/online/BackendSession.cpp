/*
 * Runs backend requests on worker threads and hands replies back on the thread that runs the
 * timer. sendRequest and postUpdateCheck count a request in the shared State and queue a job; the
 * job sends it and queues the reply under the lock, and timerCallback empties that queue and calls
 * the completions. The timer stops once nothing is out or queued. An update check runs only after
 * start, and its reply fills the update status. After shutdown no new request is accepted.
 */
#include "online/BackendSession.h"
#include "core/AppSettings.h"
#include "core/DeviceIdentity.h"
#include "core/PluginScannerHost.h"
#include "library/VersionStrings.h"
#include "online/DeviceToken.h"
#include <mutex>

namespace dusker
{
namespace
{
constexpr juce::int64 updateCheckInterval = 43200000; // 12 hours
const char* const latestMessage = "You're using the latest available version.";
} // namespace

// Held by shared_ptr and copied into every job, so a job that outlasts the session still has a
// client and a queue to work with. The lock guards closed, unanswered, deliveries and update; the
// fingerprint is set before the pool exists and only read afterwards.
struct BackendSession::State
{
    explicit State (const online::BackendSettings& s) : client (s) {}

    online::BackendClient client;
    juce::String fingerprint;
    mutable juce::CriticalSection lock;
    bool closed = false;
    int unanswered = 0; // jobs sent and not yet ended
    std::deque<std::pair<Completion, HttpResult>> deliveries;
    UpdateStatus update;
};

BackendSession::BackendSession (Options options)
    : state (std::make_shared<State> (options.settings)), scannerHost (options.scannerHost)
{
    state->fingerprint = options.fingerprint.isNotEmpty() ? options.fingerprint : deviceFingerprint();
    workers = std::make_unique<juce::ThreadPool> (2);
}

BackendSession::~BackendSession() { shutdown(); }

std::shared_ptr<BackendSession> BackendSession::shared()
{
    static std::mutex lock;
    static std::weak_ptr<BackendSession> live;
    // Held from the look-up to the store, so two threads cannot each make a session. The weak
    // pointer lets the session end with its last holder, and the next call makes a new one.
    const std::lock_guard<std::mutex> l (lock);
    auto session = live.lock();
    if (session == nullptr)
    {
        Options options;
        options.scannerHost = isPluginScannerHost();
        session = std::make_shared<BackendSession> (options);
        live = session;
    }
    return session;
}

void BackendSession::onlineRequest (const juce::String& function, juce::var body, Completion completion)
{
    sendRequest (function, std::move (body), std::move (completion), true);
}

void BackendSession::sendRequest (const juce::String& function, juce::var body, Completion completion, bool addFingerprint)
{
    {
        const juce::ScopedLock sl (state->lock);
        if (state->closed || workers == nullptr)
            return;
    }
    // Counted before the job is queued, so the count never falls below zero however fast the job
    // ends.
    expectReply();
    workers->addJob ([s = state, function, body, completion = std::move (completion), addFingerprint]() mutable
    {
        if (auto* object = body.getDynamicObject())
        {
            const auto token = online::currentDeviceToken();
            // Crash reports never carry the account's token.
            if (token.isNotEmpty() && function != "crash-report")
                object->setProperty ("device_token", token);
            if (addFingerprint)
                object->setProperty ("fingerprint", s->fingerprint);
            object->setProperty ("client_id", "tolva");
            object->setProperty ("product_id", "tolva");
        }
        auto reply = s->client.postJson ("/functions/v1/" + function, body, {});
        const juce::ScopedLock sl (s->lock);
        // The count falls and the reply is queued under one lock; apart, the timer could find
        // nothing outstanding and stop with this reply undelivered.
        --s->unanswered;
        if (! s->closed)
            s->deliveries.emplace_back (std::move (completion), std::move (reply));
    });
}

void BackendSession::post (const juce::String& function, const juce::var& body, diagnostics::ReportChannel::Completion completion)
{
    // A report's body already holds the device's fingerprint exactly when its review text shows it.
    sendRequest (function, body, [completion = std::move (completion)] (const HttpResult& r)
    {
        if (completion)
            completion ({ r.connected, r.status, r.json });
    }, false);
}

juce::String BackendSession::fingerprint() const { return state->fingerprint; }

// The delivery timer runs only while a request is out: an idle session wakes nobody.
void BackendSession::expectReply()
{
    {
        const juce::ScopedLock sl (state->lock);
        ++state->unanswered;
    }
    if (! isTimerRunning())
        startTimer (20);
}

bool BackendSession::isDelivering() const { return isTimerRunning(); }

void BackendSession::timerCallback()
{
    std::deque<std::pair<Completion, HttpResult>> ready;
    {
        const juce::ScopedLock sl (state->lock);
        if (state->closed)
            return;
        // Taken out in one swap so that completions run without the lock and may send further
        // requests.
        ready.swap (state->deliveries);
    }
    for (auto& [completion, reply] : ready)
        if (completion)
            completion (reply);
    bool idle = false;
    {
        // Looked at again after the completions, since one of them may have sent a request, which
        // keeps the timer running.
        const juce::ScopedLock sl (state->lock);
        idle = state->unanswered == 0 && state->deliveries.empty();
    }
    // Requests are sent only from this thread, so none can start before the timer stops.
    if (idle)
        stopTimer();
}

void BackendSession::start()
{
    // Without a backend there is nothing to start: no check, no request.
    if (started || scannerHost || ! online::hasBackend (state->client.getSettings()))
        return;
    started = true;
    if (juce::Time::currentTimeMillis() - AppSettings::load().lastUpdateCheck > updateCheckInterval)
        postUpdateCheck();
}

bool BackendSession::isStarted() const { return started; }

void BackendSession::checkForUpdates()
{
    // The first call only starts the session, so the 12-hour interval still decides whether it
    // asks; later calls ask whatever the interval says.
    if (! started)
        return start();
    postUpdateCheck();
}

void BackendSession::postUpdateCheck()
{
    {
        const juce::ScopedLock sl (state->lock);
        if (! started || state->closed || workers == nullptr)
            return;
    }
    expectReply();
    workers->addJob ([this, s = state]
    {
        auto reply = s->client.get ("version?platform=" + s->client.getSettings().platform + "&channel=stable");
        const bool answered = reply.connected && reply.status >= 200 && reply.status <= 299;
        const juce::ScopedLock sl (s->lock);
        --s->unanswered;
        // An unanswered check delivers nothing, so its time is not recorded and a later start may
        // ask again.
        if (answered && ! s->closed)
            s->deliveries.emplace_back ([this] (const HttpResult& r) { handleUpdateReply (r); }, std::move (reply));
    });
}

void BackendSession::handleUpdateReply (const HttpResult& reply)
{
    auto settings = AppSettings::load();
    // The time is stored for any 2xx answer, even one whose body names no version.
    settings.lastUpdateCheck = juce::Time::currentTimeMillis();
    settings.save();

    const auto& body = reply.json;
    const auto version = body["version"].toString();
    const auto url = body["url"].toString();
    const auto& running = state->client.getSettings().appVersion;
    const juce::ScopedLock sl (state->lock);
    const bool newer = version.isNotEmpty() && versionLess (running, version);
    if (newer && online::isSafeDownloadUrl (url, state->client.getSettings().downloadHosts))
    {
        auto& u = state->update;
        u.latestVersion = version;
        u.downloadUrl = url;
        u.notes = body["notes"].toString();
        const auto minimum = body.hasProperty ("min_supported_version") ? body["min_supported_version"].toString()
                                                                        : juce::String ("0.0.1");
        // Only a true JSON boolean counts as critical; the text "true" or the number 1 is ignored.
        // The minimum can still require the update: running 1.2.0 against a minimum of 1.3.0 does.
        u.updateRequired = body["critical"].isBool() ? (bool) body["critical"] : false;
        if (! u.updateRequired)
            u.updateRequired = versionLess (running, minimum);
    }
    else
    {
        // A newer version whose address cannot be offered is no reason to say there is none.
        state->update.message = newer ? juce::String() : juce::String (latestMessage);
    }
}

UpdateStatus BackendSession::updateStatus() const
{
    const juce::ScopedLock sl (state->lock);
    return state->update;
}

void BackendSession::shutdown()
{
    {
        const juce::ScopedLock sl (state->lock);
        if (state->closed)
            return;
        // Closing comes first so that running jobs discard their replies, and a second call, such
        // as the destructor's, returns early. Completions still queued are dropped uncalled.
        state->closed = true;
        state->deliveries.clear();
    }
    // Aborting the transfers lets the jobs end soon, which keeps the wait for the pool short.
    state->client.cancel();
    stopTimer();
    // Jobs still running finish against the shared state; the update job holds this session,
    // so the pool is emptied before the session goes.
    if (workers != nullptr)
        workers->removeAllJobs (true, 15000);
    workers.reset();
}
} // namespace dusker
