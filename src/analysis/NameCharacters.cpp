/*
 * Classifies characters by fixed code point ranges and lowers their case by fixed offsets. The
 * block tests run from ASCII upwards, and toLowerCase relies on isUpperCase to admit just those
 * characters for which it has an offset.
 */
#include "analysis/NameCharacters.h"

namespace dusker::analysis::namechars
{
namespace
{
bool inRange (juce::juce_wchar c, juce::juce_wchar from, juce::juce_wchar to) noexcept { return c >= from && c <= to; }

// Latin Extended-A pairs its capitals and small letters as even and odd code points, with
// the run from U+0139 to U+0148 and from U+0179 to U+017E shifted by one.
bool latinExtendedUpper (juce::juce_wchar c) noexcept
{
    // These three are small letters without a capital beside them, so the parity rule must not see
    // them.
    if (c == 0x138 || c == 0x149 || c == 0x17F)
        return false;
    if (c == 0x178)
        return true;
    const bool shifted = inRange (c, 0x139, 0x148) || inRange (c, 0x179, 0x17E);
    return shifted ? (c % 2) == 1 : (c % 2) == 0;
}
} // namespace

bool isLetter (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return inRange (c, 'a', 'z') || inRange (c, 'A', 'Z');
    // The excluded pair are the multiplication and division signs, which sit among the accented
    // letters.
    if (c < 0x100)
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    // Punctuation, symbol and space blocks above Latin-1.
    if (inRange (c, 0x2000, 0x2BFF) || inRange (c, 0x3000, 0x303F) || inRange (c, 0xFE30, 0xFE4F)
        || inRange (c, 0xFF00, 0xFF20) || inRange (c, 0xE000, 0xF8FF) || c >= 0x1F000)
        return false;
    return true;
}

bool isUpperCase (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return inRange (c, 'A', 'Z');
    if (c < 0x100)
        return inRange (c, 0xC0, 0xDE) && c != 0xD7;
    if (c < 0x180)
        return latinExtendedUpper (c);
    // Plain Greek capitals and the Cyrillic ones; accented Greek letters lie outside these ranges
    // and count as having no case.
    return inRange (c, 0x391, 0x3A9) || inRange (c, 0x400, 0x42F);
}

bool isLowerCase (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return inRange (c, 'a', 'z');
    if (c < 0x100)
        return c >= 0xDF && c != 0xF7;
    if (c < 0x180)
        return ! latinExtendedUpper (c);
    return inRange (c, 0x3B1, 0x3C9) || inRange (c, 0x430, 0x45F);
}

juce::juce_wchar toLowerCase (juce::juce_wchar c) noexcept
{
    if (! isUpperCase (c))
        return c;
    if (c < 0x100 || inRange (c, 0x391, 0x3A9) || inRange (c, 0x410, 0x42F))
        return c + 0x20;
    if (inRange (c, 0x400, 0x40F))
        return c + 0x50;
    if (c == 0x178)
        return 0xFF;
    // What remains is Latin Extended-A, where the small letter follows its capital: U+0139 becomes
    // U+013A.
    return c + 1;
}

juce::String toLowerCase (const juce::String& text)
{
    juce::String out;
    // Lowering keeps a character's UTF-8 length in all the ranges handled, so the source's size
    // fits the result.
    out.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        out += juce::String::charToString (toLowerCase (p.getAndAdvance()));
    return out;
}
} // namespace dusker::analysis::namechars
