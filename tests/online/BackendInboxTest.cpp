/*
 * Runs BackendInboxService against a local HTTPS test server and checks how scripted replies turn
 * into statuses, items, streams and upload results. A test registers replies under a function name
 * or a "file:" name, calls the service, then reads back the requests the server recorded. The
 * device token is set through a free function, outside the service, so the fixture sets it before
 * each test and clears it afterwards. A cancel stays in force for later calls on the same service,
 * which is why the tests that cancel do so at their end.
 */
#include "OnlineFixtures.h"
#include "online/BackendInboxService.h"
#include "online/DeviceToken.h"
#include <juce_cryptography/juce_cryptography.h>
#include <thread>

using namespace dusker;
using namespace dusker::online;

namespace
{
// Puts n in hex into the first and last groups, so uuid (10) is
// 0000000a-aaaa-4bbb-8ccc-00000000000a. Ids are lower case, differ for each n and have the shape
// of a version 4 UUID.
juce::String uuid (int n) { return juce::String::formatted ("%08x-aaaa-4bbb-8ccc-%012x", n, n); }

// Builds an entry that the listing keeps, unless a test passes another url. Kit pieces differ only
// in the kit and part properties, and those decide whether the limit on loose recordings applies.
// The returned var shares ownership of the object, so nothing here deletes it.
juce::var item (int n, bool inKit, const juce::String& url = "https://cdn.example/r")
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("id", uuid (n));
    o->setProperty ("name", "Take " + juce::String (n));
    o->setProperty ("bytes", 2000);
    // Two characters repeated 32 times give the 64 hex digits of a SHA-256.
    o->setProperty ("sha256", juce::String::repeatedString ("cd", 32));
    o->setProperty ("seconds", 2.0);
    o->setProperty ("sample_rate", 44100);
    o->setProperty ("channels", 1);
    o->setProperty ("url", url);
    if (inKit)
    {
        o->setProperty ("kit", juce::JSON::parse (R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Kit","parts":["kicks"]})"));
        o->setProperty ("part", "kicks");
    }
    return juce::var (o);
}

// The extra text must parse to a JSON object, since its dynamic object is used without a null
// check. The items are set last, so they replace an "items" property given in extra.
juce::var listingOf (const juce::Array<juce::var>& items, const char* extra = "{}")
{
    auto body = juce::JSON::parse (extra);
    body.getDynamicObject()->setProperty ("items", items);
    return body;
}

// Members are built in the order they are declared: inbox takes its settings from server, so
// server has to stay above it.
class BackendInboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());
        setCurrentDeviceToken ("token-1");
    }
    // Runs even when an assertion ended the test early, so a token cannot leak into the next test.
    void TearDown() override { setCurrentDeviceToken ({}); }

    testsupport::HttpsTestServer server;
    testsupport::TempFolder folder;
    BackendInboxService inbox { test::settingsFor (server) };
};
} // namespace

// An empty token ends each call before the network is touched. The blank drop also shows the order
// of the checks: here it gives unauthorized, while with a token the same blank drop gives invalid.
TEST_F (BackendInboxTest, WithoutASignedInDeviceNothingIsSent)
{
    setCurrentDeviceToken ({});
    EXPECT_EQ (inbox.list (InboxService::ListMode::open).status, InboxService::Status::unauthorized);
    EXPECT_EQ (inbox.acknowledge ({}, {}, false), InboxService::AckResult::failed);
    EXPECT_EQ (inbox.sendDrop ({}).state, InboxService::SendState::unauthorized);
    EXPECT_EQ (inbox.dropStatus ({ uuid (1) }).status, InboxService::Status::unauthorized);
    EXPECT_TRUE (server.requests().isEmpty());
}

