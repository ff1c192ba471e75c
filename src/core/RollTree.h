#pragma once
// The saved forms of how the machine rolls: the roll settings ("RECIPE" and the "genStyle"
// beside it), the roll origin of a pattern ("ROLL") and the roll-with choices ("ROLLWITH").
#include "core/PatternModel.h"
#include "core/RollSettings.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
// Appends "RECIPE" to the node unless the settings are all at their defaults.
void writeRecipe (juce::ValueTree& node, const RollSettings& settings);
// Reads the node's "RECIPE" child, when there is one.
void readRecipe (const juce::ValueTree& node, RollSettings& settings);

// The family that a "genStyle" property names; an unknown or empty one gives classic.
std::int32_t readGenStyle (const juce::ValueTree& node);

struct RollMode
{
    std::uint8_t generationMode = 0;
    std::uint8_t percussionStyle = 0;
};
void writeRollMode (juce::ValueTree& node, const RollMode& mode);
RollMode readRollMode (const juce::ValueTree& node);

// "ROLL" on the root, only when the pattern has a roll origin.
void writeRollOrigin (const PatternModel& pattern, juce::ValueTree& root);
void readRollOrigin (const juce::ValueTree& root, PatternModel& pattern);

// "ROLLWITH" on the root, only when it would hold a "POOL".
void writeRollWith (juce::ValueTree& root, const RollWithMap& rollWith);
void readRollWith (const juce::ValueTree& root, RollWithMap& rollWith);
} // namespace dusker
