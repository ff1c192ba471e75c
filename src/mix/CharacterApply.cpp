/*
 * Converts a character's moves, scaled by an amount from 0 to 1, into knob positions. For a lane,
 * it picks the modules that fit the free seats, inserts them and sets their knobs, with the tone
 * module last. A dressing is built by running that same path on a scratch lane and copying the
 * result out. For the master, the character's targets either move the settings themselves or
 * become a dressing that supplies only what the settings lack.
 */
#include "mix/CharacterApply.h"
#include "core/LaneRack.h"
#include "core/InsertedModules.h"
#include "mix/RackEdits.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// Two straight segments: -40 dB maps to 0, -14 dB to 0.5 and 0 dB to 1, with values outside held
// at the ends. -27 dB gives 13 x 0.5 / 26 = 0.25.
float glueThresholdKnob (float t)
{
    if (t < -40.0f)
        return 0.0f;
    const float v = std::min (t, 0.0f);
    return v < -14.0f ? (v + 40.0f) * 0.5f / 26.0f : (v + 14.0f) * 0.5f / 14.0f + 0.5f;
}

// Ratios 1, 2.5 and 10 map to 0, 0.5 and 1, so low ratios get half the travel; 4 gives 0.6.
float glueRatioKnob (float r)
{
    if (r < 1.0f)
        return 0.0f;
    const float w = std::min (r, 10.0f);
    return w < 2.5f ? (w - 1.0f) * 0.5f / 1.5f : (w - 2.5f) * 0.5f / 7.5f + 0.5f;
}

// Logarithmic on both sides of 12 ms, which sits at 0.5; 0.5 ms maps to 0 and 100 ms to 1. The two
// log divisors make the halves meet there.
float glueAttackKnob (float ms)
{
    const float u = ms < 0.5f ? 0.5f : std::min (ms, 100.0f);
    return u < 12.0f ? std::log (2.0f * u) * 0.5f / std::log (24.0f)
                     : std::log (u / 12.0f) * 0.5f / std::log (8.333333f) + 0.5f;
}

// Same shape with 20, 140 and 1000 ms, but scaled by 0.95, so they map to 0, 0.475 and 0.95 and
// the knob never reaches its top.
float glueReleaseKnob (float ms)
{
    const float y = ms < 20.0f ? 20.0f : std::min (ms, 1000.0f);
    return 0.95f * (y < 140.0f ? std::log (y / 20.0f) * 0.5f / std::log (7.0f)
                               : std::log (y / 140.0f) * 0.5f / std::log (7.142857f) + 0.5f);
}

// The index order age, glue, tape must match the effect tables in characterMaster and
// characterMasterDress.
float targetOf (const MasterTargets& t, int effect) { return effect == 0 ? t.age : (effect == 1 ? t.glue : t.tape); }
} // namespace

