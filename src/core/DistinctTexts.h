#pragma once
// Texts added to a list once each, in the order they come, with one lookup per text: lists read
// from outside files can be long, and a search of the list per text costs the square of it.
#include <juce_core/juce_core.h>
#include <unordered_set>

namespace dusker
{
class DistinctTexts
{
public:
    // Adds to list, which may already hold texts (each kept once from then on).
    explicit DistinctTexts (juce::StringArray& list) : into (list), seen (list.begin(), list.end()) {}

    // False when the list already held the text.
    bool add (const juce::String& text)
    {
        if (! seen.insert (text).second)
            return false;
        into.add (text);
        return true;
    }

private:
    juce::StringArray& into;
    std::unordered_set<juce::String> seen;
};
} // namespace dusker
