/*
 * Turns loosely typed properties into bounded C++ values, and formats numbers back into text. The
 * node readers fetch a property pointer, null when the key is absent, and hand it to the var
 * readers, which parse text through numberValue or integerValue and convert numeric types
 * directly. The float and 32-bit readers then clamp that wide result before narrowing it, so the
 * cast stays in range.
 */
#include "core/SessionValues.h"
#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>

namespace dusker::sessionvalue
{
namespace
{
constexpr double floatMax = 3.4028234663852886e38;

// Text other than "true" counts by its number: "TRUE" and "0.5" give true, while "0" and "yes"
// give false because a text without a number reads as 0.
bool textToBool (const juce::String& text)
{
    const auto trimmed = text.trim();
    return trimmed.equalsIgnoreCase ("true") || numberValue (trimmed) != 0.0;
}

std::int64_t doubleToInt64 (double v) noexcept
{
    if (! std::isfinite (v))
        return 0;
    // Just under 2^63, about 9.223e18, because casting a double beyond the 64-bit range is
    // undefined. 1e30 gives 9.2e18, while an infinity has already become 0 above.
    constexpr double limit = 9.2e18;
    return static_cast<std::int64_t> (juce::jlimit (-limit, limit, v));
}
} // namespace

bool has (const juce::ValueTree& node, const juce::Identifier& key)
{
    return node.hasProperty (key);
}

double readDouble (const juce::var* v, double fallback)
{
    if (v == nullptr)
        return fallback;
    if (v->isString())
        return numberValue (v->toString());
    if (v->isDouble() || v->isInt() || v->isInt64() || v->isBool())
        return static_cast<double> (*v);
    // A value of another type, such as an array or an object, is treated like an absent key.
    return fallback;
}

std::int64_t readInt (const juce::var* v, std::int64_t fallback)
{
    if (v == nullptr)
        return fallback;
    // Text stops at the first character that is no digit: "2.7" gives 2, as the double 2.7 does,
    // but "1e3" gives 1 where the double gives 1000.
    if (v->isString())
        return integerValue (v->toString());
    if (v->isDouble())
        return doubleToInt64 (static_cast<double> (*v));
    if (v->isInt() || v->isInt64() || v->isBool())
        return static_cast<juce::int64> (*v);
    return fallback;
}

bool readBool (const juce::var* v, bool fallback)
{
    if (v == nullptr)
        return fallback;
    if (v->isString())
        return textToBool (v->toString());
    if (v->isDouble() || v->isInt() || v->isInt64() || v->isBool())
        return static_cast<bool> (*v);
    return fallback;
}

double readDouble (const juce::ValueTree& node, const juce::Identifier& key, double fallback)
{
    return readDouble (node.getPropertyPointer (key), fallback);
}

std::int64_t readInt (const juce::ValueTree& node, const juce::Identifier& key, std::int64_t fallback)
{
    return readInt (node.getPropertyPointer (key), fallback);
}

bool readBool (const juce::ValueTree& node, const juce::Identifier& key, bool fallback)
{
    return readBool (node.getPropertyPointer (key), fallback);
}

juce::String readText (const juce::var* v, const juce::String& fallback)
{
    return v == nullptr ? fallback : v->toString();
}

juce::String readText (const juce::ValueTree& node, const juce::Identifier& key, const juce::String& fallback)
{
    return readText (node.getPropertyPointer (key), fallback);
}

float clampedFloat (double value, double lo, double hi, float fallback) noexcept
{
    // NaN is caught first because it compares false with both bounds and would pass through the
    // clamp. Infinities do clamp, to lo or hi.
    if (std::isnan (value))
        return fallback;
    return static_cast<float> (juce::jlimit (lo, hi, value));
}

float asFloat (double value, float fallback) noexcept
{
    return clampedFloat (value, -floatMax, floatMax, fallback);
}

std::int32_t clampedInt (std::int64_t value, std::int64_t lo, std::int64_t hi) noexcept
{
    return static_cast<std::int32_t> (juce::jlimit (lo, hi, value));
}

float readFloat (const juce::ValueTree& node, const juce::Identifier& key, float fallback)
{
    return asFloat (readDouble (node, key, fallback), fallback);
}

float readFloat (const juce::ValueTree& node, const juce::Identifier& key, float fallback, double lo, double hi)
{
    return clampedFloat (readDouble (node, key, fallback), lo, hi, fallback);
}

std::int32_t readInt32 (const juce::ValueTree& node, const juce::Identifier& key, std::int32_t fallback,
                        std::int64_t lo, std::int64_t hi)
{
    // The fallback goes through the same clamp, so one outside lo..hi comes back as the nearer
    // bound.
    return clampedInt (readInt (node, key, fallback), lo, hi);
}

juce::String hexText (std::uint64_t value)
{
    // The loop below would produce no digits at all for zero.
    if (value == 0)
        return "0";
    static constexpr char digits[] = "0123456789abcdef";
    // Sixteen digits hold 64 bits, and the last byte stays 0 to end the string. Digits fill from
    // the right: 255 sets buffer[15], then buffer[14], and the text starts there as "ff".
    char buffer[17] = {};
    int pos = 16;
    while (value != 0)
    {
        buffer[--pos] = digits[value & 15u];
        value >>= 4;
    }
    return juce::String (buffer + pos);
}

std::uint64_t hexDigits (const juce::String& text) noexcept
{
    std::uint64_t result = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto digit = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());
        // "1g2" gives 0x12. Beyond sixteen digits the earliest are shifted out, so the last
        // sixteen remain.
        if (digit >= 0)
            result = (result << 4) | static_cast<std::uint64_t> (digit);
    }
    return result;
}

