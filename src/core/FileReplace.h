#pragma once
// Replacing a file's content so that a failure keeps the old file: the new content goes to a
// temporary file in the same folder, is checked complete, and is then renamed over the target.
#include <juce_core/juce_core.h>

namespace dusker
{
// Replaces the file with the bytes; true when the file now holds exactly them. The folder must
// exist. On failure the old file (if any) is left as it was.
bool replaceFileContent (const juce::File& target, const void* data, size_t size);

// Replaces the file with the text as UTF-8 without a byte-order mark, as written (no line-end
// conversion).
bool replaceFileText (const juce::File& target, const juce::String& text);

// Makes the folder (and its parents). Another process making it at the same moment is not a
// failure: only a folder that still is not there afterwards is.
juce::Result makeFolder (const juce::File& folder);
} // namespace dusker
