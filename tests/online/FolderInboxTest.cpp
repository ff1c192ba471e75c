/*
 * Checks the InboxService that works on a local folder, the mirror, in place of a server, and lets
 * PhoneInbox collect through it. The tests play the other side by writing inbox.json, audio files
 * and marker files, then read acks.json and the drops folder to see what the service did. What an
 * item or drop has been through is kept in those files, so the order of steps within a test
 * matters.
 */
#include "OnlineFixtures.h"
#include "online/FolderInbox.h"
#include "online/PhoneInbox.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>
#include <thread>

using namespace dusker;

namespace
{
juce::String uuid (int n) { return juce::String::formatted ("%08x-5555-4666-8777-%012x", n, n); }

class FolderInboxTest : public ::testing::Test
{
protected:
    // Writes a short WAV into the mirror and returns its inbox entry.
    juce::var itemFor (int n, const juce::String& fileName, const char* extra = "{}")
    {
        const auto file = mirror.path().getChildFile (fileName);
        // A name that points out of the folder gets an entry but no file, so the test itself never
        // writes outside the mirror.
        if (! fileName.containsAnyOf ("/\\") && ! fileName.startsWith (".."))
        {
            juce::WavAudioFormat wav;
            // The writer takes over the released stream. It is destroyed at the end of this block,
            // which completes the file; size and digest are read after that and would be wrong any
            // earlier.
            std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), 8000.0, 1, 16, {}, 0));
            // The length depends on n, so items with different numbers also differ in content and
            // digest.
            juce::AudioBuffer<float> audio (1, 400 + n);
            audio.clear();
            writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        }
        auto entry = juce::JSON::parse (extra);
        auto* o = entry.getDynamicObject();
        o->setProperty ("id", uuid (n));
        o->setProperty ("name", "Take " + juce::String (n));
        o->setProperty ("bytes", file.getSize());
        o->setProperty ("sha256", file.existsAsFile() ? juce::SHA256 (file).toHexString() : juce::String::repeatedString ("0", 64));
        o->setProperty ("seconds", 0.05);
        o->setProperty ("sample_rate", 8000);
        o->setProperty ("channels", 1);
        o->setProperty ("file", fileName);
        return entry;
    }

    // Replaces the whole file, so items and flags from an earlier call are gone unless passed
    // again.
    void writeInbox (const juce::Array<juce::var>& items, const char* extra = "{}")
    {
        auto root = juce::JSON::parse (extra);
        root.getDynamicObject()->setProperty ("items", items);
        mirror.path().getChildFile ("inbox.json").replaceWithText (juce::JSON::toString (root));
    }

    // Only the size and digest come from the file. The other values are fixed, which lets the
    // tests use files that hold no real audio.
    InboxService::Drop dropOf (const juce::File& wav, int n)
    {
        InboxService::Drop d;
        d.id = uuid (n);
        d.name = "Loop";
        d.bytes = wav.getSize();
        d.sha256 = juce::SHA256 (wav).toHexString();
        d.seconds = 4;
        d.sampleRate = 44100;
        d.channels = 2;
        d.bpm = 96;
        return d;
    }

    // The inbox is made from the mirror's path, so the mirror has to be declared first.
    testsupport::TempFolder mirror, data;
    std::unique_ptr<InboxService> inbox = makeFolderInbox (mirror.path());
};
} // namespace

// A folder without inbox.json is an empty inbox, a missing folder is offline. Of the 28 entries
// the 25 plain ones qualify and 20 are listed. The two with a path in their name and the one
// without a file are left out.
TEST_F (FolderInboxTest, ListsOnlyPlainExistingUnsettledItems)
{
    EXPECT_EQ (inbox->list ({}).status, InboxService::Status::ok); // an empty mirror
    EXPECT_EQ (makeFolderInbox (mirror.path().getChildFile ("none"))->list ({}).status, InboxService::Status::offline);
    EXPECT_FALSE (inbox->requiresSignIn());

    juce::Array<juce::var> items;
    for (int i = 0; i < 25; ++i)
        items.add (itemFor (i, "take" + juce::String (i) + ".wav"));
    items.add (itemFor (50, "../outside.wav"));
    items.add (itemFor (51, "sub/inner.wav"));
    items.add (itemFor (52, "missing.wav"));
    // The file is written and then deleted, so the entry has a true size and digest and only the
    // missing file can rule it out.
    mirror.path().getChildFile ("missing.wav").deleteFile();
    writeInbox (items, R"({"poll_after_ms":3000,"phone_drops":true})");

    const auto listing = inbox->list ({});
    EXPECT_EQ (listing.status, InboxService::Status::ok);
    EXPECT_EQ (listing.items.size(), 20u);
    EXPECT_TRUE (listing.more);
    EXPECT_EQ (listing.pollAfterMs, 3000);
    EXPECT_TRUE (listing.phoneDrops);
    InboxService::Item last;
    // An id is all openItem needs; it finds the file through what the inbox knows of that id.
    last.id = uuid (24);
    juce::String error;
    EXPECT_NE (inbox->openItem (last, error), nullptr); // the 25th is known beyond the page
    last.id = uuid (50);
    EXPECT_EQ (inbox->openItem (last, error), nullptr);
    EXPECT_EQ (error, "THE INBOX NO LONGER HAS IT");

    // Valid JSON, but an array where an object is expected, so the listing fails instead of
    // looking empty.
    mirror.path().getChildFile ("inbox.json").replaceWithText ("[1]");
    EXPECT_EQ (inbox->list ({}).status, InboxService::Status::failed);
    writeInbox ({}, R"({"signed_out":true})");
    EXPECT_EQ (inbox->list ({}).status, InboxService::Status::unauthorized);
}

