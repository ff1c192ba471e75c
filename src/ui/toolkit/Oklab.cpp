#include "ui/toolkit/Oklab.h"
#include <cmath>

namespace dusker
{
namespace
{
juce::uint8 toByte (double linear)
{
    const double v = juce::jlimit (0.0, 1.0, linear);
    const double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow (v, 1.0 / 2.4) - 0.055;
    return (juce::uint8) juce::jlimit (0.0, 255.0, std::nearbyint (s * 255.0));
}
} // namespace

juce::Colour oklabColour (float L, float a, float b, float alpha)
{
    const double l_ = L + 0.3963377774 * a + 0.2158037573 * b;
    const double m_ = L - 0.1055613458 * a - 0.0638541728 * b;
    const double s_ = L - 0.0894841775 * a - 1.2914855480 * b;
    const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
    const double r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double bl = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
    return juce::Colour (toByte (r), toByte (g), toByte (bl), alpha);
}
} // namespace dusker
