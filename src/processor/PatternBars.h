#pragma once
// Changing the loop's length. Bars beyond the length are kept, so shortening and lengthening
// again brings them back; bars that were never filled repeat the loop.
#include "core/PatternModel.h"

namespace dusker
{
void setBars (PatternModel& pattern, int bars);
} // namespace dusker
