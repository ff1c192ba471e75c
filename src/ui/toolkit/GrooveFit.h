#pragma once
// Takes only the groove of a saved session and fits it onto the current lanes by role, adding
// lanes for roles the current kit lacks and leaving locked lanes alone.
#include "core/SessionState.h"

namespace dusker
{
// Empty on success (current changed in place); otherwise the failure text, current unchanged.
juce::String fitGrooveToLanes (SessionState& current, const SessionState& groove);
} // namespace dusker
