#pragma once
// "1 KIT", "2 KITS": a count and an upper-case word, plural with an "S".
#include <juce_core/juce_core.h>

namespace dusker
{
inline juce::String countedText (int n, const char* word)
{
    return juce::String (n) + " " + word + (n == 1 ? "" : "S");
}
} // namespace dusker
