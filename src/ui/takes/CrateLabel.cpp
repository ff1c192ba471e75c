/*
 * Builds a crate's menu text; "old-school kits" gives "Old-School Kits".
 */
#include "ui/takes/CrateLabel.h"

namespace dusker
{
juce::String crateLabel (const juce::String& crate)
{
    // A name without letters, such as "808", also returns here.
    if (crate == crate.toUpperCase())
        return crate;
    juce::String out;
    bool wordStart = true;
    for (auto c : crate.toLowerCase())
    {
        out += wordStart ? juce::CharacterFunctions::toUpperCase (c) : c;
        wordStart = c == ' ' || c == '-' || c == '_';
    }
    return out;
}
} // namespace dusker
