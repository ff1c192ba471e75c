#pragma once
// The dark background tone of a featured card on the EXPLORE page, drawn from its kit's cover:
// the cover's weighted average hue, kept dark and moderately saturated.
#include <juce_graphics/juce_graphics.h>

namespace dusker::soundbrowser
{
// The tone of a picture; an invalid picture gives the plain tone 0xff3a2a22.
juce::Colour coverTone (const juce::Image& picture);

// The same, remembered per kit key and picture height (message thread only: painting asks).
juce::Colour cachedCoverTone (const juce::String& kitKey, const juce::Image& picture);
} // namespace dusker::soundbrowser
