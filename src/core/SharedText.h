#pragma once
// Telling a text unchanged without reading it: a kept copy of a juce::String shares its buffer
// until the original is assigned again, and a shared buffer cannot change under either copy.
#include <juce_core/juce_core.h>

namespace dusker
{
inline bool sharesText (const juce::String& a, const juce::String& b) noexcept
{
    return a.getCharPointer().getAddress() == b.getCharPointer().getAddress();
}

// Equal texts, the shared buffer tried first.
inline bool sameText (const juce::String& a, const juce::String& b) noexcept
{
    return sharesText (a, b) || a == b;
}
} // namespace dusker
