/*
 * Feeds the colour stage silence, constants, a ramp, an impulse and a two-sine signal at 48 kHz
 * and checks the buffer it processes in place. Most expected values are worked out in the tests
 * from drives, rates and delays; the last test compares with renders stored on disk. Each render
 * builds its own ColourFx, so no state passes from one to the next. A zero gain pair is passed
 * where noise would blur a measurement.
 */
#include <gtest/gtest.h>
#include "processor/engine/ColourFx.h"
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

using namespace dusker;

namespace
{
constexpr double rate = 48000.0;

// Both channels get the same signal. f is a plain function pointer, so a lambda passed here can't
// capture anything.
juce::AudioBuffer<float> stereo (int n, float (*f) (int))
{
    juce::AudioBuffer<float> b (2, n);
    for (int i = 0; i < n; ++i)
        b.setSample (0, i, f (i)), b.setSample (1, i, f (i));
    return b;
}

float music (int i)
{
    return 0.4f * std::sin ((float) i * 0.05f) + 0.1f * std::sin ((float) i * 0.7f);
}

float peakOf (const juce::AudioBuffer<float>& b)
{
    return std::max (b.getMagnitude (0, 0, b.getNumSamples()), b.getMagnitude (1, 0, b.getNumSamples()));
}

// Renders `seconds` of silence through a freshly prepared stage in 512-sample blocks.
float silencePeak (int kind, float amount, NoiseRamp gains, double seconds)
{
    ColourFx fx;
    fx.prepare (rate);
    float peak = 0.0f;
    juce::AudioBuffer<float> b (2, 512);
    // Rounds up to whole blocks: 0.5 s is 24000 samples, which takes 47 blocks. The buffer is
    // cleared each time because the stage writes into it; otherwise its last output would be its
    // next input.
    for (int done = 0; done < (int) (seconds * rate); done += 512)
    {
        b.clear();
        fx.process (b, kind, amount, gains);
        peak = std::max (peak, peakOf (b));
    }
    return peak;
}
} // namespace

TEST (ColourStage, DoesNothingWithoutKindAmountOrPrepare)
{
    struct Case
    {
        const char* name;
        bool prepare;
        int kind;
        float amount;
    } cases[] = {
        { "kind none", true, colourkind::none, 1.0f },
        { "amount 0", true, colourkind::sp, 0.0f },
        { "negative amount", true, colourkind::vinyl, -0.5f },
        { "not prepared", false, colourkind::tape, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ColourFx fx;
        if (c.prepare)
            fx.prepare (rate);
        auto b = stereo (1024, music);
        const auto original = stereo (1024, music);
        // The default gains leave the noise on, so a stage that ran by mistake would show up as
        // hiss as well as a changed signal.
        fx.process (b, c.kind, c.amount, {});
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 1024; ++i)
                ASSERT_EQ (b.getSample (ch, i), original.getSample (ch, i));
    }
}

TEST (ColourStage, SamplerAtFullAmountHoldsAt26040HzOn2048Levels)
{
    // Undo the two one-pole filters and the drive to recover the held value of every sample.
    const int n = 4800;
    // A ramp from -0.25 that rises 0.0025 a sample, about 5 of the 2048 levels. Two held values in
    // a row therefore always differ, and counting changes counts refreshes.
    auto b = stereo (n, [] (int i) { return (float) ((i % 200) - 100) / 400.0f; });
    ColourFx fx;
    fx.prepare (rate);
    fx.process (b, colourkind::sp, 1.0f, {});

    // The one-pole coefficient for 12 kHz: 1 - exp(-pi / 2), about 0.792 at 48 kHz.
    const auto k = (float) (1.0 - std::exp (-2.0 * juce::MathConstants<double>::pi * 12000.0 / rate));
    const float drive = 1.8f;
    // The impossible first held value makes sample 0 count as a refresh.
    float s1Before = 0.0f, s0Before = 0.0f, heldBefore = 1.0e9f;
    int refreshes = 0;
    for (int i = 0; i < n; ++i)
    {
        const float s1 = b.getSample (0, i);
        // A one-pole moves its output by k times the distance to its input, so dividing the
        // output's step by k gives the input back. The later filter is undone first, then the
        // earlier one, and the tanh drive last.
        const float s0 = s1Before + (s1 - s1Before) / k;
        const float y = s0Before + (s0 - s0Before) / k;
        const float held = std::atanh (y * drive) / drive;
        ASSERT_NEAR (held * 2048.0f, std::round (held * 2048.0f), 0.02f) << i;
        if (std::abs (held - heldBefore) > 1e-4f)
            ++refreshes;
        heldBefore = held;
        s1Before = s1;
        s0Before = s0;
        ASSERT_EQ (b.getSample (1, i), s1);
    }
    // 4800 samples hold 2604 refreshes; one either way allows for where the first hold starts.
    EXPECT_NEAR (refreshes, n * 26040 / 48000, 1);
}

