#pragma once
// The saved form of the master lane ("BUS"), left out while the master is neutral.
#include "core/Lane.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
// Appends "BUS" to the root unless the master is neutral: it would read back as a fresh
// makeMasterLane without one.
void writeBus (const Lane& master, juce::ValueTree& root);

// Reads "BUS" into a master lane made by makeMasterLane.
void readBus (const juce::ValueTree& bus, Lane& master);
} // namespace dusker
