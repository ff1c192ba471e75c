/*
 * Drives PhoneRegistry against a real JSON file in a temporary folder and checks the file's exact
 * text, what reading drops or keeps, and how instances share it. Tests build entries with
 * recording(), add them through updateRegistry() with the append() callback, then compare the
 * registry's counts with the JSON on disk. Each instance keeps its own list and picks up another's
 * changes when load() is called. The lock test starts a second process that runs
 * PhoneRegistryChild, and the two meet through an environment variable and a marker file.
 */
#include "OnlineFixtures.h"
#include "core/ProcessLock.h"
#include "ChildTests.h"
#include "core/TextHash.h"
#include "online/PhoneRegistry.h"

using namespace dusker;

namespace
{
// Both fields print n in hex, so uuid (1) is 00000001-1111-4222-8333-000000000001 and uuid (10)
// ends in a.
juce::String uuid (int n) { return juce::String::formatted ("%08x-1111-4222-8333-%012x", n, n); }

// Entries differ only in id, name and file. The file lies in a folder other than the fixture's
// phone(), and the expected JSON below still holds just "TAKE 1.wav", so only the file name is
// stored.
PhoneLanded recording (int n)
{
    PhoneLanded e;
    e.id = uuid (n);
    e.name = "TAKE " + juce::String (n);
    e.sha256 = juce::String::repeatedString ("9a", 32);
    e.bytes = 4410;
    e.seconds = 1.25;
    e.sampleRate = 44100;
    e.channels = 1;
    e.recordedAt = "2026-12-01T10:00:00Z";
    e.landedAt = "2026-12-01T11:00:00.000+01:00";
    e.seen = false;
    e.file = juce::File ("/phone").getChildFile ("TAKE " + juce::String (n) + ".wav");
    return e;
}

class PhoneRegistryTest : public ::testing::Test
{
protected:
    juce::File registryFile() const { return data.path().getChildFile ("Phone inbox.json"); }
    juce::File phone() const { return data.path().getChildFile ("Phone"); }
    std::unique_ptr<PhoneRegistry> make() const { return std::make_unique<PhoneRegistry> (registryFile(), phone()); }

    // Captures the entry by value, because the parameter is gone by the time updateRegistry() runs
    // the callback.
    static PhoneRegistry::Change append (PhoneLanded e)
    {
        return [e] (std::vector<PhoneLanded>& list) { list.push_back (e); };
    }

    testsupport::TempFolder data;
};
} // namespace

TEST_F (PhoneRegistryTest, TheFirstUpdateWritesTheFileExactly)
{
    auto registry = make();
    EXPECT_TRUE (registry->landed().empty());
    auto e = recording (1);
    e.part = "kicks";
    ASSERT_TRUE (registry->updateRegistry (append (e)).wasOk());
    // Fixes key order, two-space indents, CRLF line ends and the lack of a final line break.
    // "part" comes last, and "acked" is written although recording() never sets it.
    const juce::String expected = "{\r\n"
                                  "  \"version\": 1,\r\n"
                                  "  \"landed\": [\r\n"
                                  "    {\r\n"
                                  "      \"id\": \"00000001-1111-4222-8333-000000000001\",\r\n"
                                  "      \"name\": \"TAKE 1\",\r\n"
                                  "      \"file\": \"TAKE 1.wav\",\r\n"
                                  "      \"sha256\": \"" + e.sha256 + "\",\r\n"
                                  "      \"bytes\": 4410,\r\n"
                                  "      \"seconds\": 1.25,\r\n"
                                  "      \"sample_rate\": 44100,\r\n"
                                  "      \"channels\": 1,\r\n"
                                  "      \"recorded_at\": \"2026-12-01T10:00:00Z\",\r\n"
                                  "      \"landed_at\": \"2026-12-01T11:00:00.000+01:00\",\r\n"
                                  "      \"acked\": false,\r\n"
                                  "      \"seen\": false,\r\n"
                                  "      \"part\": \"kicks\"\r\n"
                                  "    }\r\n"
                                  "  ]\r\n"
                                  "}";
    EXPECT_EQ (registryFile().loadFileAsString(), expected);
    EXPECT_EQ (registry->unseenCount(), 1);
}

TEST_F (PhoneRegistryTest, ReadingDropsBadEntriesAndKeepsUnknownKeys)
{
    // The id goes in raw, while the file name is quoted and escaped by JSON::toString. Text in
    // extra has to bring its own leading comma.
    const auto entry = [] (const juce::String& id, const juce::String& file, const char* extra = "")
    {
        return "{\"id\":\"" + id + "\",\"file\":" + juce::JSON::toString (file) + ",\"seen\":false" + extra + "}";
    };
    // Of seven entries two survive, the first and the last. A parent path, a subfolder, a colon in
    // the name and a malformed id are each dropped, and of two entries with the same id the
    // earlier one stays.
    registryFile().replaceWithText ("{\"version\":1,\"landed\":[" + entry (uuid (1), "a.wav", ",\"colour\":\"teal\"") + ","
                                    + entry (uuid (2), "../escape.wav") + "," + entry (uuid (3), "sub/b.wav") + ","
                                    + entry (uuid (4), "c:d.wav") + "," + entry ("NOT-AN-ID", "e.wav") + ","
                                    + entry (uuid (1), "again.wav") + "," + entry (uuid (5), "f.wav") + "]}");
    auto registry = make();
    const auto list = registry->landed();
    ASSERT_EQ (list.size(), 2u);
    EXPECT_EQ (list[0].file, phone().getChildFile ("a.wav"));
    EXPECT_EQ (list[1].id, uuid (5));

    // Marking as seen rewrites the file from the cleaned list, so the dropped entries vanish from
    // disk too. A seen entry loses its "seen" key instead of getting true, and the unknown
    // "colour" is carried over.
    ASSERT_TRUE (registry->markSeen().wasOk());
    const auto written = juce::JSON::parse (registryFile());
    EXPECT_EQ (written["landed"].size(), 2);
    EXPECT_EQ (written["landed"][0]["colour"].toString(), "teal");
    EXPECT_FALSE (written["landed"][0].hasProperty ("seen"));
    EXPECT_EQ (registry->unseenCount(), 0);

    // Nothing unseen: the file is not written again.
    const auto before = registryFile().getLastModificationTime();
    // Moved back an hour so that a rewrite would show even where file times are coarse.
    registryFile().setLastModificationTime (before - juce::RelativeTime::hours (1));
    ASSERT_TRUE (registry->markSeen().wasOk());
    EXPECT_EQ (registryFile().getLastModificationTime(), before - juce::RelativeTime::hours (1));
}

