/*
 * Runs the pre-check with a limit of 128 and returns null without parsing on failure.
 */
#include "processor/XmlText.h"
#include "core/XmlPrecheck.h"

namespace dusker
{
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text)
{
    if (! looksLikeXml (text, xmlDepthLimit))
        return nullptr;
    return juce::parseXML (text);
}
} // namespace dusker
