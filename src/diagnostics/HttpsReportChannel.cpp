/*
 * Turns each report post into a finished request on the caller's thread and queues it under the
 * lock for one low-priority worker. The worker sends the requests in order, one transfer at a
 * time, and hands each reply to the message thread. A shared flag that outlives the channel
 * decides there whether the completion still runs. Destruction drops what is still queued without
 * calling its completions.
 */
#include "diagnostics/HttpsReportChannel.h"
#include "core/ProgramVersion.h"
#include "core/platform/PlatformId.h"

namespace dusker::diagnostics
{
class HttpsReportChannel::Worker : public juce::Thread
{
public:
    explicit Worker (HttpsReportChannel& c) : juce::Thread ("Tolva report send"), channel (c) {}

    void run() override
    {
        while (! threadShouldExit())
        {
            Job job;
            {
                const juce::ScopedLock hold (channel.lock);
                if (channel.jobs.empty())
                    job.completion = nullptr;
                else
                {
                    job = std::move (channel.jobs.front());
                    channel.jobs.pop_front();
                }
            }
            // An empty address means the queue was empty, since post adds the function path to
            // every real job. A notify that comes between that check and the wait is kept by the
            // thread's event, so the new job is not missed.
            if (job.request.address.isEmpty())
            {
                wait (-1);
                continue;
            }
            const auto reply = performHttpsPost (job.request, channel.abort);
            if (channel.abort.load() || ! job.completion)
                continue;
            juce::MessageManager::callAsync ([alive = channel.alive, completion = std::move (job.completion), reply]
                                             {
                                                 if (alive->load())
                                                     completion (reply);
                                             });
        }
    }

private:
    HttpsReportChannel& channel;
};

HttpsReportChannel::HttpsReportChannel (Settings s)
    : settings (std::move (s)), alive (std::make_shared<std::atomic<bool>> (true))
{
    settings.baseAddress = settings.baseAddress.trimCharactersAtEnd ("/");
    worker = std::make_unique<Worker> (*this);
    worker->startThread (juce::Thread::Priority::low);
}

HttpsReportChannel::~HttpsReportChannel()
{
    // Cleared first, so replies already queued for the message thread are dropped. Exit is
    // signalled before the notify; otherwise the worker could wake, see no reason to stop and wait
    // again for good.
    alive->store (false);
    abort.store (true);
    worker->signalThreadShouldExit();
    worker->notify();
    // The transfer sees the abort within a tenth of a second.
    worker->waitForThreadToExit (-1);
}

void HttpsReportChannel::post (const juce::String& function, const juce::var& body, Completion completion)
{
    // Common fields of every backend request, where the caller gave none.
    if (auto* object = body.getDynamicObject())
    {
        const std::pair<const char*, juce::String> common[] = {
            { "app_version", programVersionText() },
            { "platform", platform::platformId() },
            { "os", juce::SystemStats::getOperatingSystemName() },
            { "client_id", "tolva" },
            { "product_id", "tolva" },
        };
        // The var shares its object with the caller, so fields added here show up in the caller's
        // object too.
        for (const auto& [key, value] : common)
            if (! object->hasProperty (key))
                object->setProperty (key, value);
    }
    Job job;
    job.request.address = settings.baseAddress + "/functions/v1/" + function;
    job.request.headers = { "Content-Type: application/json", "apikey: " + settings.apiKey };
    // Made into text here, so the worker never touches the caller's object.
    job.request.body = juce::JSON::toString (body, true, 15);
    job.request.trustedCertificate = settings.trustedCertificate;
    job.request.connectTimeoutMs = settings.connectTimeoutMs;
    job.completion = std::move (completion);
    {
        const juce::ScopedLock hold (lock);
        jobs.push_back (std::move (job));
    }
    worker->notify();
}
} // namespace dusker::diagnostics
