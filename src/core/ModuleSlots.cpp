/*
 * Builds the seating from a kept seat list and an inserted mask in two passes that share one table
 * of seen ids: valid kept seats hold their index, then unseated modules take the lowest empty
 * seats in fill order.
 */
#include "core/ModuleSlots.h"
#include <cstddef>

namespace dusker
{
bool countsAsInserted (const SoundModules& m, int id) noexcept
{
    if (! module::isValidId (id))
        return false;
    // An unrecorded mask of -1 has every bit set, so the bit test below would count each valid id
    // as inserted.
    if (m.insertedMask < 0)
        return id <= module::reverb;
    return (m.insertedMask & (1 << id)) != 0;
}

ModuleSeats moduleSlots (const SoundModules& m) noexcept
{
    ModuleSeats seats;
    seats.fill (module::emptySeat);
    bool seen[module::count] = {};

    for (int i = 0; i < module::seatCount; ++i)
    {
        const int id = m.slots[(std::size_t) i];
        if (module::isValidId (id) && ! seen[id])
        {
            seats[(std::size_t) i] = (std::uint8_t) id;
            seen[id] = true;
        }
    }

    // Saturation is seated before eq so that an unordered rack drives into its EQ.
    static constexpr int fillOrder[module::count] = { 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 };
    for (const int id : fillOrder)
    {
        if (seen[id] || ! countsAsInserted (m, id))
            continue;
        for (auto& seat : seats)
            if (seat == module::emptySeat)
            {
                seat = (std::uint8_t) id;
                break;
            }
        seen[id] = true;
    }
    return seats;
}
} // namespace dusker
