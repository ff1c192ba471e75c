#pragma once
// The chorus's delay line for its knobs: the delay sweeps from its base over twice the depth
// (base + depth x (1 + sin)), and the line takes back 0.8 x the feedback knob of its last
// read. The strip runs this design and the effect panel draws the comb of its mean delay.
#include "core/SoundModules.h"

namespace dusker
{
inline double chorusBaseSeconds (const SoundModules& m) noexcept { return 0.005 + 0.03 * m.chorusDelay; }
inline double chorusDepthSeconds (const SoundModules& m) noexcept { return 0.007 * m.chorusDepth; }
inline float chorusFeedbackGain (const SoundModules& m) noexcept { return 0.8f * m.chorusFeedback; }
} // namespace dusker
