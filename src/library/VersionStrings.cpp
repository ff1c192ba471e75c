/*
 * Turns free-text versions into comparable numbers and a display text, and wraps string lists as a
 * var. Both sides of a comparison go through parseVersion, which yields at least one number
 * whatever the text, so nothing is rejected. The display text is made from the trimmed string
 * itself, not from the parsed numbers.
 */
#include "library/VersionStrings.h"

#include <algorithm>
#include <limits>

namespace dusker
{
namespace
{
juce::String withoutLeadingV (const juce::String& text)
{
    auto s = text.trim();
    int start = 0;
    while (start < s.length() && (s[start] == 'v' || s[start] == 'V'))
        ++start;
    return s.substring (start);
}

// Reads a run of decimal digits, saturating instead of overflowing on absurdly long runs.
int readDigits (const juce::String& digits)
{
    long long value = 0;
    for (auto c : digits)
    {
        if (! juce::CharacterFunctions::isDigit (c))
            break;
        // The cap keeps value within the int limit before the next digit, so the multiplication
        // stays far inside long long.
        value = std::min<long long> (value * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return (int) value;
}
} // namespace

ParsedVersion parseVersion (const juce::String& text)
{
    ParsedVersion v;
    const auto s = withoutLeadingV (text);
    const auto head = s.initialSectionContainingOnly ("0123456789.");

    if (head.isNotEmpty())
    {
        juce::StringArray tokens;
        tokens.addTokens (head, ".", {});
        // "1..2" leaves an empty middle token, which reads as 0: {1, 0, 2}.
        for (const auto& token : tokens)
            v.parts.push_back (readDigits (token));
    }
    if (v.parts.empty() || head.containsOnly ("."))
        v.parts = { 1 };

    const auto rest = s.substring (head.length()).trim();
    v.hasSuffix = rest.isNotEmpty();
    if (v.hasSuffix)
    {
        // Scans back from the end, so "rc2 build 14" gives 14.
        int end = rest.length() - 1;
        while (end >= 0 && ! juce::CharacterFunctions::isDigit (rest[end]))
            --end;
        if (end >= 0)
        {
            int start = end;
            while (start > 0 && juce::CharacterFunctions::isDigit (rest[start - 1]))
                --start;
            v.suffixNumber = readDigits (rest.substring (start, end + 1));
        }
    }
    return v;
}

bool versionLess (const juce::String& a, const juce::String& b)
{
    auto va = parseVersion (a);
    auto vb = parseVersion (b);
    const auto length = std::max (va.parts.size(), vb.parts.size());
    // Padding with zeros makes "1" equal to "1.0.0".
    va.parts.resize (length, 0);
    vb.parts.resize (length, 0);

    if (va.parts != vb.parts)
        return va.parts < vb.parts;
    if (! va.hasSuffix)
        return false;
    if (! vb.hasSuffix)
        return true;
    // Only the numbers count: "beta 3" and "rc 3" tie, so neither is less.
    return va.suffixNumber < vb.suffixNumber;
}

juce::String displayVersion (const juce::String& text)
{
    const auto s = withoutLeadingV (text);
    if (s.isEmpty())
        return "1.0";
    return s.containsChar ('.') ? s : s + ".0";
}

juce::var toVarArray (const juce::StringArray& strings)
{
    juce::Array<juce::var> items;
    for (const auto& s : strings)
        items.add (s);
    return items;
}
} // namespace dusker
