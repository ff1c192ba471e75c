#include "ui/soundpanel/NoteOverlap.h"
#include "ui/shared/TitleCase.h"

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
    for (const auto& l : p.lanes)
        n += group != 0 && l.choke == group ? 1 : 0;
    return n;
}
} // namespace

int lowestFreeGroup (const PatternModel& p) noexcept
{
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
        if (old != 0 && membersOf (p, old) == 1)
            return false;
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
            next = theirs;
        }
        else
        {
            next = lowestFreeGroup (p);
            p.lanes[(size_t) j].choke = next;
        }
    }
    else
        return false;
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
    int same = 0;
    for (const auto& l : p.lanes)
        same += l.name == name ? 1 : 0;
    return titleCase (name) + (same >= 2 ? " (lane " + juce::String (lane + 1) + ")" : juce::String());
}

juce::String chokeSummary (const PatternModel& p, int lane)
{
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
    return others.isEmpty() ? juce::String ("NOBODY ELSE") : "CUTS " + others.joinIntoString (juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")));
}
} // namespace dusker::overlap
