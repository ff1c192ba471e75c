/*
 * Drives the HTTP client against a local HTTPS test server and checks two address helpers on plain
 * strings. The client tests set a named reply on the server, with a delay where timing matters,
 * send requests through a client built from settings for that server, then check the result and,
 * in some, the requests the server recorded. A failed connection shows as connected being false,
 * whether it came from a timeout, a cancel, a closed port or an unknown certificate.
 */
#include "OnlineFixtures.h"
#include "online/BackendClient.h"
#include <thread>

using namespace dusker;
using namespace dusker::online;

namespace
{
// GoogleTest builds a new fixture for each test, so each has a server object of its own and
// replies set in one test do not reach the next.
class BackendClientTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (server.isRunning()); }

    // Header names are matched without regard to case, as HTTP treats them. A header that is
    // absent gives an empty string, which the check for a missing token relies on.
    juce::String headerOf (const juce::var& request, const juce::String& name)
    {
        if (auto* o = request["headers"].getDynamicObject())
            for (const auto& p : o->getProperties())
                if (p.name.toString().equalsIgnoreCase (name))
                    return p.value.toString();
        return {};
    }

    testsupport::HttpsTestServer server;
};
} // namespace

TEST_F (BackendClientTest, PostsCarryTheKeyTheCommonFieldsAndOnlyAGivenToken)
{
    auto settings = test::settingsFor (server);
    // The extra slashes meet a path that begins with one; the requests must still arrive under the
    // name echo.
    settings.baseAddress = server.baseAddress() + "//";
    BackendClient client (settings);
    server.reply ("echo", 200, test::jsonOf (R"({"ok":true})"));

    // This body brings its own platform, which must survive the adding of the common fields; the
    // empty object posted next gets the default one.
    const auto withToken = client.postJson ("/functions/v1/echo", test::jsonOf (R"({"platform":"mine","n":0.5})"), "tok");
    EXPECT_TRUE (withToken.connected);
    EXPECT_EQ (withToken.status, 200);
    EXPECT_TRUE ((bool) withToken.json["ok"]);
    client.postJson ("/functions/v1/echo", test::jsonOf (R"({})"), {});
    client.postJson ("/functions/v1/echo", test::jsonOf (R"([1,2])"), {});

    const auto seen = test::requestsFor (server, "echo");
    ASSERT_EQ (seen.size(), 3);
    EXPECT_EQ (headerOf (seen[0], "apikey"), "pk_test_key");
    EXPECT_EQ (headerOf (seen[0], "Authorization"), "Bearer tok");
    EXPECT_EQ (headerOf (seen[0], "Content-Type"), "application/json");
    EXPECT_EQ (seen[0]["body"]["platform"].toString(), "mine");
    EXPECT_EQ (seen[0]["body"]["app_version"].toString(), "0.0.11 beta 14");
    EXPECT_TRUE (seen[0]["body"].hasProperty ("os"));
    EXPECT_EQ ((double) seen[0]["body"]["n"], 0.5);
    EXPECT_EQ (headerOf (seen[1], "Authorization"), "");
    EXPECT_EQ (seen[1]["body"]["platform"].toString(), platform::platformId());
    EXPECT_TRUE (seen[2]["body"].isArray()); // not an object: sent unchanged
    EXPECT_EQ (seen[2]["body"].size(), 2);
}

TEST_F (BackendClientTest, ReplyBodiesAreParsedUpToTheLimitWhateverTheStatus)
{
    struct Case
    {
        const char* name;
        int status;
        juce::String body;
        bool parsed;
    };
    // The wrapping takes 8 characters, so the body is exactly length bytes long: 262144 gives
    // 262136 letters between the quotes.
    const auto quoted = [] (int length) { return "{\"a\":\"" + juce::String::repeatedString ("a", length - 8) + "\"}"; };
    const Case cases[] = {
        { "exactly at the limit", 200, quoted (262144), true },
        { "one byte over", 200, quoted (262145), false },
        { "server error with json", 500, R"({"error":"boom"})", true },
        { "not json", 200, "hello", false },
        { "redirect is returned as it is", 302, "{}", true },
    };
    BackendClient client (test::settingsFor (server));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.reply ("sized", c.status, c.body);
        const auto r = client.get ("sized");
        EXPECT_TRUE (r.connected);
        EXPECT_EQ (r.status, c.status);
        // A body that was not parsed shows only as a void json; connected and status are still
        // filled in.
        EXPECT_EQ (! r.json.isVoid(), c.parsed);
    }
}

