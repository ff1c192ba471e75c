/*
 * Stages the finished pieces of one phone kit, as WAV files and as registry entries, then asks the
 * inbox to build kits twice. The first call must produce one kit folder under the data root, the
 * second must build nothing. The pieces reach the inbox through its folder and registry file, so
 * both must be complete before the first call.
 */
#include "core/DataFolders.h"
#include "online/PhoneInbox.h"
#include "processor/DuskerProcessor.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

using namespace dusker;

// A complete kit from the phone becomes a built kit of the processor's data folder, once.
TEST (ProcessorPhoneKits, ACompletePhoneKitIsBuiltOnce)
{
    const auto processor = std::make_unique<DuskerProcessor>();
    const auto inbox = PhoneInbox::shared();
    const auto phone = inbox->folder().getChildFile ("Phone");
    ASSERT_TRUE (phone.createDirectory());
    // The kit lists two parts. The loop makes one piece for each and ties it to this kit through
    // memberOf.
    const auto kit = InboxService::Kit::fromJson (juce::JSON::parse (R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Street","parts":["kicks","snares"]})"));
    std::vector<PhoneLanded> pieces;
    for (const char* part : { "kicks", "snares" })
    {
        PhoneLanded e;
        e.id = juce::String (part) == "kicks" ? "11111111-2222-4333-8444-555555555555" : "11111111-2222-4333-8444-666666666666";
        e.name = part;
        e.part = part;
        e.acked = true;
        e.inPhoneKit = false;
        e.memberOf = kit;
        e.file = phone.getChildFile (juce::String (part) + ".wav");
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (e.file.createOutputStream().release(), 44100.0, 1, 16, {}, 0));
        juce::AudioBuffer<float> audio (1, 22050);
        // Half a second of a decaying tone: 22050 samples at 44100 Hz, falling from a level of
        // about 0.8 to about 0.0001.
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, 0.8f * std::sin (0.07f * (float) i) * std::exp (-0.0004f * (float) i));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        // Destroying the writer completes the WAV header and closes the file, which must happen
        // before the kit is built from it.
        writer.reset();
        pieces.push_back (e);
    }
    PhoneRegistry registry (inbox->folder().getChildFile ("Phone inbox.json"), phone);
    ASSERT_TRUE (registry.updateRegistry ([&] (std::vector<PhoneLanded>& list) { list = pieces; }).wasOk());

    EXPECT_EQ (inbox->buildKitsNow(), 1);
    EXPECT_EQ (inbox->buildKitsNow(), 0);
    // The folder name is "user.built." followed by the id from the kit's JSON.
    const auto built = dataRoot().getChildFile ("Built Kits").getChildFile ("user.built.0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_TRUE (built.getChildFile ("build.xml").existsAsFile());
    EXPECT_EQ (inbox->builtKitIds(), juce::StringArray { "user.built.0f8fad5b-d9cb-469f-a165-70867728950e" });
}
