#pragma once
// A cheap structural check of outside XML text before it is handed to the parser, so that
// deep nesting or malformed text never reaches it.
#include <juce_core/juce_core.h>

namespace dusker
{
// True when the text, after an optional XML declaration, is a well-formed run of elements
// (quoted attributes, the five named entities and numeric references, comments) nested no
// deeper than depthLimit.
bool looksLikeXml (const juce::String& text, int depthLimit);
} // namespace dusker
