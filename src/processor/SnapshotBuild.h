#pragma once
// Building an engine snapshot from the live pattern: every value the render reads is clamped
// or normalised here, once per edit.
#include "core/PatternModel.h"
#include "processor/EngineSnapshot.h"

namespace dusker
{
// Fills the snapshot from the pattern, lane notes from the pad map; leaves kit and sequence
// and clears the hits stamp (publishing gives a fresh one).
void buildEngineSnapshot (const PatternModel& pattern, EngineSnapshot& snapshot, int padMapMode);

// The dressing the engine plays: neutral unless the sound module is on and the dress changes
// the sound; otherwise a clamped copy that never nests another sound module.
LaneDress effectiveDress (const LaneDress& dress, bool soundModuleOn);

// Equal-power pan gains with unity at centre, for p in -1..1.
std::pair<float, float> panGains (float p) noexcept;
} // namespace dusker
