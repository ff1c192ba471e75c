/*
 * Runs one synthetic loop through masterBus and compares the result with byHand, which applies
 * gain, balance and mute and then the modules one at a time. Each run takes a freshly prepared
 * chain and strip, so no filter or tail state leaks from one result into the other. Whole-block
 * comparisons ask for equal samples, while the fade is checked against a blend of a wet and a dry
 * reference. The last test looks only at how a rack's slots become seats.
 */
#include <gtest/gtest.h>
#include "mix/BusGain.h"
#include "core/ModuleSlots.h"
#include "processor/engine/MasterBus.h"
#include <cmath>
#include <initializer_list>

using namespace dusker;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;

// A master chain and strip prepared as the processor prepares its own.
struct MasterPair
{
    explicit MasterPair (float fxAmount = 1.0f)
    {
        // Every pair gets the same seed, so whatever is drawn from it repeats from pair to pair
        // and exact comparison stays possible.
        chain.setSeed (MasterFx::masterSeed);
        chain.prepare (rate, block, 2);
        strip.setSeed (MasterFx::masterSeed);
        strip.mixTarget = fxAmount; // the blend starts from here
        strip.prepare (rate, block, 2);
    }
    MasterFx chain;
    LaneFx strip;
};

juce::AudioBuffer<float> loop()
{
    juce::AudioBuffer<float> b (2, block);
    for (int i = 0; i < block; ++i)
    {
        // The hit restarts every 128 samples and falls by a factor of e in 30. The quiet sines
        // differ between the sides, so swapped or merged channels would show.
        const float kick = 0.9f * std::exp (-(float) (i % 128) / 30.0f) * std::sin ((float) i * 0.08f);
        b.setSample (0, i, kick + 0.05f * std::sin ((float) i * 1.3f));
        b.setSample (1, i, kick - 0.05f * std::sin ((float) i * 1.1f));
    }
    return b;
}

SoundModules rack (std::initializer_list<int> ids)
{
    SoundModules m;
    m.insertedMask = 0;
    m.slots.fill (module::emptySeat);
    int seat = 0;
    for (const int id : ids)
    {
        // Mask and slots have to agree: the ids { 3, 1 } give mask 10 and slots 3, 1, then empty
        // seats. The list must not be longer than the slots.
        m.insertedMask |= 1 << id;
        m.slots[(size_t) seat++] = (std::uint8_t) id;
    }
    return m;
}

MasterSettings loudSettings()
{
    MasterSettings s;
    s.masterGain = 9.0f;
    s.masterPan = 0.4f;
    s.tapeMix = 0.8f;
    s.reverbOn = true;
    s.reverbMix = 0.5f;
    s.ageMix = 0.5f;
    return s;
}

// The master bus by hand: gain, then each seated module through the chain or the strip.
juce::AudioBuffer<float> byHand (const EngineSnapshot& snap, const MasterSettings& s, std::initializer_list<int> order)
{
    MasterPair pair;
    auto b = loop();
    applyGainBalanceMute (b, s);
    float saturate = snap.masterSaturate, dust = snap.masterDust;
    pair.strip.dress = &snap.masterDress;
    pair.strip.setParameters (snap.masterRole, saturate, dust, snap.masterEq, snap.masterModules);
    for (const int id : order)
    {
        // A negative number means the strip handles this module. Both branches work in place on b,
        // so the list order is the order heard.
        const int effect = masterEffectForModule (id);
        if (effect >= 0)
            pair.chain.processEffect (b, s, effect, &snap.masterModules);
        else
            pair.strip.processModule (b, snap.masterRole, saturate, dust, snap.masterEq, snap.masterModules, id);
    }
    return b;
}

// An ASSERT here ends only this helper, at the first differing sample; the calling test goes on.
void expectSame (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block; ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "channel " << ch << " sample " << i;
}
} // namespace

TEST (MasterBus, MuteOrBypassLeavesOnlyGainBalanceAndMute)
{
    for (const bool mute : { true, false })
    {
        SCOPED_TRACE (mute ? "mute" : "bypass");
        auto s = loudSettings();
        s.masterMute = mute;
        s.fxBypass = ! mute;
        EngineSnapshot snap;
        snap.masterModules = rack ({ module::saturation, module::tape, module::limit });
        snap.masterSaturate = 0.8f;
        MasterPair pair;
        auto b = loop();
        masterBus (b, pair.chain, pair.strip, s, snap);
        auto expected = loop();
        applyGainBalanceMute (expected, s);
        expectSame (b, expected);
    }
}

