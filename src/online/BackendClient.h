#pragma once
// The one client of the backend's JSON functions, and the set of transfers an online service
// can cancel as a whole. Every request may be aborted from another thread; once cancelled, a
// client or slot starts nothing again.
#include "online/BackendSettings.h"
#include "online/HttpsStream.h"
#include <juce_core/juce_core.h>
#include <mutex>
#include <set>

namespace dusker
{
struct HttpResult
{
    bool connected = false; // a status line was received
    int status = 0;         // 0 when not connected
    juce::var json;         // void for an empty, non-JSON or over-long body
};

namespace online
{
// The transfers in flight of one owner. Several may run at once; cancel aborts every one of them.
class DownloadSlot
{
public:
    // False, registering nothing, once the slot was cancelled.
    bool enter (HttpsStream& stream);
    void leave (HttpsStream& stream);
    void cancel();
    bool isCancelled() const;

private:
    mutable std::mutex lock;
    std::set<HttpsStream*> inFlight;
    bool cancelled = false;
};

// Registers a stream in a slot for as long as it lives in scope.
class SlotEntry
{
public:
    SlotEntry (DownloadSlot& slot, HttpsStream& stream) : slot (slot), stream (stream), entered (slot.enter (stream)) {}
    ~SlotEntry()
    {
        if (entered)
            slot.leave (stream);
    }
    bool isEntered() const { return entered; }

private:
    DownloadSlot& slot;
    HttpsStream& stream;
    bool entered;
    JUCE_DECLARE_NON_COPYABLE (SlotEntry)
};

class BackendClient
{
public:
    explicit BackendClient (const BackendSettings& settings = backendSettings());

    // GET of base + "/functions/v1/" + name (the name may carry a query).
    HttpResult get (const juce::String& name);
    // POST of the body as one line of JSON to base + path; objects sent to "/functions/v1/…"
    // gain the program's version, platform and system unless they hold their own.
    HttpResult postJson (const juce::String& path, juce::var body, const juce::String& bearerToken);

    void cancel();

    const BackendSettings& getSettings() const { return settings; }
    const juce::String& getBaseAddress() const { return settings.baseAddress; }

private:
    HttpResult perform (HttpsRequest request);

    BackendSettings settings;
    DownloadSlot requests;
    JUCE_DECLARE_NON_COPYABLE (BackendClient)
};

// A request to the address that trusts and waits as the settings say.
HttpsRequest requestTo (const BackendSettings& settings, const juce::String& address);

// Whether an update may be downloaded from the address: an https address on one of the allowed
// hosts exactly, short and free of characters that could change what a shell or browser does.
bool isSafeDownloadUrl (const juce::String& address, const juce::StringArray& allowedHosts);

// Whether an address a reply names (a pack, a phone item, an upload) may be fetched: https, on
// one of the allowed hosts, so a mistaken or forged reply cannot send the program elsewhere, and
// without user-info (curl would send "a@b" to the host after the "@" as credentials), spaces or
// controls.
bool isReplyAddress (const juce::String& address, const juce::StringArray& allowedHosts);

// Reads a whole reply body of at most limit bytes; false (and nothing kept) when more arrived.
bool readBody (HttpsStream& stream, size_t limit, juce::MemoryBlock& body);

// The body as JSON when it is UTF-8 text that parses; void otherwise.
juce::var parseReply (const juce::MemoryBlock& body);
} // namespace online
} // namespace dusker
