// The sections of the effects unit on offline buffers: the example values they must
// reproduce and the limits they must keep.
#include "MixSignals.h"
#include "ResidentMemory.h"
#include "mix/AgeUnit.h"
#include "mix/BiquadDesign.h"
#include "mix/GainReductionWindow.h"
#include "mix/GlueUnit.h"
#include "mix/LimitUnit.h"
#include "mix/PunchStage.h"
#include "mix/TapeUnit.h"
#include "mix/ToneStage.h"
#include <gtest/gtest.h>
#include <cstring>
#include <array>
#include <limits>
#include <memory>
#include <vector>

using namespace dusker;

TEST (AgeUnit, KnobsMapToReducerRateAndBits)
{
    struct Case
    {
        const char* name;
        double rate;
        float mode, bits, rateKnob;
        bool reducer;
        double reducerHz;
        bool crusher;
        float steps;
    };
    // The step counts are powers of two: 2048 is 2^11 at a third of the bits knob and 8 is 2^3 at
    // its top, while 0 turns the crusher off. The reducer still runs at a rate knob of 0.9 and is
    // off at 0.95.
    const Case cases[] = {
        { "defaults", 44100.0, 0.0f, 1.0f / 3.0f, 0.7404526f, true, 26040.0, true, 2048.0f },
        { "rate 0.9 at 44.1 kHz", 44100.0, 0.0f, 0.0f, 0.9f, true, 41483.0, false, 0.0f },
        { "rate 0.95 is off", 44100.0, 0.5f, 1.0f, 0.95f, false, 0.0, true, 8.0f },
        { "worn record, rate 0.99", 48000.0, 1.0f, 0.0f, 0.99f, false, 0.0, false, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AgeUnit age;
        age.prepare (c.rate);
        age.setKnobs (c.mode, c.bits, c.rateKnob, 0.0f);
        EXPECT_EQ (age.reducerOn(), c.reducer);
        // Where a stage is off, the 0 in the table is a filler and not an expected value, so it
        // isn't compared.
        if (c.reducer)
            EXPECT_NEAR (age.reducerRateHz(), c.reducerHz, 1.0);
        EXPECT_EQ (age.crusherOn(), c.crusher);
        if (c.crusher)
            EXPECT_FLOAT_EQ (age.crusherSteps(), c.steps);
    }
}

TEST (AgeUnit, SilenceSettlesToZerosUnlessDustSounds)
{
    for (float dust : { 0.0f, 0.6f })
    {
        SCOPED_TRACE (dust);
        AgeUnit age;
        age.prepare (48000.0);
        juce::AudioBuffer<float> b (2, 512), dry (2, 512);
        AgeKnobs knobs { 1.0f, 1.0f / 3.0f, 0.74f, dust, 0.7f };
        // A tone goes through first, so that the filters and the reducer hold something that has
        // to die away.
        mixtest::fillSine (b, 48000.0, 200.0, 0.5f);
        age.process (b, dry, 1.0f, knobs, {});
        float last = 0.0f;
        for (int block = 0; block < 40; ++block)
        {
            // The unit writes its output into b, so the silence has to be put back before each
            // block. The 40 blocks make 20480 samples, about 0.43 s for the tail to end.
            b.clear();
            age.process (b, dry, 1.0f, knobs, {});
            last = b.getMagnitude (0, 512);
        }
        if (dust == 0.0f)
        {
            // Exactly zero, not merely small: a tail that kept shrinking without end would fail
            // here.
            EXPECT_EQ (last, 0.0f);
            EXPECT_TRUE (age.isIdle());
        }
        else
            EXPECT_GT (last, 0.0f);
    }
}

TEST (AgeUnit, WowIsNeverBlendedAway)
{
    // At half mix in the worn mode, the dry half carries the wow too: the output equals
    // a full-mix run blended with the wowed (not the original) signal.
    const double rate = 48000.0;
    // Bits at 0 and the rate at 0.99 switch the crusher and the reducer off, and dust is 0 as
    // well, so mainly the worn mode's own sound and the wow are left.
    AgeKnobs knobs { 1.0f, 0.0f, 0.99f, 0.0f, 1.0f };
    AgeUnit half, full, wowOnly;
    for (auto* u : { &half, &full, &wowOnly })
        u->prepare (rate);
    juce::AudioBuffer<float> in (2, 4096), dry (2, 4096);
    mixtest::fillSine (in, rate, 300.0, 0.4f);
    juce::AudioBuffer<float> h (in), f (in);
    half.process (h, dry, 0.5f, knobs, {});
    full.process (f, dry, 1.0f, knobs, {});
    // The dry copy left by the half-mix run is the wowed input.
    double worst = 0.0;
    // The blend is dry + (full - dry) * 0.5: with a dry sample of 0.2 and a full one of 0.4, the
    // half mix has to give 0.3.
    for (int i = 0; i < 4096; ++i)
        worst = std::max (worst, (double) std::abs (h.getSample (0, i) - (dry.getSample (0, i) + (f.getSample (0, i) - dry.getSample (0, i)) * 0.5f)));
    EXPECT_LT (worst, 1e-6);
    // The check above would also pass if there were no wow at all, so the dry copy must differ
    // from the input by an audible amount somewhere.
    double differs = 0.0;
    for (int i = 0; i < 4096; ++i)
        differs = std::max (differs, (double) std::abs (dry.getSample (0, i) - in.getSample (0, i)));
    EXPECT_GT (differs, 1e-3);
}

TEST (GlueUnit, FullScaleAtZeroThresholdSitsInsideTheKnee)
{
    // An alternating full-scale signal passes the side-chain high-pass unchanged, so the
    // envelope is 1.0: 3 dB inside the knee, a reduction of 9 x F / 12.
    const double rate = 48000.0;
    GlueUnit glue;
    glue.prepare (rate);
    juce::AudioBuffer<float> b (2, 48000), dry (2, 48000);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (ch, i, i % 2 == 0 ? 1.0f : -1.0f);
    juce::AudioBuffer<float> settled (b);
    // The first block holds the high-pass's start-up overshoot; the meter of the second
    // block shows the steady reduction.
    glue.process (b, dry, 1.0f, { 1.0f, 1.0f, 0.0f, 0.5f, 0.0f });
    // The first call overwrote b, so the same input is put back. The unit itself isn't reset: its
    // settled filter and envelope are what the second call is for.
    b = settled;
    glue.process (b, dry, 1.0f, { 1.0f, 1.0f, 0.0f, 0.5f, 0.0f });
    // The ratio knob at 1 means 10:1, hence a slope of 0.9. The reduction is then 9 * 0.9 / 12 =
    // 0.675 dB, a factor of about 0.925 on the last sample.
    const float slope = 1.0f - 1.0f / 10.0f;
    EXPECT_NEAR (glue.meter.load(), -9.0f * slope / 12.0f, 0.01f);
    EXPECT_NEAR (std::abs (b.getSample (0, 47999)), std::pow (10.0f, -9.0f * slope / 12.0f / 20.0f), 1e-3f);
}

TEST (GlueUnit, RatioZeroOnlyAppliesMakeup)
{
    GlueUnit glue;
    glue.prepare (44100.0);
    juce::AudioBuffer<float> b (1, 2048), dry (1, 2048);
    mixtest::fillSine (b, 44100.0, 100.0, 0.9f);
    juce::AudioBuffer<float> in (b);
    // The threshold knob is at its bottom, far below this tone, so a ratio above 1 would show as a
    // reduction. With the ratio knob at 0 what remains is the makeup: half the knob is 9 dB, a
    // factor of about 2.82, and nothing holds the result below 1.
    glue.process (b, dry, 1.0f, { 0.0f, 0.0f, 0.2f, 0.5f, 0.5f });
    const float makeup = std::pow (10.0f, 9.0f / 20.0f);
    for (int i = 0; i < 2048; ++i)
        ASSERT_FLOAT_EQ (b.getSample (0, i), in.getSample (0, i) * makeup);
    EXPECT_EQ (glue.meter.load(), 0.0f);
}

TEST (GlueUnit, KnobMapping)
{
    GlueUnit glue;
    glue.prepare (48000.0);
    // Knobs below 0 act as 0: -0.5 gives the lowest threshold and -1 a ratio of 1. A release of
    // 0.95 is already enough for auto release.
    glue.setKnobs ({ -0.5f, -1.0f, 0.0f, 0.95f, 0.0f });
    EXPECT_FLOAT_EQ (glue.thresholdDb(), -40.0f);
    EXPECT_FLOAT_EQ (glue.ratioValue(), 1.0f);
    EXPECT_TRUE (glue.autoReleaseOn());
    glue.setKnobs ({ 1.0f, 1.0f, 0.0f, 0.5f, 0.0f });
    EXPECT_FLOAT_EQ (glue.thresholdDb(), 0.0f);
    EXPECT_FLOAT_EQ (glue.ratioValue(), 10.0f);
    EXPECT_FALSE (glue.autoReleaseOn());
}

TEST (GainReductionWindow, MeansOverTheWindowAndClampsToSixteenBits)
{
    GainReductionWindow w;
    w.resize (4);
    const float reductions[] = { 4.0f, 4.0f, 100.0f, 0.0f, 0.0f };
    float means[5];
    // The mean is always taken over the full window of 4, which starts out as zeros, so a first 4
    // dB gives 4 / 4 = 1. The 100 counts as 65.535, the most that 16 bits of milli-dB can hold.
    // The fifth value pushes out the first, leaving 4 + 65.535 in the sum.
    w.pushRun (reductions, means, 5);
    EXPECT_FLOAT_EQ (means[0], 1.0f);
    EXPECT_FLOAT_EQ (means[1], 2.0f);
    EXPECT_NEAR (means[3], (8.0f + 65.535f) / 4.0f, 1e-4f);
    EXPECT_NEAR (means[4], (4.0f + 65.535f) / 4.0f, 1e-4f);
}

// Runs of any length take every reduction as milli-dB rounded half away from zero, with
// negatives and NaN as 0 and the top clamped, wherever it falls in the run.
TEST (GainReductionWindow, RunsRoundEveryReductionAlike)
{
    // Shorter than the longest run of 40, so some runs go right round the window and push out
    // values they brought in themselves.
    constexpr int size = 37;
    GainReductionWindow w;
    w.resize (size);
    // A plain one-value-at-a-time model of the window. Its sum is kept in whole milli-dB, so it is
    // exact and can't drift over the 400 runs.
    std::vector<std::uint32_t> ring (size, 0);
    std::uint64_t total = 0;
    int position = 0;
    juce::Random random (9);
    auto reduction = [&] (int k) {
        switch (k % 9)
        {
            // The + 0.5 puts the value halfway between two milli-dB: 12.5 / 1000 should become 13,
            // not 12. Values above 65.535 occur here as well.
            case 0: return (float) (random.nextInt (65600) + 0.5) / 1000.0f; // halves
            case 1: return -random.nextFloat();
            case 2: return std::numeric_limits<float>::quiet_NaN();
            case 3: return k % 2 == 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
            case 4: return 65.535f + random.nextFloat();
            default: return random.nextFloat() * 70.0f;
        }
    };
    float in[40], means[40];
    for (int k = 0; k < 400; ++k)
    {
        const int n = 1 + random.nextInt (40);
        // The index goes on from run to run, so the nine kinds of value fall at changing places in
        // runs of changing length.
        for (int i = 0; i < n; ++i)
            in[i] = reduction (k * 40 + i);
        w.pushRun (in, means, n);
        for (int i = 0; i < n; ++i)
        {
            const float x = in[i];
            // NaN fails x > 0 and so counts as 0. The clamp comes before the cast, since
            // converting an infinity to an integer is undefined. The half is added in double
            // because a float sum could round up by itself: 0.49999997 + 0.5 gives 1 in float.
            const auto milli = x > 0.0f ? std::min ((std::uint32_t) std::floor ((double) (std::min (x, 65.535f) * 1000.0f) + 0.5), 65535u) : 0u;
            total = total - ring[(size_t) position] + milli;
            ring[(size_t) position] = milli;
            position = (position + 1) % size;
            // Compared for equality, so the model has to multiply by the reciprocal in double;
            // dividing by size * 1000 instead could differ in the last bit.
            ASSERT_EQ (means[i], (float) ((double) total * (1.0 / (size * 1000.0)))) << k << ", " << i << ": " << x;
        }
    }
}

// Every lane's glue and limit size their windows when prepared, most of them never to run: a
// sized window holds none of its ring in memory until reductions pass through it, and sized
// again it starts from zeros.
TEST (GainReductionWindow, ASizedWindowHoldsNoMemoryUntilPushedThrough)
{
    // A negative count means that the figure can't be had on this system, and the test is skipped.
    const auto residentBytes = testsupport::anonymousResidentBytes;
    if (residentBytes() < 0)
        GTEST_SKIP() << "reads the process's resident pages from /proc";
    constexpr int entries = 24000, count = 16; // half a second at 48 kHz, in 16 bits
    // 24000 entries of 2 bytes in 16 windows make 768000 bytes. The bounds below, a quarter and a
    // half of that, leave room for whatever else the process allocates.
    constexpr long long ringBytes = (long long) entries * 2 * count;
    // The window objects are made before the first reading, so that their own size doesn't count
    // as growth.
    auto windows = std::make_unique<std::array<GainReductionWindow, count>>();
    const auto before = residentBytes();
    for (auto& w : *windows)
        w.resize (entries);
    const auto sized = residentBytes();
    EXPECT_LT (sized - before, ringBytes / 4) << "sized windows hold " << (sized - before) << " bytes";

    // These two vectors are made after the second reading and add to the growth, but at 192000
    // bytes together they stay below the 384000 asked for further down. The rings must account for
    // the rest.
    std::vector<float> reductions (entries, 6.0f), means (entries);
    for (auto& w : *windows)
        w.pushRun (reductions.data(), means.data(), entries);
    EXPECT_FLOAT_EQ (means.back(), 6.0f);
    EXPECT_GT (residentBytes() - sized, ringBytes / 2) << "the rings are in use once pushed through";

    auto& again = (*windows)[0];
    // The window was full of 6 dB. If three of those were left over, the mean would be (4 + 18) /
    // 4 = 5.5 instead of 1.
    again.resize (4);
    const float one[] = { 4.0f };
    float mean = 0.0f;
    again.pushRun (one, &mean, 1);
    EXPECT_FLOAT_EQ (mean, 1.0f);
}

TEST (TapeUnit, SpeedsAndHighLossClamp)
{
    // Each boundary belongs to the faster speed: 0.25 is already mode 1 and 0.75 is already mode
    // 2.
    EXPECT_EQ (TapeUnit::speedMode (0.24f), 0);
    EXPECT_EQ (TapeUnit::speedMode (0.25f), 1);
    EXPECT_EQ (TapeUnit::speedMode (0.75f), 2);
    // 30 IPS asks for 24 kHz, which 44.1 kHz clamps to 19845 Hz; 15 IPS (19 kHz) stays.
    const auto thirty = TapeUnit::designEq (1.0f, 0.5f, 44100.0).highLoss;
    // 19845 is 0.45 * 44100. The two speeds also differ in Q, 0.7 against 0.6, which a1 and a2
    // depend on too.
    EXPECT_NEAR (thirty.a1, lowPassCoefficients (44100.0, 19845.0f, 0.7f).a1, 1e-6f);
    EXPECT_NEAR (thirty.a2, lowPassCoefficients (44100.0, 19845.0f, 0.7f).a2, 1e-6f);
    const auto fifteen = TapeUnit::designEq (0.5f, 0.5f, 44100.0).highLoss;
    EXPECT_NEAR (fifteen.a1, lowPassCoefficients (44100.0, 19000.0f, 0.6f).a1, 1e-6f);
    // The second knob is neutral in the middle, where the tilt is left out altogether.
    EXPECT_FALSE (TapeUnit::designEq (0.5f, 0.5f, 44100.0).tiltOn);
    EXPECT_TRUE (TapeUnit::designEq (0.5f, 0.0f, 44100.0).tiltOn);
}

TEST (TapeUnit, HissAtFullKnobIsMinusFiftyDbPerChannel)
{
    const double rate = 48000.0;
    TapeUnit tape;
    // A fixed seed gives the same noise, and so the same level, on each run.
    tape.setSeed (0x1234567u);
    tape.prepare (rate);
    juce::AudioBuffer<float> b (2, 96000), dry (2, 96000);
    // With silence going in, what comes out is the hiss alone; -50 dB is an RMS of about 0.0032,
    // taken over 2 s.
    b.clear();
    tape.process (b, dry, 1.0f, { 0.5f, 0.3f, 0.5f, 0.0f, 1.0f }, {});
    const double left = mixtest::toDb (mixtest::rms (b.getReadPointer (0), 96000));
    const double right = mixtest::toDb (mixtest::rms (b.getReadPointer (1), 96000));
    EXPECT_NEAR (left, -50.0, 0.5);
    EXPECT_NEAR (right, -50.0, 0.5);
    // Equal levels could also come from the same noise on both sides; one differing sample rules
    // that out.
    EXPECT_NE (b.getSample (0, 1000), b.getSample (1, 1000));

    // With the hiss knob at 0, silence has to stay exactly silent.
    TapeUnit quiet;
    quiet.prepare (rate);
    b.clear();
    quiet.process (b, dry, 1.0f, { 0.5f, 0.3f, 0.5f, 0.0f, 0.0f }, {});
    EXPECT_EQ (b.getMagnitude (0, 96000), 0.0f);
}

TEST (TapeUnit, DriveChangeRampsAcrossTheNextBlock)
{
    // The second block starts exactly where a unit that kept the old drive is and moves
    // away from it; the first block after a reset uses its drive throughout.
    const double rate = 48000.0;
    const TapeKnobs low { 0.5f, 0.2f, 0.5f, 0.0f, 0.0f }, high { 0.5f, 0.8f, 0.5f, 0.0f, 0.0f };
    TapeUnit ramped, steady, fresh;
    for (auto* u : { &ramped, &steady, &fresh })
        u->prepare (rate);
    juce::AudioBuffer<float> first (1, 256), dry (1, 256);
    mixtest::fillSine (first, rate, 440.0, 0.5f);
    juce::AudioBuffer<float> copy (first), freshBlock (first);
    ramped.process (first, dry, 1.0f, low, {});
    steady.process (copy, dry, 1.0f, low, {});
    juce::AudioBuffer<float> second (1, 256);
    // The sine carries on from sample 256, where the first block ended, so the two blocks join
    // without a jump that could hide or mimic one from the drive.
    mixtest::fillSine (second, rate, 440.0, 0.5f, 256);
    juce::AudioBuffer<float> secondSteady (second);
    ramped.process (second, dry, 1.0f, high, {});
    steady.process (secondSteady, dry, 1.0f, low, {});
    // The ramp starts from the old drive, so the first sample is still identical to the steady
    // unit's.
    EXPECT_EQ (second.getSample (0, 0), secondSteady.getSample (0, 0));
    EXPECT_GT (std::abs (second.getSample (0, 255) - secondSteady.getSample (0, 255)), 1e-3f);

    juce::AudioBuffer<float> a (freshBlock), b (freshBlock);
    fresh.process (a, dry, 1.0f, high, {});
    // Without the reset this unit would ramp up from the low drive it last used and would also
    // carry its filters' state into the block, so it couldn't match the fresh one.
    steady.reset();
    steady.process (b, dry, 1.0f, high, {});
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i));
}

