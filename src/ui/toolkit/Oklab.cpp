/*
 * Converts between 8-bit sRGB and OKLab by way of linear light, and searches for the strongest
 * chroma that fits the screen. linearRgb may return channels outside 0 to 1: oklabColour clips
 * them, whereas maxChromaInGamut uses them as its test.
 */
#include "ui/toolkit/Oklab.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace dusker
{
namespace
{
juce::uint8 toByte (double linear)
{
    // Clipping first keeps negative channels out of the encoding below.
    const double v = juce::jlimit (0.0, 1.0, linear);
    const double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow (v, 1.0 / 2.4) - 0.055;
    return (juce::uint8) juce::jlimit (0.0, 255.0, std::nearbyint (s * 255.0));
}

float toLinear (std::uint8_t c)
{
    const float v = (float) c / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow ((v + 0.055f) / 1.055f, 2.4f);
}

std::array<double, 3> linearRgb (double L, double a, double b)
{
    const double l_ = L + 0.3963377774 * a + 0.2158037573 * b;
    const double m_ = L - 0.1055613458 * a - 0.0638541728 * b;
    const double s_ = L - 0.0894841775 * a - 1.2914855480 * b;
    // Cubing undoes the cube roots toOklab takes, so the matrices of both directions must change
    // together.
    const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
    return { 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
             -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
             -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s };
}
} // namespace

juce::Colour oklabColour (float L, float a, float b, float alpha)
{
    const auto rgb = linearRgb (L, a, b);
    return juce::Colour (toByte (rgb[0]), toByte (rgb[1]), toByte (rgb[2]), alpha);
}

Oklab toOklab (juce::Colour colour)
{
    const float r = toLinear (colour.getRed()), g = toLinear (colour.getGreen()), b = toLinear (colour.getBlue());
    const float l = std::cbrt (0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt (0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt (0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return { 0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
             1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
             0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s };
}

// Halves the range 24 times, with lo at the highest chroma found to fit. Returning lo and not the
// midpoint keeps the result inside, and it stays 0 when no tried chroma fits.
float maxChromaInGamut (float L, float hueDegrees)
{
    const double h = juce::degreesToRadians ((double) hueDegrees);
    double lo = 0.0, hi = 0.4;
    for (int i = 0; i < 24; ++i)
    {
        const double c = 0.5 * (lo + hi);
        const auto rgb = linearRgb (L, c * std::cos (h), c * std::sin (h));
        // The small slack lets colours on the edge, such as white, pass despite rounding in the
        // matrices.
        const bool inside = std::all_of (rgb.begin(), rgb.end(), [] (double v) { return v >= -0.0001 && v <= 1.0001; });
        (inside ? lo : hi) = c;
    }
    return (float) lo;
}
} // namespace dusker
