// One sample that is not a finite number, or a whole block of them, must not wedge the mix:
// every lane module, the master chain, the reverb send and the meters put out finite audio
// from that block on and, after it, work as if the bad samples had been silence.
#include "MixSignals.h"
#include "NonFiniteFeed.h"
#include "mix/LaneFx.h"
#include "mix/LoudnessMeter.h"
#include "mix/MasterFx.h"
#include <gtest/gtest.h>
#include <limits>

using namespace dusker;
using test::expectRecovers;
using test::Process;

namespace
{
// Sends lane modules, the whole strip, the reverb send, the master chain and the loudness meter
// through expectRecovers(). Each is passed as a factory that builds and prepares a new unit and
// returns a callback working on one block in place; the callback shares ownership of the unit,
// which keeps its state alive between blocks. Two checks are done by hand: a master chain that met
// a NaN is measured against an untouched one, and a rack fed huge finite samples must fall silent
// and then sound again.
constexpr double rate = test::feedRate;
constexpr int block = test::feedBlock;

// Sets only the on flags and some amounts, leaving the seating at its defaults. The nonzero
// feedback values matter here: they return output to the input, where a bad sample could keep
// circulating.
SoundModules everyModuleOn()
{
    SoundModules m;
    m.eqOn = m.saturationOn = m.reverbOn = m.boomOn = m.effectsOn = m.chorusOn = m.pitchOn = true;
    m.ageOn = m.glueOn = m.tapeOn = m.limitOn = m.toneOn = m.punchOn = true;
    m.ageDust = 0.8f;
    m.tapeHiss = 0.5f;
    m.tapeWobble = 0.5f;
    m.limitDrive = 1.0f;
    m.effectDepth = 0.6f;
    m.effectFeedback = 0.5f;
    m.pitchFeedback = 0.4f;
    m.toneLow = 0.8f;
    m.punchAttack = 0.9f;
    return m;
}

LaneEQ shapingEq()
{
    LaneEQ eq;
    eq.cutLo = 0.2f;
    eq.cutHi = 0.1f;
    eq.peakG = { 6.0f, -4.0f };
    return eq;
}

struct LaneUnit
{
    LaneUnit()
    {
        fx.setSeed (77u);
        fx.prepare (rate, block, 2);
    }
    LaneFx fx;
    SoundModules modules = everyModuleOn();
    LaneEQ eq = shapingEq();
    LaneDress dress;
};
} // namespace

TEST (NonFiniteInput, EveryLaneModuleRecoversWithinTheBlock)
{
    for (int id = 0; id < module::count; ++id)
    {
        SCOPED_TRACE (testing::Message() << "module " << id);
        expectRecovers ([id] {
            auto unit = std::make_shared<LaneUnit>();
            unit->fx.dress = &unit->dress;
            return [unit, id] (juce::AudioBuffer<float>& b) {
                // Declared inside the callback so that each block starts from the same two values,
                // and shared by both calls so that processModule() sees them as setParameters()
                // left them.
                float saturate = 0.6f, dust = 0.4f;
                unit->fx.setParameters (3, saturate, dust, unit->eq, unit->modules);
                unit->fx.processModule (b, 3, saturate, dust, unit->eq, unit->modules, id);
            };
        });
    }
}

TEST (NonFiniteInput, TheWholeStripAndItsReverbSendRecover)
{
    expectRecovers ([] {
        auto unit = std::make_shared<LaneUnit>();
        unit->fx.dress = &unit->dress;
        unit->fx.mixTarget = 0.7f; // the dry copy of the lane mix takes the bad block too
        return [unit] (juce::AudioBuffer<float>& b) {
            unit->fx.processStrip (b, 1, 0.5f, 0.3f, unit->eq, unit->modules);
        };
    });
    expectRecovers ([] {
        auto unit = std::make_shared<LaneUnit>();
        auto send = std::make_shared<juce::AudioBuffer<float>> (2, block);
        return [unit, send] (juce::AudioBuffer<float>& b) {
            // Clearing first means the buffer holds nothing from the previous block, so a bad
            // value found in it comes from the current call.
            send->clear();
            unit->fx.processSend (*send, b, 0.5f, 0.6f);
            // The send replaces the dry audio because the feed looks at the buffer it handed in,
            // not at this one.
            for (int ch = 0; ch < 2; ++ch)
                b.copyFrom (ch, 0, *send, ch, 0, block);
        };
    });
}

