#pragma once
// Turning outside text into XML: only text that passes the pre-check reaches JUCE's parser.
#include <juce_core/juce_core.h>

namespace dusker
{
constexpr int xmlDepthLimit = 128;

// The parsed element, or null when the text fails the pre-check or does not parse.
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text);
} // namespace dusker
