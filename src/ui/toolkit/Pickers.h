#pragma once
// The two menus that say what a sound is: the sound kind picker (a submenu per drum part) and
// the drum part picker, grouped and coloured the same way.
#include "core/Role.h"
#include "ui/toolkit/InkMenu.h"

namespace dusker
{
// One row per drum part; the current part is selected; choosing calls pick with the part.
std::vector<InkMenu::Item> partItems (Role current, std::function<void (Role)> pick);
// A submenu of kinds per drum part, "NOT A HIT" and, when offered, "LET TOLVA DECIDE" (kind 0).
std::vector<InkMenu::Item> kindItems (int currentKind, bool offerDecide, std::function<void (int)> pick);

// The part's row label in the pickers ("CLOSED HAT" rather than the short lane label).
juce::String pickerRoleLabel (Role role);
// A kind's label in the pickers, spelled out where the table's label is short.
juce::String pickerKindLabel (int kind);
} // namespace dusker
