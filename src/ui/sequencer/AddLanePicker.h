#pragma once
// The add-lane bar under the last lane row and the kind picker it turns into under the
// pointer: the kinds in display order, their chips' layout, the hover texts and the painting.
#include "core/Role.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
namespace lanepicker
{
struct Item
{
    Role role;
    juce::Rectangle<int> bounds;
};

// The kinds in the order the picker shows them.
const std::array<Role, 14>& kinds();
// The chips across the bar: squeezed in proportion when they do not fit, the spare pixels
// shared out when they do (the first chips one more). Empty for an empty bar.
std::vector<Item> layout (juce::Rectangle<int> bar);
// "ADD AN AMBIANCE LANE", "ADD " + label + " LANE"; empty for no item.
juce::String hoverText (int item);

struct BarLook
{
    bool full = false;       // 12 lanes
    bool dropHover = false;  // a dragged sound hovers the bar
    Role nextKind = Role::kick;
    float pickerFade = 0.0f; // 0 the button, 1 the picker
    int hover = -1;          // hovered chip
};
void paintBar (juce::Graphics& g, juce::Rectangle<int> bar, const BarLook& look);
} // namespace lanepicker
} // namespace dusker
