/*
 * Tells whether a captured lane spans the whole render, and folds a render's tail back onto its
 * loop.
 */
#include "mix/automix/LaneCapture.h"
#include <algorithm>

namespace dusker::automix
{
bool LaneCapture::covers (int lane) const noexcept
{
    if (lane < 0 || lane >= std::min (laneCount, maxLanes))
        return false;
    const auto& b = lanes[(size_t) lane];
    return b.getNumChannels() >= 2 && b.getNumSamples() >= totalLength && totalLength > 0;
}

void foldToLoop (juce::AudioBuffer<float>& buffer, int loopLength)
{
    const int total = buffer.getNumSamples();
    if (loopLength <= 0 || loopLength >= total)
        return;
    // Each further stretch lands on the start: with a loop of 100 in 250 samples, 100 to 199 and
    // then 200 to 249 are added from 0.
    if (! buffer.hasBeenCleared())
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int s = loopLength; s < total; s += loopLength)
                buffer.addFrom (ch, 0, buffer, ch, s, std::min (loopLength, total - s));
    buffer.setSize (buffer.getNumChannels(), loopLength, true, false, true);
}
} // namespace dusker::automix
