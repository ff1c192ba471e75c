// The pulled HTTPS transfer on Linux, through libcurl's multi interface, woken at once by abort.
#include <juce_core/juce_core.h>
#if ! JUCE_WINDOWS
 #include "online/HttpsStream.h"
#include "core/SessionValues.h"
#include "core/Utf8Check.h"
 #include <curl/curl.h>
 #include <atomic>
 #include <map>
 #include <string>

namespace dusker::online
{
namespace
{
// onBody tests what is held before it appends, so the buffer can pass this mark by the last block
// curl delivered. pump lets the transfer go on once the unread part is back at 1048576 bytes or
// less.
constexpr size_t pauseAbove = 1 << 20; // bytes held before the transfer is paused

void initialiseOnce()
{
    // A function-local static is initialised once even when several streams are constructed at the
    // same time.
    static const bool done = curl_global_init (CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void) done;
}
} // namespace

struct HttpsStream::Impl
{
    // Kept for the whole transfer, because curl gets a bare pointer to the POST body and onUpload
    // reads the PUT body from here.
    HttpsRequest request;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    // curl keeps a pointer to this list instead of a copy, so it must live as long as easy is in
    // use.
    curl_slist* headerList = nullptr;
    std::string certificate;
    std::atomic<bool> aborted { false };
    bool added = false, running = false, headersDone = false, finished = false, clean = false, paused = false;
    int statusCode = 0;
    std::map<juce::String, juce::String> replyHeaders; // names in lower case
    std::string buffer;
    // Bytes before this offset were already handed out by read; the unread part runs from here to
    // the end of buffer.
    size_t bufferStart = 0;
    juce::int64 delivered = 0;
    juce::uint32 lastActivity = 0;
    // Bytes moved and time spent waiting for them since the rate window began. Only the time
    // inside pump counts: a reader busy elsewhere does not make the host slow.
    juce::int64 windowBytes = 0;
    double windowWaitedMs = 0.0;
    // When the whole transfer must have ended (high-resolution ms; 0: never), and whether that
    // time came first.
    double deadline = 0.0;
    bool expired = false;

    // Latches expired: the first check past the deadline ends the transfer as not clean, and later
    // checks keep answering true.
    bool pastDeadline()
    {
        if (deadline > 0.0 && ! expired && juce::Time::getMillisecondCounterHiRes() > deadline)
        {
            expired = true;
            finish (false);
        }
        return expired;
    }

    // Headers, uploaded bytes and body bytes all count, so a long upload holds off the idle
    // timeout although no reply has arrived yet.
    void moved (size_t bytes)
    {
        lastActivity = juce::Time::getMillisecondCounter();
        windowBytes += (juce::int64) bytes;
    }

    // False once a whole window went by below the minimum rate.
    bool keepsRate (double waitedMs)
    {
        // A paused transfer gets no bytes by its own choice, so that time is not judged. A window
        // of 0 ms or less turns the rule off.
        if (paused || request.rateWindowMs <= 0)
            return true;
        windowWaitedMs += waitedMs;
        if (windowWaitedMs < request.rateWindowMs)
            return true;
        // With a minimum of 1000 bytes per second, 5000 bytes in 10000 ms compare 5000000 with
        // 10000000 and fail; 10000 bytes would just pass.
        const bool kept = (double) windowBytes * 1000.0 >= (double) request.minimumBytesPerSecond * windowWaitedMs;
        // Each window is judged by itself, so a fast start cannot make up for a later stall.
        windowBytes = 0;
        windowWaitedMs = 0.0;
        return kept;
    }

    // curl calls this for each complete header line, the status line and the closing empty line
    // included. Returning anything but size * count would make curl fail the transfer, so skipped
    // lines also report their full length.
    static size_t onHeader (char* data, size_t size, size_t count, void* target)
    {
        auto& self = *static_cast<Impl*> (target);
        self.moved (size * count);
        // The server's bytes pass the UTF-8 check before any text work; a line that fails it
        // is no header this program reads.
        const auto text = utf8::toText (data, size * count);
        if (! text.has_value())
            return size * count;
        const auto line = text->trimEnd();
        if (line.startsWith ("HTTP/"))
        {
            // A status line begins a new reply, such as the final one after a 100, so the headers
            // of the earlier one must go.
            self.replyHeaders.clear();
            self.statusCode = line.fromFirstOccurrenceOf (" ", false, false).getIntValue();
        }
        else if (line.isEmpty())
        {
            // The empty line that ends an interim reply such as 100 does not count; connect goes
            // on waiting for a final status.
            if (self.statusCode >= 200)
                self.headersDone = true;
        }
        else if (line.containsChar (':'))
        {
            // Names are lowered here and in header(), which makes the lookup ignore case. A
            // repeated header keeps its last value.
            self.replyHeaders[line.upToFirstOccurrenceOf (":", false, false).trim().toLowerCase()]
                = line.fromFirstOccurrenceOf (":", false, false).trim();
        }
        return size * count;
    }

