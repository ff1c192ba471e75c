#pragma once
// The magnet drawn beside the page's note grid and the note editor's snap control.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
// A U-shaped magnet in the body colour; its pole tips in the pole colour when on.
void paintMagnetGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour body, bool on, juce::Colour poles);
} // namespace dusker