TEST (NonFiniteInput, TheMasterChainRecoversAndCompressesAndRingsAgain)
{
    MasterSettings settings;
    settings.ageMix = 0.6f;
    settings.reverbOn = true;
    settings.reverbMix = 0.4f;
    const auto knobs = everyModuleOn();
    expectRecovers ([settings, knobs] {
        auto fx = std::make_shared<MasterFx>();
        fx->prepare (rate, block, 2);
        return [fx, settings, knobs] (juce::AudioBuffer<float>& b) {
            // One block passes through the effects in numeric order, so this relies on the values
            // from age to limiter being contiguous.
            for (int type = mastereffect::age; type <= mastereffect::limiter; ++type)
                fx->processEffect (b, settings, type, &knobs);
        };
    });

    // Effect by effect, without a new prepare: the glue compresses as much as a fresh one and
    // the reverb rings on after its input stops.
    const auto loud = [] (juce::AudioBuffer<float>& b, int n) { mixtest::fillSine (b, rate, 120.0, 0.9f, n * block); };
    // Plays 40 blocks of signal and then 20 of silence, and returns the energy of channel 0 in
    // blocks 20 to 39 and in blocks 40 to 59. The first 20 blocks are left out so that the effect
    // can settle. With poison set, a single NaN and 100 silent blocks come first, on the same
    // instance and without a new prepare.
    const auto level = [] (MasterFx& fx, const MasterSettings& s, int type, bool poison, const auto& signal) {
        juce::AudioBuffer<float> b (2, block);
        if (poison)
        {
            b.clear();
            b.setSample (0, 7, std::numeric_limits<float>::quiet_NaN());
            fx.processEffect (b, s, type);
            for (int n = 0; n < 100; ++n)
            {
                b.clear();
                fx.processEffect (b, s, type);
            }
        }
        double sum = 0.0, tail = 0.0;
        for (int n = 0; n < 60; ++n)
        {
            if (n < 40)
                signal (b, n);
            else
                b.clear();
            fx.processEffect (b, s, type);
            double energy = 0.0;
            for (int i = 0; i < block; ++i)
                energy += (double) b.getSample (0, i) * b.getSample (0, i);
            if (n >= 40)
                tail += energy;
            else if (n >= 20)
                sum += energy;
        }
        return std::pair<double, double> { sum, tail };
    };
    MasterSettings glueOnly;
    glueOnly.glueMix = 1.0f;
    MasterFx fresh, healed;
    fresh.prepare (rate, block, 2);
    healed.prepare (rate, block, 2);
    const auto want = level (fresh, glueOnly, mastereffect::glue, false, loud);
    const auto got = level (healed, glueOnly, mastereffect::glue, true, loud);
    // The energy of the untouched sine over the 20 measured blocks: its mean square is 0.9 * 0.9 /
    // 2 = 0.405 per sample. Staying below 0.7 of that means a reduction of at least about 1.5 dB.
    const double input = 20.0 * block * 0.9 * 0.9 / 2.0;
    EXPECT_LT (want.first, input * 0.7); // the fresh glue really compresses
    // Both instances must agree within 0.1 percent of the energy. A glue that stopped compressing
    // after the NaN would read too high, and one stuck at silence would read 0.
    EXPECT_NEAR (got.first, want.first, want.first * 1.0e-3);

    MasterSettings reverbOnly;
    reverbOnly.reverbOn = true;
    reverbOnly.reverbMix = 1.0f;
    // Uses the instance that already took a NaN in the glue run and gives it another one in the
    // reverb.
    const auto ringing = level (healed, reverbOnly, mastereffect::reverb, true, loud);
    // Needed beside the next check, because an infinite tail would pass a plain greater-than. A
    // reverb that stays silent gives 0 and fails there instead.
    EXPECT_TRUE (std::isfinite (ringing.second));
    EXPECT_GT (ringing.second, 1.0e-3);
}

TEST (NonFiniteInput, TheLoudnessMeterReadsAgainAfterTheBadBlock)
{
    expectRecovers ([] {
        auto meter = std::make_shared<LoudnessMeter>();
        meter->prepare (rate);
        return [meter] (juce::AudioBuffer<float>& b) {
            meter->pushRun (b.getReadPointer (0), b.getReadPointer (1), block);
            // The readings go out in place of the audio, so they are checked like it.
            b.clear();
            b.setSample (0, 0, meter->loudness());
            b.setSample (0, 1, meter->peak());
        };
    });
}

TEST (NonFiniteInput, AModulesOwnOverflowSilencesTheBlockAndTheStripSoundsAgain)
{
    struct Case
    {
        const char* name;
        std::vector<int> seats;
    };
    const Case cases[] = {
        { "boom", { module::boom } },
        { "eq and boom in one pass", { module::eq, module::boom } },
        { "every delay module after them", { module::eq, module::boom, module::chorus, module::pitch, module::effect } },
    };
    const auto drums = mixtest::drumLoop (rate, 0.5, 6);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto m = mixtest::rackOf (c.seats);
        m.boomAmount = 1.0f;
        m.boomDrive = 1.0f;
        LaneFx fx;
        fx.setSeed (3);
        fx.prepare (rate, block, 2);
        const LaneEQ eq = shapingEq();
        bool overflowed = false;
        float after = 0.0f;
        for (int n = 0; n < 24; ++n)
        {
            juce::AudioBuffer<float> b (2, block);
            // The remainder is taken by the length less one block, so start plus block never
            // passes the end of the loop.
            for (int ch = 0; ch < 2; ++ch)
                b.copyFrom (ch, 0, drums, ch, (n * block) % (drums.getNumSamples() - block), block);
            // 3.0e38 is still below the largest float, about 3.4e38, so the input counts as finite
            // and the overflow can only arise inside the processing. Eight ordinary blocks come
            // before it, so the filters and delays already hold signal.
            if (n == 8) // finite samples whose filtering overflows
                for (int ch = 0; ch < 2; ++ch)
                    juce::FloatVectorOperations::fill (b.getWritePointer (ch), 3.0e38f, block);
            fx.processStrip (b, 1, 0.4f, 0.2f, eq, m);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                    ASSERT_TRUE (std::isfinite (b.getSample (ch, i))) << "block " << n;
            // The silenced block may be the overflowing one or the one after it, and either is
            // enough. A magnitude of exactly 0 covers both channels.
            if (n >= 8 && n <= 9)
                overflowed = overflowed || b.getMagnitude (0, block) == 0.0f;
            // Blocks 10 to 12 count towards neither result, which leaves the strip time to come
            // back. They must still be finite, and some block from 13 to 23 has to peak above
            // 0.01.
            if (n > 12)
                after = std::max (after, b.getMagnitude (0, block));
        }
        EXPECT_TRUE (overflowed); // the strip met its own overflow and silenced a block
        EXPECT_GT (after, 0.01f);
    }
}
