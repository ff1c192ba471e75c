// The HTTPS POST on Windows, through JUCE's web stream (the system's certificate store).
#include <juce_core/juce_core.h>
#if JUCE_WINDOWS
 #include "diagnostics/HttpsTransfer.h"

namespace dusker::diagnostics
{
ReportReply performHttpsPost (const HttpsPost& request, const std::atomic<bool>& abort)
{
    ReportReply reply;
    if (! request.address.startsWith ("https://") || abort.load())
        return reply;
    juce::WebInputStream stream (juce::URL (request.address).withPOSTData (request.body), true);
    // The extra headers go in as one block, so CRLF separates them.
    stream.withExtraHeaders (request.headers.joinIntoString ("\r\n")).withConnectionTimeout (request.connectTimeoutMs).withNumRedirectsToFollow (0);
    if (! stream.connect (nullptr))
        return reply;
    reply.connected = true;
    reply.status = stream.getStatusCode();
    juce::MemoryBlock received;
    // The size is checked before each read, so the last one may overshoot: from 262144 bytes a
    // full read ends at 270336.
    while (! stream.isExhausted() && ! abort.load() && received.getSize() < 262145)
    {
        char buffer[8192];
        const int n = stream.read (buffer, sizeof (buffer));
        if (n <= 0)
            break;
        received.append (buffer, (size_t) n);
    }
    // A fresh reply, because connected and status were already set above.
    if (abort.load())
        return {};
    // A reply that is too long keeps its status but carries no JSON.
    if (received.getSize() < 262145)
        reply.json = juce::JSON::parse (received.toString());
    return reply;
}
} // namespace dusker::diagnostics
#endif
