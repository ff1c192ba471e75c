#pragma once
// The families percussion styles are built from, and the kinds that may serve as percussion.
// Pure lookups on the kind table; any thread.
#include "core/Role.h"
#include "core/SoundKind.h"

namespace dusker
{
enum class PercussionFamily : std::uint8_t
{
    shakers = 0,
    handDrums,
    clicks,
    bells,
    toms,
    other,  // textures and everything that is no percussion part
    risers,
    accents // only ever the family of a style's part, never of a sound
};

// Never answers accents; a kind outside the table is other.
PercussionFamily percussionFamily (SoundKind kind) noexcept;

// Claps and rims, ride bells, toms to textures (7..10, 15, 19..46).
bool isPercussionKind (SoundKind kind) noexcept;

// The role whose id is the kind's role id; false for a kind that names none.
bool tryRoleForKind (SoundKind kind, Role& role) noexcept;
} // namespace dusker
