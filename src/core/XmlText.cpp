/*
 * Puts the checks ahead of JUCE's XML parser: file text is read through utf8::readTextFile, and
 * both functions meet in parseXmlText, where looksLikeXml must accept the text first.
 */
#include "core/XmlText.h"
#include "core/Utf8Check.h"
#include "core/XmlPrecheck.h"

namespace dusker
{
std::unique_ptr<juce::XmlElement> parseXmlText (const juce::String& text, bool outerElementOnly)
{
    if (! looksLikeXml (text, xmlDepthLimit))
        return nullptr;
    return juce::XmlDocument (text).getDocumentElement (outerElementOnly);
}

std::unique_ptr<juce::XmlElement> readXmlFile (const juce::File& file, juce::int64 maxBytes, bool outerElementOnly)
{
    const auto text = utf8::readTextFile (file, maxBytes);
    return text.has_value() ? parseXmlText (*text, outerElementOnly) : nullptr;
}
} // namespace dusker
