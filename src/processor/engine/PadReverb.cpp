#include "processor/engine/PadReverb.h"
#include "core/FiniteSamples.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// Pre-delay of each synced division, in beats.
constexpr double divisionBeats[PadReverb::divisionCount] = {
    1.0 / 16.0, 1.0 / 12.0, 1.0 / 8.0, 1.0 / 6.0, 1.0 / 4.0, 1.0 / 3.0, 3.0 / 8.0, 1.0 / 2.0, 3.0 / 4.0, 1.0,
};

bool same (float a, float b) noexcept
{
    return std::abs (a - b) <= std::numeric_limits<float>::epsilon();
}
} // namespace

void PadReverb::prepare (double sampleRate, float size, float damp, float width)
{
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    reverb.reset();
    lastSize = lastDamp = lastWidth = -1.0f;
    setParameters (size, damp, width);
    reverb.setSampleRate (rate);
    const int length = std::max (1, 1 + (int) std::floor (3.001 * rate));
    line.setSize (2, length);
    rampLength = (int) std::floor (rate * 0.025);
    reset();
}

void PadReverb::reset() noexcept
{
    reverb.reset();
    line.clear();
    writePosition = 0;
    delayCurrent = delayTarget = -1.0;
    delayStep = 0.0;
    rampLeft = 0;
}

void PadReverb::setParameters (float size, float damp, float width) noexcept
{
    if (same (size, lastSize) && same (damp, lastDamp) && same (width, lastWidth))
        return;
    juce::Reverb::Parameters p;
    p.roomSize = size;
    p.damping = damp;
    p.wetLevel = 1.0f;
    p.dryLevel = 0.0f;
    p.width = width;
    p.freezeMode = 0.0f;
    reverb.setParameters (p);
    lastSize = size;
    lastDamp = damp;
    lastWidth = width;
}

double PadReverb::preDelayMsFor (int division, float preDelayMs, double bpm) noexcept
{
    if (division >= 0)
    {
        // A tempo that is not a number would turn into an index far outside the line.
        if (! std::isfinite (bpm))
            return 0.0;
        return 60000.0 / std::clamp (bpm, 20.0, 999.0) * divisionBeats[std::min (division, divisionCount - 1)];
    }
    return std::isfinite (preDelayMs) ? std::clamp ((double) preDelayMs, 0.0, (double) maxFreePreDelayMs) : 0.0;
}

void PadReverb::process (juce::AudioBuffer<float>& send, int numSamples, int division, float preDelayMs,
                         double bpm) noexcept
{
    const int length = line.getNumSamples();
    const int n = std::min (numSamples, send.getNumSamples());
    if (length < 2 || n <= 0 || send.getNumChannels() < 1)
        return;

    const double target = std::clamp (preDelayMsFor (division, preDelayMs, bpm) * 0.001 * rate, 0.0,
                                      (double) (length - 2));
    if (delayCurrent < 0.0)
    {
        delayCurrent = delayTarget = target;
        rampLeft = 0;
    }
    else if (target != delayTarget)
    {
        delayTarget = target;
        rampLeft = std::max (rampLength, 1);
        delayStep = (delayTarget - delayCurrent) / rampLeft;
    }

    clearNonFinite (send, 2, n);
    float* left = send.getWritePointer (0);
    float* right = send.getNumChannels() > 1 ? send.getWritePointer (1) : nullptr;
    float* lineLeft = line.getWritePointer (0);
    float* lineRight = line.getWritePointer (1);
    for (int i = 0; i < n; ++i)
    {
        if (rampLeft > 0)
        {
            delayCurrent = --rampLeft == 0 ? delayTarget : delayCurrent + delayStep;
        }
        lineLeft[writePosition] = left[i];
        lineRight[writePosition] = right != nullptr ? right[i] : left[i];
        const double whole = std::floor (delayCurrent);
        const auto frac = (float) (delayCurrent - whole);
        const int r0 = (writePosition - (int) whole + length) % length;
        const int r1 = (r0 - 1 + length) % length;
        left[i] = lineLeft[r0] + (lineLeft[r1] - lineLeft[r0]) * frac;
        if (right != nullptr)
            right[i] = lineRight[r0] + (lineRight[r1] - lineRight[r0]) * frac;
        writePosition = (writePosition + 1) % length;
    }

    if (right != nullptr)
        reverb.processStereo (left, right, n);
    else
        reverb.processMono (left, n);
    if (! allFinite (send, 2, n))
    {
        reset();
        send.clear (0, n);
    }
}
} // namespace dusker
