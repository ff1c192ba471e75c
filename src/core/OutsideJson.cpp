#include "core/OutsideJson.h"

#include <cmath>
#include <limits>

namespace dusker
{
bool isGuardedJsonText (const juce::String& text, int depthLimit)
{
    constexpr int maxIntegerDigits = 18;
    int depth = 0, digits = 0;
    bool inNumberTail = false; // fraction or exponent digits, read as a double
    juce::juce_wchar quote = 0;
    auto p = text.getCharPointer();

    for (juce::juce_wchar c = p.getAndAdvance(); c != 0; c = p.getAndAdvance())
    {
        if (quote != 0)
        {
            if (c == '\\')
            {
                if (p.getAndAdvance() == 0)
                    break;
            }
            else if (c == quote)
            {
                quote = 0;
            }
            continue;
        }

        if (c >= '0' && c <= '9')
        {
            if (! inNumberTail && ++digits > maxIntegerDigits)
                return false;
            continue;
        }
        if ((digits > 0 || inNumberTail) && (c == '.' || c == 'e' || c == 'E'))
            inNumberTail = true;
        else if (! (inNumberTail && (c == '+' || c == '-')))
            inNumberTail = false;
        digits = 0;

        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[' || c == '{')
        {
            if (++depth > depthLimit)
                return false;
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

bool parseOutsideJson (const juce::String& text, int depthLimit, juce::var& result)
{
    if (! isGuardedJsonText (text, depthLimit))
        return false;
    return juce::JSON::parse (text, result).wasOk();
}
juce::int64 jsonInt64 (const juce::var& v)
{
    if (! v.isDouble())
        return (juce::int64) v;
    const double d = v;
    constexpr auto limit = (double) std::numeric_limits<juce::int64>::max();
    if (! std::isfinite (d))
        return 0;
    return d >= limit ? std::numeric_limits<juce::int64>::max()
         : d <= -limit ? std::numeric_limits<juce::int64>::min()
                       : (juce::int64) d;
}

juce::StringArray jsonStrings (const juce::var& v)
{
    juce::StringArray list;
    if (auto* items = v.getArray())
        for (const auto& item : *items)
            list.add (item.toString());
    return list;
}
} // namespace dusker
