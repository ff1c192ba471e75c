/*
 * Drives PhoneDrops::Sender from send to its closing phase, against a mirror folder in two tests
 * and a local HTTPS server with canned replies in two more. A task's prepare callback writes the
 * audio file and describes it, then the service carries it off and the sender's status reports how
 * that went. Progress needs a running message loop, so the tests wait through waitFor rather than
 * sleep. The device token is set outside the fixture, so the server tests clear it themselves.
 */
#include "OnlineFixtures.h"
#include "online/BackendInboxService.h"
#include "online/DeviceToken.h"
#include "online/FolderInbox.h"
#include "online/PhoneDrops.h"

using namespace dusker;

namespace
{
using Phase = PhoneDrops::Phase;

// A task that writes a stand-in loop of the given size and describes it as a valid loop.
PhoneDrops::SendTask loopTask (juce::int64 bytes, const char* name = "Night Loop", bool works = true)
{
    PhoneDrops::SendTask task;
    task.name = name;
    task.tag = 42;
    // Size and outcome are captured by value because the sender runs this after loopTask has
    // returned. With works false it returns before touching the file, so that failure is one of
    // preparing, not of sending. The bytes are left unset, as the tests compare sizes and not
    // contents.
    task.prepare = [bytes, works] (const juce::File& file, InboxService::Drop& drop)
    {
        if (! works)
            return false;
        juce::MemoryBlock data ((size_t) bytes);
        file.replaceWithData (data.getData(), data.getSize());
        drop.seconds = 8;
        drop.sampleRate = 44100;
        drop.channels = 2;
        drop.bpm = 90;
        return true;
    };
    return task;
}

class PhoneDropsTest : public ::testing::Test
{
protected:
    void SetUp() override { drops.setDropsFolder (data.path()); }

    bool waitFor (const PhoneDrops::Sender& sender, std::function<bool (const PhoneDrops::Sender::Status&)> done, int ms = 10000)
    {
        return testsupport::runMessageLoopUntil ([&] { return done (sender.status()); }, ms);
    }

    // Defined by exclusion, so idle counts as ended too. Call send before waiting on this, or the
    // wait returns at once.
    static bool ended (const PhoneDrops::Sender::Status& s) { return s.phase != Phase::preparing && s.phase != Phase::uploading; }

    // Declared before drops, so the folders are destroyed after it and still exist while drops
    // shuts down.
    testsupport::TempFolder data, mirror;
    PhoneDrops drops;
};
} // namespace

TEST (DropNames, AreCleanedAndShortened)
{
    EXPECT_EQ (PhoneDrops::dropName (juce::String::repeatedString ("a", 100)), juce::String::repeatedString ("a", 80));
    // Nothing printable is left after cleaning, so the name falls back to LOOP instead of being
    // empty.
    EXPECT_EQ (PhoneDrops::dropName (" \t\x01 "), "LOOP");
    // A run of line breaks or spaces becomes one space, and the space at the end goes.
    EXPECT_EQ (PhoneDrops::dropName ("Boom\n\nBap  Loop "), "Boom Bap Loop");
}

TEST_F (PhoneDropsTest, ALoopTravelsToThePhoneThroughTheMirror)
{
    mirror.path().getChildFile ("inbox.json").replaceWithText (R"({"phone_drops":true})");
    auto sender = drops.makeSender();
    EXPECT_TRUE (sender->send (loopTask (5000))); // waits for a service
    EXPECT_EQ (sender->status().phase, Phase::preparing);
    drops.useService (makeFolderInbox (mirror.path()));
    ASSERT_TRUE (waitFor (*sender, ended));
    const auto sent = sender->status();
    EXPECT_EQ (sent.phase, Phase::sent);
    EXPECT_EQ (sent.progress, 1.0f);
    EXPECT_EQ (sent.tag, 42);
    EXPECT_EQ (sent.name, "Night Loop");
    const auto uploaded = mirror.path().getChildFile ("drops").getChildFile (sent.dropId + ".wav");
    EXPECT_EQ (uploaded.getSize(), 5000);
    // The local copy lives in Drops under the data folder and is gone by the time the phase is
    // sent. The copy in the mirror's drops folder stays for the phone.
    EXPECT_FALSE (data.path().getChildFile ("Drops").getChildFile (sent.dropId + ".wav").exists());

    // An empty file named after the drop id plays the phone's part here. The sender has to notice
    // it without another call, which moves the phase from sent to delivered.
    mirror.path().getChildFile ("drops").getChildFile (sent.dropId + ".collected").create();
    ASSERT_TRUE (waitFor (*sender, [] (const auto& s) { return s.phase == Phase::delivered; }, 8000));
    sender->dismiss();
    EXPECT_EQ (sender->status().phase, Phase::idle);
}

TEST_F (PhoneDropsTest, OneLoopAtATimeAndAGoneSenderLeavesNothing)
{
    mirror.path().getChildFile ("inbox.json").replaceWithText (R"({"phone_drops":true,"drop_rate":50000})");
    drops.useService (makeFolderInbox (mirror.path()));
    auto sender = drops.makeSender();
    EXPECT_EQ (drops.senderCount(), 1);
    ASSERT_TRUE (sender->send (loopTask (400000)));
    // The sender must be caught part way. A much smaller loop could pass through uploading between
    // two checks, and this wait would then time out.
    ASSERT_TRUE (waitFor (*sender, [] (const auto& s) { return s.phase == Phase::uploading && s.progress > 0.1f; }));
    EXPECT_FALSE (sender->send (loopTask (100)));
    // Copied out now, because the status can't be read once the sender is reset.
    const auto id = sender->status().dropId;
    sender.reset();
    EXPECT_EQ (drops.senderCount(), 0);
    const auto part = mirror.path().getChildFile ("drops").getChildFile (id + ".part");
    // Clearing up goes on after the sender is gone, so the loop has to keep running. The next
    // check comes after this one because the part file could also vanish by being renamed to its
    // final .wav name.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! part.exists(); }, 5000));
    EXPECT_FALSE (part.withFileExtension ("wav").exists());
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! data.path().getChildFile ("Drops").getChildFile (id + ".wav").exists(); }, 5000));
}

