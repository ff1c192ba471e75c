/*
 * Puts modules into a lane's rack, takes them out, and unpacks an older lane's dress into rack
 * seats. insertModule keeps mask, on flag, seats and settings in step, and seatLegacyDress does
 * its rack changes through it. The unpacking leaves the dress empty and the sound module out of
 * the rack, so a second call returns at once.
 */
#include "core/LaneRack.h"
#include "core/ModuleTree.h"
#include "core/InsertedModules.h"
#include "core/ModuleSlots.h"

namespace dusker
{
namespace
{
constexpr std::int32_t bit (int id) { return 1 << id; }

// Settings live in two places, on the lane itself (EQ, saturation, dust, reverb, dress) and in its
// SoundModules. Tone and punch go to 0.5, the others reset here to zero or a fresh object.
void resetModuleSettings (Lane& lane, int id)
{
    auto& m = lane.modules;
    switch (id)
    {
        case module::eq:         lane.eq = LaneEQ(); break;
        case module::saturation: lane.saturate = lane.dust = m.satCrunch = 0.0f; break;
        case module::reverb:     lane.reverb = 0.0f; break;
        case module::age:        m.ageAmount = 0.0f; break;
        case module::glue:       m.glueAmount = 0.0f; break;
        case module::tape:       m.tapeAmount = 0.0f; break;
        case module::limit:      m.limitAmount = 0.0f; break;
        case module::tone:       m.toneLow = m.toneLowFreq = m.toneHigh = m.toneHighFreq = m.toneTrim = 0.5f; break;
        case module::punch:      m.punchAttack = m.punchSustain = 0.5f; break;
        case module::sound:      lane.dress = LaneDress(); break;
        default:                 break; // boom, chorus, pitch and effect keep their knobs
    }
}

const char* knobPrefix (int id)
{
    // Indexed by module id, so the order here has to follow the ids.
    static const char* const prefixes[module::count] = { "", "sat", "boom", "chorus", "pitch", "effect", "reverb",
                                                          "age", "glue", "tape", "limit", "tone", "punch", "" };
    return module::isValidId (id) ? prefixes[id] : "";
}

// Seats that are empty or hold a module not in the rack.
int freeSeats (const Lane& lane)
{
    const auto inserted = insertedModules (lane);
    int free = 0;
    for (auto seat : moduleSlots (lane.modules))
        if (! module::isValidId (seat) || (inserted & bit (seat)) == 0)
            ++free;
    return free;
}

void copyFromOldDress (Lane& lane, const LaneDress& old, int id)
{
    auto& m = lane.modules;
    // insertModule has just switched the module on; this puts back the flag it had in the dress,
    // so a module that was off there stays off.
    moduleOnFlag (m, id) = moduleOnFlag (old.modules, id);
    switch (id)
    {
        case module::eq:
            lane.eq = old.eq;
            return;
        case module::saturation:
            lane.saturate = old.saturate;
            lane.dust = old.dust;
            break;
        case module::boom:
            m.boomAmount = old.modules.boomAmount;
            m.boomTune = old.modules.boomTune;
            break;
        case module::effect:
            m.effectAmount = old.modules.effectAmount;
            m.effectMix = old.modules.effectMix;
            m.effectMode = old.modules.effectMode;
            break;
        case module::reverb:
            lane.reverb = old.reverb;
            break;
        default:
            break;
    }
    copyModuleKnobs (old.modules, m, knobPrefix (id));
}
} // namespace

void insertModule (Lane& lane, int id, bool on)
{
    if (! module::isValidId (id))
        return;
    auto& m = lane.modules;
    // A negative mask must be written out before a bit changes: clearing bit 3 of -1 gives -9,
    // which is still negative and would still read as unrecorded.
    if (m.insertedMask < 0)
        m.insertedMask = insertedModules (lane);

    if (on)
    {
        m.insertedMask |= bit (id);
        moduleOnFlag (m, id) = true;
        return;
    }

    // The seats as they are played now, so the other modules stay where they are.
    m.slots = moduleSlots (m);
    m.insertedMask &= ~bit (id);
    moduleOnFlag (m, id) = false;
    resetModuleSettings (lane, id);
    for (auto& seat : m.slots)
        if (seat == id)
            seat = module::emptySeat;
}

void seatLegacyDress (Lane& lane)
{
    if (! lane.dress.isActive() && (insertedModules (lane) & bit (module::sound)) == 0)
        return;

    // The copy and the flag below have to be taken first, because switching the sound module off
    // resets lane.dress and clears its bit.
    const LaneDress old = lane.dress;
    const bool soundWasPlaying = lane.modules.soundOn && (insertedModules (lane) & bit (module::sound)) != 0;
    insertModule (lane, module::sound, false);
    lane.dress = LaneDress();
    // A dress behind a sound module that was off or out of the rack was not playing, so it is
    // dropped and not seated.
    if (! soundWasPlaying || ! old.isActive())
        return;

    // insertedModules takes a lane, so a temporary one carries the old rack.
    Lane holder;
    holder.modules = old.modules;
    const auto insertedInOld = insertedModules (holder);
    for (auto seat : moduleSlots (old.modules))
    {
        const int id = seat;
        if (! module::isValidId (id) || id == module::sound)
            continue;
        // A module already in the lane's rack wins, and the dress's settings for it are dropped.
        if ((insertedModules (lane) & bit (id)) != 0 || (insertedInOld & bit (id)) == 0)
            continue;
        // Seats are filled in the dress's order; what comes after the last free seat is left out.
        if (freeSeats (lane) == 0)
            break;
        insertModule (lane, id, true);
        copyFromOldDress (lane, old, id);
    }
    lane.assist.modulesOn &= ~bit (module::sound);
}
} // namespace dusker
