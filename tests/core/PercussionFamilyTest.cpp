// The kind maps percussion rolls are built on: a kind's role, its percussion family and
// whether it may serve as percussion at all.
#include <gtest/gtest.h>
#include "core/PercussionFamily.h"
#include "core/RoleTables.h"

using namespace dusker;

// Checks the three maps for one kind at a time, including the number 200, which has no kind.
// roleForKind always has an answer and falls back to shaker, so tryRoleForKind is what tells a
// real shaker kind such as guiro from an unmapped one such as loop.
TEST (PercussionFamily, KindsMapToRolesAndFamilies)
{
    using K = SoundKind;
    using F = PercussionFamily;
    struct Case
    {
        SoundKind kind;
        Role role;
        bool named; // the kind's role id names a role
        PercussionFamily family;
        bool percussion;
    };
    // Role, family and percussion use are separate answers. Ride and rideBell share a role, yet
    // only the bell serves as percussion. The family other does not settle it either: chimes and
    // impact are in it and count as percussion, while kick808 and vox are in it and do not.
    const Case cases[] = {
        { K::unknown, Role::shaker, false, F::other, false },   { K::loop, Role::shaker, false, F::other, false },
        { K::melodic, Role::shaker, false, F::other, false },   { K::kick808, Role::kick, true, F::other, false },
        { K::snareRoll, Role::snare, true, F::other, false },   { K::clap, Role::clap, true, F::clicks, true },
        { K::stick, Role::rim, true, F::clicks, true },         { K::closedHat, Role::closedHat, true, F::other, false },
        { K::ride, Role::ride, true, F::other, false },         { K::rideBell, Role::ride, true, F::bells, true },
        { K::china, Role::crash, true, F::other, false },       { K::floorTom, Role::tom, true, F::toms, true },
        { K::guiro, Role::shaker, true, F::shakers, true },     { K::cajon, Role::perc, true, F::handDrums, true },
        { K::woodblock, Role::cowbell, true, F::clicks, true }, { K::clave, Role::cowbell, true, F::clicks, true },
        { K::bell, Role::cowbell, true, F::bells, true },       { K::chimes, Role::fx, true, F::other, true },
        { K::riser, Role::fx, true, F::risers, true },          { K::reverse, Role::fx, true, F::risers, true },
        { K::impact, Role::fx, true, F::other, true },          { K::sfx, Role::fx, true, F::other, true },
        { K::texture, Role::fx, true, F::other, true },         { K::vinyl, Role::fx, true, F::other, true },
        { K::vox, Role::fx, true, F::other, false },            { K::ambiance, Role::ambiance, true, F::other, false },
        { static_cast<SoundKind> (200), Role::shaker, false, F::other, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.kind);
        EXPECT_EQ (roleForKind (c.kind), c.role);
        Role found = Role::tom;
        EXPECT_EQ (tryRoleForKind (c.kind, found), c.named);
        // The role is compared only after a true result; nothing is expected of it when the kind
        // names no role.
        if (c.named)
            EXPECT_EQ (found, c.role);
        EXPECT_EQ (percussionFamily (c.kind), c.family);
        EXPECT_EQ (isPercussionKind (c.kind), c.percussion);
    }
    // Walks the values 0 to 255 rather than the named kinds, so numbers without a kind are held to
    // the same rule.
    for (int k = 0; k < 256; ++k)
        EXPECT_NE (percussionFamily (static_cast<SoundKind> (k)), F::accents) << "accents are a part's family only";
}

// The reverse direction: a role with no known sound gets a kind to stand in for it. Most roles
// give the kind of the same name, but fx gives texture, which the table above maps back to fx.
// Role 14 must give unknown instead of some neighbouring kind.
TEST (PercussionFamily, EachRoleAssumesItsMainKind)
{
    const std::pair<Role, SoundKind> cases[] = {
        { Role::kick, SoundKind::kick },       { Role::snare, SoundKind::snare },   { Role::closedHat, SoundKind::closedHat },
        { Role::openHat, SoundKind::openHat }, { Role::shaker, SoundKind::shaker }, { Role::rim, SoundKind::rim },
        { Role::clap, SoundKind::clap },       { Role::cowbell, SoundKind::cowbell }, { Role::ride, SoundKind::ride },
        { Role::crash, SoundKind::crash },     { Role::tom, SoundKind::tom },       { Role::perc, SoundKind::perc },
        { Role::fx, SoundKind::texture },      { Role::ambiance, SoundKind::ambiance },
        { static_cast<Role> (14), SoundKind::unknown },
    };
    for (const auto& [role, kind] : cases)
        EXPECT_EQ (defaultSoundKind (role), kind) << (int) role;
}
