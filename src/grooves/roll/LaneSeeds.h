#pragma once
// How each lane of a roll gets its 64-bit seed, and the groove seed from which the choices
// shared by all lanes are drawn.
#include "core/PatternModel.h"
#include "grooves/roll/RollRequest.h"
#include <vector>

namespace dusker
{
std::uint64_t deriveLaneSeed (std::uint64_t requestHash, std::uint64_t seed, int laneIndex, Role role) noexcept;

// Follows the first seeded kick and snare lanes, so rerolling a hat keeps the groove's choices.
std::uint64_t grooveSeed (const PatternModel& pattern, const std::vector<std::uint64_t>& laneSeeds) noexcept;

// The per-lane key of a partial reroll: the lane seed formula without the request hash.
std::uint64_t rerollLaneKey (std::uint64_t seed, int laneIndex, Role role) noexcept;

bool laneIsFrozen (const Lane& lane) noexcept;   // locked or pattern-locked
bool laneIsRollable (const Lane& lane) noexcept; // neither frozen nor ambiance

// Full roll: frozen lanes keep their seed, every other lane gets a derived one.
std::vector<std::uint64_t> fullRollSeeds (const PatternModel& pattern, std::uint64_t requestHash, std::uint64_t seed);

// Reshape: lanes keep their seeds; rollable lanes that were never rolled get a derived seed
// and fresh traits stored at once. Returns every lane's seed.
std::vector<std::uint64_t> reshapeSeeds (PatternModel& pattern, const RollRequest& request, std::uint64_t requestHash,
                                          std::uint64_t seed);

std::vector<std::uint64_t> storedSeeds (const PatternModel& pattern);
} // namespace dusker
