/*
 * Converts mix presets between memory, JSON and lanes, and builds the preset for a mix character.
 * Racks are put on the lanes of a temporary SessionState and go through the session writer and
 * reader, so the JSON holds them as one XML string beside the plain fields. Reading reverses this
 * and checks types and ranges on the way. Character presets are made by dressing one lane for each
 * role and keeping its rack.
 */
#include "mix/MixPreset.h"
#include "core/LaneRack.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "core/OutsideJson.h"
#include "mix/CharacterApply.h"
#include "mix/RackEdits.h"
#include "mix/automix/LowCut.h"
#include "core/LaneFactory.h"
#include "core/TreeXml.h"
#include "core/XmlText.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace dusker::mixpreset
{
namespace
{
struct MasterEffect
{
    const char* key;
    bool MasterSettings::*on;
    float MasterSettings::*mix;
};

// toJson and fromJson both walk this table, so a new row is written and read at once. The keys are
// part of the stored format: after a rename, older presets would fall back to the default for that
// effect.
constexpr MasterEffect masterEffects[] = {
    { "age", &MasterSettings::ageOn, &MasterSettings::ageMix },
    { "glue", &MasterSettings::glueOn, &MasterSettings::glueMix },
    { "tape", &MasterSettings::tapeOn, &MasterSettings::tapeMix },
    { "room", &MasterSettings::reverbOn, &MasterSettings::reverbMix },
    { "limit", &MasterSettings::limiterOn, &MasterSettings::limiterMix },
};

// Numbers from a shared file: out-of-range values must not reach an integer conversion.
double numberOr (const juce::var& v, double fallback, double lowest, double highest)
{
    if (! (v.isInt() || v.isInt64() || v.isDouble()))
        return fallback;
    const auto d = (double) v;
    // The finite test is needed because std::clamp passes NaN through. A colour of 12 becomes 7,
    // while text or a boolean gives the fallback.
    return std::isfinite (d) ? std::clamp (d, lowest, highest) : fallback;
}
} // namespace

Rack rackOfLane (const Lane& lane)
{
    // The order must match Rack's members; saturate, dust and reverb are all floats, so a swap
    // would still compile.
    return { lane.modules, lane.eq, lane.saturate, lane.dust, lane.reverb, lane.dress };
}

void applyRack (Lane& lane, const Rack& rack)
{
    lane.modules = rack.modules;
    lane.eq = rack.eq;
    lane.saturate = rack.saturate;
    lane.dust = rack.dust;
    lane.reverb = rack.reverb;
    lane.dress = rack.dress;
}

juce::String makeUserId (const juce::String& storeId) { return userPrefix + storeId; }
bool isUserId (const juce::String& id) { return id.startsWith (userPrefix); }
juce::String userIdPart (const juce::String& id)
{
    return isUserId (id) ? id.substring ((int) std::strlen (userPrefix)) : juce::String();
}

juce::String Preset::choiceId() const
{
    return characterId.isNotEmpty() ? characterId : makeUserId (id);
}

juce::String racksText (const Preset& preset)
{
    SessionState state;
    // Empties the list so that only the preset's own lanes are written.
    state.pattern.lanes.clear();
    for (const auto& entry : preset.racks)
    {
        Lane lane = makeLane (entry.role);
        applyRack (lane, entry.rack);
        state.pattern.lanes.push_back (std::move (lane));
    }
    applyRack (state.pattern.master, preset.masterRack);
    const auto xml = writeSession (state).createXml();
    return xml != nullptr ? xml->toString (juce::XmlElement::TextFormat().singleLine()) : juce::String();
}

bool readRacks (const juce::String& text, Preset& preset)
{
    // The text comes from a file that other programs may have written: check its shape
    // before the recursive parser sees it.
    const auto xml = parseXmlText (text);
    if (xml == nullptr)
        return false;
    SessionState state;
    // Nothing in preset changes until the text has parsed and read as a session, so a failure
    // leaves its racks as they were.
    if (! readSession (treexml::read (*xml), state))
        return false;
    preset.racks.clear();
    for (const auto& lane : state.pattern.lanes)
        preset.racks.push_back ({ lane.role, rackOfLane (lane) });
    preset.masterRack = rackOfLane (state.pattern.master);
    return true;
}

juce::var Preset::toJson() const
{
    auto* o = new juce::DynamicObject();
    // Takes hold of the reference-counted object at once, so it is released with the result.
    juce::var result (o);
    o->setProperty ("id", id);
    o->setProperty ("name", name);
    o->setProperty ("colour", colour);
    o->setProperty ("created", created);
    // Without a base the amount is left out too, and fromJson then reads back an empty base and
    // 0.7.
    if (base.isNotEmpty())
    {
        o->setProperty ("base", base);
        o->setProperty ("baseAmount", baseAmount);
    }
    auto* m = new juce::DynamicObject();
    for (const auto& e : masterEffects)
    {
        auto* effect = new juce::DynamicObject();
        effect->setProperty ("on", master.*(e.on));
        effect->setProperty ("mix", master.*(e.mix));
        m->setProperty (e.key, juce::var (effect));
    }
    o->setProperty ("master", juce::var (m));
    o->setProperty ("racks", racksText (*this));
    return result;
}

bool Preset::fromJson (const juce::var& value, Preset& out)
{
    if (! value.isObject())
        return false;
    const auto& idValue = value["id"];
    const auto& nameValue = value["name"];
    if (! idValue.isString() || ! nameValue.isString() || idValue.toString().isEmpty() || nameValue.toString().isEmpty())
        return false;
    out.id = idValue.toString();
    out.name = nameValue.toString();
    out.colour = (std::int32_t) numberOr (value["colour"], 0.0, 0.0, 7.0);
    out.created = jsonInt64 (value["created"]);
    out.base = value["base"].isString() ? value["base"].toString() : juce::String();
    out.baseAmount = (float) numberOr (value["baseAmount"], 0.7, 0.0, 1.0);
    // Begins from the defaults, so an effect or property missing from the JSON keeps its default
    // value.
    out.master = {};
    const auto& master = value["master"];
    for (const auto& e : masterEffects)
    {
        const auto& effect = master[e.key];
        if (! effect.isObject())
            continue;
        if (effect.hasProperty ("on"))
            out.master.*(e.on) = (bool) effect["on"];
        if (effect.hasProperty ("mix"))
            out.master.*(e.mix) = (float) numberOr (effect["mix"], out.master.*(e.mix), 0.0, 1.0);
    }
    // The racks are read last, so out is already partly overwritten when this returns false; use
    // it only after true.
    return value["racks"].isString() && readRacks (value["racks"].toString(), out);
}

Preset presetForCharacter (MixCharacter c)
{
    Preset p;
    p.characterId = mixCharacterId (c);
    p.name = mixCharacterLabel (c);
    p.baseAmount = 0.7f;
    // There is no sound to measure here, so the character is applied against the default tone
    // measures.
    const ToneMeasures neutralMeasures;
    for (int r = (int) Role::kick; r <= (int) Role::fx; ++r)
    {
        const auto role = (Role) r;
        const Lane lane = makeLane (role);
        LaneDress dress;
        const float cut = lowCutFor (role, 0);
        if (cut > 0.0f)
        {
            // A lane with an empty rack holds just the low cut, so the dress taken from it
            // contains nothing else before the character's moves are applied.
            Lane scratch;
            scratch.role = role;
            scratch.modules = emptyRack();
            scratch.eq.cutLo = lowCutPosition (cut);
            scratch.eq.cutLoSlope = role == Role::kick || role == Role::tom ? 1 : 2;
            insertModule (scratch, module::eq, true);
            dress = dressOfLane (scratch);
        }
        applyCharacterToDress (lane, dress, c, 0.7f, neutralMeasures);
        // A new lane rather than the one from makeLane, so the rack holds only what the dress
        // brought.
        Lane fresh;
        fresh.role = role;
        fresh.modules = dress.modules;
        fresh.eq = dress.eq;
        fresh.saturate = dress.saturate;
        fresh.dust = dress.dust;
        fresh.reverb = dress.reverb;
        p.racks.push_back ({ role, rackOfLane (fresh) });
    }
    MasterSettings start;
    // The limiter is not touched here and enters characterMaster with its default settings.
    start.ageOn = start.glueOn = start.tapeOn = start.reverbOn = false;
    start.ageMix = start.glueMix = start.tapeMix = start.reverbMix = 0.0f;
    p.master = characterMaster (start, c, 0.7f);
    // Turned off after characterMaster, so the preset leaves the master reverb off whatever that
    // call returns.
    p.master.reverbOn = false;
    p.master.reverbMix = 0.0f;
    return p;
}
} // namespace dusker::mixpreset
