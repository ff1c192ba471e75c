#pragma once
// The seat order a rack runs: the valid kept seats first, then every inserted module without
// a seat in the fill order (saturation before eq).
#include "core/SoundModules.h"

namespace dusker
{
using ModuleSeats = std::array<std::uint8_t, module::seatCount>;

ModuleSeats moduleSlots (const SoundModules& m) noexcept;

// Whether a module counts as inserted for seating: its bit in the mask, or, while the mask
// is not recorded, ids 0..6.
bool countsAsInserted (const SoundModules& m, int id) noexcept;
} // namespace dusker
