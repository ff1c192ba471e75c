#pragma once
// "Use pattern only": the notes of a read take put onto the live take's lanes, matched by role
// in order, so the sounds, mix and effects stay the live ones, and a locked lane keeps its notes.
#include "core/Take.h"
#include <juce_core/juce_core.h>

namespace dusker
{
// out becomes live with read's notes, feel, bars, pages and roll values, fitted as a groove is
// (fitGrooveToLanes); lanes of roles the live take lacks are added. Fails (out unused) when
// that would pass twelve lanes.
juce::Result placePatternOnly (const Take& live, const Take& read, Take& out);
} // namespace dusker
