#pragma once
// The descriptions of grooves and take-pack takes dragged inside the editor: "tolva-groove:"
// and the groove's id, "takepack:", the pack's id, ":" and the take's index in the pack.
#include <juce_core/juce_core.h>

namespace dusker
{
juce::String grooveDragDescription (const juce::String& grooveId);
// The id after the first ":" of a "tolva-groove:" text; empty for anything else.
juce::String parseGrooveDrag (const juce::var& description);
// A "takepack:" text: the pack id up to the last ":" (never empty) and the take after it.
bool parseTakePackDrag (const juce::var& description, juce::String& packId, int& take);
} // namespace dusker
