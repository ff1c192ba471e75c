#pragma once
// The record options strip of the pattern page, beside the steps/pads face switch: note repeat
// and its rate, fixed pad velocity, the count-in key with the settings of recording and of the
// pads over MIDI, replace recording and the note snap. Layout, painting and the menus' rows; the
// editor owns the strip and takes its clicks.
#include "ui/toolkit/InkMenu.h"
#include <array>

namespace dusker
{
class DuskerProcessor;

namespace padstrip
{
struct RepeatRate
{
    const char* label;
    float steps;
};
inline constexpr std::array<RepeatRate, 7> repeatRates { { { "1/4", 4.0f },
                                                           { "1/8", 2.0f },
                                                           { "1/8T", 4.0f / 3.0f },
                                                           { "1/16", 1.0f },
                                                           { "1/16T", 2.0f / 3.0f },
                                                           { "1/32", 0.5f },
                                                           { "1/32T", 1.0f / 3.0f } } };
// The label of the rate nearest to the value (a tie goes to the one listed first).
juce::String repeatRateLabel (float steps);
// The snap key's label: the first snap value within 0.001 of the grid, else "1/16".
juce::String snapLabel (float grid);
// A segment of the face switch: "PADS" or "STEPS" in the bold face at 12 px, plus 14, plus 12.
int faceSwitchLabelWidth (bool pads);

struct Rects
{
    juce::Rectangle<int> recordBar, repeatLabelChip, repeatValueChip, fixedLabelChip, fixedValueChip;
    int recordDividerX = 0;
    juce::Rectangle<int> countChip, replaceChip, snapChip;
};
// The strip's keys; a strip too narrow for all of them gives the later ones no width and shifts
// the snap key left by half of its shortfall.
Rects layout (juce::Rectangle<int> strip);

struct Look
{
    bool repeatOn = false, fixedOn = false, replaceOn = false;
    float repeatRate = 1.0f, fixedVelocity = 0.85f, grid = 1.0f;
    int countIn = 1;
    juce::Point<int> pointer { -1, -1 };
    bool repeatMenuOpen = false, countMenuOpen = false, fixedDragging = false;
};
void paint (juce::Graphics&, const Rects&, const Look&);

// The menus' rows; `after` runs once an item's action has stored its value.
std::vector<InkMenu::Item> repeatRateMenu (DuskerProcessor&, std::function<void()> after);
std::vector<InkMenu::Item> countInMenu (DuskerProcessor&, std::function<void()> after, std::function<void()> afterPadMap);

// The pads' MIDI map: 0 GM DRUMS, 1 CHROMATIC FROM C1, 2 CLASSIC MPC; an undoable change that
// leaves the loop's hits alone.
void setPadMap (DuskerProcessor&, int map);
juce::String padMapName (int map);
// The caption of a map chosen in the settings page.
juce::String padMapCaption (int map);
} // namespace padstrip
} // namespace dusker
