#include "core/OutsideJson.h"
#include "core/OutsideNames.h"
#include "core/SessionValues.h"
#include "core/Utf8Check.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace dusker
{
namespace
{
constexpr int maxIntegerDigits = 18;
constexpr int maxExponentDigits = 6;

bool isJsonBlank (juce::juce_wchar c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }
bool isDigit (juce::juce_wchar c) noexcept { return c >= '0' && c <= '9'; }

// Walks a number the way JUCE's parser reads it: the integer digits go into a 64-bit integer,
// and a '.', 'e' or 'E' sends the whole number through its double reader, whose exponent is a
// plain int. False when either would overflow.
bool skipNumber (juce::String::CharPointerType& p) noexcept
{
    int digits = 0;
    while (isDigit (*p))
    {
        if (++digits > maxIntegerDigits)
            return false;
        ++p;
    }
    if (*p == '.')
    {
        ++p;
        while (isDigit (*p))
            ++p;
    }
    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        while (*p == '0')
            ++p;
        for (int exponentDigits = 0; isDigit (*p); ++p)
            if (++exponentDigits > maxExponentDigits)
                return false;
    }
    return true;
}
} // namespace

bool isGuardedJsonText (const juce::String& text, int depthLimit, int memberLimit, int nameLimit)
{
    int depth = 0;
    // Per open bracket, the members of its object so far; -1 for an array.
    std::vector<int> members;
    // The member names met, as written: one name written two ways counts twice, which only
    // refuses sooner.
    std::unordered_set<std::string_view> names;
    std::string_view lastString;
    auto p = text.getCharPointer();

    while (! p.isEmpty())
    {
        const auto c = *p;
        if (c == '"' || c == '\'')
        {
            // A string runs to its own quote; an escape takes the next character with it. A
            // string left open is the parser's error to report.
            const auto* start = (++p).getAddress();
            while (! p.isEmpty() && *p != c)
            {
                if (*p == '\\' && (++p).isEmpty())
                    break;
                ++p;
            }
            lastString = { start, (size_t) (p.getAddress() - start) };
            if (! p.isEmpty())
                ++p;
        }
        else if (c == '-')
        {
            // JUCE takes whatever follows the minus (after blanks) as the number's first
            // digit, a quote or the end of the text included.
            ++p;
            while (isJsonBlank (*p))
                ++p;
            if (! isDigit (*p) || ! skipNumber (p))
                return false;
        }
        else if (isDigit (c))
        {
            if (! skipNumber (p))
                return false;
        }
        else
        {
            if (c == '[' || c == '{')
            {
                if (++depth > depthLimit)
                    return false;
                members.push_back (c == '{' ? 0 : -1);
            }
            else if (c == ']' || c == '}')
            {
                --depth;
                if (! members.empty())
                    members.pop_back();
            }
            else if (c == ':' && ! members.empty() && members.back() >= 0)
            {
                if (++members.back() > memberLimit)
                    return false;
                if (names.insert (lastString).second && (int) names.size() > nameLimit)
                    return false;
            }
            ++p;
        }
    }
    return true;
}

namespace
{
// Texts hold each character once, whatever form the JSON wrote it in: a name written as an
// escaped surrogate pair reads back as the name it was.
void joinPairs (juce::var& value)
{
    if (value.isString())
    {
        value = outside::withPairsJoined (value.toString());
    }
    else if (auto* array = value.getArray())
    {
        for (auto& element : *array)
            joinPairs (element);
    }
    else if (auto* object = value.getDynamicObject())
    {
        auto& properties = object->getProperties();
        for (int i = 0; i < properties.size(); ++i)
            joinPairs (*properties.getVarPointerAt (i));
    }
}
} // namespace

bool parseOutsideJson (const juce::String& text, int depthLimit, juce::var& result, int memberLimit)
{
    if (! isGuardedJsonText (text, depthLimit, memberLimit) || juce::JSON::parse (text, result).failed())
        return false;
    // Only a text that escaped a surrogate can hold one: the rest is left as parsed.
    if (text.contains ("\\u"))
        joinPairs (result);
    return true;
}
bool readOutsideJsonFile (const juce::File& file, int depthLimit, juce::var& result, juce::int64 maxBytes)
{
    const auto text = utf8::readTextFile (file, maxBytes);
    return text.has_value() && parseOutsideJson (*text, depthLimit, result);
}

juce::int64 jsonInt64 (const juce::var& v)
{
    // JUCE's own reading of a text wraps round on a long run of digits.
    if (v.isString())
        return sessionvalue::integerValue (v.toString());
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

int jsonInt (const juce::var& v, int lowest, int highest)
{
    return (int) juce::jlimit<juce::int64> (lowest, highest, jsonInt64 (v));
}

double jsonDouble (const juce::var& v)
{
    if (v.isString())
        return sessionvalue::numberValue (v.toString());
    return v.isDouble() || v.isInt() || v.isInt64() || v.isBool() ? (double) v : 0.0;
}

float jsonFloat (const juce::var& v, float lowest, float highest)
{
    const auto d = jsonDouble (v);
    return std::isfinite (d) ? (float) juce::jlimit ((double) lowest, (double) highest, d) : 0.0f;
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
