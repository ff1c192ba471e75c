// The lane strip, its rack and modules on offline buffers.
#include "MixSignals.h"
#include "core/FiniteSamples.h"
#include "core/ModuleSlots.h"
#include "mix/BlockOps.h"
#include "mix/LaneFx.h"
#include <cstring>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Shared by the fixture, the test signals and the expected values below, so a gain worked out in
// warp() refers to the same sample rate the strip was prepared with.
constexpr double rate = 48000.0;
constexpr int block = 256;

// A stereo LaneFx ready to run. The seed goes in before prepare, and strips built with the same
// seed can be compared sample for sample.
struct Strip
{
    explicit Strip (std::uint32_t seed = 77)
    {
        fx.setSeed (seed);
        fx.prepare (rate, block, 2);
    }
    // Returns the left channel of a block, then its right, block after block: sample i of channel
    // ch in block n sits at (2n + ch) x 256 + i. The effects keep their state from one call to the
    // next, but the sine starts again from sample 0.
    std::vector<float> run (const SoundModules& m, int blocks, float saturate = 0.0f, float dust = 0.0f,
                            LaneEQ eq = {}, int role = 0)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> b (2, block);
        for (int n = 0; n < blocks; ++n)
        {
            // The start offset n x block keeps the sine continuous over block borders; without it
            // each block would begin with a jump that the filters and delays would answer.
            mixtest::fillSine (b, rate, 110.0, 0.5f, n * block);
            fx.processStrip (b, role, saturate, dust, eq, m);
            for (int ch = 0; ch < 2; ++ch)
                out.insert (out.end(), b.getReadPointer (ch), b.getReadPointer (ch) + block);
        }
        return out;
    }
    LaneFx fx;
};

// Builds a new strip for each measurement, so no filter state from an earlier frequency or setting
// leaks into the reading. The rack holds the EQ alone.
double stripGainDb (const LaneEQ& eq, double hz)
{
    Strip s;
    const auto m = mixtest::rackOf ({ module::eq });
    return mixtest::measuredGainDb (rate, hz, [&] (juce::AudioBuffer<float>& b) {
        s.fx.processStrip (b, 0, 0.0f, 0.0f, eq, m);
    });
}

// The bilinear transform maps a digital frequency to tan (pi f / rate). Dividing by the same value
// for f0 gives an analogue frequency normalised to 1 at the corner, so the tests can use the plain
// analogue formulas right up towards half the sample rate.
double warp (double hz, double f0)
{
    return std::tan (mixtest::pi * hz / rate) / std::tan (mixtest::pi * f0 / rate);
}
} // namespace

TEST (LaneFx, EqMatchesItsDesign)
{
    for (int slope : { 1, 2, 3 })
    {
        SCOPED_TRACE (slope);
        LaneEQ lowCut;
        lowCut.cutLo = 0.5f; // 20 x 50^(32/64) Hz
        lowCut.cutLoSlope = slope;
        LaneEQ highCut;
        highCut.cutHi = 0.5f; // 20000 x 0.02^(32/64) Hz
        highCut.cutHiSlope = slope;
        // These come to about 141.4 and 2828.4 Hz, so the 141 and 2828 Hz probes sit on the
        // corners, where a Butterworth filter reads close to -3 dB whatever its slope.
        const double lowHz = 20.0 * std::sqrt (50.0), highHz = 20000.0 * std::sqrt (0.02);
        // Each slope step is one second-order section: a Butterworth of order 2 x slope.
        for (double hz : { 60.0, 141.0, 400.0, 1500.0, 2828.0, 6000.0 })
        {
            // Butterworth power gain is 1 / (1 + w^2N) with N = 2 x slope, hence the exponent 4 x
            // slope; its sign is turned for the low cut. With slope 1, a high cut at w = 2 gives
            // -10 log10 (17), about -12.3 dB.
            const double hp = -10.0 * std::log10 (1.0 + std::pow (warp (hz, lowHz), -4.0 * slope));
            const double lp = -10.0 * std::log10 (1.0 + std::pow (warp (hz, highHz), 4.0 * slope));
            EXPECT_NEAR (stripGainDb (lowCut, hz), hp, 0.1) << hz;
            EXPECT_NEAR (stripGainDb (highCut, hz), lp, 0.1) << hz;
        }
    }

    LaneEQ peak;
    peak.peakF[0] = 0.5f; // 30 x 533.3333^(64/128) Hz
    peak.peakG[0] = 6.0f;
    peak.peakQ[0] = 1.0f;
    const double f0 = 30.0 * std::sqrt (533.3333);
    // The expected Q lies on a grid of 48 logarithmic steps from 0.3 to 8, rounded down. For a Q
    // of 1 the position is 17.6, cut to 17, which gives about 0.96; using 1 itself would describe
    // a slightly different bell.
    const double q = 0.3 * std::pow (26.666666, (double) (int) (48.0 * std::log (1.0 / 0.3) / std::log (26.666666)) / 48.0);
    // This is the square root of the linear gain. At the centre s * s + 1 vanishes and the
    // quotient becomes a squared, 10^(6/20), which is the full 6 dB.
    const double a = std::pow (10.0, 6.0 / 40.0);
    for (double hz : { 100.0, 400.0, 693.0, 1200.0, 5000.0 })
    {
        const std::complex<double> s (0.0, warp (hz, f0));
        const double expected = mixtest::toDb (std::abs ((s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0)));
        EXPECT_NEAR (stripGainDb (peak, hz), expected, 0.1) << hz;
    }
}

