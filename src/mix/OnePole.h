#pragma once
// The smoothing coefficient of a one-pole follower with the given time constant.
#include <cmath>

namespace dusker
{
// exp(-1 / (seconds x rate)), or 0 when either is 0 or less.
inline float onePoleCoefficient (double seconds, double sampleRate) noexcept
{
    if (seconds <= 0.0 || sampleRate <= 0.0)
        return 0.0f;
    return (float) std::exp (-1.0 / (seconds * sampleRate));
}
} // namespace dusker
