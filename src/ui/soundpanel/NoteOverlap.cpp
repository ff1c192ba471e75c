/*
 * Reads and changes the choke number of lanes, where 0 means no group and equal non-zero numbers
 * form one. menuItems turns the current grouping into rows, each carrying a mode number, and
 * choose applies such a mode to the pattern. The two must agree on the modes, including linkBase
 * plus a lane index, so lanes must not be reordered between building the menu and applying its
 * choice.
 */
#include "ui/soundpanel/NoteOverlap.h"
#include "ui/shared/TitleCase.h"
#include <algorithm>

namespace dusker::overlap
{
namespace
{
bool exists (const PatternModel& p, int lane) noexcept
{
    return lane >= 0 && lane < (int) p.lanes.size();
}

int membersOf (const PatternModel& p, int group) noexcept
{
    int n = 0;
    // Group 0 counts no members, although many lanes may hold 0.
    for (const auto& l : p.lanes)
        n += group != 0 && l.choke == group ? 1 : 0;
    return n;
}
} // namespace

int lowestFreeGroup (const PatternModel& p) noexcept
{
    // Starts at 1 because 0 stands for no group; with groups 1 and 3 in use the result is 2.
    int n = 1;
    while (membersOf (p, n) > 0)
        ++n;
    return n;
}

bool choose (PatternModel& p, int lane, int mode)
{
    if (! exists (p, lane) || mode == 0)
        return false;
    const int old = p.lanes[(size_t) lane].choke;
    int next = old;
    if (mode == allow)
        next = 0;
    else if (mode == restart)
    {
        // A lane alone in its group already restarts itself, so a new number would change nothing
        // but the number.
        if (old != 0 && membersOf (p, old) == 1)
            return false;
        // The lane still counts in its old group here, so the result differs from old. With chokes
        // 1, 1, 0, restarting the first lane gives 2, 1, 0.
        next = lowestFreeGroup (p);
    }
    else if (mode >= linkBase)
    {
        const int j = mode - linkBase;
        if (! exists (p, j) || j == lane)
            return false;
        const int theirs = p.lanes[(size_t) j].choke;
        if (theirs != 0)
        {
            if (theirs == old)
                return false;
            // The lane moves into the other lane's group; members of its own old group stay
            // behind.
            next = theirs;
        }
        else
        {
            next = lowestFreeGroup (p);
            // Lane j had no group, so both get a fresh one, even if this lane was already in a
            // group.
            p.lanes[(size_t) j].choke = next;
        }
    }
    else
        return false;
    // Reached with equal numbers just when overlap is chosen for a lane without a group, so a
    // false return never hides a change to lane j.
    if (next == old)
        return false;
    p.lanes[(size_t) lane].choke = next;
    return true;
}

juce::String menuName (const PatternModel& p, int lane)
{
    if (! exists (p, lane))
        return {};
    const auto& name = p.lanes[(size_t) lane].name;
    // The count includes the lane itself, so 2 or more means the name is shared and needs the
    // 1-based lane number.
    int same = 0;
    for (const auto& l : p.lanes)
        same += l.name == name ? 1 : 0;
    return titleCase (name) + (same >= 2 ? " (lane " + juce::String (lane + 1) + ")" : juce::String());
}

juce::String chokeSummary (const PatternModel& p, int lane)
{
    // Without the test for 0, all lanes without a group would be listed as partners.
    if (! exists (p, lane) || p.lanes[(size_t) lane].choke == 0)
        return "None";
    juce::StringArray others;
    for (int i = 0; i < (int) p.lanes.size(); ++i)
        if (i != lane && p.lanes[(size_t) i].choke == p.lanes[(size_t) lane].choke)
            others.add (titleCase (p.lanes[(size_t) i].name));
    return others.isEmpty() ? juce::String ("Self") : others.joinIntoString (", ");
}

juce::String groupCaption (const PatternModel& p, int lane, int group)
{
    juce::StringArray others;
    for (int i = 0; i < (int) p.lanes.size(); ++i)
        if (i != lane && group != 0 && p.lanes[(size_t) i].choke == group)
            others.add (p.lanes[(size_t) i].name.toUpperCase());
    // The separator holds non-ASCII bytes, so it has to be passed as UTF-8 explicitly.
    return others.isEmpty() ? juce::String ("NOBODY ELSE") : "CUTS " + others.joinIntoString (juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")));
}
std::vector<InkMenu::Item> menuItems (const PatternModel& p, int lane, std::function<void (int)> pick)
{
    if (! exists (p, lane))
        return {};
    // The lane counts itself, so d is 0 without a group, 1 when alone and more when linked;
    // exactly one of the three main choices is marked.
    const int c = p.lanes[(size_t) lane].choke, d = membersOf (p, c);
    const auto row = [&pick] (juce::String text, int mode, bool marked, juce::String detail)
    {
        // The item copies pick, since the reference held by row ends with this function while the
        // item lives on.
        InkMenu::Item item (std::move (text), [pick, mode] { pick (mode); }, true, marked);
        item.detail = std::move (detail);
        return item;
    };
    std::vector<InkMenu::Item> items;
    items.push_back (row ("Allow overlap", allow, c == 0, "Previous hits keep playing."));
    items.push_back (row ("Restart this lane", restart, c != 0 && d == 1, "New hits stop the previous hit here."));

    std::vector<InkMenu::Item> links;
    std::vector<int> groupsShown;
    for (int u = 0; u < (int) p.lanes.size(); ++u)
    {
        if (u == lane)
            continue;
        const int v = p.lanes[(size_t) u].choke;
        // A group gets one row, at its first member other than this lane. For lane 0 with chokes
        // 0, 2, 2, 0 the modes are 11 and 13.
        if (v != 0 && std::find (groupsShown.begin(), groupsShown.end(), v) != groupsShown.end())
            continue;
        juce::StringArray names;
        if (v == 0)
            names.add (menuName (p, u));
        else
        {
            groupsShown.push_back (v);
            // Names the whole group, this lane included if it belongs to it.
            for (int i = 0; i < (int) p.lanes.size(); ++i)
                if (p.lanes[(size_t) i].choke == v)
                    names.add (menuName (p, i));
        }
        auto child = row (names.joinIntoString (" + "), linkBase + u, v != 0 && v == c, {});
        child.colour = juce::Colour (p.lanes[(size_t) u].colour);
        links.push_back (std::move (child));
    }
    // Must be read before links is moved from on the next line.
    const bool any = ! links.empty();
    auto link = InkMenu::Item::submenu ("Link lanes", std::move (links), true);
    link.enabled = any;
    link.ticked = c != 0 && d > 1;
    link.detail = any ? "Linked lanes stop each other's hits." : "Add another lane to link sounds.";
    items.push_back (std::move (link));
    return items;
}

juce::String menuTitle (const PatternModel& p, int lane)
{
    return "Note overlap - " + menuName (p, lane);
}
} // namespace dusker::overlap
