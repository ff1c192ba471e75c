// The note-overlap choice and the choke group captions on a real pattern.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "ui/soundpanel/NoteOverlap.h"

using namespace dusker;

namespace
{
// Builds one lane per entry, with the entry as its choke group, where 0 means no group. There are
// five names, so a longer list would read past the array.
PatternModel laneSet (std::vector<int> groups)
{
    PatternModel p;
    // A new model may already hold lanes, which would shift the indices the tests use.
    p.lanes.clear();
    // SNARE appears twice, at indices 1 and 3, so that the menu names have a duplicate to tell
    // apart.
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
    // Restart means being alone in a group. With { 0, 1, 3 }, groups 1 and 3 are taken, so lane 0
    // gets 2; a lane already alone keeps its number, even when a lower one is free. A link mode is
    // linkBase plus the index of the other lane, so linkBase + 1 targets lane 1. That lane's group
    // is joined if it has one; otherwise both lanes move to the lowest free group, as { 1, 0, 0 }
    // becomes { 1, 2, 2 }. Bad lanes and modes change nothing.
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
        // The return value tells whether the pattern changed, so choosing the current state again
        // gives false.
        EXPECT_EQ (overlap::choose (p, c.lane, c.mode), c.changed);
        // Checks the whole set, since a choice may also regroup the linked lane but must leave the
        // others as they were.
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ (p.lanes[i].choke, c.after[i]) << i;
    }
}

TEST (NoteOverlap, CaptionsNameTheOtherMembers)
{
    // Lanes 0 to 2 share group 2, lane 3 is free and lane 4 is alone in group 5.
    auto p = laneSet ({ 2, 2, 2, 0, 5 });
    EXPECT_EQ (overlap::chokeSummary (p, 0), "Snare, Cl Hat");
    EXPECT_EQ (overlap::chokeSummary (p, 4), "Self");
    EXPECT_EQ (overlap::chokeSummary (p, 3), "None");
    // An index past the last lane reads like a free lane.
    EXPECT_EQ (overlap::chokeSummary (p, 9), "None");
    // The two escaped bytes are a middle dot in UTF-8; a plain char literal given to juce::String
    // is expected to be ASCII, hence the CharPointer_UTF8.
    EXPECT_EQ (overlap::groupCaption (p, 0, 2), juce::String (juce::CharPointer_UTF8 ("CUTS SNARE \xc2\xb7 CL HAT")));
    EXPECT_EQ (overlap::groupCaption (p, 4, 5), "NOBODY ELSE");
    // The lane number is added only where another lane has the same name, and it counts from 1:
    // index 1 becomes lane 2.
    EXPECT_EQ (overlap::menuName (p, 1), "Snare (lane 2)");
    EXPECT_EQ (overlap::menuName (p, 2), "Cl Hat");
    // Only groups 2 and 5 are in use, so the lowest free one is 1, below both.
    EXPECT_EQ (overlap::lowestFreeGroup (p), 1);
}

TEST (NoteOverlap, TheMenuMarksTheLanesStateAndOffersOneLinkRowPerGroup)
{
    struct Case
    {
        const char* name;
        std::vector<int> groups;
        int lane;
        std::vector<bool> marked; // allow, restart, link
        std::vector<juce::String> links;
        std::vector<bool> linkMarked;
        juce::String linkDetail;
    };
    // In the first case lanes 0 and 2 share a group and fold into one row, while each free lane
    // has its own row and lane 4 itself is left out. A lane that is linked does appear in its own
    // group's row, which is the ticked one. Exactly one of the three top items is marked in each
    // case.
    const Case cases[] {
        { "free lane: lanes 1 and 3 grouped", { 2, 0, 2, 0, 0 }, 4, { true, false, false },
          { "Kick + Cl Hat", "Snare (lane 2)", "Snare (lane 4)" }, { false, false, false },
          "Linked lanes stop each other's hits." },
        { "a lane alone in its group restarts", { 0, 3, 0 }, 1, { false, true, false }, { "Kick", "Cl Hat" },
          { false, false }, "Linked lanes stop each other's hits." },
        { "a linked lane sees its own group marked", { 1, 1, 0 }, 0, { false, false, true }, { "Kick + Snare", "Cl Hat" },
          { true, false }, "Linked lanes stop each other's hits." },
        { "a lone lane has nobody to link", { 0 }, 0, { true, false, false }, {}, {}, "Add another lane to link sounds." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto p = laneSet (c.groups);
        std::vector<int> picked;
        // The callback holds a reference to picked, so the items must not be used after this pass
        // of the loop.
        const auto items = overlap::menuItems (p, c.lane, [&picked] (int mode) { picked.push_back (mode); });
        ASSERT_EQ (items.size(), 3u);
        EXPECT_EQ (items[0].text, "Allow overlap");
        EXPECT_EQ (items[0].detail, "Previous hits keep playing.");
        EXPECT_EQ (items[1].text, "Restart this lane");
        EXPECT_EQ (items[1].detail, "New hits stop the previous hit here.");
        EXPECT_EQ (items[2].text, "Link lanes");
        EXPECT_TRUE (items[2].separatorBefore);
        EXPECT_EQ (items[2].detail, c.linkDetail);
        // With no row to offer, the link item stays in the menu but is disabled.
        EXPECT_EQ (items[2].enabled, ! c.links.empty());
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ (items[i].ticked, c.marked[i]) << i;
        // Stops the test on a mismatch, because the loop below indexes the children by the
        // expected count.
        ASSERT_EQ (items[2].children.size(), c.links.size());
        for (size_t i = 0; i < c.links.size(); ++i)
        {
            EXPECT_EQ (items[2].children[i].text, c.links[i]);
            EXPECT_EQ (items[2].children[i].ticked, c.linkMarked[i]) << i;
        }
        items[0].action();
        items[1].action();
        EXPECT_EQ (picked, (std::vector<int> { overlap::allow, overlap::restart }));
    }
    // A lane index outside the pattern gives an empty menu, not one with disabled items.
    EXPECT_TRUE (overlap::menuItems (laneSet ({ 0 }), 3, [] (int) {}).empty());
    EXPECT_EQ (overlap::menuTitle (laneSet ({ 0, 0 }), 1), "Note overlap - Snare");
}
