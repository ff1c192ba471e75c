// The automatic mix through the real engine: the renderer's dry capture and check renders,
// a whole run, the processor's asynchronous job and its saved result in the host state.
#include "AutoMixSupport.h"
#include "ProcessorTestSupport.h"
#include "TempDataRoot.h"
#include "core/WorkerParking.h"
#include "mix/automix/AutoMixJob.h"
#include "mix/automix/Loudness.h"
#include "processor/AutoMixRenderer.h"
#include "processor/DuskerProcessor.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Members are initialised in the order they are declared, and the renderer's initialiser reads the
// rate, the kit and the pattern, so it must stay last.
struct Rig
{
    double rate = 44100.0;
    std::unique_ptr<LoadedKit> kit = test::oneShotKit (rate);
    PatternModel pattern = test::drumPattern();
    std::shared_ptr<AutoMixRenderer> renderer =
        std::make_shared<AutoMixRenderer> (test::exportJobFor (pattern, *kit, rate), 0);

    automix::Request request() const
    {
        automix::Request r;
        r.pattern = pattern;
        r.renderer = renderer;
        r.tempo = 120.0;
        r.sampleRate = rate;
        return r;
    }
};
} // namespace

TEST (AutoMixRenderer, CapturesDryLanesHitsAndBlocks)
{
    Rig rig;
    automix::LaneCapture c;
    ASSERT_TRUE (rig.renderer->captureLanes (rig.pattern, 1, rig.rate, c, nullptr));
    // A sixteenth at 120 BPM lasts 0.125 s, which is 5512.5 samples at 44100 Hz. Only the whole
    // loop is rounded: 16 steps make 88200 samples.
    const double step = 15.0 / 120.0 * rig.rate;
    EXPECT_EQ (c.laneCount, 5);
    EXPECT_EQ (c.loopLength, (int) std::lround (16 * step));
    EXPECT_EQ (c.totalLength, c.loopLength + c.tail);
    int sum = 0;
    for (auto b : c.blocks)
        sum += b;
    EXPECT_EQ (sum, c.totalLength);
    for (int lane = 0; lane < 5; ++lane)
    {
        ASSERT_TRUE (c.covers (lane)) << lane;
        EXPECT_GT (c.lanes[(size_t) lane].getMagnitude (0, 0, c.totalLength), 0.01f) << lane;
    }
    int kicks = 0;
    for (const auto& h : c.hits)
        if (h.lane == 0)
        {
            // On its beat, give or take the loop's feel.
            const double beats = (double) h.position / (4 * step);
            // The tolerance is 64 samples expressed in beats of 22050 samples. A hit at 22100
            // reads as beat 1.0023, is 50 samples late and passes.
            EXPECT_NEAR (beats, std::round (beats), 64.0 / (4 * step));
            ++kicks;
        }
    EXPECT_EQ (kicks, 4);

    // The tail rings out with the transport stopped: no hit of a next pass is logged.
    for (const auto& h : c.hits)
        EXPECT_LT (h.position, c.loopLength);

    // Edited on a copy, so the rig's own pattern still repeats after one pass in the check below.
    auto conditional = rig.pattern;
    conditional.lanes[2].steps[0].front().cond = 3; // every fourth pass
    EXPECT_EQ (rig.renderer->passesUntilRepeat (conditional), 4);
    EXPECT_EQ (rig.renderer->passesUntilRepeat (rig.pattern), 1);
    // The last argument is asked whether to stop. It says yes at once, and the capture must then
    // report failure.
    EXPECT_FALSE (rig.renderer->captureLanes (rig.pattern, 1, rig.rate, c, [] { return true; }));
}

TEST (AutoMixRenderer, ARunThroughTheEngineEndsUnderTheCeilingAndReplays)
{
    Rig rig;
    const auto first = automix::run (rig.request());
    ASSERT_TRUE (first.ok) << first.text;
    EXPECT_TRUE (first.master.applied);
    EXPECT_LE (first.master.after.truePeak, -1.0);
    EXPECT_LE (first.master.after.shortTermMax, first.master.target + 0.05);
    // The pattern starts with its lanes centred, so these opposite pans of the two hats come from
    // the mix.
    EXPECT_FLOAT_EQ (first.lanes[2].panAfter, 0.18f);
    EXPECT_FLOAT_EQ (first.lanes[3].panAfter, -0.18f);
    EXPECT_TRUE (first.lanes[4].clapOnSnare);
    EXPECT_LT (first.balanceError, 1.0f);

    // Both requests share the rig's renderer, so anything the first run left behind in it would
    // show up as a difference here.
    auto second = automix::run (rig.request());
    auto a = first, b = second;
    // The seconds are zeroed on both sides because they may differ from run to run; the rest of
    // the encoded result must match byte for byte.
    a.seconds = b.seconds = 0.0;
    EXPECT_EQ (automix::encodeResult (a), automix::encodeResult (b));
}

