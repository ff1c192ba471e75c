/*
 * Checks how recordings and covers sent from a phone end up in the Phone folder. The fixture's
 * served() puts a file on the test server and describes it as an inbox item;
 * PhoneCollector::collect then downloads it, checks it, gives it a name through phoneFileFor,
 * enters it in the PhoneRegistry and sends an acknowledgement. Tests spoil one property of the
 * item or the file and look at the folder, the registry and the acknowledgements the server
 * received. The PhoneNames tests call the naming code directly, without a server.
 */
#include "HostileNames.h"
#include "OnlineFixtures.h"
#include "core/OutsideNames.h"
#include "online/BackendInboxService.h"
#include "online/DeviceToken.h"
#include "online/PhoneCollector.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>
#include <juce_graphics/juce_graphics.h>
#include <set>

using namespace dusker;

namespace
{
const char* const kitId = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Puts n in the first and last group, so different numbers give different ids: 11 becomes
// "0000000b-2222-4333-8444-00000000000b". The digits 4 and 8 that open the third and fourth group
// give it the form of a random UUID.
juce::String uuid (int n) { return juce::String::formatted ("%08x-2222-4333-8444-%012x", n, n); }

juce::File writeWav (const juce::File& file, double seconds, double rate = 8000.0)
{
    // An output stream on an existing file appends to it, so an old file has to go first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    auto* stream = file.createOutputStream().release();
    // The writer takes over the stream and completes the header when it is destroyed. That happens
    // as the function returns, so the caller gets a finished file.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream, rate, 1, 16, {}, 0));
    // Rounded, because a product such as 20.6 * 8000 may come out just below 164800 and a plain
    // cast would lose a sample.
    const int n = (int) std::llround (seconds * rate);
    juce::AudioBuffer<float> audio (1, n);
    for (int i = 0; i < n; ++i)
        audio.setSample (0, i, 0.3f * std::sin (0.01f * (float) i));
    writer->writeFromAudioSampleBuffer (audio, 0, n);
    return file;
}

juce::File writePng (const juce::File& file, int w, int h)
{
    juce::Image image (juce::Image::RGB, w, h, true);
    juce::PNGImageFormat png;
    file.deleteFile();
    juce::FileOutputStream out (file);
    png.writeImageToStream (image, out);
    return file;
}

juce::String prefixFor (const juce::String& recordedAt)
{
    // formatted() gives local time, so the expected name is worked out rather than written down:
    // 14:03 UTC reads "14.03" on a machine set to UTC and "16.03" two hours east of it.
    return juce::Time::fromISO8601 (recordedAt).formatted ("%Y-%m-%d %H.%M");
}

class PhoneCollectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning());
        // The token outlives a test, being set through a free function, so TearDown clears it
        // again.
        online::setCurrentDeviceToken ("token-1");
        server.reply ("inbox-ack", 200, test::jsonOf (R"({"result":"collected"})"));
    }
    void TearDown() override { online::setCurrentDeviceToken ({}); }

    // An item served by the test server from the file, with its true size and digest.
    InboxService::Item served (const juce::File& file, int n, const char* name = "Snare")
    {
        // Registered under the file's own name, which is also how tests count the downloads of it.
        server.setReply ("file:" + file.getFileName(), test::fileReply (file));
        InboxService::Item item;
        item.id = uuid (n);
        item.name = name;
        item.bytes = file.getSize();
        item.sha256 = juce::SHA256 (file).toHexString();
        // A claim, not a measurement: it stays at one second whatever the length of the file, and
        // tests that care set it themselves.
        item.seconds = 1.0;
        item.sampleRate = 8000;
        item.channels = 1;
        item.recordedAt = "2024-05-01T14:03:00Z";
        item.url = server.fileAddress (file.getFileName());
        return item;
    }

    juce::Array<juce::var> acks() const { return test::requestsFor (server, "inbox-ack"); }

    // The order matters, as members are initialised from top to bottom: the service needs the
    // running server, the registry needs the data folder, and the collector needs the service, the
    // registry and the failure counts.
    testsupport::HttpsTestServer server;
    testsupport::TempFolder data, sources;
    online::BackendInboxService service { test::settingsFor (server) };
    PhoneRegistry registry { data.path().getChildFile ("Phone inbox.json"), data.path().getChildFile ("Phone") };
    std::map<juce::String, int> failures;
    PhoneCollector collector { service, registry, data.path(), failures };
};
} // namespace

