#pragma once
// OKLab to sRGB and back, for generated artwork and colour families that need perceptually
// even colours.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
struct Oklab
{
    float L = 0.0f, a = 0.0f, b = 0.0f;
};

juce::Colour oklabColour (float L, float a, float b, float alpha);
Oklab toOklab (juce::Colour colour);
// The largest chroma (0..0.4) that keeps lightness L at this hue inside sRGB.
float maxChromaInGamut (float L, float hueDegrees);
} // namespace dusker
