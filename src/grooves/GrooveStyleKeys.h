#pragma once
// The names of the built-in groove styles and percussion styles as the saved session stores
// them: each family's style count, a style's id, the "family.style" text of a key and its
// parse, and the percussion style ids.
#include "core/RollSettings.h"
#include "grooves/StyleKey.h"
#include <juce_core/juce_core.h>

namespace dusker
{
// 3 plus the family's extra styles; 3 for a family outside 0..7.
int styleCount (int family) noexcept;

// The style's id, for example "chop"; a key outside the 36 styles gives the first style's id.
juce::String styleId (StyleKey key);

// The family id, "." and the style id.
juce::String styleKeyString (StyleKey key);

// The reverse of styleKeyString: exact, case-sensitive ids only.
bool parseStyleKey (const juce::String& text, StyleKey& out);

// The id of a percussion style; a value outside 0..28 gives "mixed".
juce::String percussionStyleId (int style);
// The style whose id equals the text exactly; 0 ("mixed") for any other text.
std::uint8_t percussionStyleFromId (const juce::String& id) noexcept;
} // namespace dusker