TEST (PhoneNames, LandingNamesAreReadableAndNumbered)
{
    testsupport::TempFolder folder;
    const juce::String at ("2024-05-01T14:03:00Z");
    struct Case
    {
        const char* name;
        const char* itemName;
        const char* kitName; // empty: a loose recording
        bool cover;
        const char* contentType;
        juce::String expected;
    };
    // The order counts, since each round leaves its file in the folder. The last case repeats the
    // name of the first and so has to get "(2)".
    const Case cases[] = {
        { "loose", "Snare", "", false, "", "Snare.wav" },
        { "in a kit", "Snare", "Street", false, "", juce::String::fromUTF8 ("Street · Snare.wav") },
        { "png cover", "", "Street", true, "image/png", juce::String::fromUTF8 ("Street · Cover.png") },
        { "jpeg cover", "", "Street", true, "image/jpeg", juce::String::fromUTF8 ("Street · Cover.jpg") },
        { "control characters and spaces", "Kick\t\t  one\x7f", "", false, "", "Kick one.wav" },
        { "illegal characters", "Hat: a/b?", "", false, "", "Hat ab.wav" },
        { "only full stops", "...", "", false, "", "Recording.wav" },
        { "taken name", "Snare", "", false, "", "Snare (2).wav" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        InboxService::Item item;
        item.name = c.itemName;
        item.recordedAt = at;
        item.isCover = c.cover;
        item.contentType = c.contentType;
        // The kit stays unset for a loose recording, and the name then has no kit part before the
        // dot.
        if (*c.kitName != 0)
        {
            item.kit.id = kitId;
            item.kit.name = c.kitName;
        }
        const auto file = phoneFileFor (folder.path(), item);
        EXPECT_EQ (file.getFileName(), prefixFor (at) + " " + c.expected);
        // Takes the name, so that a later item of the same name and time has to be numbered.
        file.create();
    }
    // Ninety characters go in and the limit of 80 is left.
    EXPECT_EQ (cleanPhoneName (juce::String::repeatedString ("a", 90)).length(), 80);
}

TEST_F (PhoneCollectorTest, ARecordingLandsIsRecordedAndAcknowledgedOnce)
{
    auto item = served (writeWav (sources.path().getChildFile ("a.wav"), 1.0), 1);
    bool trouble = false;
    ASSERT_TRUE (collector.collect (item, trouble));
    EXPECT_FALSE (trouble);
    const auto landed = registry.landed();
    ASSERT_EQ (landed.size(), 1u);
    EXPECT_EQ (landed[0].file, data.path().getChildFile ("Phone").getChildFile (prefixFor (item.recordedAt) + " Snare.wav"));
    EXPECT_TRUE (landed[0].file.hasIdenticalContentTo (sources.path().getChildFile ("a.wav")));
    EXPECT_TRUE (landed[0].acked);
    EXPECT_FALSE (landed[0].seen);
    EXPECT_NEAR (landed[0].seconds, 1.0, 1e-9);
    ASSERT_EQ (acks().size(), 1);
    EXPECT_EQ (acks()[0]["body"]["sha256"].toString(), item.sha256);
    EXPECT_EQ (acks()[0]["body"]["outcome"].toString(), "collected");
    // The download gathers under the item's id in .partial and leaves nothing there once it has
    // landed.
    EXPECT_FALSE (data.path().getChildFile ("Phone").getChildFile (".partial").getChildFile (item.id + ".part").exists());

    // Listed again: only acknowledged again. With its file gone: fetched again.
    ASSERT_TRUE (collector.collect (item, trouble));
    // Still one download but two acknowledgements: the registry knows the item and its file
    // exists, so the second call only repeats the answer.
    EXPECT_EQ (test::requestsFor (server, "file:a.wav").size(), 1);
    EXPECT_EQ (acks().size(), 2);
    landed[0].file.deleteFile();
    ASSERT_TRUE (collector.collect (item, trouble));
    EXPECT_EQ (test::requestsFor (server, "file:a.wav").size(), 2);
    // The new download replaces the old entry instead of adding another one for the same id.
    EXPECT_EQ (registry.landed().size(), 1u);
}

TEST_F (PhoneCollectorTest, HostileNamesLandOnceAndAreReadBackInsideThePhoneFolder)
{
    const auto names = testsupport::hostileNames();
    const auto phone = data.path().getChildFile ("Phone");
    int n = 0;
    for (const auto& c : names)
    {
        SCOPED_TRACE (c.label);
        ++n;
        // Numbers from 101 up give each name an item id and a source file of its own, so none is
        // taken for one that has already landed.
        auto item = served (writeWav (sources.path().getChildFile ("h" + juce::String (n) + ".wav"), 0.5), 100 + n);
        item.name = c.text;
        bool trouble = false;
        ASSERT_TRUE (collector.collect (item, trouble));
        EXPECT_FALSE (trouble);
        // phoneFileFor is asked again after the landing, when the first name is taken, so this
        // also covers the numbered form.
        EXPECT_TRUE (outside::isPlainFileName (phoneFileFor (phone, item).getFileName()));
    }
    // Read back as the next session reads it, after the acknowledgements' own rewrites.
    PhoneRegistry again { data.path().getChildFile ("Phone inbox.json"), phone };
    const auto landed = again.landed();
    ASSERT_EQ (landed.size(), names.size());
    std::set<juce::String> files;
    for (const auto& e : landed)
    {
        SCOPED_TRACE (e.file.getFullPathName());
        EXPECT_TRUE (e.acked);
        EXPECT_EQ (e.file.getParentDirectory(), phone);
        EXPECT_TRUE (e.file.existsAsFile());
        // insert() reports false for a name already in the set, so two entries sharing a file
        // would fail here.
        EXPECT_TRUE (files.insert (e.file.getFileName()).second);
        for (auto p = e.name.getCharPointer(); ! p.isEmpty();)
            EXPECT_FALSE (outside::isUnsafeCharacter (p.getAndAdvance()));
    }
    EXPECT_EQ (phone.getNumberOfChildFiles (juce::File::findFiles), (int) names.size());
    EXPECT_EQ (acks().size(), (int) names.size());
}

TEST (PhoneNames, AKitMemberWithLongNamesInAnotherScriptFitsOneFileName)
{
    testsupport::TempFolder folder;
    // The character takes three bytes in UTF-8, so 80 of them make 240 bytes, and kit and item
    // name together 480 before date and ending are added. A limit counted in characters would not
    // notice.
    const auto cjk = juce::String::repeatedString (juce::String::fromUTF8 ("\xe9\x9f\xb3"), 80);
    InboxService::Item item;
    item.name = cjk;
    item.recordedAt = "2024-05-01T14:03:00Z";
    item.kit.id = kitId;
    item.kit.name = cjk;
    // The file is created each time, so the second and third round need a number as well, and that
    // has to fit within the limit too.
    for (int i = 0; i < 3; ++i)
    {
        const auto file = phoneFileFor (folder.path(), item);
        EXPECT_LE ((int) file.getFileName().getNumBytesAsUTF8(), outside::maxFileNameBytes);
        EXPECT_TRUE (outside::isPlainFileName (file.getFileName()));
        EXPECT_TRUE (file.getFileName().endsWith (".wav"));
        ASSERT_TRUE (file.create().wasOk()) << file.getFullPathName();
    }
}

TEST_F (PhoneCollectorTest, BadDownloadsNeverLand)
{
    const auto wav = writeWav (sources.path().getChildFile ("b.wav"), 1.0);
    struct Case
    {
        const char* name;
        std::function<void (InboxService::Item&)> change;
        // True where another try may help, as when bytes are missing or the server has no such
        // file. Content that can be judged as it stands is no trouble.
        bool trouble;
        const char* outcome; // the acknowledgement sent, empty for none
    };
    const Case cases[] = {
        { "one byte short announced", [] (InboxService::Item& i) { i.bytes += 1; }, true, "" },
        { "one byte longer than announced", [] (InboxService::Item& i) { i.bytes -= 1; }, false, "" },
        { "wrong digest", [] (InboxService::Item& i) { i.sha256 = juce::String::repeatedString ("0", 64); }, false, "unreadable" },
        { "missing on the server", [] (InboxService::Item& i) { i.url += "-gone"; }, true, "" },
    };
    int n = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new id for each case keeps the failures of one from counting towards the limit of the
        // next.
        auto item = served (wav, ++n);
        c.change (item);
        const auto acksBefore = acks().size();
        bool trouble = false;
        collector.collect (item, trouble);
        EXPECT_EQ (trouble, c.trouble);
        EXPECT_TRUE (registry.landed().empty());
        // Looks at files directly in the folder; the .partial subfolder is not searched.
        EXPECT_EQ (data.path().getChildFile ("Phone").findChildFiles (juce::File::findFiles, false).size(), 0);
        if (*c.outcome != 0)
        {
            ASSERT_EQ (acks().size(), acksBefore + 1);
            EXPECT_EQ (acks().getLast()["body"]["outcome"].toString(), c.outcome);
            // The acknowledgement carries the digest of the bytes that arrived, not the wrong one
            // the item announced.
            EXPECT_EQ (acks().getLast()["body"]["sha256"].toString(), juce::SHA256 (wav).toHexString());
        }
        else
        {
            EXPECT_EQ (acks().size(), acksBefore);
        }
    }

    // Three failures: the item is left alone without any request for it.
    auto stubborn = served (wav, 99);
    stubborn.bytes += 1;
    bool trouble = false;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (collector.collect (stubborn, trouble));
    const auto fetched = test::requestsFor (server, "file:b.wav").size();
    // The fourth call asks the server for nothing and is not counted either, so the number stays
    // at 3.
    EXPECT_FALSE (collector.collect (stubborn, trouble));
    EXPECT_EQ (test::requestsFor (server, "file:b.wav").size(), fetched);
    EXPECT_EQ (collector.failuresOf (stubborn), 3);
}

