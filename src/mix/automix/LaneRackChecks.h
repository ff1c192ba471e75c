#pragma once
// The checks every dressing move needs first: that a lane's rack can play its dressing
// through the sound module, and where that module sits.
#include "core/Lane.h"

namespace dusker::automix
{
// The sound module's bit in a lane's switched-on modules.
constexpr std::int32_t soundBit = 1 << module::sound;

// Inserts the sound module (marking it in the lane's choice as the mix's own) when a seat
// is free, and moves it before a limiter; false when the rack has no room for it.
bool ensureSoundModule (Lane& lane);
// Nothing but eq, reverb and punch runs after the sound module.
bool soundModuleIsLast (const Lane& lane);
bool hasSoundModule (const SoundModules& modules);
} // namespace dusker::automix