// The cases form one history on the same folder and cannot be reordered. A wrong digest leaves the
// item open, so it can still be collected; once collected, the right digest gives the same answer
// again and a wrong one gives retry.
TEST_F (FolderInboxTest, AcknowledgementsSettleItems)
{
    const auto entry = itemFor (1, "a.wav");
    const auto elsewhere = itemFor (2, "b.wav", R"({"elsewhere":true})");
    writeInbox ({ entry, elsewhere });
    InboxService::Item item, other;
    ASSERT_TRUE (InboxService::Item::fromJson (entry, item));
    ASSERT_TRUE (InboxService::Item::fromJson (elsewhere, other));
    struct Case
    {
        const char* name;
        // Refers to the items above instead of copying them, so they must outlive the table.
        const InboxService::Item& item;
        juce::String sha256;
        InboxService::AckResult expected;
    };
    const Case cases[] = {
        { "wrong digest first", item, juce::String::repeatedString ("1", 64), InboxService::AckResult::damaged },
        { "collected", item, item.sha256, InboxService::AckResult::collected },
        { "collected again", item, item.sha256, InboxService::AckResult::collected },
        { "wrong digest after collecting", item, juce::String::repeatedString ("1", 64), InboxService::AckResult::retry },
        { "handled elsewhere", other, other.sha256, InboxService::AckResult::retry },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (inbox->acknowledge (c.item, c.sha256, false), c.expected);
    }
    const auto acks = juce::JSON::parse (mirror.path().getChildFile ("acks.json"));
    // One entry for each call, refused ones included, in the order of the cases: index 1 is the
    // first collected and index 4 the item handled elsewhere.
    ASSERT_EQ (acks.size(), 5);
    EXPECT_EQ (acks[1]["declared"].toString(), item.sha256);
    EXPECT_TRUE ((bool) acks[4]["elsewhere"]);
    // Both items are gone from the listing: one was collected, the other is marked as handled
    // elsewhere.
    EXPECT_TRUE (inbox->list ({}).items.empty());
    InboxService::Item unknown;
    unknown.id = uuid (9);
    EXPECT_EQ (inbox->acknowledge (unknown, {}, false), InboxService::AckResult::notFound);
}

