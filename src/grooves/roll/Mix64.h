#pragma once
// The splitmix64 finaliser on which every seed and every random draw of a roll is built, so
// that a roll repeats exactly on any machine.
#include <cstdint>

namespace dusker
{
constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ull;

constexpr std::uint64_t mix64 (std::uint64_t x) noexcept
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

constexpr std::uint64_t rotl64 (std::uint64_t x, int k) noexcept
{
    return (x << k) | (x >> (64 - k));
}

// A small signed integer widened with its sign, as every seed formula multiplies it.
constexpr std::uint64_t signedWide (std::int32_t v) noexcept
{
    return static_cast<std::uint64_t> (static_cast<std::int64_t> (v));
}
} // namespace dusker
