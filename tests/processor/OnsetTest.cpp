// Plays a four-bar loop of generated one-shots through the processor, writes it to a WAV file
// and lets an independent onset detector (aubio's command-line tool) find the hits.
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "SyntheticAudio.h"
#include "TempDataRoot.h"
#include "TempFolder.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include "OutsideReader.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// At 48 kHz and 120 BPM a step lasts 0.125 s, or 6000 samples, so steps rarely fall on a
// 256-sample block edge and the hits have to be placed inside blocks.
constexpr double onsetRate = 48000.0;
constexpr int blockSize = 256;
constexpr double bpm = 120.0;

// Returns an empty File when neither folder holds the tool; the test checks existsAsFile() again
// and skips itself.
juce::File aubioOnset()
{
    for (const auto* folder : { "/usr/bin", "/usr/local/bin" })
        if (auto tool = juce::File (folder).getChildFile ("aubioonset"); tool.existsAsFile())
            return tool;
    return {};
}

// A noise burst with a sharp front, a different one per lane.
juce::AudioBuffer<float> burst (int lane)
{
    auto audio = test::silence (onsetRate, 0.08);
    test::addNoiseBurst (audio, onsetRate, 0.0, 0.012, 0.9f, (unsigned) (lane + 1));
    juce::AudioBuffer<float> sound (1, (int) audio.size());
    sound.copyFrom (0, 0, audio.data(), (int) audio.size());
    return sound;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    juce::WavAudioFormat wav;
    // createOutputStream() returns a null pointer when the file can't be opened. Its pointer is to
    // the derived stream type, so ownership moves to a base-class pointer here.
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
    if (stream == nullptr)
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), onsetRate, (unsigned) audio.getNumChannels(), 24, {}, 0));
    if (writer == nullptr)
        return false;
    // A writer that was created owns the stream and deletes it, so our pointer must let go or the
    // stream would be deleted twice. On the failed path above, the stream is still ours and is
    // freed on return.
    stream.release();
    // The writer is destroyed on return, which completes the WAV header and closes the file before
    // the detector opens it.
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}
} // namespace

TEST (ProcessorOnsets, HitsSoundWithinFiveMillisecondsOfTheirSteps)
{
    const auto tool = aubioOnset();
    if (! tool.existsAsFile())
        GTEST_SKIP() << "aubioonset (Debian package aubio-tools) is not installed: onset check skipped";

    test::TempDataRoot root;
    TempFolder folder;
    auto p = std::make_unique<DuskerProcessor>();
    p->setRateAndBufferSizeDetails (onsetRate, blockSize);
    p->prepareToPlay (onsetRate, blockSize);
    ScriptedPlayHead head;
    p->setPlayHead (&head);

    // Four bars, a hit every third step, alternating lanes.
    auto pattern = plainLoop ({ Role::kick, Role::snare, Role::closedHat }, 4);
    std::vector<double> expected;
    // s takes 0, 3, ... 63, which makes 22 hits. A step is a sixteenth note, 15 / bpm seconds:
    // step 3 is expected at 0.375 s and step 63 at 7.875 s.
    for (int s = 0; s < 64; s += 3)
    {
        pattern.lanes[(size_t) (s % 3)].steps[(size_t) s].push_back (Hit {});
        expected.push_back (s * 15.0 / bpm);
    }
    loadLoop (*p, pattern, onsetRate, folder.path().getChildFile ("sounds"), burst);

    // 64 steps of 0.125 s are 8 s, or 384000 samples.
    const int total = (int) (64 * 15.0 / bpm * onsetRate);
    juce::AudioBuffer<float> loop (2, total);
    juce::MidiBuffer midi;
    for (int at = 0; at < total; at += blockSize)
    {
        const int n = std::min (blockSize, total - at);
        // The play head counts in quarter notes: sample 24000 is 0.5 s, which at 120 BPM is
        // position 1.0.
        head.set (bpm, at / onsetRate * bpm / 60.0, true);
        juce::AudioBuffer<float> buffer (p->getTotalNumOutputChannels(), n);
        p->processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            loop.copyFrom (ch, at, buffer, ch, 0, n);
    }
    // head is declared after p and so destroyed first; the processor must not keep a pointer to
    // it.
    p->setPlayHead (nullptr);

    const auto wav = folder.path().getChildFile ("loop.wav");
    ASSERT_TRUE (writeWav (wav, loop));
    // A hop of 64 samples is about 1.3 ms, fine enough for the 5 ms tolerance below.
    const auto aubio = runTool (tool.getFullPathName(), { "-i", wav.getFullPathName(), "-H", "64", "-B", "512", "-T", "seconds" });
    ASSERT_TRUE (aubio.started);
    const auto& output = aubio.output;
    ASSERT_EQ (aubio.exitCode, 0u) << output;

    std::vector<double> onsets;
    // Blank lines are skipped because getDoubleValue() would turn them into a hit at 0 s.
    for (const auto& line : juce::StringArray::fromLines (output))
        if (line.trim().isNotEmpty())
            onsets.push_back (line.trim().getDoubleValue());
    // Equal counts make the pairing by index below valid; one missed or extra onset would shift
    // each later pair.
    ASSERT_EQ (onsets.size(), expected.size()) << output;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (onsets[i], expected[i], 0.005) << "hit " << i;
}
