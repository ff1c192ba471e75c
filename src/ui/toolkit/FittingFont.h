#pragma once
// A name drawn in a tracked face that is a little too long for its box sets its letters closer,
// as far as not tracked at all, before anything of it is cut.
#include <juce_graphics/juce_graphics.h>

namespace dusker::fonts
{
juce::Font fitting (juce::Font font, const juce::String& text, float width);
} // namespace dusker::fonts
