#pragma once
// Turning outside text into XML: only well-formed UTF-8 that passes the pre-check reaches JUCE's
// parser.
#include <juce_core/juce_core.h>

namespace dusker
{
constexpr int xmlDepthLimit = 128;
// Attributes on one element (properties on one tree node), far above what the program writes:
// the framework sets each through a search of those before it.
constexpr int attributeLimit = 4096;
// Different tag and attribute names in one text: each becomes a juce::Identifier, which the
// process-wide pool of names inserts into one sorted array, so n new names cost n squared. The
// program's largest tree uses about 140.
constexpr int xmlNameLimit = 4096;

// The parsed element (only its attributes when outerElementOnly), or null when the text fails
// the pre-check or does not parse.
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text, bool outerElementOnly = false);

// A file's XML through the UTF-8 check and the pre-check; null when it is missing, larger than
// maxBytes, not UTF-8 or not XML.
std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file, juce::int64 maxBytes,
                                               bool outerElementOnly = false);
} // namespace dusker
