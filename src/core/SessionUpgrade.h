#pragma once
// Brings a session read from an older form into the current one. Each step runs only when
// the root lacks the marker that the current writer sets.
#include "core/SessionState.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
void upgradeSession (const juce::ValueTree& root, SessionState& session);

// Steps whose hits all sit on the grid (or already follow the feel) follow the feel.
void applyHitFeelUpgrade (PatternModel& pattern);

// A master mix choice over lanes that carry no dressing of their own is still to be applied.
void markPendingPreset (PatternModel& pattern);
} // namespace dusker