TEST (LimitUnit, CeilingHoldsUnderRandomLoudInput)
{
    for (float style : { 0.0f, 0.5f, 1.0f })
        for (float release : { 0.0f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (juce::String (style) + " / " + juce::String (release));
            LimitUnit limit;
            limit.prepare (48000.0);
            juce::AudioBuffer<float> b (2, 512);
            // 18 dB is a factor of about 7.9, which takes noise of up to 4 to peaks near 32, far
            // above the ceiling.
            const float drive = std::pow (10.0f, 18.0f / 20.0f);
            for (int block = 0; block < 40; ++block)
            {
                mixtest::fillNoise (b, (std::uint32_t) block + 1, 4.0f);
                limit.process (b, 1.0f, 0.98f, drive, style, release);
                // There is no tolerance, and the check runs from the first block on, so an
                // overshoot while the limiter is still reacting fails as well.
                ASSERT_LE (b.getMagnitude (0, 512), 0.98f);
            }
            EXPECT_LT (limit.meter.load(), 0.0f);
            // Nobody asks for the loudness here, but the run lasts just 0.43 s, within the first
            // second that a new unit measures anyway.
            EXPECT_GT (limit.inputLoudness.load(), limit.outputLoudness.load());
        }
}

TEST (LimitUnit, LoudnessIsMeteredOnlyWhileAskedForAndNeverChangesTheSound)
{
    LimitUnit asked, unasked;
    asked.prepare (48000.0);
    unasked.prepare (48000.0);
    juce::AudioBuffer<float> a (2, 480), b (2, 480);
    float lastUnasked = 0.0f;
    for (int block = 0; block < 400; ++block) // four seconds of loud noise
    {
        mixtest::fillNoise (a, (std::uint32_t) block + 1, 3.0f);
        b.makeCopyOf (a);
        // Asked before each block, while the other unit is never asked during the noise.
        asked.askForLoudness();
        asked.process (a, 1.0f, 0.9f, 2.0f, 0.5f, 0.3f);
        unasked.process (b, 1.0f, 0.9f, 2.0f, 0.5f, 0.3f);
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_EQ (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), 480 * sizeof (float)), 0) << block;
        ASSERT_EQ (asked.meter.load(), unasked.meter.load());
        // Block 150 ends at about 1.5 s, after the first second, so the reading should have
        // stopped changing by then.
        if (block == 150)
            lastUnasked = unasked.outputLoudness.load();
    }
    // Measured for the first second only, then left as it stood.
    EXPECT_GT (lastUnasked, -100.0f);
    // Equal after 2.5 s more of noise, which shows that the measuring really stopped.
    EXPECT_EQ (unasked.outputLoudness.load(), lastUnasked);
    EXPECT_GT (asked.inputLoudness.load(), asked.outputLoudness.load());

    // Asked again, the meters start afresh: silence reads as silence at once, not the old 3 s.
    a.clear();
    unasked.askForLoudness();
    // 20 blocks are 0.2 s of silence, too short to push 3 s of old noise out of a window that had
    // been kept.
    for (int block = 0; block < 20; ++block)
        unasked.process (a, 1.0f, 0.9f, 2.0f, 0.5f, 0.3f);
    EXPECT_EQ (unasked.outputLoudness.load(), -100.0f);
}

