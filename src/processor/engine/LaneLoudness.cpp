/*
 * Measures each lane's energy and peak over a requested number of steps played without a break.
 * blockStart picks up a request and decides whether the block counts, captureLaneLevels adds the
 * lanes to the staging record, and blockEnd advances the count and queues the finished record for
 * takeResult. They must run in that order for each block, as the later two rely on the active flag
 * set by the first.
 */
#include "processor/engine/LaneLoudness.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
void LaneLoudness::restart() noexcept
{
    accumulatedSteps = 0.0;
    // The request id survives, so a measurement begun again still answers the same request.
    const auto id = record.requestId;
    record = {};
    record.requestId = id;
    progress.exchange (0.0f);
}

void LaneLoudness::blockStart (bool playing, int numSamples, double samplesPerStep, double position) noexcept
{
    // The acquire pairs with the raise of the counter, so the targetSteps written before it is
    // visible to the relaxed load below.
    const auto request = requestCounter.load (std::memory_order_acquire);
    if (request != lastRequest)
    {
        lastRequest = request;
        activeTarget = targetSteps.load (std::memory_order_relaxed);
        accumulatedSteps = 0.0;
        done = false;
        record = {};
        record.requestId = request;
        nextPosition = position;
    }
    active = activeTarget > 0 && ! done && playing && samplesPerStep > 0.0;
    // A finished measurement keeps its progress until the next request; without this return,
    // stopping playback would reset it to 0.
    if (! active && done)
        return;

    if (active)
    {
        // The block must start where the last one ended (modulo half the listened length).
        const double p = std::max (activeTarget * 0.5, 1.0);
        const double r = std::fmod (nextPosition, p);
        const double a = std::abs (position - r);
        // The second distance handles the wrap: with p = 32, an expected 31.95 and an actual 0.05
        // lie 31.9 apart directly but only 0.1 around the end.
        if (std::min (a, std::abs (a - p)) > 0.2)
            restart();
    }
    else
    {
        restart();
    }
    blockSteps = numSamples / std::max (samplesPerStep, 1.0);
    nextPosition = position + blockSteps;
}

void LaneLoudness::blockEnd() noexcept
{
    if (! active)
        return;
    accumulatedSteps += blockSteps;
    progress.store ((float) std::clamp (accumulatedSteps / activeTarget, 0.0, 1.0));
    if (accumulatedSteps < activeTarget)
        return;
    // AbstractFifo keeps one slot free, so four slots hold three records. When it is full the
    // record is dropped, yet the request still counts as done. The scope publishes the slot when
    // it ends, after the copy.
    const auto scope = fifo.write (1);
    if (scope.blockSize1 > 0)
        results[(size_t) scope.startIndex1] = record;
    active = false;
    done = true;
}

bool LaneLoudness::takeResult (LaneLoudnessRecord& out) noexcept
{
    const auto scope = fifo.read (1);
    if (scope.blockSize1 <= 0)
        return false;
    out = results[(size_t) scope.startIndex1];
    return true;
}

void LaneLoudness::captureLaneLevels (int lane, const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    if (! active || lane < 0 || lane >= LaneLoudnessRecord::laneCount || buffer.hasBeenCleared())
        return;
    const int channels = buffer.getNumChannels();
    const int n = std::min (numSamples, buffer.getNumSamples());
    if (channels <= 0 || n <= 0)
        return;
    float& peak = record.peak[(size_t) lane];
    for (int start = 0; start < n; start += chunkSamples)
    {
        const int count = std::min (chunkSamples, n - start);
        double energy = 0.0;
        for (int ch = 0; ch < channels; ++ch)
        {
            const float* x = buffer.getReadPointer (ch, start);
            for (int i = 0; i < count; ++i)
            {
                energy += (double) x[i] * x[i];
                peak = std::max (peak, std::abs (x[i]));
            }
        }
        energy /= channels;
        // Compares the mean square per sample, so a short last chunk is judged alike. A steady
        // 0.001 gives 1e-6 and counts; 0.0001 gives 1e-8 and is left out of both sums, so pauses
        // do not lower the average.
        if (energy / count > silentChunkEnergy)
        {
            record.energy[(size_t) lane] += energy;
            record.counted[(size_t) lane] += count;
        }
    }
}
} // namespace dusker
