#pragma once
// Lane names as the menus and captions print them.
#include <juce_core/juce_core.h>

namespace dusker
{
// Text in capitals becomes title case; any other text comes back unchanged.
juce::String titleCase (const juce::String& text);
} // namespace dusker
