// The audio-thread paths allocate nothing while every knob moves.
#include "AllocationWatch.h"
#include "MixSignals.h"
#include "mix/BusGain.h"
#include "mix/LaneFx.h"
#include "mix/MasterFx.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Runs a lane strip and a master chain through 200 blocks while their knobs change, and checks
// that no allocation is counted once the first four blocks are over. Preparing and rack building
// come first, then the unwatched blocks, then a counter reset and the watched blocks 4 to 199.
// moveKnobs() supplies the motion, putting the listed knobs on one sine between 0.05 and 0.95 and
// ageMode on its mirror image. A second test proves that the counter can count at all.
void moveKnobs (SoundModules& m, float t)
{
    const float v = 0.5f + 0.45f * std::sin (t);
    for (float* k : { &m.satTone, &m.satBias, &m.satCrunch, &m.boomTune, &m.boomDecay, &m.chorusRate, &m.chorusDepth,
                      &m.pitchShift, &m.pitchGrain, &m.effectRate, &m.effectTone, &m.ageBits, &m.ageRate, &m.ageWear,
                      &m.ageDust, &m.glueThreshold, &m.glueRatio, &m.glueAttack, &m.glueRelease, &m.tapeSpeed,
                      &m.tapeDrive, &m.tapeBias, &m.tapeWobble, &m.tapeHiss, &m.limitDrive, &m.limitStyle,
                      &m.limitRelease, &m.toneLow, &m.toneHigh, &m.toneTrim, &m.punchAttack, &m.punchSustain })
        *k = v;
    // The cast truncates and the remainder keeps the mode at 0, 1 or 2 as long as t is not
    // negative: t = 0.74 gives 2, while t = 1.11 gives 3 and wraps to 0.
    m.effectMode = (int) (t * 3.0f) % 3;
    m.ageMode = 1.0f - v;
}

} // namespace

TEST (NoAllocation, StripRackAndMasterChainWhileKnobsMove)
{
    constexpr double rate = 48000.0;
    constexpr int block = 256;
    LaneFx strip;
    strip.setSeed (3);
    strip.prepare (rate, block, 2);
    MasterFx master;
    master.prepare (rate, block, 2);
    LaneFx masterStrip;
    masterStrip.setSeed (MasterFx::masterSeed);
    masterStrip.prepare (rate, block, 2);

    auto first = mixtest::rackOf ({ module::eq, module::saturation, module::boom, module::chorus, module::pitch, module::effect, module::sound });
    auto second = mixtest::rackOf ({ module::age, module::glue, module::tape, module::limit, module::tone, module::punch, module::reverb });
    LaneDress dress;
    dress.modules = second;
    dress.saturate = 0.3f;
    dress.mix = 0.6f;
    // Only the address is handed over, so the changes runBlocks() makes to dress reach the strip
    // without assigning it again.
    strip.dress = &dress;
    MasterSettings settings;
    settings.reverbOn = true;
    settings.ageMix = 0.5f;

    juce::AudioBuffer<float> b (2, block), send (2, block);
    auto runBlocks = [&] (int from, int to) {
        for (int n = from; n < to; ++n)
        {
            const float t = (float) n * 0.37f;
            moveKnobs (first, t);
            // The offsets put the three module sets at different points of the sine within the
            // same block.
            moveKnobs (second, t + 1.0f);
            moveKnobs (dress.modules, t + 2.0f);
            LaneEQ eq;
            eq.cutLo = 0.2f + 0.1f * std::sin (t);
            eq.cutHi = 0.3f;
            eq.cutLoSlope = 1 + n % 3;
            eq.peakG[0] = 6.0f * std::sin (t);
            eq.peakF[1] = 0.5f + 0.3f * std::cos (t);
            eq.peakG[1] = -4.0f;
            dress.eq = eq;
            strip.mixTarget = 0.5f + 0.5f * std::sin (t);
            strip.noiseRamp = { 0.5f, 0.8f };
            settings.masterGain = 3.0f * std::sin (t);
            settings.masterPan = 0.5f + 0.3f * std::cos (t);
            settings.glueMix = 0.5f + 0.4f * std::sin (t);

            // The offset n * block continues the sine's phase from block to block. The buffer is
            // refilled each time because the calls below work on it in place.
            mixtest::fillSine (b, rate, 90.0, 0.6f, n * block);
            strip.processStrip (b, n % 14, 0.4f, 0.3f, eq, first);
            strip.processStrip (b, n % 14, 0.2f, 0.1f, eq, second);
            send.clear();
            strip.processSend (send, b, 0.3f, 0.5f);
            applyGainBalanceMute (b, settings);
            float saturate = 0.1f, dust = 0.1f;
            masterStrip.setParameters (0, saturate, dust, eq, first);
            for (int type = 0; type <= 4; ++type)
                master.processEffect (b, settings, type, &second);
            masterStrip.processModule (b, 0, saturate, dust, eq, first, module::boom);
        }
    };
    // These blocks stay outside the watch, so anything set up on first use is not counted.
    runBlocks (0, 4);
    test::resetWatchedAllocations();
    {
        // The braces end the watch's lifetime before the expectation runs, so only the blocks
        // themselves are measured.
        const test::WatchAllocations watch;
        runBlocks (4, 200);
    }
    EXPECT_EQ (test::watchedAllocations(), 0);
}

// The address is stale once the probe's pointer is destroyed, so this may be written but must not
// be read through.
int* volatile probeSink = nullptr; // keeps the probe's allocation from being optimised away

// A count of zero in the test above means something only if the counter reacts to a real
// allocation.
TEST (NoAllocation, TheCounterSeesAllocations)
{
    test::resetWatchedAllocations();
    {
        const test::WatchAllocations watch;
        auto p = std::make_unique<int> (3);
        probeSink = p.get();
    }
    EXPECT_GT (test::watchedAllocations(), 0);
    // JUCE's AudioBuffer takes its sample memory from malloc rather than operator new, so this
    // half can only hold where malloc is watched too.
    if (test::mallocIsWatched())
    {
        test::resetWatchedAllocations();
        {
            const test::WatchAllocations watch;
            juce::AudioBuffer<float> b (2, 64);
        }
        EXPECT_GT (test::watchedAllocations(), 0);
    }
}
