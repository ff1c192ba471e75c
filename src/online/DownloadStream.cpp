/*
 * Ties an HTTPS transfer to its slot: construction enters it, connect refuses when that was turned
 * down, and destruction leaves only what was entered.
 */
#include "online/DownloadStream.h"

namespace dusker::online
{
DownloadStream::DownloadStream (HttpsRequest request, DownloadSlot& s) : web (std::move (request)), slot (s)
{
    registered = slot.enter (web);
}

DownloadStream::~DownloadStream()
{
    if (registered)
        slot.leave (web);
}

bool DownloadStream::connect() { return registered && web.connect(); }

int DownloadStream::read (void* destination, int count)
{
    const int n = web.read (destination, count);
    // Zero covers the body's end, a failure and an abort alike; only finishedCleanly tells them
    // apart.
    exhausted = n <= 0;
    return n;
}

juce::var identityBody (const juce::String& fingerprint, const juce::String& deviceToken)
{
    auto* body = new juce::DynamicObject();
    body->setProperty ("fingerprint", fingerprint);
    if (deviceToken.isNotEmpty())
        body->setProperty ("device_token", deviceToken);
    return juce::var (body);
}
} // namespace dusker::online
