/*
 * Title-cases text that is wholly in capitals, one character at a time.
 */
#include "ui/shared/TitleCase.h"

namespace dusker
{
juce::String titleCase (const juce::String& text)
{
    if (text != text.toUpperCase())
        return text;
    juce::String out;
    bool start = true;
    for (auto c : text.toLowerCase())
    {
        out << juce::String::charToString (start ? juce::CharacterFunctions::toUpperCase (c) : c);
        // The separators themselves are kept, so HI-HAT becomes Hi-Hat.
        start = juce::CharacterFunctions::isWhitespace (c) || c == '-' || c == '_';
    }
    return out;
}
} // namespace dusker
