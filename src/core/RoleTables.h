#pragma once
// The vocabulary of lane roles: ids the saved state writes, short labels, lane colours, each
// role's main sound kind, the role of a kind and the feel row a role plays. Every lookup
// tolerates a role or kind value outside its table.
#include "core/Role.h"
#include "core/SoundKind.h"
#include <juce_core/juce_core.h>

namespace dusker
{
// Empty for a value outside 0..13.
juce::String roleId (Role role);
// "?" for a value outside 0..13.
juce::String roleLabel (Role role);
// ARGB; white for a value outside 0..13.
std::uint32_t roleColour (Role role) noexcept;
// The lane's pad note under the General MIDI pad map; 38 for a value outside 0..13.
int roleMidiNote (Role role) noexcept;

// True and the role when the text equals one of the 14 role ids exactly; false and the
// role untouched otherwise.
bool roleFromId (const juce::String& id, Role& out) noexcept;

// The role's main sound kind; `unknown` for a value outside 0..13.
SoundKind defaultSoundKind (Role role) noexcept;

// The role whose id equals the kind's role id, else the kind's fallback role.
Role roleForKind (SoundKind kind) noexcept;

// The role's place among the twelve groups kits sort their sounds by: kicks, snares, hats,
// cymbals, toms, shakers, percs, rims, claps, bells, fx, ambiance; -1 outside 0..13.
int roleGroupOf (Role role) noexcept;

// The Feel row the render core uses for a lane of the role (above 13 counts as ambiance,
// negative as kick).
int feelRowOfRole (Role role) noexcept;
} // namespace dusker
