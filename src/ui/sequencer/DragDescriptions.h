#pragma once
// The descriptions of sounds and chops dragged inside the editor: "tolva-chop:" or
// "tolva-sound:", the index in decimal, then "@" and the editor instance the drag came from.
// A reader takes only a drag of its own instance whose index lies inside its list, so a drag
// from another open editor, or a made-up text, never picks a sound by a stranger's index.
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

namespace dusker
{
namespace dragtext
{
inline constexpr const char* chopPrefix = "tolva-chop:";
inline constexpr const char* soundPrefix = "tolva-sound:";
// The sound index that names the kit workbench's selected built sound.
constexpr int workbenchSound = 16777216;
} // namespace dragtext

// A fresh token naming one editor, for the descriptions it starts.
juce::String newDragInstance();

juce::String chopDragDescription (int chop, const juce::String& instance);
juce::String soundDragDescription (int sound, const juce::String& instance);

// The index, when the description is that kind's, of this instance, and 0 <= index < count
// (a sound may also be the workbench's).
std::optional<int> parseChopDrag (const juce::var& description, const juce::String& instance, int count);
std::optional<int> parseSoundDrag (const juce::var& description, const juce::String& instance, int count);

// Where the drop card sits in a layer of the size: beside the pointer, under the target under
// it (or above when there is no room below); empty in a layer smaller than 17 px.
juce::Rectangle<int> dropCardBounds (juce::Rectangle<int> layer, juce::Point<int> pointer,
                                     std::optional<juce::Rectangle<int>> targetUnderPointer);
} // namespace dusker
