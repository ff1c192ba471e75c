// Capturing the user's mix as a preset, putting a preset on a beat or a lane, switching
// presets off, and telling whether a preset is what the beat holds now.
#include "core/LaneRack.h"
#include "core/InsertedModules.h"
#include "mix/MixPreset.h"
#include "mix/RackEdits.h"
#include "mix/automix/LaneDressHash.h"
#include "core/LaneFactory.h"
#include "core/ModuleSlots.h"

namespace dusker::mixpreset
{
namespace
{
// Applying a preset passes withLimiter as false, so the limiter's switch and mix stay as the user
// set them; capture passes true, so a stored preset still records them.
void copyEffects (MasterSettings& to, const MasterSettings& from, bool withLimiter)
{
    to.ageOn = from.ageOn;
    to.ageMix = from.ageMix;
    to.glueOn = from.glueOn;
    to.glueMix = from.glueMix;
    to.tapeOn = from.tapeOn;
    to.tapeMix = from.tapeMix;
    to.reverbOn = from.reverbOn;
    to.reverbMix = from.reverbMix;
    if (withLimiter)
    {
        to.limiterOn = from.limiterOn;
        to.limiterMix = from.limiterMix;
    }
}

// Answers -1 when no seat holds the id. The seats come from moduleSlots, the order in force, not
// from the raw slots field.
int seatOf (const SoundModules& m, int id)
{
    const auto seats = moduleSlots (m);
    for (int s = 0; s < module::seatCount; ++s)
        if (seats[(size_t) s] == id)
            return s;
    return -1;
}

// The mask holds one bit for each module id, so id 3 is tested with 1 << 3 = 8.
bool hasModule (const Lane& lane, int id) { return (insertedModules (lane) & (1 << id)) != 0; }

void applyToMaster (const Preset& preset, Lane& master, MasterSettings& settings)
{
    SoundModules& m = master.modules;
    // m refers to the live rack, which applyRack may overwrite below, so the limiter's knobs,
    // presence and seat have to be copied out before either branch runs.
    const float ceiling = m.limitCeiling, drive = m.limitDrive, style = m.limitStyle, release = m.limitRelease;
    const bool hadLimit = hasModule (master, module::limit);
    const int limitSeat = hadLimit ? seatOf (m, module::limit) : -1;

    if (preset.characterId.isNotEmpty())
    {
        // A factory preset resets the detail of the master's age, glue and tape and makes
        // sure they are in the rack; their amounts are the master settings' mixes.
        const SoundModules d = makeMasterLane().modules;
        m.glueThreshold = d.glueThreshold;
        m.glueRatio = d.glueRatio;
        m.glueAttack = d.glueAttack;
        m.glueRelease = d.glueRelease;
        m.glueMakeup = d.glueMakeup;
        m.tapeSpeed = d.tapeSpeed;
        m.tapeDrive = d.tapeDrive;
        m.tapeBias = d.tapeBias;
        m.tapeWobble = d.tapeWobble;
        m.tapeHiss = d.tapeHiss;
        m.ageMode = d.ageMode;
        m.ageBits = d.ageBits;
        m.ageRate = d.ageRate;
        m.ageDust = d.ageDust;
        m.ageWear = d.ageWear;
        // Free seats are counted again for each id, since an insertion can use one up. When seats
        // run short, the order age, glue, tape decides which module gets in.
        for (int id : { module::age, module::glue, module::tape })
            if (! hasModule (master, id) && freeSeats (m, insertedModules (master)) > 0)
                insertModule (master, id, true);
    }
    else
        applyRack (master, preset.masterRack);

    master.dress = LaneDress();
    insertModule (master, module::sound, false);

    // The limiter belongs to the user: a preset neither removes it nor changes its knobs.
    m.limitCeiling = ceiling;
    m.limitDrive = drive;
    m.limitStyle = style;
    m.limitRelease = release;
    if (hadLimit && ! hasModule (master, module::limit))
    {
        insertModule (master, module::limit, true);
        // The fresh insertion may land in another seat. moveModule swaps, so a limiter that was in
        // seat 2 and came back in seat 5 returns to 2, and the module found there goes to 5.
        if (limitSeat >= 0)
            moveModule (m, module::limit, limitSeat);
    }

    copyEffects (settings, preset.master, false);
    master.assist.modulesOn = 0;
    master.assist.dressHash = 0;
}
} // namespace

// Looks for a rack saved for the lane's exact role first, then for one from the same mix group.
// Each false return comes before the first write, so a refused lane is left untouched.
bool Preset::applyToLane (Lane& lane) const
{
    if (lane.fxOff || lane.locked || lane.lockSound || lane.role == Role::ambiance)
        return false;
    const Rack* rack = nullptr;
    for (const auto& entry : racks)
        if (entry.role == lane.role)
        {
            rack = &entry.rack;
            break;
        }
    if (rack == nullptr)
    {
        // The lane's group may depend on the kind of sound heard in it, while a preset entry knows
        // only its role, hence SoundKind::unknown below. MixGroup::none has to be refused here, or
        // the lane would match any entry that has no group either.
        const auto group = mixGroupFor (lane.role, lane.heardKind);
        if (group == MixGroup::none)
            return false;
        for (const auto& entry : racks)
            if (mixGroupFor (entry.role, SoundKind::unknown) == group)
            {
                rack = &entry.rack;
                break;
            }
        if (rack == nullptr)
            return false;
    }

    // Level and pan are put back after applyRack, so the balance between lanes survives whatever
    // the rack carries.
    const float level = lane.level, pan = lane.pan;
    applyRack (lane, *rack);
    lane.level = level;
    lane.pan = pan;
    lane.dress = LaneDress();
    insertModule (lane, module::sound, false);
    lane.assist.modulesOn = 0;
    lane.assist.flagA = false;
    // The hash is taken last because it is computed from the lane and its assist: taken any
    // earlier, it would describe a state that the lines above still change.
    lane.assist.dressHash = lane.assist.flagB ? (std::int32_t) laneDressHash (lane, lane.assist) : 0;
    return true;
}

// Returns how many lanes took a rack; the master is not counted. With the master's fxOff set, its
// rack and the settings are left alone, but the choice is still recorded.
int Preset::applyTo (PatternModel& pattern, MasterSettings& settings) const
{
    int count = 0;
    for (auto& lane : pattern.lanes)
        if (applyToLane (lane))
            ++count;
    if (! pattern.master.fxOff)
        applyToMaster (*this, pattern.master, settings);

    auto& choice = pattern.master.assist;
    const bool factory = characterId.isNotEmpty();
    choice.id = choiceId();
    choice.amount = baseAmount;
    choice.masterHash = 0;
    choice.previousMix = { -1.0f, -1.0f, -1.0f };
    // A factory preset is recorded without a name and with index -1; a user preset leaves a copy
    // of its name and colour in the pattern.
    choice.name = factory ? juce::String() : name;
    choice.index = factory ? -1 : colour;
    return count;
}

// Applies the preset to copies and compares fingerprints, so it matches when applying it again
// would change nothing the fingerprint covers. Lanes that refuse presets are the same on both
// sides and cannot cause a mismatch.
bool Preset::matchesMix (const PatternModel& pattern, const MasterSettings& settings) const
{
    PatternModel applied = pattern;
    MasterSettings appliedSettings = settings;
    applyTo (applied, appliedSettings);
    return mixFingerprint (applied, appliedSettings) == mixFingerprint (pattern, settings);
}

Preset capture (const PatternModel& pattern, const MasterSettings& settings, const juce::String& name, int colour)
{
    Preset p;
    p.name = name.trim().isNotEmpty() ? name.trim() : juce::String ("MY MIX");
    p.colour = juce::jlimit (0, 7, colour);
    p.created = juce::Time::currentTimeMillis();
    const auto& choice = pattern.master.assist;
    // Only an id that is not a user preset's becomes the base, so a captured preset never names
    // another user preset as its origin.
    if (choice.id.isNotEmpty() && ! isUserId (choice.id))
    {
        p.base = choice.id;
        p.baseAmount = choice.amount;
    }
    // The first lane of each role wins: with two kick lanes only the first one's rack is kept, and
    // applying the preset later offers that rack to both.
    for (const auto& lane : pattern.lanes)
        if (std::none_of (p.racks.begin(), p.racks.end(), [&] (const RoleRack& r) { return r.role == lane.role; }))
            p.racks.push_back ({ lane.role, rackOfLane (lane) });
    p.masterRack = rackOfLane (pattern.master);
    copyEffects (p.master, settings, true);
    return p;
}

// Builds a preset of bare racks and sends it through applyTo, so locked lanes and lanes with
// effects off are spared just as with a real preset. The loop relies on the roles from kick to fx
// being consecutive values.
int applyNoPreset (PatternModel& pattern, MasterSettings& settings)
{
    Preset neutral;
    for (int r = (int) Role::kick; r <= (int) Role::fx; ++r)
    {
        Rack rack = rackOfLane (makeLane ((Role) r));
        rack.modules = emptyRack();
        neutral.racks.push_back ({ (Role) r, rack });
    }
    neutral.masterRack = rackOfLane (makeMasterLane());
    const int count = neutral.applyTo (pattern, settings);
    // applyTo has just recorded the neutral preset as the choice, so these fields can only be
    // cleared after it.
    auto& choice = pattern.master.assist;
    choice.id = {};
    choice.amount = 0.0f;
    choice.name = {};
    choice.index = -1;
    return count;
}

// Takes every lane, not one for each role as capture does, so a change to a second kick lane shows
// up too.
juce::String mixFingerprint (const PatternModel& pattern, const MasterSettings& settings)
{
    Preset holder;
    for (const auto& lane : pattern.lanes)
        holder.racks.push_back ({ lane.role, rackOfLane (lane) });
    holder.masterRack = rackOfLane (pattern.master);
    juce::String text = racksText (holder);
    const std::pair<bool, float> effects[] = { { settings.ageOn, settings.ageMix },
                                               { settings.glueOn, settings.glueMix },
                                               { settings.tapeOn, settings.tapeMix },
                                               { settings.reverbOn, settings.reverbMix },
                                               { settings.limiterOn, settings.limiterMix } };
    // The sign tells on from off, so an effect switched off at 0.5 reads "-0.5000". Four decimals
    // let mixes that differ by less than the rounding compare as equal.
    for (const auto& [on, mix] : effects)
        text << (on ? "+" : "-") << juce::String (mix, 4);
    return text;
}
} // namespace dusker::mixpreset
