#pragma once
// Parsing of JSON text that comes from outside the program (pack manifests, shared stores).
// The text is walked once before parsing, so that hostile nesting cannot exhaust the
// parser's stack and over-long integers cannot overflow its number reader.
#include <juce_core/juce_core.h>

namespace dusker
{
// True when brackets outside quoted runs nest no deeper than depthLimit and no integer part
// of a number has more than 18 digits.
bool isGuardedJsonText (const juce::String& text, int depthLimit);

// Checks the text as above, then parses it; false for a refused text or a parse error.
bool parseOutsideJson (const juce::String& text, int depthLimit, juce::var& result);
// A JSON number as a 64-bit integer; numbers beyond that range saturate instead of
// overflowing the conversion, and a value that is not finite reads as 0.
juce::int64 jsonInt64 (const juce::var& value);

// The elements of a JSON array as texts; empty for anything else.
juce::StringArray jsonStrings (const juce::var& value);
} // namespace dusker
