/*
 * Compares the role table and the sound kind table with literal copies of their rows, and checks
 * the lookups that lead from one to the other. The tests walk lists of cases and name the current
 * one with SCOPED_TRACE, so a failure tells which row broke. Numbers outside the tables are cast
 * to the enums as well, which covers the fallbacks along with the rows. Lookups by id write
 * through an output argument, so that argument is seeded first and an unwanted write shows up.
 */
#include <gtest/gtest.h>
#include "core/SoundKind.h"
#include "core/RoleTables.h"
#include <set>

using namespace dusker;

TEST (RoleTables, IdsLabelsColoursAndKindsPerRole)
{
    // The role is a plain int so that the list can also hold 14, 200 and -1. For -1 the expected
    // feel row is 0, which needs a Role that keeps negative values: as an unsigned number it would
    // be large and clamp to 7. Feel rows are shared, for example row 2 by closed hat and ride,
    // while the groups put the two hats together in 2 and ride with crash in 3.
    struct Case { int role; const char* id; const char* label; std::uint32_t colour; SoundKind kind; int feelRow; int group; };
    const Case cases[] = {
        { 0, "kick", "KICK", 0xffe2553d, SoundKind::kick, 0, 0 },
        { 1, "snare", "SNARE", 0xff3fb6a4, SoundKind::snare, 1, 1 },
        { 2, "closedHat", "CL HAT", 0xffe0aa3c, SoundKind::closedHat, 2, 2 },
        { 3, "openHat", "OP HAT", 0xff8fa347, SoundKind::openHat, 3, 2 },
        { 4, "shaker", "SHAKER", 0xffc46a92, SoundKind::shaker, 4, 5 },
        { 5, "rim", "RIM", 0xffe08a4a, SoundKind::rim, 5, 7 },
        { 6, "clap", "CLAP", 0xff5a9bc7, SoundKind::clap, 6, 8 },
        { 7, "cowbell", "COWBELL", 0xff6bb589, SoundKind::cowbell, 7, 9 },
        { 8, "ride", "RIDE", 0xffe2d284, SoundKind::ride, 2, 3 },
        { 9, "crash", "CRASH", 0xff81d3fd, SoundKind::crash, 3, 3 },
        { 10, "tom", "TOM", 0xffd94673, SoundKind::tom, 1, 4 },
        { 11, "perc", "PERC", 0xff9d7854, SoundKind::perc, 4, 6 },
        { 12, "fx", "FX", 0xffc797fd, SoundKind::texture, 7, 10 },
        { 13, "ambiance", "AMBIANCE", 0xff8cbbbe, SoundKind::ambiance, 7, 11 },
        // Outside the table: no id, "?", white, no kind; the feel row clamps to the ends.
        { 14, "", "?", 0xffffffff, SoundKind::unknown, 7, -1 },
        { 200, "", "?", 0xffffffff, SoundKind::unknown, 7, -1 },
        { -1, "", "?", 0xffffffff, SoundKind::unknown, 0, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.role);
        const auto role = static_cast<Role> (c.role);
        EXPECT_EQ (roleId (role), c.id);
        EXPECT_EQ (roleLabel (role), c.label);
        EXPECT_EQ (roleColour (role), c.colour);
        EXPECT_EQ (defaultSoundKind (role), c.kind);
        EXPECT_EQ (feelRowOfRole (role), c.feelRow);
        EXPECT_EQ (roleGroupOf (role), c.group);

        // Seeded with a valid role, so that for the three cases outside the table the second check
        // proves roleFromId wrote nothing when it returned false.
        Role back = Role::tom;
        EXPECT_EQ (roleFromId (c.id, back), isValidRole (role));
        EXPECT_EQ (back, isValidRole (role) ? role : Role::tom);
    }
}

TEST (RoleTables, UnknownRoleIdLeavesTheRoleUntouched)
{
    // The match is exact: case counts, the label KICK is no id, a leading space is not trimmed,
    // and a longer word that begins with the id perc is not taken for it.
    for (const char* text : { "Kick", "KICK", "closedhat", "", " kick", "percussion" })
    {
        SCOPED_TRACE (text);
        Role r = Role::crash;
        EXPECT_FALSE (roleFromId (text, r));
        EXPECT_EQ (r, Role::crash);
    }
}

