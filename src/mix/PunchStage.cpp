#include "mix/PunchStage.h"
#include "mix/OnePole.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
inline float follow (float env, float input, float rise, float fall) noexcept
{
    const float c = input > env ? rise : fall;
    return input + (env - input) * c;
}
} // namespace

void PunchStage::prepare (double sampleRate)
{
    const double r = sampleRate > 0.0 ? sampleRate : 44100.0;
    fastRise = onePoleCoefficient (0.0005, r);
    fastFall = onePoleCoefficient (0.04, r);
    slowRise = onePoleCoefficient (0.015, r);
    slowFall = onePoleCoefficient (0.04, r);
    longRise = onePoleCoefficient (0.0005, r);
    longFall = onePoleCoefficient (0.25, r);
    gainCoef = onePoleCoefficient (0.0002, r);
    reset();
}

void PunchStage::reset() noexcept
{
    fast = slow = longEnv = 0.0f;
    gain = 1.0f;
}

void PunchStage::process (juce::AudioBuffer<float>& buffer, float attack, float sustain) noexcept
{
    if (std::abs (attack - 0.5f) <= 1e-5f && std::abs (sustain - 0.5f) <= 1e-5f)
        return;
    const int n = std::min (buffer.getNumChannels(), 2);
    const int m = buffer.getNumSamples();
    if (n < 1)
        return;
    float* left = buffer.getWritePointer (0);
    float* right = n > 1 ? buffer.getWritePointer (1) : nullptr;
    // A knob at its centre weighs its term by zero: its logarithm need not be taken.
    const float attackWeight = 2.0f * attack - 1.0f, sustainWeight = 2.0f * sustain - 1.0f;
    const bool attackHeard = attackWeight != 0.0f, sustainHeard = sustainWeight != 0.0f;
    for (int i = 0; i < m; ++i)
    {
        const float e = right != nullptr ? std::max (std::abs (left[i]), std::abs (right[i])) : std::abs (left[i]);
        fast = follow (fast, e, fastRise, fastFall);
        slow = follow (slow, e, slowRise, slowFall);
        longEnv = follow (longEnv, e, longRise, longFall);
        float gainDb = 0.0f;
        if (std::max (fast, longEnv) > 1e-4f)
        {
            const float a = attackHeard && slow < fast && slow > 1e-9f ? std::min (20.0f * std::log10 (fast / slow), 24.0f) : 0.0f;
            const float s = sustainHeard && fast < longEnv && fast > 1e-9f ? std::min (20.0f * std::log10 (longEnv / fast), 24.0f) : 0.0f;
            gainDb = std::clamp (0.5f * s * sustainWeight + 0.5f * a * attackWeight, -18.0f, 12.0f);
        }
        const float wanted = gainDb == 0.0f ? 1.0f : std::pow (10.0f, gainDb / 20.0f);
        gain = wanted + (gain - wanted) * gainCoef;
        left[i] *= gain;
        if (right != nullptr)
            right[i] *= gain;
    }
}
} // namespace dusker
