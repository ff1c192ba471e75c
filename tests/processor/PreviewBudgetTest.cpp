/*
 * Checks the two rules that decide whether a sound file may be previewed: whether its reader is
 * usable at all, and whether the samples asked for fit a memory budget once decoded. Small files
 * made in a temporary folder supply real readers, whose public fields are then changed in place to
 * reach values no ordinary file would have. The budget rule includes the usability rule, so a
 * reader refused by the first is refused by the second however large the budget is.
 */
#include "core/UsableAudioReader.h"
#include "processor/PreviewBudget.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <limits>

using namespace dusker;

namespace
{
// A PCM WAV file written byte by byte, so that widths JUCE's writer refuses can be made.
juce::File rawWav (const juce::File& file, int channels, int bits, int rate, int frames)
{
    // Two channels of 4 bits share one byte, but one channel of 4 bits gives 4 / 8 = 0, which is
    // raised to 1 so that the file still has data.
    const int blockAlign = juce::jmax (1, channels * bits / 8);
    const int dataBytes = blockAlign * frames;
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header make 36. The whole header is therefore 44 bytes.
    out.writeInt (36 + dataBytes);
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    // Format tag 1 is plain PCM.
    out.writeShort (1);
    out.writeShort ((short) channels);
    out.writeInt (rate);
    out.writeInt (rate * blockAlign);
    out.writeShort ((short) blockAlign);
    out.writeShort ((short) bits);
    out.write ("data", 4);
    out.writeInt (dataBytes);
    out.writeRepeatedByte (0x11, (size_t) dataBytes);
    file.replaceWithData (out.getData(), out.getDataSize());
    return file;
}

class PreviewBudgetFiles : public ::testing::Test
{
protected:
    // Without the registered formats, createReaderFor recognises no file and open() returns null.
    void SetUp() override { formats.registerBasicFormats(); }

    std::unique_ptr<juce::AudioFormatReader> open (const juce::File& f) { return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (f)); }

    testsupport::TempFolder temp;
    juce::AudioFormatManager formats;
};
} // namespace

