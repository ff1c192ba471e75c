/*
 * Drives BackendSession against a local HTTPS test server and checks its update checks, the
 * identity it adds to requests, its delivery timer and its shutdown. Replies come back through the
 * message loop, so the tests pump that loop until a condition holds or a time limit passes. The
 * time of the last update check lives in the saved AppSettings, outside the session; the fixture
 * resets it, and a changed value tells a test that a reply was handled.
 */
#include "OnlineFixtures.h"
#include "core/AppSettings.h"
#include "online/BackendSession.h"
#include "online/DeviceToken.h"

using namespace dusker;

namespace
{
class BackendSessionTest : public ::testing::Test
{
protected:
    // The saved time outlasts a test, so it goes back to zero here; otherwise one test's check
    // could keep the next from making its own.
    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());
        setLastCheck (0);
    }

    // The session comes back unstarted, so a test can prepare settings and replies first and then
    // choose between start and checkForUpdates.
    std::unique_ptr<BackendSession> makeSession (bool scanner = false)
    {
        BackendSession::Options o;
        o.settings = test::settingsFor (server);
        o.fingerprint = "sha256:test-device";
        o.scannerHost = scanner;
        return std::make_unique<BackendSession> (o);
    }

    // Loads, changes one field and saves, which keeps the other settings. ASSERT_TRUE needs a
    // function returning void, and on failure it leaves only this helper, not the calling test.
    static void setLastCheck (juce::int64 when)
    {
        auto s = AppSettings::load();
        s.lastUpdateCheck = when;
        ASSERT_TRUE (s.save());
    }

    // Counts from the start of the test's server, so tests with several rounds compare the count
    // before and after.
    int versionRequests() const { return test::requestsFor (server, "version").size(); }

    testsupport::HttpsTestServer server;
};
} // namespace

