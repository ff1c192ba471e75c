#pragma once
// The generation key under which roll-with choices are kept.
#include "core/RollSettings.h"

namespace dusker
{
// "percussion" in percussion mode; otherwise the family id, with dusty, laidBack and hard
// counted as "classic".
juce::String generationStyleId (const RollSettings& settings);
} // namespace dusker