TEST_F (PreviewBudgetFiles, TheBudgetCountsAtMostTwoChannelsOfFloats)
{
    auto stereo = open (rawWav (temp.path().getChildFile ("stereo.wav"), 2, 16, 44100, 100));
    auto mono = open (rawWav (temp.path().getChildFile ("mono.wav"), 1, 16, 44100, 100));
    auto six = open (rawWav (temp.path().getChildFile ("six.wav"), 6, 16, 44100, 100));
    ASSERT_TRUE (stereo && mono && six);

    struct Case
    {
        const char* name;
        const juce::AudioFormatReader* reader;
        juce::int64 numSamples, budget;
        bool fits;
    };
    // A sample costs 4 bytes per counted channel: 28800000 × 2 × 4 is exactly 230400000. With a
    // budget of 23, stereo has room for 23 / 8 = 2 samples. The files hold just 100 frames, so the
    // verdict depends on the count passed in, not on the reader's length.
    const Case cases[] = {
        { "stereo at the take-pack budget", stereo.get(), 28800000, 230400000, true },
        { "one sample over", stereo.get(), 28800001, 230400000, false },
        { "mono gets twice the samples", mono.get(), 57600000, 230400000, true },
        { "mono one over", mono.get(), 57600001, 230400000, false },
        { "six channels count as two", six.get(), 28800000, 230400000, true },
        { "budget not a multiple: integer division", stereo.get(), 2, 23, true },
        { "budget not a multiple, one over", stereo.get(), 3, 23, false },
        { "no reader", nullptr, 10, 230400000, false },
        { "no samples asked", stereo.get(), 0, 230400000, false },
        { "negative samples", stereo.get(), -5, 230400000, false },
        { "more than 2^31 - 1 samples", stereo.get(), (juce::int64) std::numeric_limits<juce::int32>::max() + 1,
          std::numeric_limits<juce::int64>::max(), false },
        { "exactly 2^31 - 1 samples", mono.get(), std::numeric_limits<juce::int32>::max(),
          std::numeric_limits<juce::int64>::max(), true },
        { "negative budget", stereo.get(), 1, -8, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (fitsPreviewBudget (c.reader, c.numSamples, c.budget), c.fits);
    }
}

TEST_F (PreviewBudgetFiles, RefusesReadersWithoutSoundOrRate)
{
    // A file of header only still opens, with a valid rate and no frames.
    auto empty = open (rawWav (temp.path().getChildFile ("empty.wav"), 2, 16, 44100, 0));
    ASSERT_NE (empty, nullptr);
    EXPECT_FALSE (fitsPreviewBudget (empty.get(), 10, 230400000));

    auto reader = open (rawWav (temp.path().getChildFile ("ok.wav"), 2, 16, 44100, 10));
    ASSERT_NE (reader, nullptr);
    for (double rate : { 0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan ("") })
    {
        // The length and format stay good, so the rate alone causes each refusal.
        reader->sampleRate = rate;
        EXPECT_FALSE (fitsPreviewBudget (reader.get(), 10, 230400000)) << rate;
    }
}

TEST_F (PreviewBudgetFiles, UsableReaders)
{
    auto wav = open (rawWav (temp.path().getChildFile ("nibbles.wav"), 2, 4, 8000, 50));
    ASSERT_NE (wav, nullptr);
    EXPECT_TRUE (isUsableAudioReader (wav.get()));
    // 50 samples × 2 channels × 4 bytes is exactly 400. The budget counts decoded floats, so the
    // 4-bit width in the file does not make it cheaper.
    EXPECT_TRUE (fitsPreviewBudget (wav.get(), 50, 400));

    {
        const juce::File flac = temp.path().getChildFile ("x.flac");
        juce::FlacAudioFormat format;
        juce::AudioBuffer<float> audio (1, 100);
        audio.clear();
        // A writer that was created owns the stream. Both go at the end of this block, which
        // completes the file before it is opened for reading.
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (flac), 44100.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, 100);
    }
    auto flac = open (temp.path().getChildFile ("x.flac"));
    ASSERT_NE (flac, nullptr);

    // The readers' fields changed in place: the rule reads nothing else but the frames the
    // file can hold (this one's 25600 bytes hold 50 of the widest frames below).
    auto roomy = open (rawWav (temp.path().getChildFile ("roomy.wav"), 2, 4, 8000, 25600));
    ASSERT_NE (roomy, nullptr);
    // The widest accepted case, 256 channels of 16 bits, has frames of 512 bytes, and 50 of them
    // fill the 25600 data bytes exactly. The frame count thus stays out of the way of the other
    // rules.
    roomy->lengthInSamples = 50;
    struct Case
    {
        const char* name;
        juce::AudioFormatReader* reader;
        unsigned channels, bits;
        bool usable;
    };
    // A WAV frame must come to at least one whole byte: 1 × 4 / 8 is 0 and refused, 2 × 4 / 8 is 1
    // and accepted. The limits of 256 channels and 64 bits are themselves allowed.
    const Case cases[] = {
        { "WAV, one channel of 4 bits", roomy.get(), 1, 4, false },
        { "WAV, two channels of 4 bits", roomy.get(), 2, 4, true },
        { "WAV, one channel of 8 bits", roomy.get(), 1, 8, true },
        { "WAV, no channels", roomy.get(), 0, 16, false },
        { "WAV, 257 channels", roomy.get(), 257, 16, false },
        { "WAV, 256 channels", roomy.get(), 256, 16, true },
        { "WAV, 65 bits", roomy.get(), 2, 65, false },
        { "WAV, 64 bits", roomy.get(), 1, 64, true },
        { "FLAC, one channel of 4 bits: the frame rule is WAV and AIFF only", flac.get(), 1, 4, true },
        { "FLAC, 65 bits", flac.get(), 1, 65, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.reader->numChannels = c.channels;
        c.reader->bitsPerSample = c.bits;
        EXPECT_EQ (isUsableAudioReader (c.reader), c.usable);
        // Ten samples need at most 80 of the 1000 bytes, so only the usability rule can refuse
        // here.
        EXPECT_EQ (fitsPreviewBudget (c.reader, 10, 1000), c.usable);
    }

    // A header that claims more frames than the file holds, or a rate no sound has.
    roomy->numChannels = 2;
    // Back to frames of one byte, so the frame count can be compared directly with the bytes in
    // the file.
    roomy->bitsPerSample = 4;
    roomy->lengthInSamples = 25700; // the file is 25644 bytes
    EXPECT_FALSE (isUsableAudioReader (roomy.get()));
    roomy->lengthInSamples = 25600;
    EXPECT_TRUE (isUsableAudioReader (roomy.get()));
    // The rate is finite and positive, yet still refused: there is an upper limit too.
    roomy->sampleRate = 4000000.0;
    EXPECT_FALSE (isUsableAudioReader (roomy.get()));
}
