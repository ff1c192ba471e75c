#pragma once
// Makers of the pattern's lanes and of its master lane.
#include "core/PatternModel.h"

namespace dusker
{
// A new lane of the role, named, coloured, with its hand response on and marked for the
// pending mix preset; hats choke each other, ambiance lanes sit low and normalised.
Lane makeLane (Role role);

// The master lane "MASTER": reverb, age, glue, tape and limit in its rack, no sends.
Lane makeMasterLane();

// A fresh instance's pattern: kick, snare and closed hat lanes, each without a sound until
// a kit gives it one.
PatternModel defaultPattern();

constexpr const char* masterLaneName = "MASTER";
} // namespace dusker
