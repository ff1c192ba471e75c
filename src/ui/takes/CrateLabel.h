#pragma once
// How a crate's folder name is shown in the menus: a name written all in capitals stays as it
// is; any other is lower-cased with the first letter of each word (after a space, "-" or "_")
// capitalised.
#include <juce_core/juce_core.h>

namespace dusker
{
juce::String crateLabel (const juce::String& crate);
} // namespace dusker
