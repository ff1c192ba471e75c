/*
 * Checks the bend curve and the playback of a single voice against values worked out by hand.
 * Apart from the curve test, a test builds a synthetic sound, points parameters at it, starts a
 * voice at 48 kHz and then reads its fields or renders it. Ramp sounds hold i / 1000 at sample i,
 * so the output reveals the read position; constant sounds reveal the gain instead. Rendering
 * advances the voice, so a second render continues where the first stopped.
 */
#include <gtest/gtest.h>
#include "VoiceTestSupport.h"
#include <cmath>

using namespace dusker;
using dusker::test::constantSound;
using dusker::test::rampSound;
using dusker::test::renderAlone;

namespace
{
constexpr double rate = 48000.0;

// Stores only the sound's address, so the caller must keep the sound alive for as long as a voice
// started from these parameters renders.
VoiceParams paramsFor (const SampleData& sound)
{
    VoiceParams p;
    p.sample = &sound;
    return p;
}

Voice startedVoice (const VoiceParams& p)
{
    Voice v;
    // The rate goes in before start(), which turns times and the sound's own rate into sample
    // counts and a read step.
    v.sampleRate = rate;
    v.start (p, 0);
    return v;
}
} // namespace

TEST (BendCurve, BendsAroundTheLinearMiddle)
{
    struct Case { float x, bend, expected; };
    // The ends of the bend range act as powers: 0.25^4 = 0.00390625 at bend 1 and 0.25^(1/4) =
    // 0.7071 at bend 0. A bend of 0.503 must still count as exactly linear, and x outside 0..1 is
    // clamped.
    const Case cases[] = {
        { 0.5f, 0.5f, 0.5f },    { 0.5f, 0.503f, 0.5f },  { 0.25f, 1.0f, 0.00390625f },
        { 0.25f, 0.0f, 0.70710678f }, { -1.0f, 0.3f, 0.0f }, { 2.0f, 0.7f, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.x << " bend " << c.bend);
        EXPECT_NEAR (bendCurve (c.x, c.bend), c.expected, 1e-6f);
    }
    EXPECT_GT (bendCurve (0.3f, 0.2f), 0.3f); // smaller bends rise faster
    EXPECT_LT (bendCurve (0.3f, 0.8f), 0.3f);
}