TEST_F (PhoneRegistryTest, AnUnreadableFileIsKeptAndReportedOnUpdate)
{
    // The first text is valid JSON with the wrong kind of root, the second is cut off. Both must
    // give the same message and stay untouched on disk.
    for (const char* text : { "[]", "{\"landed\": [" })
    {
        SCOPED_TRACE (text);
        registryFile().replaceWithText (text);
        auto registry = make();
        EXPECT_EQ (registry->updateRegistry (append (recording (1))).getErrorMessage(),
                   juce::String::fromUTF8 ("COULD NOT READ THE PHONE'S RECORDS · THE FILE WAS KEPT"));
        EXPECT_EQ (registryFile().loadFileAsString(), text);
        EXPECT_FALSE (registry->load());
    }
}

TEST_F (PhoneRegistryTest, InstancesSeeEachOthersChangesAndCountKits)
{
    auto mine = make(), theirs = make();
    EXPECT_TRUE (mine->load()); // a missing file reads as an empty list once
    EXPECT_FALSE (mine->load());
    auto member = recording (2);
    member.memberOf = InboxService::Kit::fromJson (juce::JSON::parse (R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Kit","parts":["kicks"]})"));
    member.kitBuilt = true;
    member.inPhoneKit = false;
    // Two separate updates through the other instance; the second has to add to the first, not
    // replace it.
    ASSERT_TRUE (theirs->updateRegistry (append (recording (1))).wasOk());
    ASSERT_TRUE (theirs->updateRegistry (append (member)).wasOk());
    EXPECT_TRUE (mine->load());
    EXPECT_EQ (mine->landed().size(), 2u);
    // Recording 1 is on its own and counts as a recording. Recording 2 belongs to a built kit and
    // counts through that kit, so the total is 1 + 1 = 2.
    EXPECT_EQ (mine->unseenRecordingCount(), 1);
    EXPECT_EQ (mine->unopenedKitCount(), 1);
    EXPECT_EQ (mine->unseenCount(), 2);
    // Takes recording 1 out of the unseen count and stores the choice as "kit": false, which the
    // other instance sees after its next load().
    ASSERT_TRUE (mine->leaveOutOfKit().wasOk());
    EXPECT_EQ (mine->unseenRecordingCount(), 0);
    EXPECT_TRUE (theirs->load());
    EXPECT_FALSE (theirs->landed()[0].inPhoneKit);
    EXPECT_FALSE (juce::JSON::parse (registryFile())["landed"][0]["kit"]);
}

// Run only as a child of the test below: holds the registry's lock for a while.
TEST (PhoneRegistryChild, HoldsTheLock)
{
    // In an ordinary run the variable is unset, so the test skips itself and doesn't sleep.
    const auto path = juce::SystemStats::getEnvironmentVariable ("TOLVA_REGISTRY_LOCK_CHILD", {});
    if (path.isEmpty())
        GTEST_SKIP();
    // The lock's folder, prefix and path hash must equal those the registry uses, or the parent's
    // markSeen() would not be held up. The path text is hashed as passed in, hence the full path
    // from the parent.
    const HeldProcessLock held (lockFileBeside (juce::File (path), "TolvaPhoneRegistry-" + textHashHex (path)), 5000);
    ASSERT_TRUE (held.isHeld());
    // Created only once the lock is held, since the parent takes this file as its signal to go on.
    juce::File (path + ".held").create();
    juce::Thread::sleep (3000);
}

TEST_F (PhoneRegistryTest, ALockHeldByAnotherProcessGivesTheBusyMessage)
{
    auto registry = make();
    // There must be an unseen recording, as markSeen() has nothing to write without one.
    ASSERT_TRUE (registry->updateRegistry (append (recording (1))).wasOk());
    juce::ChildProcess child;
    ASSERT_TRUE (test::startChildTests (child, "TOLVA_REGISTRY_LOCK_CHILD", registryFile().getFullPathName(), "PhoneRegistryChild.*"));
    const juce::File held (registryFile().getFullPathName() + ".held");
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return held.existsAsFile(); }, 10000));
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_EQ (registry->markSeen().getErrorMessage(), juce::String::fromUTF8 ("THE PHONE'S RECORDS ARE BUSY · TRY AGAIN"));
    // The registry waits for the lock before it gives up, and the child's 3000 ms hold outlasts
    // that wait. Unsigned subtraction keeps the difference right even if the counter wraps.
    EXPECT_GE (juce::Time::getMillisecondCounter() - started, 900u);
    EXPECT_EQ (registry->unseenCount(), 1);
    // The lock is released by the time the child has ended, so the same call now succeeds.
    ASSERT_TRUE (child.waitForProcessToFinish (10000));
    EXPECT_TRUE (registry->markSeen().wasOk());
}
