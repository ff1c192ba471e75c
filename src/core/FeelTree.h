#pragma once
// The saved form of a pattern's groove feel ("FEEL"), and the clean-up of the hat swell that
// older sessions kept in the feel.
#include "core/Feel.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
// Appends "FEEL" to the session root when the feel is on.
void writeFeel (const Feel& feel, juce::ValueTree& root);

// Reads the root's "FEEL" child; without one the feel is left as it is. A node whose rows
// do not hold 256 numbers each gives the default feel (off).
void readFeel (const juce::ValueTree& root, Feel& feel);

// Older sessions: rows 2 and 4 of an active feel that hold one of the eight known swell rows
// become neutral.
void flattenLegacyHatSwell (Feel& feel);
} // namespace dusker
