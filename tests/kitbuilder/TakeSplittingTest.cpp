#include "OutsideReader.h"
#include "TempFolder.h"
#include "kitbuilder/BuiltSoundAudio.h"
#include "kitbuilder/TakeSplitting.h"
#include <gtest/gtest.h>

namespace dusker::kit
{
namespace
{
// A click train made by sox: `count` short sine bursts, the first at `first` seconds, then one
// every `period` seconds, over a low noise bed when `noise` is above 0.
Sample soxClickTrain (const juce::File& folder, double rate, double first, double period, int count, double noise)
{
    const auto clicks = folder.getChildFile ("clicks.wav");
    const auto burst = 0.004;
    auto run = testsupport::runTool ("sox", { "-n", "-r", juce::String (rate), "-c", "1", "-b", "24",
                                              clicks.getFullPathName(), "synth", juce::String (burst), "sine", "2000", "vol", "0.5",
                                              "pad", juce::String (first), juce::String (period - burst - first),
                                              "repeat", juce::String (count - 1) });
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    if (noise <= 0.0)
        return readAudioFile (clicks);
    const auto bed = folder.getChildFile ("bed.wav");
    const auto mixed = folder.getChildFile ("mixed.wav");
    run = testsupport::runTool ("sox", { "-n", "-r", juce::String (rate), "-c", "1", "-b", "24", bed.getFullPathName(),
                                         "synth", juce::String (period * count), "whitenoise", "vol", juce::String (noise) });
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    run = testsupport::runTool ("sox", { "-m", clicks.getFullPathName(), bed.getFullPathName(), mixed.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    return readAudioFile (mixed);
}

TEST (TakeSplitting, CutsLandOnTheClicksOfASoxTrain)
{
    struct Case { const char* name; double rate, first, period; int count; double noise; };
    const Case cases[] = {
        { "48 kHz, silent bed", 48000.0, 0.3, 0.7, 5, 0.0 },
        { "44.1 kHz, fast clicks", 44100.0, 0.1, 0.25, 10, 0.0 },
        { "48 kHz over noise", 48000.0, 0.2, 0.5, 6, 0.002 },
    };
    testsupport::TempFolder temp;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto take = soxClickTrain (temp.path(), c.rate, c.first, c.period, c.count, c.noise);
        ASSERT_NE (take, nullptr);
        const auto* samples = take->buffer.getReadPointer (0);
        const int n = take->buffer.getNumSamples();
        SplitOptions options;
        options.maxSeconds = (double) n / c.rate;
        const auto cuts = splitTake (samples, n, c.rate, -120.0f, options);
        ASSERT_EQ ((int) cuts.cuts.size(), c.count);
        // A cut starts at most the pre-roll plus the attack search before its click, and never after it.
        const int tolerance = (int) (0.012 * c.rate);
        for (int k = 0; k < c.count; ++k)
        {
            const auto& cut = cuts.cuts[(size_t) k];
            const int click = (int) std::llround ((c.first + k * c.period) * c.rate);
            EXPECT_LE (cut.start, click) << k;
            EXPECT_GE (cut.start, click - tolerance) << k;
            EXPECT_NEAR (cut.onset, click, hitWindowLength (c.rate)) << k;
            ASSERT_NE (cut.sample, nullptr) << k;
            EXPECT_LE (cut.end, k + 1 < c.count ? cuts.cuts[(size_t) k + 1].start : n);
            EXPECT_FALSE (cut.clipped);
        }
        // The pauses are at least 80 ms long, so the take has a silence segment between clicks.
        EXPECT_GT (cuts.silenceLength, 0);
    }
}

TEST (TakeSplitting, FloorAndDetectorEdges)
{
    const double rate = 48000.0;
    std::vector<float> shortRun ((size_t) (rate * 0.015), 0.1f);
    EXPECT_EQ (estimateNoiseFloor (shortRun.data(), (int) shortRun.size(), rate), -120.0f);
    std::vector<float> silent ((size_t) rate, 0.0f);
    EXPECT_EQ (estimateNoiseFloor (silent.data(), (int) silent.size(), rate), -180.0f);
    EXPECT_EQ (windowLevelDb (nullptr, 0, 0), -180.0f);

    struct Case { const char* name; float sensitivity; int hits; };
    // -20 dB, 12 dB down, 12 dB up again: a second stroke only when D = 10 dB.
    const Case cases[] = { { "re-attack at 0.5", 0.5f, 2 }, { "no re-attack at 0", 0.0f, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HitDetector d;
        d.floorDb = -90.0f;
        d.sensitivity = c.sensitivity;
        int hits = 0;
        for (float level : { -20.0f, -32.0f, -20.0f })
            hits += d.step (level) == 1 ? 1 : 0;
        EXPECT_EQ (hits, c.hits);
    }
    HitDetector d;
    d.floorDb = -90.0f;
    d.step (-20.0f);
    int ended = 0;
    for (int i = 0; i < 11; ++i)
        ended += d.step (-80.0f) == -1 ? 1 : 0;
    EXPECT_EQ (ended, 0); // 55 ms of quiet is a dip
    EXPECT_EQ (d.step (-80.0f), -1);

    // A 2 s pause gives the 500 ms from its middle.
    std::vector<float> take ((size_t) (rate * 3.0), 0.0f);
    for (int i = 0; i < 2000; ++i)
        take[(size_t) (rate * 0.2) + (size_t) i] = take[(size_t) (rate * 2.6) + (size_t) i] = 0.5f * std::sin (i * 0.3f);
    SplitOptions options;
    const auto cuts = splitTake (take.data(), (int) take.size(), rate, -80.0f, options);
    EXPECT_EQ (cuts.floorDb, -80.0f);
    EXPECT_EQ (cuts.silenceLength, (int) (rate * 0.5));
    EXPECT_EQ (cuts.cuts.size(), 2u);
}
} // namespace
} // namespace dusker::kit
