/*
 * Checks the arithmetic that turns a lane's settings and a sound's analysis into what a voice
 * plays: trim window, envelope fractions, layer weights and delays, the hand's variation of a hit,
 * and filter stages. Several tests walk a table of named cases with expected values worked out by
 * hand, and SCOPED_TRACE names the case that fails. The hand tests build on typicalKick and
 * handOn, where a strength of 0.7 divides soft hits from hard ones. Filters are judged through
 * magnitude, by their gain at a frequency instead of by their coefficients.
 */
#include <gtest/gtest.h>
#include "VoiceTestSupport.h"
#include "processor/engine/HandResponse.h"
#include "processor/engine/HitSound.h"
#include <cmath>
#include <complex>
#include <limits>

using namespace dusker;
using namespace dusker::hitsound;

namespace
{
constexpr double rate = 48000.0;

// Magnitude of a cascade of the first `count` stages at a frequency.
double magnitude (const Biquad* stages, int count, double hz)
{
    const auto z = std::polar (1.0, -2.0 * M_PI * hz / rate); // z^-1
    // Starting from 1 gives an empty cascade a gain of exactly 1, which the flat and tiny-gain
    // equaliser cases rely on with a count of 0.
    std::complex<double> h = 1.0;
    for (int k = 0; k < count; ++k)
    {
        const auto& c = stages[k].c;
        h *= ((double) c.b0 + (double) c.b1 * z + (double) c.b2 * z * z) / (1.0 + (double) c.a1 * z + (double) c.a2 * z * z);
    }
    return std::abs (h);
}

// A kick whose brightness, crest and peak time are those of a typical kick: natural strength 0.7.
OneShotAnalysis typicalKick()
{
    OneShotAnalysis a;
    // handVariation stays off for a sound that is not analysed, so without this flag the hand
    // tests would see nothing change.
    a.analysed = true;
    a.brightness = 0.09f;
    a.peakiness = 0.55f;
    a.attackMs = 6.0f;
    a.decayMs = 120.0f;
    return a;
}

HandSettingsIn handOn (float random = 0.0f)
{
    HandSettingsIn s;
    s.on = true;
    s.random = random;
    return s;
}

EngineLane laneWithLayers (std::array<bool, 3> active, std::array<float, 3> weights)
{
    EngineLane lane;
    lane.layerActive = active;
    lane.layerWeight = weights;
    return lane;
}
} // namespace

TEST (HitSoundWindows, ClampTrimWindowSnapsAndKeepsTwoSamples)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case { const char* name; float start, end; int length; float s, e; };
    // With 100 samples, 0.123 and 0.124 both snap to sample 12, so the end moves to 14 to keep two
    // samples. When both are 1 the end has no room, so the start moves back to 98. A NaN start
    // becomes 0 and an infinite end becomes 1. Below two samples nothing is snapped.
    const Case cases[] = {
        { "snaps to whole samples", 0.123f, 0.124f, 100, 0.12f, 0.14f },
        { "not finite", nan, inf, 100, 0.0f, 1.0f },
        { "both at the end", 1.0f, 1.0f, 100, 0.98f, 1.0f },
        { "out of range", -0.5f, 2.0f, 100, 0.0f, 1.0f },
        { "one sample: no snapping", 0.5f, 0.2f, 1, 0.5f, 0.5000001f },
        { "no samples", 0.3f, 0.6f, 0, 0.3f, 0.6f },
        { "three samples", 0.5f, 0.9f, 3, 1.0f / 3.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto [s, e] = clampTrimWindow (c.start, c.end, c.length);
        EXPECT_NEAR (s, c.s, 1e-6f);
        // The tighter tolerance matters for one sample: 0.5000001f lies about 1.2e-7 above 0.5, so
        // an end equal to the start fails here, while 1e-6 would let it pass.
        EXPECT_NEAR (e, c.e, 1e-7f);
        if (c.length >= 2)
        {
            EXPECT_GE ((e - s) * (float) c.length, 2.0f - 1e-4f);
        }
    }
}

