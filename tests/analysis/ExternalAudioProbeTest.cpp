/*
 * Writes small audio files into a temporary folder, hands them to the probe and polls for its
 * answer. The tests cover what is decoded or refused and with which message, when a file is
 * decoded again, and what happens to a decode that is cleared or torn down midway. Decoding runs
 * beside the test thread, so the last tests depend on files long enough to be still in work when
 * the next call comes.
 */
#include "analysis/ExternalAudioProbe.h"
#include "MisnamedAudio.h"
#include "SyntheticAudio.h"
#include "TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

#include <limits>

using namespace dusker;

namespace
{
// Puts the same decaying 55 Hz sine into each channel. A negative nanAt leaves the samples alone;
// a NaN needs bits = 32, which JUCE writes as float, since 16-bit integers can't hold one.
void writeWav (const juce::File& file, int channels, int samples, double rate, int bits = 16, float nanAt = -1.0f)
{
    juce::AudioBuffer<float> b (channels, samples);
    b.clear();
    auto kick = test::silence (rate, samples / rate);
    test::addDecayingSine (kick, rate, 0.01, 55.0, 0.1);
    for (int c = 0; c < channels; ++c)
        b.copyFrom (c, 0, kick.data(), samples);
    if (nanAt >= 0.0f)
        b.setSample (0, (int) nanAt, std::numeric_limits<float>::quiet_NaN());
    // An output stream on an existing file appends to it, so a rewrite has to start by deleting
    // the old one.
    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (stream.get(), rate, (unsigned) channels, bits, {}, 0));
    ASSERT_TRUE (w);
    // The writer owns the stream once it exists. Releasing only after the check leaves the stream
    // with its pointer when no writer was made, and avoids a double delete when one was.
    stream.release();
    w->writeFromAudioSampleBuffer (b, 0, samples);
}

// Asks and waits (without a message loop: the probe is polled, as the editor's timer does).
std::optional<ExternalAudioProbe::Prepared> probe (ExternalAudioProbe& p, const juce::File& file, int timeoutMs = 10000)
{
    p.request (file);
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (juce::Time::getMillisecondCounter() < end)
    {
        if (auto ready = p.takeReady())
            return ready;
        juce::Thread::sleep (2);
    }
    // A timeout comes back as no value, so callers can tell it from a refusal, which is an answer
    // with a message.
    return std::nullopt;
}
} // namespace

TEST (ExternalAudioProbe, DecodesClassifiesAndRefuses)
{
    testsupport::TempFolder folder;
    const auto dir = folder.path();
    writeWav (dir.getChildFile ("Big Kick.wav"), 1, 22050, 44100.0);
    writeWav (dir.getChildFile ("three.wav"), 3, 22050, 44100.0);
    // 160000 frames at 8 kHz are exactly 20 s and still accepted; the next file is one frame over.
    // The low rate keeps both files small.
    writeWav (dir.getChildFile ("twenty.wav"), 1, 20 * 8000, 8000.0);
    writeWav (dir.getChildFile ("longer.wav"), 1, 20 * 8000 + 1, 8000.0);
    writeWav (dir.getChildFile ("nan.wav"), 1, 30000, 44100.0, 32, 20000.0f);
    dir.getChildFile ("text.wav").replaceWithText ("not audio");
    ASSERT_TRUE (test::writeAudioAs (dir.getChildFile ("aiff inside.wav"), "aiff"));

    struct Case { const char* name; const char* file; int channels; const char* message; };
    // A channel count of 0 marks a refusal: a message is expected and no sample.
    const Case cases[] = {
        { "mono", "Big Kick.wav", 1, "" },
        { "AIFF data named .wav", "aiff inside.wav", 1, "" },
        { "three channels give two", "three.wav", 2, "" },
        { "exactly 20 s", "twenty.wav", 1, "" },
        { "a sample longer", "longer.wav", 0, "USE AN AUDIO FILE OF 20 SECONDS OR LESS" },
        { "not a number", "nan.wav", 0, "THIS AUDIO FILE CONTAINS INVALID SAMPLES" },
        { "not audio", "text.wav", 0, "CAN'T READ THIS AUDIO FILE" },
        { "gone", "gone.wav", 0, "THIS AUDIO FILE IS NO LONGER AVAILABLE" },
    };
    // One probe serves the whole table, so a good file after a refused one, or the reverse, must
    // not inherit the earlier answer.
    ExternalAudioProbe p;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto out = probe (p, dir.getChildFile (c.file));
        ASSERT_TRUE (out);
        EXPECT_EQ (out->message, c.message);
        EXPECT_EQ (out->file, dir.getChildFile (c.file));
        EXPECT_FALSE (p.isAwaiting());
        if (c.channels == 0)
        {
            EXPECT_FALSE (out->sample);
            continue;
        }
        ASSERT_TRUE (out->sample);
        EXPECT_EQ (out->sample->buffer.getNumChannels(), c.channels);
        EXPECT_TRUE (out->sample->analysis.analysed);
    }
    const auto kick = probe (p, dir.getChildFile ("Big Kick.wav"));
    ASSERT_TRUE (kick && kick->sample);
    EXPECT_EQ (kick->sample->name, "BIG KICK");
    EXPECT_EQ (kick->identity.kind, SoundKind::kick);
}

