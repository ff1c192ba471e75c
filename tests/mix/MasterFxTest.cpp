// The master effects unit as a whole: pass-through, determinism, its blend rules and the
// handling of oversized blocks.
#include "MixSignals.h"
#include "mix/MasterFx.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

// Switches the reverb on and sets two mixes. The other effects stay at the defaults of
// MasterSettings.
MasterSettings allOn()
{
    MasterSettings s;
    s.ageMix = 0.6f;
    s.reverbOn = true;
    s.reverbMix = 0.3f;
    return s;
}

SoundModules loudKnobs()
{
    SoundModules k;
    k.ageDust = 0.8f;
    k.tapeHiss = 0.6f;
    k.tapeWobble = 0.5f;
    k.limitDrive = 1.0f;
    return k;
}

// Runs a sine through the five effects one at a time and collects the result, block by block, left
// channel before right. Two renders with equal arguments have the same layout and can be compared
// whole.
std::vector<float> render (MasterFx& fx, const MasterSettings& s, const SoundModules* k, int blocks, float amplitude)
{
    std::vector<float> out;
    juce::AudioBuffer<float> b (2, block);
    for (int n = 0; n < blocks; ++n)
    {
        // The offset n * block carries the sine's phase on from the block before, so block edges
        // add no clicks.
        mixtest::fillSine (b, rate, 180.0, amplitude, n * block);
        for (int type = 0; type <= 4; ++type)
            fx.processEffect (b, s, type, k);
        for (int ch = 0; ch < 2; ++ch)
            out.insert (out.end(), b.getReadPointer (ch), b.getReadPointer (ch) + block);
    }
    return out;
}
} // namespace

TEST (MasterFx, NeutralSettingsPassAudioThroughUnchanged)
{
    MasterFx fx;
    fx.prepare (rate, block, 2);
    MasterSettings off;
    off.ageOn = off.glueOn = off.tapeOn = off.limiterOn = false;
    // A high mix must not matter while the reverb's switch is left at its default. The second case
    // turns this round: the reverb is on, but its mix is zero.
    off.reverbMix = 0.9f;
    MasterSettings zeroMix;
    zeroMix.ageMix = zeroMix.glueMix = zeroMix.tapeMix = zeroMix.limiterMix = zeroMix.reverbMix = 0.0f;
    zeroMix.reverbOn = true;
    for (const auto* s : { &off, &zeroMix })
    {
        juce::AudioBuffer<float> b (2, block);
        mixtest::fillNoise (b, 5, 0.9f);
        // The buffer is processed in place, so the input has to be copied first.
        const auto in = b;
        fx.process (b, *s);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < block; ++i)
                ASSERT_EQ (b.getSample (ch, i), in.getSample (ch, i));
    }
}

TEST (MasterFx, TwoIdenticalPreparesGiveIdenticalOutput)
{
    MasterFx a, b;
    const auto knobs = loudKnobs();
    a.prepare (rate, block, 2);
    const auto first = render (a, allOn(), &knobs, 40, 0.5f);
    // Preparing the used unit again must clear all that 40 blocks left behind, or the second
    // render would start from the first one's tail. Unit b shows that the result does not hang on
    // the instance either.
    a.prepare (rate, block, 2);
    const auto again = render (a, allOn(), &knobs, 40, 0.5f);
    b.prepare (rate, block, 2);
    const auto other = render (b, allOn(), &knobs, 40, 0.5f);
    EXPECT_TRUE (first == again);
    EXPECT_TRUE (first == other);
}