// Uses modules with hiss, dust and age turned up, so that a different seed changes the output.
// Exact vector comparison means that a single differing sample counts.
TEST (LaneFx, IdenticalSeedsRepeatAndLanesDifferBySeed)
{
    auto m = mixtest::rackOf ({ module::saturation, module::age, module::tape, module::chorus });
    m.ageDust = 0.8f;
    m.ageAmount = 0.7f;
    m.tapeHiss = 0.8f;
    m.tapeAmount = 1.0f;
    Strip a (5), b (5), c (6);
    const auto first = a.run (m, 20, 0.4f, 0.3f);
    EXPECT_TRUE (first == b.run (m, 20, 0.4f, 0.3f));
    EXPECT_FALSE (first == c.run (m, 20, 0.4f, 0.3f));
    // Preparing again must bring back the starting state, random sequence included, without
    // another call to setSeed; otherwise the second run would continue where the first one ended.
    a.fx.prepare (rate, block, 2);
    EXPECT_TRUE (first == a.run (m, 20, 0.4f, 0.3f));
}

// Three blocks: fully wet, the fade, fully dry. The last sample of the fade must already equal the
// dry signal exactly, so that the third block can start without a step.
TEST (LaneFx, MixFadesTheRackOutAcrossOneBlock)
{
    Strip s;
    auto m = mixtest::rackOf ({ module::tone });
    m.toneTrim = 1.0f; // +24 dB, so wet and dry are far apart
    juce::AudioBuffer<float> b (2, block);
    mixtest::fillSine (b, rate, 300.0, 0.1f);
    s.fx.processStrip (b, 0, 0.0f, 0.0f, {}, m);
    s.fx.mixTarget = 0.0f;
    mixtest::fillSine (b, rate, 300.0, 0.1f, block);
    const auto dry = b;
    s.fx.processStrip (b, 0, 0.0f, 0.0f, {}, m);
    EXPECT_EQ (b.getSample (0, block - 1), dry.getSample (0, block - 1));
    // Near the start of the fade the wet signal, about 15.8 times the dry one at +24 dB, must
    // still dominate; a mix that jumped straight to its target would fail here.
    EXPECT_GT (std::abs (b.getSample (0, 10)), std::abs (dry.getSample (0, 10)) * 2.0f);
    mixtest::fillSine (b, rate, 300.0, 0.1f, 2 * block);
    const auto dry2 = b;
    s.fx.processStrip (b, 0, 0.0f, 0.0f, {}, m);
    for (int i = 0; i < block; ++i)
        ASSERT_EQ (b.getSample (0, i), dry2.getSample (0, i));
}

// The blend has to be done before the limiter runs. If the dry signal were added afterwards, a dry
// sample of 2.0 at half mix would bring in 1.0 by itself, beyond the 0.98 bound.
TEST (LaneFx, LimitInTheFirstSlotActsOnTheBlendedSignal)
{
    Strip s;
    auto m = mixtest::rackOf ({ module::limit, module::tone });
    m.limitDrive = 1.0f;
    m.toneTrim = 0.5f;
    s.fx.mixTarget = 0.5f;
    s.fx.prepare (rate, block, 2);
    juce::AudioBuffer<float> b (2, block);
    for (int n = 0; n < 10; ++n)
    {
        mixtest::fillNoise (b, (std::uint32_t) n + 1, 2.0f);
        s.fx.processStrip (b, 0, 0.0f, 0.0f, {}, m);
        ASSERT_LE (b.getMagnitude (0, block), 0.98f);
    }
}