TEST (LimitUnit, QuietSignalsPassWithOnlyTheDrive)
{
    LimitUnit limit;
    limit.prepare (44100.0);
    juce::AudioBuffer<float> b (2, 1024);
    mixtest::fillSine (b, 44100.0, 500.0, 0.2f);
    juce::AudioBuffer<float> in (b);
    limit.process (b, 0.01f, 0.98f, 2.0f, 0.0f, 0.5f);
    // Driven to 0.4 the tone stays below the ceiling, so the output is exactly twice the input.
    // Comparing the same index also shows that the unit adds no delay.
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ (b.getSample (0, i), in.getSample (0, i) * 2.0f);
    EXPECT_EQ (limit.meter.load(), 0.0f);
}

TEST (LimitUnit, SoftClipStaysWithinOneAndAHalfCeilings)
{
    // Up to half the ceiling, on either side of zero, a sample passes unchanged: 0.49 of 1.0, and
    // -0.3 of 0.6.
    EXPECT_EQ (softClip (0.49f, 1.0f), 0.49f);
    EXPECT_EQ (softClip (-0.3f, 0.6f), -0.3f);
    for (float s = -40.0f; s <= 40.0f; s += 0.37f)
        ASSERT_LE (std::abs (softClip (s, 0.98f)), 1.5f * 0.98f);
    // The curve keeps the sign and goes past the ceiling, so it can't hold the ceiling by itself.
    EXPECT_LT (softClip (-2.0f, 1.0f), -1.0f);
}

