#pragma once
// The low cut the mix gives each lane role, and its position on the EQ's cut knob.
#include "core/Role.h"

namespace dusker
{
// In Hz; 0 means no cut. Variant 2 (an 808 sound) always gets 22 Hz.
float lowCutFor (Role role, int variant) noexcept;

// The cut knob for a frequency: ln(Hz / 20) / ln 50 within 0..1, on a 1/64 grid, at least 1/64.
float lowCutPosition (float hz) noexcept;
} // namespace dusker
