/*
 * Looks up a lane's low cut in Hz by its role and turns a frequency into a stepped knob position.
 */
#include "mix/automix/LowCut.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
float lowCutFor (Role role, int variant) noexcept
{
    if (variant == 2)
        return 22.0f;
    static constexpr float byRole[] = { 28.0f, 70.0f, 280.0f, 240.0f, 300.0f, 120.0f, 140.0f,
                                        200.0f, 200.0f, 180.0f, 45.0f, 60.0f, 0.0f, 150.0f };
    return isValidRole (role) ? byRole[(int) role] : 0.0f;
}

float lowCutPosition (float hz) noexcept
{
    const double k = hz > 0.0f ? std::clamp (std::log (hz / 20.0) / std::log (50.0), 0.0, 1.0) : 0.0;
    // 200 Hz gives 0.589, which rounds to 38/64 = 0.59375; 0 Hz ends at 1/64.
    return std::max ((float) (std::round (k * 64.0) / 64.0), 1.0f / 64.0f);
}
} // namespace dusker
