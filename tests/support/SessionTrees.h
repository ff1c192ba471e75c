#pragma once
// Small hand-built session trees for the reader's edge-case tables.
#include "core/SessionState.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker::testsupport
{
using Properties = std::initializer_list<std::pair<const char*, juce::var>>;

juce::ValueTree node (const char* type, Properties properties = {});
juce::ValueTree laneNode (const char* role, Properties properties = {});

// A version-1 session root holding the given lanes.
juce::ValueTree sessionTree (std::initializer_list<juce::ValueTree> lanes, Properties rootProperties = {});

// Reads a tree that must be accepted; a refusal fails the calling test.
SessionState readAccepted (const juce::ValueTree& tree);

// The first lane read from a session that holds only this lane.
Lane readLaneOf (const juce::ValueTree& lane, Properties rootProperties = {});
} // namespace dusker::testsupport
