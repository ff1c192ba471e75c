/*
 * Keeps peak meters that jump up at once and fall exponentially, using relaxed atomics because
 * each value stands alone. The lane peaks arrive measured, while the main output is measured here.
 */
#include "processor/OutputMeters.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
void holdPeak (std::atomic<float>& meter, float peak, float decay) noexcept
{
    // A NaN or infinity let through would survive each later decay and leave the meter stuck.
    if (! std::isfinite (peak))
        peak = 0.0f;
    meter.store (std::max (peak, meter.load (std::memory_order_relaxed) * decay), std::memory_order_relaxed);
}
} // namespace

void OutputMeters::update (const std::array<float, lanes>& lanePeaks, const juce::AudioBuffer<float>& main, int n,
                           double sampleRate) noexcept
{
    // For example, 480 samples at 48000 Hz give exp(-0.04), so a held peak keeps about 96 percent.
    const float d = (float) std::exp (-(double) n / (std::max (sampleRate, 1.0) * 0.25));
    for (int i = 0; i < lanes; ++i)
        holdPeak (laneMeters[(size_t) i], lanePeaks[(size_t) i], d);

    const int channels = main.getNumChannels();
    const bool clear = main.hasBeenCleared() || channels == 0;
    const float left = clear ? 0.0f : main.getMagnitude (0, 0, n);
    // A mono output shows its one channel on both sides.
    const float right = clear ? 0.0f : (channels > 1 ? main.getMagnitude (1, 0, n) : left);
    holdPeak (masterLeft, left, d);
    holdPeak (masterRight, right, d);
    holdPeak (masterPeak, std::max (left, right), d);
}

void OutputMeters::setDuckDepths (const std::array<float, lanes>& depths) noexcept
{
    for (int i = 0; i < lanes; ++i)
        duckDepths[(size_t) i].store (depths[(size_t) i], std::memory_order_relaxed);
}
} // namespace dusker
