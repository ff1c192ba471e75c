#pragma once
// The 64-bit text hash that names cross-process locks and cache files: h = h * 101 + c over the
// text's code points, wrapping around.
#include <juce_core/juce_core.h>

namespace dusker
{
inline juce::uint64 textHash (const juce::String& text) noexcept
{
    juce::uint64 h = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        h = h * 101 + (juce::uint64) p.getAndAdvance();
    return h;
}

// The hash in lower-case hexadecimal, without leading zeros.
inline juce::String textHashHex (const juce::String& text)
{
    return juce::String::toHexString ((juce::int64) textHash (text));
}
} // namespace dusker
