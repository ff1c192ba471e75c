#pragma once
// The pure random draw behind play chance, humanize and the hand's randomness: the same
// seed and coordinates give the same value on every render, pass after pass.
#include <cstdint>

namespace dusker
{
// A value in [-1, 1).
float seededJitter (std::uint64_t seed, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) noexcept;
} // namespace dusker
