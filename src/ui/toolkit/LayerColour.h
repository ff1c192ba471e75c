#pragma once
// The colour of a lane's sound layer where the layers must tell apart at a glance: layer A is
// the lane colour, B and C turn its hue by 60 and 180 degrees at the same lightness.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
juce::Colour layerColour (juce::Colour laneColour, int slot);
} // namespace dusker
