#pragma once
// The short labels ambiance lanes show, made from a recording's name or file name.
#include "core/Lane.h"

namespace dusker
{
// The first telling word, upper case and at most 12 letters; "ROOM TONE"; else "AMBIANCE".
juce::String ambianceNameFromFile (const juce::String& text);
// The lane's label from its name while it has a sound in use; else "AMBIANCE".
juce::String ambianceLaneLabel (const Lane& lane);
} // namespace dusker
