/*
 * Keeps the fixed facts of the lane roles in one table and answers lookups from it. Most lookups
 * go through rowOf and supply their own fallback when it finds no row; the text search walks the
 * table, and the feel row lookup clamps its index instead.
 */
#include "core/RoleTables.h"

namespace dusker
{
namespace
{
struct RoleRow
{
    const char* id;
    const char* label;
    std::uint32_t colour;
    SoundKind mainKind;
    // Roles may share a feel row: ride uses row 2 like the closed hat, and tom uses row 1 like the
    // snare.
    int feelRow;
    int gmNote;
    int group;
};

// Rows must stand in the order of the Role enum, because rowOf indexes by the role's value and
// roleFromId turns a row index back into a role.
constexpr RoleRow roleTable[roleCount] = {
    { "kick", "KICK", 0xffe2553d, SoundKind::kick, 0, 36, 0 },
    { "snare", "SNARE", 0xff3fb6a4, SoundKind::snare, 1, 38, 1 },
    { "closedHat", "CL HAT", 0xffe0aa3c, SoundKind::closedHat, 2, 42, 2 },
    { "openHat", "OP HAT", 0xff8fa347, SoundKind::openHat, 3, 46, 2 },
    { "shaker", "SHAKER", 0xffc46a92, SoundKind::shaker, 4, 70, 5 },
    { "rim", "RIM", 0xffe08a4a, SoundKind::rim, 5, 37, 7 },
    { "clap", "CLAP", 0xff5a9bc7, SoundKind::clap, 6, 39, 8 },
    { "cowbell", "COWBELL", 0xff6bb589, SoundKind::cowbell, 7, 56, 9 },
    { "ride", "RIDE", 0xffe2d284, SoundKind::ride, 2, 51, 3 },
    { "crash", "CRASH", 0xff81d3fd, SoundKind::crash, 3, 49, 3 },
    { "tom", "TOM", 0xffd94673, SoundKind::tom, 1, 47, 4 },
    { "perc", "PERC", 0xff9d7854, SoundKind::perc, 4, 63, 6 },
    { "fx", "FX", 0xffc797fd, SoundKind::texture, 7, 58, 10 },
    { "ambiance", "AMBIANCE", 0xff8cbbbe, SoundKind::ambiance, 7, 84, 11 },
};

const RoleRow* rowOf (Role role) noexcept
{
    return isValidRole (role) ? &roleTable[static_cast<int> (role)] : nullptr;
}
} // namespace

juce::String roleId (Role role)
{
    const auto* row = rowOf (role);
    return row != nullptr ? row->id : "";
}

juce::String roleLabel (Role role)
{
    const auto* row = rowOf (role);
    return row != nullptr ? row->label : "?";
}

std::uint32_t roleColour (Role role) noexcept
{
    const auto* row = rowOf (role);
    return row != nullptr ? row->colour : 0xffffffffu;
}

int roleMidiNote (Role role) noexcept
{
    const auto* row = rowOf (role);
    return row != nullptr ? row->gmNote : 38;
}

bool roleFromId (const juce::String& id, Role& out) noexcept
{
    // The comparison is case-sensitive: "kick" gives Role::kick, while "KICK" matches no id.
    for (int i = 0; i < roleCount; ++i)
        if (id == roleTable[i].id)
        {
            out = static_cast<Role> (i);
            return true;
        }
    return false;
}

SoundKind defaultSoundKind (Role role) noexcept
{
    const auto* row = rowOf (role);
    return row != nullptr ? row->mainKind : SoundKind::unknown;
}

Role roleForKind (SoundKind kind) noexcept
{
    const auto& kindRow = soundKindRow (kind);
    // The fallback goes in first; roleFromId overwrites it only on a match, so its result need not
    // be checked.
    Role role = kindRow.fallbackRole;
    roleFromId (kindRow.roleId, role);
    return role;
}

int roleGroupOf (Role role) noexcept
{
    const auto* row = rowOf (role);
    return row != nullptr ? row->group : -1;
}

int feelRowOfRole (Role role) noexcept
{
    const auto value = static_cast<std::int32_t> (role);
    // Clamping keeps the index inside the table: -3 becomes 0 (kick, feel row 0) and 20 becomes 13
    // (ambiance, feel row 7).
    const auto clamped = value < 0 ? 0 : (value >= roleCount ? roleCount - 1 : value);
    return roleTable[clamped].feelRow;
}
} // namespace dusker
