#pragma once
// Reads a saved "DUSKER_SESSION" tree back into a session: checks it, cleans a private copy,
// reads it whole and upgrades older forms, or refuses it without touching the output.
#include "core/KnownTakes.h"
#include "core/SessionState.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
// False, with the output exactly as it was, for a tree that is not a readable session.
bool readSession (const juce::ValueTree& tree, SessionState& out);

// readSession for a tree nothing else holds: it is cleaned in place rather than copied first.
bool readOwnedSession (juce::ValueTree& tree, SessionState& out);

// The body of readSession for a node already cleaned; depth is 0 for the outermost session
// and one more for each kept take's nested session. The outermost shelf's takes come from
// known where it knows them, and are kept in it.
bool readSessionBody (const juce::ValueTree& node, SessionState& out, int depth, KnownTakes* known = nullptr);

// Kept takes nest sessions; shelves are read only at depths below this.
constexpr int maxShelfDepth = 2;

// The editor's range of interface scales.
constexpr float minUiScale = 1.0f, maxUiScale = 2.0f;
} // namespace dusker
