/*
 * Takes one short recording from a local HTTPS test server through PhoneInbox and into the kit
 * builder of a DuskerProcessor. The audio file, the listing that points to it and the
 * acknowledgement are all in place before the inbox gets its service, so the first poll already
 * has answers. The landed items are then handed to takePhoneItemsIntoKit, which must return one id
 * for the one recording.
 */
#include "OnlineFixtures.h"
#include "TempDataRoot.h"
#include "online/BackendInboxService.h"
#include "online/DeviceToken.h"
#include "online/PhoneInbox.h"
#include "processor/DuskerProcessor.h"
#include "ui/browsers/PhoneActions.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>

using namespace dusker;

// A recording the phone sent lands through the test backend and goes into the kit being built.
TEST (PhoneLanding, ARecordingLandedByTheBackendIsTakenIntoTheKit)
{
    test::TempDataRoot root;
    testsupport::HttpsTestServer server;
    testsupport::TempFolder data, sources;
    ASSERT_TRUE (server.isRunning());
    online::setCurrentDeviceToken ("token-1");
    server.reply ("inbox-ack", 200, test::jsonOf (R"({"result":"collected"})"));
    const auto file = sources.path().getChildFile ("r1.wav");
    {
        // The block ends the writer's life before the file is used. The WAV header gets its final
        // lengths when the writer closes, so the size and hash taken below would otherwise
        // describe an unfinished file.
        juce::WavAudioFormat wav;
        // The writer takes over the released stream and deletes it.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), 8000.0, 1, 16, {}, 0));
        juce::AudioBuffer<float> audio (1, 4000);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, 0.6f * std::sin (0.07f * (float) i) * std::exp (-0.001f * (float) i));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }
    server.setReply ("file:" + file.getFileName(), test::fileReply (file));
    auto* o = new juce::DynamicObject();
    o->setProperty ("id", "00000001-3333-4444-8555-000000000001");
    o->setProperty ("name", "Snare hit");
    // Size and hash come from the real file, so the listing agrees with the bytes the server hands
    // out. The length agrees too: 4000 samples at 8000 Hz are 0.5 seconds.
    o->setProperty ("bytes", file.getSize());
    o->setProperty ("sha256", juce::SHA256 (file).toHexString());
    o->setProperty ("seconds", 0.5);
    o->setProperty ("sample_rate", 8000);
    o->setProperty ("channels", 1);
    o->setProperty ("url", server.fileAddress (file.getFileName()));
    auto body = test::jsonOf (R"({"phone_open":true,"phone_drops":true})");
    body.getDynamicObject()->setProperty ("items", juce::Array<juce::var> { juce::var (o) });
    server.reply ("inbox-list", 200, body);

    PhoneInbox inbox;
    inbox.setFolder (data.path());
    inbox.useService (std::make_unique<online::BackendInboxService> (test::settingsFor (server)));
    auto watch = inbox.watch();
    watch->setOpen (true);
    // A poll must have been counted and none may still be running before the landed items are
    // read.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return inbox.status().polls >= 1 && ! inbox.status().polling; }, 10000));
    auto landed = inbox.landed();
    ASSERT_EQ (landed.size(), 1u);
    landed[0].inPhoneKit = false; // a loose take, as the kit workbench waits for

    DuskerProcessor processor;
    std::set<juce::String> known;
    const auto ids = phone::takePhoneItemsIntoKit (landed, inbox.folder().getChildFile ("Phone"), known,
                                              [&] (const juce::File& f, const juce::String& n) { return processor.getKitBuilder().addTakeFrom (f, n); });
    EXPECT_EQ (ids.size(), 1);
    // The watch goes before the service it was polling. The token is set through a free function
    // and outlives the locals, so it is cleared by hand.
    watch.reset();
    inbox.useService (nullptr);
    online::setCurrentDeviceToken ({});
}
