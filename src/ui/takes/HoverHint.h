#pragma once
// A panel's hover text goes out only when it differs from the last one it sent.
#include <juce_core/juce_core.h>
#include <functional>

namespace dusker
{
inline void sendHoverHint (juce::String& last, const juce::String& text, const std::function<void (const juce::String&)>& onHint)
{
    if (text == last)
        return;
    last = text;
    if (onHint)
        onHint (text);
}
} // namespace dusker
