/*
 * Works out how one hit departs from the plain sound, from its velocity, the sound's analysis and
 * seeded random draws. naturalStrength places the typical hit on the velocity scale, and
 * handVariation measures how far above or below it the velocity lies and scales the role's
 * response by that. Random parts are then added on top of those values, and the result is switched
 * on only if something audible is left. hitVariation is the entry for a voice event: it fills the
 * settings from the lane and stores the result in the event's params.
 */
#include "processor/engine/HandResponse.h"
#include "processor/engine/HitSound.h"
#include "processor/engine/SeededJitter.h"
#include "core/SampleData.h"
#include <algorithm>
#include <cmath>

namespace dusker::hitsound
{
namespace
{
struct RandomRange
{
    // Largest deviations at a random amount of 1. decay is a share of the decay length; skipMs is
    // in milliseconds.
    float cents, db, tiltDb, skipMs, decay, pan;
};

constexpr RandomRange randomRanges[2] = {
    { 22.0f, 1.4f, 1.8f, 1.0f, 0.07f, 0.10f },
    { 55.0f, 3.2f, 4.2f, 2.5f, 0.16f, 0.16f },
};

float unitClamp (float x) noexcept { return std::clamp (x, -1.0f, 1.0f); }

// The tilt and lowpass limits match those in toneStageFrom, so a hand judged inactive here would
// have added no filter there either. The skip fade needs no test, since it is set only along with
// a start skip.
bool changesNothing (const HandVariation& h, double sampleRate) noexcept
{
    return std::abs (h.tiltDb) <= 0.05f && h.lowpassHz >= sampleRate * 0.45 && h.transientRatio == 1.0f
           && h.pitchFactor == 1.0f && h.startSkip <= 0.0f && h.decayMs <= 0.0f && h.drive <= 1.0001f
           && h.gainFactor >= 0.999f && h.gainFactor <= 1.001f && h.panOffset == 0.0f && h.attackAdd <= 0.0f;
}
} // namespace

float naturalStrength (float bias, const OneShotAnalysis& analysis, int role) noexcept
{
    const auto reference = roleReference (role);
    const float bd = analysis.brightness - reference.brightness;
    // Starts at 0.7 and moves by at most 0.15, 0.07 and 0.04, so brightness weighs most; an attack
    // of 6 ms is neutral.
    const float typical = unitClamp (bd * 4.0f) * 0.15f + 0.7f
                          + unitClamp ((analysis.peakiness - reference.crest) * 3.0f) * 0.07f
                          + unitClamp ((6.0f - analysis.attackMs) * 0.2f) * 0.04f;
    // The bias shifts the result by up to 0.25 either way: with a typical value of 0.7, bias 0
    // gives 0.45, 0.5 gives 0.7 and 1 gives 0.95.
    return std::clamp ((std::clamp (bias, 0.0f, 1.0f) - 0.5f) * 0.5f + std::clamp (typical, 0.42f, 0.92f), 0.05f, 0.98f);
}

HandVariation handVariation (const HandSettingsIn& settings, const OneShotAnalysis& analysis, int role,
                             float velocity, double sampleRate, std::uint64_t seed, int lane, int coordA,
                             int coordB) noexcept
{
    HandVariation h;
    if (! settings.on || ! analysis.analysed)
        return h;

    const float u = std::clamp (settings.amount, 0.0f, 1.0f);
    const float rv = std::clamp (settings.random, 0.0f, 1.0f);
    const auto r = handResponse (role);
    const float bd = analysis.brightness - roleReference (role).brightness;
    const float e = naturalStrength (settings.bias, analysis, role);

    // Bright sounds brighten less when hit hard and darken more when hit soft.
    const float w = unitClamp (bd * 3.0f) * 0.45f;
    const float f = std::clamp (0.7f - w, 0.3f, 1.0f);
    const float wd = std::clamp (0.7f + w, 0.3f, 1.0f);

    const float g = velocity;
    // At most one of the two is above zero. With e = 0.7, a velocity of 0.85 gives harder = 0.5
    // and one of 0.35 gives softer = 0.5.
    const float harder = g > e ? (g - e) / std::max (1.0f - e, 0.02f) : 0.0f;
    const float softer = e > g ? (e - g) / std::max (e, 0.02f) : 0.0f;

    h.tiltDb = std::clamp (u * r.tiltDb * (f * harder - wd * softer), -8.0f, 8.0f);
    if (u * r.darkOctaves * softer > 0.01f)
        h.lowpassHz = 20000.0f * std::exp2 (-(u * r.darkOctaves * softer));
    if (harder > 0.001f && r.transientCents > 0.0f)
    {
        h.transientRatio = std::exp2 (u * r.transientCents * harder / 1200.0f);
        // Per-sample factor that falls to 1/e after transientDecayMs; both floors keep the divisor
        // above zero.
        h.transientCoefficient = (float) std::exp (-1.0 / (std::max ((double) r.transientDecayMs, 1.0) * 0.001
                                                            * std::max (sampleRate, 1.0)));
    }
    if (softer > 0.001f)
    {
        h.startSkip = u * r.skipMs * softer / 1000.0f;
        h.attackAdd = u * r.attackMs * softer / 1000.0f;
    }
    const float m = std::min (u * r.decayAmount * softer, 0.85f);
    // An extra decay multiplies with the sound's own, so their rates add: m = 0.2 asks for 0.8 /
    // 0.2 = 4 times the sound's decay, which shortens the whole to about 0.8.
    if (m > 0.004f)
        h.decayMs = std::clamp ((1.0f - m) * analysis.decayMs / std::max (m, 0.02f), 20.0f, 20000.0f);
    if (harder > 0.001f && r.driveAmount > 0.0f)
        h.drive = u * r.driveAmount * harder * 1.6f + 1.0f;
    h.gainFactor = juce::Decibels::decibelsToGain (-6.0f * u * softer);

    if (rv > 0.0f)
    {
        const auto& range = randomRanges[std::min<int> (settings.range, 1)];
        // Each quantity draws with its own k, from 16 to 21. Changing a number changes how
        // existing seeds sound.
        const auto jitter = [&] (int k) { return seededJitter (seed, lane, coordA, coordB, k); };
        h.pitchFactor = std::exp2 (jitter (16) * range.cents * rv / 1200.0f);
        h.gainFactor *= std::pow (10.0f, jitter (17) * range.db * rv / 20.0f);
        h.tiltDb += jitter (18) * range.tiltDb * rv;
        h.panOffset = jitter (21) * range.pan * rv;
        // Only positive draws count, as a sound cannot start before its beginning.
        h.startSkip += std::max (jitter (19), 0.0f) * range.skipMs * rv / 1000.0f;
        const float spread = jitter (20) * range.decay * rv;
        // A negative spread on a hit without a decay creates one by the same formula as above; a
        // positive one does nothing there, since an extra decay cannot lengthen a sound.
        if (spread < -0.002f && h.decayMs <= 0.0f)
            h.decayMs = (spread + 1.0f) * analysis.decayMs / std::max (-spread, 0.02f);
        else if (h.decayMs > 0.0f)
            h.decayMs = std::max ((spread + 1.0f) * h.decayMs, 20.0f);
    }
    // The fade-in covers 60 % of the skip within 0.5 to 2.5 ms: a 2 ms skip fades over 1.2 ms.
    if (h.startSkip > 1e-6f)
        h.skipFade = std::clamp (0.6f * h.startSkip, 0.0005f, 0.0025f);

    h.on = ! changesNothing (h, sampleRate);
    return h;
}

void hitVariation (VoiceEvent& event, const EngineLane& lane, const SampleData& sample, int laneIndex,
                   float velocity, double sampleRate, std::uint64_t seed, int coordA, int coordB) noexcept
{
    event.seed = seed;
    event.coordA = coordA;
    event.coordB = coordB;
    // Seed and coordinates are stored before this test, so they are set with the hand off too; the
    // reset removes a hand the event may still carry.
    if (! lane.handOn)
    {
        event.params.hand = HandVariation {};
        return;
    }
    HandSettingsIn settings;
    settings.on = true;
    settings.amount = lane.hand[0];
    settings.random = lane.hand[1];
    settings.bias = lane.hand[2];
    event.params.hand = handVariation (settings, sample.analysis, lane.role, std::clamp (velocity, 0.0f, 1.0f),
                                       sampleRate, seed, laneIndex, coordA, coordB);
}
} // namespace dusker::hitsound
