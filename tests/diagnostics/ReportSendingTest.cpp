#include <gtest/gtest.h>
#include "HttpsTestServer.h"
#include "LogLines.h"
#include "MessageLoop.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/HttpsReportChannel.h"
#include "diagnostics/ReportSending.h"

using namespace dusker;
using namespace dusker::diagnostics;

namespace
{
class ReportSendingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());
        // The process's log keeps the folder it chose first, which an earlier suite may have removed.
        logFile.getParentDirectory().createDirectory();
    }

    std::unique_ptr<HttpsReportChannel> makeChannel (const juce::String& fingerprint = {}, bool trustServer = true)
    {
        HttpsReportChannel::Settings s;
        s.baseAddress = server.baseAddress() + "/";
        s.apiKey = "pk_test";
        s.deviceFingerprint = fingerprint;
        if (trustServer)
            s.trustedCertificate = server.certificate();
        return std::make_unique<HttpsReportChannel> (s);
    }

    struct Result
    {
        bool done = false, delivered = false;
        juce::String reference;
    };

    SendCompletion into (Result& r)
    {
        return [&r] (bool delivered, const juce::String& reference) { r = { true, delivered, reference }; };
    }

    int linesWith (const char* text) const
    {
        int n = 0;
        for (const auto& line : test::logLines (logFile))
            n += line.contains (text) ? 1 : 0;
        return n;
    }
    int sentLines() const { return linesWith ("crash report sent ("); }
    int unsentLines() const { return linesWith ("crash report not sent ("); }

    testsupport::HttpsTestServer server;
    juce::File logFile = DiagnosticsLog::instance().file();
};

juce::var json (const char* text)
{
    return juce::JSON::parse (text);
}
} // namespace

TEST_F (ReportSendingTest, CrashReportRepliesGiveTheOutcomeAndTheShortReference)
{
    struct Case
    {
        const char* name;
        int status;
        const char* reply;
        bool delivered;
        const char* reference;
    };
    const Case cases[] = {
        { "stored with a reference", 200, R"({"stored":true,"reference":"3f2a9c1e-77b0-4c1d-9e2f-0a1b2c3d4e5f"})", true, "3F2A9C1E" },
        { "stored with a short ref", 201, R"({"stored":true,"ref":"  x9-z7 "})", true, "97" },
        { "rate limited", 200, R"({"stored":false,"reason":"rate_limited"})", true, "" },
        { "not stored", 200, R"({"stored":false})", false, "" },
        { "rate limited with 429", 429, R"({"reason":"rate_limited"})", false, "" },
        { "not json", 200, "stored", false, "" },
    };
    auto channel = makeChannel();
    CrashReport report;
    report.outcome = outcomeFreeze;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto parsed = json (c.reply);
        server.reply ("crash-report", c.status, parsed.isVoid() ? juce::var (c.reply) : parsed);
        const int sentBefore = sentLines(), unsentBefore = unsentLines();
        Result r;
        sendCrashReport (*channel, report, into (r));
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return r.done; }, 15000));
        EXPECT_EQ (r.delivered, c.delivered);
        EXPECT_EQ (r.reference, c.reference);
        // The log says what became of it, once the answer is in.
        EXPECT_EQ (sentLines(), sentBefore + (c.delivered ? 1 : 0));
        EXPECT_EQ (unsentLines(), unsentBefore + (c.delivered ? 0 : 1));
    }
    EXPECT_TRUE (test::logLines (logFile).joinIntoString ("\n").contains ("crash report sent (freeze)"));
}

TEST_F (ReportSendingTest, SupportRequestsSayOnlyWhatTheUserAgreedTo)
{
    struct Case
    {
        const char* name;
        int topic;
        bool diagnostics;
        int status;
        const char* wireTopic;
        bool delivered;
    };
    const Case cases[] = {
        { "below the list", -1, false, 201, "help", true },
        { "beyond the list", 9, true, 500, "delete-account", false },
    };
    auto channel = makeChannel ("sha256:abcd");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.reply ("support-request", c.status, json (R"({"reference":"Ref-12ab"})"));
        Result r;
        sendSupportRequest (*channel, c.topic, "  the pads are quiet  ", c.diagnostics, into (r));
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return r.done; }, 15000));
        EXPECT_EQ (r.delivered, c.delivered);
        EXPECT_EQ (r.reference, "Ref-12ab"); // passed on as the backend wrote it
        const auto request = server.requests().getLast();
        const auto body = request["body"];
        EXPECT_EQ (request["function"].toString(), "support-request");
        EXPECT_EQ (request["headers"]["apikey"].toString(), "pk_test");
        EXPECT_EQ (body["topic"].toString(), c.wireTopic);
        EXPECT_EQ (body["message"].toString(), "the pads are quiet");
        EXPECT_EQ ((bool) body["include_diagnostics"], c.diagnostics);
        EXPECT_EQ (body.hasProperty ("diagnostics"), c.diagnostics);
        EXPECT_EQ (body["fingerprint"].toString(), "sha256:abcd");
    }
    EXPECT_EQ (supportTopicNames(), (juce::StringArray { "General help", "Report a bug", "Export my data", "Delete my account" }));
}

TEST_F (ReportSendingTest, TheCrashReportSentIsTheOneReviewed)
{
    server.reply ("crash-report", 200, json (R"({"stored":true,"ref":"ab12"})"));
    auto channel = makeChannel ("sha256:feed");
    for (const bool withDevice : { false, true })
    {
        SCOPED_TRACE (withDevice ? "device ID shown" : "device ID not included");
        CrashReport report;
        report.appVersion = "0.0.11 beta 14";
        report.os = "Linux";
        report.breadcrumbs = "line\n";
        report.deviceId = withDevice ? channel->fingerprint() : juce::String();
        Result r;
        sendCrashReport (*channel, report, into (r));
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return r.done; }, 15000));
        const auto body = server.requests().getLast()["body"];
        EXPECT_EQ (report.describe().contains ("Device ID sha256:feed"), withDevice);
        EXPECT_EQ (body.hasProperty ("fingerprint"), withDevice);
        EXPECT_FALSE (body.hasProperty ("device_token"));
        EXPECT_EQ (body["breadcrumbs"].toString(), "line\n");
        EXPECT_EQ (body["outcome"].toString(), "manual");
    }
}

TEST_F (ReportSendingTest, OnlyTheTrustedCertificateIsAcceptedAndShutdownDoesNotWait)
{
    server.reply ("crash-report", 200, json (R"({"stored":true,"ref":"ab12"})"));
    {
        // The system's store does not know the test server's certificate: no connection.
        auto strict = makeChannel ({}, false);
        Result r;
        const int unsentBefore = linesWith ("): no service answered");
        sendCrashReport (*strict, {}, into (r));
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return r.done; }, 15000));
        EXPECT_FALSE (r.delivered);
        EXPECT_EQ (linesWith ("): no service answered"), unsentBefore + 1) << "a report that went nowhere is not logged as sent";
    }

    server.reply ("crash-report", 200, json (R"({"stored":true})"), 20000);
    const int before = server.requests().size();
    auto channel = makeChannel();
    Result r;
    sendCrashReport (*channel, {}, into (r));
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return server.requests().size() > before; }, 15000));
    const auto start = juce::Time::getMillisecondCounterHiRes();
    channel.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
    testsupport::runMessageLoopUntil ([] { return false; }, 100);
    EXPECT_FALSE (r.done); // nothing runs once the channel is gone
}
