// The live spectrum's bands of sox's test signals against numpy's, its easing and its
// behaviour on snapshots without a usable rate.
#include <gtest/gtest.h>
#include "OutsideReader.h"
#include "TempFolder.h"
#include "ui/shared/Spectrum.h"
#include <juce_audio_formats/juce_audio_formats.h>

using namespace dusker;

namespace
{
// 2048 samples from a quarter second into a WAV sox wrote, in both channels (the right at half).
AnalysisBlock blockOf (const juce::File& wav)
{
    // The reader takes ownership of the released stream, and the true argument has the stream
    // deleted if no reader can be made from it.
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (wav.createInputStream().release(), true));
    AnalysisBlock block;
    // A block returned here holds no samples from the file; the caller checks the rate before it
    // compares anything.
    if (reader == nullptr)
        return block;
    juce::AudioBuffer<float> buffer (1, AnalysisBlock::length);
    // Sample 12000 is a quarter of a second at 48 kHz, past the very start of the signal. The read
    // ends at 14048, well inside the one-second file.
    reader->read (&buffer, 0, AnalysisBlock::length, 12000, true, false);
    for (int i = 0; i < AnalysisBlock::length; ++i)
    {
        block.left[(size_t) i] = buffer.getSample (0, i);
        // Unequal channels show how the two are combined. Averaging their power gives (1 + 0.25) /
        // 2 = 0.625 of the left channel's, about 2 dB lower, which a spectrum of the left channel
        // alone would miss.
        block.right[(size_t) i] = 0.5f * buffer.getSample (0, i);
    }
    block.sampleRate = reader->sampleRate;
    return block;
}
} // namespace

TEST (Spectrum, BandsOfSoxSignalsMatchNumpy)
{
    struct Case
    {
        const char* name;
        juce::StringArray synth;
    };
    const Case cases[] {
        { "sine", { "synth", "1", "sine", "1000", "vol", "0.5" } },
        { "pink noise", { "synth", "1", "pinknoise", "vol", "0.7" } },
        { "sweep", { "synth", "1", "sine", "20-20000", "vol", "0.5" } },
    };
    testsupport::TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto wav = folder.path().getChildFile (juce::String (c.name).replace (" ", "-") + ".wav");
        // 32-bit float output keeps the samples from being rounded to integers before both sides
        // analyse them.
        juce::StringArray args { "-n", "-r", "48000", "-c", "1", "-b", "32", "-e", "floating-point", wav.getFullPathName() };
        args.addArray (c.synth);
        const auto sox = testsupport::runTool ("sox", args);
        ASSERT_EQ (sox.exitCode, 0u) << sox.output;
        const AnalysisBlock block = blockOf (wav);
        ASSERT_EQ (block.sampleRate, 48000.0);
        const auto raw = folder.path().getChildFile ("block.f32");
        // Only the left channel is written, and the script rebuilds the right one as half of it,
        // as blockOf does. The file is replaced on each pass.
        raw.replaceWithData (block.left.data(), sizeof (float) * AnalysisBlock::length);

        Spectrum spectrum;
        spectrum.take (block);
        // The reference has 96 bands spaced evenly in pitch from 30 Hz to 30 x 533.333 = 16000 Hz,
        // which is bin 1.28 to bin 682.7. It interpolates linearly between neighbouring bins. The
        // window is scaled to sum to 2048, so a full-scale sine peaks at 1024 and dividing by that
        // puts it at 0 dB.
        const auto run = testsupport::runPython (
            "import sys, numpy as np\n"
            "x = np.fromfile(sys.argv[1], dtype='<f4').astype(np.float64)\n"
            "w = np.hanning(2048); w *= 2048 / w.sum()\n"
            "m = [np.abs(np.fft.rfft(ch * w)) for ch in (x, 0.5 * x)]\n"
            "for i in range(96):\n"
            "    b = 30 * 533.333 ** (i / 95) * 2048 / 48000\n"
            "    k = min(max(int(b), 1), 1022); t = b - k\n"
            "    p = sum((c[k] + (c[k + 1] - c[k]) * t) ** 2 for c in m) * 0.5\n"
            "    mag = np.sqrt(p) / 1024\n"
            "    print(max(20 * np.log10(mag), -90) if mag > 0 else -90)\n",
            { raw.getFullPathName() });
        ASSERT_EQ (run.exitCode, 0u) << run.output;
        juce::StringArray lines;
        // Trimming drops the last newline, which would otherwise add an empty line to the count.
        lines.addLines (run.output.trim());
        ASSERT_EQ (lines.size(), Spectrum::bandCount);
        int compared = 0;
        for (int i = 0; i < Spectrum::bandCount; ++i)
        {
            SCOPED_TRACE (i);
            const float theirs = lines[i].getFloatValue();
            // Targets run from 0 to 1 over 78 dB, so 0.5 reads as -39 dB and 0 as the floor of -78
            // dB.
            const float ours = spectrum.target()[(size_t) i] * 78.0f - 78.0f;
            // Bands within half a dB of the floor are not compared, since a tiny difference there
            // decides whether the target is clamped. Clearly below it the target must be exactly
            // 0.
            if (theirs > -77.5f)
            {
                EXPECT_NEAR (ours, theirs, 0.5f);
                ++compared;
            }
            else if (theirs < -78.5f)
                EXPECT_EQ (spectrum.target()[(size_t) i], 0.0f);
        }
        // Without this a signal with no band above the floor would pass with nothing compared.
        EXPECT_GT (compared, 0);
    }
}

