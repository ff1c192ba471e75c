#pragma once
// The character of a finished mix: a mix character at an amount dresses every lane the mix
// may touch, each dressed lane is put back to the loudness it had, and the master is dressed
// to match. Moves are recorded in each lane's choice with a fingerprint of the result.
#include "mix/MixCharacters.h"
#include "mix/automix/Session.h"

namespace dusker::automix
{
constexpr std::int32_t dressedMark = 0x2000;

// Twelve lane marks: dressedMark where the character changed the lane's dressing.
std::array<std::int32_t, maxLanes> solveSound (const Session& session, MixCharacter character, float amount,
                                               PatternModel& pattern, const MasterSettings& master);
} // namespace dusker::automix
