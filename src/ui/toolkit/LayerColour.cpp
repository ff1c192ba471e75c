/*
 * Turns a colour's hue in OKLab and rebuilds it with its lightness and alpha kept.
 */
#include "ui/toolkit/LayerColour.h"
#include "ui/toolkit/Oklab.h"
#include <cmath>

namespace dusker
{
juce::Colour shiftHue (juce::Colour colour, int mode)
{
    if (mode <= 0)
        return colour;
    const auto lab = toOklab (colour);
    float hue = juce::radiansToDegrees (std::atan2 (lab.b, lab.a));
    if (hue < 0.0f)
        hue += 360.0f;
    // The hue may pass 360, as 330 + 60 = 390 does, because it is read only through cosine and
    // sine.
    hue += mode == 1 ? 60.0f : 180.0f;
    const float chroma = juce::jmin (std::hypot (lab.a, lab.b), maxChromaInGamut (lab.L, hue));
    const float h = juce::degreesToRadians (hue);
    return oklabColour (lab.L, chroma * std::cos (h), chroma * std::sin (h), colour.getFloatAlpha());
}

juce::Colour layerColour (juce::Colour laneColour, int slot)
{
    return slot == 1 || slot == 2 ? shiftHue (laneColour, slot) : laneColour;
}
} // namespace dusker
