#pragma once
// The sidechain duck of one lane over one block: the envelope follows the source lane's
// trigger samples (attack ramp or jump, then exponential release) and the lane is scaled
// by 1 - amount × envelope, sample by sample.
#include "processor/engine/EngineLaneStates.h"

namespace dusker
{
// Ducks n samples of left and right (both null for a clear lane) and carries the envelope
// in duck; gains, when not null, receives each sample's gain.
void duckBlock (DuckState& duck, const float* trigger, float amount, float* left, float* right, float* gains,
                int n) noexcept;
} // namespace dusker
