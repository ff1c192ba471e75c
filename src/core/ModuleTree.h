#pragma once
// The saved forms of a module rack ("SoundModules") and of a dressing ("DRESS", with the
// dress EQ kept as properties of the node itself).
#include "core/LaneDress.h"
#include "core/TreeXml.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
juce::ValueTree writeSoundModules (const SoundModules& modules);
// Reads into an existing record; its values stand for absent keys.
void readSoundModules (const juce::ValueTree& node, SoundModules& modules);
// The same from the element's attributes as read from the text.
void readSoundModules (const treexml::Attributes& attributes, SoundModules& modules);

juce::ValueTree writeDress (const LaneDress& dress);
// An invalid node gives the default dress.
LaneDress readDress (const juce::ValueTree& node);

// Copies the knobs of lists A and B whose key begins with the prefix (an empty prefix copies none).
void copyModuleKnobs (const SoundModules& from, SoundModules& to, const juce::String& prefix);

void writeDressEq (const LaneEQ& eq, juce::ValueTree& node);
LaneEQ readDressEq (const juce::ValueTree& node);

// The EQ in the form of a lane's (and the master bus's) own properties, peaks numbered 1 and 2.
// Values are taken as read; the slopes are limited to minSlope..maxSlope.
void writeLaneEq (const LaneEQ& eq, juce::ValueTree& node);
LaneEQ readLaneEq (const juce::ValueTree& node, std::int32_t fallbackSlope, std::int32_t minSlope, std::int32_t maxSlope);
} // namespace dusker
