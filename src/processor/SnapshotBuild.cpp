/*
 * Turns the editable pattern into the flat form the engine plays. buildEngineSnapshot fills the
 * pattern-wide and master values, gets the lane notes from the pad map, then runs buildLane for
 * each kept lane, which in turn calls buildLayer and buildHits. Small helpers bound the numbers
 * and choose a substitute for NaN. Later steps override earlier ones, for ambiance lanes and for
 * switched-off effects, so the order of the assignments matters.
 */
#include "processor/SnapshotBuild.h"
#include "processor/PadMap.h"
#include <cmath>

namespace dusker
{
namespace
{
using Knob = float SoundModules::*;

// Knobs that the master section plays unclamped.
constexpr Knob firstGroup[] = {
    &SoundModules::satTone, &SoundModules::satBias, &SoundModules::satCrunch, &SoundModules::satMix,
    &SoundModules::boomDecay, &SoundModules::boomDrive, &SoundModules::boomFocus, &SoundModules::boomMix,
    &SoundModules::chorusRate, &SoundModules::chorusDepth, &SoundModules::chorusDelay,
    &SoundModules::chorusFeedback, &SoundModules::chorusWidth, &SoundModules::chorusMix,
    &SoundModules::pitchShift, &SoundModules::pitchFine, &SoundModules::pitchGrain, &SoundModules::pitchDelay,
    &SoundModules::pitchFeedback, &SoundModules::pitchMix, &SoundModules::effectRate, &SoundModules::effectDepth,
    &SoundModules::effectFeedback, &SoundModules::effectTone, &SoundModules::reverbCut,
    &SoundModules::ageAmount, &SoundModules::glueAmount, &SoundModules::tapeAmount, &SoundModules::limitAmount,
};

// These are clamped for the master section too; lanes and dresses get all three lists through
// clampAllKnobs.
constexpr Knob secondGroup[] = {
    &SoundModules::limitCeiling, &SoundModules::limitDrive, &SoundModules::toneLow, &SoundModules::toneLowFreq,
    &SoundModules::toneHigh, &SoundModules::toneHighFreq, &SoundModules::toneTrim, &SoundModules::punchAttack,
    &SoundModules::punchSustain, &SoundModules::glueThreshold, &SoundModules::glueRatio, &SoundModules::glueAttack,
    &SoundModules::glueRelease, &SoundModules::glueMakeup, &SoundModules::tapeSpeed, &SoundModules::tapeDrive,
    &SoundModules::tapeBias, &SoundModules::tapeWobble, &SoundModules::tapeHiss, &SoundModules::limitStyle,
    &SoundModules::limitRelease, &SoundModules::ageMode, &SoundModules::ageBits, &SoundModules::ageRate,
    &SoundModules::ageDust, &SoundModules::ageWear,
};

constexpr Knob furtherKnobs[] = { &SoundModules::boomAmount, &SoundModules::boomTune,
                                  &SoundModules::effectAmount, &SoundModules::effectMix };

// Clamps; a value that is not a number becomes nan (so no NaN reaches the render).
float clampTo (float v, float lo, float hi, float nan) noexcept
{
    // jlimit works by comparison and would let NaN through, hence the test. Infinity is simply
    // clamped to the nearer bound, unlike in finiteOr.
    return std::isnan (v) ? nan : juce::jlimit (lo, hi, v);
}

float clamp01 (float v) noexcept { return clampTo (v, 0.0f, 1.0f, 0.0f); }

// Clamps, and a value that is not finite becomes fallback.
float finiteOr (float v, float lo, float hi, float fallback) noexcept
{
    return std::isfinite (v) ? juce::jlimit (lo, hi, v) : fallback;
}

template <size_t N>
void clampKnobs (SoundModules& m, const Knob (&knobs)[N]) noexcept
{
    for (auto knob : knobs)
        m.*knob = clamp01 (m.*knob);
}

// The mode is a whole-number choice rather than a 0..1 knob, so it is limited to its own range and
// kept out of the lists.
void clampAllKnobs (SoundModules& m) noexcept
{
    clampKnobs (m, firstGroup);
    clampKnobs (m, secondGroup);
    clampKnobs (m, furtherKnobs);
    m.effectMode = juce::jlimit (0, maxEffectMode, (int) m.effectMode);
}

// Clears the mask, the on flags and the seats together, so that none of the three still names a
// module the others have dropped.
void stripModules (SoundModules& m) noexcept
{
    m.insertedMask = 0;
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (m, id) = false;
    m.slots.fill (module::emptySeat);
}

bool soundModuleOn (const SoundModules& m) noexcept
{
    // A negative mask counts as nothing inserted, although its sign bits could otherwise make the
    // sound bit look set.
    return m.soundOn && m.insertedMask > 0 && (m.insertedMask & (1 << module::sound)) != 0;
}

// Start 0..0.9999999 (0 when not finite), end above it up to 1 (1 when not finite).
void clampWindow (float start, float end, float& outStart, float& outEnd) noexcept
{
    outStart = finiteOr (start, 0.0f, shapelimit::maxStart, 0.0f);
    // The end is held against the start already clamped above, so a reversed window such as 0.6 to
    // 0.2 becomes a minimal one just after 0.6 and never an empty one.
    outEnd = finiteOr (end, outStart + shapelimit::minLength, 1.0f, 1.0f);
}

float dbGain (float db) noexcept
{
    // -100 dB and below is true silence, and the cap at 100 dB limits the gain to 100000, even for
    // an infinite input.
    return db <= -100.0f || std::isnan (db) ? 0.0f : std::pow (10.0f, std::min (db, 100.0f) / 20.0f);
}

float semitoneRatio (float st) noexcept
{
    // 12 semitones give 2, -12 give 0.5; a value that is not finite leaves the pitch unchanged.
    return std::isfinite (st) ? std::pow (2.0f, st / 12.0f) : 1.0f;
}

LaneEQ clampedEq (const LaneEQ& eq) noexcept
{
    auto out = eq;
    out.cutLo = clamp01 (out.cutLo);
    out.cutHi = clamp01 (out.cutHi);
    return out;
}

// Folds the lane's level and pitch into the layer's own: a layer at +6 dB in a lane at -6 dB plays
// at its normalising gain alone, and pitches of 12 and -12 give ratio 1.
void buildLayer (const Lane& lane, int k, EngineLayer& layer) noexcept
{
    const auto shape = lane.layerShape (k);
    const float n = lane.norm[(size_t) k] ? lane.normGain[(size_t) k] : 1.0f;
    const bool silent = lane.level <= lanelimit::minLevel;
    // The zero must stay the first argument: std::max returns its first argument when the
    // comparison fails, so a NaN product becomes 0. A lane at its minimum level is silent however
    // high the layer's gain is.
    layer.gain = silent ? 0.0f : std::max (0.0f, n * dbGain (shape.gainDb + lane.level));
    layer.pitchRatio = semitoneRatio (shape.pitch + lane.pitch);
    layer.offsetMs = finiteOr (shape.fine, -50.0f, 50.0f, 0.0f);
    clampWindow (shape.start, shape.end, layer.trimStart, layer.trimEnd);
    layer.attack = clamp01 (shape.attack);
    layer.release = clamp01 (shape.release);
    layer.attackCurve = clampTo (shape.attackCurve, 0.0f, 1.0f, 0.5f);
    layer.releaseCurve = clampTo (shape.releaseCurve, 0.0f, 1.0f, 0.5f);
    layer.reverse = shape.reverse;
    std::tie (layer.panLeft, layer.panRight) = panGains (shape.pan);
    layer.eq = lane.layerEq[(size_t) k];
}

void buildHits (const Lane& lane, int bars, bool ambiance, EngineLane& out) noexcept
{
    // Steps beyond the pattern's bars are not written and keep what the snapshot held before, so a
    // reader has to stay within bars.
    for (int s = 0; s < bars * stepsPerBar; ++s)
    {
        auto& step = out.steps[(size_t) s];
        step.count = 0;
        for (const auto& hit : lane.steps[(size_t) s])
        {
            // Hits over the limit are dropped from the end of the step's list; the first ones
            // stay.
            if (step.count == snapshotlimit::hitsPerStep)
                break;
            auto& h = step.hits[(size_t) step.count++];
            h.offset = clamp01 (hit.t);
            const float minGate = hit.pinned ? hitlimit::minPinnedGate : hitlimit::minGate;
            // Any negative gate becomes exactly -1 and skips the clamp. NaN fails that comparison
            // and ends up at the minimum, which depends on whether the hit is pinned.
            h.gate = hit.gate < 0.0f ? -1.0f : clampTo (hit.gate, minGate, hitlimit::maxGate, minGate);
            h.velocity = clamp01 (hit.v);
            h.chance = clamp01 (hit.p);
            h.cond = hit.cond < 8 ? hit.cond : 0;
            h.followsFeel = hit.followsFeel;
            h.pinned = hit.pinned;
            h.layerMask = hit.ly & hitlimit::allLayers;
            h.pinnedOffset = finiteOr (hit.pinnedOffset, -hitlimit::maxPinnedOffset, hitlimit::maxPinnedOffset, 0.0f);
            h.feelIndex = juce::jlimit (-1, hitlimit::maxFeelIndex, (int) hit.feelIndex);
            // Ambiance hits sit exactly on their step whatever the pattern's feel says. This
            // overrides the values copied above, but the gate minimum was still chosen by the
            // hit's own pinned flag.
            if (ambiance)
            {
                h.followsFeel = false;
                h.pinned = true;
                h.pinnedOffset = 0.0f;
            }
        }
    }
}

void buildLane (const PatternModel& pattern, int index, std::int32_t midiNote, int laneCount, EngineLane& out)
{
    const auto& lane = pattern.lanes[(size_t) index];
    const bool ambiance = lane.role == Role::ambiance;
    out.role = static_cast<std::int32_t> (lane.role);
    out.muted = lane.muted;
    out.solo = lane.solo;
    out.pitchRatio = semitoneRatio (lane.pitch);
    clampWindow (lane.trimStart, lane.trimEnd, out.trimStart, out.trimEnd);
    out.reverse = lane.reverse;
    out.attack = clamp01 (lane.attack);
    out.release = clamp01 (lane.release);
    out.attackCurve = clampTo (lane.attackCurve, 0.0f, 1.0f, 0.5f);
    out.releaseCurve = clampTo (lane.releaseCurve, 0.0f, 1.0f, 0.5f);
    out.masterAttack = clamp01 (lane.masterAttack);
    out.masterRelease = clamp01 (lane.masterRelease);
    out.masterTrimStart = clamp01 (lane.masterTrimStart);
    // Unlike clampWindow, this sets no minimum length: the end may equal the start.
    out.masterTrimEnd = clampTo (lane.masterTrimEnd, out.masterTrimStart, 1.0f, 1.0f);
    out.masterReverse = lane.masterReverse;
    out.nudgeMs = finiteOr (lane.nudgeMs, 0.0f, lanelimit::maxNudgeMs, 0.0f);
    // Written as a negated comparison so that a NaN level counts as silent.
    out.levelSilent = ! (lane.level > lanelimit::minLevel);
    out.levelGain = out.levelSilent ? 0.0f : dbGain (lane.level);

    // layerOn 0 and 1 switch indexes 1 and 2 here, while index 0 is on unless ns is set.
    // layerMute, layerMix and the output arrays use the 0..2 index directly.
    const std::array<bool, 3> on { ! lane.ns, lane.layerOn[0], lane.layerOn[1] };
    float sum = 0.0f;
    int active = 0;
    for (size_t k = 0; k < 3; ++k)
    {
        out.layerActive[k] = on[k] && ! lane.layerMute[k];
        if (out.layerActive[k])
        {
            sum += std::max (0.0f, clampTo (lane.layerMix[k], 0.0f, 1.0e6f, 0.0f));
            ++active;
        }
    }
    for (size_t k = 0; k < 3; ++k)
    {
        const float w = std::max (0.0f, clampTo (lane.layerMix[k], 0.0f, 1.0e6f, 0.0f));
        // Active layers share a total weight of 1: mixes 1, 1 and 0.5 give 0.4, 0.4 and 0.2. When
        // the mixes sum to almost nothing the shares are equal, which avoids dividing by zero: two
        // active layers get 0.5 each.
        out.layerWeight[k] = ! out.layerActive[k] ? 0.0f
                             : (sum > 0.0001f ? w / sum : 1.0f / (float) std::max (1, active));
        buildLayer (lane, (int) k, out.layers[k]);
    }

    std::tie (out.panLeft, out.panRight) = panGains (lane.pan);
    out.saturate = lane.modules.saturationOn ? clamp01 (lane.saturate) : 0.0f;
    out.dust = lane.modules.saturationOn ? clamp01 (lane.dust) : 0.0f;
    out.modules = lane.modules;
    clampAllKnobs (out.modules);

    out.handOn = lane.hand.on;
    out.hand = { clamp01 (lane.hand.a), clamp01 (lane.hand.b), clamp01 (lane.hand.c) };
    out.swingOff = clampTo (lane.swingOff, -1.0f, 1.0f, 0.0f);
    out.nudge = clampTo (lane.nudge, -lanelimit::maxNudge, lanelimit::maxNudge, 0.0f);
    out.humTime = clampTo (lane.humTime, 0.0f, lanelimit::maxHumScale, 1.0f);
    out.humVel = clampTo (lane.humVel, 0.0f, lanelimit::maxHumScale, 1.0f);
    out.humanizeOverride = clampTo (lane.humanizeOverride, -1.0f, 1.0f, -1.0f);
    // Has to follow the clamps above, since it replaces their results.
    if (ambiance)
    {
        out.handOn = false;
        out.swingOff = out.nudge = out.humTime = out.humVel = out.humanizeOverride = 0.0f;
    }

    out.eq = lane.modules.eqOn ? clampedEq (lane.eq) : LaneEQ {};
    out.reverbSend = lane.modules.reverbOn ? clamp01 (lane.reverb) : 0.0f;
    out.dress = effectiveDress (lane.dress, soundModuleOn (lane.modules));
    // The dress adds its own send, scaled by its mix: mix 0.5, dress reverb 0.4 and lane send 0.3
    // give 0.5. The sum is clamped again because the two together can pass 1.
    out.reverbSend = clamp01 (clamp01 (out.dress.mix) * out.dress.reverb + out.reverbSend);
    out.fxAmount = clamp01 (pattern.fxAmount);
    // From 0.9999 up the amount counts as full and the send is left exactly as it is; at 0.5 it is
    // halved.
    if (out.fxAmount < 0.9999f)
        out.reverbSend *= out.fxAmount;

    // Must come after the send is worked out, because the dress emptied here has a share in it.
    if (lane.fxOff)
    {
        // The pad reverb send stays: switching a lane's effects off keeps its space.
        stripModules (out.modules);
        out.saturate = out.dust = 0.0f;
        out.eq = LaneEQ {};
        out.dress = LaneDress {};
    }

    out.choke = lane.choke;
    out.retrig = lane.retrig != 0;
    // Only retrig 2 uses the lane's fade, held to 2..400 ms and turned into seconds, so 100
    // becomes 0.1; NaN gives 2 ms. Other values of retrig get a fixed 1.5 ms.
    out.fadeSeconds = lane.retrig == 2 ? (lane.fadeMs < 2.0f || std::isnan (lane.fadeMs) ? 0.002f
                                                                                       : std::min (lane.fadeMs, 400.0f) * 0.001f)
                                       : 0.0015f;
    if (ambiance)
        out.fadeSeconds = 0.06f;
    out.midiNote = midiNote;

    const auto src = lane.duckSrc;
    // A lane cannot duck itself, and a source outside the kept lanes becomes -1, so any index from
    // 0 up is a lane of this snapshot.
    out.duckSrc = lane.duckOn && src >= 0 && src < laneCount && src != index ? src : -1;
    out.duckAmt = clamp01 (lane.duckAmt);
    // Zero, negative and NaN all become 0, which stays apart from the clamped range; a tiny
    // positive value is raised to minDuckRel instead.
    out.duckRel = ! (lane.duckRel > 0.0f) ? 0.0f : clampTo (lane.duckRel, lanelimit::minDuckRel, lanelimit::maxDuckRel, 0.0f);
    out.duckAtk = clampTo (lane.duckAtk, 0.0f, lanelimit::maxDuckAtk, 0.0f);

    buildHits (lane, juce::jlimit (1, maxBars, (int) pattern.bars), ambiance, out);
}
} // namespace

// Maps p to an angle from 0 to a quarter turn. At the centre both gains are 1; at p = 1 the right
// is about 1.414 and the left about 0, so the sum of squares stays 2. NaN plays centred.
std::pair<float, float> panGains (float p) noexcept
{
    const float a = (clampTo (p, -1.0f, 1.0f, 0.0f) + 1.0f) * juce::MathConstants<float>::pi * 0.25f;
    return { std::cos (a) * juce::MathConstants<float>::sqrt2, std::sin (a) * juce::MathConstants<float>::sqrt2 };
}

LaneDress effectiveDress (const LaneDress& dress, bool soundModuleIsOn)
{
    if (! soundModuleIsOn || ! dress.isActive())
        return {};
    auto out = dress;
    auto& m = out.modules;
    clampAllKnobs (m);
    // The dress is played by the sound module itself, so its own sound flag and mask bit are
    // cleared to stop one dress from holding another.
    m.soundOn = false;
    m.insertedMask = m.insertedMask < 0 ? 0 : (m.insertedMask & ~(1 << module::sound));
    out.saturate = m.saturationOn ? clamp01 (dress.saturate) : 0.0f;
    out.dust = m.saturationOn ? clamp01 (dress.dust) : 0.0f;
    out.eq = m.eqOn ? clampedEq (dress.eq) : LaneEQ {};
    out.reverb = m.reverbOn ? clamp01 (dress.reverb) : 0.0f;
    return out;
}

void buildEngineSnapshot (const PatternModel& pattern, EngineSnapshot& snap, int padMapMode)
{
    // A caller that needs a kit has to set it after this call. The zero stamp stands until publish
    // or sealForRender gives a real one.
    snap.kit = nullptr;
    snap.hitsStamp = 0;
    snap.laneCount = std::min ((int) pattern.lanes.size(), snapshotlimit::lanes);
    snap.bars = juce::jlimit (1, maxBars, (int) pattern.bars);
    const double m = pattern.timeMultiplier;
    // Only these exact factors are accepted; anything else, such as 1.5 or NaN, plays at normal
    // speed.
    snap.timeMultiplier = (m == 0.25 || m == 0.5 || m == 2.0 || m == 4.0) ? m : 1.0;

    snap.feel = pattern.feel;
    snap.feel.slots = (std::uint8_t) juce::jlimit (1, 32, (int) pattern.feel.slots);
    snap.feel.timing = clampTo (pattern.feel.timing, 0.0f, feellimit::maxScale, 0.0f);
    snap.feel.velocity = clampTo (pattern.feel.velocity, 0.0f, feellimit::maxScale, 0.0f);
    snap.colourKind = pattern.colourKind;
    snap.colourAmount = pattern.colourAmount;

    const auto& master = pattern.master;
    snap.masterModules = master.modules;
    clampKnobs (snap.masterModules, secondGroup);
    snap.masterEq = master.eq;
    snap.masterSaturate = master.saturate;
    snap.masterDust = master.dust;
    snap.masterRole = static_cast<std::int32_t> (master.role);
    // Judged by the pattern's own master modules, not by the copy that fxOff may strip below.
    snap.masterDress = effectiveDress (master.dress, soundModuleOn (master.modules));
    snap.masterDress.reverb = 0.0f; // the master never sends to the pad reverb
    snap.fxAmount = clamp01 (pattern.fxAmount);
    if (master.fxOff)
    {
        stripModules (snap.masterModules);
        snap.masterEq = LaneEQ {};
        snap.masterSaturate = snap.masterDust = 0.0f;
        snap.masterDress = LaneDress {};
    }

    snap.anySolo = false;
    // Looks at the kept lanes only, so a solo on a lane past the limit cannot affect the ones that
    // play.
    for (int i = 0; i < snap.laneCount; ++i)
        snap.anySolo = snap.anySolo || pattern.lanes[(size_t) i].solo;

    snap.activeVariation = pattern.activeVariation;
    snap.fillEvery = pattern.fillEvery;
    snap.followChain = pattern.followChain;
    snap.chain = pattern.chain;
    snap.chainLength = pattern.chainLength;
    const int v = juce::jlimit (0, 3, (int) pattern.activeVariation);
    // The active variation always counts as ready. Another needs a saved page with an entry for
    // each kept lane: with 8 lanes, a page of 6 is not ready.
    for (int k = 0; k < 4; ++k)
        snap.variationReady[(size_t) k] = k == v
                                          || (pattern.pageSaved[(size_t) k]
                                              && (int) pattern.pages[(size_t) k].size() >= snap.laneCount);

    std::array<std::int32_t, snapshotlimit::lanes> notes;
    // A lane that assignMidiNotes leaves alone keeps -1.
    notes.fill (-1);
    assignMidiNotes (pattern, padMapMode, notes.data(), snapshotlimit::lanes);
    for (int i = 0; i < snap.laneCount; ++i)
        buildLane (pattern, i, notes[(size_t) i], snap.laneCount, snap.lanes[(size_t) i]);
}
} // namespace dusker
