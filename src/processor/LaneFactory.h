#pragma once
// Makers of the pattern's lanes and of its master lane.
#include "core/Lane.h"

namespace dusker
{
// A new lane of the role, named, coloured, with its hand response on and marked for the
// pending mix preset; hats choke each other, ambiance lanes sit low and normalised.
Lane makeLane (Role role);

// The master lane "MASTER": reverb, age, glue, tape and limit in its rack, no sends.
Lane makeMasterLane();

constexpr const char* masterLaneName = "MASTER";
} // namespace dusker