std::int32_t applyMixCharacter (Lane& lane, MixCharacter c, float amount, const ToneMeasures& measures)
{
    const float a = std::clamp (amount, 0.0f, 1.0f);
    const auto group = mixGroupFor (lane.role, lane.heardKind);
    const std::int32_t inserted = insertedModules (lane);
    // A tone module already in the rack stops everything, so a second call on a lane dressed here
    // changes nothing.
    if (c == character::clean || a <= 0.0001f || group == MixGroup::none || (inserted & (1 << module::tone)) != 0)
        return 0;
    const int g = (int) group;
    const MixMoves m = characterMoves (c, g);

    float high = m.highShelfDb;
    // A target below 999 replaces the fixed shelf gain with the measured brightness difference,
    // held within the character's cut and boost limits.
    if (m.brightnessTarget < 999.0f)
        high = std::clamp (m.brightnessTarget - measures.brightnessDb, -m.maxCutDb, m.maxBoostDb);

    // The order is the priority: when seats run short, later entries are dropped. Boom also needs
    // a low peak within 30..180 Hz, the range its tune knob can reach.
    const struct
    {
        int id;
        bool wanted;
    } candidates[] = {
        { module::tape, m.tape > 0.0001f },
        { module::chorus, m.chorus > 0.0001f },
        { module::effect, m.effect > 0.0001f },
        { module::punch, std::abs (m.punchAttack) > 0.0001f || std::abs (m.punchSustain) > 0.0001f },
        { module::saturation, m.saturate > 0.0001f || m.crunch > 0.0001f },
        { module::glue, m.glueAmount > 0.0001f },
        { module::boom, m.boom > 0.0f && measures.lowPeakHz >= 30.0f && measures.lowPeakHz <= 180.0f },
        { module::reverb, m.reverb > 0.0001f },
    };

    // One seat is held back for the tone module. Three free seats allow two candidates, one allows
    // tone alone, and none leaves the lane untouched.
    int budget = freeSeats (lane.modules, inserted) - 1;
    if (budget < 0)
        return 0;
    std::int32_t taken = 0;
    for (const auto& candidate : candidates)
        if (candidate.wanted && (inserted & (1 << candidate.id)) == 0 && budget > 0)
        {
            taken |= 1 << candidate.id;
            --budget;
        }

    SoundModules& k = lane.modules;
    // Inserts a chosen module and reports whether its knobs should be set, so modules that were
    // not picked, or were there before, keep their settings.
    auto take = [&] (int id) {
        if ((taken & (1 << id)) == 0)
            return false;
        insertModule (lane, id, true);
        return true;
    };
    if (take (module::boom))
    {
        k.boomAmount = a * m.boom;
        // Inverts designBoom's 30 x 6^tune: a peak at 73.5 Hz gives a knob of about 0.5.
        k.boomTune = std::clamp (std::log (measures.lowPeakHz / 30.0f) / std::log (6.0f), 0.0f, 1.0f);
        k.boomMix = 1.0f;
    }
    if (take (module::punch))
    {
        // 0.5 is the knob's centre, so negative moves land below it and a smaller amount pulls the
        // knob towards it.
        k.punchAttack = std::clamp (0.5f * a * m.punchAttack + 0.5f, 0.0f, 1.0f);
        k.punchSustain = std::clamp (0.5f * a * m.punchSustain + 0.5f, 0.0f, 1.0f);
    }
    if (take (module::glue))
    {
        k.glueAmount = a * m.glueAmount;
        k.glueThreshold = glueThresholdKnob (m.glueThresholdDb);
        k.glueRatio = glueRatioKnob (m.glueRatio);
        k.glueAttack = glueAttackKnob (m.glueAttackMs);
        k.glueRelease = glueReleaseKnob (m.glueReleaseMs);
    }
    if (take (module::saturation))
    {
        k.satCrunch = a * m.crunch;
        lane.saturate = a * m.saturate;
    }
    if (take (module::effect))
    {
        k.effectAmount = 0.18f + 0.26f * a;
        k.effectMix = a * m.effect;
        k.effectMode = 2;
        k.effectDepth = 0.0f;
        k.effectFeedback = 0.0f;
        k.effectTone = 1.0f;
    }
    if (take (module::tape))
        k.tapeAmount = a * m.tape;
    if (take (module::chorus))
    {
        k.chorusRate = std::log (12.999999f) / std::log (160.0f);
        k.chorusDepth = a * m.chorus;
        k.chorusDelay = k.chorusFeedback = k.chorusWidth = 0.0f;
        k.chorusMix = 1.0f;
    }
    if (take (module::reverb))
        lane.reverb = a * m.reverb;

    insertModule (lane, module::tone, true);
    // 0 dB sits at 0.5 and the ends are 9 dB either way; +4.5 dB at full amount gives 0.75.
    k.toneLow = std::clamp (a * m.lowShelfDb / 18.0f + 0.5f, 0.0f, 1.0f);
    k.toneLowFreq = g == 0 ? 0.35f : (g == 1 ? 0.55f : 0.6f);
    k.toneHigh = std::clamp (a * high / 18.0f + 0.5f, 0.0f, 1.0f);
    // 1500 Hz maps to 0 and 15000 Hz to 1. There is no clamp here, so the character's frequency
    // must lie in that range to keep the knob within 0..1.
    k.toneHighFreq = std::log10 (m.highShelfHz / 1500.0f);
    k.toneTrim = 0.5f;
    return taken | (1 << module::tone);
}