TEST (MasterFx, CeilingHoldsAndOversizedBlocksAreStillLimited)
{
    MasterFx fx;
    fx.prepare (rate, block, 2);
    const auto knobs = loudKnobs();
    MasterSettings s = allOn();
    s.masterGain = 12.0f;
    // The second size is 785 samples, over three times the block that prepare was told.
    for (int size : { block, 3 * block + 17 })
    {
        SCOPED_TRACE (size);
        juce::AudioBuffer<float> b (2, size);
        for (int n = 0; n < 20; ++n)
        {
            mixtest::fillNoise (b, (std::uint32_t) (n + 1), 3.0f);
            fx.process (b, s);
            for (int type = 0; type <= 4; ++type)
                fx.processEffect (b, s, type, &knobs);
            // 0.98 is what limiterCeiling gives for a knob at 1. Noise of amplitude 3 with a gain
            // of 12 goes well over it unless the limiter acts.
            ASSERT_LE (b.getMagnitude (0, size), 0.98f);
        }
    }
}

TEST (MasterFx, LimiterIsNotBlendedAndReverbReplacesTheDrySignal)
{
    const auto knobs = loudKnobs();
    MasterSettings only;
    only.ageOn = only.glueOn = only.tapeOn = false;
    MasterSettings partial = only;
    partial.limiterMix = 0.3f;
    MasterFx a, b;
    a.prepare (rate, block, 2);
    b.prepare (rate, block, 2);
    // A limiter mix of 0.3 must give the very samples of the default mix. Separate units keep
    // state from one render out of the other.
    EXPECT_TRUE (render (a, only, &knobs, 10, 0.9f) == render (b, partial, &knobs, 10, 0.9f));

    // A click followed by silence: at full reverb mix the click itself is gone.
    MasterFx fx;
    fx.prepare (rate, block, 2);
    MasterSettings verb;
    verb.ageOn = verb.glueOn = verb.tapeOn = verb.limiterOn = false;
    verb.reverbOn = true;
    verb.reverbMix = 1.0f;
    juce::AudioBuffer<float> click (2, block);
    click.clear();
    click.setSample (0, 0, 1.0f);
    click.setSample (1, 0, 1.0f);
    fx.processEffect (click, verb, mastereffect::reverb);
    // A reverb added on top of the input would leave the click near 1 in its first sample.
    EXPECT_LT (std::abs (click.getSample (0, 0)), 0.5f);
}

TEST (MasterFx, ThreeChannelsAreNotReverberated)
{
    MasterFx fx;
    fx.prepare (rate, block, 3);
    MasterSettings verb;
    verb.reverbOn = true;
    verb.reverbMix = 0.7f;
    juce::AudioBuffer<float> b (3, block);
    mixtest::fillNoise (b, 9, 0.5f);
    const auto in = b;
    fx.processEffect (b, verb, mastereffect::reverb);
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < block; ++i)
            ASSERT_FLOAT_EQ (b.getSample (ch, i), in.getSample (ch, i));

    // Glue (with makeup) works on the first two channels only.
    SoundModules k;
    // The makeup makes glue change the level, so a channel it works on is sure to differ. The
    // reverb step left b as it was, so in still serves as the reference.
    k.glueMakeup = 1.0f;
    MasterSettings glue;
    glue.glueMix = 1.0f;
    fx.processEffect (b, glue, mastereffect::glue, &k);
    EXPECT_NE (b.getSample (0, 10), in.getSample (0, 10));
    EXPECT_EQ (b.getSample (2, 10), in.getSample (2, 10));
}

TEST (MasterFx, LimiterKnobMapping)
{
    EXPECT_FLOAT_EQ (limiterCeiling (1.0f), 0.98f);
    // The knob spans 12 dB below 0.98, so 0 gives about 0.246, and a knob under 0 is held at 0.
    EXPECT_FLOAT_EQ (limiterCeiling (0.0f), 0.98f * std::pow (10.0f, -12.0f / 20.0f));
    EXPECT_FLOAT_EQ (limiterCeiling (-1.0f), limiterCeiling (0.0f));
    EXPECT_FLOAT_EQ (limiterDriveGain (0.0f), 1.0f);
    // 18 dB is a gain of about 7.94.
    EXPECT_FLOAT_EQ (limiterDriveGain (2.0f), std::pow (10.0f, 18.0f / 20.0f));
}