TEST (MasterBus, RunsTheSeatedModulesInOrderThroughChainAndStrip)
{
    struct Case
    {
        const char* name;
        std::initializer_list<int> seats;
    } cases[] = {
        { "saturation, tape, limiter", { module::saturation, module::tape, module::limit } },
        { "limiter, tape, saturation", { module::limit, module::tape, module::saturation } },
        { "reverb, age, glue and eq", { module::reverb, module::age, module::eq, module::glue } },
    };
    const auto s = loudSettings();
    juce::AudioBuffer<float> previous;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EngineSnapshot snap;
        snap.masterModules = rack (c.seats);
        snap.masterSaturate = 0.7f;
        snap.masterEq.peakG[0] = 9.0f;
        MasterPair pair;
        auto b = loop();
        masterBus (b, pair.chain, pair.strip, s, snap);
        expectSame (b, byHand (snap, s, c.seats));
        // The first case has nothing earlier to differ from. Sample 300 lies 44 samples into a
        // hit, where the loop is not silent.
        if (previous.getNumSamples() > 0)
        {
            EXPECT_NE (b.getSample (0, 300), previous.getSample (0, 300));
        }
        previous.makeCopyOf (b);
    }
}

TEST (MasterBus, TheLimiterHearsTheBlendedBus)
{
    // An effects amount of 0 held across blocks leaves the dry bus wherever the blend falls.
    struct Case
    {
        const char* name;
        std::initializer_list<int> seats;
        std::initializer_list<int> heard;
    } cases[] = {
        { "tape then limiter: the limiter hears the dry bus", { module::tape, module::limit }, { module::limit } },
        { "limiter first: the tape after it stays", { module::limit, module::tape }, { module::limit, module::tape } },
        { "no limiter: dry at the end", { module::tape, module::saturation }, {} },
    };
    const auto s = loudSettings();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EngineSnapshot snap;
        snap.masterModules = rack (c.seats);
        snap.masterSaturate = 0.7f;
        snap.fxAmount = -3.0f; // clamped to 0
        // The strip's blend starts at 0 too, so nothing fades during this block. byHand does no
        // blending: its list just leaves out the modules that the zero amount removes.
        MasterPair pair (0.0f);
        auto b = loop();
        masterBus (b, pair.chain, pair.strip, s, snap);
        expectSame (b, byHand (snap, s, c.heard));
    }
}

TEST (MasterBus, AnEffectsAmountFallingToZeroFadesToDryAcrossTheBlock)
{
    const auto s = loudSettings();
    EngineSnapshot snap;
    snap.masterModules = rack ({ module::tape });
    snap.fxAmount = 0.0f;
    MasterPair pair (1.0f);
    auto b = loop();
    masterBus (b, pair.chain, pair.strip, s, snap);

    const auto wet = byHand (snap, s, { module::tape });
    const auto dry = byHand (snap, s, {});
    for (int i = 0; i < block; ++i)
    {
        // The wet share falls in a straight line: 511/512 at the first sample, 1/2 at sample 255
        // and 0 at the last, which therefore has to equal the dry bus exactly.
        const float g = 1.0f - (float) (i + 1) / (float) block;
        const float d = dry.getSample (0, i);
        ASSERT_NEAR (b.getSample (0, i), d + (wet.getSample (0, i) - d) * g, 1e-6f) << i;
    }
    EXPECT_EQ (b.getSample (1, block - 1), dry.getSample (1, block - 1));
}

TEST (MasterBus, RackSlotsKeepValidSeatsThenFillInOrder)
{
    SoundModules m;
    // Only the first 3 is a usable seat: the second repeats it, and 255 and 20 name no module.
    m.slots = { 3, 3, 255, 20, 255, 255, 255 };
    m.insertedMask = -1;
    const auto seats = moduleSlots (m);
    // Seat 0 keeps 3, and the other six take the modules left over, 1 ahead of 0, so no id appears
    // twice.
    const ModuleSeats expected { 3, 1, 0, 2, 4, 5, 6 };
    EXPECT_EQ (seats, expected);
}