TEST (ColourStage, KindsShapeAConstantAsTheirDriveSays)
{
    struct Case
    {
        const char* name;
        int kind;
        float amount;
        float drive;
        float quantum; // 0: not reduced
    } cases[] = {
        { "tape", colourkind::tape, 0.5f, 1.7f, 0.0f },
        { "sampler at half", colourkind::sp, 0.5f, 1.4f, 1.0f / 8192.0f },
        { "vinyl", colourkind::vinyl, 1.0f, 1.3f, 0.0f },
        { "unknown kind", 7, 1.0f, 1.3f, 0.0f },
    };
    const float x = 0.3001f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ColourFx fx;
        fx.prepare (rate);
        // Half a second lets the filters and the delay line settle, and only the last sample is
        // read. The literal must stay equal to x, which the captureless lambda can't use.
        auto b = stereo (24000, [] (int) { return 0.3001f; });
        fx.process (b, c.kind, c.amount, { 0.0f, 0.0f }); // no hiss or crackle
        // For the sampler at half, 0.3001 x 8192 is 2458.4, so the drive gets 2458 / 8192 =
        // 0.30005. That shift is far above the tolerance, so a missing reduction fails.
        const float in = c.quantum > 0.0f ? std::round (x / c.quantum) * c.quantum : x;
        EXPECT_NEAR (b.getSample (0, 23999), std::tanh (in * c.drive) / c.drive, 2e-6f);
    }
}

TEST (ColourStage, HissAndCrackleFollowTheGainPair)
{
    EXPECT_EQ (silencePeak (colourkind::tape, 1.0f, { 0.0f, 0.0f }, 0.5), 0.0f);
    // The sampler and the unknown kind stay silent even with the default gains, under which tape
    // hisses below.
    EXPECT_EQ (silencePeak (colourkind::sp, 1.0f, {}, 0.5), 0.0f);
    EXPECT_EQ (silencePeak (7, 1.0f, {}, 0.5), 0.0f);

    const float hiss = silencePeak (colourkind::tape, 1.0f, {}, 0.5);
    EXPECT_GT (hiss, 1e-4f);
    EXPECT_LT (hiss, 0.0015f);

    // Vinyl crackles (about 8 a second at full amount) well above its noise floor.
    EXPECT_GT (silencePeak (colourkind::vinyl, 1.0f, {}, 2.0), 0.01f);
    EXPECT_EQ (silencePeak (colourkind::vinyl, 1.0f, { 0.0f, 0.0f }, 2.0), 0.0f);

    // A gain pair falling to 0 fades the hiss out within the block.
    ColourFx fx;
    fx.prepare (rate);
    juce::AudioBuffer<float> b (2, 512);
    b.clear();
    fx.process (b, colourkind::tape, 1.0f, { 1.0f, 1.0f });
    b.clear();
    fx.process (b, colourkind::tape, 1.0f, { 0.5f, 0.0f });
    EXPECT_LT (std::abs (b.getSample (0, 511)), 1e-4f);
}

TEST (ColourStage, WowDelaysTapeBySamplesOfItsDepth)
{
    // At full amount the tape line starts 2 + wow depth + flutter depth = 2 + 0.00105 x rate back.
    ColourFx fx;
    fx.prepare (rate);
    juce::AudioBuffer<float> b (2, 512);
    b.clear();
    b.setSample (0, 0, 1.0f);
    b.setSample (1, 0, 1.0f);
    fx.process (b, colourkind::tape, 1.0f, { 0.0f, 0.0f });
    // Stays -1 when the impulse never comes out, which fails the lower bound below.
    int first = -1;
    for (int i = 0; i < 512 && first < 0; ++i)
        if (std::abs (b.getSample (0, i)) > 1e-6f)
            first = i;
    // 2 + 50.4 = 52.4 samples at 48 kHz, so the first sound must fall on samples 50 to 55.
    const double delay = 2.0 + 0.00105 * rate;
    EXPECT_GE (first, (int) std::floor (delay) - 2);
    EXPECT_LE (first, (int) std::ceil (delay) + 2);
}

