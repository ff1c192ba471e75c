#pragma once
// Which MIDI note plays which lane: notes the lanes learned first, then the pad map's notes,
// each moved up to the next free note.
#include "core/PatternModel.h"

namespace dusker
{
// Fills one note (or -1) for each of the first min(count, lane count) lanes.
void assignMidiNotes (const PatternModel& pattern, int padMap, std::int32_t* notes, int count) noexcept;
} // namespace dusker
