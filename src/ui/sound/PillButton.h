#pragma once
// The band's small pill buttons on the legend line: a rounded box of paper, brighter while lit,
// with its text centred.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
void paintPillButton (juce::Graphics&, juce::Rectangle<int> box, const juce::String& text, bool lit);
} // namespace dusker
