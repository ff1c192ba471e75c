#pragma once
// Brings a session read from an older form into the current one. Each step runs only when
// the root lacks the marker that the current writer sets.
#include "core/SessionState.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
// Older hit feel, hat swell and dressing forms, then the mix preset still to be applied.
void upgradeSession (const juce::ValueTree& root, SessionState& session);
} // namespace dusker
