#include "ui/toolkit/LayerColour.h"
#include "ui/toolkit/Oklab.h"
#include <cmath>

namespace dusker
{
juce::Colour layerColour (juce::Colour laneColour, int slot)
{
    if (slot != 1 && slot != 2)
        return laneColour;
    const auto lab = toOklab (laneColour);
    float hue = juce::radiansToDegrees (std::atan2 (lab.b, lab.a));
    if (hue < 0.0f)
        hue += 360.0f;
    hue += slot == 1 ? 60.0f : 180.0f;
    // No more chroma than the lane's, and no more than the turned hue can show at its lightness.
    const float chroma = juce::jmin (std::hypot (lab.a, lab.b), maxChromaInGamut (lab.L, hue));
    const float h = juce::degreesToRadians (hue);
    return oklabColour (lab.L, chroma * std::cos (h), chroma * std::sin (h), laneColour.getFloatAlpha());
}
} // namespace dusker
