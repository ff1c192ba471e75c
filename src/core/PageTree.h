#pragma once
// The saved form of a pattern's stored step pages and their chain: the variation properties
// of the session root and its "PATTERNS" child.
#include "core/PatternModel.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
// Sets "activeVariation", "fillEvery", "followChain" and "chain", and appends "PATTERNS"
// when a stored page other than the active one is saved.
void writePages (const PatternModel& pattern, juce::ValueTree& root);

// Reads them back into a pattern whose lanes are already read.
void readPages (const juce::ValueTree& root, PatternModel& pattern);
} // namespace dusker
