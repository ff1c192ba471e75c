/*
 * Turns a mix character and a lane group into the amounts of processing that lane should get, and
 * supplies what is needed to choose them: names, the character for a style, the group for a role,
 * and tone measurements. characterMoves begins with the MixMoves defaults, lets baseRow write the
 * values for the group, then has emphasis strengthen or replace some of them. The numbers in
 * baseRow are therefore often not the final ones: the hard kick's saturate of 0.35 leaves as 0.35
 * x 1.45 = 0.5075. Nothing is kept between calls.
 */
#include "mix/MixCharacters.h"
#include "core/GrooveStyle.h"
#include "core/StyleNames.h"
#include "mix/automix/BandSpectrum.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// One row of the name table: the id is the text matched by lookups, the label is for display.
struct CharacterName
{
    const char* id;
    const char* label;
};

// Rows must stay in the order of the character constants, since nameOf indexes by number and
// mixCharacterFromId returns the row index as the character.
constexpr CharacterName names[character::count] = {
    { "clean", "CLEAN MIX" }, { "hard", "HARD HITTING" }, { "dusty", "DUSTY" },
    { "crisp", "CRISP" },     { "crushed", "CRUSHED" },   { "dusker", "BOOM BAP" },
    { "vintage", "VINTAGE" }, { "lofiTape", "LO-FI TAPE" }, { "knock", "KNOCK" },
};

// The type is unsigned, so only the upper end needs a limit: 200 reads row 8.
const CharacterName& nameOf (MixCharacter c) { return names[std::min<int> (c, character::count - 1)]; }

using Field = float MixMoves::*;
// A pointer to a MixMoves member with the value for it, so that a row in baseRow names just the
// fields it changes.
struct Setting
{
    Field field;
    float value;
};

// Assigns rather than adds. Fields not listed keep their value, so two calls in a row combine and
// the later one wins where both name a field.
void apply (MixMoves& m, std::initializer_list<Setting> settings)
{
    for (const auto& s : settings)
        m.*(s.field) = s.value;
}

