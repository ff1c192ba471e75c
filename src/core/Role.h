#pragma once
// The part a lane plays. The saved state names roles by their ids (see RoleTables.h);
// values outside 0..roleCount-1 can arrive from outside and are tolerated by every lookup.
#include <cstdint>

namespace dusker
{
enum class Role : std::int32_t
{
    kick = 0,
    snare,
    closedHat,
    openHat,
    shaker,
    rim,
    clap,
    cowbell,
    ride,
    crash,
    tom,
    perc,
    fx,
    ambiance
};

constexpr int roleCount = 14;

constexpr bool isValidRole (Role r) noexcept
{
    return static_cast<std::int32_t> (r) >= 0 && static_cast<std::int32_t> (r) < roleCount;
}
} // namespace dusker