// The running version is 0.0.11 beta 14. The release 0.0.11 ranks above it, the same beta and
// 0.0.10 do not. An update becomes required when it is critical or when the running version is
// below min_supported_version, but only if its download address is accepted.
TEST_F (BackendSessionTest, UpdateRepliesAreComparedWithTheRunningVersion)
{
    struct Case
    {
        const char* name;
        juce::var reply;
        const char* latest; // empty: no update offered
        bool required;
        // Follows from latest unless a case overrides it. The cases with a refused address pass
        // false: a newer version exists but cannot be offered, so the user must not be told that
        // theirs is the latest.
        bool upToDate = juce::String (latest).isEmpty();
    };
    const Case cases[] = {
        { "release after the beta", test::jsonOf (R"({"version":"0.0.11","url":"https://quorrelaudio.com/get"})"), "0.0.11", false },
        { "the running version", test::jsonOf (R"({"version":"0.0.11 beta 14","url":"https://quorrelaudio.com/get"})"), "", false },
        { "an older version", test::jsonOf (R"({"version":"0.0.10","url":"https://quorrelaudio.com/get"})"), "", false },
        { "critical", test::jsonOf (R"({"version":"0.0.12","url":"https://quorrelaudio.com/get","critical":true,"notes":"fixes"})"), "0.0.12", true },
        { "below the supported minimum", test::jsonOf (R"({"version":"0.0.12","url":"https://quorrelaudio.com/a","min_supported_version":"0.0.12"})"), "0.0.12", true },
        { "unsafe address", test::jsonOf (R"({"version":"0.0.12","url":"http://quorrelaudio.com/get"})"), "", false, false },
        { "address on another host", test::jsonOf (R"({"version":"0.0.12","url":"https://quorrelaudio.com.example/get"})"), "", false, false },
        { "critical, on another host", test::jsonOf (R"({"version":"0.0.12","url":"https://elsewhere.example/get","critical":true})"), "", false, false },
        { "not json", juce::var ("maybe"), "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Needed in each round: the wait below looks for a time above zero and would otherwise end
        // at once on the time saved by the round before.
        setLastCheck (0);
        server.reply ("version", 200, c.reply);
        auto session = makeSession();
        session->checkForUpdates(); // starts the session, which checks: the last check is long ago
        // The reply is handled in one go on the message thread, the check's time saved first.
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return AppSettings::load().lastUpdateCheck > 0; }, 8000));
        const auto status = session->updateStatus();
        EXPECT_EQ (status.latestVersion, juce::String (c.latest));
        EXPECT_EQ (status.updateRequired, c.required);
        EXPECT_EQ (status.message, juce::String (c.upToDate ? "You're using the latest available version." : ""));
        // Compares two truths, so an address has to be present exactly when a version is offered.
        EXPECT_EQ (status.downloadUrl.startsWith ("https://quorrelaudio.com/"), juce::String (c.latest).isNotEmpty());
        // A time within the last minute shows that the clock was saved and not just some value
        // above zero.
        EXPECT_GT (AppSettings::load().lastUpdateCheck, juce::Time::currentTimeMillis() - 60000);
    }
    const auto asked = test::requestsFor (server, "version");
    ASSERT_FALSE (asked.isEmpty());
    EXPECT_EQ (asked[0]["method"].toString(), "GET");
    // The channel is stable even though the running version is a beta.
    EXPECT_EQ (asked[0]["query"].toString(), "platform=" + platform::platformId() + "&channel=stable");
}

// With an empty host list no address can be accepted, so even a critical update cannot be offered.
// The check still finishes and saves its time, but the message must not claim the user is up to
// date.
TEST_F (BackendSessionTest, AnUpdateWithNoDownloadHostsIsNeverCalledTheLatest)
{
    server.reply ("version", 200, test::jsonOf (R"({"version":"0.0.12","url":"https://quorrelaudio.com/get","critical":true})"));
    BackendSession::Options o;
    o.settings = test::settingsFor (server);
    o.settings.downloadHosts.clear();
    o.fingerprint = "sha256:test-device";
    BackendSession session (o);
    session.checkForUpdates();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return AppSettings::load().lastUpdateCheck > 0; }, 8000));
    const auto status = session.updateStatus();
    EXPECT_TRUE (status.latestVersion.isEmpty());
    EXPECT_NE (status.message, "You're using the latest available version.");
}

// Starting a session checks by itself only when the last check is old enough, while asking by hand
// always sends a request. A scanner host does not start at all, however old the last check is.
TEST_F (BackendSessionTest, TheFirstStartChecksOnlyAfterTwelveHours)
{
    server.reply ("version", 200, test::jsonOf (R"({"version":"0.0.10"})"));
    // 12 x 60 x 60 x 1000 milliseconds.
    const auto twelveHours = (juce::int64) 43200000;
    struct Case
    {
        const char* name;
        juce::int64 age;
        bool scanner;
        int requests;
    };
    // The two seconds either side of the limit leave room for the time that passes between saving
    // the age and calling start.
    const Case cases[] = {
        { "just over twelve hours", twelveHours + 2000, false, 1 },
        { "just under twelve hours", twelveHours - 2000, false, 0 },
        { "a plug-in scanner", twelveHours * 10, true, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setLastCheck (juce::Time::currentTimeMillis() - c.age);
        const auto before = versionRequests();
        auto session = makeSession (c.scanner);
        session->start();
        session->start(); // later calls do nothing
        EXPECT_EQ (session->isStarted(), ! c.scanner);
        // The result is left unchecked on purpose: where no request is expected this simply runs
        // for 600 ms, giving a wrong request time to show up before the count is compared.
        testsupport::runMessageLoopUntil ([&] { return session->updateStatus().message.isNotEmpty(); }, c.requests > 0 ? 8000 : 600);
        EXPECT_EQ (versionRequests() - before, c.requests);
    }
    // Asked for by hand, a started session checks whatever the time.
    setLastCheck (juce::Time::currentTimeMillis());
    auto session = makeSession();
    session->start();
    // Taken after start, so the two expected requests are those of the two calls below; they are
    // not merged into one.
    const auto before = versionRequests();
    session->checkForUpdates();
    session->checkForUpdates();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return versionRequests() - before == 2; }, 8000));
}

// The body names a much newer version, but the 500 means it is not read. The saved time stays at
// zero, so a failure does not count as a check.
TEST_F (BackendSessionTest, AFailedCheckChangesNothing)
{
    server.reply ("version", 500, test::jsonOf (R"({"version":"9.0","url":"https://quorrelaudio.com/"})"));
    auto session = makeSession();
    session->checkForUpdates();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return versionRequests() == 1; }, 8000));
    // The server sees the request before the session has its answer. This condition never holds,
    // so the loop runs the full 300 ms and the failure can be handled.
    testsupport::runMessageLoopUntil ([] { return false; }, 300);
    EXPECT_EQ (AppSettings::load().lastUpdateCheck, 0);
    EXPECT_EQ (session->updateStatus().message, "");
}

// The session adds its identity to the caller's body and wins over it: client_id arrives as
// "tolva", not "other". A crash report carries the fingerprint and platform but no device token.
TEST_F (BackendSessionTest, RequestsCarryTheDeviceIdentity)
{
    server.reply ("support-request", 200, test::jsonOf (R"({"reference":"R1"})"));
    server.reply ("crash-report", 200, test::jsonOf (R"({"stored":true})"));
    auto session = makeSession();
    // Set after the session was made, so the token has to be looked up when a request is sent.
    online::setCurrentDeviceToken ("device-token-1");
    int answered = 0;
    HttpResult support;
    session->onlineRequest ("support-request", test::jsonOf (R"({"topic":"help","client_id":"other"})"),
                            [&] (const HttpResult& r) { support = r; ++answered; });
    session->onlineRequest ("crash-report", test::jsonOf (R"({"title":"x"})"), [&] (const HttpResult&) { ++answered; });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return answered == 2; }, 8000));
    EXPECT_TRUE (support.connected);
    EXPECT_EQ (support.json["reference"].toString(), "R1");

    const auto sent = test::requestsFor (server, "support-request");
    ASSERT_EQ (sent.size(), 1);
    EXPECT_EQ (sent[0]["body"]["device_token"].toString(), "device-token-1");
    EXPECT_EQ (sent[0]["body"]["fingerprint"].toString(), "sha256:test-device");
    EXPECT_EQ (sent[0]["body"]["client_id"].toString(), "tolva");
    EXPECT_EQ (sent[0]["body"]["product_id"].toString(), "tolva");
    EXPECT_EQ (sent[0]["body"]["app_version"].toString(), "0.0.11 beta 14");
    EXPECT_EQ (sent[0]["body"]["platform"].toString(), platform::platformId());
    const auto crash = test::requestsFor (server, "crash-report");
    ASSERT_EQ (crash.size(), 1);
    EXPECT_FALSE (crash[0]["body"].hasProperty ("device_token"));
    EXPECT_EQ (crash[0]["body"]["fingerprint"].toString(), "sha256:test-device");
    EXPECT_EQ (crash[0]["body"]["platform"].toString(), platform::platformId());
    // The token does not belong to the session and would outlive it, so it is cleared for the
    // tests that follow.
    online::setCurrentDeviceToken ({});
}

// An idle session keeps no timer waking the message thread: it delivers only while a request,
// answered or failed, is still out.
TEST_F (BackendSessionTest, TheDeliveryTimerRunsOnlyWhileARequestIsOut)
{
    // The 300 ms delay keeps the request out while isDelivering is checked.
    server.reply ("support-request", 200, test::jsonOf ("{}"), 300);
    server.reply ("version", 500, test::jsonOf ("{}"));
    auto session = makeSession();
    EXPECT_FALSE (session->isDelivering());
    bool answered = false;
    session->onlineRequest ("support-request", test::jsonOf ("{}"), [&] (const HttpResult&) { answered = true; });
    EXPECT_TRUE (session->isDelivering());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return answered; }, 8000));
    EXPECT_FALSE (session->isDelivering());

    // A check that fails delivers nothing, and the timer still stops.
    session->checkForUpdates();
    EXPECT_TRUE (session->isDelivering());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! session->isDelivering(); }, 8000));
    // One request in total: the support request set off no update check, and the failed check was
    // not repeated.
    EXPECT_EQ (versionRequests(), 1);
}

// Shutdown neither waits for a slow reply nor delivers it, and a request made afterwards is
// dropped without a callback. That differs from having no connection, where the completion does
// run and reports it.
TEST_F (BackendSessionTest, ShutdownDropsRepliesStillOnTheirWay)
{
    server.reply ("support-request", 200, test::jsonOf ("{}"), 5000);
    auto session = makeSession();
    bool called = false;
    session->onlineRequest ("support-request", test::jsonOf ("{}"), [&] (const HttpResult&) { called = true; });
    // Waits until the server has the request, so shutdown meets one that is really in progress;
    // its reply is due after five seconds, and shutdown has to return within two.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return test::requestsFor (server, "support-request").size() == 1; }, 8000));
    const auto started = juce::Time::getMillisecondCounter();
    session->shutdown();
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 2000u);
    session->onlineRequest ("support-request", test::jsonOf ("{}"), [&] (const HttpResult&) { called = true; });
    testsupport::runMessageLoopUntil ([] { return false; }, 200);
    EXPECT_FALSE (called);

    // Offline: the completion hears of it.
    BackendSession::Options o;
    o.settings = test::settingsFor (server);
    o.settings.baseAddress = "https://127.0.0.1:9";
    BackendSession offline (o);
    HttpResult reply;
    // Starts as true, so the false checked below can only come from the callback.
    reply.connected = true;
    bool heard = false;
    offline.onlineRequest ("support-request", test::jsonOf ("{}"), [&] (const HttpResult& r) { reply = r; heard = true; });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return heard; }, 8000));
    EXPECT_FALSE (reply.connected);
    EXPECT_EQ (reply.status, 0);
}