TEST_F (PhoneDropsTest, TheServersAnswersEndTheSendAsTheyShould)
{
    testsupport::HttpsTestServer server;
    ASSERT_TRUE (server.isRunning());
    online::setCurrentDeviceToken ("token-1");
    drops.useService (std::make_unique<online::BackendInboxService> (test::settingsFor (server)));
    // The field announcements is how many drop-send requests one send may cause. It is 0 where the
    // task fails before the server is asked, and 2 where a conflict makes the sender try again.
    struct Case
    {
        const char* name;
        int status;
        const char* reply;
        PhoneDrops::SendTask task;
        Phase phase;
        juce::String message;
        int announcements;
    };
    // Status 409 appears three times with different results, so the error field decides and not
    // the status alone. The last size, 33554433, is 32 x 1024 x 1024 plus one byte.
    const Case cases[] = {
        { "already there", 200, R"({"state":"ready"})", loopTask (1000), Phase::sent, "", 1 },
        { "conflict twice", 409, R"({"error":"conflict"})", loopTask (1000), Phase::failed, juce::String::fromUTF8 ("COULDN\xe2\x80\x99T SEND IT"), 2 },
        { "signed out", 401, "{}", loopTask (1000), Phase::signInNeeded, "", 1 },
        { "no phone", 409, R"({"error":"no_phone"})", loopTask (1000), Phase::noPhone, "", 1 },
        { "drops full", 409, R"({"error":"drops_full"})", loopTask (1000), Phase::failed, "TOO MANY LOOPS WAIT FOR YOUR PHONE", 1 },
        { "rate limited", 429, "{}", loopTask (1000), Phase::failed, "TRY AGAIN IN A MOMENT", 1 },
        { "render fails", 200, "{}", loopTask (1000, "x", false), Phase::failed, juce::String::fromUTF8 ("COULDN\xe2\x80\x99T PREPARE THE LOOP"), 0 },
        { "too big for the phone", 200, "{}", loopTask (33554433), Phase::failed, "TOO LONG FOR YOUR PHONE", 0 },
    };
    // One sender serves all the cases without dismiss in between, so send must be accepted again
    // from sent, failed, signInNeeded and noPhone.
    auto sender = drops.makeSender();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        server.reply ("drop-send", c.status, test::jsonOf (c.reply));
        // The delay of 60000 outlasts the 20000 allowed below, so a status reply can't move the
        // first case on from sent before it is checked.
        server.reply ("drop-status", 200, test::jsonOf (R"({"items":[]})"), 60000); // answers late
        // The server's request log runs on through the cases, so the difference between two
        // readings is what counts.
        const auto before = test::requestsFor (server, "drop-send");
        ASSERT_TRUE (sender->send (c.task));
        ASSERT_TRUE (waitFor (*sender, ended, 20000));
        const auto s = sender->status();
        EXPECT_EQ (s.phase, c.phase);
        EXPECT_EQ (s.message, c.message);
        const auto after = test::requestsFor (server, "drop-send");
        ASSERT_EQ (after.size() - before.size(), c.announcements);
        if (c.announcements == 2)
        {
            // The second try must use a fresh id, since repeating the refused one would meet the
            // same conflict.
            EXPECT_NE (after.getLast()["body"]["id"].toString(), after[after.size() - 2]["body"]["id"].toString());
        }
    }
    online::setCurrentDeviceToken ({});
    // The server is a local and dies before the fixture's drops, so the service that talks to it
    // is dropped here first.
    drops.useService (nullptr);
}

TEST_F (PhoneDropsTest, ASentDropThePhoneNeverSawFails)
{
    testsupport::HttpsTestServer server;
    ASSERT_TRUE (server.isRunning());
    online::setCurrentDeviceToken ("token-1");
    server.reply ("drop-send", 200, test::jsonOf (R"({"state":"ready"})"));
    // The reply knows a phone but doesn't list the drop, which turns sent into failed.
    server.reply ("drop-status", 200, test::jsonOf (R"({"items":[],"phone":true})"));
    drops.useService (std::make_unique<online::BackendInboxService> (test::settingsFor (server)));
    auto sender = drops.makeSender();
    ASSERT_TRUE (sender->send (loopTask (1000)));
    ASSERT_TRUE (waitFor (*sender, [] (const auto& s) { return s.phase == Phase::failed; }, 10000));
    EXPECT_EQ (sender->status().message, "IT NEVER REACHED YOUR PHONE");
    const auto polls = test::requestsFor (server, "drop-status");
    // A single poll settles it, and no more follow once the send has failed.
    ASSERT_EQ (polls.size(), 1);
    EXPECT_EQ (polls[0]["body"]["ids"][0].toString(), sender->status().dropId);
    online::setCurrentDeviceToken ({});
    drops.useService (nullptr);
}