TEST (VoiceStart, TrimWindowsSnapToWholeSamplesOfAtLeastTwo)
{
    struct Case { const char* name; int length; float start, end; double s, e; };
    // Trims are fractions of the length, rounded to whole samples: 0.104 and 0.496 of 100 give 10
    // and 50. A window that is too short grows to two samples, forwards from its start or, at the
    // sound's end, backwards to 98..100.
    const Case cases[] = {
        { "equal trims", 100, 0.5f, 0.5f, 50, 52 },
        { "both at the end", 100, 1.0f, 1.0f, 98, 100 },
        { "end before start", 100, 0.3f, 0.1f, 30, 32 },
        { "rounded", 100, 0.104f, 0.496f, 10, 50 },
        { "one-sample sound", 1, 0.0f, 1.0f, 0, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto sound = rampSound (c.length);
        auto p = paramsFor (*sound);
        p.trimStart = c.start;
        p.trimEnd = c.end;
        const auto v = startedVoice (p);
        EXPECT_DOUBLE_EQ (v.readPosition, c.s);
        EXPECT_DOUBLE_EQ (v.windowEnd, c.e);
        // Start plus end minus one maps a position to its mirror image: for 10..50 it is 59, so 10
        // pairs with 49, the last sample inside.
        EXPECT_DOUBLE_EQ (v.mirrorBase, c.s + c.e - 1);
        // A one-sample sound keeps its window of 0..1, yet its play length is still held at two.
        EXPECT_DOUBLE_EQ (v.playLength, std::max (c.e - c.s, 2.0));
    }
}

TEST (VoiceRender, PitchRatioResamplesByLinearInterpolation)
{
    struct Case { const char* name; double soundRate; float pitch; double step; };
    // The step is pitch times sound rate over output rate: 0.5 * 24000 / 48000 = 0.25. The
    // furthest read, near 150, stays well inside the 400 samples.
    const Case cases[] = {
        { "half speed", rate, 0.5f, 0.5 },
        { "quarter through the sound's rate", rate / 2.0, 0.5f, 0.25 },
        { "fifth up", rate, 1.5f, 1.5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto sound = rampSound (400, c.soundRate);
        auto p = paramsFor (*sound);
        p.pitchRatio = c.pitch;
        auto v = startedVoice (p);
        const auto out = renderAlone (v, 100);
        // Interpolating a straight ramp is exact, so fractional positions have a known value too:
        // step 0.25 at k = 3 gives 0.00075.
        for (int k = 0; k < 100; ++k)
            ASSERT_NEAR (out[(size_t) k], (float) (k * c.step / 1000.0), 1e-6f) << k;
        EXPECT_NEAR (v.increment, c.step, 1e-12);
    }
}

TEST (VoiceRender, ReversePlaysTheWindowFromItsEndBackToItsStart)
{
    const auto sound = rampSound (100);
    auto p = paramsFor (*sound);
    p.trimStart = 0.2f;
    p.trimEnd = 0.5f;
    // The window is 20..50, so reading begins at sample 49 (0.049) and the last audible output, k
    // = 28, is sample 21 (0.021).
    p.reverse = true;
    auto v = startedVoice (p);
    const auto out = renderAlone (v, 40);
    // The envelope reaches its end (g = 1) on the window's last sample, which stays silent.
    for (int k = 0; k < 29; ++k)
        EXPECT_NEAR (out[(size_t) k], (49 - k) / 1000.0f, 1e-6f) << k;
    for (int k = 29; k < 40; ++k)
        EXPECT_EQ (out[(size_t) k], 0.0f);
    EXPECT_FALSE (v.active);
}

TEST (VoiceRender, EnvelopeRisesHoldsAndFallsOverThePlayedLength)
{
    const auto sound = constantSound (400);
    auto p = paramsFor (*sound);
    p.attack = 0.25f;
    p.release = 0.25f;
    auto v = startedVoice (p);
    const auto out = renderAlone (v, 400);
    // Progress g counts the sample being played, hence k + 1. For example, k = 49 gives g = 0.125
    // and level 0.5, while k = 398 gives g = 0.9975 and level 0.01.
    const auto at = [] (int k) {
        const float g = (k + 1) / 400.0f;
        return g < 0.25f ? g / 0.25f : g >= 0.75f ? (1.0f - g) / 0.25f : 1.0f;
    };
    for (int k : { 0, 49, 98, 99, 200, 299, 300, 350, 398 })
        EXPECT_NEAR (out[(size_t) k], at (k), 1e-5f) << k;
    EXPECT_EQ (out[399], 0.0f); // the last sample reaches g = 1 and ends the voice
    EXPECT_FALSE (v.active);
}

TEST (VoiceRender, GateReleasesOverFiveMilliseconds)
{
    const auto sound = constantSound (48000);
    auto p = paramsFor (*sound);

    // A zero gate means no sound at all, not a release tail that starts at once.
    p.gate = 0;
    auto silent = startedVoice (p);
    const auto none = renderAlone (silent, 64);
    EXPECT_TRUE (std::all_of (none.begin(), none.end(), [] (float x) { return x == 0.0f; }));
    EXPECT_FALSE (silent.active);

    p.gate = 100;
    auto gated = startedVoice (p);
    const auto out = renderAlone (gated, 4000);
    // One-pole decay with a 5 ms time constant, 240 samples here. The gate covers samples 0 to 99,
    // so sample 100 is already multiplied once. Reaching -80 dB takes about 9.21 * 240 = 2210
    // samples more.
    const float coefficient = (float) std::exp (-1.0 / (rate * 0.005));
    EXPECT_NEAR (out[99], 1.0f, 1e-6f);
    EXPECT_NEAR (out[100], coefficient, 1e-6f);
    EXPECT_NEAR (out[100 + 240], std::pow (coefficient, 241.0f), 1e-4f); // 5 ms on: down to 1/e
    EXPECT_FALSE (gated.active); // below -80 dB within 4000 samples
}

TEST (VoiceRender, ResumedSoundStartsInsideItsSampleWithALinearFadeIn)
{
    struct Case { const char* name; std::int32_t resumeFade; int fadeLength; };
    const Case cases[] = { { "1 ms by default", 0, 48 }, { "given length", 10, 10 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto sound = rampSound (3 * 48000);
        auto p = paramsFor (*sound);
        p.startAt = 72000; // 1.5 s
        p.resumeFade = c.resumeFade;
        auto v = startedVoice (p);
        EXPECT_EQ (v.age, 72000);
        EXPECT_DOUBLE_EQ (v.readPosition, 72000.0);
        const auto out = renderAlone (v, 64);
        for (int k = 0; k < 64; ++k)
        {
            // This fade starts from zero: with 48 samples, k = 24 gives half of 72.024. The
            // tolerance is wider than elsewhere because the ramp has values around 72 here.
            const float fade = k < c.fadeLength ? (float) k / (float) c.fadeLength : 1.0f;
            ASSERT_NEAR (out[(size_t) k], fade * (72000 + k) / 1000.0f, 1e-3f) << k;
        }
    }
}

TEST (VoiceRender, StartDelayWaitsAcrossStretches)
{
    const auto sound = constantSound (1000);
    auto p = paramsFor (*sound);
    p.startDelay = 70;
    auto v = startedVoice (p);
    juce::AudioBuffer<float> out (1, 128);
    out.clear();
    // The delay of 70 outlasts the first stretch of 50, so the 20 samples left must carry over
    // into the second. Age counts only from the first sounding sample.
    v.render (out, 0, 50);
    v.render (out, 50, 78);
    EXPECT_EQ (out.getSample (0, 69), 0.0f);
    EXPECT_EQ (out.getSample (0, 70), 1.0f);
    EXPECT_EQ (v.age, 128 - 70);
}

TEST (VoiceRender, LaneShapePartStartsInsideTheWindowAndFadesAtBothEdges)
{
    const auto sound = constantSound (48000);
    auto p = paramsFor (*sound);
    p.shapeStart = 0.5f;
    p.shapeEnd = 0.75f;
    auto v = startedVoice (p);
    EXPECT_TRUE (v.shapeActive);
    EXPECT_DOUBLE_EQ (v.readPosition, 24000.0);
    // The part covers 24000 to 36000, which is 12000 output samples. Unlike the resume fade, its
    // fade-in starts at 1/48 and is full at index 47.
    const auto out = renderAlone (v, 13000);
    EXPECT_NEAR (out[0], 1.0f / 48.0f, 1e-5f); // 1 ms fade-in
    EXPECT_NEAR (out[47], 1.0f, 1e-5f);
    EXPECT_NEAR (out[6000], 1.0f, 1e-5f);
    // The fade-out spans 144 samples, and 72 remain after this one: 72 / 144 = 0.5.
    EXPECT_NEAR (out[12000 - 73], 0.5f, 1e-3f); // 3 ms fade-out ending at the part's end
    EXPECT_EQ (out[12000], 0.0f);
    EXPECT_FALSE (v.active);
}

TEST (VoiceRender, PanGainsApplyToStereoOutputOnly)
{
    const auto sound = constantSound (1000, 0.5f);
    auto p = paramsFor (*sound);
    p.panLeft = 0.25f;
    p.panRight = 1.5f;
    auto v = startedVoice (p);
    juce::AudioBuffer<float> stereo (2, 10);
    stereo.clear();
    v.render (stereo, 0, 10);
    EXPECT_FLOAT_EQ (stereo.getSample (0, 5), 0.125f);
    EXPECT_FLOAT_EQ (stereo.getSample (1, 5), 0.75f);

    auto mono = startedVoice (p);
    EXPECT_FLOAT_EQ (renderAlone (mono, 10)[5], 0.5f);
}

TEST (VoiceRender, StopFadeIsLinearAndOnlyEverShortens)
{
    const auto sound = constantSound (48000);
    auto v = startedVoice (paramsFor (*sound));
    v.fadeOver (100);
    v.fadeOver (400); // a longer fade does not stretch the running one
    EXPECT_EQ (v.stopFadeLength, 100);
    const auto out = renderAlone (v, 200);
    EXPECT_FLOAT_EQ (out[0], 1.0f);
    EXPECT_FLOAT_EQ (out[50], 0.5f);
    // The level is (100 - k) / 100, so k = 98 gives 0.02; the sample after it is forced to zero
    // and ends the voice.
    EXPECT_FLOAT_EQ (out[98], 0.02f);
    EXPECT_EQ (out[99], 0.0f);
    EXPECT_FALSE (v.active);

    // Shortened halfway, the fade goes on from its level and ends sooner.
    auto shortened = startedVoice (paramsFor (*sound));
    shortened.fadeOver (400);
    const auto before = renderAlone (shortened, 200);
    EXPECT_FLOAT_EQ (before[199], 201.0f / 400.0f);
    shortened.fadeOver (50);
    const auto after = renderAlone (shortened, 60);
    EXPECT_NEAR (after[0], 0.5f, 0.01f);
    EXPECT_LT (after[1], after[0]);
    EXPECT_EQ (after[49], 0.0f);
    EXPECT_FALSE (shortened.active);

    auto cutShort = startedVoice (paramsFor (*sound));
    cutShort.fadeOver (400);
    // A zero-length fade silences the very next sample, even with a longer fade running.
    cutShort.fadeOver (0);
    EXPECT_EQ (renderAlone (cutShort, 4)[0], 0.0f);
}

TEST (VoiceRender, GainGlidesToItsTarget)
{
    const auto sound = constantSound (48000);
    auto v = startedVoice (paramsFor (*sound));
    v.glideTo (0.5f, 0.1f);
    const auto out = renderAlone (v, 400);
    // Each step covers a tenth of the remaining distance: 1 - 0.05 = 0.95, then 0.95 - 0.045 =
    // 0.905. The target is later compared exactly, so the glide must land on it.
    EXPECT_FLOAT_EQ (out[0], 0.95f);
    EXPECT_FLOAT_EQ (out[1], 0.905f);
    EXPECT_EQ (out[399], 0.5f);
    EXPECT_FALSE (v.glideOn);

    // The engine's 30 ms ambiance glide: its steps fall below the float resolution of the
    // gain long before they come within 1e-7, and the glide must still arrive.
    auto slow = startedVoice (paramsFor (*sound));
    // The coefficient is about 1/1440. Near 0.3 floats lie about 3e-8 apart, so steps round away
    // to nothing some 2e-5 short of the target.
    slow.glideTo (0.3f, (float) (1.0 - std::exp (-1.0 / (rate * 0.03))));
    const auto tail = renderAlone (slow, 40000);
    EXPECT_EQ (tail.back(), 0.3f);
    EXPECT_FALSE (slow.glideOn);
}

TEST (VoiceRender, LowCutRemovesASteadyLevel)
{
    const auto sound = constantSound (48000);
    auto p = paramsFor (*sound);
    p.eq.cutLo = 0.5f;
    auto v = startedVoice (p);
    EXPECT_EQ (v.eqStageCount, 2);
    // Half a second gives the filter time to settle before the last sample is checked.
    const auto out = renderAlone (v, 24000);
    EXPECT_NEAR (out[23999], 0.0f, 1e-3f);
}

TEST (VoiceStart, MissingOrEmptySoundStaysSilent)
{
    const auto empty = constantSound (0);
    // A null pointer and a zero-length buffer must both leave the voice inactive, and rendering it
    // must leave the cleared output untouched.
    for (const SampleData* sound : { (const SampleData*) nullptr, (const SampleData*) empty.get() })
    {
        VoiceParams p;
        p.sample = sound;
        auto v = startedVoice (p);
        EXPECT_FALSE (v.active);
        EXPECT_EQ (renderAlone (v, 8)[0], 0.0f);
    }
}

TEST (VoiceStart, HandShapesGainPanAttackAndSkip)
{
    const auto sound = constantSound (4800);
    auto p = paramsFor (*sound);
    p.panLeft = p.panRight = 1.0f;
    p.hand.on = true;
    p.hand.gainFactor = 0.5f;
    p.hand.panOffset = 0.8f; // limited to 0.5
    p.hand.attackAdd = 0.01f;
    p.hand.startSkip = 0.001f;
    p.hand.pitchFactor = 9.0f; // limited to 4
    const auto v = startedVoice (p);
    EXPECT_TRUE (v.toneOn);
    EXPECT_FLOAT_EQ (v.params.gain, 0.5f);
    EXPECT_FLOAT_EQ (v.leftGain, 0.75f);
    EXPECT_FLOAT_EQ (v.rightGain, 1.25f);
    EXPECT_DOUBLE_EQ (v.increment, 4.0);
    // The attack is stored as a fraction of the play length: 480 / (4800 / 4) = 0.4.
    EXPECT_NEAR (v.params.attack, 480.0 / 1200.0, 1e-6); // 10 ms over the unskipped 1200 samples
    // The skip is measured in source samples, 0.001 * 48000 = 48, and is not multiplied by the
    // pitch.
    EXPECT_NEAR (v.readPosition, 48.0, 1e-4);
    EXPECT_NEAR (v.playLength, (4800.0 - 48.0) / 4.0, 1e-4);
}

TEST (VoiceRender, TransientRatioBendsThePitchBackToOne)
{
    const auto sound = rampSound (48000);
    auto p = paramsFor (*sound);
    p.hand.on = true;
    p.hand.transientRatio = 2.0f;
    p.hand.transientCoefficient = 0.5f;
    auto v = startedVoice (p);
    // The excess over ratio 1 halves per sample, so the read positions are 0, 2, 3.5 and 4.75.
    const auto out = renderAlone (v, 6);
    // Steps of 2, 1.5, 1.25, 1.125, ... source samples.
    EXPECT_NEAR (out[1], 0.002f, 1e-6f);
    EXPECT_NEAR (out[2], 0.0035f, 1e-6f);
    EXPECT_NEAR (out[3], 0.00475f, 1e-6f);
}
