// The curves the effect panel draws for the rack's modules, checked at the points where each
// one's shape is known: corners, nulls, flat settings and the band average's edge case; and
// PITCH's shift with its caption.
#include "ui/shared/ModuleResponse.h"
#include "core/RoleTone.h"
#include "ui/shared/ResponseCurves.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace dusker;

namespace
{
float db (float linear)
{
    return 20.0f * std::log10 (linear);
}
} // namespace

TEST (ModuleResponse, EachKindHasItsShapeAtItsKnownPoints)
{
    struct Case
    {
        const char* name;
        int kind;
        std::function<void (Lane&)> set;
        float hz;
        float expectedDb;
    };
    const Case cases[] {
        // Fully wet, the ring leaves nothing at the probe's own frequency.
        { "a fully wet ring leaves nothing at the probe", module::effect,
          [] (Lane& l) { l.modules.effectMode = 0; l.modules.effectMix = 1.0f; }, 5000.0f, -80.0f },
        { "a half-wet ring halves the probe", module::effect,
          [] (Lane& l) { l.modules.effectMode = 0; l.modules.effectMix = 0.5f; }, 300.0f, -6.0206f },
        // The fold's quiet part is lifted by (1 + 15 x amount) x 2 / pi: 1 at this amount.
        { "a fold with the tone open lifts by its drive", module::effect,
          [] (Lane& l) { l.modules.effectMode = 1; l.modules.effectAmount = 1.0f; l.modules.effectMix = 1.0f; }, 5000.0f,
          20.0f * std::log10 (32.0f / 3.14159265f) },
        { "a fully wet unity fold is 3 dB down at its tone's 450 Hz corner", module::effect,
          [] (Lane& l) {
              l.modules.effectMode = 1;
              l.modules.effectAmount = (3.14159265f / 2.0f - 1.0f) / 15.0f;
              l.modules.effectTone = 0.0f;
              l.modules.effectMix = 1.0f;
          },
          450.0f, -3.0103f },
        { "the room's send without a cut is the send squared", module::reverb, [] (Lane& l) { l.reverb = 0.5f; l.modules.reverbCut = 0.0f; }, 40.0f, -12.0412f },

        { "a dry chorus is flat", module::chorus, [] (Lane& l) { l.modules.chorusMix = 0.0f; }, 3000.0f, 0.0f },
        // Half the line and half the dry cancel where the mean delay is half a period.
        { "a half-wet chorus nulls where its mean delay is half a period", module::chorus,
          [] (Lane& l) {
              l.modules.chorusMix = 0.5f;
              l.modules.chorusFeedback = 0.0f;
              l.modules.chorusDelay = 0.3f;
              l.modules.chorusDepth = 0.5f;
          },
          1.0f / (2.0f * (0.03f * 0.3f + 0.005f + 0.007f * 0.5f)), -80.0f },
        // Only delayed, a fully wet line without feedback is as loud at every frequency.
        { "a fully wet chorus without feedback is flat", module::chorus,
          [] (Lane& l) {
              l.modules.chorusMix = 1.0f;
              l.modules.chorusFeedback = 0.0f;
          },
          1.0f / (4.0f * (0.03f * 0.3f + 0.005f + 0.007f * 0.5f)), 0.0f },
        // Unbiased and uncrunched, a quiet signal meets the curve's slope at rest: the role's
        // drive times its output.
        { "full drive with the tone open lifts by the role's drive and output", module::saturation,
          [] (Lane& l) { l.saturate = 1.0f; l.modules.satMix = 1.0f; l.modules.satTone = 1.0f; }, 200.0f,
          20.0f * std::log10 (moduleSpec ((int) Role::kick).satDrive * moduleSpec ((int) Role::kick).satOutput) },
        { "undriven saturation is flat", module::saturation, [] (Lane& l) { l.saturate = 0.0f; }, 200.0f, 0.0f },
        { "tape fully in sags 3 dB at the top", module::tape, [] (Lane& l) { l.modules.tapeAmount = 1.0f; }, 1.0e6f, 20.0f * std::log10 (0.708f) },
        { "tape leaves the lows", module::tape, [] (Lane& l) { l.modules.tapeAmount = 1.0f; }, 20.0f, -0.0001f },
        { "a dry age is flat", module::age, [] (Lane& l) { l.modules.ageAmount = 0.0f; }, 30.0f, 0.0f },
        { "punch draws flat", module::punch, [] (Lane&) {}, 100.0f, 0.0f },
        { "the sound draws flat", module::sound, [] (Lane&) {}, 100.0f, 0.0f },
        { "a kind past the last reads as the sound", 40, [] (Lane&) {}, 100.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Lane lane;
        c.set (lane);
        EXPECT_NEAR (bandAverageGain (c.kind, lane, c.hz, c.hz), c.expectedDb, 0.01f);
    }
}

TEST (ModuleResponse, TheRoomsCutIsAOnePoleHighPass)
{
    // The strip's one-pole sits within 0.15 dB of the analogue pole at 48 kHz, down
    // to nothing below its corner and passing what lies far above it.
    Lane lane;
    lane.reverb = 1.0f;
    lane.modules.reverbCut = 0.5f;
    const float corner = 30.0f * std::sqrt (40.0f);
    EXPECT_NEAR (bandAverageGain (module::reverb, lane, corner, corner), -3.0103f, 0.15f);
    EXPECT_NEAR (bandAverageGain (module::reverb, lane, corner / 10.0f, corner / 10.0f), -20.04f, 0.15f);
    EXPECT_NEAR (bandAverageGain (module::reverb, lane, corner * 20.0f, corner * 20.0f), 0.0f, 0.15f);
}

TEST (ModuleResponse, ToneDrawsTheShelvesTheLanePlays)
{
    Lane lane;
    lane.modules.toneLow = 0.9f;
    lane.modules.toneHigh = 0.15f;
    lane.modules.toneTrim = 0.6f;
    for (float hz : { 40.0f, 900.0f, 12000.0f })
    {
        SCOPED_TRACE (hz);
        EXPECT_NEAR (db (moduleResponse (module::tone, lane, hz)), toneResponseDb (lane.modules, 48000.0, hz), 1e-3f);
    }
}

TEST (ModuleResponse, ABandAveragesThePowerAcrossIt)
{
    // A half-wet chorus swings between a null and full level inside one wide band: the band's
    // average is the mean power, not the level at either edge.
    Lane lane;
    lane.modules.chorusMix = 0.5f;
    const float lo = 1000.0f, hi = 4000.0f;
    double sum = 0.0;
    for (int i = 0; i <= 10; ++i)
    {
        const double g = moduleResponse (module::chorus, lane, lo * std::pow (hi / lo, (float) i / 10.0f));
        sum += g * g;
    }
    EXPECT_NEAR (bandAverageGain (module::chorus, lane, lo, hi), 10.0 * std::log10 (sum / 11.0), 1e-3);
    EXPECT_NE (bandAverageGain (module::chorus, lane, lo, hi), bandAverageGain (module::chorus, lane, lo, lo));
}

TEST (ModuleResponse, PitchReadsItsShiftInSemitones)
{
    struct Case
    {
        float shift, fine;
        const char* text;
    };
    const Case cases[] {
        { 0.5f, 0.5f, "0.0 ST" }, { 0.75f, 0.5f, "+12.0 ST" }, { 0.5f, 0.75f, "+0.5 ST" },
        { 0.0f, 0.0f, "-25.0 ST" }, { 1.0f, 1.0f, "+25.0 ST" }, { 0.5f, 0.25f, "-0.5 ST" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        SoundModules m;
        m.pitchShift = c.shift;
        m.pitchFine = c.fine;
        EXPECT_EQ (pitchShiftText (pitchSemitones (m)), c.text);
    }
}
