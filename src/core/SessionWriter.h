#pragma once
// Writes a session as the "DUSKER_SESSION" tree that hosts, take files and presets store.
#include "core/SessionState.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
constexpr int sessionFormatVersion = 1;

// Never fails; each kept take nests a session of its own.
juce::ValueTree writeSession (const SessionState& session);
} // namespace dusker
