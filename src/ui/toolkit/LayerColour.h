#pragma once
// Partner colours of a drum colour at the same lightness: the hue shift turns it by 60 degrees
// (mode 1) or 180 (any larger mode); a lane's layers B and C take the lane colour turned so.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
// Mode 0 or less gives the colour back; chroma stays no higher than the colour's and on screen.
juce::Colour shiftHue (juce::Colour colour, int mode);
// Layer A (slot 0) is the lane colour, B and C its shifts 1 and 2.
juce::Colour layerColour (juce::Colour laneColour, int slot);
} // namespace dusker