TEST_F (PhoneCollectorTest, LongRecordingsAreShortenedAndTooLongOnesRefused)
{
    auto fits = served (writeWav (sources.path().getChildFile ("long.wav"), 20.5), 1);
    fits.seconds = 20.5;
    bool trouble = false;
    ASSERT_TRUE (collector.collect (fits, trouble));
    const auto landed = registry.landed();
    ASSERT_EQ (landed.size(), 1u);
    // Half a second over is cut to exactly 20 seconds, which at 8000 samples a second makes the
    // 160000 samples checked below.
    EXPECT_EQ (landed[0].seconds, 20.0);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (landed[0].file.createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, 160000);
    // The source has 16 bits, so the shortened recording is a newly written file and not a copy of
    // the download.
    EXPECT_EQ (reader->bitsPerSample, 32u);

    auto over = served (writeWav (sources.path().getChildFile ("over.wav"), 20.6), 2, "Over");
    // The length is measured in the file itself: the claim would fit, yet 20.6 seconds are
    // refused.
    over.seconds = 20.0; // what the phone claimed
    // True although nothing lands, because the item is settled: the phone's side is told that it
    // is unreadable.
    EXPECT_TRUE (collector.collect (over, trouble));
    EXPECT_EQ (registry.landed().size(), 1u);
    EXPECT_EQ (acks().getLast()["body"]["outcome"].toString(), "unreadable");
}

