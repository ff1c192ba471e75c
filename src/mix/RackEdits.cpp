#include "mix/RackEdits.h"
#include "core/LaneDress.h"
#include "kitbuilder/InsertedModules.h"
#include "processor/ModuleSlots.h"

namespace dusker
{
void insertModule (Lane& lane, int id)
{
    if (! module::isValidId (id))
        return;
    const std::int32_t inserted = lane.modules.insertedMask >= 0 ? lane.modules.insertedMask : insertedModules (lane);
    lane.modules.insertedMask = inserted | (1 << id);
    moduleOnFlag (lane.modules, id) = true;

    auto order = moduleSlots (lane.modules);
    for (const auto seat : order)
        if (seat == id)
            return;
    for (auto& seat : order)
        if (seat == module::emptySeat)
        {
            seat = (std::uint8_t) id;
            lane.modules.slots = order;
            return;
        }
}

void moveModule (SoundModules& modules, int id, int position)
{
    if (position < 0 || position >= module::seatCount || ! module::isValidId (id))
        return;
    const auto old = moduleSlots (modules);
    auto order = old;
    order[(size_t) position] = (std::uint8_t) id;
    for (int p = 0; p < module::seatCount; ++p)
        if (p != position && old[(size_t) p] == id)
            order[(size_t) p] = old[(size_t) position];
    modules.slots = order;
}

int freeSeats (const SoundModules& modules, std::int32_t insertedMask)
{
    int free = 0;
    for (const auto seat : moduleSlots (modules))
        if (seat == module::emptySeat || (insertedMask & (1 << seat)) == 0)
            ++free;
    return free;
}

SoundModules emptyRack()
{
    return LaneDress().modules;
}
} // namespace dusker
