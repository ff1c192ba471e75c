#pragma once
// Taking a lane out of a loop, or adding one, with the step pages and duck sources kept in step.
#include "core/PatternModel.h"

namespace dusker
{
// Also drops the lane's step list from every page that holds one; a duck source on the lane
// goes, later ones move down.
void removeLaneAt (PatternModel& pattern, int index);

// Appends the lane, with an empty step list on every stored page.
void appendLane (PatternModel& pattern, Lane lane);
} // namespace dusker
