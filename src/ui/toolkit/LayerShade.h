#pragma once
// The colour of a lane's sound layer: layer A keeps the lane colour, B and C are lighter and
// darker shades of it with the same hue, so the three read as one family.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
juce::Colour layerShade (juce::Colour laneColour, int layer);
} // namespace dusker
