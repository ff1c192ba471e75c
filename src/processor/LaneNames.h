#pragma once
// How lanes are named: the display names of sound kinds, a lane's base name and the numbers
// that tell apart lanes sharing a name (the first bare, then 1, 2, ...).
#include "core/PatternModel.h"

namespace dusker
{
// The kind's display name; kinds outside the table show "SOUND".
juce::String soundKindName (int kind);

// The text alone when n <= 0, else the text, a space and n.
juce::String withNumber (const juce::String& text, int n);

// The custom name, else the heard kind's name, else the role's name.
juce::String laneBaseName (const Lane& lane);
juce::String laneNameWithNumber (const Lane& lane);

// Each lane's number becomes how many earlier lanes share its base name exactly.
void renumberLanes (PatternModel& pattern);
} // namespace dusker
