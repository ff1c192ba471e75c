#pragma once
// The badge on a sound of the selected lane: which of its layers (A, B, C) plays the sound, in
// that layer's colour; the layer the browser picks for is ringed.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
void paintLayerBadge (juce::Graphics&, juce::Point<float> centre, int slot, juce::Colour colour, bool current);
} // namespace dusker
