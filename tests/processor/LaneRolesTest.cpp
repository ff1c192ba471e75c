/*
 * Checks the lane and pattern functions that need no processor, on data built inside each test.
 * The role tables supply notes, labels and colours; lane names build on them, with a custom name
 * or a heard kind taking precedence and numbers added where names collide. Role changes and bar
 * changes are then checked for what they replace and what they keep.
 */
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "processor/LaneNames.h"
#include "processor/LaneQueries.h"
#include "processor/PatternBars.h"
#include "core/RoleTables.h"

using namespace dusker;

TEST (LaneRoles, NotesAndValuesOutsideTheTable)
{
    // Listed in the order of the Role values, one entry for each. The loop runs to roleCount, so a
    // new role needs a new entry here or the read runs past the array.
    const int notes[] = { 36, 38, 42, 46, 70, 37, 39, 56, 51, 49, 47, 63, 58, 84 };
    for (int r = 0; r < roleCount; ++r)
        EXPECT_EQ (roleMidiNote (static_cast<Role> (r)), notes[r]);
    // The table covers 0 to 13, so 14 is the first value outside it and must give the fallbacks.
    const auto outside = static_cast<Role> (14);
    EXPECT_EQ (roleId (outside), "");
    EXPECT_EQ (roleLabel (outside), "?");
    EXPECT_EQ (roleColour (outside), 0xffffffffu);
    EXPECT_EQ (roleMidiNote (outside), 38);
}

TEST (LaneRoles, KindNames)
{
    EXPECT_EQ (soundKindName (11), "CLOSED HAT");
    EXPECT_EQ (soundKindName (4), "GHOST SNARE");
    EXPECT_EQ (soundKindName (24), "TAMBOURINE");
    EXPECT_EQ (soundKindName (2), "808");
    EXPECT_EQ (soundKindName (60), "SOUND");
    EXPECT_EQ (soundKindName (-3), "SOUND");
    EXPECT_EQ (withNumber ("KICK", 0), "KICK");
    EXPECT_EQ (withNumber ("KICK", 2), "KICK 2");
}

TEST (LaneRoles, BaseNamesAndNumbers)
{
    PatternModel pattern;
    auto named = [] (Role role, const char* custom, SoundKind kind = SoundKind::unknown)
    {
        auto lane = makeLane (role);
        lane.customName = custom;
        lane.heardKind = kind;
        return lane;
    };
    pattern.lanes = { named (Role::closedHat, ""), named (Role::closedHat, ""), named (Role::closedHat, ""),
                      named (Role::kick, "DRUMS"), named (Role::kick, "Drums"), named (Role::snare, "DRUMS"),
                      named (Role::openHat, ""), named (Role::snare, "", SoundKind::snareRoll) };
    renumberLanes (pattern);
    // The first lane with a name goes without a number and the second gets 1. Names are compared
    // by case and across roles: "Drums" stays free, while the snare named DRUMS collides with the
    // kick lane.
    const char* expected[] = { "CLOSED HAT", "CLOSED HAT 1", "CLOSED HAT 2", "DRUMS", "Drums",
                               "DRUMS 1", "OPEN HAT", "SNARE ROLL" };
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
        EXPECT_EQ (laneNameWithNumber (pattern.lanes[i]), expected[i]);
}

TEST (LaneRoles, DefaultPatternAndRoleChange)
{
    const auto pattern = defaultPattern();
    ASSERT_EQ (pattern.lanes.size(), 3u);
    const Role roles[] = { Role::kick, Role::snare, Role::closedHat };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (pattern.lanes[i].role, roles[i]);
        EXPECT_TRUE (pattern.lanes[i].ns);
        EXPECT_FALSE (hasLayer (pattern.lanes[i], 0));
    }
    EXPECT_EQ (pattern.lanes[2].name, "CL HAT");

    auto hat = makeLane (Role::closedHat);
    // Values still at the old role's defaults move to the new role's; a name or fade that was
    // changed by hand stays, as the second half shows.
    hat.setRole (Role::kick);
    const auto kick = makeLane (Role::kick);
    EXPECT_EQ (hat.name, "KICK");
    EXPECT_EQ (hat.colour, kick.colour);
    EXPECT_EQ (hat.choke, 0);
    EXPECT_EQ (hat.retrig, kick.retrig);
    EXPECT_FLOAT_EQ (hat.fadeMs, kick.fadeMs);

    auto mine = makeLane (Role::closedHat);
    mine.name = "MY HAT";
    mine.fadeMs = 30.0f;
    mine.setRole (Role::openHat);
    EXPECT_EQ (mine.name, "MY HAT");
    EXPECT_EQ (mine.role, Role::openHat);
    EXPECT_FLOAT_EQ (mine.fadeMs, 30.0f);
}

TEST (LaneRoles, BarsRepeatThenComeBack)
{
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::kick) };
    auto& steps = pattern.lanes[0].steps;
    steps[0].push_back (Hit {});
    steps[5].push_back (Hit {});

    // A bar is 16 steps and new bars repeat the first, so the hit on step 5 appears in bar 3 at 2
    // * 16 + 5 = 37.
    setBars (pattern, 3);
    EXPECT_EQ (pattern.bars, 3);
    EXPECT_EQ (steps[16].size(), 1u);
    EXPECT_EQ (steps[37].size(), 1u);

    steps[16].clear(); // bar 2 now differs from bar 1
    // Lowering the count only hides bars. retainedBars stays at 3, so going back to 2 shows the
    // edited bar and not a fresh copy of bar 1.
    setBars (pattern, 1);
    setBars (pattern, 2);
    EXPECT_TRUE (steps[16].empty());
    EXPECT_EQ (pattern.retainedBars, 3);

    // The count is held to the range 1 to 4.
    setBars (pattern, 0);
    EXPECT_EQ (pattern.bars, 1);
    setBars (pattern, 9);
    EXPECT_EQ (pattern.bars, 4);
}
