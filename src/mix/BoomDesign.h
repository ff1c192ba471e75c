#pragma once
// The boom's filter for its knobs: a state-variable filter at the tune frequency with the
// decay's damping, whose low and band outputs, mixed by the focus and driven into a tanh, are
// added back to the block at 0.8 x the boom's level. The strip runs this design and the effect
// panel draws its response.
#include "core/SoundModules.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
struct BoomDesign
{
    float g = 0.0f, k = 1.8f;             // prewarped gain at the tune frequency, damping
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f; // the filter's steps
    float focus = 0.0f, drive = 1.0f;
};

// What the shaped band is added at, times the boom's level.
constexpr float boomAddScale = 0.8f;

inline BoomDesign designBoom (const SoundModules& m, double sampleRate) noexcept
{
    const auto unit = [] (float v) { return std::clamp (v, 0.0f, 1.0f); };
    const double hz = 30.0 * std::pow (6.0, (double) unit (m.boomTune));
    BoomDesign d;
    d.g = (float) std::tan (3.141592653589793 * hz / sampleRate);
    d.k = 1.8f - 1.5f * unit (m.boomDecay);
    d.a1 = 1.0f / (1.0f + d.g * (d.g + d.k));
    d.a2 = d.g * d.a1;
    d.a3 = d.g * d.a2;
    d.focus = unit (m.boomFocus);
    d.drive = 1.0f + 6.0f * unit (m.boomDrive);
    return d;
}

// The boom's level for its knobs (before its smoothing and the 0.8).
inline float boomLevelOf (const SoundModules& m) noexcept
{
    return std::clamp (m.boomMix * m.boomAmount, 0.0f, 1.0f);
}
} // namespace dusker
