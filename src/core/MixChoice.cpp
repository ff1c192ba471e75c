/*
 * Turns a mix choice into the lane's saved assist text and back: choiceText joins ten fields with
 * semicolons, and parseMixChoice splits them in the same order, limiting numbers and stripping
 * unexpected characters from the id.
 */
#include "core/MixChoice.h"
#include "core/SessionValues.h"
#include <cmath>

namespace dusker::mixpreset
{
namespace
{
constexpr int fieldCount = 10;

// The step through an unsigned type keeps a negative value to eight digits: -1 gives ffffffff,
// where widening it directly would give sixteen digits.
juce::String hex32 (std::int32_t value)
{
    return juce::String::toHexString ((juce::int64) (std::uint32_t) value);
}

// Collects every hexadecimal digit, keeping the low 32 bits.
std::int32_t readHex32 (const juce::String& text) noexcept
{
    std::uint32_t value = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue (*p);
        if (digit >= 0)
            value = (value << 4) | (std::uint32_t) digit;
    }
    return (std::int32_t) value;
}

// Only NaN takes the fallback; an infinity goes to the nearer limit.
float readClamped (const juce::String& text, float lo, float hi, float fallback) noexcept
{
    const double v = sessionvalue::numberValue (text);
    if (std::isnan (v))
        return fallback;
    return (float) juce::jlimit ((double) lo, (double) hi, v);
}

// A user id keeps lowercase hexadecimal digits, hyphens and the characters of its prefix. Any
// other id keeps letters only, so "warm-2" becomes "warm".
juce::String cleanId (const juce::String& text)
{
    if (text.startsWith (userPrefix))
        return text.retainCharacters ("user:abcdef0123456789-");
    return text.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
}
} // namespace

juce::String choiceText (const Choice& c)
{
    juce::StringArray fields;
    fields.add (juce::String (c.modulesOn));
    fields.add (c.flagA ? "1" : "0");
    fields.add (c.flagB ? "1" : "0");
    fields.add (hex32 (c.dressHash));
    fields.add (c.id);
    fields.add (juce::String (c.amount, 3));
    fields.add (hex32 (c.masterHash));
    for (const float m : c.previousMix)
        fields.add (juce::String (m, 4));
    return fields.joinIntoString (";");
}

Choice parseMixChoice (const juce::String& text)
{
    juce::StringArray fields;
    fields.addTokens (text, ";", "");
    Choice c;
    if (fields.size() != fieldCount)
        return c;

    // Limited as a 64-bit number first, so a huge value becomes maxModulesOn instead of wrapping
    // in the cast.
    c.modulesOn = (std::int32_t) juce::jlimit<std::int64_t> (0, maxModulesOn, sessionvalue::integerValue (fields[0]));
    c.flagA = fields[1] == "1";
    c.flagB = fields[2] == "1";
    c.dressHash = readHex32 (fields[3]);
    c.id = cleanId (fields[4]);
    c.amount = readClamped (fields[5], 0.0f, 1.0f, 0.0f);
    c.masterHash = readHex32 (fields[6]);
    for (size_t i = 0; i < c.previousMix.size(); ++i)
        c.previousMix[i] = readClamped (fields[7 + (int) i], -1.0f, 1.0f, -1.0f);
    return c;
}
} // namespace dusker::mixpreset