TEST (LaneFx, OversizedBlocksAreProcessedInParts)
{
    auto m = mixtest::rackOf ({ module::limit });
    m.limitDrive = 1.0f;
    Strip s;
    // The strip was prepared for 256 samples and gets 1283: five full parts and a remainder of
    // three, which must be limited too.
    juce::AudioBuffer<float> b (2, 5 * block + 3);
    mixtest::fillNoise (b, 4, 3.0f);
    s.fx.processStrip (b, 0, 0.0f, 0.0f, {}, m);
    EXPECT_LE (b.getMagnitude (0, b.getNumSamples()), 0.98f);

    // Modules called on their own (as the master section does) are not skipped either.
    auto tone = mixtest::rackOf ({ module::tone });
    tone.toneTrim = 0.75f;
    mixtest::fillNoise (b, 5, 0.1f);
    const auto in = b;
    s.fx.processModule (b, 0, 0.0f, 0.0f, {}, tone, module::tone);
    const float gain = std::pow (10.0f, 12.0f / 20.0f);
    // Checks the first sample, the first of the second part and the very last, index 1282, so a
    // call that handled just one prepared block or dropped the remainder would show up.
    for (int i : { 0, block, 5 * block + 2 })
        EXPECT_NEAR (b.getSample (1, i), in.getSample (1, i) * gain, 1e-5f);
}

// Equality is exact rather than near: a neutral module may not even add rounding error. The sound
// module is in the first rack, so the neutral dress is covered as well.
TEST (LaneFx, NeutralOptionsLeaveTheLaneUntouched)
{
    LaneDress neutral;
    struct Case
    {
        const char* name;
        SoundModules modules;
    };
    auto tone = mixtest::rackOf ({ module::tone, module::punch, module::sound });
    std::vector<Case> cases { { "tone, punch at 0.5 and a neutral dress", tone },
                              { "modules off", mixtest::rackOf ({}) } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Strip s;
        // The strip holds a pointer to the dress, so the dress has to outlive the processing; here
        // it is declared outside the loop.
        s.fx.dress = &neutral;
        juce::AudioBuffer<float> b (2, block);
        mixtest::fillNoise (b, 8, 0.5f);
        const auto in = b;
        s.fx.processStrip (b, 3, 0.0f, 0.0f, {}, c.modules);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < block; ++i)
                ASSERT_EQ (b.getSample (ch, i), in.getSample (ch, i));
    }
}

// The tone module sits in the dress's rack, not in the lane's own. A gain of about 3.98 therefore
// shows that the sound seat ran the dress.
TEST (LaneFx, DressRunsAsTheSoundModule)
{
    LaneDress dress;
    dress.modules = mixtest::rackOf ({ module::tone });
    dress.modules.toneTrim = 0.75f; // +12 dB
    auto m = mixtest::rackOf ({ module::sound });
    Strip s;
    s.fx.dress = &dress;
    juce::AudioBuffer<float> b (2, block);
    mixtest::fillSine (b, rate, 500.0, 0.1f);
    const auto in = b;
    s.fx.processStrip (b, 0, 0.0f, 0.0f, {}, m);
    EXPECT_NEAR (b.getSample (0, 100), in.getSample (0, 100) * std::pow (10.0f, 12.0f / 20.0f), 1e-5f);
}

// Both strips share the default seed and settings, which leaves the role as the sole difference
// between the two runs.
TEST (LaneFx, OutOfRangeRolesUseTheKickRow)
{
    const auto m = mixtest::rackOf ({ module::saturation });
    Strip kick, odd;
    EXPECT_TRUE (kick.run (m, 4, 0.6f, 0.4f, {}, 0) == odd.run (m, 4, 0.6f, 0.4f, {}, 20));
}

