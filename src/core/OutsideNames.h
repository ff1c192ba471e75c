#pragma once
// Names that come from outside (a phone, a pack, a reply, a typed take name) made fit to show
// and to be one file in one folder. Writers and readers of such files share these rules, so a
// name written is always a name read back.
#include <juce_core/juce_core.h>

namespace dusker::outside
{
// The longest file name most file systems take, in encoded bytes.
constexpr int maxFileNameBytes = 255;
// The longest stem a writer makes from outside text: room is left for a number, an extension
// and the name of the temporary file written beside the target first.
constexpr int maxStemBytes = 200;

// Controls (C0, DEL, C1), bidirectional overrides and marks, and surrogates left alone: the
// characters that make a name look like another or break it.
bool isUnsafeCharacter (juce::juce_wchar c) noexcept;

// The text with each UTF-16 surrogate pair made the one character it stands for: JUCE's JSON
// reader hands each half of a "\ud83d\ude00" on its own. Lone halves stay.
juce::String withPairsJoined (const juce::String& text);

// The text with surrogate pairs joined and every unsafe character a space, runs of spaces
// one, trimmed.
juce::String showableText (const juce::String& text);

// The longest start of the text whose UTF-8 form fits the bytes, cut between characters.
juce::String withinBytes (const juce::String& text, int maxBytes);

// A name that is one file in a folder: not empty, not "." or "..", no separator or colon, and
// short enough in bytes.
bool isPlainFileName (const juce::String& name);

// The text as a plain file name: showable, without the characters file names may not hold,
// no trailing full stops or spaces, cut to the bytes; empty when nothing is left.
juce::String plainFileName (const juce::String& text, int maxBytes = maxStemBytes);

// The file at a relative path inside the folder, joined as text: getChildFile would take a
// path that starts with '~' as a home folder and one with a drive letter as absolute.
juce::File fileInside (const juce::File& folder, const juce::String& relativePath);

// The file named by outside text inside the folder, never outside it: the text through
// plainFileName, the fallback when nothing is left.
juce::File childFile (const juce::File& folder, const juce::String& text, const juce::String& fallback);
} // namespace dusker::outside
