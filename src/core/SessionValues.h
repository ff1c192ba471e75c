#pragma once
// Typed reading of saved-state properties and the small text forms the saved state uses
// (hexadecimal seeds, space-separated number lists). A property read back from XML arrives
// as text, so every reader accepts text as well as the typed value.
#include <juce_data_structures/juce_data_structures.h>
#include <cstdint>

namespace dusker::sessionvalue
{
bool has (const juce::ValueTree& node, const juce::Identifier& key);

// Absent properties give the default. Numbers never overflow the target type.
double readDouble (const juce::ValueTree& node, const juce::Identifier& key, double fallback);
std::int64_t readInt (const juce::ValueTree& node, const juce::Identifier& key, std::int64_t fallback);
bool readBool (const juce::ValueTree& node, const juce::Identifier& key, bool fallback);
juce::String readText (const juce::ValueTree& node, const juce::Identifier& key, const juce::String& fallback = {});
// The same readings of a value that may be absent (nullptr).
double readDouble (const juce::var* value, double fallback);
std::int64_t readInt (const juce::var* value, std::int64_t fallback);
bool readBool (const juce::var* value, bool fallback);
juce::String readText (const juce::var* value, const juce::String& fallback = {});

// A value within lo..hi; a value that is not a number gives the fallback.
float clampedFloat (double value, double lo, double hi, float fallback) noexcept;
// The value narrowed to a float as it is, only kept within the float range.
float asFloat (double value, float fallback) noexcept;
std::int32_t clampedInt (std::int64_t value, std::int64_t lo, std::int64_t hi) noexcept;

float readFloat (const juce::ValueTree& node, const juce::Identifier& key, float fallback);
float readFloat (const juce::ValueTree& node, const juce::Identifier& key, float fallback, double lo, double hi);
std::int32_t readInt32 (const juce::ValueTree& node, const juce::Identifier& key, std::int32_t fallback,
                        std::int64_t lo, std::int64_t hi);

// Lower-case hexadecimal without prefix or leading zeros ("0" for zero).
juce::String hexText (std::uint64_t value);
// Every hexadecimal digit of the text in order; other characters are skipped.
std::uint64_t hexDigits (const juce::String& text) noexcept;

// The shortest general form with at most six significant digits.
juce::String shortNumber (double value);
juce::String fixedNumber (double value, int decimals);

// Split at every single space: empty parts between two spaces are kept.
juce::StringArray splitEverySpace (const juce::String& text);
// Split at spaces, dropping empty parts.
juce::StringArray splitWords (const juce::String& text);
// A text read as a decimal number as JUCE reads it (no number reads as 0), but an exponent of
// more than six digits gives infinity or zero instead of overflowing JUCE's reader.
double numberValue (const juce::String& text) noexcept;
// A part read as a decimal number; a part that is no number reads as 0.
double partValue (const juce::String& part) noexcept;
// The leading decimal integer of a text (after white space and a sign), held within the
// 64-bit range however many digits it has; a text that starts with no digit reads as 0.
std::int64_t integerValue (const juce::String& text) noexcept;
} // namespace dusker::sessionvalue
