/*
 * Drives BackendLibraryService over HTTPS against a local test server, covering the catalogue,
 * pictures and pack downloads. A test sets the server's reply by name, calls the service, compares
 * the message shown to the user, and then often reads back the requests the server recorded. A
 * pack download takes two steps, a request to "pack-url" for an address and then a request to that
 * address, so a row can fail at either one and the message tells which. The device token and the
 * default diagnostics log belong to the whole process, so tests that touch them must leave them as
 * they were.
 */
#include "OnlineFixtures.h"
#include "diagnostics/DiagnosticsLog.h"
#include "online/BackendLibraryService.h"
#include "online/DeviceToken.h"

using namespace dusker;
using namespace dusker::online;

namespace
{
// Goes through packToVar, so the entries have the form the program itself writes. The defaults are
// valid, and a row overrides just the field it wants refused.
juce::var entryVar (const juce::String& id, juce::int64 bytes = 1000, juce::String sha = juce::String::repeatedString ("ab", 32))
{
    catalogue::Pack e;
    e.packId = id;
    e.version = "1.0";
    e.bytes = bytes;
    e.sha256 = sha;
    return catalogue::packToVar (e);
}

juce::var listing (const juce::Array<juce::var>& entries)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("packs", entries);
    return juce::var (o);
}

class LibraryServiceTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test reports misleading
    // errors for a server that never started.
    void SetUp() override { ASSERT_TRUE (server.isRunning()); }

    testsupport::HttpsTestServer server;
    testsupport::TempFolder folder;
};
} // namespace

TEST_F (LibraryServiceTest, CatalogueListingsAreValidatedAsAWhole)
{
    struct Case
    {
        const char* name;
        int status;
        juce::var body;
        const char* error; // empty: success
        size_t count;
    };
    juce::Array<juce::var> full;
    for (int i = 0; i < 5000; ++i)
        full.add (entryVar ("pack." + juce::String (i)));
    // Copies the array, so the extra entry does not reach the list of exactly 5000 that must still
    // pass.
    auto tooMany = full;
    tooMany.add (entryVar ("pack.extra"));
    // The messages separate three stages. A status other than 200 reads as offline, even though
    // those rows carry a readable listing; a body of the wrong shape or with 5001 entries cannot
    // be read; a single bad entry fails validation. In the "upper-case digest" row the first entry
    // is good, yet the whole listing is refused. The size 2147483649 is one byte above 2 GiB.
    const Case cases[] = {
        { "two good entries", 200, listing ({ entryVar ("a.one"), entryVar ("b_two-2") }), "", 2 },
        { "five thousand", 200, listing (full), "", 5000 },
        { "empty listing", 200, listing ({}), "", 0 },
        { "one too many", 200, listing (tooMany), "THE LIBRARY LISTING COULD NOT BE READ", 0 },
        { "no packs", 200, test::jsonOf (R"({"items":[]})"), "THE LIBRARY LISTING COULD NOT BE READ", 0 },
        { "not json", 200, juce::var ("<html>"), "THE LIBRARY LISTING COULD NOT BE READ", 0 },
        { "upper-case digest", 200, listing ({ entryVar ("a"), entryVar ("b", 10, juce::String::repeatedString ("AB", 32)) }),
          "THE LIBRARY LISTING FAILED VALIDATION", 0 },
        { "short digest", 200, listing ({ entryVar ("a", 10, "abc") }), "THE LIBRARY LISTING FAILED VALIDATION", 0 },
        { "no bytes", 200, listing ({ entryVar ("a", 0) }), "THE LIBRARY LISTING FAILED VALIDATION", 0 },
        { "too big", 200, listing ({ entryVar ("a", 2147483649LL) }), "THE LIBRARY LISTING FAILED VALIDATION", 0 },
        { "id with a space", 200, listing ({ entryVar ("a b") }), "THE LIBRARY LISTING FAILED VALIDATION", 0 },
        { "id with a slash", 200, listing ({ entryVar ("../a") }), "THE LIBRARY LISTING FAILED VALIDATION", 0 },
        { "empty id", 200, listing ({ entryVar ("") }), "THE LIBRARY LISTING FAILED VALIDATION", 0 },
        { "not modified", 304, listing ({}), "YOU'RE OFFLINE. YOUR INSTALLED SOUNDS ARE READY TO USE", 0 },
        { "redirect", 302, listing ({}), "YOU'RE OFFLINE. YOUR INSTALLED SOUNDS ARE READY TO USE", 0 },
        { "server error", 503, listing ({}), "YOU'RE OFFLINE. YOUR INSTALLED SOUNDS ARE READY TO USE", 0 },
    };
    BackendLibraryService service (test::settingsFor (server));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.reply ("catalogue", c.status, c.body);
        // Starts with one pack so that both outcomes show: a failure must leave that one in place,
        // and a success must replace it, giving 2 for two entries and not 3.
        std::vector<catalogue::Pack> packs (1); // what the caller had
        const auto result = service.fetchCatalogue (packs);
        EXPECT_EQ (result.getErrorMessage(), juce::String (c.error));
        EXPECT_EQ (packs.size(), result.wasOk() ? c.count : 1u);
    }
    const auto seen = test::requestsFor (server, "catalogue");
    ASSERT_FALSE (seen.isEmpty());
    EXPECT_EQ (seen[0]["method"].toString(), "GET");
    EXPECT_EQ (seen[0]["query"].toString(), "expansions=1");
}