TEST (ExternalAudioProbe, CachesAnUnchangedFileAndIgnoresRepeats)
{
    testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("snare.wav");
    writeWav (file, 2, 30000, 44100.0);
    ExternalAudioProbe p;
    ASSERT_TRUE (probe (p, file));
    ASSERT_TRUE (probe (p, file));
    EXPECT_EQ (p.decodeCount(), 1);

    writeWav (file, 2, 31000, 44100.0); // touched: new size and time
    // The new length changes the file's size, so noticing the rewrite doesn't hang on how finely
    // the file system stamps times.
    const auto again = probe (p, file);
    ASSERT_TRUE (again && again->sample);
    EXPECT_EQ (again->sample->buffer.getNumSamples(), 31000);
    EXPECT_EQ (p.decodeCount(), 2);

    // Deleted: refused, and the cache is gone with it.
    file.deleteFile();
    EXPECT_EQ (probe (p, file)->message, "THIS AUDIO FILE IS NO LONGER AVAILABLE");
    writeWav (file, 2, 31000, 44100.0);
    // Same content and size as before the deletion, yet it is decoded a third time: the refusal in
    // between dropped the cached sample.
    ASSERT_TRUE (probe (p, file));
    EXPECT_EQ (p.decodeCount(), 3);

    // Asking for the pending file again changes nothing. The file is long, so it is still being
    // read when the second request comes: a missing one was answered before it, at random.
    p.clear();
    const auto other = folder.path().getChildFile ("other.wav");
    writeWav (other, 2, 19 * 96000, 96000.0);
    // Read after the clear, so that only the two requests can move it; together they may add one
    // at most.
    const auto g = p.generation();
    p.request (other);
    p.request (other);
    EXPECT_LE (p.generation(), g + 1);
    p.clear();
}

TEST (ExternalAudioProbe, ClearDuringADecodeDeliversNothing)
{
    testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("long.wav");
    // 19 s stays under the 20 s limit, so the file is decoded and not refused early for its
    // length.
    writeWav (file, 2, 19 * 96000, 96000.0);
    ExternalAudioProbe p;
    p.request (file);
    juce::Thread::sleep (5);
    p.clear();
    EXPECT_FALSE (p.isAwaiting());
    // Long enough for an abandoned decode to finish if it ran on, so that a late delivery would
    // show up below.
    juce::Thread::sleep (1500);
    EXPECT_FALSE (p.takeReady());
}

TEST (ExternalAudioProbe, TeardownDuringADecodeIsPrompt)
{
    testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("long.wav");
    writeWav (file, 2, 19 * 96000, 96000.0);
    auto p = std::make_unique<ExternalAudioProbe>();
    p->request (file);
    juce::Thread::sleep (5);
    const auto started = juce::Time::getMillisecondCounterHiRes();
    p.reset();
    // The reset runs the destructor on this thread, so the time measured is the whole teardown.
    // The 200 ms on top of the probe's own stop timeout allow for a busy machine.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, ExternalAudioProbe::stopTimeoutMs + 200.0);
}