// Formatted in the classic locale, so that a host's locale never changes the saved text.
juce::String shortNumber (double value)
{
    std::ostringstream out;
    out.imbue (std::locale::classic());
    // The general form can switch to an exponent: 0.85 gives "0.85", but 1234567 gives
    // "1.23457e+06".
    out << std::setprecision (6) << value;
    return juce::String (out.str());
}

juce::String fixedNumber (double value, int decimals)
{
    std::ostringstream out;
    out.imbue (std::locale::classic());
    // Trailing zeros are kept: 0.5 with three decimals gives "0.500".
    out << std::fixed << std::setprecision (decimals) << value;
    return juce::String (out.str());
}

juce::StringArray splitEverySpace (const juce::String& text)
{
    // The number of parts is the number of spaces plus one, so an empty text gives one empty part
    // and a trailing space adds an empty last one.
    juce::StringArray parts;
    int start = 0;
    for (;;)
    {
        const auto space = text.indexOfChar (start, ' ');
        if (space < 0)
        {
            parts.add (text.substring (start));
            return parts;
        }
        parts.add (text.substring (start, space));
        start = space + 1;
    }
}

juce::StringArray splitWords (const juce::String& text)
{
    juce::StringArray parts;
    // Tabs and line ends separate words as well as spaces.
    parts.addTokens (text, " \t\r\n", {});
    parts.removeEmptyStrings (true);
    return parts;
}

namespace
{
// JUCE hands at most 18 significant digits to strtod; a plain decimal within that reaches it
// whole, and from_chars rounds the same digits the same way, without the detour.
std::optional<double> plainDecimalValue (const juce::String& text) noexcept
{
    constexpr int maxDigits = 18;
    const char* const start = text.toRawUTF8();
    const char* p = start;
    if (*p == '-')
        ++p;
    int digits = 0;
    bool leading = true, point = false;
    for (;; ++p)
    {
        if (*p >= '0' && *p <= '9')
        {
            // Zeros before the first other digit of the whole part are not counted.
            if (leading && ! point && *p == '0')
                continue;
            leading = false;
            ++digits;
        }
        else if (*p == '.' && ! point)
            point = true;
        else
            break;
    }
    // The whole text must be consumed: leading white space, a plus sign or an exponent leaves it
    // to the caller's longer path, as does "0", whose count stays at 0. "-0.85" counts two digits
    // and goes on.
    if (*p != 0 || digits == 0 || digits > maxDigits)
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars (start, p, value);
    if (result.ec != std::errc() || result.ptr != p)
        return std::nullopt;
    return value;
}
} // namespace

double numberValue (const juce::String& text) noexcept
{
    if (const auto plain = plainDecimalValue (text))
        return *plain;

    constexpr int maxExponentDigits = 6;
    const auto isDigit = [] (juce::juce_wchar c) { return c >= '0' && c <= '9'; };
    // This walk only measures the exponent and notes whether a digit other than 0 came before it.
    // The value still comes from JUCE unless the exponent is too long.
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    bool nonZero = false;
    for (bool fraction = false;; ++p)
    {
        if (isDigit (*p))
            nonZero = nonZero || *p != '0';
        else if (*p == '.' && ! fraction)
            fraction = true;
        else
            break;
    }
    if (*p == 'e' || *p == 'E')
    {
        ++p;
        const bool shrinks = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        // Leading zeros do not make an exponent larger, so "1e0000005" counts one digit.
        while (*p == '0')
            ++p;
        int digits = 0;
        for (; isDigit (*p); ++p)
            ++digits;
        if (digits > maxExponentDigits)
        {
            // A zero stays zero whatever its exponent: "0e1234567" and "1e-1234567" give 0,
            // "1e1234567" gives infinity, and a minus sign is kept.
            const double magnitude = nonZero && ! shrinks ? std::numeric_limits<double>::infinity() : 0.0;
            return negative ? -magnitude : magnitude;
        }
    }
    return text.getDoubleValue();
}

double partValue (const juce::String& part) noexcept
{
    return numberValue (part);
}

std::int64_t integerValue (const juce::String& text) noexcept
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    constexpr std::uint64_t limit = static_cast<std::uint64_t> (std::numeric_limits<std::int64_t>::max());
    std::uint64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        const auto digit = static_cast<std::uint64_t> (*p - '0');
        // Tested before multiplying, so the product cannot wrap. Once at the limit the value stays
        // there, since the limit exceeds (limit - digit) / 10 for any further digit.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    // Both signs stop at the same magnitude, so the negation cannot overflow; the lowest result is
    // one above the 64-bit minimum.
    const auto magnitude = static_cast<std::int64_t> (value);
    return negative ? -magnitude : magnitude;
}
} // namespace dusker::sessionvalue