TEST (RoleTables, RoleForKindUsesTheTableRoleElseTheFallback)
{
    struct Case { int kind; Role role; };
    // Kinds are given by number, so a SoundKind inserted ahead of others shifts them and fails
    // here. Kind 48 has an empty roleId in its row, so its fallback role, shaker, is the answer.
    // Kinds 51 and 255 end up at shaker through the row of kind 0.
    const Case cases[] = {
        { 1, Role::kick }, { 2, Role::kick }, { 6, Role::snare }, { 8, Role::clap },
        { 12, Role::closedHat }, { 14, Role::ride }, { 17, Role::crash }, { 20, Role::tom },
        { 24, Role::shaker }, { 27, Role::perc }, { 39, Role::cowbell }, { 45, Role::fx },
        { 50, Role::ambiance },
        { 0, Role::shaker }, { 48, Role::shaker }, { 49, Role::shaker }, // no role: the fallback
        { 51, Role::shaker }, { 255, Role::shaker },                     // outside: as unknown
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        EXPECT_EQ (roleForKind (static_cast<SoundKind> (c.kind)), c.role);
    }
}

TEST (SoundKindTable, RowsIdsAndOutOfRangeLookups)
{
    // The flags are a sum of bits: the 36 of ambiance is 32 + 4, where 32 is the ambient flag.
    struct Case { int kind; const char* id; const char* label; const char* roleId; Role fallback; int gm; int flags; };
    const Case cases[] = {
        { 0, "unknown", "SOUND", "", Role::shaker, 0, 16 },
        { 2, "kick808", "808", "kick", Role::kick, 35, 4 },
        { 6, "snareRoll", "SNARE ROLL", "snare", Role::snare, 38, 1 },
        { 16, "crash", "CRASH", "crash", Role::openHat, 49, 6 },
        { 24, "tambourine", "TAMB", "shaker", Role::shaker, 54, 0 },
        { 33, "perc", "PERC", "perc", Role::shaker, 62, 0 },
        { 44, "sfx", "FX", "fx", Role::cowbell, 0, 16 },
        { 48, "loop", "LOOP", "", Role::shaker, 0, 24 },
        { 50, "ambiance", "AMBIANCE", "ambiance", Role::shaker, 0, 36 },
        { 51, "unknown", "SOUND", "", Role::shaker, 0, 16 },
        { 255, "unknown", "SOUND", "", Role::shaker, 0, 16 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        const auto kind = static_cast<SoundKind> (c.kind);
        // For 51 and 255 this gives the same content as row 0, so a caller can read the row
        // without checking the range first.
        const auto& row = soundKindRow (kind);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ (row.id, c.id);
        EXPECT_STREQ (row.label, c.label);
        EXPECT_STREQ (row.roleId, c.roleId);
        EXPECT_EQ (row.fallbackRole, c.fallback);
        EXPECT_EQ (row.gmNote, c.gm);
        EXPECT_EQ (row.flags, c.flags);
        EXPECT_EQ (soundKindId (kind), c.id);
        EXPECT_EQ (soundKindLabel (kind), c.label);
    }

    // This takes any int, unlike a cast, and turns numbers outside the table into unknown instead
    // of carrying them on.
    EXPECT_EQ (soundKindFromNumber (60), SoundKind::unknown);
    EXPECT_EQ (soundKindFromNumber (-3), SoundKind::unknown);
    EXPECT_EQ (soundKindFromNumber (13), SoundKind::openHat);
}

TEST (SoundKindTable, EveryIdIsUniqueAndReadsBack)
{
    std::set<juce::String> ids;
    for (int i = 0; i < soundKindCount; ++i)
    {
        const auto kind = static_cast<SoundKind> (i);
        const auto id = soundKindId (kind);
        // insert reports false in second when the id is already in the set, so two kinds sharing
        // an id fail here by name.
        EXPECT_TRUE (ids.insert (id).second) << id;
        SoundKind back = SoundKind::vox;
        // Kind 0 takes part too, so the text "unknown" has to be found and return true, while the
        // empty text below must return false.
        ASSERT_TRUE (soundKindFromId (id, back)) << id;
        EXPECT_EQ (back, kind);
        // Only the ambiance kind carries flag 32.
        EXPECT_EQ ((soundKindRow (kind).flags & kindflag::ambient) != 0, kind == SoundKind::ambiance);
    }

    SoundKind untouched = SoundKind::vox;
    EXPECT_FALSE (soundKindFromId ("Kick", untouched));
    EXPECT_FALSE (soundKindFromId ("", untouched));
    EXPECT_EQ (untouched, SoundKind::vox);
}