// The drop's state is read from files in the drops folder. Sending the same id again gives ready
// once the upload is there, or conflict if the digest differs.
TEST_F (FolderInboxTest, DropsAreSentUploadedAndTrackedByTheirMarkers)
{
    writeInbox ({}, R"({"phone_drops":true})");
    const auto loop = data.path().getChildFile ("loop.wav");
    juce::MemoryBlock bytes (100000);
    loop.replaceWithData (bytes.getData(), bytes.getSize());
    auto drop = dropOf (loop, 1);

    auto upload = inbox->sendDrop (drop);
    ASSERT_EQ (upload.state, InboxService::SendState::upload);
    EXPECT_EQ (upload.headers["Content-Type"], "audio/wav");
    std::vector<float> fractions;
    EXPECT_EQ (inbox->upload (upload, loop, [&] (float f) { fractions.push_back (f); return true; }), InboxService::PutResult::done);
    // 100000 bytes make six full steps of 16384 and a last one of 1696, so the callback runs seven
    // times.
    EXPECT_EQ (fractions.size(), 7u); // 16 KiB steps
    // For this service the upload address is a plain file path, not a web address.
    EXPECT_TRUE (juce::File (upload.url).hasIdenticalContentTo (loop));
    EXPECT_EQ (inbox->sendDrop (drop).state, InboxService::SendState::ready);
    auto changed = drop;
    changed.sha256 = juce::String::repeatedString ("e", 64);
    EXPECT_EQ (inbox->sendDrop (changed).state, InboxService::SendState::conflict);

    auto report = inbox->dropStatus ({ drop.id });
    ASSERT_EQ (report.drops.size(), 1u);
    EXPECT_EQ (report.drops[0].state, InboxService::DropState::ready);
    const auto drops = mirror.path().getChildFile ("drops");
    // Both markers exist at once, and collected has to win over damaged.
    drops.getChildFile (drop.id + ".damaged").create();
    drops.getChildFile (drop.id + ".collected").create();
    report = inbox->dropStatus ({ drop.id });
    EXPECT_EQ (report.drops[0].state, InboxService::DropState::collected);
    EXPECT_TRUE (report.phone);

    // Uploads only go directly into the drops folder.
    auto astray = upload;
    astray.url = mirror.path().getChildFile ("inbox.wav").getFullPathName();
    EXPECT_EQ (inbox->upload (astray, loop, {}), InboxService::PutResult::failed);
    // The right folder but the wrong kind of name: being inside drops is not enough.
    astray.url = drops.getChildFile ("x.json").getFullPathName();
    EXPECT_EQ (inbox->upload (astray, loop, {}), InboxService::PutResult::failed);

    writeInbox ({}, R"({"phone_drops":false})");
    EXPECT_EQ (inbox->sendDrop (dropOf (loop, 2)).state, InboxService::SendState::noPhone);
}

// The drop_rate slows the upload down so that a cancel from another thread can arrive midway. At
// 16 KiB a step the million bytes would take 62 steps, so fewer than 20 shows that it stopped
// early.
TEST_F (FolderInboxTest, CancellingAPacedUploadLeavesNoFile)
{
    writeInbox ({}, R"({"phone_drops":true,"drop_rate":100000})");
    const auto loop = data.path().getChildFile ("loop.wav");
    juce::MemoryBlock bytes (1000000);
    loop.replaceWithData (bytes.getData(), bytes.getSize());
    const auto upload = inbox->sendDrop (dropOf (loop, 3));
    ASSERT_EQ (upload.state, InboxService::SendState::upload);
    // Atomic because the sender thread counts while this one reads. The result needs no such care,
    // as it is read only after the join.
    std::atomic<int> steps { 0 };
    InboxService::PutResult result = InboxService::PutResult::done;
    std::thread sender ([&] { result = inbox->upload (upload, loop, [&] (float) { ++steps; return true; }); });
    // Waits for real progress, so the cancel interrupts a running upload and not one that has yet
    // to begin.
    while (steps.load() < 3)
        juce::Thread::sleep (5);
    inbox->cancel();
    sender.join();
    EXPECT_EQ (result, InboxService::PutResult::cancelled);
    EXPECT_LT (steps.load(), 20);
    EXPECT_FALSE (juce::File (upload.url).exists());
    // The partly written file has to go as well as the finished one.
    EXPECT_FALSE (juce::File (upload.url).withFileExtension ("part").exists());
}

// Takes one recording the whole way: listed from the mirror, copied into the data folder, then
// acknowledged in acks.json.
TEST_F (FolderInboxTest, ThePhoneInboxCollectsFromTheMirror)
{
    writeInbox ({ itemFor (1, "first.wav", R"({"recorded_at":"2024-05-01T14:03:00Z"})") });
    PhoneInbox phone;
    phone.setFolder (data.path());
    phone.useService (makeFolderInbox (mirror.path()));
    EXPECT_FALSE (phone.requiresSignIn());
    {
        const auto watch = phone.watch();
        // The first poll must be both counted and finished, since the file and its acknowledgement
        // are checked right after.
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return phone.status().polls >= 1 && ! phone.status().polling; }, 10000));
    }
    const auto landed = phone.landed();
    ASSERT_EQ (landed.size(), 1u);
    // The expected name goes through the same conversion to local time, so the test holds in any
    // time zone.
    EXPECT_EQ (landed[0].file.getFileName(), juce::Time::fromISO8601 ("2024-05-01T14:03:00Z").formatted ("%Y-%m-%d %H.%M") + " Take 1.wav");
    EXPECT_TRUE (landed[0].file.hasIdenticalContentTo (mirror.path().getChildFile ("first.wav")));
    EXPECT_TRUE (landed[0].acked);
    const auto acks = juce::JSON::parse (mirror.path().getChildFile ("acks.json"));
    ASSERT_EQ (acks.size(), 1);
    EXPECT_EQ (acks[0]["result"].toString(), "collected");
    // Lets go of the folder service while the mirror still exists.
    phone.useService (nullptr);
}