    size_t bodySent = 0;

    static size_t onUpload (char* buffer, size_t size, size_t count, void* source)
    {
        auto& self = *static_cast<Impl*> (source);
        // The smaller of curl's room and the rest of the body. At the end this is 0, which tells
        // curl that the upload is complete.
        const auto n = std::min (size * count, self.request.body.getSize() - self.bodySent);
        std::memcpy (buffer, static_cast<const char*> (self.request.body.getData()) + self.bodySent, n);
        self.bodySent += n;
        self.moved (n);
        return n;
    }

    // A non-zero return makes curl end the transfer, so a false from onProgress becomes 1. It is
    // asked only while an upload size is known.
    static int onTransfer (void* target, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent)
    {
        auto& self = *static_cast<Impl*> (target);
        if (self.aborted.load())
            return 1;
        return self.request.onProgress && total > 0 && ! self.request.onProgress ((juce::int64) sent, (juce::int64) total) ? 1 : 0;
    }

    static size_t onBody (char* data, size_t size, size_t count, void* target)
    {
        auto& self = *static_cast<Impl*> (target);
        if (self.buffer.size() - self.bufferStart > pauseAbove)
        {
            // curl keeps a block refused this way and delivers it again after the transfer is
            // continued, so it must be neither appended nor counted now.
            self.paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        self.buffer.append (data, size * count);
        self.moved (size * count);
        return size * count;
    }

    // One round of the transfer; false when it can give nothing more.
    bool pump (bool forBody)
    {
        if (aborted.load() || finished || pastDeadline())
            return false;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        if (paused && buffer.size() - bufferStart <= pauseAbove)
        {
            // Cleared before the call, because curl_easy_pause may deliver the held block from
            // inside it and onBody may have to pause again.
            paused = false;
            curl_easy_pause (easy, CURLPAUSE_CONT);
        }
        int stillRunning = 0;
        if (curl_multi_perform (multi, &stillRunning) != CURLM_OK)
            return finish (false);
        if (stillRunning == 0)
        {
            // Stays false unless curl reports the transfer as done without an error. Bytes may
            // still lie in buffer, and read hands them out although pump answers false.
            bool ok = false;
            for (int left = 0; CURLMsg* m = curl_multi_info_read (multi, &left);)
                if (m->msg == CURLMSG_DONE)
                    ok = m->data.result == CURLE_OK;
            finish (ok);
            return false;
        }
        // connect waits for headers and read for body bytes; the round ends without waiting once
        // there is something to use.
        if (forBody ? buffer.size() > bufferStart : headersDone)
            return true;
        // The unsigned subtraction stays right when the millisecond counter wraps round to 0.
        if (juce::Time::getMillisecondCounter() - lastActivity > (juce::uint32) request.timeoutMs)
            return finish (false);
        // Waits 100 ms at most, so the deadline, idle and rate checks come round again even on a
        // silent connection.
        curl_multi_poll (multi, nullptr, 0, 100, nullptr);
        if (! keepsRate (juce::Time::getMillisecondCounterHiRes() - started))
            return finish (false);
        return ! aborted.load();
    }

    // The result is false in each case, so pump can end the transfer and report it in one
    // statement.
    bool finish (bool ok)
    {
        finished = true;
        clean = ok && ! aborted.load();
        return false;
    }
};

HttpsStream::HttpsStream (HttpsRequest request) : impl (std::make_unique<Impl>())
{
    impl->request = std::move (request);
    initialiseOnce();
    // Made here, so that an abort from another thread always finds it.
    impl->multi = curl_multi_init();
}

HttpsStream::~HttpsStream()
{
    // The easy handle must leave the multi handle before either is cleaned up. The header list
    // goes last, since the easy handle refers to it.
    if (impl->added)
        curl_multi_remove_handle (impl->multi, impl->easy);
    if (impl->easy != nullptr)
        curl_easy_cleanup (impl->easy);
    if (impl->multi != nullptr)
        curl_multi_cleanup (impl->multi);
    curl_slist_free_all (impl->headerList);
}

bool HttpsStream::connect()
{
    auto& s = *impl;
    // One stream makes one transfer: the flags and the body offset are not reset, so a second
    // connect is refused once easy exists.
    if (! s.request.address.startsWith ("https://") || s.aborted.load() || s.easy != nullptr)
        return false;
    s.easy = curl_easy_init();
    if (s.easy == nullptr || s.multi == nullptr)
        return false;
    for (const auto& h : s.request.headers)
        s.headerList = curl_slist_append (s.headerList, h.toRawUTF8());
    // An empty "Expect:" keeps curl from waiting for a "100 Continue" before a body.
    s.headerList = curl_slist_append (s.headerList, "Expect:");
    s.certificate = s.request.trustedCertificate.getFullPathName().toStdString();

    auto* e = s.easy;
    curl_easy_setopt (e, CURLOPT_URL, s.request.address.toRawUTF8());
    curl_easy_setopt (e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt (e, CURLOPT_NOSIGNAL, 1L);
    // Redirects are not followed; the caller sees the 3xx status itself.
    curl_easy_setopt (e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt (e, CURLOPT_CONNECTTIMEOUT_MS, (long) s.request.timeoutMs);
    curl_easy_setopt (e, CURLOPT_HTTPHEADER, s.headerList);
    curl_easy_setopt (e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    curl_easy_setopt (e, CURLOPT_HEADERDATA, &s);
    curl_easy_setopt (e, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt (e, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt (e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt (e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (s.request.method == "POST")
    {
        curl_easy_setopt (e, CURLOPT_POST, 1L);
        curl_easy_setopt (e, CURLOPT_POSTFIELDS, s.request.body.getData());
        curl_easy_setopt (e, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t) s.request.body.getSize());
    }
    if (s.request.method == "PUT")
    {
        curl_easy_setopt (e, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt (e, CURLOPT_READFUNCTION, &Impl::onUpload);
        curl_easy_setopt (e, CURLOPT_READDATA, &s);
        curl_easy_setopt (e, CURLOPT_INFILESIZE_LARGE, (curl_off_t) s.request.body.getSize());
    }
    if (s.request.onProgress)
    {
        // curl calls the progress function only while this option is 0.
        curl_easy_setopt (e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt (e, CURLOPT_XFERINFOFUNCTION, &Impl::onTransfer);
        curl_easy_setopt (e, CURLOPT_XFERINFODATA, &s);
    }
    if (s.request.trustedCertificate != juce::File())
    {
        // Only this certificate is trusted, not the system's store besides it.
        curl_easy_setopt (e, CURLOPT_CAINFO, s.certificate.c_str());
        curl_easy_setopt (e, CURLOPT_CAPATH, nullptr);
    }
    s.added = curl_multi_add_handle (s.multi, e) == CURLM_OK;
    // Starts the idle clock; left at 0, the first round could take the counter's whole value for
    // silence.
    s.lastActivity = juce::Time::getMillisecondCounter();
    if (s.request.deadlineAllowanceMs > 0)
        s.deadline = juce::Time::getMillisecondCounterHiRes() + s.request.deadlineAllowanceMs
                   + deadlineShare (s.request, (juce::int64) s.request.body.getSize());
    // pump can answer false with the headers complete, as when a short reply arrives whole in one
    // round, so the flag decides below and not the way the loop ended.
    while (s.added && ! s.headersDone && s.pump (false))
    {
    }
    if (! s.headersDone || s.aborted.load())
        return false;
    // The reply's own length gets its share of time once it is announced.
    if (s.deadline > 0.0)
        s.deadline += deadlineShare (s.request, contentLength() >= 0 ? contentLength() : HttpsRequest::unannouncedBytes);
    return true;
}

int HttpsStream::status() const { return impl->headersDone ? impl->statusCode : 0; }

juce::String HttpsStream::header (const juce::String& name) const
{
    const auto found = impl->replyHeaders.find (name.toLowerCase());
    return found == impl->replyHeaders.end() ? juce::String() : found->second;
}

juce::int64 HttpsStream::contentLength() const
{
    const auto text = header ("Content-Length");
    // An absent header and one that is not plain digits both give -1, so "12, 12" counts as
    // unannounced.
    return text.containsOnly ("0123456789") && text.isNotEmpty() ? sessionvalue::integerValue (text) : -1;
}

int HttpsStream::read (void* destination, int count)
{
    auto& s = *impl;
    // Past the deadline, even bytes already in buffer are withheld.
    if (! s.headersDone || count <= 0 || s.pastDeadline())
        return 0;
    // Blocks until a byte is there or the transfer ends, so for a positive count 0 means the end,
    // a failure or an abort; finishedCleanly tells a good end from the others.
    while (s.buffer.size() == s.bufferStart && s.pump (true))
    {
    }
    if (s.aborted.load())
        return 0;
    const auto n = (int) std::min<size_t> ((size_t) count, s.buffer.size() - s.bufferStart);
    std::memcpy (destination, s.buffer.data() + s.bufferStart, (size_t) n);
    s.bufferStart += (size_t) n;
    // Resetting only when all is read saves moving the remaining bytes on each small read.
    if (s.bufferStart == s.buffer.size())
    {
        s.buffer.clear();
        s.bufferStart = 0;
    }
    s.delivered += n;
    return n;
}

juce::int64 HttpsStream::bytesRead() const { return impl->delivered; }

// Unread bytes make this false, so the caller has to read to the end before asking.
bool HttpsStream::finishedCleanly() const { return impl->clean && impl->buffer.size() == impl->bufferStart; }

void HttpsStream::abort()
{
    // Set before the wake-up, so the thread that returns from curl_multi_poll finds it.
    impl->aborted = true;
    if (impl->multi != nullptr)
        curl_multi_wakeup (impl->multi);
}
} // namespace dusker::online
#endif
