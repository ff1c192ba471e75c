/*
 * Holds the mel feature code to the frame counts and filter weights it promises, to the values the
 * Python training script computes for the same signal, and to the rules for picking onset peaks
 * out of per-frame probabilities. The tests share no state. The comparison passes raw floats to
 * the script and back through files in a temporary folder, and skips itself where the script or
 * numpy cannot be found.
 */
#include "analysis/MelFeatures.h"
#include "SyntheticAudio.h"
#include "TempFolder.h"

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

TEST (MelFeatures, FramesEvery10Ms)
{
    struct Case { int count; int frames; };
    // The counts follow count / 441 + 1 once one full 10 ms hop is there: 441 samples give 2
    // frames and 1323 give 4, while 440 give none.
    for (const auto& c : { Case { 440, 0 }, Case { 441, 2 }, Case { 1323, 4 } })
    {
        SCOPED_TRACE (c.count);
        std::vector<float> x ((size_t) c.count, 0.1f);
        // Starting at -1 shows that melFeatures itself writes the 0 in the 440-sample case.
        int frames = -1;
        EXPECT_EQ (melFeatures (x.data(), c.count, frames).size(), (size_t) c.frames * melBands);
        EXPECT_EQ (frames, c.frames);
    }
    const auto& bank = melFilterbank();
    ASSERT_EQ (bank.size(), (size_t) melBands);
    for (const auto& f : bank)
        for (auto w : f.weights)
            EXPECT_TRUE (w > 0.0f && w <= 1.0f);
}

TEST (MelFeatures, MatchTheTrainingScriptsFeatures)
{
    const juce::File source (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}));
    const auto script = source.getChildFile ("scripts/train-strikenet");
    juce::ChildProcess probe;
    // Order matters here: without the script no process starts, and the comma expression waits up
    // to 20 s before the exit code is read.
    if (! script.existsAsFile() || ! probe.start (juce::StringArray { "/usr/bin/python3", "-c", "import numpy" })
        || (probe.waitForProcessToFinish (20000), probe.getExitCode() != 0))
        GTEST_SKIP() << "needs TOLVA_SOURCE_DIR and python3-numpy";

    auto signal = test::silence (44100.0, 0.5);
    test::addDecayingSine (signal, 44100.0, 0.05, 80.0, 0.1);
    test::addNoiseBurst (signal, 44100.0, 0.2, 0.03, 0.5f, 7, true);
    testsupport::TempFolder folder;
    const auto in = folder.path().getChildFile ("in.f32"), out = folder.path().getChildFile ("out.f32");
    in.replaceWithData (signal.data(), signal.size() * sizeof (float));
    juce::ChildProcess python;
    ASSERT_TRUE (python.start (juce::StringArray { "/usr/bin/python3", script.getFullPathName(), "--features",
                                                   in.getFullPathName(), out.getFullPathName() }));
    python.waitForProcessToFinish (60000);
    ASSERT_EQ (python.getExitCode(), 0u) << python.readAllProcessOutput();

    int frames = 0;
    const auto ours = melFeatures (signal.data(), (int) signal.size(), frames);
    juce::MemoryBlock theirs;
    ASSERT_TRUE (out.loadFileAsData (theirs));
    ASSERT_EQ (theirs.getSize(), ours.size() * sizeof (float));
    const auto* t = static_cast<const float*> (theirs.getData());
    // Single-precision transforms leave a float's rounding in the near-silent bands.
    double total = 0.0;
    for (size_t i = 0; i < ours.size(); ++i)
    {
        ASSERT_NEAR (ours[i], t[i], 0.01f) << "value " << i;
        total += std::abs (ours[i] - t[i]);
    }
    // The mean is held ten times tighter than each value, which catches a small offset spread over
    // all bands.
    EXPECT_LT (total / (double) ours.size(), 1e-3);
}

TEST (MelFeatures, PeakPicking)
{
    constexpr int frames = 20;
    std::vector<float> onset (frames * onsetClasses, 0.0f), vel (frames * onsetClasses, 0.5f);
    // Rows are frames and columns are classes, so frame 8 of class 1 sits at 8 * onsetClasses + 1.
    const auto set = [&] (int frame, int c, float p) { onset[(size_t) (frame * onsetClasses + c)] = p; };
    set (2, 0, 0.35f);   // exactly the threshold
    set (5, 0, 0.3499f); // below it
    set (8, 1, 0.8f);    // a flat top: the earlier frame counts
    set (9, 1, 0.8f);
    set (12, 2, 0.9f);   // 2 frames apart: only the more probable stays
    set (14, 2, 0.7f);
    set (12, 3, 0.6f);   // same frame, other class: both stay
    set (16, 3, 0.6f);   // 4 frames apart: both stay
    // Velocities out of range on two peaks that survive: -1 must come back as 0.05 and 3 as 1.
    vel[(size_t) (2 * onsetClasses)] = -1.0f;
    vel[(size_t) (8 * onsetClasses + 1)] = 3.0f;
    const auto peaks = pickPeaks (onset.data(), vel.data(), frames);
    // Left over are frame 2 of class 0, frame 8 of class 1, frame 12 of classes 2 and 3, and frame
    // 16 of class 3.
    ASSERT_EQ (peaks.size(), 5u);
    EXPECT_EQ (peaks[0].classIndex, 0);
    EXPECT_FLOAT_EQ (peaks[0].velocity, 0.05f);
    EXPECT_EQ (peaks[1].classIndex, 1);
    EXPECT_FLOAT_EQ (peaks[1].velocity, 1.0f);
    EXPECT_GT (peaks[1].time, 0.08 - 1e-9);
    EXPECT_LT (peaks[1].time, 0.09);
    EXPECT_NEAR (peaks[2].time, 0.12, 0.005);
    EXPECT_NEAR (peaks[3].time, 0.12, 0.005);
    EXPECT_NEAR (peaks[4].time, 0.16, 0.005);
    for (size_t i = 1; i < peaks.size(); ++i)
        EXPECT_LE (peaks[i - 1].time, peaks[i].time);
}
