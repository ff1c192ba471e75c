// The note-overlap choice and the choke group captions on a real pattern.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "ui/soundpanel/NoteOverlap.h"

using namespace dusker;

namespace
{
PatternModel laneSet (std::vector<int> groups)
{
    PatternModel p;
    p.lanes.clear();
    const char* names[] = { "KICK", "SNARE", "CL HAT", "SNARE", "TOM" };
    for (size_t i = 0; i < groups.size(); ++i)
    {
        auto lane = makeLane (Role::perc);
        lane.name = names[i];
        lane.choke = groups[i];
        p.lanes.push_back (lane);
    }
    return p;
}
} // namespace

TEST (NoteOverlap, TheChoiceSetsTheLanesGroup)
{
    struct Case
    {
        const char* name;
        std::vector<int> before;
        int lane, mode;
        bool changed;
        std::vector<int> after;
    };
    const Case cases[] {
        { "allow overlap leaves the group", { 1, 1, 0 }, 0, overlap::allow, true, { 0, 1, 0 } },
        { "allow when already free", { 0, 1, 1 }, 0, overlap::allow, false, { 0, 1, 1 } },
        { "restart takes the lowest free group", { 0, 1, 3 }, 0, overlap::restart, true, { 2, 1, 3 } },
        { "restart when it already restarts itself", { 2, 1, 0 }, 0, overlap::restart, false, { 2, 1, 0 } },
        { "restart out of a shared group", { 1, 1, 0 }, 1, overlap::restart, true, { 1, 2, 0 } },
        { "link with a grouped lane", { 0, 4, 0 }, 0, overlap::linkBase + 1, true, { 4, 4, 0 } },
        { "link with a free lane gives both a new group", { 1, 0, 0 }, 2, overlap::linkBase + 1, true, { 1, 2, 2 } },
        { "link within the same group", { 3, 3, 0 }, 0, overlap::linkBase + 1, false, { 3, 3, 0 } },
        { "link with a lane that is not there", { 0, 0, 0 }, 0, overlap::linkBase + 7, false, { 0, 0, 0 } },
        { "a lane that is not there", { 0, 0, 0 }, 5, overlap::allow, false, { 0, 0, 0 } },
        { "mode 0", { 1, 0, 0 }, 0, 0, false, { 1, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto p = laneSet (c.before);
        EXPECT_EQ (overlap::choose (p, c.lane, c.mode), c.changed);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ (p.lanes[i].choke, c.after[i]) << i;
    }
}

TEST (NoteOverlap, CaptionsNameTheOtherMembers)
{
    auto p = laneSet ({ 2, 2, 2, 0, 5 });
    EXPECT_EQ (overlap::chokeSummary (p, 0), "Snare, Cl Hat");
    EXPECT_EQ (overlap::chokeSummary (p, 4), "Self");
    EXPECT_EQ (overlap::chokeSummary (p, 3), "None");
    EXPECT_EQ (overlap::chokeSummary (p, 9), "None");
    EXPECT_EQ (overlap::groupCaption (p, 0, 2), juce::String (juce::CharPointer_UTF8 ("CUTS SNARE \xc2\xb7 CL HAT")));
    EXPECT_EQ (overlap::groupCaption (p, 4, 5), "NOBODY ELSE");
    EXPECT_EQ (overlap::menuName (p, 1), "Snare (lane 2)");
    EXPECT_EQ (overlap::menuName (p, 2), "Cl Hat");
    EXPECT_EQ (overlap::lowestFreeGroup (p), 1);
}
