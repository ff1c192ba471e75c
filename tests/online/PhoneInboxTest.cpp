/*
 * Runs PhoneInbox against a local HTTPS server and checks when it polls, what a listing puts on
 * disk and how finished kits are shown. Polling depends on a watch being held: taking one starts
 * it, and losing the last one clears what was known of the phone. One poll may send several
 * inbox-list requests, so polls and listings are counted apart. The kit test needs no watch, as it
 * fills the registry file directly.
 */
#include "OnlineFixtures.h"
#include "online/BackendInboxService.h"
#include "online/DeviceToken.h"
#include "online/PhoneInbox.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>

using namespace dusker;

namespace
{
// The number fills the first and last groups, so uuid (1) is 00000001-3333-4444-8555-000000000001.
// The same number gives the same id, which lets a test name an entry again.
juce::String uuid (int n) { return juce::String::formatted ("%08x-3333-4444-8555-%012x", n, n); }

class PhoneInboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // server.
        ASSERT_TRUE (server.isRunning());
        online::setCurrentDeviceToken ("token-1");
        server.reply ("inbox-ack", 200, test::jsonOf (R"({"result":"collected"})"));
        inbox.setFolder (data.path());
        inbox.useService (std::make_unique<online::BackendInboxService> (test::settingsFor (server)));
    }
    void TearDown() override
    {
        inbox.useService (nullptr);
        online::setCurrentDeviceToken ({});
    }

    int lists() const { return test::requestsFor (server, "inbox-list").size(); }

    bool waitForPolls (int n)
    {
        // Waiting for the count alone could return in the middle of a later poll. Requiring
        // polling to be false as well means nextPollMs, stopped and failures are read between
        // polls.
        return testsupport::runMessageLoopUntil ([&] { return inbox.status().polls >= n && ! inbox.status().polling; }, 10000);
    }

    juce::var recordingItem (int n)
    {
        const auto file = sources.path().getChildFile ("r" + juce::String (n) + ".wav");
        {
            // The inner block destroys the writer, which finishes the WAV header and closes the
            // file. Size and hash are taken after it; taken earlier, they would not match the file
            // that is served. 800 samples at 8000 Hz give the 0.1 seconds stated below.
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), 8000.0, 1, 16, {}, 0));
            juce::AudioBuffer<float> audio (1, 800);
            audio.clear();
            writer->writeFromAudioSampleBuffer (audio, 0, 800);
        }
        server.setReply ("file:" + file.getFileName(), test::fileReply (file));
        auto* o = new juce::DynamicObject();
        o->setProperty ("id", uuid (n));
        o->setProperty ("name", "Take " + juce::String (n));
        o->setProperty ("bytes", file.getSize());
        o->setProperty ("sha256", juce::SHA256 (file).toHexString());
        o->setProperty ("seconds", 0.1);
        o->setProperty ("sample_rate", 8000);
        o->setProperty ("channels", 1);
        o->setProperty ("url", server.fileAddress (file.getFileName()));
        // The var takes a counted reference to the object, so the raw pointer needs no delete.
        return juce::var (o);
    }

    testsupport::HttpsTestServer server;
    testsupport::TempFolder data, sources;
    PhoneInbox inbox;
};
} // namespace

TEST_F (PhoneInboxTest, NothingIsListedWithoutAWatch)
{
    server.reply ("inbox-list", 200, test::jsonOf (R"({"items":[]})"));
    EXPECT_TRUE (inbox.isConnected());
    EXPECT_TRUE (inbox.requiresSignIn());
    // The condition is never true, so this just runs the loop for 400 ms and gives an unwanted
    // poll time to show up.
    testsupport::runMessageLoopUntil ([] { return false; }, 400);
    EXPECT_EQ (lists(), 0);
    // Keep the result in a variable: a discarded watch would end at once and the polling with it.
    const auto watch = inbox.watch();
    ASSERT_TRUE (waitForPolls (1));
    EXPECT_EQ (lists(), 1);
    // The mode is "open" even though setOpen was not called on this watch.
    EXPECT_EQ (test::requestsFor (server, "inbox-list")[0]["body"]["mode"].toString(), "open");
}

TEST_F (PhoneInboxTest, AListedRecordingLandsInThePhoneFolder)
{
    // The recording must be nested inside the reply as an object, so the list is added to the
    // parsed body rather than written in the JSON text.
    server.reply ("inbox-list", 200, [&] { auto b = test::jsonOf (R"({"phone_open":true,"phone_drops":true})"); b.getDynamicObject()->setProperty ("items", juce::Array<juce::var> { recordingItem (1) }); return b; }());
    const auto before = inbox.changeCount();
    auto watch = inbox.watch();
    watch->setOpen (true);
    ASSERT_TRUE (waitForPolls (1));
    const auto landed = inbox.landed();
    ASSERT_EQ (landed.size(), 1u);
    EXPECT_TRUE (landed[0].file.existsAsFile());
    EXPECT_EQ (landed[0].file.getParentDirectory(), data.path().getChildFile ("Phone"));
    EXPECT_TRUE (landed[0].acked);
    EXPECT_GT (inbox.changeCount(), before);
    // Landing and being acknowledged do not make a recording seen; that takes markSeen.
    EXPECT_EQ (inbox.unseenCount(), 1);
    EXPECT_TRUE (inbox.phoneOpen());
    EXPECT_EQ (inbox.dropsState(), 1);
    ASSERT_TRUE (inbox.markSeen().wasOk());
    EXPECT_EQ (inbox.unseenCount(), 0);
    watch.reset(); // the last watch: no stale phone state
    EXPECT_FALSE (inbox.phoneOpen());
    EXPECT_EQ (inbox.dropsState(), 0);
}