// g follows MixGroup: 0 kicks and toms, 1 snares and claps, 2 hats and cymbals, 3 percussion. The
// closing else of most cases accepts whatever number is left, so the range must be checked
// beforehand, as characterMoves does.
void baseRow (MixMoves& m, MixCharacter c, int g)
{
    using M = MixMoves;
    switch (c)
    {
        case character::hard:
            if (g == 0)
                apply (m, { { &M::punchAttack, 0.6f }, { &M::punchSustain, -0.2f }, { &M::glueAmount, 0.6f },
                            { &M::glueThresholdDb, -20.0f }, { &M::glueRatio, 4.0f }, { &M::glueReleaseMs, 100.0f },
                            { &M::saturate, 0.35f }, { &M::lowShelfDb, 3.0f }, { &M::highShelfDb, 1.0f } });
            else if (g == 1)
                apply (m, { { &M::punchAttack, 0.5f }, { &M::punchSustain, -0.1f }, { &M::glueAmount, 0.5f },
                            { &M::glueThresholdDb, -20.0f }, { &M::glueRatio, 3.5f }, { &M::saturate, 0.3f },
                            { &M::lowShelfDb, 1.0f }, { &M::highShelfDb, 2.0f } });
            else if (g == 2)
                apply (m, { { &M::punchAttack, 0.3f }, { &M::highShelfDb, 1.0f } });
            else
                apply (m, { { &M::punchAttack, 0.3f } });
            break;
        case character::dusty:
            if (g == 0)
                apply (m, { { &M::punchAttack, -0.2f }, { &M::saturate, 0.3f }, { &M::crunch, 0.2f },
                            { &M::lowShelfDb, 1.0f }, { &M::brightnessTarget, -30.0f } });
            else if (g == 1)
                apply (m, { { &M::punchAttack, -0.2f }, { &M::saturate, 0.3f }, { &M::crunch, 0.15f },
                            { &M::brightnessTarget, -15.0f } });
            else if (g == 2)
                apply (m, { { &M::saturate, 0.2f }, { &M::brightnessTarget, -3.0f } });
            else
                apply (m, { { &M::brightnessTarget, -4.0f } });
            break;
        case character::crisp:
            if (g == 0)
                apply (m, { { &M::punchAttack, 0.5f }, { &M::punchSustain, -0.4f }, { &M::lowShelfDb, -1.0f },
                            { &M::highShelfDb, 1.5f } });
            else if (g == 1)
                apply (m, { { &M::punchAttack, 0.5f }, { &M::punchSustain, -0.35f }, { &M::lowShelfDb, -2.0f },
                            { &M::highShelfDb, 3.0f } });
            else if (g == 2)
                apply (m, { { &M::punchAttack, 0.2f }, { &M::lowShelfDb, -2.0f }, { &M::highShelfDb, 2.5f } });
            else
                apply (m, { { &M::punchAttack, 0.3f }, { &M::lowShelfDb, -2.0f }, { &M::highShelfDb, 2.0f } });
            break;
        case character::crushed:
            if (g == 0)
                apply (m, { { &M::effect, 0.55f }, { &M::saturate, 0.35f }, { &M::crunch, 0.3f }, { &M::highShelfDb, -3.0f } });
            else if (g == 1)
                apply (m, { { &M::effect, 0.65f }, { &M::saturate, 0.3f }, { &M::crunch, 0.2f }, { &M::highShelfDb, -3.0f } });
            else if (g == 2)
                apply (m, { { &M::effect, 0.75f }, { &M::highShelfDb, -4.0f } });
            else
                apply (m, { { &M::effect, 0.6f }, { &M::highShelfDb, -2.0f } });
            break;
        case character::dusker:
            if (g == 0)
                apply (m, { { &M::punchAttack, 0.35f }, { &M::saturate, 0.4f }, { &M::boom, 0.45f }, { &M::lowShelfDb, 2.0f } });
            else if (g == 1)
                apply (m, { { &M::punchAttack, 0.3f }, { &M::saturate, 0.35f }, { &M::reverb, 0.2f }, { &M::lowShelfDb, 1.5f } });
            else if (g == 2)
                apply (m, { { &M::saturate, 0.2f } });
            else
                apply (m, { { &M::saturate, 0.15f } });
            break;
        case character::vintage:
            if (g == 0)
                apply (m, { { &M::punchAttack, -0.3f }, { &M::punchSustain, 0.2f }, { &M::tape, 0.5f },
                            { &M::lowShelfDb, 1.0f }, { &M::highShelfDb, -3.0f } });
            else if (g == 1)
                apply (m, { { &M::punchAttack, -0.3f }, { &M::punchSustain, 0.25f }, { &M::tape, 0.5f },
                            { &M::reverb, 0.08f }, { &M::highShelfDb, -3.0f } });
            else if (g == 2)
                apply (m, { { &M::tape, 0.4f }, { &M::reverb, 0.2f }, { &M::highShelfDb, -3.0f } });
            else
                apply (m, { { &M::reverb, 0.2f }, { &M::highShelfDb, -2.0f } });
            break;
        case character::lofiTape:
            // Kicks and snares share this row. The next test is a separate if, so a kick gets both
            // rows, while a snare gets this one alone.
            if (g <= 1)
                apply (m, { { &M::punchAttack, -0.45f }, { &M::punchSustain, 0.2f }, { &M::glueAmount, 0.5f },
                            { &M::glueThresholdDb, -22.0f }, { &M::glueAttackMs, 60.0f }, { &M::glueReleaseMs, 400.0f },
                            { &M::tape, 0.6f }, { &M::highShelfDb, -6.0f } });
            if (g == 0)
                apply (m, { { &M::lowShelfDb, 1.5f } });
            else if (g == 2)
                apply (m, { { &M::tape, 0.5f }, { &M::highShelfDb, -7.0f } });
            else if (g == 3)
                apply (m, { { &M::highShelfDb, -6.0f } });
            break;
        case character::knock:
            if (g == 0)
                apply (m, { { &M::punchAttack, 0.6f }, { &M::punchSustain, -0.4f }, { &M::saturate, 0.45f },
                            { &M::crunch, 0.35f }, { &M::boom, 0.5f }, { &M::lowShelfDb, 3.0f } });
            else if (g == 1)
                apply (m, { { &M::punchAttack, 0.6f }, { &M::punchSustain, -0.2f }, { &M::saturate, 0.4f },
                            { &M::highShelfDb, 2.0f } });
            else
                apply (m, { { &M::punchAttack, 0.3f } });
            break;
        default:
            break;
    }
}

