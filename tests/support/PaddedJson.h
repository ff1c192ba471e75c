#pragma once
// Well-formed JSON of an exact size, padded with spaces, for the size limits of outside stores.
#include <juce_core/juce_core.h>

namespace dusker::test
{
bool writePaddedJson (const juce::File& file, const juce::String& json, juce::int64 size);
} // namespace dusker::test
