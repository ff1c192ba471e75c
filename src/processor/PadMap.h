#pragma once
// Which MIDI note plays which lane: notes the lanes learned first, then the pad map's notes,
// each moved up to the next free note. Message thread; the snapshot carries the result.
#include "core/PatternModel.h"
#include <juce_core/juce_core.h>

namespace dusker
{
// Fills one note (or -1) for each of the first min(count, lane count) lanes.
void assignMidiNotes (const PatternModel& pattern, int padMap, std::int32_t* notes, int count) noexcept;

// The note the lane plays under the pad map; -1 for a lane without one, a lane that is not a
// lane, or one past the first 12.
std::int32_t laneMidiNote (const PatternModel& pattern, int padMap, int lane);

// "GM DRUMS", "CLASSIC MPC", and "CHROMATIC FROM C1" for every other value.
juce::String padMapLabel (int padMap);

// Gives the lane the note; every other lane that plays the note under the pad map gives it up
// (its note becomes "explicitly none"). False, and nothing changed, when the lane is not a lane
// or the note is not 0..127.
bool teachLaneNote (PatternModel& pattern, int padMap, int lane, int note);
} // namespace dusker
