#pragma once
// What the pattern generator knows of a lane's sound. The lane keeps the last value so that a
// saved session rolls the same way; computed by laneTraitsFor.
#include "core/SoundKind.h"
#include <cstdint>

namespace dusker
{
struct LaneTraits
{
    SoundKind kind = SoundKind::unknown; // known with confidence and fitting the lane's role
    std::uint8_t band = 1;               // 0 below 150 Hz, 1 below 500 Hz, 2 below 1500 Hz, 3 above
    std::uint16_t decay = 0;             // playable length in steps at the tempo, 0 = unknown, ..4096
    std::int8_t pitchClass = -1;         // rank by pitch among the lanes of its role, 0 = highest; -1 = none
    std::uint8_t flags = 0;              // traitflag bits

    bool operator== (const LaneTraits& o) const noexcept
    {
        return kind == o.kind && band == o.band && decay == o.decay && pitchClass == o.pitchClass
               && flags == o.flags;
    }
    bool operator!= (const LaneTraits& o) const noexcept { return ! operator== (o); }
};

namespace traitflag
{
constexpr std::uint8_t mark = 1;        // the identity's own mark
constexpr std::uint8_t snareRoll = 2;   // the kind is snareRoll
constexpr std::uint8_t unsure = 4;      // no confident kind
} // namespace traitflag

constexpr std::uint16_t maxTraitDecay = 4096;
} // namespace dusker
