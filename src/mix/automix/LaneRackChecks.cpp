/*
 * Makes sure a lane's rack holds the sound module ahead of an inserted limiter, and tells whether
 * the module is there and what runs after it. The order checks read the seats together with the
 * inserted mask, so a seated module that isn't inserted doesn't count.
 */
#include "mix/automix/LaneRackChecks.h"
#include "core/InsertedModules.h"
#include "core/LaneRack.h"
#include "core/ModuleSlots.h"
#include "mix/RackEdits.h"

namespace dusker::automix
{
namespace
{
int seatOf (const ModuleSeats& seats, int id) noexcept
{
    for (int s = 0; s < module::seatCount; ++s)
        if (seats[(size_t) s] == id)
            return s;
    return -1;
}
} // namespace

bool ensureSoundModule (Lane& lane)
{
    const auto inserted = insertedModules (lane);
    if ((inserted & soundBit) == 0)
    {
        // Checked before inserting, so a full rack fails without gaining a module or a changed
        // choice.
        if (freeSeats (lane.modules, inserted) == 0)
            return false;
        insertModule (lane, module::sound, true);
        lane.assist.modulesOn |= soundBit;
    }
    const auto seats = moduleSlots (lane.modules);
    const int limit = seatOf (seats, module::limit), sound = seatOf (seats, module::sound);
    if ((insertedModules (lane) & (1 << module::limit)) != 0 && limit >= 0 && sound >= 0 && limit < sound)
        moveModule (lane.modules, module::sound, limit);
    return true;
}

bool soundModuleIsLast (const Lane& lane)
{
    const auto inserted = insertedModules (lane);
    bool passed = false;
    for (const auto id : moduleSlots (lane.modules))
    {
        if (id == module::emptySeat || (inserted & (1 << id)) == 0)
            continue;
        if (passed && id != module::eq && id != module::reverb && id != module::punch)
            return false;
        passed = passed || id == module::sound;
    }
    // Also reached when the sound module isn't inserted, as nothing can then follow it.
    return true;
}

bool hasSoundModule (const SoundModules& modules)
{
    // insertedModules takes a whole Lane, so the modules go into a default one.
    Lane lane;
    lane.modules = modules;
    return (insertedModules (lane) & soundBit) != 0;
}
} // namespace dusker::automix
