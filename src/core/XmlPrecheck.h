#pragma once
// A cheap structural check of outside XML text before it is handed to the parser, so that
// deep nesting or malformed text never reaches it.
#include <juce_core/juce_core.h>

namespace dusker
{
// True when the text, after blanks, comments and an optional XML declaration, starts with one
// element whose attributes are quoted and at most attributeLimit to an element, whose references are known entities or character
// references, whose elements nest no deeper than depthLimit and use no more than xmlNameLimit
// different tag and attribute names. What follows the end of that
// element is not looked at. Ill-formed UTF-8 in what is read is refused.
bool looksLikeXml (const juce::String& text, int depthLimit);

// The first character at p that is neither a blank (space, 9 to 13) nor inside a comment, or
// null when a comment is not closed.
const char* skipSpaceAndComments (const char* p) noexcept;

// p at an ampersand: the character after a valid entity reference, or null.
const char* entityEnd (const char* p) noexcept;
} // namespace dusker
