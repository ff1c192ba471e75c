// The pulled HTTPS transfer on Windows, through JUCE's web stream (the system's certificate store).
#include <juce_core/juce_core.h>
#if JUCE_WINDOWS
 #include "online/HttpsStream.h"
 #include <atomic>

namespace dusker::online
{
struct HttpsStream::Impl : juce::WebInputStream::Listener
{
    // JUCE calls this while the body is sent, and false stops the sending. Without a callback or a
    // known total only an abort does so.
    bool postDataSendProgress (juce::WebInputStream&, int sent, int total) override
    {
        return ! aborted.load() && (! request.onProgress || total <= 0 || request.onProgress (sent, total));
    }

    HttpsRequest request;
    std::unique_ptr<juce::WebInputStream> web;
    juce::CriticalSection lock; // guards web against an abort while it is made
    std::atomic<bool> aborted { false };
    bool connected = false, expired = false;
    double deadline = 0.0; // high-resolution ms; 0: none
    juce::int64 delivered = 0;
};

HttpsStream::HttpsStream (HttpsRequest request) : impl (std::make_unique<Impl>())
{
    impl->request = std::move (request);
}

HttpsStream::~HttpsStream() = default;

bool HttpsStream::connect()
{
    auto& s = *impl;
    if (! s.request.address.startsWith ("https://") || s.aborted.load())
        return false;
    juce::URL url (s.request.address);
    if (s.request.method != "GET")
        url = url.withPOSTData (s.request.body);
    {
        // abort takes the same lock, so it sees either no stream or a complete one. In the first
        // case the flag it has set is found below, before connecting.
        const juce::ScopedLock sl (s.lock);
        s.web = std::make_unique<juce::WebInputStream> (url, s.request.method != "GET");
    }
    // These settings have to be made before connect. With 0 redirects a 3xx reply goes to the
    // caller as it is.
    s.web->withExtraHeaders (s.request.headers.joinIntoString ("\r\n"))
        .withConnectionTimeout (s.request.timeoutMs)
        .withNumRedirectsToFollow (0);
    // Post data alone would make the request a POST, so PUT has to be named.
    if (s.request.method == "PUT")
        s.web->withCustomRequestCommand ("PUT");
    // Taken before connecting, so the time spent on connecting and sending counts against a
    // deadline that can be worked out only once the reply's length is known.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    s.connected = ! s.aborted.load() && s.web->connect (&s) && s.web->getStatusCode() > 0;
    if (s.connected && s.request.deadlineAllowanceMs > 0)
    {
        const auto length = s.web->getTotalLength();
        s.deadline = started + s.request.deadlineAllowanceMs + deadlineShare (s.request, (juce::int64) s.request.body.getSize())
                   + deadlineShare (s.request, length >= 0 ? length : HttpsRequest::unannouncedBytes);
    }
    return s.connected;
}

int HttpsStream::status() const { return impl->connected ? impl->web->getStatusCode() : 0; }

juce::String HttpsStream::header (const juce::String& name) const
{
    if (! impl->connected)
        return {};
    const auto headers = impl->web->getResponseHeaders();
    for (const auto& key : headers.getAllKeys())
        if (key.equalsIgnoreCase (name))
            return headers[key];
    return {};
}

juce::int64 HttpsStream::contentLength() const { return impl->connected ? impl->web->getTotalLength() : -1; }

int HttpsStream::read (void* destination, int count)
{
    if (! impl->connected || impl->aborted.load() || count <= 0)
        return 0;
    // Tested before each read. A late stream is cancelled and marked, which keeps finishedCleanly
    // false from then on.
    if (impl->deadline > 0.0 && juce::Time::getMillisecondCounterHiRes() > impl->deadline)
    {
        impl->expired = true;
        impl->web->cancel();
        return 0;
    }
    // JUCE's read can give -1 on failure; it becomes 0, so delivered never goes down.
    const auto n = std::max (0, impl->web->read (destination, count));
    impl->delivered += n;
    return n;
}

juce::int64 HttpsStream::bytesRead() const { return impl->delivered; }

bool HttpsStream::finishedCleanly() const
{
    // The lack of an error is not enough: a caller that stopped reading early has none either, so
    // the stream must also be exhausted.
    return impl->connected && ! impl->aborted.load() && ! impl->expired && ! impl->web->isError() && impl->web->isExhausted();
}

void HttpsStream::abort()
{
    // Set before the lock is taken, so a connect that has yet to make its stream will see it.
    impl->aborted = true;
    const juce::ScopedLock sl (impl->lock);
    if (impl->web != nullptr)
        impl->web->cancel();
}
} // namespace dusker::online
#endif
