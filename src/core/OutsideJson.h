#pragma once
// Parsing of JSON text that comes from outside the program (pack manifests, shared stores).
// The text is walked once before parsing, so that hostile nesting cannot exhaust the
// parser's stack and over-long integers cannot overflow its number reader.
#include <juce_core/juce_core.h>
#include <limits>

namespace dusker
{
// Members one object of outside JSON may have, far above what any of the program's files hold
// (its longest lists of times keep 4096): the parser sets each member through a search of those
// before it, so the members of one object cost the square of their number.
constexpr int jsonMemberLimit = 16384;
// Different member names in one text: the parser makes each name a juce::Identifier, which the
// process-wide pool of names inserts into one sorted array, so n new names cost n squared (and
// slow every later name made in the process). The fullest objects the program writes, twice over.
constexpr int jsonNameLimit = 2 * jsonMemberLimit;

// True when the text, read token by token as JUCE's parser reads it, nests brackets no deeper
// than depthLimit, has no object of more than memberLimit members, no more than nameLimit
// different member names in all, no integer part over 18 digits and no exponent over 6 digits,
// and every minus is followed by a digit.
bool isGuardedJsonText (const juce::String& text, int depthLimit, int memberLimit = jsonMemberLimit,
                        int nameLimit = jsonNameLimit);

// Checks the text as above, then parses it; false for a refused text or a parse error.
bool parseOutsideJson (const juce::String& text, int depthLimit, juce::var& result,
                       int memberLimit = jsonMemberLimit);
// A JSON number (or a number given as text) as a 64-bit integer; numbers beyond that range
// saturate instead of overflowing the conversion, and a value that is not finite reads as 0.
juce::int64 jsonInt64 (const juce::var& value);

// The same, held within lowest..highest.
int jsonInt (const juce::var& value, int lowest, int highest);

// A JSON value as a number: numbers as they are, a text read as JUCE reads it but without
// overflowing on a long exponent, anything else 0.
double jsonDouble (const juce::var& value);
// The same, held within lowest..highest before it narrows to float; not finite reads as 0.
float jsonFloat (const juce::var& value, float lowest = std::numeric_limits<float>::lowest(),
                 float highest = std::numeric_limits<float>::max());

// Outside JSON files larger than this are not read.
constexpr juce::int64 outsideJsonFileBytes = 16 * 1024 * 1024;

// Reads a JSON file through the UTF-8 check and the guard above; false when the file is
// missing, larger than maxBytes, not UTF-8, refused or not JSON.
bool readOutsideJsonFile (const juce::File& file, int depthLimit, juce::var& result,
                          juce::int64 maxBytes = outsideJsonFileBytes);

// The elements of a JSON array as texts; empty for anything else.
juce::StringArray jsonStrings (const juce::var& value);
} // namespace dusker