// The default gains keep the vinyl noise in the render, so the noise has to repeat from prepare
// too, not just the filters.
TEST (ColourStage, RepeatsExactlyAfterPrepare)
{
    auto run = [] {
        ColourFx fx;
        fx.prepare (rate);
        auto b = stereo (4096, music);
        fx.process (b, colourkind::vinyl, 0.8f, {});
        return std::vector<float> (b.getReadPointer (1), b.getReadPointer (1) + 4096);
    };
    EXPECT_EQ (run(), run());
}

// The wow and flutter oscillators take the fast sine: the tape and vinyl colours stay within
// -90 dB of the renders the library's sine gave (tests/processor/data/colour-renders.f32).
TEST (ColourStage, WowAndFlutterStayWithinMinus90DbOfTheExactSine)
{
    struct Case
    {
        int kind;
        float amount;
    };
    const Case cases[] = { { colourkind::tape, 0.8f }, { colourkind::tape, 0.3f }, { colourkind::vinyl, 0.8f } };
    // Only the last 2048 samples of each channel are kept and compared, after the stage has run
    // for 21952.
    constexpr int length = 24000, kept = 2048;
    const auto render = [&] (const Case& c)
    {
        ColourFx fx;
        fx.prepare (rate);
        auto b = stereo (length, music);
        for (int at = 0; at < length; at += 512)
        {
            // Refers to b's own memory, so the stage writes its result straight into b. The last
            // block is 448 samples long.
            juce::AudioBuffer<float> part (b.getArrayOfWritePointers(), 2, at, std::min (512, length - at));
            fx.process (part, c.kind, c.amount, { 0.0f, 0.0f });
        }
        std::vector<float> out;
        for (int ch = 0; ch < 2; ++ch)
            out.insert (out.end(), b.getReadPointer (ch) + length - kept, b.getReadPointer (ch) + length);
        return out;
    };
    const char* root = std::getenv ("TOLVA_SOURCE_DIR");
    const auto file = juce::File (root != nullptr ? root : "").getChildFile ("tests/processor/data/colour-renders.f32");
    // Setting this variable replaces the reference with what the present code renders, and the
    // comparison below then reads that back. Such a run says nothing about earlier renders.
    if (std::getenv ("TOLVA_RECORD_COLOUR_RENDERS") != nullptr)
    {
        juce::MemoryBlock bytes;
        for (const auto& c : cases)
        {
            const auto out = render (c);
            bytes.append (out.data(), out.size() * sizeof (float));
        }
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    }
    juce::MemoryBlock reference;
    ASSERT_TRUE (file.loadFileAsData (reference)) << file.getFullPathName();
    // Raw floats by case, then channel, then sample: 3 x 2 x 2048 x 4 = 49152 bytes. Changing the
    // cases, their order or the kept length needs a new recording.
    ASSERT_EQ (reference.getSize(), std::size (cases) * 2 * kept * sizeof (float));
    const auto dry = stereo (length, music);
    for (size_t k = 0; k < std::size (cases); ++k)
    {
        SCOPED_TRACE (testing::Message() << "kind " << cases[k].kind << " at " << cases[k].amount);
        const auto* expected = static_cast<const float*> (reference.getData()) + k * 2 * kept;
        const auto out = render (cases[k]);
        double peak = 0.0, error = 0.0, change = 0.0;
        for (size_t i = 0; i < out.size(); ++i)
        {
            // Index i runs through the left channel, then the right: i = 2050 is channel 1, sample
            // 21952 + 2.
            const float input = dry.getSample ((int) (i / kept), length - kept + (int) (i % kept));
            peak = std::max (peak, (double) std::abs (expected[i]));
            error = std::max (error, (double) std::abs (out[i] - expected[i]));
            change = std::max (change, (double) std::abs (expected[i] - input));
        }
        ASSERT_GT (change, 0.01 * peak); // the colour really works on the signal
        // -90 dB allows an error of about 0.00003 of the peak. The tiny floor keeps the logarithm
        // finite when the renders match exactly.
        EXPECT_LT (20.0 * std::log10 (std::max (error, 1.0e-30) / peak), -90.0) << "peak " << peak << ", error " << error;
    }
}