TEST_F (PhoneInboxTest, TheNextPollFollowsTheServersAdviceAndBacksOff)
{
    // A range is needed because the first failure is not answered with a fixed delay: 11250 to
    // 18750 is 15000 less or plus a quarter. The other delays are exact, so lowest equals highest.
    struct Case
    {
        const char* name;
        int status;
        const char* reply;
        int lowest, highest;
        bool stopped;
    };
    // Advice is held between 2000 and 600000, so 500 becomes 2000 and 9999999 becomes 600000.
    // After a refusal nothing is scheduled, which shows as -1 together with stopped.
    const Case cases[] = {
        { "advice below the floor", 200, R"({"items":[],"poll_after_ms":500})", 2000, 2000, false },
        { "advice above the ceiling", 200, R"({"items":[],"poll_after_ms":9999999})", 600000, 600000, false },
        { "no advice", 200, R"({"items":[]})", 15000, 15000, false },
        { "first failure", 500, "{}", 11250, 18750, false },
        { "rate limited", 429, "{}", 60000, 60000, false },
        { "refused", 401, "{}", -1, -1, true },
    };
    const auto watch = inbox.watch();
    bool first = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.reply ("inbox-list", c.status, test::jsonOf (c.reply));
        // A poll the schedule makes meanwhile sees the same reply, so either one will do.
        const int before = first ? 0 : inbox.status().polls;
        // The first poll comes from taking the watch. Later cases ask for one, as the delay just
        // scheduled may be far longer than the wait.
        if (! first)
            inbox.pollNow();
        first = false;
        ASSERT_TRUE (waitForPolls (before + 1));
        const auto s = inbox.status();
        EXPECT_GE (s.nextPollMs, c.lowest);
        EXPECT_LE (s.nextPollMs, c.highest);
        EXPECT_EQ (s.stopped, c.stopped);
    }
    // A refusal stops polling until asked again.
    const int polls = inbox.status().polls;
    testsupport::runMessageLoopUntil ([] { return false; }, 300);
    EXPECT_EQ (inbox.status().polls, polls);
    // Equal counts show that each poll here made one request, the failed ones included, so a
    // failure is not retried within its poll.
    EXPECT_EQ (lists(), polls);
    server.reply ("inbox-list", 200, test::jsonOf (R"({"items":[]})"));
    inbox.pollNow();
    ASSERT_TRUE (waitForPolls (polls + 1));
    // Asking again lifts the stop, and a good answer sets the failure count back to zero.
    EXPECT_FALSE (inbox.status().stopped);
    EXPECT_EQ (inbox.status().failures, 0);
}

TEST_F (PhoneInboxTest, OnePollListsAtMostNineTimes)
{
    // Every page changes something (a landing, then acknowledgements), and the server always
    // says there is more.
    juce::Array<juce::var> items { recordingItem (1) };
    auto body = test::jsonOf (R"({"more":true})");
    body.getDynamicObject()->setProperty ("items", items);
    server.reply ("inbox-list", 200, body);
    const auto watch = inbox.watch();
    // A positive nextPollMs means the poll is over and the next one is scheduled, so the count
    // below is final.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return inbox.status().nextPollMs > 0; }, 20000));
    EXPECT_EQ (lists(), 9);
    // The same recording is listed on all nine pages but lands once, because its id is already
    // known.
    EXPECT_EQ (inbox.landed().size(), 1u);
}

TEST_F (PhoneInboxTest, BuiltPhoneKitsShowUntilOpened)
{
    const auto file = data.path().getChildFile ("Phone").getChildFile ("k.wav");
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("x");
    PhoneLanded piece;
    piece.id = uuid (1);
    piece.file = file;
    piece.acked = true;
    piece.part = "kicks";
    piece.inPhoneKit = false;
    // The kit expects a single part, so this one acknowledged piece completes it.
    piece.memberOf = InboxService::Kit::fromJson (test::jsonOf (R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Street","parts":["kicks"]})"));
    // A second registry on the same file and folder as the inbox's own. The inbox finds the piece
    // there without a server listing, so both paths must match the ones it uses.
    PhoneRegistry registry (data.path().getChildFile ("Phone inbox.json"), data.path().getChildFile ("Phone"));
    ASSERT_TRUE (registry.updateRegistry ([&] (std::vector<PhoneLanded>& list) { list.push_back (piece); }).wasOk());

    EXPECT_EQ (inbox.buildKitsNow(), 0); // no writer yet: the kit waits
    int writes = 0;
    // An empty string from the writer means success; other text is an error message.
    inbox.setKitWriter ([&] (const PhoneKitRequest&) { ++writes; return juce::String(); });
    EXPECT_EQ (inbox.buildKitsNow(), 1);
    // The kit is already recorded as built, so the writer is not called again.
    EXPECT_EQ (inbox.buildKitsNow(), 0);
    EXPECT_EQ (writes, 1);
    EXPECT_EQ (inbox.status().kitsBuilt, 1);
    const juce::String builtId ("user.built.0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ (inbox.builtKitIds(), juce::StringArray { builtId });
    EXPECT_EQ (inbox.unopenedKitCount(), 1);

    const auto text = registry.file().loadFileAsString();
    // An unknown kit id is no error, but it must leave the registry file exactly as it was.
    EXPECT_TRUE (inbox.markKitOpened ("user.built.someone-else").wasOk());
    EXPECT_EQ (registry.file().loadFileAsString(), text);
    EXPECT_TRUE (inbox.markKitOpened (builtId).wasOk());
    // The list holds built kits still waiting to be opened, so opening the one kit empties it.
    EXPECT_TRUE (inbox.builtKitIds().isEmpty());
}
