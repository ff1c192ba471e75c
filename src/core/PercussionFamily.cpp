/*
 * Sorts sound kinds into percussion families by name, tests them against number ranges, and finds
 * their role through the kind table.
 */
#include "core/PercussionFamily.h"
#include "core/RoleTables.h"

namespace dusker
{
PercussionFamily percussionFamily (SoundKind kind) noexcept
{
    using K = SoundKind;
    switch (validSoundKind (kind))
    {
        case K::shaker: case K::maracas: case K::cabasa: case K::tambourine: case K::guiro: case K::rattle:
            return PercussionFamily::shakers;
        case K::conga: case K::bongo: case K::djembe: case K::timbale: case K::tabla: case K::cajon: case K::perc:
            return PercussionFamily::handDrums;
        case K::clap: case K::snap: case K::rim: case K::stick: case K::woodblock: case K::clave:
            return PercussionFamily::clicks;
        case K::rideBell: case K::cowbell: case K::agogo: case K::triangle: case K::bell:
            return PercussionFamily::bells;
        case K::tom: case K::floorTom:
            return PercussionFamily::toms;
        case K::riser: case K::reverse:
            return PercussionFamily::risers;
        default:
            return PercussionFamily::other;
    }
}

bool isPercussionKind (SoundKind kind) noexcept
{
    const int k = static_cast<int> (validSoundKind (kind));
    // These are the numeric values of SoundKind. Inserting or reordering kinds there changes this
    // answer with no compile error, while the switch above follows the names.
    return (k >= 7 && k <= 10) || k == 15 || (k >= 19 && k <= 46);
}

bool tryRoleForKind (SoundKind kind, Role& role) noexcept
{
    // On failure the caller's role keeps its value, so it must not be read as a result.
    return roleFromId (soundKindRow (kind).roleId, role);
}
} // namespace dusker