// Each case scripts one reply and states what has to survive it. An entry with an unacceptable
// address is dropped by itself and the rest of the listing stays ok, whereas a reply without an
// items property fails as a whole.
TEST_F (BackendInboxTest, ListingsKeepValidSecureItemsWithinTheirLimits)
{
    juce::Array<juce::var> loose, kit;
    for (int i = 0; i < 25; ++i)
        loose.add (item (i, false));
    for (int i = 0; i < 30; ++i)
        kit.add (item (100 + i, true));
    // Here items is the number of entries kept, not the number sent, and more is the flag after
    // the service has applied its own limit.
    struct Case
    {
        const char* name;
        int status;
        juce::var reply;
        InboxService::Status expected;
        size_t items;
        bool more;
    };
    // The first case sends 25 loose recordings with more set to false; 20 are kept and more must
    // turn true, because five were cut off. The 30 kit pieces all stay, so the limit of 20 does
    // not count them. The host cdn.example.evil begins with an accepted name, which rules out
    // matching hosts by prefix.
    const Case cases[] = {
        { "25 loose recordings", 200, listingOf (loose, R"({"more":false,"poll_after_ms":4000,"phone_open":true})"), InboxService::Status::ok, 20, true },
        { "30 kit pieces", 200, listingOf (kit), InboxService::Status::ok, 30, false },
        { "plain http left out", 200, listingOf ({ item (1, false, "http://cdn.example/r"), item (2, false) }, R"({"more":true})"), InboxService::Status::ok, 1, true },
        { "user-info left out", 200, listingOf ({ item (1, false, "https://me:pw@cdn.example/r"), item (2, false) }), InboxService::Status::ok, 1, false },
        { "a host not on the list left out", 200, listingOf ({ item (1, false, "https://cdn.example.evil/r"), item (2, false) }), InboxService::Status::ok, 1, false },
        { "rate limited in the body", 200, test::jsonOf (R"({"error":"rate_limited"})"), InboxService::Status::rateLimited, 0, false },
        { "signed out", 401, test::jsonOf ("{}"), InboxService::Status::unauthorized, 0, false },
        { "forbidden", 403, test::jsonOf ("{}"), InboxService::Status::forbidden, 0, false },
        { "no such function", 404, test::jsonOf ("{}"), InboxService::Status::notFound, 0, false },
        { "no items", 200, test::jsonOf ("{}"), InboxService::Status::failed, 0, false },
        { "server error", 502, test::jsonOf ("{}"), InboxService::Status::failed, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.reply ("inbox-list", c.status, c.reply);
        const auto listing = inbox.list (InboxService::ListMode::listening);
        EXPECT_EQ (listing.status, c.expected);
        EXPECT_EQ (listing.items.size(), c.items);
        EXPECT_EQ (listing.more, c.more);
    }
    // The request body is the same for each case, so looking at the first one is enough.
    const auto sent = test::requestsFor (server, "inbox-list");
    EXPECT_EQ (sent[0]["body"]["mode"].toString(), "listening");
    EXPECT_EQ (sent[0]["body"]["accepts"][0].toString(), "kits");
    EXPECT_EQ (sent[0]["body"]["device_token"].toString(), "token-1");
    EXPECT_EQ (sent[0]["body"]["client_id"].toString(), "tolva");
}

// Two different errors show where a fetch stops: a bad address is refused as invalid, while an
// accepted address with an answer other than 200 counts as not fetched. The 206 reply carries the
// full file and is still refused, and the 302 is not followed.
TEST_F (BackendInboxTest, RecordingsAreFetchedOnlyWithA200)
{
    const auto wav = folder.path().getChildFile ("r.wav");
    wav.replaceWithText ("RIFFDATA");
    server.setReply ("file:r.wav", test::fileReply (wav));
    server.setReply ("file:partial.wav", test::fileReply (wav, R"({"status":206})"));
    server.setReply ("file:moved.wav", test::jsonOf (R"({"status":302,"body":""})"));
    struct Case
    {
        const char* name;
        juce::String url;
        const char* error;
    };
    const Case cases[] = {
        { "fetched", server.fileAddress ("r.wav"), "" },
        { "partial content", server.fileAddress ("partial.wav"), "THE RECORDING COULD NOT BE FETCHED" },
        { "redirect", server.fileAddress ("moved.wav"), "THE RECORDING COULD NOT BE FETCHED" },
        { "plain http", server.fileAddress ("r.wav").replace ("https:", "http:"), "THE DOWNLOAD ADDRESS IS INVALID" },
        { "user-info", server.fileAddress ("r.wav").replace ("https://", "https://me@"), "THE DOWNLOAD ADDRESS IS INVALID" },
        { "a host not on the list", server.fileAddress ("r.wav").replace ("127.0.0.1", "localhost"), "THE DOWNLOAD ADDRESS IS INVALID" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        InboxService::Item it;
        it.url = c.url;
        juce::String error;
        auto stream = inbox.openItem (it, error);
        EXPECT_EQ (error, juce::String (c.error));
        // A null stream reads as an empty string, so one comparison covers both outcomes: cases
        // with an empty error expect the file's bytes, the others expect nothing.
        EXPECT_EQ (stream != nullptr ? stream->readEntireStreamAsString() : juce::String(), juce::String (*c.error == 0 ? "RIFFDATA" : ""));
    }
}

// At one byte every 40 ms the 4000 bytes would take 160 seconds. A limit on silence alone would
// never trigger, so the transfer has to be ended by its rate or by a cancel; both show up as a
// short count well within four seconds.
TEST_F (BackendInboxTest, ATricklingRecordingEndsWithinItsRateWindowOrWhenCancelled)
{
    const auto wav = folder.path().getChildFile ("slow.wav");
    wav.replaceWithText (juce::String::repeatedString ("x", 4000));
    // One byte every 40 ms: never silent for long, far below the minimum rate.
    server.setReply ("file:slow.wav", test::fileReply (wav, R"({"pace_ms":40,"pace_bytes":1})"));
    InboxService::Item it;
    it.url = server.fileAddress ("slow.wav");
    // Stops at zero or a negative count, so a stream that ends early and one that fails both
    // return the bytes that arrived so far.
    const auto readAll = [] (juce::InputStream& stream)
    {
        char block[256];
        juce::int64 total = 0;
        for (int n; (n = stream.read (block, sizeof (block))) > 0;)
            total += n;
        return total;
    };

    auto settings = test::settingsFor (server);
    // In 500 ms only about 12 bytes arrive, so the rate check can decide long before the four
    // second bound below.
    settings.rateWindowMs = 500;
    BackendInboxService slow (settings);
    juce::String error;
    auto stream = slow.openItem (it, error);
    ASSERT_NE (stream, nullptr) << error;
    auto began = juce::Time::getMillisecondCounter();
    EXPECT_LT (readAll (*stream), 4000);
    // The counter is unsigned and may wrap around; the unsigned difference stays right across a
    // wrap.
    EXPECT_LT (juce::Time::getMillisecondCounter() - began, 4000u);

    // With the usual window, a cancel from another thread ends the fetch.
    stream = inbox.openItem (it, error);
    ASSERT_NE (stream, nullptr) << error;
    began = juce::Time::getMillisecondCounter();
    // The delay lets the main thread get into its read before the cancel arrives. From here to the
    // join the checks must be EXPECT: an ASSERT would return with the thread still joinable, and
    // destroying it then terminates the program.
    std::thread canceller ([this] { juce::Thread::sleep (300); inbox.cancel(); });
    EXPECT_LT (readAll (*stream), 4000);
    canceller.join();
    EXPECT_LT (juce::Time::getMillisecondCounter() - began, 4000u);
}

// The HTTP status goes first and the body is read after it: a 500 that says "collected" is still a
// failure. With a 200, an error of not_found gives the same result as a 404, and a result word the
// service does not know counts as failed.
TEST_F (BackendInboxTest, AcknowledgementsReadTheResult)
{
    struct Case
    {
        const char* name;
        int status;
        const char* reply;
        InboxService::AckResult expected;
    };
    const Case cases[] = {
        { "collected", 200, R"({"result":"collected"})", InboxService::AckResult::collected },
        { "damaged", 200, R"({"result":"damaged"})", InboxService::AckResult::damaged },
        { "retry", 200, R"({"result":"retry"})", InboxService::AckResult::retry },
        { "unknown result", 200, R"({"result":"maybe"})", InboxService::AckResult::failed },
        { "not found in the body", 200, R"({"error":"not_found"})", InboxService::AckResult::notFound },
        { "404", 404, "{}", InboxService::AckResult::notFound },
        { "500", 500, R"({"result":"collected"})", InboxService::AckResult::failed },
    };
    InboxService::Item it;
    it.id = uuid (7);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.reply ("inbox-ack", c.status, test::jsonOf (c.reply));
        EXPECT_EQ (inbox.acknowledge (it, "abc", true), c.expected);
    }
    const auto sent = test::requestsFor (server, "inbox-ack");
    // The last argument of acknowledge, true here, is what turns the outcome into "unreadable".
    EXPECT_EQ (sent[0]["body"]["outcome"].toString(), "unreadable");
    EXPECT_EQ (sent[0]["body"]["id"].toString(), uuid (7));
}

// Follows one drop from its announcement through the upload to cancellation. The steps build on
// each other: the table leaves an accepted upload behind, the later checks use or alter it, and
// the cancel comes last because nothing works on this service afterwards.
TEST_F (BackendInboxTest, DropsAreAnnouncedAndUploadedWithOnlySafeHeaders)
{
    const auto wav = folder.path().getChildFile ("loop.wav");
    juce::MemoryBlock bytes (300000);
    // The pattern repeats every 251 bytes, which fits no power-of-two block size: offset 65536
    // holds 25, not 0. Blocks sent twice or in the wrong order would therefore change the digest.
    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = (char) (i % 251);
    wav.replaceWithData (bytes.getData(), bytes.getSize());
    InboxService::Drop drop;
    drop.id = uuid (9);
    drop.name = "Loop";
    drop.bytes = (juce::int64) bytes.getSize();
    drop.sha256 = juce::SHA256 (wav).toHexString();
    drop.seconds = 8;
    drop.sampleRate = 48000;
    drop.channels = 2;
    drop.bpm = 120;

    const auto target = server.fileAddress ("upload");
    // The argument is the text of a JSON object and is pasted in unquoted; escapes such as \r\n
    // are decoded only when the whole reply is parsed.
    const auto uploading = [&] (const char* headers)
    {
        return test::jsonOf ((R"({"state":"uploading","upload":{"url":")" + target + R"(","headers":)" + headers + "}}").toRawUTF8());
    };
    struct Case
    {
        const char* name;
        int status;
        juce::var reply;
        InboxService::SendState expected;
    };
    // The upload case must stay last, since its result is used after the loop. The three 409
    // replies are told apart by the error in their body, while 429 is recognised by status alone.
    const Case cases[] = {
        { "already there", 200, test::jsonOf (R"({"state":"ready"})"), InboxService::SendState::ready },
        { "uploading without an address", 200, test::jsonOf (R"({"state":"uploading"})"), InboxService::SendState::failed },
        { "a header with a line break", 200, uploading (R"({"x-meta":"a\r\nX-Evil: 1"})"), InboxService::SendState::failed },
        { "an upload to a host not on the list", 200,
          test::jsonOf (R"({"state":"uploading","upload":{"url":"https://uploads.evil.example/x","headers":{}}})"), InboxService::SendState::failed },
        { "no phone", 409, test::jsonOf (R"({"error":"no_phone"})"), InboxService::SendState::noPhone },
        { "drops full", 409, test::jsonOf (R"({"error":"drops_full"})"), InboxService::SendState::dropsFull },
        { "conflict", 409, test::jsonOf (R"({"error":"conflict"})"), InboxService::SendState::conflict },
        { "rate limited", 429, test::jsonOf ("{}"), InboxService::SendState::rateLimited },
        { "server error", 500, test::jsonOf ("{}"), InboxService::SendState::failed },
        { "upload", 200, uploading (R"({"x-amz-meta-id":"d9","Host":"evil.example","Content-Length":"1"})"), InboxService::SendState::upload },
    };
    InboxService::DropUpload upload;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.reply ("drop-send", c.status, c.reply);
        upload = inbox.sendDrop (drop);
        EXPECT_EQ (upload.state, c.expected);
    }
    // Three headers were offered. Host and Content-Length are left out without failing the drop,
    // unlike the header with a line break, which refuses the whole reply.
    EXPECT_EQ (upload.headers.size(), 1);
    EXPECT_EQ (upload.headers["x-amz-meta-id"], "d9");
    EXPECT_EQ ((double) test::requestsFor (server, "drop-send")[0]["body"]["bpm"], 120.0);

    // A count of headers above the cap is refused as a whole.
    juce::String many ("{");
    for (int i = 0; i < maxUploadHeaders + 1; ++i)
        many << (i > 0 ? "," : "") << "\"x-h" << i << "\":\"v\"";
    server.reply ("drop-send", 200, uploading ((many + "}").toRawUTF8()));
    // The result is not stored, so upload still holds the accepted reply from the table.
    EXPECT_EQ (inbox.sendDrop (drop).state, InboxService::SendState::failed);

    server.setReply ("file:upload", test::jsonOf (R"({"status":200,"body":""})"));
    std::vector<float> fractions;
    EXPECT_EQ (inbox.upload (upload, wav, [&] (float f) { fractions.push_back (f); return true; }), InboxService::PutResult::done);
    const auto put = test::requestsFor (server, "file:upload");
    ASSERT_EQ (put.size(), 1);
    EXPECT_EQ (put[0]["method"].toString(), "PUT");
    EXPECT_EQ (put[0]["body"]["sha256"].toString(), drop.sha256);
    EXPECT_EQ (put[0]["headers"]["x-amz-meta-id"].toString(), "d9");
    EXPECT_NE (put[0]["headers"]["Host"].toString(), "evil.example");
    ASSERT_FALSE (fractions.empty());
    EXPECT_EQ (fractions.back(), 1.0f);

    // A progress callback that says stop ends the upload; a damaged target is refused.
    EXPECT_EQ (inbox.upload (upload, wav, [] (float) { return false; }), InboxService::PutResult::offline);
    // The copies show that upload checks the address and the headers itself and does not rely on
    // sendDrop having done so.
    auto elsewhere = upload;
    elsewhere.url = target.replace ("127.0.0.1", "localhost");
    EXPECT_EQ (inbox.upload (elsewhere, wav, {}), InboxService::PutResult::failed);
    auto smuggling = upload;
    smuggling.headers.set ("x-meta", "a\nb");
    EXPECT_EQ (inbox.upload (smuggling, wav, {}), InboxService::PutResult::failed);
    EXPECT_EQ (inbox.sendDrop ({}).state, InboxService::SendState::invalid);

    // The cancel is not used up by the first call after it: the upload, the fetch and the listing
    // all give up, each with its own kind of result.
    inbox.cancel();
    EXPECT_EQ (inbox.upload (upload, wav, {}), InboxService::PutResult::cancelled);
    juce::String error;
    InboxService::Item it;
    it.url = server.fileAddress ("upload");
    EXPECT_EQ (inbox.openItem (it, error), nullptr);
    EXPECT_EQ (error, "THE DOWNLOAD COULD NOT CONNECT");
    EXPECT_EQ (inbox.list (InboxService::ListMode::open).status, InboxService::Status::offline);
}

// Repeats and malformed ids are removed before the cut to fifty, so ids 0 to 49 are sent. The
// reply is filtered too: 55 was not asked about and "lost" is no known state, which leaves 3 and 5
// of the four entries.
TEST_F (BackendInboxTest, DropStatusAsksForAtMostFiftyValidIds)
{
    juce::StringArray ids;
    for (int i = 0; i < 60; ++i)
        ids.add (uuid (i));
    ids.insert (0, uuid (0)); // a repeat
    ids.insert (1, "NOT-AN-ID");
    server.reply ("drop-status", 200, test::jsonOf (("{\"phone\":true,\"items\":[{\"id\":\"" + uuid (3) + R"(","state":"collected","collected_at":"t1"},)"
                                                    + "{\"id\":\"" + uuid (55) + R"(","state":"ready"},)"
                                                    + "{\"id\":\"" + uuid (4) + R"(","state":"lost"},)"
                                                    + "{\"id\":\"" + uuid (5) + R"(","state":"expired","expires_at":"t2"}]})").toRawUTF8()));
    const auto report = inbox.dropStatus (ids);
    EXPECT_EQ (report.status, InboxService::Status::ok);
    EXPECT_TRUE (report.phone);
    ASSERT_EQ (report.drops.size(), 2u);
    EXPECT_EQ (report.drops[0].state, InboxService::DropState::collected);
    EXPECT_EQ (report.drops[0].collectedAt, "t1");
    EXPECT_EQ (report.drops[1].state, InboxService::DropState::expired);
    const auto sent = test::requestsFor (server, "drop-status");
    ASSERT_EQ (sent.size(), 1);
    EXPECT_EQ (sent[0]["body"]["ids"].size(), 50);

    // With no valid id left there is nothing to ask, so the call succeeds and the request count
    // stays at one.
    EXPECT_EQ (inbox.dropStatus ({ "x", "y" }).status, InboxService::Status::ok);
    EXPECT_EQ (test::requestsFor (server, "drop-status").size(), 1);
}
