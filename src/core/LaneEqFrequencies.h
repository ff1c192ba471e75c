#pragma once
// What the lane EQ's 0..1 values mean in hertz, for every view that draws or reads them out.
#include <algorithm>
#include <cmath>

namespace dusker::laneeq
{
inline float lowCutHz (float v) noexcept { return 20.0f * std::pow (50.0f, std::clamp (v, 0.0f, 1.0f)); }      // 20 Hz .. 1 kHz
inline float highCutHz (float v) noexcept { return 20000.0f * std::pow (0.02f, std::clamp (v, 0.0f, 1.0f)); } // 20 kHz .. 400 Hz
inline float bellHz (float v) noexcept { return 30.0f * std::pow (533.333f, std::clamp (v, 0.0f, 1.0f)); }    // 30 Hz .. 16 kHz
} // namespace dusker::laneeq
