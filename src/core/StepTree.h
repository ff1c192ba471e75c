#pragma once
// The saved form of a lane's hits: one "STEP" per step that holds hits, one "NOTE" per hit.
// Lanes and stored step pages share it.
#include "core/Hit.h"
#include "core/TreeXml.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
juce::ValueTree writeNote (const Hit& hit);
Hit readNote (const juce::ValueTree& note);
// A note from its attributes as read from the text.
Hit readNote (const treexml::Attributes& note);

// Appends a "STEP" child to the parent for each step that holds hits.
void writeSteps (const LaneSteps& steps, juce::ValueTree& parent);
// Appends the hits of the parent's "STEP" children to their steps; a step index outside
// 0..127 is skipped. Steps read ahead from the text (LaneReadAhead) come first.
void readSteps (const juce::ValueTree& parent, LaneSteps& steps);
} // namespace dusker
