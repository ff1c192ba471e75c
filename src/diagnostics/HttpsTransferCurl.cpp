// The HTTPS POST on Linux, through libcurl's multi interface so an abort is seen between polls.
#include <juce_core/juce_core.h>
#if ! JUCE_WINDOWS
 #include "diagnostics/HttpsTransfer.h"
 #include <curl/curl.h>
 #include <string>

namespace dusker::diagnostics
{
namespace
{
// Storage stops at this size, one byte past the longest reply that is parsed: 262144 bytes are
// parsed, while a longer reply fills the buffer to 262145 and is recognised by that.
constexpr size_t replyLimit = 262145; // a reply this long or longer is not parsed

// Keeps what still fits and discards the rest, but reports the whole block as taken, because
// libcurl fails a transfer whose callback returns another count. With 262000 bytes stored and
// 16384 arriving, 145 are appended and 16384 returned. The inner min keeps the unsigned
// subtraction from wrapping.
size_t collect (char* data, size_t size, size_t count, void* target)
{
    auto& reply = *static_cast<std::string*> (target);
    const size_t bytes = size * count;
    reply.append (data, std::min (bytes, replyLimit - std::min (replyLimit, reply.size())));
    return bytes;
}

void initialiseOnce()
{
    // The local static runs the set-up once, even when workers of two channels get here together.
    static const bool done = curl_global_init (CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void) done;
}
} // namespace

ReportReply performHttpsPost (const HttpsPost& request, const std::atomic<bool>& abort)
{
    ReportReply reply;
    if (! request.address.startsWith ("https://"))
        return reply;
    initialiseOnce();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = nullptr;
    for (const auto& h : request.headers)
        headers = curl_slist_append (headers, h.toRawUTF8());
    std::string received;
    // libcurl keeps only a pointer to the post data, so this copy must live until the transfer is
    // over.
    const std::string body = request.body.toStdString();
    const std::string certificate = request.trustedCertificate.getFullPathName().toStdString();

    curl_easy_setopt (easy, CURLOPT_URL, request.address.toRawUTF8());
    curl_easy_setopt (easy, CURLOPT_PROTOCOLS_STR, "https");
    // Time-outs must not use signals in a process with several threads.
    curl_easy_setopt (easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt (easy, CURLOPT_CONNECTTIMEOUT_MS, (long) request.connectTimeoutMs);
    curl_easy_setopt (easy, CURLOPT_TIMEOUT_MS, (long) request.totalTimeoutMs);
    curl_easy_setopt (easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt (easy, CURLOPT_POST, 1L);
    curl_easy_setopt (easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt (easy, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t) body.size());
    curl_easy_setopt (easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt (easy, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt (easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt (easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (request.trustedCertificate != juce::File())
    {
        // Only this certificate is trusted, not the system's store besides it.
        curl_easy_setopt (easy, CURLOPT_CAINFO, certificate.c_str());
        curl_easy_setopt (easy, CURLOPT_CAPATH, nullptr);
    }
    curl_multi_add_handle (multi, easy);

    int running = 1;
    bool aborted = false;
    while (running > 0)
    {
        if (abort.load())
        {
            aborted = true;
            break;
        }
        if (curl_multi_perform (multi, &running) != CURLM_OK)
            break;
        // Sleeps at most 100 ms, which bounds how late the loop sees the abort flag.
        if (running > 0)
            curl_multi_poll (multi, nullptr, 0, 100, nullptr);
    }

    if (! aborted)
        for (int left = 0; CURLMsg* message = curl_multi_info_read (multi, &left);)
            if (message->msg == CURLMSG_DONE && message->data.result == CURLE_OK)
            {
                long status = 0;
                curl_easy_getinfo (easy, CURLINFO_RESPONSE_CODE, &status);
                reply.connected = true;
                reply.status = (int) status;
                if (received.size() < replyLimit)
                    reply.json = juce::JSON::parse (juce::String::fromUTF8 (received.data(), (int) received.size()));
            }

    // The easy handle leaves the multi handle before either is cleaned up, and the header list,
    // which libcurl does not copy, is freed last.
    curl_multi_remove_handle (multi, easy);
    curl_easy_cleanup (easy);
    curl_multi_cleanup (multi);
    curl_slist_free_all (headers);
    return reply;
}
} // namespace dusker::diagnostics
#endif