TEST (HitSoundWindows, EnvelopeFractionsKeepTheLeastAttackAndRelease)
{
    struct Case { const char* name; float a, b; double seconds; float attack, release; };
    // The least attack is 0.3 ms and the least release 2.5 ms, each held to a fifth of the sound,
    // so in 1 ms both become 0.2. Fractions adding up to more than 1 are divided by their sum,
    // after each is limited to 1: 2.0 and 0.5 give 1 / 1.5 and 0.5 / 1.5.
    const Case cases[] = {
        { "1 ms sound: a fifth each", 0.0f, 0.0f, 0.001, 0.2f, 0.2f },
        { "1 s sound: 0.3 ms and 2.5 ms", 0.0f, 0.0f, 1.0, 0.0003f, 0.0025f },
        { "overlapping segments share the sound", 0.8f, 0.6f, 1.0, 0.8f / 1.4f, 0.6f / 1.4f },
        { "attack limited to the whole", 2.0f, 0.5f, 1.0, 1.0f / 1.5f, 0.5f / 1.5f },
        { "no duration", 0.0f, 0.0f, 0.0, 0.001f, 0.005f },
        { "negative duration", 0.1f, 0.2f, -1.0, 0.1f, 0.2f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto [a, r] = envelopeFractions (c.a, c.b, c.seconds);
        EXPECT_NEAR (a, c.attack, 1e-6f);
        EXPECT_NEAR (r, c.release, 1e-6f);
    }
}

TEST (HitSoundLayers, LayerToParamsMeasuresTheEnvelopeOnThePlayedWindow)
{
    const auto sound = test::constantSound (48000);
    EngineLayer layer;
    layer.trimStart = 0.25f;
    layer.trimEnd = 0.75f;
    // Half of a one-second sound at double speed lasts 0.25 s, so 0.3 ms is 0.0012 of it and 2.5
    // ms is 0.01. Measured on the whole sound, the fractions would be four times smaller.
    layer.pitchRatio = 2.0f; // 0.25 s played
    layer.reverse = true;
    layer.attackCurve = 0.3f;
    layer.panLeft = 0.6f;
    layer.eq.cutLo = 0.4f;
    VoiceParams p;
    layerToParams (p, layer, *sound);
    EXPECT_FLOAT_EQ (p.trimStart, 0.25f);
    EXPECT_FLOAT_EQ (p.trimEnd, 0.75f);
    EXPECT_TRUE (p.reverse);
    EXPECT_NEAR (p.attack, 0.0012f, 1e-6f);
    EXPECT_NEAR (p.release, 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ (p.attackCurve, 0.3f);
    EXPECT_FLOAT_EQ (p.panLeft, 0.6f);
    EXPECT_FLOAT_EQ (p.eq.cutLo, 0.4f);
}

TEST (HitSoundLayers, LaneFadesFollowTheShapePart)
{
    const auto sound = test::constantSound (48000);
    EngineLane lane;
    VoiceParams p;
    // This exceeds the least attack of 0.0003, yet is still too small to switch the fades on.
    lane.masterAttack = 0.0005f;
    laneFades (p, lane, *sound);
    EXPECT_FALSE (p.fadesOn);

    lane.masterAttack = 0.0f;
    // A release alone switches on both fades, and the attack left at 0 is then raised to its least
    // length.
    lane.masterRelease = 0.2f;
    laneFades (p, lane, *sound);
    EXPECT_TRUE (p.fadesOn);
    EXPECT_NEAR (p.fadeIn, 0.0003f, 1e-7f); // the least attack of a 1 s sound
    EXPECT_FLOAT_EQ (p.fadeOut, 0.2f);

    p.shapeStart = 0.5f; // half the sound sounds: the least attack doubles
    laneFades (p, lane, *sound);
    EXPECT_NEAR (p.fadeIn, 0.0006f, 1e-7f);
}

TEST (HitSoundLayers, MissingSampleHandsItsWeightToThePresentLayers)
{
    const auto sound = test::constantSound (100);
    // A sound of length 0 is a valid pointer, so its case shows that layerWeights looks at the
    // length and not just for null.
    const auto empty = test::constantSound (0);
    const SampleData* s = sound.get();
    struct Case { const char* name; EngineLane lane; LayerSamples samples; std::array<float, 3> expected; };
    // When an active layer lacks its sound, the present ones are expected to add up to 1: 0.5 and
    // 0.25 out of 0.75 become 2/3 and 1/3. With nothing lacking, the weights stay as they are,
    // even with a sum of 1.75. They also stay when the layer without a sound is off, or when no
    // active layer has a sound to take the weight.
    const Case cases[] = {
        { "weight 1 missing beside 0.5 present", laneWithLayers ({ true, true, false }, { 1.0f, 0.5f, 0.0f }),
          { nullptr, s, nullptr }, { 0.0f, 1.0f, 0.0f } },
        { "an empty sound counts as missing", laneWithLayers ({ true, true, true }, { 0.5f, 0.25f, 0.25f }),
          { s, empty.get(), s }, { 2.0f / 3.0f, 0.0f, 1.0f / 3.0f } },
        { "all present", laneWithLayers ({ true, true, true }, { 1.0f, 0.5f, 0.25f }), { s, s, s },
          { 1.0f, 0.5f, 0.25f } },
        { "missing layer is off", laneWithLayers ({ true, false, false }, { 0.7f, 1.0f, 0.0f }),
          { s, nullptr, nullptr }, { 0.7f, 1.0f, 0.0f } },
        { "nothing present", laneWithLayers ({ true, true, false }, { 1.0f, 0.5f, 0.0f }),
          { nullptr, nullptr, s }, { 1.0f, 0.5f, 0.0f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto w = layerWeights (c.lane, c.samples);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR (w[k], c.expected[k], 1e-6f) << k;
    }
}

class LaneShapeTest : public ::testing::Test
{
protected:
    LaneShapeTest()
    {
        lane = laneWithLayers ({ true, true, false }, { 1.0f, 1.0f, 0.0f });
        lane.layers[1].offsetMs = 10.0f;
    }

    // The fixture owns the sounds because LayerSamples holds raw pointers; they must outlive each
    // laneShape call.
    std::shared_ptr<SampleData> long100ms = test::constantSound (4800), short20ms = test::constantSound (960);
    EngineLane lane;
};

TEST_F (LaneShapeTest, InactiveWithoutMasterTrimsOrReverse)
{
    // Trims this close to the ends count as none, and the 10 ms offset of B does not make the
    // shape active by itself.
    lane.masterTrimStart = 0.000005f;
    lane.masterTrimEnd = 0.999995f;
    EXPECT_FALSE (laneShape (lane, { long100ms.get(), long100ms.get(), nullptr }, true).active);
}

TEST_F (LaneShapeTest, ReverseMirrorsTheLayerOffsets)
{
    lane.masterReverse = true;
    const LayerSamples samples { long100ms.get(), long100ms.get(), long100ms.get() };
    const auto shape = laneShape (lane, samples, true);
    ASSERT_TRUE (shape.active);
    // B started 10 ms late; reversed, it ends 10 ms early and A waits 10 ms.
    EXPECT_NEAR (shape.layers[0].delay, 0.01, 1e-9);
    // Together the layers last 110 ms: A fills 0 to 100 and B fills 10 to 110. Seen from the end,
    // B starts at 0 and A at 10 ms.
    EXPECT_NEAR (shape.layers[1].delay, 0.0, 1e-9);
    for (size_t k = 0; k < 2; ++k)
    {
        EXPECT_TRUE (shape.layers[k].active);
        EXPECT_FLOAT_EQ (shape.layers[k].trimStart, 0.0f);
        EXPECT_FLOAT_EQ (shape.layers[k].trimEnd, 1.0f);
    }
    EXPECT_FALSE (shape.layers[2].active); // layer C is off

    const auto live = laneShape (lane, samples, false); // auditions ignore offsets
    EXPECT_NEAR (live.layers[0].delay, 0.0, 1e-9);
    EXPECT_NEAR (live.layers[1].delay, 0.0, 1e-9);
}

TEST_F (LaneShapeTest, TrimsCutTheLayersAsOneSound)
{
    struct Case { const char* name; float offsetB, trimStart, trimEnd; bool bActive; float aStart, aEnd; };
    // The trims are fractions of the 100 ms both layers cover together. A start of 0.5 leaves
    // nothing of the 20 ms B, and 0.1995 leaves it 20 - 19.95 = 0.05 ms, too little to play. An
    // end before the start silences both layers, though the shape itself stays active.
    const Case cases[] = {
        { "cut away entirely", 0.0f, 0.5f, 1.0f, false, 0.5f, 1.0f },
        { "less than 0.1 ms left", 0.0f, 0.1995f, 1.0f, false, 0.1995f, 1.0f },
        { "end trim", 0.0f, 0.0f, 0.5f, true, 0.0f, 0.5f },
        { "end before start", 0.0f, 0.6f, 0.2f, false, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        lane.layers[1].offsetMs = c.offsetB;
        lane.masterTrimStart = c.trimStart;
        lane.masterTrimEnd = c.trimEnd;
        const auto shape = laneShape (lane, { long100ms.get(), short20ms.get(), nullptr }, true);
        ASSERT_TRUE (shape.active);
        EXPECT_EQ (shape.layers[1].active, c.bActive);
        EXPECT_EQ (shape.layers[0].active, c.aEnd > c.aStart);
        if (shape.layers[0].active)
        {
            EXPECT_NEAR (shape.layers[0].trimStart, c.aStart, 1e-5f);
            EXPECT_NEAR (shape.layers[0].trimEnd, c.aEnd, 1e-5f);
            EXPECT_NEAR (shape.layers[0].delay, 0.0, 1e-9);
        }
    }
}

TEST (HitSoundHand, RoleTables)
{
    EXPECT_FLOAT_EQ (handResponse (0).transientCents, 90.0f);
    EXPECT_FLOAT_EQ (handResponse (2).skipMs, 5.5f);
    EXPECT_FLOAT_EQ (handResponse (9).darkOctaves, handResponse (3).darkOctaves);
    EXPECT_FLOAT_EQ (handResponse (13).tiltDb, 8.0f);
    // Role 13 is still a row of its own, so 14 is the first index past it; indices outside the
    // tables get a shared fallback row.
    for (int role : { -1, 14, 40 })
    {
        EXPECT_FLOAT_EQ (handResponse (role).darkOctaves, 4.0f);
        EXPECT_FLOAT_EQ (handResponse (role).attackMs, 3.2f);
        EXPECT_FLOAT_EQ (roleReference (role).crest, 0.72f);
    }
    EXPECT_FLOAT_EQ (roleReference (0).brightness, 0.09f);
    EXPECT_FLOAT_EQ (roleReference (10).crest, 0.62f);
    EXPECT_FLOAT_EQ (roleReference (13).crest, 0.6f);
}

TEST (HitSoundHand, NaturalStrengthFollowsBrightnessCrestPeakAndBias)
{
    struct Case { const char* name; int role; float brightness, crest, peakMs, bias, expected; };
    // A bias of 0.5 is neutral, while 1 and 0 move the kick by 0.25 either way. Brightness, a high
    // crest and an early peak raise the snare to 0.89, and their opposites lower it to 0.44.
    // Bright and biased up together, the snare would pass 1, so the result stops at 0.98.
    const Case cases[] = {
        { "typical kick", 0, 0.09f, 0.55f, 6.0f, 0.5f, 0.7f },
        { "bias up", 0, 0.09f, 0.55f, 6.0f, 1.0f, 0.95f },
        { "bias down", 0, 0.09f, 0.55f, 6.0f, 0.0f, 0.45f },
        { "bright, fast snare", 1, 0.96f, 0.78f, 1.0f, 0.5f, 0.89f },
        { "dull, slow snare", 1, 0.0f, 0.4f, 20.0f, 0.5f, 0.44f },
        { "limited at the top", 1, 1.0f, 1.0f, 0.0f, 1.0f, 0.98f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OneShotAnalysis a = typicalKick();
        a.brightness = c.brightness;
        a.peakiness = c.crest;
        a.attackMs = c.peakMs;
        EXPECT_NEAR (naturalStrength (c.bias, a, c.role), c.expected, 1e-5f);
    }
}

TEST (HitSoundHand, HitAtNaturalStrengthChangesOnlyTheRandomPart)
{
    const auto a = typicalKick();
    // The hit equals the kick's natural strength of 0.7, so it is neither soft nor hard, and with
    // random at 0 nothing is left to vary.
    const auto still = handVariation (handOn (0.0f), a, 0, 0.7f, rate, 5, 1, 2, 3);
    EXPECT_FALSE (still.on);
    EXPECT_EQ (still.tiltDb, 0.0f);
    EXPECT_EQ (still.gainFactor, 1.0f);
    EXPECT_EQ (still.lowpassHz, 1000000.0f);

    const auto random = handVariation (handOn (0.35f), a, 0, 0.7f, rate, 5, 1, 2, 3);
    EXPECT_TRUE (random.on);
    EXPECT_NE (random.pitchFactor, 1.0f);
    EXPECT_EQ (random.transientRatio, 1.0f);
    EXPECT_EQ (random.drive, 1.0f);
    EXPECT_EQ (random.attackAdd, 0.0f);
    // The log turns the pitch factor into cents: the limit is 22 cents scaled by random, so 7.7.
    EXPECT_LE (std::abs (std::log2 (random.pitchFactor) * 1200.0f), 22.0f * 0.35f);

    const auto again = handVariation (handOn (0.35f), a, 0, 0.7f, rate, 5, 1, 2, 3);
    EXPECT_EQ (again.pitchFactor, random.pitchFactor);
    EXPECT_EQ (again.panOffset, random.panOffset);
    const auto elsewhere = handVariation (handOn (0.35f), a, 0, 0.7f, rate, 5, 1, 2, 4);
    EXPECT_NE (elsewhere.pitchFactor, random.pitchFactor);

    auto wide = handOn (0.35f);
    wide.range = 7; // counts as the wide row
    const auto wider = handVariation (wide, a, 0, 0.7f, rate, 5, 1, 2, 3);
    // Both hits use the same draw, so the ratio of their logs is the ratio of the ranges, 55 / 22
    // = 2.5.
    EXPECT_NEAR (std::log2 (wider.pitchFactor) / std::log2 (random.pitchFactor), 55.0 / 22.0, 1e-3);
}

TEST (HitSoundHand, HardHitIsBrighterPitchedAndDriven)
{
    const auto h = handVariation (handOn(), typicalKick(), 0, 1.0f, rate, 0, 0, 0, 0);
    EXPECT_TRUE (h.on);
    EXPECT_NEAR (h.tiltDb, 0.55f * 15.0f * 0.7f, 1e-5f);
    // 0.55 of 90 cents is 49.5 cents, a ratio of about 1.029. The coefficient below lets it fall
    // by a factor of e in 45 ms, or 2160 samples.
    EXPECT_NEAR (h.transientRatio, std::exp2 (0.55f * 90.0f / 1200.0f), 1e-6f);
    EXPECT_NEAR (h.transientCoefficient, std::exp (-1.0 / (45.0 * 0.001 * rate)), 1e-7);
    EXPECT_NEAR (h.drive, 0.55f * 0.5f * 1.6f + 1.0f, 1e-6f);
    EXPECT_EQ (h.gainFactor, 1.0f);
    EXPECT_EQ (h.startSkip, 0.0f);
    EXPECT_EQ (h.lowpassHz, 1000000.0f);

    // Closed hats have no pitch transient.
    EXPECT_EQ (handVariation (handOn(), typicalKick(), 2, 1.0f, rate, 0, 0, 0, 0).transientRatio, 1.0f);
}

TEST (HitSoundHand, SoftHitIsDarkerQuieterSofterAndShorter)
{
    const auto h = handVariation (handOn(), typicalKick(), 0, 0.35f, rate, 0, 0, 0, 0);
    // softer is the way from the natural strength down to 0: (0.7 - 0.35) / 0.7 = 0.5. The tilt is
    // then -2.8875 dB, the low-pass sits near 10870 Hz and the gain is -1.65 dB.
    const float softer = 0.5f, u = 0.55f;
    EXPECT_TRUE (h.on);
    EXPECT_NEAR (h.tiltDb, -u * 15.0f * 0.7f * softer, 1e-5f);
    EXPECT_NEAR (h.lowpassHz, 20000.0f * std::exp2 (-u * 3.2f * softer), 0.05f);
    EXPECT_NEAR (h.startSkip, u * 4.5f * softer / 1000.0f, 1e-8f);
    EXPECT_NEAR (h.attackAdd, u * 5.0f * softer / 1000.0f, 1e-8f);
    EXPECT_NEAR (h.skipFade, 0.6f * h.startSkip, 1e-8f);
    // m is the share by which the sound's decay shrinks, 0.1595 here. The added decay of about 632
    // ms runs on top of the sound's own 120 ms, and together they come to 120 * (1 - m), about
    // 100.9 ms.
    const float m = u * 0.58f * softer;
    EXPECT_NEAR (h.decayMs, (1.0f - m) * 120.0f / m, 1e-3f);
    EXPECT_NEAR (h.gainFactor, std::pow (10.0f, -6.0f * u * softer / 20.0f), 1e-6f);
    EXPECT_EQ (h.transientRatio, 1.0f);
    EXPECT_EQ (h.drive, 1.0f);
}

TEST (HitSoundHand, OffOrUnanalysedChangesNothing)
{
    auto settings = handOn (1.0f);
    auto unanalysed = typicalKick();
    unanalysed.analysed = false;
    EXPECT_FALSE (handVariation (settings, unanalysed, 0, 1.0f, rate, 9, 0, 0, 0).on);
    settings.on = false;
    EXPECT_FALSE (handVariation (settings, typicalKick(), 0, 1.0f, rate, 9, 0, 0, 0).on);
}

TEST (HitSoundHand, HitVariationFollowsTheLaneHand)
{
    auto sound = test::constantSound (4800);
    sound->analysis = typicalKick();
    EngineLane lane;
    VoiceEvent event;
    // Set beforehand to show that a lane without the hand clears it, while seed and coordinates
    // are written all the same.
    event.params.hand.on = true;
    hitVariation (event, lane, *sound, 4, 1.0f, rate, 77, 8, 9);
    EXPECT_EQ (event.seed, 77u);
    EXPECT_EQ (event.coordA, 8);
    EXPECT_EQ (event.coordB, 9);
    EXPECT_FALSE (event.params.hand.on);

    lane.handOn = true;
    lane.hand = { 0.8f, 0.2f, 0.4f };
    // The velocity of 1.7 is limited to 1, which is why the expected variation is built with 1.0.
    hitVariation (event, lane, *sound, 4, 1.7f, rate, 77, 8, 9);
    HandSettingsIn s;
    s.on = true;
    s.amount = 0.8f;
    s.random = 0.2f;
    s.bias = 0.4f;
    const auto expected = handVariation (s, sound->analysis, 0, 1.0f, rate, 77, 4, 8, 9);
    EXPECT_TRUE (event.params.hand.on);
    EXPECT_EQ (event.params.hand.tiltDb, expected.tiltDb);
    EXPECT_EQ (event.params.hand.pitchFactor, expected.pitchFactor);
    EXPECT_EQ (event.params.hand.drive, expected.drive);
}

TEST (HitSoundStages, ToneStageFromTheHand)
{
    HandToneStage tone;
    toneStageFrom (tone, HandVariation {}, rate);
    EXPECT_FALSE (tone.active);
    EXPECT_EQ (tone.filterCount, 0);

    HandVariation h;
    h.on = true;
    h.tiltDb = 6.0f;
    h.lowpassHz = 4000.0f;
    h.decayMs = 300.0f;
    h.skipFade = 0.001f;
    h.drive = 1.5f;
    h.panOffset = -0.2f;
    toneStageFrom (tone, h, rate);
    EXPECT_TRUE (tone.active);
    // The shelf comes first and the low-pass second; the pointer offsets below depend on that
    // order.
    ASSERT_EQ (tone.filterCount, 2);
    EXPECT_NEAR (magnitude (tone.filters.data(), 1, 20000.0), 2.0, 0.05);  // shelf up 6 dB
    EXPECT_NEAR (magnitude (tone.filters.data(), 1, 50.0), 1.0, 0.01);
    EXPECT_NEAR (magnitude (tone.filters.data() + 1, 1, 4000.0), 0.7071, 1e-3);
    EXPECT_FLOAT_EQ (tone.makeup, 1.0f / 1.5f);
    EXPECT_TRUE (tone.decay);
    EXPECT_NEAR (std::pow ((double) tone.decayFactor, 0.3 * rate), 0.1, 1e-3); // -20 dB over 300 ms
    EXPECT_EQ (tone.skipRamp, 0.0f);
    // The skip fade lasts 1 ms, or 48 samples, so the ramp climbs from 0 in steps of 1/48.
    EXPECT_FLOAT_EQ (tone.skipStep, 1.0f / 48.0f);
    EXPECT_FLOAT_EQ (tone.panOffset, -0.2f);

    // The same stage is filled again, so the count must fall from 2 to 0: the tilt is too small to
    // count and the cutoff lies above half the sample rate.
    h.tiltDb = 0.04f;
    h.lowpassHz = 30000.0f;
    toneStageFrom (tone, h, rate);
    EXPECT_EQ (tone.filterCount, 0);
}

TEST (HitSoundStages, EqStagesFromTheLayerEq)
{
    struct Case { const char* name; LaneEQ eq; int count; double hz, gain; };
    const auto make = [] (float lo, int loSlope, float hi, int hiSlope, float g1, float g2) {
        LaneEQ e;
        e.cutLo = lo;
        e.cutLoSlope = loSlope;
        e.cutHi = hi;
        e.cutHiSlope = hiSlope;
        e.peakG = { g1, g2 };
        return e;
    };
    // Cut positions are logarithmic: the low cut runs from 20 to 1000 Hz and the high cut from
    // 20000 down to 400, so 0.5 gives about 141 and 2828 Hz.
    const double loHz = 20.0 * std::sqrt (50.0), hiHz = 20000.0 * std::sqrt (0.02);
    // Peaks run from 30 to 16000 Hz. make leaves their positions at the defaults, for which the
    // cases expect 0.4 and 0.7, about 370 and 2432 Hz.
    const double peakHz = 30.0 * std::pow (533.333, 0.4);
    // A cut has a gain of 0.7071 at its cutoff for each number of stages tried. In the last case
    // the slope of 5 is limited to 3, so 3 + 3 stages and two peaks fill the array of 8; its gain
    // of 0 marks the response as not checked.
    const Case cases[] = {
        { "flat", LaneEQ {}, 0, 1000.0, 1.0 },
        { "one-stage low cut", make (0.5f, 1, 0, 2, 0, 0), 1, loHz, 0.7071 },
        { "two-stage low cut", make (0.5f, 2, 0, 2, 0, 0), 2, loHz, 0.7071 },
        { "three-stage low cut", make (0.5f, 3, 0, 2, 0, 0), 3, loHz, 0.7071 },
        { "slope 0 counts as one", make (0.5f, 0, 0, 2, 0, 0), 1, loHz, 0.7071 },
        { "two-stage high cut", make (0, 2, 0.5f, 2, 0, 0), 2, hiHz, 0.7071 },
        { "peak", make (0, 2, 0, 2, 6.0f, 0), 1, peakHz, std::pow (10.0, 6.0 / 20.0) },
        { "peak gain limited to 12 dB", make (0, 2, 0, 2, 0, 30.0f), 1, 30.0 * std::pow (533.333, 0.7),
          std::pow (10.0, 12.0 / 20.0) },
        { "tiny peak gain ignored", make (0, 2, 0, 2, 0.04f, 0), 0, 1000.0, 1.0 },
        { "everything", make (0.2f, 5, 0.9f, 3, 3.0f, -3.0f), 8, 0.0, 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::array<Biquad, 8> stages;
        // Filling a stage must clear its filter memory, while a result of no stages must leave the
        // array untouched; the 5 tells the two apart.
        stages[0].s1[0] = 5.0f;
        const int n = eqStagesFrom (c.eq, rate, stages);
        EXPECT_EQ (n, c.count);
        EXPECT_EQ (stages[0].s1[0], n > 0 ? 0.0f : 5.0f);
        if (c.gain > 0.0)
        {
            EXPECT_NEAR (magnitude (stages.data(), n, c.hz), c.gain, 2e-3);
        }
    }
}
