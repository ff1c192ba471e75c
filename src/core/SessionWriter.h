#pragma once
// Writes a session as the "DUSKER_SESSION" tree that hosts, take files and presets store.
#include "core/SessionState.h"
#include "core/SharedTakes.h"
#include <juce_data_structures/juce_data_structures.h>
#include <string>

namespace dusker
{
constexpr int sessionFormatVersion = 1;

// Never fails; each kept take nests a session of its own.
juce::ValueTree writeSession (const SessionState& session);
// The tree writeSession writes of session with these takes on its shelf in place of its own.
juce::ValueTree writeSession (const SessionState& session, const SharedTakes& takes);
// The session's tree without the takes' own trees (the shelf keeps only the current take).
juce::ValueTree writeSessionHead (const SessionState& session);
// The text of one kept take's element in writeSession's shelf, added to the end of text.
void appendTakeText (const Take& take, std::string& text);
// Whether the two sessions write the same tree: the same answer as comparing both written
// trees, for a fraction of the memory. b's takes are given apart: b holds at most one
// stand-in take, for its shelf to be written while there are takes.
bool writesSameSession (const SessionState& a, const SessionState& b, const std::vector<Take>& bTakes);
} // namespace dusker