// Must run once, after baseRow. The fields it multiplies default to 0, so scaling strengthens only
// moves the row has made: hard hats have no saturate and still have none afterwards. Negative
// values grow more negative, as with the vintage shelf going from -3 to -4.5 dB.
void emphasis (MixMoves& m, MixCharacter c, int g)
{
    switch (c)
    {
        case character::hard:
            m.punchAttack *= 1.1f;
            m.saturate *= 1.45f;
            m.glueAmount *= 1.2f;
            break;
        case character::dusty:
            m.saturate *= 1.35f;
            m.crunch *= 1.6f;
            // Only a real target is shifted. The default 1000 means no target, and lowering it by
            // 5 would give 995, which is under the 999 limit and would read as a target. For the
            // kick group -30 becomes -35.
            if (m.brightnessTarget < 999.0f)
            {
                m.brightnessTarget -= 5.0f;
                m.maxCutDb = 13.0f;
            }
            break;
        case character::crisp:
            // Starts the shelf lower than the default 6000 Hz, so the boost covers more of the
            // range; for snares it grows from 3 to 4.95 dB.
            m.highShelfHz = 3800.0f;
            m.highShelfDb *= 1.65f;
            m.punchAttack *= 1.25f;
            break;
        case character::crushed:
            // The limit matters for hats, where 0.75 x 1.4 = 1.05 is held at 1; snares reach 0.91
            // and stay below it.
            m.effect = std::min (m.effect * 1.4f, 1.0f);
            m.crunch *= 1.5f;
            break;
        case character::dusker:
            m.saturate *= 1.3f;
            m.boom *= 1.2f;
            break;
        case character::vintage:
            m.highShelfHz = 4200.0f;
            m.tape *= 1.5f;
            m.highShelfDb *= 1.5f;
            break;
        case character::lofiTape:
            // These lines set values instead of scaling them, so they override the row's tape,
            // shelf gains and attack, and percussion gets tape although its row has none. Of the
            // base row, the sustain and glue settings of kicks and snares come through unchanged.
            // To alter the others, edit them here.
            m.tape = 0.95f;
            m.chorus = 0.55f;
            m.highShelfDb = g == 2 ? -13.0f : -11.0f;
            m.highShelfHz = 2400.0f;
            m.punchAttack = -0.65f;
            m.lowShelfDb = -0.8f;
            break;
        case character::knock:
            // For kicks this takes the attack from 0.6 to 0.81, boom from 0.5 to 0.65 and crunch
            // from 0.35 to 0.49.
            m.punchAttack *= 1.35f;
            m.boom *= 1.3f;
            m.crunch *= 1.4f;
            break;
        default:
            break;
    }
}
} // namespace

juce::String mixCharacterId (MixCharacter c) { return nameOf (c).id; }
juce::String mixCharacterLabel (MixCharacter c) { return nameOf (c).label; }

MixCharacter mixCharacterFromId (const juce::String& id)
{
    // The match is case-sensitive. An unknown or empty id ends as clean, so the result does not
    // tell a caller whether the id was found.
    for (int i = 0; i < character::count; ++i)
        if (id == names[i].id)
            return (MixCharacter) i;
    return character::clean;
}

MixCharacter mixCharacterForStyle (std::optional<StyleKey> style)
{
    if (! style.has_value())
        return character::dusker;
    switch ((GrooveStyle) style->family)
    {
        case GrooveStyle::dusty:    return character::dusty;
        case GrooveStyle::laidBack:
        case GrooveStyle::jazzy:    return character::vintage;
        // One style in this family departs from the rest, and likewise in lofi below. The id is
        // wrapped in juce::String so that the text is compared.
        case GrooveStyle::hard:     return juce::String (styleId (*style)) == "grind" ? character::knock : character::hard;
        case GrooveStyle::lofi:     return juce::String (styleId (*style)) == "drunk" ? character::dusty : character::lofiTape;
        case GrooveStyle::trap:     return character::hard;
        case GrooveStyle::house:    return character::crisp;
        default:                    return character::dusker;
    }
}

