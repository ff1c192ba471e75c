#pragma once
// The section chip: a coloured dot and an upper-case label, filled in the colour for the chosen
// section. The open kit's category columns carry one as their head.
#include <juce_graphics/juce_graphics.h>

namespace dusker::soundbrowser
{
void paintSectionChip (juce::Graphics&, juce::Rectangle<float> r, const juce::String& label, juce::Colour colour, bool filled,
                       bool strong);
} // namespace dusker::soundbrowser