TEST_F (BackendClientTest, CancelEndsEveryRequestInFlightAndRefusesLaterOnes)
{
    // The reply waits 8 seconds and the client would wait 20, so only the cancel can end the
    // requests within the 5 seconds checked below.
    server.reply ("slow", 200, test::jsonOf ("{}"), 8000);
    BackendClient client (test::settingsFor (server, 20000));
    HttpResult results[3];
    std::vector<std::thread> threads;
    const auto started = juce::Time::getMillisecondCounter();
    for (auto& r : results)
        threads.emplace_back ([&client, &r] { r = client.get ("slow"); });
    // Cancelling waits until the server has recorded all three requests, so that they are truly in
    // flight and not refused before they start.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return test::requestsFor (server, "slow").size() == 3; }, 5000));
    client.cancel();
    client.cancel();
    for (auto& t : threads)
        t.join();
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 5000u);
    for (const auto& r : results)
    {
        EXPECT_FALSE (r.connected);
        EXPECT_EQ (r.status, 0);
    }
    EXPECT_FALSE (client.get ("slow").connected);
    EXPECT_FALSE (client.postJson ("/functions/v1/slow", juce::var(), {}).connected);
    // The count is still three, so the two late calls were refused without reaching the server.
    EXPECT_EQ (test::requestsFor (server, "slow").size(), 3);
}

TEST_F (BackendClientTest, SilentServersAndClosedPortsGiveNoConnection)
{
    server.reply ("sleepy", 200, test::jsonOf ("{}"), 3000);
    // The client gives up after 400 ms; the 2500 ms bound lies below the reply's 3000 ms, so
    // waiting for the reply would fail.
    BackendClient client (test::settingsFor (server, 400));
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_FALSE (client.get ("sleepy").connected);
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 2500u);

    auto nowhere = test::settingsFor (server);
    nowhere.baseAddress = "https://127.0.0.1:9";
    EXPECT_FALSE (BackendClient (nowhere).get ("version").connected);

    auto untrusted = test::settingsFor (server);
    untrusted.trustedCertificate = juce::File(); // the system's store does not know the test server
    EXPECT_FALSE (BackendClient (untrusted).get ("sleepy").connected);
}

TEST (SafeDownloadUrl, AcceptsOnlyTheAllowedHostsExactly)
{
    const juce::StringArray hosts { "quorrelaudio.com", "downloads.quorrelaudio.com" };
    struct Case
    {
        const char* name;
        juce::String address;
        bool safe;
    };
    // The address before the repeated letters has 25 characters, so 2023 letters make 2048 in all,
    // the longest accepted. The further labels and user part cases begin with an allowed host, so
    // matching a prefix would not be enough.
    const Case cases[] = {
        { "host alone", "https://quorrelaudio.com", true },
        { "path", "https://quorrelaudio.com/get/tolva.exe", true },
        { "query", "https://downloads.quorrelaudio.com?v=2", true },
        { "fragment", "https://quorrelaudio.com#latest", true },
        { "further labels", "https://quorrelaudio.com.evil.example/x", false },
        { "port", "https://quorrelaudio.com:8443/x", false },
        { "plain http", "http://quorrelaudio.com/x", false },
        { "upper case host", "https://QuorrelAudio.com/x", false },
        { "user part", "https://quorrelaudio.com@evil.example/", false },
        { "space", "https://quorrelaudio.com/a b", false },
        { "quote", "https://quorrelaudio.com/a\"b", false },
        { "backslash", "https://quorrelaudio.com\\x", false },
        { "longest allowed", "https://quorrelaudio.com/" + juce::String::repeatedString ("a", 2048 - 25), true },
        { "one too long", "https://quorrelaudio.com/" + juce::String::repeatedString ("a", 2049 - 25), false },
        { "other host", "https://example.com/", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (isSafeDownloadUrl (c.address, hosts), c.safe);
    }
}

TEST (AddressForLogs, LeavesOutQueryAndFragment)
{
    EXPECT_EQ (withoutQuery ("https://cdn.example/p.pack?X-Sig=secret&t=1"), "https://cdn.example/p.pack");
    EXPECT_EQ (withoutQuery ("https://cdn.example/p.pack#k=secret"), "https://cdn.example/p.pack");
    EXPECT_EQ (withoutQuery ("https://cdn.example/p.pack"), "https://cdn.example/p.pack");
}