TEST (ToneAndPunch, NeutralKnobsLeaveTheBlockUntouched)
{
    ToneStage tone;
    tone.prepare (48000.0);
    PunchStage punch;
    punch.prepare (48000.0);
    juce::AudioBuffer<float> b (2, 512);
    mixtest::fillNoise (b, 3, 0.5f);
    juce::AudioBuffer<float> in (b);
    // The two gains and the trim are at their middle, while the frequency knobs, 0.1 and 0.9, are
    // deliberately away from it: they must not matter as long as a shelf has no gain.
    tone.process (b, 0.5f, 0.1f, 0.5f, 0.9f, 0.5f);
    punch.process (b, 0.5f, 0.5f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (b.getSample (ch, i), in.getSample (ch, i));
}

TEST (ToneAndPunch, ShelvesAndTrimMatchTheirDesigns)
{
    const double rate = 48000.0;
    struct Case
    {
        float low, high, trim;
        double hz, expectedDb;
    };
    // Low shelf at 40 x 10^0.5 Hz, high shelf at 1500 x 10^0.5 Hz.
    const Case cases[] = {
        { 1.0f, 0.5f, 0.5f, 30.0f, 9.0 },
        { 0.0f, 0.5f, 0.5f, 30.0f, -9.0 },
        { 0.5f, 1.0f, 0.5f, 20000.0f, 9.0 },
        { 0.5f, 0.5f, 0.75f, 1000.0f, 12.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expectedDb);
        ToneStage tone;
        tone.prepare (rate);
        const double db = mixtest::measuredGainDb (rate, c.hz, [&] (juce::AudioBuffer<float>& b) {
            tone.process (b, c.low, 0.5f, c.high, 0.5f, c.trim);
        });
        EXPECT_NEAR (db, c.expectedDb, 0.35);
    }
}

TEST (ToneAndPunch, AttackLiftsTheFirstMilliseconds)
{
    const double rate = 48000.0;
    PunchStage punch;
    punch.prepare (rate);
    juce::AudioBuffer<float> hit (1, 4800);
    for (int i = 0; i < 4800; ++i)
        hit.setSample (0, i, 0.5f * (float) std::sin (2.0 * mixtest::pi * 200.0 * i / rate));
    juce::AudioBuffer<float> in (hit);
    punch.process (hit, 1.0f, 0.5f);
    // The window runs from 0.5 ms to 5.5 ms, leaving out the very start. Its 240 samples are
    // exactly one cycle of 200 Hz, so the RMS doesn't depend on the phase.
    const double early = mixtest::rms (hit.getReadPointer (0) + 24, 240) / mixtest::rms (in.getReadPointer (0) + 24, 240);
    EXPECT_GT (mixtest::toDb (early), 3.0);
    // The lift may be at most 12 dB, which takes the peak of 0.5 to about 1.99.
    EXPECT_LE (hit.getMagnitude (0, 4800), 0.5f * std::pow (10.0f, 12.0f / 20.0f) + 1e-4f);
}
