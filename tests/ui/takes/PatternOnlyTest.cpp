// "Use pattern only": the read take's notes land on the live lanes of the same role in order,
// lanes of missing roles are added up to twelve, and the live sounds, tempo and reverb stay.
#include "core/LaneFactory.h"
#include "ui/takes/PatternOnly.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// The lanes are cleared first, so the take holds exactly the given roles in the given order and
// the tests can address a lane by its index in the list.
Take takeOf (std::vector<Role> roles)
{
    Take t;
    t.pattern.lanes.clear();
    for (const auto role : roles)
        t.pattern.lanes.push_back (makeLane (role));
    return t;
}

// Pads the list with snares, a role that cannot take a read kick, so these lanes use up room
// without offering a match. One kick and 10 others make 11 live lanes.
std::vector<Role> withOthers (std::vector<Role> roles, int others)
{
    for (int i = 0; i < others; ++i)
        roles.push_back (Role::snare);
    return roles;
}
} // namespace

TEST (PatternOnly, ReadLanesFindTheirRoleOrAreAddedUpToTwelve)
{
    // The lane count is compared on success alone; in the failing rows the 0 is unused.
    struct Case
    {
        const char* name;
        std::vector<Role> live, read;
        bool ok;
        size_t lanes;
    };
    // A live lane takes one read lane at most. With 11 live lanes the first read kick lands on the
    // live kick and each further one needs a new lane: two kicks give 12 and fit, three would give
    // 13 and are refused.
    const Case cases[] = {
        { "three kicks onto one kick and 11 others", withOthers ({ Role::kick }, 11), { Role::kick, Role::kick, Role::kick }, false, 0 },
        { "three kicks onto one kick and 10 others: the third has no room", withOthers ({ Role::kick }, 10),
          { Role::kick, Role::kick, Role::kick }, false, 0 },
        { "two kicks onto one kick and 10 others", withOthers ({ Role::kick }, 10), { Role::kick, Role::kick }, true, 12 },
        { "the roles the live take has", { Role::kick, Role::snare }, { Role::snare, Role::kick }, true, 2 },
        { "no read lanes", { Role::kick }, {}, true, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto live = takeOf (c.live);
        const auto read = takeOf (c.read);
        // The name is set beforehand so that a refused placement can be shown to leave the output
        // as it was.
        Take out;
        out.name = "untouched";
        const auto result = placePatternOnly (live, read, out);
        EXPECT_EQ (result.wasOk(), c.ok);
        if (! c.ok)
        {
            EXPECT_EQ (result.getErrorMessage(), "This pattern needs more lanes. Load the whole take instead.");
            EXPECT_EQ (out.name, "untouched") << "out is not used";
            continue;
        }
        EXPECT_EQ (out.pattern.lanes.size(), c.lanes);
    }
}

TEST (PatternOnly, NotesAndFeelComeFromTheReadTakeSoundsTempoAndReverbStay)
{
    // The two takes list their roles at different indices on purpose. The read snare is lane 0 but
    // belongs on live lane 1, and the read open hat has no live lane, so it is appended as lane 3.
    auto live = takeOf ({ Role::kick, Role::snare, Role::closedHat });
    live.pattern.lanes[1].sample.packId = "factory";
    live.pattern.lanes[1].sample.sampleId = "snare-1";
    live.pattern.lanes[1].level = -2.0f;
    live.pattern.lanes[2].steps[3].push_back (Hit {});
    live.bpm = 128.0;
    live.reverb.size = 0.9f;
    live.swing = 0.1f;
    live.density = 0.2f;
    live.roll.tempoLock = false;

    auto read = takeOf ({ Role::snare, Role::openHat });
    read.pattern.lanes[0].steps[4].push_back (Hit {});
    read.pattern.lanes[0].swingOff = 0.5f;
    read.pattern.lanes[1].steps[2].push_back (Hit {});
    read.pattern.bars = 2;
    read.bpm = 80.0;
    read.reverb.size = 0.3f;
    read.swing = 0.4f;
    read.density = 0.8f;
    read.roll.tempoLock = true;
    read.roll.fills = 0.9f;
    read.name = "Groove";

    Take out;
    // Both checks are fatal because the lines below index lanes 1 to 3 of the result.
    ASSERT_TRUE (placePatternOnly (live, read, out).wasOk());
    ASSERT_EQ (out.pattern.lanes.size(), 4u);
    const auto& snare = out.pattern.lanes[1];
    EXPECT_EQ (snare.steps[4].size(), 1u);
    EXPECT_FLOAT_EQ (snare.swingOff, 0.5f);
    EXPECT_EQ (snare.sample.sampleId, "snare-1") << "the live sound stays";
    EXPECT_FLOAT_EQ (snare.level, -2.0f);
    EXPECT_TRUE (out.pattern.lanes[2].steps[3].empty()) << "an unmatched live lane is emptied";
    EXPECT_EQ (out.pattern.lanes[3].role, Role::openHat);
    EXPECT_EQ (out.pattern.lanes[3].steps[2].size(), 1u);
    EXPECT_EQ (out.pattern.bars, 2);
    EXPECT_DOUBLE_EQ (out.bpm, 128.0);
    EXPECT_FLOAT_EQ (out.reverb.size, 0.9f);
    EXPECT_FLOAT_EQ (out.swing, 0.4f);
    EXPECT_FLOAT_EQ (out.density, 0.8f);
    // The roll settings are split between the takes: the fills come from the read take, while the
    // tempo lock keeps the live value, false against the read take's true.
    EXPECT_FLOAT_EQ (out.roll.fills, 0.9f);
    EXPECT_FALSE (out.roll.tempoLock) << "the roll flags stay the live take's";
    EXPECT_EQ (out.name, "Groove");
    // Each page must have as many entries as the pattern has lanes, so adding the open hat has to
    // lengthen the pages from three to four as well.
    for (const auto& page : out.pattern.pages)
        EXPECT_EQ (page.size(), 4u);
}
} // namespace dusker
