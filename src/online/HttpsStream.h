#pragma once
// One HTTPS transfer that its reader pulls block by block: certificates verified (against only
// the given file when one is set), redirects never followed, a time-out on silence, a minimum
// rate, a deadline for the whole transfer, and an abort that any thread may call and that ends a
// blocked connect or read at once.
#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

namespace dusker::online
{
struct HttpsRequest
{
    juce::String method { "GET" }; // "GET", "POST" or "PUT"
    juce::String address;          // anything but "https://…" never connects
    juce::StringArray headers;     // "Name: value"
    juce::MemoryBlock body;        // sent with a POST or PUT
    // Told the bytes sent and the total while a body goes out; false stops the transfer.
    std::function<bool (juce::int64 sent, juce::int64 total)> onProgress;
    juce::File trustedCertificate; // empty: the system's certificate store
    int timeoutMs = 10000;         // longest wait for the connection, the reply or the next bytes
    // The slowest transfer kept: a host that sends or takes fewer bytes a second than this over a
    // whole window of waiting (one byte now and then, never silent for long) ends it.
    int minimumBytesPerSecond = 256;
    int rateWindowMs = 30000;
    // The longest the whole transfer may take, however steadily bytes come: the allowance, plus
    // the time its body and the reply's announced length take at the floor rate (a reply that
    // announces none counts as unannouncedBytes). An allowance of 0 sets no deadline.
    int deadlineAllowanceMs = 60000;
    int deadlineBytesPerSecond = 16384;
    static constexpr juce::int64 unannouncedBytes = 8 << 20;
};

class HttpsStream
{
public:
    explicit HttpsStream (HttpsRequest request);
    ~HttpsStream();

    // Connects and waits for the reply's status and headers; false on any failure or abort.
    bool connect();

    int status() const;
    // A reply header by name, compared without regard to case; empty when absent.
    juce::String header (const juce::String& name) const;
    // The length the reply announced, or -1.
    juce::int64 contentLength() const;

    // Up to count bytes of the body; 0 at its end, on a failure or after an abort.
    int read (void* destination, int count);
    juce::int64 bytesRead() const;
    // True once the whole announced body arrived and the transfer ended cleanly.
    bool finishedCleanly() const;

    void abort();

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
    JUCE_DECLARE_NON_COPYABLE (HttpsStream)
};

// How long moving that many bytes may take at the request's floor rate, in ms.
double deadlineShare (const HttpsRequest& request, juce::int64 bytes);

// An address without its query and fragment, for logs: signed addresses carry their secret there.
juce::String withoutQuery (const juce::String& address);
} // namespace dusker::online