TEST (LaneFx, SaturationToneFilterIsBypassedAtTheTop)
{
    auto m = mixtest::rackOf ({ module::saturation });
    m.satTone = 0.999f;
    Strip a;
    const auto open = a.run (m, 2, 0.7f);
    // Without the filter the sample depends only on the input sample.
    Strip b;
    juce::AudioBuffer<float> one (2, block);
    mixtest::fillSine (one, rate, 110.0, 0.5f);
    b.fx.processStrip (one, 0, 0.7f, 0.0f, {}, m);
    juce::AudioBuffer<float> shifted (2, block);
    Strip c;
    mixtest::fillSine (shifted, rate, 110.0, 0.5f);
    // Changes one input sample at the start. A filter would carry the difference on to sample 5,
    // whereas a memoryless curve leaves that sample bit for bit the same.
    shifted.setSample (0, 0, 0.3f);
    c.fx.processStrip (shifted, 0, 0.7f, 0.0f, {}, m);
    EXPECT_EQ (one.getSample (0, 5), shifted.getSample (0, 5));
    // Index 5 is in the left channel of the first block, so a separate run through the fixture can
    // be held against the same sample.
    EXPECT_EQ (open[5], one.getSample (0, 5));
}

TEST (LaneFx, SendCutsLowsOnlyWhenAsked)
{
    for (float cut : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (cut);
        Strip s;
        juce::AudioBuffer<float> lane (2, 24000), send (2, 24000);
        mixtest::fillSine (lane, rate, 100.0, 0.5f);
        send.clear();
        s.fx.processSend (send, lane, 0.25f, cut);
        // Measures the second half, after the filter has settled: 12000 samples are 25 whole
        // periods of 100 Hz. The factor 0.25 is a power of two, so scaling by it is exact and the
        // uncut ratio can be compared as a double.
        const double ratio = mixtest::rms (send.getReadPointer (0) + 12000, 12000) / mixtest::rms (lane.getReadPointer (0) + 12000, 12000);
        if (cut == 0.0f)
            EXPECT_DOUBLE_EQ (ratio, 0.25);
        else
            EXPECT_LT (ratio, 0.25 * 0.2);
    }
}

TEST (LaneFx, SendFollowsItsUnheardCutWithinItsBoundUntilTheCutIsTurnedUp)
{
    // The sample-by-sample form of the send with its cut filter.
    struct Reference
    {
        // The low-pass state follows the lane even while the cut is off, so turning the cut up
        // continues from a filter that has heard the earlier signal instead of from zero.
        float state[2] {};
        void run (juce::AudioBuffer<float>& send, const juce::AudioBuffer<float>& lane, float amount, float cut)
        {
            // The corner runs from 30 Hz at 0 to 1200 Hz at 1; the 0.5 used below gives about 190
            // Hz.
            const double corner = 30.0 * std::pow (40.0, (double) cut);
            const auto k = (float) (1.0 - std::exp (-2.0 * juce::MathConstants<double>::pi * corner / rate));
            for (int i = 0; i < lane.getNumSamples(); ++i)
                for (int ch = 0; ch < 2; ++ch)
                {
                    const float l = lane.getSample (ch, i);
                    state[ch] += (l - state[ch]) * k;
                    send.addSample (ch, i, (cut < 0.001f ? l : l - state[ch]) * amount);
                }
        }
    };
    const auto drums = mixtest::drumLoop (rate, 3.0, 4);
    Strip s;
    Reference reference;
    double peak = 0.0, error = 0.0;
    for (int at = 0, n = 0; at + block <= drums.getNumSamples(); at += block, ++n)
    {
        const float cut = n < 400 ? 0.0f : 0.5f; // unheard for about two seconds, then turned up
        juce::AudioBuffer<float> lane (2, block), send (2, block), expected (2, block);
        for (int ch = 0; ch < 2; ++ch)
            lane.copyFrom (ch, 0, drums, ch, at, block);
        send.clear();
        expected.clear();
        s.fx.processSend (send, lane, 0.6f, cut);
        reference.run (expected, lane, 0.6f, cut);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < block; ++i)
            {
                if (cut == 0.0f)
                {
                    // While the cut is unheard the send must match exactly; the tolerance below
                    // applies to the blocks after it is turned up.
                    ASSERT_EQ (send.getSample (ch, i), expected.getSample (ch, i)); // the lane as it is
                }
                peak = std::max (peak, (double) std::abs (expected.getSample (ch, i)));
                error = std::max (error, (double) std::abs (send.getSample (ch, i) - expected.getSample (ch, i)));
            }
    }
    // The largest error must stay under a millionth of the peak, which is -120 dB. The floor of
    // 1e-30 keeps the logarithm finite when there is no error at all.
    EXPECT_LT (20.0 * std::log10 (std::max (error, 1.0e-30) / peak), -120.0) << "error " << error;
}

