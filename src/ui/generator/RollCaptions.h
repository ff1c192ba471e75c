#pragma once
// The texts the roll and its settings show: the style and tempo of the loop, the warning for a
// kept tempo outside the style's range, the next roll's line, and the genre captions.
#include "core/PatternModel.h"
#include "core/RollSettings.h"
#include "core/StyleKey.h"
#include "processor/GenerateRoll.h"
#include <juce_core/juce_core.h>

namespace dusker
{
// Genre captions in their cycle order: families 0, 4, 5, 6, 7.
constexpr int genreCycle[5] { 0, 4, 5, 6, 7 };
// "BOOM BAP" (families 0..3), "JAZZ", "LO-FI", "TRAP", "HOUSE".
juce::String genreCaption (int family);

// The tempo rounded and " BPM"; the loop's style before it when it came from a roll.
juce::String tempoCaptionFor (const PatternModel& pattern, double tempo, bool withTempo);
// Empty when the tempo suits the style (or is not above 0), else what to do about it.
juce::String tempoWarning (StyleKey key, double tempo);

struct RollTitle
{
    juce::String title, subtitle;
};
RollTitle rollSettingsCaption (const RollSettings& s);
juce::String nextRollLine (const RollSettings& s);
juce::String rollWithCaption (const RollSettings& s);
std::uint32_t rollAccentColour (const RollSettings& s);
juce::String genreCheer (const juce::String& genre);
} // namespace dusker
