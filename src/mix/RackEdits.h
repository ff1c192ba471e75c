#pragma once
// Edits of a module rack that mix characters, presets and whole mixes share: moving a module
// to a seat, counting the seats a rack could still give, and recording a rack as it is seated.
#include "core/Lane.h"

namespace dusker
{
// Moves a module to a seat (0..6) of the order in force, swapping with the module there
// when the moved one had a seat; stores the whole order. Out-of-range requests do nothing.
void moveModule (SoundModules& modules, int id, int position);

// A rack whose mask was never recorded gets the mask and seats it is played and shown with, so
// an edit of one module leaves the others where they are. A recorded rack is left as it is.
void recordSeatedRack (SoundModules& modules);

// Seats of the order in force that are empty or hold a module that is not inserted.
int freeSeats (const SoundModules& modules, std::int32_t insertedMask);

// The rack of a dressing that holds nothing: mask 0, every on flag clear, every seat empty.
SoundModules emptyRack();
} // namespace dusker
