#pragma once
// Files whose trees carry blob values with counts the framework's decoder would trust: the
// count sizes the block before a character is read, so these throw or take gigabytes there.
#include <juce_core/juce_core.h>
#include <functional>

namespace dusker::testsupport
{
// A negative count, one far beyond its characters, and the most negative int.
const juce::StringArray& hostileBlobValues();

// The XML text with a blob attribute of this value (single-quoted, so the text can sit inside
// JSON unchanged) in every element's start tag.
juce::String withBlobOnEveryElement (const juce::String& xmlText, const juce::String& value);

// Checks that the guarded reader gives the framework's tree for the XML file as written, then
// rewrites it in each hostile form, calls readBack, and puts the file back as it was.
void forEachHostileForm (const juce::File& xmlFile, const std::function<void()>& readBack);
} // namespace dusker::testsupport