TEST (AutoMixRenderer, TheMasterPassColoursAsTheLivePathDoes)
{
    Rig rig;
    juce::AudioBuffer<float> source (2, 4096);
    juce::Random random (7);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < source.getNumSamples(); ++i)
            source.setSample (c, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));
    const auto mastered = [&] (std::uint8_t kind, bool bypass)
    {
        auto pattern = rig.pattern;
        pattern.colourKind = kind;
        pattern.colourAmount = 0.8f;
        MasterSettings master;
        master.fxBypass = bypass;
        auto mix = source;
        // The master section works in place, so each call gets a fresh copy and all four renders
        // start from the same noise.
        rig.renderer->masterSection (mix, rig.rate, pattern, master, pattern.master.modules, pattern.master.dress);
        return mix;
    };
    // Exact comparison: a single sample that isn't equal counts as a difference.
    const auto differs = [] (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < a.getNumSamples(); ++i)
                if (a.getSample (c, i) != b.getSample (c, i))
                    return true;
        return false;
    };
    EXPECT_TRUE (differs (mastered (1, false), mastered (0, false)));
    // With the bypass on, the colour kind must make no difference at all, though the amount is
    // still 0.8.
    EXPECT_FALSE (differs (mastered (1, true), mastered (0, true)));
}

TEST (ProcessorAutoMix, RunsPublishesAndSavesWithTheHostState)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    // The kit goes straight into the sound bank and the pattern straight into its field, so no
    // sound files are needed. patternChanged has to follow before the run starts.
    fieldsOf (p).soundBank.publish (test::oneShotKit (44100.0));
    fieldsOf (p).pattern = test::drumPattern();
    p.patternChanged();

    ASSERT_TRUE (p.startAutoMix (-1, 0.7f));
    std::optional<juce::String> text;
    // A poll returns nothing while the run is going and a text once it has ended, so the message
    // loop is kept turning until a text arrives or 60 s have passed.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return (text = p.pollAutoMix()).has_value(); }, 60000));
    EXPECT_TRUE (text->endsWith (" LUFS")) << *text;
    const auto result = p.currentAutoMixResult();
    ASSERT_NE (result, nullptr);
    ASSERT_FALSE (result->analysis.isEmpty());
    EXPECT_FALSE (p.autoMixRunning());

    juce::MemoryBlock block;
    p.getStateInformation (block);
    // The second processor gets a data root of its own, so the result it restores has to come from
    // the state block.
    test::TempDataRoot otherRoot;
    DuskerProcessor other;
    other.setStateInformation (block.getData(), (int) block.getSize());
    const auto restored = other.currentAutoMixResult();
    ASSERT_NE (restored, nullptr);
    EXPECT_TRUE (restored->ok);
    EXPECT_EQ (restored->analysis, result->analysis);
    EXPECT_EQ (restored->session->laneCount, 5);

    // A cancelled run publishes nothing and keeps the result before it.
    ASSERT_TRUE (p.startAutoMix (-1, 0.7f));
    p.cancelAutoMix();
    // The text still holds the first run's message, but each poll overwrites it, so the wait ends
    // on the answer of the cancelled run.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return (text = p.pollAutoMix()).has_value(); }, 10000));
    EXPECT_EQ (*text, "CANCELLED");
    // This compares shared pointers: the very same result object must still be current, not just
    // an equal one.
    EXPECT_EQ (p.currentAutoMixResult(), result);
}

TEST (ProcessorAutoMix, ARunStillGoingAtTeardownStopsOrIsParked)
{
    // Taken as a baseline, since earlier tests in this process may have left workers parked.
    const int parkedBefore = parkedWorkerCount();
    {
        test::TempDataRoot root;
        DuskerProcessor p;
        fieldsOf (p).soundBank.publish (test::oneShotKit (44100.0));
        fieldsOf (p).pattern = test::drumPattern();
        p.patternChanged();
        ASSERT_TRUE (p.startAutoMix (-1, 0.7f));
        // The run must still be going when the scope closes, or the teardown below would have
        // nothing to stop.
        ASSERT_TRUE (p.autoMixRunning());
    } // the run sees the cancel at its next check
    EXPECT_TRUE (awaitParkedWorkers (5000));
    // At most the baseline rather than equal to it, because workers parked earlier may also have
    // finished during the wait.
    EXPECT_LE (parkedWorkerCount(), parkedBefore);
}
