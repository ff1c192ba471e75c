// The engine's own recursive parts (pad reverb, colour stage, master bus with its strip, the
// output meters and the lane path) stay finite and work again after NaN or infinity.
#include <gtest/gtest.h>
#include "EngineTestSupport.h"
#include "NonFiniteFeed.h"
#include "VoiceTestSupport.h"
#include "processor/OutputMeters.h"
#include "processor/engine/ColourFx.h"
#include "processor/engine/MasterBus.h"
#include "processor/engine/PadReverb.h"
#include <cmath>
#include <limits>
#include <memory>

using namespace dusker;
using test::expectRecovers;
using test::feedBlock;
using test::feedRate;

TEST (NonFiniteEngine, ThePadReverbAndTheColourStagesRecoverWithinTheBlock)
{
    // expectRecovers is handed a factory, not a processor. The returned lambda holds the reverb by
    // shared pointer, which keeps it alive after the factory has returned.
    expectRecovers ([] {
        auto reverb = std::make_shared<PadReverb>();
        reverb->prepare (feedRate, 0.7f, 0.4f, 1.0f);
        // Division -1 selects the free pre-delay, here 12 ms, so the tempo of 120 has no effect.
        return [reverb] (juce::AudioBuffer<float>& b) { reverb->process (b, feedBlock, -1, 12.0f, 120.0); };
    });
    for (const int kind : { colourkind::tape, colourkind::sp, colourkind::vinyl })
    {
        SCOPED_TRACE (testing::Message() << "colour " << kind);
        expectRecovers ([kind] {
            auto colour = std::make_shared<ColourFx>();
            colour->prepare (feedRate);
            return [colour, kind] (juce::AudioBuffer<float>& b) { colour->process (b, kind, 0.8f, {}); };
        });
    }
}

TEST (NonFiniteEngine, TheMasterBusWithEveryModuleRecoversWithinTheBlock)
{
    // Keeps everything masterBus refers to in one object, so a single shared pointer in the lambda
    // holds it all for as long as blocks are fed.
    struct Bus
    {
        MasterFx chain;
        LaneFx strip;
        MasterSettings settings;
        std::unique_ptr<EngineSnapshot> snapshot = std::make_unique<EngineSnapshot>();
    };
    expectRecovers ([] {
        auto bus = std::make_shared<Bus>();
        bus->chain.prepare (feedRate, feedBlock, 2);
        bus->strip.prepare (feedRate, feedBlock, 2);
        bus->settings.ageMix = 0.6f;
        bus->settings.reverbOn = true;
        bus->settings.reverbMix = 0.4f;
        auto& m = bus->snapshot->masterModules;
        // These sections have switches; saturation and the eq are set by amounts further down
        // instead.
        m.boomOn = m.chorusOn = m.pitchOn = m.effectsOn = m.toneOn = m.punchOn = true;
        m.ageOn = m.glueOn = m.tapeOn = m.limitOn = true;
        bus->snapshot->masterSaturate = 0.4f;
        bus->snapshot->masterEq.cutLo = 0.2f;
        bus->snapshot->fxAmount = 0.7f; // the bus mix keeps a dry copy
        return [bus] (juce::AudioBuffer<float>& b) { masterBus (b, bus->chain, bus->strip, bus->settings, *bus->snapshot); };
    });
}

TEST (NonFiniteEngine, TheOutputMetersReadAgainAfterTheBadBlock)
{
    expectRecovers ([] {
        auto meters = std::make_shared<OutputMeters>();
        return [meters] (juce::AudioBuffer<float>& b) {
            std::array<float, OutputMeters::lanes> lanes {};
            lanes[0] = b.getSample (0, 100); // a lane peak that is not finite too
            meters->update (lanes, b, feedBlock, feedRate);
            // The meters leave the audio as it is, so their readings are written into the buffer
            // for expectRecovers to judge. The clear has to come after update, which still needs
            // the block's sound.
            b.clear();
            b.setSample (0, 0, meters->masterPeak.load());
            b.setSample (0, 1, meters->laneMeters[0].load());
        };
    });
}

TEST (NonFiniteEngine, AHitWhoseSoundHoldsNaNLeavesTheLaneFinite)
{
    test::EngineRig rig (1, 48000.0, 512);
    // The sound lasts 4000 samples, just under eight blocks of 512, and its bad sample falls in
    // the first of them.
    rig.setSound (0, test::makeSound (4000, 48000.0, [] (int i) {
        return i == 50 ? std::numeric_limits<float>::quiet_NaN() : 0.5f * std::sin (0.05f * (float) i);
    }));
    rig.snapshot->lanes[0].reverbSend = 0.5f;
    rig.snapshot->lanes[0].layers[0].eq.cutLo = 0.3f; // the voice's own filters hear the NaN
    rig.snapshot->lanes[0].layers[0].eq.peakG = { 6.0f, 0.0f };
    rig.addHit (0, 0);
    // This hit plays the same sound, NaN included, so the lane has to recover from a second bad
    // sample as well.
    rig.addHit (0, 4);
    float heardAfter = 0.0f; // the second hit, long after the bad sample
    for (int n = 0; n < 60; ++n)
    {
        rig.render (512);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (rig.out.getSample (ch, i))) << "block " << n;
        if (n == 1) // the rest of the first hit's sound, after the bad sample
            EXPECT_GT (rig.out.getMagnitude (0, 0, 512), 0.05f);
        // First true at block 47, which starts at sample 24064, about 20000 samples after the
        // first hit's sound has run out at its own rate.
        if (n * 512 > 24000)
            heardAfter = std::max (heardAfter, rig.out.getMagnitude (0, 0, 512));
    }
    EXPECT_GT (heardAfter, 0.1f);
    // Both hits must have been reported, so the finite output is not the result of a hit that
    // never played.
    EXPECT_EQ (rig.capture.hits.size(), 2u);
}
