#pragma once
// Whether two patterns hold the same lanes with the same number of hits on every step. Every
// lane and hit is written out, so patterns that differ here are written differently: the full
// comparison of their written forms can be spared.
#include "core/PatternModel.h"

namespace dusker
{
bool sameHitLayout (const PatternModel& a, const PatternModel& b) noexcept;
} // namespace dusker
