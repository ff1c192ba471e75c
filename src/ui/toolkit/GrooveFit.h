#pragma once
// Takes only the groove of a saved session and fits it onto the current lanes by role, adding
// lanes for roles the current kit lacks and leaving locked lanes alone.
#include "core/SessionState.h"

namespace dusker
{
// Empty on success (current changed in place); otherwise the failure text, current unchanged.
// took, when given, gets for each fitted lane the groove lane whose notes it took (-1: none,
// as for a locked lane), so a caller can carry more of that lane over.
juce::String fitGrooveToLanes (SessionState& current, const SessionState& groove, std::vector<int>* took = nullptr);
} // namespace dusker
