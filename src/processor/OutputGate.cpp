/*
 * Glides a level between 0 and 1, one block at a time, towards a target chosen from mute, signal
 * and a remaining hold count. prepare sets the rate behind the hold and glide times.
 */
#include "processor/OutputGate.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
void OutputGate::prepare (double rate) noexcept
{
    sampleRate = rate > 0.0 ? rate : 44100.0;
    level = -1.0f;
    holdSamples = 0;
}

OutputGate::Levels OutputGate::advance (bool signalPresent, bool muted, int n) noexcept
{
    float target = 0.0f;
    if (muted)
    {
        holdSamples = 0;
    }
    else if (signalPresent)
    {
        target = 1.0f;
        holdSamples = (int) (sampleRate * 0.25);
    }
    else
    {
        // Tested before the block is subtracted: at 44100 Hz the hold is 11025 samples, so blocks
        // of 512 stay open 22 times.
        target = holdSamples > 0 ? 1.0f : 0.0f;
        holdSamples = std::max (holdSamples - n, 0);
    }

    if (level < 0.0f)
    {
        level = target;
        return { target, target };
    }
    const float old = level;
    // Opens quickly, closes slowly.
    const double tau = target > level ? 0.008 : 0.12;
    level = target + (level - target) * (float) std::exp (-(double) n / (tau * sampleRate));
    if (target == 0.0f && level < 0.001f)
        level = 0.0f;
    else if (target == 1.0f && level > 0.999f)
        level = 1.0f;
    return { old, level };
}
} // namespace dusker