TEST (Spectrum, BandsEaseUpFastDownSlowlyAndSinkWithoutSnapshots)
{
    AnalysisBlock loud;
    for (int i = 0; i < AnalysisBlock::length; ++i)
        loud.left[(size_t) i] = loud.right[(size_t) i] = std::sin ((float) i * 0.3f);
    loud.sampleRate = 48000.0;
    Spectrum spectrum;
    spectrum.take (loud);
    const auto& t = spectrum.target();
    const int band = (int) (std::max_element (t.begin(), t.end()) - t.begin()); // about 2.3 kHz
    const float target = spectrum.target()[(size_t) band];
    ASSERT_GT (target, 0.1f);
    EXPECT_TRUE (spectrum.advance (17));
    // The band rises from 0 and leaves 0.22 of the distance after a 16.67 ms frame. After 17 ms it
    // stands at about 0.79 of the target.
    EXPECT_NEAR (spectrum.shown()[(size_t) band], target * (1.0f - std::pow (0.22f, 17.0f / 16.67f)), 1e-4f);

    // More than 120 ms without a snapshot: the targets drop and the bands fall at 0.84 a frame.
    for (int i = 0; i < 10; ++i)
        spectrum.advance (17);
    // By now 11 steps of 17 ms, 187 ms, have passed since the snapshot, so the step measured next
    // is purely a fall. Its 200 ms count as 12 frames and leave about 0.12 of the height.
    const float before = spectrum.shown()[(size_t) band];
    spectrum.advance (200);
    EXPECT_EQ (spectrum.target()[(size_t) band], 0.0f);
    EXPECT_NEAR (spectrum.shown()[(size_t) band], before * std::pow (0.84f, 200.0f / 16.67f), 1e-4f);

    spectrum.clear();
    EXPECT_EQ (spectrum.shown()[(size_t) band], 0.0f);
    // With the bands and targets at 0 nothing moves, and advance says so by returning false.
    EXPECT_FALSE (spectrum.advance (17));
}

TEST (Spectrum, ASnapshotWithoutAUsableRateGivesNoBands)
{
    struct Case
    {
        const char* name;
        double rate;
        int lastLitBand; // -1: none
    };
    // NaN has a case of its own because it compares false with everything, so a test such as rate
    // <= 0 would let it through.
    const Case cases[] {
        { "zero", 0.0, -1 },
        { "NaN", std::numeric_limits<double>::quiet_NaN(), -1 },
        { "negative", -48000.0, -1 },
        { "22.05 kHz leaves the top band out", 22050.0, 94 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AnalysisBlock block;
        // The signal is not silent, so empty bands come from the rate and not from a lack of
        // sound.
        for (int i = 0; i < AnalysisBlock::length; ++i)
            block.left[(size_t) i] = block.right[(size_t) i] = (i % 7) * 0.1f - 0.3f;
        block.sampleRate = c.rate;
        Spectrum spectrum;
        spectrum.take (block);
        for (int i = 0; i < Spectrum::bandCount; ++i)
        {
            const float v = spectrum.target()[(size_t) i];
            EXPECT_TRUE (std::isfinite (v));
            // With -1 every band must be 0. With 94 just band 95 must be, and the lower ones need
            // only be finite.
            if (i > c.lastLitBand)
                EXPECT_EQ (v, 0.0f) << i;
        }
    }
}
