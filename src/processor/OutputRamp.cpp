/*
 * Fades a whole block towards silence or unity with one gain per sample, stored so that buffers
 * filled later get the same curve. applyAgain therefore belongs after apply in the same block.
 */
#include "processor/OutputRamp.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
void OutputRamp::prepare (double sampleRate, int block)
{
    ramp.reset (std::max (0, (int) std::floor (sampleRate * 0.025)));
    ramp.setCurrentAndTargetValue (1.0f);
    gains.assign ((size_t) std::max (1, block), 1.0f);
    scaled = false;
}

void OutputRamp::apply (juce::AudioBuffer<float>& buffer, int n, bool fadeOut) noexcept
{
    ramp.setTargetValue (fadeOut ? 0.0f : 1.0f);
    n = std::min (n, (int) gains.size());
    // Read after the new target is set, so the block in which a fade begins already counts as
    // scaled.
    scaled = ramp.isSmoothing() || ramp.getCurrentValue() != 1.0f;
    if (! scaled)
        return;
    // Drawn even for a cleared buffer, so the ramp keeps time and applyAgain has this block's
    // gains.
    for (int i = 0; i < n; ++i)
        gains[(size_t) i] = ramp.getNextValue();
    if (buffer.hasBeenCleared())
        return;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        juce::FloatVectorOperations::multiply (buffer.getWritePointer (ch), gains.data(), n);
}

void OutputRamp::applyAgain (juce::AudioBuffer<float>& buffer, int channel, int n) const noexcept
{
    if (scaled)
        juce::FloatVectorOperations::multiply (buffer.getWritePointer (channel), gains.data(),
                                               std::min (n, (int) gains.size()));
}
} // namespace dusker
