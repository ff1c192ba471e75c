/*
 * Sends requests to one backend over HTTPS and turns the replies into JSON, and judges whether
 * outside addresses may be used. get and postJson both build on requestTo and end in perform,
 * which enters its stream in a DownloadSlot before connecting. cancel can therefore abort a
 * request that is already running, and enter refuses new streams while the slot is cancelled.
 */
#include "online/BackendClient.h"
#include "core/OutsideJson.h"
#include "core/Utf8Check.h"

namespace dusker::online
{
namespace
{
constexpr size_t replyLimit = 262144;
constexpr int replyDepthLimit = 64;
const char* const functionsPrefix = "/functions/v1/";

// "https://" and one of the hosts exactly, with nothing or a path, query or fragment after it.
bool isOnAllowedHost (const juce::String& address, const juce::StringArray& allowedHosts)
{
    for (const auto& host : allowedHosts)
    {
        const auto start = "https://" + host;
        if (address == start)
            return true;
        // The character after the host decides: a longer name that merely begins with an allowed
        // host is refused, and so is a colon with a port. The comparison is case-sensitive.
        if (address.startsWith (start) && juce::String ("/?#").containsChar (address[start.length()]))
            return true;
    }
    return false;
}
} // namespace

HttpsRequest requestTo (const BackendSettings& settings, const juce::String& address)
{
    HttpsRequest request;
    request.address = address;
    request.trustedCertificate = settings.trustedCertificate;
    request.timeoutMs = settings.timeoutMs;
    request.minimumBytesPerSecond = settings.minimumBytesPerSecond;
    request.rateWindowMs = settings.rateWindowMs;
    request.deadlineAllowanceMs = settings.deadlineAllowanceMs;
    request.deadlineBytesPerSecond = settings.deadlineBytesPerSecond;
    return request;
}

bool DownloadSlot::enter (HttpsStream& stream)
{
    // Check and insertion share one lock, so a cancel either finds the stream in the set and
    // aborts it or makes this call refuse it.
    const std::lock_guard<std::mutex> l (lock);
    if (cancelled)
        return false;
    inFlight.insert (&stream);
    return true;
}

void DownloadSlot::leave (HttpsStream& stream)
{
    // Waiting for the lock keeps a stream in place until a running cancel has finished calling
    // abort on the set.
    const std::lock_guard<std::mutex> l (lock);
    inFlight.erase (&stream);
}

void DownloadSlot::cancel()
{
    const std::lock_guard<std::mutex> l (lock);
    cancelled = true;
    for (auto* stream : inFlight)
        stream->abort();
}

bool DownloadSlot::isCancelled() const
{
    const std::lock_guard<std::mutex> l (lock);
    return cancelled;
}

BackendClient::BackendClient (const BackendSettings& s) : settings (s)
{
    // Paths appended later begin with a slash, so trailing ones are removed here to avoid doubling
    // them.
    while (settings.baseAddress.endsWithChar ('/'))
        settings.baseAddress = settings.baseAddress.dropLastCharacters (1);
}

HttpResult BackendClient::get (const juce::String& name)
{
    auto request = requestTo (settings, settings.baseAddress + functionsPrefix + name);
    request.headers.add ("apikey: " + settings.apiKey);
    return perform (std::move (request));
}

HttpResult BackendClient::postJson (const juce::String& path, juce::var body, const juce::String& bearerToken)
{
    if (auto* object = body.getDynamicObject(); object != nullptr && path.startsWith (functionsPrefix))
    {
        const std::pair<const char*, juce::String> common[] = {
            { "app_version", settings.appVersion }, { "platform", settings.platform }, { "os", settings.osName }
        };
        // Values the caller has set win over the common ones. juce::var shares its object, so the
        // caller's own body gains these fields too.
        for (const auto& [key, value] : common)
            if (! object->hasProperty (key))
                object->setProperty (key, value);
    }
    auto request = requestTo (settings, settings.baseAddress + path);
    request.method = "POST";
    request.headers.add ("Content-Type: application/json");
    request.headers.add ("apikey: " + settings.apiKey);
    if (bearerToken.isNotEmpty())
        request.headers.add ("Authorization: Bearer " + bearerToken);
    const auto text = juce::JSON::toString (body, true, 15);
    request.body.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return perform (std::move (request));
}

HttpResult BackendClient::perform (HttpsRequest request)
{
    HttpResult result;
    HttpsStream stream (std::move (request));
    // The entry is declared after the stream and is therefore destroyed first, while the stream
    // still exists.
    const SlotEntry entry (requests, stream);
    if (! entry.isEntered() || ! stream.connect())
        return result;
    result.connected = true;
    result.status = stream.status();
    juce::MemoryBlock body;
    // The status is set before the body is read, so a reply that is too long or is not valid JSON
    // still reports its status, with json left void.
    if (readBody (stream, replyLimit, body))
        result.json = parseReply (body);
    return result;
}

void BackendClient::cancel() { requests.cancel(); }

bool readBody (HttpsStream& stream, size_t limit, juce::MemoryBlock& body)
{
    body.reset();
    char block[65536];
    while (body.getSize() <= limit)
    {
        // Asking for up to one byte beyond the limit is enough to detect a body that is too long
        // without reading the rest. With a limit of 262144, a body of that size passes and one of
        // 262145 is dropped.
        const auto n = stream.read (block, (int) std::min<size_t> (sizeof (block), limit + 1 - body.getSize()));
        if (n <= 0)
            break;
        body.append (block, (size_t) n);
    }
    if (body.getSize() <= limit)
        return true;
    body.reset();
    return false;
}

juce::var parseReply (const juce::MemoryBlock& body)
{
    juce::var json;
    if (body.getSize() > 0)
        if (const auto text = utf8::toText (body.getData(), body.getSize()))
            if (! parseOutsideJson (*text, replyDepthLimit, json))
                json = juce::var();
    return json;
}

bool isSafeDownloadUrl (const juce::String& address, const juce::StringArray& allowedHosts)
{
    // These characters are refused anywhere in the address, including its path and query.
    return address.length() <= 2048 && ! address.containsAnyOf ("@\\ \t\r\n\"'<>`") && isOnAllowedHost (address, allowedHosts);
}

bool isReplyAddress (const juce::String& address, const juce::StringArray& allowedHosts)
{
    // Longer addresses are accepted here than for downloads, and an @ may appear in the path or
    // query, though not in the host part.
    if (! address.startsWith ("https://") || address.length() > 8192 || ! isOnAllowedHost (address, allowedHosts))
        return false;
    for (auto p = address.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); c <= 32 || c == 127 || c == '\\')
            return false;
    // 8 is the length of the https prefix; the host part then runs to the first slash, question
    // mark or hash, or to the end.
    const auto rest = address.substring (8);
    const auto authority = rest.substring (0, rest.indexOfAnyOf ("/?#") < 0 ? rest.length() : rest.indexOfAnyOf ("/?#"));
    return authority.isNotEmpty() && ! authority.containsChar ('@');
}

double deadlineShare (const HttpsRequest& request, juce::int64 bytes)
{
    // The result is in milliseconds: 1000000 bytes at 50000 bytes per second add 20000. A negative
    // size counts as 0, and a rate below 1 is taken as 1 to avoid dividing by zero.
    return (double) std::max<juce::int64> (0, bytes) * 1000.0 / (double) std::max (1, request.deadlineBytesPerSecond);
}

juce::String withoutQuery (const juce::String& address)
{
    const auto end = address.indexOfAnyOf ("?#");
    return end < 0 ? address : address.substring (0, end);
}
} // namespace dusker::online