TEST_F (LibraryServiceTest, CatalogueBodiesAboveSixteenMebibytesAreRefused)
{
    const auto body = folder.path().getChildFile ("body.json");
    const juce::String head (R"({"packs":[],"pad":")");
    // 16777216 is 16 x 1048576 and is still accepted; one byte more is refused.
    for (const auto& [size, error] : { std::pair<juce::int64, const char*> { 16777216, "" },
                                       { 16777217, "THE LIBRARY RESPONSE WAS TOO LARGE" } })
    {
        SCOPED_TRACE (size);
        // The head has 19 characters and the closing quote and brace take 2, so the smaller body
        // needs 16777216 - 19 - 2 = 16777195 filler characters.
        body.replaceWithText (head + juce::String::repeatedString ("x", (int) (size - head.length() - 2)) + "\"}");
        // The test turns on a single byte, so the size on disk is checked before it is used.
        ASSERT_EQ (body.getSize(), size);
        server.setReply ("catalogue", test::jsonOf (("{\"status\":200,\"body_file\":" + juce::JSON::toString (body.getFullPathName()) + "}").toRawUTF8()));
        std::vector<catalogue::Pack> packs;
        EXPECT_EQ (BackendLibraryService (test::settingsFor (server)).fetchCatalogue (packs).getErrorMessage(), juce::String (error));
    }
}

TEST_F (LibraryServiceTest, PicturesComeOnlyFromTheImageHost)
{
    const auto picture = folder.path().getChildFile ("picture.png");
    picture.replaceWithText ("PNGBYTES");
    server.setReply ("file:cover.png", test::fileReply (picture));
    const auto empty = folder.path().getChildFile ("empty.png");
    empty.create();
    server.setReply ("file:empty.png", test::fileReply (empty));

    struct Case
    {
        const char* name;
        juce::String address;
        const char* error;
    };
    const auto base = server.fileAddress ("");
    // The "another host" row changes nothing but the spelling of the host, which shows that it is
    // compared as text and not by where it leads. Addresses that fail this check give "NO
    // PICTURE", while those that pass it and then fail get a message about the picture itself.
    const Case cases[] = {
        { "from the image host", base + "cover.png", "" },
        { "empty body", base + "empty.png", "THE PICTURE COULD NOT BE READ" },
        { "missing", base + "gone.png", "THE PICTURE COULD NOT BE REACHED" },
        { "another host", base.replace ("127.0.0.1", "localhost") + "cover.png", "NO PICTURE" },
        { "plain http", base.replace ("https:", "http:") + "cover.png", "NO PICTURE" },
        { "no address", "", "NO PICTURE" },
    };
    auto settings = test::settingsFor (server);
    // Cuts the port out of the server's address, since the configured host has to include it for
    // the test server to match.
    settings.imageHost = "127.0.0.1:" + base.fromFirstOccurrenceOf ("127.0.0.1:", false, false).upToFirstOccurrenceOf ("/", false, false);
    BackendLibraryService service (settings);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        catalogue::Pack entry;
        entry.packId = "p";
        entry.image = c.address;
        // Each row has its own target, so a picture saved by an earlier row cannot pass for a
        // later one. The Covers folder is not made here; fetchPicture has to create it.
        const auto target = folder.path().getChildFile ("Covers").getChildFile (juce::String (c.name) + ".img");
        EXPECT_EQ (service.fetchPicture (entry, target).getErrorMessage(), juce::String (c.error));
        // A failed fetch must leave no file behind, not even an empty one.
        EXPECT_EQ (target.existsAsFile(), juce::String (c.error).isEmpty());
    }
    EXPECT_EQ (folder.path().getChildFile ("Covers").getChildFile ("from the image host.img").loadFileAsString(), "PNGBYTES");
    const auto fetched = test::requestsFor (server, "file:cover.png");
    ASSERT_EQ (fetched.size(), 1);
    // The addresses in the table have no query, so the width was added by the service.
    EXPECT_EQ (fetched[0]["query"].toString(), "width=512");
    EXPECT_TRUE (test::requestsFor (server, "file:empty.png").size() == 1);
}

