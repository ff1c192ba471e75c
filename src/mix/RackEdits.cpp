/*
 * Reads and rewrites a rack's seat order and its mask of inserted modules, working from the order
 * moduleSlots reports.
 */
#include "mix/RackEdits.h"
#include "core/LaneDress.h"
#include "core/ModuleSlots.h"

namespace dusker
{
void moveModule (SoundModules& modules, int id, int position)
{
    if (position < 0 || position >= module::seatCount || ! module::isValidId (id))
        return;
    const auto old = moduleSlots (modules);
    auto order = old;
    order[(size_t) position] = (std::uint8_t) id;
    // Moving C to seat 0 of A, B, C gives C, B, A. If the module had no seat, nothing matches here
    // and the one it displaced drops out of the order.
    for (int p = 0; p < module::seatCount; ++p)
        if (p != position && old[(size_t) p] == id)
            order[(size_t) p] = old[(size_t) position];
    modules.slots = order;
}

void recordSeatedRack (SoundModules& modules)
{
    if (modules.insertedMask >= 0)
        return;
    std::int32_t mask = 0;
    for (int id = 0; id < module::count; ++id)
        if (countsAsInserted (modules, id))
            mask |= 1 << id;
    // The mask is worked out before either field is written, as countsAsInserted reads the same
    // modules.
    modules.slots = moduleSlots (modules);
    modules.insertedMask = mask;
}

int freeSeats (const SoundModules& modules, std::int32_t insertedMask)
{
    int free = 0;
    // The empty marker is tested first, so it is never used as a shift count.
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