MixGroup mixGroupFor (Role role, SoundKind kind) noexcept
{
    const auto k = (int) kind;
    // The range test comes first so that soundKindRow is asked only about kinds 1 to 50. A
    // loop-like sound belongs to no group whatever its role; a kind outside the range is judged by
    // role alone.
    if (k >= 1 && k <= 50 && (soundKindRow (kind).flags & kindflag::loopLike) != 0)
        return MixGroup::none;
    switch (role)
    {
        case Role::kick:
        case Role::tom:       return MixGroup::kickTom;
        case Role::snare:
        case Role::rim:
        case Role::clap:      return MixGroup::snareClap;
        case Role::closedHat:
        case Role::openHat:
        case Role::ride:
        case Role::crash:     return MixGroup::hatsCymbals;
        case Role::shaker:
        case Role::cowbell:
        case Role::perc:      return MixGroup::percussion;
        // As a number, none is 4, which characterMoves treats as out of range and answers with the
        // start values.
        default:              return MixGroup::none;
    }
}

ToneMeasures measureTone (const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    // An empty buffer returns the struct's defaults, such as a brightness of -20 dB, not a
    // measurement.
    if (buffer.getNumSamples() <= 0)
        return {};
    const auto powers = automix::bandPowers (buffer, sampleRate, 0, buffer.getNumSamples());
    const auto& centres = automix::bandCentres();
    // The tiny starting powers keep the divisions and logarithms finite. If all bands are zero,
    // both dB figures come out as 0, while the sub share and peak are 0 as well.
    double high = 1e-15, low = 1e-15, band = 1e-15, total = 1e-15, sub = 0.0;
    double bestPower = 0.0, bestCentre = 0.0;
    for (size_t b = 0; b < std::min (powers.size(), centres.size()); ++b)
    {
        const double p = powers[b], f = centres[b];
        (f >= 6000.0 ? high : low) += p;
        if (f >= 60.0 && f <= 250.0)
            band += p;
        total += p;
        if (f < 150.0)
            sub += p;
        // The strict comparison keeps the first of equally strong bands and never picks a band
        // without power.
        if (f >= 40.0 && f <= 200.0 && p > bestPower)
        {
            bestPower = p;
            bestCentre = f;
        }
    }
    ToneMeasures t;
    // Equal power above and below the split gives 0 dB; a hundred times more below gives -20 dB.
    t.brightnessDb = (float) (10.0 * std::log10 (high / low));
    t.lowBandDb = (float) (10.0 * std::log10 (band / total));
    t.subShare = (float) (sub / total);
    // The peak is reported only when over a quarter of the power lies under 150 Hz; at a share of
    // 0.2 it is 0 even if a strongest band was found. Its precision is that of the band centres.
    t.lowPeakHz = t.subShare > 0.25f ? (float) bestCentre : 0.0f;
    return t;
}

MixMoves characterMoves (MixCharacter c, int group) noexcept
{
    MixMoves m;
    // Must stand before baseRow, whose closing else would otherwise handle a group of 4 as
    // percussion.
    if (c == character::clean || c >= character::count || group < 0 || group > 3)
        return m;
    baseRow (m, c, group);
    emphasis (m, c, group);
    return m;
}

// The values are age, glue and tape in that order. Crushed, for example, aims age at 0.55 and glue
// at 0.6 and leaves tape alone; clean takes the default, where all three are negative.
MasterTargets characterMasterTargets (MixCharacter c) noexcept
{
    switch (c)
    {
        case character::hard:     return { -1.0f, 0.6f, 0.2f };
        case character::dusty:    return { 0.7f, 0.4f, 0.4f };
        case character::crisp:    return { -1.0f, 0.3f, 0.1f };
        case character::crushed:  return { 0.55f, 0.6f, -1.0f };
        case character::dusker:   return { 0.2f, 0.5f, 0.35f };
        case character::vintage:  return { -1.0f, 0.3f, 0.85f };
        case character::lofiTape: return { 0.65f, 0.65f, 1.0f };
        case character::knock:    return { -1.0f, 0.4f, 0.3f };
        default:                  return {};
    }
}
} // namespace dusker
