#pragma once
// The program's wordmark: a drawn initial followed by the rest of the name in the display face.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
void paintWordmark (juce::Graphics&, juce::Rectangle<float>, juce::Colour, bool flag = false);
float wordmarkWidth (float height);
// The initial as a shape filling the letter rectangle (width 0.8559524 x its height).
void paintWordmarkInitial (juce::Graphics&, juce::Rectangle<float> letter, juce::Colour, bool flag);
} // namespace dusker
