#pragma once
// Note overlap and choke groups of a lane: the choice of the note-overlap menu (overlap, restart
// the lane, link it with another lane's group), the menu names of lanes and the captions of a
// lane's group. A group number means nothing beyond equality; a new group takes the lowest
// number no lane uses.
#include "core/PatternModel.h"
#include "ui/toolkit/InkMenu.h"
#include <functional>
#include <juce_core/juce_core.h>

namespace dusker::overlap
{
constexpr int allow = 1, restart = 2, linkBase = 10; // linkBase + j links with lane j

int lowestFreeGroup (const PatternModel& pattern) noexcept;
// The group the choice gives the lane (it may also give lane j a new group); whether the
// lane's group changed. Nothing happens for a lane that does not exist.
bool choose (PatternModel& pattern, int lane, int mode);

juce::String menuName (const PatternModel& pattern, int lane);
// "None", "Self", or the other members' names joined with ", ".
juce::String chokeSummary (const PatternModel& pattern, int lane);
// "CUTS " and the other members of group g, or "NOBODY ELSE".
juce::String groupCaption (const PatternModel& pattern, int lane, int group);

// The note-overlap menu of a lane: overlap, restart, and one link row per group or lone lane;
// each row hands its mode to `pick`. Empty for a lane that does not exist.
std::vector<InkMenu::Item> menuItems (const PatternModel& pattern, int lane, std::function<void (int mode)> pick);
juce::String menuTitle (const PatternModel& pattern, int lane);
} // namespace dusker::overlap
