/*
 * Converts module racks, dressings and EQs between their records and the properties of value
 * trees. Tables pair a key with a pointer to its member, and the rack writer, its readers and the
 * prefix copy work from them, so one entry names a knob for all of them. Some default values are
 * left out on writing, which makes the reader's fallbacks part of the saved form. Ranges are
 * applied on reading, not on writing.
 */
#include "core/ModuleTree.h"
#include "core/SessionIds.h"
#include "core/SessionValues.h"
#include <optional>

namespace dusker
{
namespace
{
using namespace sessionvalue;

// One saved float: its key and the member it lives in. Reading holds each such value within 0..1,
// so a member with another range cannot join these tables as they stand.
struct Knob
{
    juce::Identifier key;
    float SoundModules::*field;
};

// Written always, in this order.
const std::vector<Knob>& alwaysKnobs()
{
    static const std::vector<Knob> knobs {
        { "satTone", &SoundModules::satTone }, { "satBias", &SoundModules::satBias },
        { "satCrunch", &SoundModules::satCrunch }, { "satMix", &SoundModules::satMix },
        { "boomDecay", &SoundModules::boomDecay }, { "boomDrive", &SoundModules::boomDrive },
        { "boomFocus", &SoundModules::boomFocus }, { "boomMix", &SoundModules::boomMix },
        { "chorusRate", &SoundModules::chorusRate }, { "chorusDepth", &SoundModules::chorusDepth },
        { "chorusDelay", &SoundModules::chorusDelay }, { "chorusFeedback", &SoundModules::chorusFeedback },
        { "chorusWidth", &SoundModules::chorusWidth }, { "chorusMix", &SoundModules::chorusMix },
        { "pitchShift", &SoundModules::pitchShift }, { "pitchFine", &SoundModules::pitchFine },
        { "pitchGrain", &SoundModules::pitchGrain }, { "pitchDelay", &SoundModules::pitchDelay },
        { "pitchFeedback", &SoundModules::pitchFeedback }, { "pitchMix", &SoundModules::pitchMix },
        { "effectRate", &SoundModules::effectRate }, { "effectDepth", &SoundModules::effectDepth },
        { "effectFeedback", &SoundModules::effectFeedback }, { "effectTone", &SoundModules::effectTone },
        { "reverbCut", &SoundModules::reverbCut }, { "ageAmount", &SoundModules::ageAmount },
        { "glueAmount", &SoundModules::glueAmount }, { "tapeAmount", &SoundModules::tapeAmount },
        { "limitAmount", &SoundModules::limitAmount },
    };
    return knobs;
}

// Written only when they differ from the rack default, in this order.
const std::vector<Knob>& changedKnobs()
{
    // Leaving a knob out relies on the reader falling back to the record it is given: only a
    // record that starts at the rack default gets the omitted value back.
    static const std::vector<Knob> knobs {
        { "limitCeiling", &SoundModules::limitCeiling }, { "limitDrive", &SoundModules::limitDrive },
        { "toneLow", &SoundModules::toneLow }, { "toneLowFreq", &SoundModules::toneLowFreq },
        { "toneHigh", &SoundModules::toneHigh }, { "toneHighFreq", &SoundModules::toneHighFreq },
        { "toneTrim", &SoundModules::toneTrim }, { "punchAttack", &SoundModules::punchAttack },
        { "punchSustain", &SoundModules::punchSustain }, { "glueThreshold", &SoundModules::glueThreshold },
        { "glueRatio", &SoundModules::glueRatio }, { "glueAttack", &SoundModules::glueAttack },
        { "glueRelease", &SoundModules::glueRelease }, { "glueMakeup", &SoundModules::glueMakeup },
        { "tapeSpeed", &SoundModules::tapeSpeed }, { "tapeDrive", &SoundModules::tapeDrive },
        { "tapeBias", &SoundModules::tapeBias }, { "tapeWobble", &SoundModules::tapeWobble },
        { "tapeHiss", &SoundModules::tapeHiss }, { "limitStyle", &SoundModules::limitStyle },
        { "limitRelease", &SoundModules::limitRelease }, { "ageMode", &SoundModules::ageMode },
        { "ageBits", &SoundModules::ageBits }, { "ageRate", &SoundModules::ageRate },
        { "ageDust", &SoundModules::ageDust }, { "ageWear", &SoundModules::ageWear },
    };
    return knobs;
}

// copyModuleKnobs does not visit this list: the prefix "boom" copies boomDecay, boomDrive,
// boomFocus and boomMix but leaves boomAmount and boomTune as they were.
const std::vector<Knob>& singleKnobs()
{
    static const std::vector<Knob> knobs {
        { "boomAmount", &SoundModules::boomAmount }, { "boomTune", &SoundModules::boomTune },
        { "effectAmount", &SoundModules::effectAmount }, { "effectMix", &SoundModules::effectMix },
    };
    return knobs;
}

const juce::Identifier effectModeKey { "effectMode" };

// A saved switch; fallback is what it reads as when its key is absent, whatever the record held
// before.
struct Flag
{
    juce::Identifier key;
    bool SoundModules::*field;
    bool fallback;
};

// The seven flags written always, then the seven written only when set.
const std::vector<Flag>& flags()
{
    // The position in this list decides what is written: from index 7 (ageOn) on, a false flag is
    // omitted, so its fallback must stay false or it would come back as set.
    static const std::vector<Flag> list {
        { "eqOn", &SoundModules::eqOn, true }, { "saturationOn", &SoundModules::saturationOn, true },
        { "reverbOn", &SoundModules::reverbOn, true }, { "boomOn", &SoundModules::boomOn, false },
        { "effectsOn", &SoundModules::effectsOn, false }, { "chorusOn", &SoundModules::chorusOn, false },
        { "pitchOn", &SoundModules::pitchOn, false }, { "ageOn", &SoundModules::ageOn, false },
        { "glueOn", &SoundModules::glueOn, false }, { "tapeOn", &SoundModules::tapeOn, false },
        { "limitOn", &SoundModules::limitOn, false }, { "toneOn", &SoundModules::toneOn, false },
        { "punchOn", &SoundModules::punchOn, false }, { "soundOn", &SoundModules::soundOn, false },
    };
    return list;
}
constexpr size_t alwaysWrittenFlags = 7;

// The mask is saved in two parts, split at bit 11. Ids 0 and 12 give 4097, saved as a low part of
// 1 and a high part of 2, and read back as 1 | (2 << 11) = 4097.
constexpr std::int32_t lowMaskBits = 2047; // modules 0..10
constexpr int highMaskShift = 11;

// One character per seat: a digit for ids 0..9, a letter from 'A' for 10 and up (12 gives 'C') and
// '-' for a seat without a valid id. A rack with no valid seat gives an empty text, which the
// writer leaves out.
juce::String seatText (const SoundModules& m)
{
    juce::String text;
    bool anyFilled = false;
    for (auto seat : m.slots)
    {
        if (seat >= 128 || ! module::isValidId (seat))
        {
            text << '-';
            continue;
        }
        anyFilled = true;
        text << (seat < 10 ? static_cast<char> ('0' + seat) : static_cast<char> ('A' + seat - 10));
    }
    return anyFilled ? text : juce::String();
}

// The seats of an "fxs" text, or nothing when the text is malformed.
std::optional<std::array<std::uint8_t, module::seatCount>> parseSeats (const juce::String& text)
{
    // A text one character short is accepted too; the loop then does not reach the last seat,
    // which stays empty.
    if (text.length() != module::seatCount && text.length() != module::seatCount - 1)
        return std::nullopt;

    std::array<std::uint8_t, module::seatCount> seats;
    seats.fill (module::emptySeat);
    std::uint32_t seen = 0;
    for (int i = 0; i < text.length(); ++i)
    {
        const auto c = text[i];
        if (c == '-')
            continue;
        int id = -1;
        if (c >= '0' && c <= '9')
            id = c - '0';
        else if (c >= 'A' && c <= 'Z')
            id = c - 'A' + 10;
        // Validity is tested first so that the shift stays in range; a character other than '-', a
        // digit or a capital leaves id at -1. A repeated id refuses the whole text, whereas
        // moduleSlots keeps the first of two.
        if (! module::isValidId (id) || (seen & (1u << id)) != 0)
            return std::nullopt;
        seen |= 1u << id;
        seats[(size_t) i] = static_cast<std::uint8_t> (id);
    }
    return seats;
}

juce::Identifier dressPeakKey (const char* stem, int peak)
{
    return juce::String (stem) + juce::String (peak);
}
} // namespace

juce::ValueTree writeSoundModules (const SoundModules& m)
{
    juce::ValueTree node (ids::soundModulesType);
    // A negative mask is saved whole: masking -1 would turn it into 2047, a recorded rack with
    // modules 0..10 inserted.
    node.setProperty (ids::insertedMask, m.insertedMask < 0 ? m.insertedMask : (m.insertedMask & lowMaskBits), nullptr);
    // Only a mask with a bit from 11 up reaches 2048, so other racks, unrecorded ones included,
    // get no high part.
    if (m.insertedMask >= (1 << highMaskShift))
        node.setProperty (ids::insertedHi, m.insertedMask >> highMaskShift, nullptr);

    const auto& flagList = flags();
    for (size_t i = 0; i < flagList.size(); ++i)
        if (i < alwaysWrittenFlags || m.*(flagList[i].field))
            node.setProperty (flagList[i].key, m.*(flagList[i].field), nullptr);

    for (const auto& knob : alwaysKnobs())
        node.setProperty (knob.key, (double) (m.*(knob.field)), nullptr);

    const SoundModules rackDefault;
    for (const auto& knob : changedKnobs())
        if (! (m.*(knob.field) == rackDefault.*(knob.field)))
            node.setProperty (knob.key, (double) (m.*(knob.field)), nullptr);

    for (const auto& knob : singleKnobs())
        node.setProperty (knob.key, (double) (m.*(knob.field)), nullptr);
    node.setProperty (effectModeKey, m.effectMode, nullptr);

    const auto seats = seatText (m);
    if (seats.isNotEmpty())
        node.setProperty (ids::fxs, seats, nullptr);
    return node;
}

namespace
{
// The values come from a lookup of their key, absent as nullptr: the node's properties, or
// attributes read straight from the text.
template <typename Lookup>
void readModulesFrom (const Lookup& value, SoundModules& m)
{
    // A low part over 2047 is held at 2047, not masked, and so reads as all of modules 0..10;
    // higher ids come only through insertedHi.
    m.insertedMask = clampedInt (readInt (value (ids::insertedMask), module::notRecorded), -1, lowMaskBits);
    if (m.insertedMask >= 0)
        m.insertedMask |= clampedInt (readInt (value (ids::insertedHi), 0), 0, 7) << highMaskShift;

    // An absent flag takes the table's fallback, while an absent knob below keeps what the record
    // held.
    for (const auto& flag : flags())
        m.*(flag.field) = readBool (value (flag.key), flag.fallback);

    for (const auto* list : { &alwaysKnobs(), &changedKnobs(), &singleKnobs() })
        for (const auto& knob : *list)
        {
            const auto fallback = m.*(knob.field);
            m.*(knob.field) = clampedFloat (readDouble (value (knob.key), fallback), 0.0, 1.0, fallback);
        }

    m.effectMode = clampedInt (readInt (value (effectModeKey), 0), 0, maxEffectMode);

    const auto seatsText = readText (value (ids::fxs));
    // A text that parseSeats refuses leaves the slots untouched, so a record that is read into
    // again keeps its earlier seating.
    if (const auto seats = parseSeats (seatsText))
        m.slots = *seats;
}
} // namespace

void readSoundModules (const juce::ValueTree& node, SoundModules& m)
{
    readModulesFrom ([&node] (const juce::Identifier& key) { return node.getPropertyPointer (key); }, m);
}

void readSoundModules (const treexml::Attributes& attributes, SoundModules& m)
{
    readModulesFrom (treexml::AttributeLookup (attributes), m);
}

void copyModuleKnobs (const SoundModules& from, SoundModules& to, const juce::String& prefix)
{
    // Every key starts with the empty text, so without this return an empty prefix would copy both
    // lists whole.
    if (prefix.isEmpty())
        return;
    // The prefix "tape" copies tapeAmount from the first list and tapeSpeed, tapeDrive, tapeBias,
    // tapeWobble and tapeHiss from the second. Flags, the mask, the seats and effectMode are not
    // touched, and the match is case-sensitive.
    for (const auto* list : { &alwaysKnobs(), &changedKnobs() })
        for (const auto& knob : *list)
            if (knob.key.toString().startsWith (prefix))
                to.*(knob.field) = from.*(knob.field);
}

// Puts the EQ straight on the given node, beside the dressing's own properties. The cut keys are
// the ones writeLaneEq uses, but the peaks are numbered 0 and 1 instead of 1 and 2, so each form
// needs its own reader.
void writeDressEq (const LaneEQ& eq, juce::ValueTree& node)
{
    node.setProperty (ids::cutLo, (double) eq.cutLo, nullptr);
    node.setProperty (ids::cutHi, (double) eq.cutHi, nullptr);
    node.setProperty (ids::cutLoSlope, eq.cutLoSlope, nullptr);
    node.setProperty (ids::cutHiSlope, eq.cutHiSlope, nullptr);
    for (int peak = 0; peak < 2; ++peak)
    {
        node.setProperty (dressPeakKey ("peakF", peak), (double) eq.peakF[(size_t) peak], nullptr);
        node.setProperty (dressPeakKey ("peakG", peak), (double) eq.peakG[(size_t) peak], nullptr);
        node.setProperty (dressPeakKey ("peakQ", peak), (double) eq.peakQ[(size_t) peak], nullptr);
    }
}

LaneEQ readDressEq (const juce::ValueTree& node)
{
    LaneEQ eq;
    eq.cutLo = readFloat (node, ids::cutLo, 0.0f, 0.0, 1.0);
    eq.cutHi = readFloat (node, ids::cutHi, 0.0f, 0.0, 1.0);
    eq.cutLoSlope = readInt32 (node, ids::cutLoSlope, 2, eqlimit::minSlope, eqlimit::maxSlope);
    eq.cutHiSlope = readInt32 (node, ids::cutHiSlope, 2, eqlimit::minSlope, eqlimit::maxSlope);
    for (size_t peak = 0; peak < 2; ++peak)
    {
        eq.peakF[peak] = readFloat (node, dressPeakKey ("peakF", (int) peak), eq.peakF[peak], 0.0, 1.0);
        // Gain has a fixed fallback of 0 and a range on both sides of it; frequency and Q fall
        // back to what a new LaneEQ holds.
        eq.peakG[peak] = readFloat (node, dressPeakKey ("peakG", (int) peak), 0.0f,
                                    -eqlimit::maxPeakGain, eqlimit::maxPeakGain);
        eq.peakQ[peak] = readFloat (node, dressPeakKey ("peakQ", (int) peak), eq.peakQ[peak]);
    }
    return eq;
}

void writeLaneEq (const LaneEQ& eq, juce::ValueTree& node)
{
    node.setProperty (ids::cutLo, (double) eq.cutLo, nullptr);
    node.setProperty (ids::cutHi, (double) eq.cutHi, nullptr);
    node.setProperty (ids::cutLoSlope, eq.cutLoSlope, nullptr);
    node.setProperty (ids::cutHiSlope, eq.cutHiSlope, nullptr);
    node.setProperty (ids::peakF1, (double) eq.peakF[0], nullptr);
    node.setProperty (ids::peakG1, (double) eq.peakG[0], nullptr);
    node.setProperty (ids::peakQ1, (double) eq.peakQ[0], nullptr);
    node.setProperty (ids::peakF2, (double) eq.peakF[1], nullptr);
    node.setProperty (ids::peakG2, (double) eq.peakG[1], nullptr);
    node.setProperty (ids::peakQ2, (double) eq.peakQ[1], nullptr);
}

// Both cuts share one fallback slope and one range, picked by the caller, where readDressEq falls
// back to 2.
LaneEQ readLaneEq (const juce::ValueTree& node, std::int32_t fallbackSlope, std::int32_t minSlope, std::int32_t maxSlope)
{
    const LaneEQ defaults;
    LaneEQ eq;
    eq.cutLo = readFloat (node, ids::cutLo, defaults.cutLo);
    eq.cutHi = readFloat (node, ids::cutHi, defaults.cutHi);
    eq.cutLoSlope = readInt32 (node, ids::cutLoSlope, fallbackSlope, minSlope, maxSlope);
    eq.cutHiSlope = readInt32 (node, ids::cutHiSlope, fallbackSlope, minSlope, maxSlope);
    eq.peakF[0] = readFloat (node, ids::peakF1, defaults.peakF[0]);
    eq.peakG[0] = readFloat (node, ids::peakG1, defaults.peakG[0]);
    eq.peakQ[0] = readFloat (node, ids::peakQ1, defaults.peakQ[0]);
    eq.peakF[1] = readFloat (node, ids::peakF2, defaults.peakF[1]);
    eq.peakG[1] = readFloat (node, ids::peakG2, defaults.peakG[1]);
    eq.peakQ[1] = readFloat (node, ids::peakQ2, defaults.peakQ[1]);
    return eq;
}

juce::ValueTree writeDress (const LaneDress& dress)
{
    juce::ValueTree node (ids::dressType);
    if (dress.sound.isNotEmpty())
        node.setProperty (ids::sound, dress.sound, nullptr);
    node.setProperty (ids::saturate, (double) dress.saturate, nullptr);
    node.setProperty (ids::dust, (double) dress.dust, nullptr);
    node.setProperty (ids::reverb, (double) dress.reverb, nullptr);
    // An absent mix reads as 1.0, so a value just below full may be left out: 0.99995 comes back
    // as 1.0.
    if (dress.mix < 0.9999f)
        node.setProperty (ids::mix, (double) dress.mix, nullptr);
    writeDressEq (dress.eq, node);
    node.appendChild (writeSoundModules (dress.modules), nullptr);
    return node;
}

LaneDress readDress (const juce::ValueTree& node)
{
    LaneDress dress;
    if (! node.isValid())
        return dress;
    dress.sound = readText (node, ids::sound);
    dress.saturate = readFloat (node, ids::saturate, 0.0f, 0.0, 1.0);
    dress.dust = readFloat (node, ids::dust, 0.0f, 0.0, 1.0);
    dress.reverb = readFloat (node, ids::reverb, 0.0f, 0.0, 1.0);
    dress.mix = readFloat (node, ids::mix, 1.0f, 0.0, 1.0);
    dress.eq = readDressEq (node);

    const auto modules = node.getChildWithName (ids::soundModulesType);
    if (modules.isValid())
    {
        readSoundModules (modules, dress.modules);
        // A dressing does not keep the unrecorded state: -1 becomes 0, so that no module counts as
        // inserted instead of ids 0..6. This must follow the read, which sets the mask. Without a
        // rack child the modules stay as LaneDress made them.
        dress.modules.insertedMask = juce::jmax (0, dress.modules.insertedMask);
    }
    return dress;
}
} // namespace dusker
