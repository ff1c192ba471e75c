#pragma once
// The pass that runs over a private copy of a saved session before it is read: it removes
// every property whose value would poison the engine (non-finite or beyond float range
// numbers, in typed or text form), so that the reader sees them as absent.
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
// Cleans the tree in place; nodes deeper than maxCleanDepth are left as they are.
void cleanSessionTree (juce::ValueTree& root);

constexpr int maxCleanDepth = 64;
} // namespace dusker