TEST (LaneFx, DelayModulesFadeOutAndClearTheirLines)
{
    auto on = mixtest::rackOf ({ module::chorus, module::pitch, module::effect, module::boom });
    auto off = on;
    off.chorusOn = off.pitchOn = off.effectsOn = off.boomOn = false;
    Strip s;
    // Twenty blocks of sine fill the delay lines, so there is something left to fade and then to
    // clear.
    s.run (on, 20);
    juce::AudioBuffer<float> silence (2, block);
    silence.clear();
    s.fx.processStrip (silence, 0, 0.0f, 0.0f, {}, off);
    EXPECT_GT (silence.getMagnitude (0, block), 0.0f); // tails while the levels fade
    // Ten more silent blocks, 2560 samples or about 53 ms, let the fades finish before the modules
    // are switched on again.
    for (int n = 0; n < 10; ++n)
    {
        silence.clear();
        s.fx.processStrip (silence, 0, 0.0f, 0.0f, {}, off);
    }
    // Switching back on starts from empty lines: silence in gives silence out at first.
    silence.clear();
    s.fx.processStrip (silence, 0, 0.0f, 0.0f, {}, on);
    EXPECT_EQ (silence.getMagnitude (0, block), 0.0f);
}

TEST (LaneFx, EffectModeAboveTwoIsCrush)
{
    auto crush = mixtest::rackOf ({ module::effect });
    crush.effectMix = 1.0f;
    crush.effectMode = 2;
    auto three = crush;
    three.effectMode = 3;
    Strip a, b;
    EXPECT_TRUE (a.run (crush, 6) == b.run (three, 6));
}

TEST (LaneFx, PitchAtUnityRatioIsAFixedDelay)
{
    // Shift and fine at 0.5 give a ratio of exactly 1: the grain phase stays at 0, so the
    // output is the second tap alone, half a grain plus the base delay behind.
    auto m = mixtest::rackOf ({ module::pitch });
    m.pitchGrain = 0.4f;
    m.pitchDelay = 0.0f;
    m.pitchFeedback = 0.0f;
    m.pitchMix = 0.5f;
    Strip s;
    // Worked through: 0.5 x (0.025 + 0.048) x 48000 is 1752, plus 2 gives 1754 samples. The
    // 2048-sample buffer is long enough to hold the echo.
    const int delay = (int) (0.5 * (0.025 + 0.12 * 0.4f) * rate + 2.0);
    juce::AudioBuffer<float> b (2, 2048);
    b.clear();
    b.setSample (0, 0, 0.5f);
    s.fx.processStrip (b, 0, 0.0f, 0.0f, {}, m);
    // The impulse of 0.5 comes back as 0.5 x tanh (0.5), about 0.231. Three samples to either side
    // there must be next to nothing, which pins the delay down and rules out a second tap nearby.
    EXPECT_NEAR (b.getSample (0, delay), 0.5f * std::tanh (0.5f), 1e-4f);
    EXPECT_NEAR (b.getSample (0, delay + 3), 0.0f, 1e-6f);
    EXPECT_NEAR (b.getSample (0, delay - 3), 0.0f, 1e-6f);
}

