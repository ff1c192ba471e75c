#pragma once
// The hats of a house roll duck under the kick, so the groove pumps.
#include "core/PatternModel.h"

namespace dusker
{
// Only for family 7 (house); ducks the closed-hat lanes that still hold a new lane's ducking
// under the first heard kick. Whether a lane changed.
bool applyAutoDucking (PatternModel& pattern, int family, double tempo);

// 22.5 / tempo seconds (120 BPM when not usable), held within 0.03..0.9.
float autoDuckRelease (double tempo) noexcept;
} // namespace dusker
