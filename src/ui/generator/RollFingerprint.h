#pragma once
// What the recent-rolls memory compares: per role group and step, how many hits a loop plays
// and how many of them are main hits, and the one-bar records of the main groove groups.
#include "core/PatternModel.h"
#include <array>
#include <cstdint>
#include <vector>

namespace dusker
{
constexpr int fingerprintGroups = 6;
constexpr int fingerprintSteps = 64;
constexpr int fingerprintHalf = fingerprintGroups * fingerprintSteps; // 384

// Hit counts (bytes 0..383) then main-hit counts (384..767), group-major: group × 64 + step.
using RollFingerprint = std::array<std::uint8_t, 2 * fingerprintHalf>;

// One bar of groups kick, snare, hats and percussion: hit counts then main-hit counts.
using BarRecord = std::array<std::uint8_t, 128>;
using RollBarsList = std::vector<BarRecord>;

// Whether the lane is heard at all; `anySolo` says whether some lane of the loop is soloed.
bool laneHeard (const Lane& lane, bool anySolo) noexcept;
// Bit per layer that sounds (on, not silenced, with gain).
std::uint8_t soundingLayers (const Lane& lane) noexcept;

// The velocity from which a hit of the lane counts as a main hit.
float mainHitThreshold (const PatternModel& pattern, const Lane& lane) noexcept;

RollFingerprint rollFingerprint (const PatternModel& pattern);

// The distinct, non-empty bar records of the fingerprint's first `bars` bars (1..4), in order.
RollBarsList rollBars (const RollFingerprint& fingerprint, int bars);

// The same list with empty and repeated records dropped.
RollBarsList distinctBars (const RollBarsList& bars);
} // namespace dusker