// The strip skips neutral modules and the scans around them; every block must still equal
// the strip that runs each seat through processModule with both scans.
TEST (LaneFx, SkippedNeutralModulesChangeNothing)
{
    struct Case
    {
        const char* name;
        SoundModules modules;
        float saturate, dust, mix;
        LaneEQ eq;
        bool withNaN;
    };
    auto neutral = mixtest::rackOf ({ module::eq, module::saturation, module::boom, module::chorus, module::age,
                                      module::pitch, module::limit });
    neutral.ageAmount = neutral.limitAmount = 0.0f;
    neutral.boomAmount = neutral.chorusMix = neutral.pitchMix = 0.0f;
    auto busy = mixtest::rackOf ({ module::limit, module::eq, module::saturation, module::chorus, module::age,
                                   module::tone, module::sound });
    LaneEQ shaping;
    shaping.cutLo = 0.3f;
    shaping.peakG = { 5.0f, 0.0f };
    const Case cases[] = {
        { "every seat neutral", neutral, 0.0f, 0.0f, 1.0f, {}, false },
        { "neutral seats, blended, not finite input", neutral, 0.0f, 0.0f, 0.4f, {}, true },
        { "busy rack, blended", busy, 0.5f, 0.3f, 0.6f, shaping, false },
        { "busy rack, not finite input", busy, 0.5f, 0.0f, 1.0f, shaping, true },
    };
    // The dress carries its own saturation, so the sound seat in the busy rack has real work to do
    // and cannot pass as neutral.
    LaneDress dress;
    dress.saturate = 0.4f;
    dress.modules = mixtest::rackOf ({ module::saturation });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Strip skipping, full;
        for (auto* s : { &skipping, &full })
        {
            s->fx.dress = &dress;
            s->fx.mixTarget = c.mix;
        }
        juce::AudioBuffer<float> a (2, block), b (2, block);
        for (int k = 0; k < 40; ++k)
        {
            // Blocks 4, 13, 22 and 31 are silent, so modules also meet the change into silence and
            // out of it.
            mixtest::fillNoise (a, (std::uint32_t) k + 1, k % 9 == 4 ? 0.0f : 0.7f);
            // Every fifth block from block 2 gets one bad sample, at a moving place: block 2 a NaN
            // at left sample 34, block 12 an infinity at left sample 204. Block 22 puts a NaN into
            // a silent block.
            if (c.withNaN && k % 5 == 2)
                a.setSample (k % 2, 17 * k % block, k % 3 == 0 ? std::numeric_limits<float>::infinity()
                                                                : std::numeric_limits<float>::quiet_NaN());
            b.makeCopyOf (a);
            skipping.fx.processStrip (a, 2, c.saturate, c.dust, c.eq, c.modules);

            float saturate = c.saturate, dust = c.dust;
            // From here the second strip does by hand what processStrip must amount to: clean the
            // input, set the parameters, open the blend, run the seats in order and close the
            // blend.
            clearNonFinite (b, 2, block);
            full.fx.setParameters (2, saturate, dust, c.eq, c.modules);
            bool pending = full.fx.beginMix (b);
            for (const auto id : moduleSlots (c.modules))
            {
                if (id == module::emptySeat)
                    continue;
                // The blend is closed once: before the first limiter in the seat order, or after
                // the last seat if there is none. The flag stops a second mix.
                if (pending && id == module::limit)
                {
                    full.fx.mixInto (b);
                    pending = false;
                }
                full.fx.processModule (b, 2, saturate, dust, c.eq, c.modules, id);
            }
            if (pending)
                full.fx.mixInto (b);
            // Compares bits rather than values, so even a zero with the other sign counts as a
            // difference.
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ (0, std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * block))
                    << "block " << k << " channel " << ch;
        }
    }
}

// Checks the closed form against the plain loop. With every 7, start 5 and 8 steps the counter
// falls to 0, reloads on the sixth step to 6 and ends at 4. Zero steps must leave even a negative
// start as it is, and a start above the period just counts down.
TEST (LaneFx, CrushCounterStepsAsItsLoopDoes)
{
    for (int every : { 1, 2, 7, 100 })
        for (int start : { -3, 0, 1, 5, 99, 250 })
            for (int n : { 0, 1, 2, 6, 7, 8, 99, 512 })
            {
                int counter = start;
                for (int i = 0; i < n; ++i)
                {
                    if (counter <= 0)
                        counter = every;
                    --counter;
                }
                ASSERT_EQ (counterAfter (start, every, n), counter) << every << " " << start << " " << n;
            }
}

TEST (LaneFx, ACutAtItsOffThresholdRunsNoFilter)
{
    // A cut the interface reads as off must not be heard while a bell keeps the EQ running.
    for (const bool low : { true, false })
    {
        SCOPED_TRACE (low ? "low cut" : "high cut");
        // The bell keeps the EQ from being skipped as a whole, and the steepest slope used here
        // makes a cut that still ran easier to measure.
        LaneEQ off;
        off.peakG[0] = 4.0f;
        off.cutLoSlope = off.cutHiSlope = 3;
        LaneEQ atThreshold = off;
        (low ? atThreshold.cutLo : atThreshold.cutHi) = eqlimit::shapingCut;
        // Probes near the end of the spectrum that the cut in question would remove first.
        const double hz = low ? 22.0 : 18000.0;
        EXPECT_NEAR (stripGainDb (atThreshold, hz), stripGainDb (off, hz), 0.01);
    }
}
