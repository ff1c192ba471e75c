/*
 * Reduces a cover to one dark colour from an 8 by 8 copy of it, and caches the result so that
 * repeated paints skip the resampling.
 */
#include "ui/browsers/ExploreCoverTone.h"

#include <map>

namespace dusker::soundbrowser
{
juce::Colour coverTone (const juce::Image& picture)
{
    if (! picture.isValid())
        return juce::Colour (0xff3a2a22);
    const auto small = picture.rescaled (8, 8, juce::Graphics::mediumResamplingQuality);
    // Saturated pixels count more, so a grey border does not wash out the cover's colour.
    float r = 0.0f, g = 0.0f, b = 0.0f, total = 0.0f;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const auto c = small.getPixelAt (x, y);
            // The added 0.2 keeps total above zero for an all-grey picture, so the divisions below
            // stay defined.
            const float w = c.getSaturation() + 0.2f;
            r += c.getFloatRed() * w;
            g += c.getFloatGreen() * w;
            b += c.getFloatBlue() * w;
            total += w;
        }
    const auto average = juce::Colour::fromFloatRGBA (r / total, g / total, b / total, 1.0f);
    return juce::Colour::fromHSV (average.getHue(), juce::jlimit (0.22f, 0.55f, 1.1f * average.getSaturation()), 0.3f, 1.0f);
}

juce::Colour cachedCoverTone (const juce::String& kitKey, const juce::Image& picture)
{
    static std::map<juce::String, juce::Colour> tones;
    // An invalid picture is keyed with height 0, so the plain tone stored for it is not reused
    // once a valid picture arrives.
    const auto key = kitKey + "|" + juce::String (picture.isValid() ? picture.getHeight() : 0);
    const auto found = tones.find (key);
    if (found != tones.end())
        return found->second;
    return tones[key] = coverTone (picture);
}
} // namespace dusker::soundbrowser
