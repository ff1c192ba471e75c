// AUTO MIX listens through the processor's own pass: pressed at a tempo and a bar count, it
// arms the pass for two hearings of a loop of at most 4 s and one of a longer one, having
// drained what earlier passes left; the show stays at listening while the blocks played through
// processBlock have not covered it, the bar showing 0.4 of what was heard, and moves on to
// measuring at the block that does. Cancelling stops the pass.
#include "MixerTab.h"
#include "processor/ParameterLayout.h"
#include "processor/PatternBars.h"
#include "ui/mixer/MixTarget.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (AutoMixListening, TheShowLeavesListeningAtTheBlockThatHeardThePasses)
{
    struct Case
    {
        const char* name;
        float bpm;
        int bars;
        int passes;
    };
    const Case cases[] = {
        { "one bar at 120 lasts 2 s", 120.0f, 1, 2 },
        { "one bar at 60 lasts 4 s", 60.0f, 1, 2 },
        { "two bars at 100 last 4.8 s", 100.0f, 2, 1 },
        { "four bars at 60 last 16 s", 60.0f, 4, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        rig.ed().patternSection().loopRoller().nextSeed = [] { return 0x5eed0001ull; };
        test::rollAndOpenMixer (rig);
        auto& p = rig.p();
        setBars (fieldsOf (p).pattern, c.bars);
        ASSERT_TRUE (ProcessorMixTarget (p).setParameter (paramid::bpm, c.bpm));
        p.patternChanged();
        p.setPlaying (true);
        rig.block();

        // Two passes of an earlier run that no one took.
        for (int stale = 0; stale < 2; ++stale)
        {
            fieldsOf (p).mixCapture.arm (1);
            for (int i = 0; i < 40; ++i)
                rig.block();
        }
        ASSERT_EQ (fieldsOf (p).mixCapture.queue.ready(), 2);

        auto& bar = rig.ed().mixerSection().autoMixBar();
        bar.mouseDown (test::mouseAt (bar, 100, 40));
        bar.mouseUp (test::mouseAt (bar, 100, 40));
        auto& run = rig.ed().mixerSection().autoMixRun();
        ASSERT_TRUE (run.running()) << rig.ed().chromeSection().caption().getText();
        EXPECT_EQ (run.stage(), 1);
        EXPECT_EQ (fieldsOf (p).mixCapture.queue.ready(), 0) << "the stale entries were drained";
        const int steps = c.passes * c.bars * 16;
        EXPECT_EQ (fieldsOf (p).mixCapture.steps.load(), steps);
        EXPECT_EQ (run.captureRequest(), fieldsOf (p).mixCapture.request.load());
        EXPECT_EQ (run.line().passes, c.passes);

        const double perBlock = 480.0 / (15.0 / c.bpm * 48000.0);
        const int blocksToHear = (int) std::ceil (steps / perBlock - 1.0e-9);
        for (int i = 1; i < blocksToHear; ++i)
        {
            rig.block();
            rig.tick (10.0);
            const float heard = fieldsOf (p).mixCapture.progress.load();
            ASSERT_NEAR (heard, i * perBlock / steps, 1.0e-4) << "block " << i;
            ASSERT_EQ (run.stage(), 1) << "block " << i;
            ASSERT_FALSE (run.line().heard);
            ASSERT_FLOAT_EQ (run.line().heardFraction, heard);
            ASSERT_NEAR (bar.progress, 0.4f * heard, 0.0021f);
            ASSERT_TRUE (bar.working);
        }
        rig.block();
        rig.tick (10.0);
        EXPECT_FLOAT_EQ (fieldsOf (p).mixCapture.progress.load(), 1.0f);
        EXPECT_TRUE (run.line().heard);
        EXPECT_EQ (run.stage(), 2);
        EXPECT_EQ (fieldsOf (p).mixCapture.queue.ready(), 0) << "the run took its own entry";
        EXPECT_GE (run.barProgress(), 0.4f);
        EXPECT_NEAR (bar.progress, run.barProgress(), 0.0021f);

        const auto generation = fieldsOf (p).mixCapture.generation.load();
        auto& show = rig.ed().mixerSection().autoMixShow();
        const auto cancel = show.cancelRect().getCentre();
        show.mouseDown (test::mouseAt (show, cancel.x, cancel.y));
        show.mouseUp (test::mouseAt (show, cancel.x, cancel.y));
        EXPECT_FALSE (run.running());
        EXPECT_EQ (fieldsOf (p).mixCapture.state.load(), MixCapture::idle);
        EXPECT_EQ (fieldsOf (p).mixCapture.generation.load(), generation + 1);
        EXPECT_FLOAT_EQ (fieldsOf (p).mixCapture.progress.load(), 0.0f);
    }
}
