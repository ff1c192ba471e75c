#pragma once
// The three halftone dot fields of the drawn artwork: dots on a staggered grid that shrink away
// from each field's own centre point.
#include <juce_graphics/juce_graphics.h>
#include <vector>

namespace dusker::curves
{
// The three dot fields of the preset artwork.
enum class Halftone
{
    a,
    b,
    c
};
struct Dot
{
    juce::Point<float> centre;
    float diameter;
};
std::vector<Dot> halftoneDots (juce::Rectangle<float> area, float pitch, Halftone field);
void drawHalftoneField (juce::Graphics& g, juce::Rectangle<float> area, float pitch, juce::Colour colour, Halftone field);
inline void halftoneFieldA (juce::Graphics& g, juce::Rectangle<float> r, float pitch, juce::Colour c) { drawHalftoneField (g, r, pitch, c, Halftone::a); }
inline void halftoneFieldB (juce::Graphics& g, juce::Rectangle<float> r, float pitch, juce::Colour c) { drawHalftoneField (g, r, pitch, c, Halftone::b); }
inline void halftoneFieldC (juce::Graphics& g, juce::Rectangle<float> r, float pitch, juce::Colour c) { drawHalftoneField (g, r, pitch, c, Halftone::c); }
} // namespace dusker::curves
