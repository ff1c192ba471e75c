/*
 * Writes generated audio to WAV files in a temporary folder with writeWav, then judges the files
 * from outside rather than through the writer's own code. The command-line tools soxi and
 * sndfile-info report the format and the chunks, and JUCE's own WAV writer supplies a
 * byte-for-byte reference. Both tools must be installed, since a run that does not exit with 0
 * fails the test. The helpers build the audio, run the tools and bring JUCE's output into the form
 * the comparison needs.
 */
#include <gtest/gtest.h>
#include "OutsideReader.h"
#include "TempFolder.h"
#include "export/WavWriter.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <limits>

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// A sine of peak 0.5, so nothing clips. Each channel is shifted by one radian from the one before,
// so swapped or duplicated channels would give different samples.
juce::AudioBuffer<float> ramp (int channels, int samples)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample (c, i, 0.5f * std::sin ((float) i * 0.01f + (float) c));
    return b;
}

// Trimmed because the tool ends its answer with a newline, which would break exact comparisons
// such as with "24". A failed run is reported with EXPECT, since ASSERT cannot be used in a
// function that returns a value.
juce::String soxi (const juce::File& f, const char* option)
{
    const auto run = runTool ("soxi", { option, f.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    return run.output.trim();
}

juce::String sndfileInfo (const juce::File& f)
{
    const auto run = runTool ("sndfile-info", { f.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    return run.output;
}

// The file JUCE's writer gives without its "smpl" chunk, which holds no loop: the chunk cut out
// and the RIFF size told again.
juce::MemoryBlock withoutSamplerChunk (const juce::MemoryBlock& file)
{
    const auto* b = static_cast<const juce::uint8*> (file.getData());
    const auto read32 = [b] (size_t at) { return (size_t) juce::ByteOrder::littleEndianInt (b + at); };
    // The first chunk starts at byte 12, after "RIFF", the size and "WAVE". Each step passes the
    // 8-byte chunk header, the data and a pad byte when the data length is odd: 3003 bytes of data
    // advance by 8 + 3003 + 1 = 3012.
    for (size_t at = 12; at + 8 <= file.getSize(); at += 8 + read32 (at + 4) + (read32 (at + 4) & 1))
        if (std::memcmp (b + at, "smpl", 4) == 0)
        {
            juce::MemoryBlock out (file);
            const auto size = 8 + read32 (at + 4);
            out.removeSection (at, size);
            // The RIFF size at byte 4 counts what follows the first 8 bytes, so it shrinks by
            // exactly what was cut. It is stored little-endian whatever the host's byte order.
            const auto riff = juce::ByteOrder::swapIfBigEndian ((juce::uint32) (read32 (4) - size));
            out.copyFrom (&riff, 4, 4);
            return out;
        }
    // A file without the chunk comes back unchanged.
    return file;
}
} // namespace

TEST (WavWriter, WritesTwentyFourBitsWithTheLoopChunkOnlyWhenTempoAndBeatsAreKnown)
{
    TempFolder temp;
    struct Case
    {
        const char* name;
        double bpm;
        int beats;
        int channels;
        bool acid;
    };
    // The acid chunk is expected only when tempo and beats are both above zero: 120 BPM with 0
    // beats gets none, nor does -90 BPM with 4 beats.
    const Case cases[] = {
        { "loop", 92.5, 8, 2, true },
        { "recording", 0.0, 0, 2, false },
        { "no beats", 120.0, 0, 1, false },
        { "negative tempo", -90.0, 4, 2, false },
        { "mono loop", 120.0, 4, 1, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = temp.path().getChildFile (juce::String (c.name) + ".wav");
        ASSERT_TRUE (writeWav (ramp (c.channels, 1000), 48000.0, file, c.bpm, c.beats, nullptr));
        EXPECT_EQ (soxi (file, "-b"), "24");
        EXPECT_EQ (soxi (file, "-c"), juce::String (c.channels));
        EXPECT_EQ (soxi (file, "-r"), "48000");
        // The count is per channel, so a stereo file of 1000 frames reports 1000, not 2000.
        EXPECT_EQ (soxi (file, "-s"), "1000");
        const auto info = sndfileInfo (file);
        // The 24 here is the chunk's length in bytes, not the bit depth.
        EXPECT_EQ (info.contains ("acid : 24"), c.acid) << info;
        // No loop points: no sampler chunk for a sampler to take as one.
        EXPECT_FALSE (info.contains ("smpl :")) << info;
        EXPECT_FALSE (info.contains ("should have been")) << "a chunk that is not well-formed\n" << info;
        if (c.acid)
        {
            // The newline ends the number, so 8 beats cannot match a line that says 80.
            EXPECT_TRUE (info.contains ("Beats     : " + juce::String (c.beats) + "\n")) << info;
            // Six decimals match the tool's output: 92.5 is looked for as "92.500000".
            EXPECT_TRUE (info.contains ("Tempo     : " + juce::String (c.bpm, 6))) << info;
            EXPECT_TRUE (info.contains ("Meter     : 4/4")) << info;
        }
    }
}

// The steps share one target file and depend on their order: each failed write is checked against
// the 100 samples that the last successful one left.
TEST (WavWriter, ReplacesAnOldFileWholeAndKeepsItWhenCancelledOrEmpty)
{
    TempFolder temp;
    const auto file = temp.path().getChildFile ("deep/er/loop.wav");
    ASSERT_TRUE (writeWav (ramp (2, 70000), 44100.0, file, 90.0, 4, nullptr)); // folders made
    const auto bigSize = file.getSize();

    ASSERT_TRUE (writeWav (ramp (2, 100), 44100.0, file, 90.0, 4, nullptr));
    // A shorter take written over the old bytes without cutting the rest would keep the old size.
    EXPECT_LT (file.getSize(), bigSize);
    EXPECT_EQ (soxi (file, "-s"), "100");

    const std::function<bool()> cancel = [] { return true; };
    EXPECT_FALSE (writeWav (ramp (2, 5000), 44100.0, file, 90.0, 4, &cancel));
    EXPECT_EQ (soxi (file, "-s"), "100");
    EXPECT_FALSE (writeWav (juce::AudioBuffer<float> (2, 0), 44100.0, file, 90.0, 4, nullptr));
    EXPECT_EQ (soxi (file, "-s"), "100");
    // Nothing but the target is left in the folder.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories
                                                                | juce::File::ignoreHiddenFiles, "*"), 1);
    // Unlike the count above, this one includes hidden files, so a hidden temporary file left
    // behind would show.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*"), 1);

    // A cancel hook polled per block of 32768 samples: 32769 samples make two blocks.
    for (const int samples : { 32768, 32769 })
    {
        int asked = 0;
        const std::function<bool()> count = [&] { ++asked; return false; };
        ASSERT_TRUE (writeWav (ramp (1, samples), 44100.0, file, 0.0, 0, &count));
        EXPECT_EQ (asked, samples == 32768 ? 1 : 2);
    }
}

TEST (WavWriter, StemFileNames)
{
    EXPECT_EQ (stemFileName (1, "KICK"), "stem_01_kick.wav");
    EXPECT_EQ (stemFileName (3, "CL HAT"), "stem_03_cl_hat.wav");
    EXPECT_EQ (stemFileName (1, "Big Room Kick"), "stem_01_big_room_kick.wav");
    // Characters such as the slash, colon and question mark are dropped, not replaced by an
    // underscore as spaces are.
    EXPECT_EQ (stemFileName (13, "a/b:c?"), "stem_13_abc.wav");
}

// The writer packs the floats itself: its files hold the bytes JUCE's WAV writer gives for the
// same samples and metadata but for the empty "smpl" chunk, full scale, clipping, signed zeros and values that are not finite
// included, mono with its pad byte, over several of its blocks.
TEST (WavWriter, TheFileHoldsTheBytesJucesWriterGives)
{
    TempFolder temp;
    struct Case
    {
        const char* name;
        int channels, frames;
        double bpm;
        int beats;
        bool silentStretches = false;  // silent at the start, in the middle and to the end
    };
    const Case cases[] = {
        { "stereo loop", 2, 70001, 120.0, 16 },
        { "mono, odd length", 1, 1001, 0.0, 0 },
        { "stereo recording", 2, 32768, 0.0, 0 },
        { "mono loop", 1, 40000, 92.5, 8 },
        { "stereo loop with silent stretches", 2, 150001, 120.0, 16, true },
        { "mono, odd length, silent stretches", 1, 99999, 0.0, 0, true },
    };
    const float edges[] = { 1.0f, -1.0f, 1.5f, -1.5f, 0.0f, -0.0f, 1.0e-9f, -1.0e-9f, 0.99999994f, -0.99999994f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), 0.5f / 8388608.0f, 1.5f / 8388608.0f };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto audio = ramp (c.channels, c.frames);
        // The fixed seed gives the same samples on each run, so a mismatch can be repeated.
        juce::Random random (3);
        // Only one sample in seven is overwritten. The random values reach about 1.1 either way,
        // slightly past full scale, so some of them clip.
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < c.frames; i += 7)
                audio.setSample (ch, i, i % 3 == 0 ? edges[(size_t) (i / 7) % std::size (edges)] : 2.2f * random.nextFloat() - 1.1f);
        if (c.silentStretches)
            for (int ch = 0; ch < c.channels; ++ch)
            {
                // Of either sign, and one sample too quiet for the file among them.
                audio.clear (ch, 0, 9000);
                // With 150001 frames this clears 50000 to 87499, so the two samples set below, at
                // 50100 and 55000, lie inside the silence.
                audio.clear (ch, c.frames / 3, c.frames / 4);
                audio.setSample (ch, c.frames / 3 + 100, -0.0f);
                audio.setSample (ch, c.frames / 3 + 5000, 1.0e-9f);
                // The tail from 130001 covers the whole last block of 32768, which starts at
                // 131072.
                audio.clear (ch, c.frames - 20000, 20000);
            }

        juce::MemoryBlock expected;
        {
            // The inner scope destroys the writer, which owns the stream, before the bytes are
            // used: only then are the header's final sizes and the block's length settled.
            juce::WavAudioFormat format;
            std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (
                new juce::MemoryOutputStream (expected, false), 44100.0, (unsigned int) c.channels, 24,
                wavLoopMetadata (c.bpm, c.beats), 0));
            ASSERT_NE (writer, nullptr);
            ASSERT_TRUE (writer->writeFromAudioSampleBuffer (audio, 0, c.frames));
        }
        const auto file = temp.path().getChildFile ("same.wav");
        ASSERT_TRUE (writeWav (audio, 44100.0, file, c.bpm, c.beats, nullptr));
        juce::MemoryBlock written;
        ASSERT_TRUE (file.loadFileAsData (written));
        expected = withoutSamplerChunk (expected);
        // Sizes are compared first because the comparison below yields only true or false and
        // would not show a difference in length.
        ASSERT_EQ (written.getSize(), expected.getSize());
        EXPECT_TRUE (written == expected);
        EXPECT_EQ (soxi (file, "-s"), juce::String (c.frames));
    }
}