TEST_F (PhoneCollectorTest, CoversAreDecodedOnlyAtTheirDeclaredSize)
{
    const auto kit = InboxService::Kit::fromJson (test::jsonOf (R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Street","parts":["kicks"],"cover":true})"));
    struct Case
    {
        const char* name;
        int realSize, declared;
        bool lands;
    };
    const Case cases[] = {
        { "as declared", 64, 64, true },
        { "bigger than declared", 1000, 100, false },
        { "smaller than declared", 50, 100, false },
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ++n;
        // Width and height of the picture come from realSize, while the item announces the
        // declared one further down.
        auto item = served (writePng (sources.path().getChildFile ("cover" + juce::String (n) + ".png"), c.realSize, c.realSize), n, "");
        item.isCover = true;
        item.kit = kit;
        item.contentType = "image/png";
        item.width = item.height = c.declared;
        // Makes sure that a refusal comes from the picture and not from an item that was invalid
        // to begin with.
        ASSERT_TRUE (item.isValid());
        bool trouble = false;
        collector.collect (item, trouble);
        bool found = false;
        // The registry keeps what earlier cases landed, so the entry is looked up by id instead of
        // by count.
        for (const auto& e : registry.landed())
            if (e.id == item.id)
            {
                found = true;
                EXPECT_TRUE (e.isCover);
                EXPECT_EQ (e.memberOf.id, kitId);
                EXPECT_EQ (e.file.getFileName(), prefixFor (item.recordedAt) + juce::String::fromUTF8 (" Street · Cover.png"));
            }
        EXPECT_EQ (found, c.lands);
        EXPECT_EQ (acks().getLast()["body"]["outcome"].toString(), c.lands ? "collected" : "unreadable");
    }
}
