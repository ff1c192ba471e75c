#pragma once
// OKLab to sRGB, for generated artwork that needs perceptually even colours.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
juce::Colour oklabColour (float L, float a, float b, float alpha);
} // namespace dusker
