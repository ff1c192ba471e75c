#include "ui/toolkit/LayerShade.h"
#include "ui/toolkit/Oklab.h"
#include <cmath>

namespace dusker
{
namespace
{
float linear (std::uint8_t c)
{
    const float v = (float) c / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow ((v + 0.055f) / 1.055f, 2.4f);
}
} // namespace

juce::Colour layerShade (juce::Colour colour, int layer)
{
    if (layer <= 0 || layer > 2)
        return colour;
    const float r = linear (colour.getRed()), g = linear (colour.getGreen()), b = linear (colour.getBlue());
    const float l = std::cbrt (0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt (0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt (0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    const float L = 0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s;
    const float A = 1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s;
    const float B = 0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s;
    // B one step lighter, C one step darker; the chroma eases off so the shade stays in gamut.
    const float shifted = juce::jlimit (0.0f, 1.0f, L + (layer == 1 ? 0.13f : -0.13f));
    return oklabColour (shifted, A * 0.85f, B * 0.85f, colour.getFloatAlpha());
}
} // namespace dusker
