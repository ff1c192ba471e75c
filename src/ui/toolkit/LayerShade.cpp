#include "ui/toolkit/LayerShade.h"
#include "ui/toolkit/Oklab.h"

namespace dusker
{
juce::Colour layerShade (juce::Colour colour, int layer)
{
    if (layer <= 0 || layer > 2)
        return colour;
    const auto lab = toOklab (colour);
    // B one step lighter, C one step darker; the chroma eases off so the shade stays in gamut.
    const float shifted = juce::jlimit (0.0f, 1.0f, lab.L + (layer == 1 ? 0.13f : -0.13f));
    return oklabColour (shifted, lab.a * 0.85f, lab.b * 0.85f, colour.getFloatAlpha());
}
} // namespace dusker
