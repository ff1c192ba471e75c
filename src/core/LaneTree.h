#pragma once
// The saved form of one lane ("LANE"): its properties, sound layers A, B and C, the "MATCH"
// records of its layers, its hits, module rack and dressing.
#include "core/Lane.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
// rootPackId is the session's "packId", which layers naming no pack of their own fall back to.
juce::ValueTree writeLane (const Lane& lane, float duckEntry, const juce::String& rootPackId);

struct ReadLane
{
    Lane lane;
    float duck = 0.0f;
};

// Nothing for a "LANE" whose role is no known role id.
std::optional<ReadLane> readLane (const juce::ValueTree& node, const juce::String& rootPackId);
} // namespace dusker
