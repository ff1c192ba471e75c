#pragma once
// The bytes of a signed download address as an input stream that cannot seek. While it lives
// it is registered in its service's slot, so the service's cancel stops it delivering bytes.
#include "online/BackendClient.h"

namespace dusker::online
{
class DownloadStream final : public juce::InputStream
{
public:
    DownloadStream (HttpsRequest request, DownloadSlot& slot);
    ~DownloadStream() override;

    // Connects; false when the slot was cancelled or no reply came.
    bool connect();
    int status() const { return web.status(); }
    juce::String header (const juce::String& name) const { return web.header (name); }
    // True once the reply's whole body arrived over a connection that ended cleanly.
    bool finishedCleanly() const { return web.finishedCleanly(); }
    HttpsStream& webStream() { return web; }

    juce::int64 getTotalLength() override { return web.contentLength(); }
    bool isExhausted() override { return exhausted; }
    int read (void* destination, int count) override;
    juce::int64 getPosition() override { return web.bytesRead(); }
    bool setPosition (juce::int64) override { return false; }

private:
    HttpsStream web;
    DownloadSlot& slot;
    bool registered = false;
    bool exhausted = false;
};

// The device's identity fields of a request body: "fingerprint", and "device_token" only when
// the sign-in holds one.
juce::var identityBody (const juce::String& fingerprint, const juce::String& deviceToken = {});
} // namespace dusker::online
