#pragma once
// Switching modules in and out of a lane's rack, and seating the treatment of lanes saved in
// the older form (a dress behind the sound module) directly in the rack.
#include "core/Lane.h"

namespace dusker
{
// Switching on sets the module's bit and flag and keeps the seats; switching off clears them,
// resets what belongs to the module and empties its seat. An unrecorded mask becomes explicit.
void insertModule (Lane& lane, int id, bool on);

// Brings one lane saved in the older form into the current form.
void seatLegacyDress (Lane& lane);
} // namespace dusker
