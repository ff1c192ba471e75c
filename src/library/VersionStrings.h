#pragma once
// Tolerant reading, ordering and display of free-text version strings ("0.0.11 beta 14",
// "v2.1", "1.0 rc") as they come from the program, pack manifests and the catalogue.
#include <juce_core/juce_core.h>
#include <vector>

namespace dusker
{
struct ParsedVersion
{
    std::vector<int> parts;   // the dotted numbers; never empty after parsing
    bool hasSuffix = false;   // text follows the numeric head
    int suffixNumber = 0;     // last run of digits in that text, 0 when none
};

ParsedVersion parseVersion (const juce::String& text);

// True when a is older than b; a pre-release is older than the release with equal numbers.
bool versionLess (const juce::String& a, const juce::String& b);

juce::String displayVersion (const juce::String& text);

juce::var toVarArray (const juce::StringArray& strings);
} // namespace dusker