TEST (ImageAddress, HostMustMatchWithoutAPort)
{
    // Letter case in the host is ignored. A port is refused when the configured host names none,
    // and so are a query directly after the host and a backslash in the path.
    EXPECT_TRUE (isImageAddress ("https://Images.Example.com/p/1.jpg", "images.example.com"));
    EXPECT_FALSE (isImageAddress ("https://images.example.com:444/p/1.jpg", "images.example.com"));
    EXPECT_FALSE (isImageAddress ("https://images.example.com?x=1", "images.example.com"));
    EXPECT_FALSE (isImageAddress ("https://images.example.com/a\\b", "images.example.com"));
}

TEST_F (LibraryServiceTest, PackAddressRepliesAndResumeRangesAreChecked)
{
    const auto data = folder.path().getChildFile ("data.bin");
    juce::MemoryBlock bytes (3000);
    // The pattern repeats every 256 bytes, and 1000 is no multiple of 256, so a resumed download
    // that began at the start would differ at once: byte 1000 is 88 (7000 mod 256) and byte 0 is
    // 0.
    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = (char) (i * 7);
    data.replaceWithData (bytes.getData(), bytes.getSize());
    server.setReply ("file:pack.bin", test::fileReply (data));
    // Three servers that misbehave: one answers a range request with the whole file, one
    // redirects, and one claims a partial reply whose Content-Range starts at 0 instead of the
    // offset asked for.
    server.setReply ("file:whole.bin", test::fileReply (data, R"({"ignore_range":true})"));
    server.setReply ("file:moved.bin", test::jsonOf (R"({"status":302,"body":"","headers":{"Location":"https://127.0.0.1:1/elsewhere"}})"));
    server.setReply ("file:wrongpart.bin", test::fileReply (data, R"({"status":206,"ignore_range":true,"headers":{"Content-Range":"bytes 0-2999/3000"}})"));

    struct Case
    {
        const char* name;
        int status;
        juce::String url;
        juce::int64 offset;
        const char* error;
    };
    // Adds a recognisable signature to the address, which the log check at the end searches for.
    const auto signed_ = [&] (const char* name) { return server.fileAddress (name) + "?X-Signature=s3cr3t"; };
    // The status belongs to the "pack-url" reply, not to the file, so rows with 401, 429 or 500
    // end before an address is used. Offset 3000 lies just past a file whose last byte is 2999, so
    // nothing is left to resume and the message is the one for a server that sends the whole file.
    // The last row begins with the permitted host's text, so the comparison has to cover the whole
    // host.
    const Case cases[] = {
        { "fresh", 200, signed_ ("pack.bin"), 0, "" },
        { "resumed", 200, signed_ ("pack.bin"), 1000, "" },
        { "resume answered whole", 200, signed_ ("whole.bin"), 1000, "THE SERVER COULD NOT RESUME THIS DOWNLOAD. CANCEL IT AND SYNC AGAIN" },
        { "resume from the wrong byte", 200, signed_ ("wrongpart.bin"), 1000, "THE SERVER RETURNED THE WRONG PART OF THE DOWNLOAD" },
        { "past the end", 200, signed_ ("pack.bin"), 3000, "THE SERVER COULD NOT RESUME THIS DOWNLOAD. CANCEL IT AND SYNC AGAIN" },
        { "not signed in", 401, signed_ ("pack.bin"), 0, "SIGN IN TO DOWNLOAD IT" },
        { "busy", 429, signed_ ("pack.bin"), 0, "THE LIBRARY IS BUSY. IT WILL TRY AGAIN SHORTLY" },
        { "server error", 500, signed_ ("pack.bin"), 0, "COULD NOT PREPARE THE DOWNLOAD. TRY AGAIN" },
        { "plain http", 200, signed_ ("pack.bin").replace ("https:", "http:"), 0, "THE DOWNLOAD ADDRESS IS INVALID" },
        { "no address", 200, "", 0, "THE DOWNLOAD ADDRESS IS INVALID" },
        { "missing file", 200, signed_ ("gone.bin"), 0, "THE SERVER REFUSED THE DOWNLOAD (404). TRY AGAIN" },
        { "moved", 200, signed_ ("moved.bin"), 0, "THE SERVER REFUSED THE DOWNLOAD (302). TRY AGAIN" },
        { "user-info", 200, signed_ ("pack.bin").replace ("https://", "https://user:pw@"), 0, "THE DOWNLOAD ADDRESS IS INVALID" },
        { "a host not on the list", 200, signed_ ("pack.bin").replace (server.host(), "localhost:" + server.host().fromLastOccurrenceOf (":", false, false)), 0,
          "THE DOWNLOAD ADDRESS IS INVALID" },
        { "a host that only begins like one", 200, signed_ ("pack.bin").replace (server.host(), server.host() + ".evil.example"), 0,
          "THE DOWNLOAD ADDRESS IS INVALID" },
    };
    // Remembers the process's own log so that the end of the test can show it did not grow.
    const auto ownLog = diagnostics::DiagnosticsLog::instance().file();
    const auto before = ownLog.loadFileAsString();
    diagnostics::DiagnosticsLog log (folder.path().getChildFile ("diagnostics.log"));
    BackendLibraryService service (test::settingsFor (server), "sha256:device", log);
    catalogue::Pack entry;
    entry.packId = "test.pack";
    entry.version = "2.1";
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto reply = test::jsonOf ("{}");
        // The "no address" row thus gets an object without a url property, not one with an empty
        // url.
        if (c.url.isNotEmpty())
            reply.getDynamicObject()->setProperty ("url", c.url);
        server.reply ("pack-url", c.status, reply);
        juce::String error;
        auto stream = service.openPackDownload (entry, c.offset, error);
        EXPECT_EQ (error, juce::String (c.error));
        // A stream and an error exclude each other: exactly one of them comes back.
        ASSERT_EQ (stream != nullptr, error.isEmpty());
        if (stream != nullptr)
        {
            juce::MemoryBlock got;
            stream->readIntoMemoryBlock (got);
            // A resumed stream delivers just the rest: from offset 1000 of 3000 bytes, the last
            // 2000. It refuses to seek, so starting over needs a new download.
            EXPECT_EQ (got, juce::MemoryBlock (bytes.begin() + c.offset, bytes.getSize() - (size_t) c.offset));
            EXPECT_FALSE (stream->setPosition (0));
        }
    }
    const auto asked = test::requestsFor (server, "pack-url");
    ASSERT_FALSE (asked.isEmpty());
    EXPECT_EQ (asked[0]["body"]["pack_id"].toString(), "test.pack");
    EXPECT_EQ (asked[0]["body"]["version"].toString(), "2.1");
    EXPECT_EQ (asked[0]["body"]["fingerprint"].toString(), "sha256:device");
    EXPECT_EQ (asked[0]["body"]["platform"].toString(), platform::platformId());
    // With no token set, the property is absent instead of empty. This counts on other tests
    // clearing the token they set.
    EXPECT_FALSE (asked[0]["body"].hasProperty ("device_token"));
    // Requests are kept in table order, so index 0 is the "fresh" row and index 1 the "resumed"
    // one. Inserting a pack.bin row that reaches the server ahead of them would shift the indexes
    // used below.
    const auto gets = test::requestsFor (server, "file:pack.bin");
    ASSERT_GE (gets.size(), 2);
    for (const auto& g : gets)
        EXPECT_FALSE (g["headers"].hasProperty ("Authorization")) << "user-info is never sent as credentials";
    EXPECT_FALSE (gets[0]["headers"].hasProperty ("Range"));
    EXPECT_FALSE (gets[0]["headers"].hasProperty ("apikey"));
    EXPECT_EQ (gets[1]["headers"]["Range"].toString(), "bytes=1000-");
    // The refused downloads were logged without their signatures, in the log the service was
    // given and not in the process's own.
    const auto logged = log.file().loadFileAsString();
    // Finding the file name proves that the refusal was logged, without which the missing
    // signature would prove nothing.
    EXPECT_TRUE (logged.contains ("whole.bin"));
    EXPECT_FALSE (logged.contains ("s3cr3t"));
    EXPECT_EQ (ownLog.loadFileAsString(), before);
}

TEST_F (LibraryServiceTest, PackDownloadsCarryTheTokenOfASignInMadeAfterTheServiceStarted)
{
    // A 401 ends the call after its first step, so just the request body matters and no file has
    // to be served.
    server.reply ("pack-url", 401, test::jsonOf ("{}"));
    BackendLibraryService service (test::settingsFor (server), "sha256:device");
    juce::String error;
    // Set after the service was built, so the token has to be looked up at each download and not
    // kept from construction.
    online::setCurrentDeviceToken ("token-after-start");
    EXPECT_EQ (service.openPackDownload ({}, 0, error), nullptr);
    // The token is shared by the process and must be cleared for later tests. The check above is
    // an EXPECT so that a failure still reaches this line.
    online::setCurrentDeviceToken ({});
    const auto asked = test::requestsFor (server, "pack-url");
    ASSERT_EQ (asked.size(), 1);
    EXPECT_EQ (asked[0]["body"]["device_token"].toString(), "token-after-start");
}

TEST_F (LibraryServiceTest, CancelStopsAnOpenDownloadAndRefusesNewOnes)
{
    const auto data = folder.path().getChildFile ("big.bin");
    // 8 << 20 is 8388608 bytes, so a first read of at most 1024 leaves nearly all of the body
    // outstanding when cancel is called.
    juce::MemoryBlock bytes (8 << 20);
    data.replaceWithData (bytes.getData(), bytes.getSize());
    server.setReply ("file:big.bin", test::fileReply (data));
    server.reply ("pack-url", 200, test::jsonOf (("{\"url\":\"" + server.fileAddress ("big.bin") + "\"}").toRawUTF8()));
    BackendLibraryService service (test::settingsFor (server));
    juce::String error;
    auto stream = service.openPackDownload ({}, 0, error);
    ASSERT_NE (stream, nullptr);
    char block[1024];
    EXPECT_GT (stream->read (block, sizeof (block)), 0);
    service.cancel();
    // A cancelled stream answers 0, as at the end of a body, and not a negative error value.
    EXPECT_EQ (stream->read (block, sizeof (block)), 0);
    stream.reset();
    // Cancelling is lasting: the server would still hand out the address, but this service accepts
    // no further downloads or catalogue fetches, and reports them with the ordinary failure
    // messages.
    EXPECT_EQ (service.openPackDownload ({}, 0, error), nullptr);
    EXPECT_EQ (error, "COULD NOT PREPARE THE DOWNLOAD. TRY AGAIN");
    std::vector<catalogue::Pack> packs;
    EXPECT_EQ (service.fetchCatalogue (packs).getErrorMessage(), "YOU'RE OFFLINE. YOUR INSTALLED SOUNDS ARE READY TO USE");
}