LaneDress dressOfLane (const Lane& lane)
{
    LaneDress d;
    d.modules = lane.modules;
    d.eq = lane.eq;
    d.saturate = lane.saturate;
    d.dust = lane.dust;
    d.reverb = lane.reverb;
    return d;
}

bool applyCharacterToDress (const Lane& lane, LaneDress& dress, MixCharacter c, float amount,
                            const ToneMeasures& measures)
{
    // The old EQ survives only if it shapes the sound and its module is in the rack; a negative
    // mask counts as having it.
    const bool keepEq = dress.eq.isShaping() && (dress.modules.insertedMask < 0 || (dress.modules.insertedMask & 1) != 0);
    Lane scratch;
    scratch.role = lane.role;
    scratch.heardKind = lane.heardKind;
    // Starting from an empty rack keeps the old dressing's tone module from blocking the new
    // character.
    scratch.modules = emptyRack();
    if (keepEq)
    {
        scratch.eq = dress.eq;
        insertModule (scratch, module::eq, true);
    }
    applyMixCharacter (scratch, c, amount, measures);
    dress = dressOfLane (scratch);
    dress.sound = mixCharacterId (c);
    return dress.isActive();
}

MasterSettings characterMaster (const MasterSettings& settings, MixCharacter c, float amount)
{
    MasterSettings s = settings;
    const float a = std::clamp (amount, 0.0f, 1.0f);
    const MasterTargets t = characterMasterTargets (c);
    struct Effect
    {
        bool& on;
        float& mix;
    };
    // The entries are references into the copy s, so the loop below writes the result directly.
    Effect effects[] = { { s.ageOn, s.ageMix }, { s.glueOn, s.glueMix }, { s.tapeOn, s.tapeMix } };
    for (int e = 0; e < 3; ++e)
    {
        const float target = targetOf (t, e);
        // A negative target means the character has no say over this effect.
        if (target < 0.0f)
            continue;
        // A running effect moves part of the way, up or down: from 0.2 towards 0.6 at amount 0.5
        // gives 0.4. One that is off starts from zero, whatever mix it had stored.
        if (effects[e].on)
            effects[e].mix += (target - effects[e].mix) * a;
        else
        {
            effects[e].mix = target * a;
            effects[e].on = effects[e].mix > 0.0f;
        }
    }
    return s;
}

LaneDress characterMasterDress (const MasterSettings& settings, MixCharacter c, float amount)
{
    const float a = std::clamp (amount, 0.0f, 1.0f);
    if (c == character::clean || c >= character::count)
        return {};
    const MasterTargets t = characterMasterTargets (c);
    Lane scratch;
    scratch.modules = emptyRack();
    const struct
    {
        int id;
        bool on;
        float mix;
        float SoundModules::*knob;
    } effects[] = {
        { module::age, settings.ageOn, settings.ageMix, &SoundModules::ageAmount },
        { module::glue, settings.glueOn, settings.glueMix, &SoundModules::glueAmount },
        { module::tape, settings.tapeOn, settings.tapeMix, &SoundModules::tapeAmount },
    };
    for (int e = 0; e < 3; ++e)
    {
        const float target = targetOf (t, e);
        if (target < 0.0f)
            continue;
        const float current = effects[e].on ? effects[e].mix : 0.0f;
        // Only a shortfall is added, as the dressing cannot lower a master effect: target 0.6 over
        // a current 0.2 at amount 0.5 gives 0.2. Results under 0.01 take no module.
        const float wanted = std::max (target - current, 0.0f) * a;
        if (wanted >= 0.01f)
        {
            insertModule (scratch, effects[e].id, true);
            scratch.modules.*(effects[e].knob) = wanted;
        }
    }
    LaneDress d = dressOfLane (scratch);
    d.sound = mixCharacterId (c);
    return d;
}

float toneTrimFromDb (float db) noexcept
{
    // The ends are 24 dB either way; +6 dB gives 0.625, and 0 dB gives the 0.5 that
    // applyMixCharacter sets.
    return std::clamp (db / 48.0f + 0.5f, 0.0f, 1.0f);
}
} // namespace dusker
