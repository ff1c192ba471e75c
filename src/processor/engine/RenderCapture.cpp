/*
 * Collects a render block by block into storage sized beforehand. After reserve, the stems and
 * duck gains of a block are stored relative to writePosition, and endBlock comes last because it
 * moves that position on.
 */
#include "processor/engine/RenderCapture.h"
#include <algorithm>

namespace dusker
{
void RenderCapture::reserve (int lanes, int totalSamples, int maxHits, int maxBlocks)
{
    laneLimit = std::clamp (lanes, 0, laneCount);
    const int samples = std::max (totalSamples, 0);
    for (int lane = 0; lane < laneCount; ++lane)
    {
        const int length = lane < laneLimit ? samples : 0;
        stems[(size_t) lane].setSize (2, length);
        stems[(size_t) lane].clear();
        // Samples for which no gain is stored later read as unducked.
        duckGains[(size_t) lane].assign ((size_t) length, 1.0f);
    }
    hits.clear();
    // The capacity is the limit logHit checks; clear keeps it and reserve never shrinks it, so a
    // reused capture may take more than maxHits.
    hits.reserve ((size_t) std::max (maxHits, 0));
    blockLengths.clear();
    blockLengths.reserve ((size_t) std::max (maxBlocks, 0));
    writePosition = 0;
    overflow = false;
}

void RenderCapture::logHit (const CapturedHit& hit) noexcept
{
    if (hits.size() < hits.capacity())
        hits.push_back (hit);
    else
        overflow = true;
}

void RenderCapture::storeStem (int lane, const juce::AudioBuffer<float>& laneBuffer, int numSamples) noexcept
{
    if (! covers (lane) || numSamples <= 0 || numSamples > laneBuffer.getNumSamples())
        return;
    auto& stem = stems[(size_t) lane];
    // A block is stored whole or not at all: with 1000 samples of room and the position at 900, a
    // block of 128 is skipped.
    if (writePosition < 0 || writePosition + numSamples > stem.getNumSamples())
        return;
    const int channels = std::min (stem.getNumChannels(), 2);
    for (int ch = 0; ch < channels; ++ch)
    {
        // A mono lane fills both stem channels from its channel 0.
        if (laneBuffer.hasBeenCleared() || laneBuffer.getNumChannels() == 0)
            stem.clear (ch, writePosition, numSamples);
        else
            stem.copyFrom (ch, writePosition, laneBuffer, std::min (ch, laneBuffer.getNumChannels() - 1), 0,
                           numSamples);
    }
}

void RenderCapture::storeDuckGain (int lane, int offset, float gain) noexcept
{
    if (! covers (lane))
        return;
    auto& gains = duckGains[(size_t) lane];
    // Summed in 64 bits, so a large offset cannot wrap round into a valid index.
    const std::int64_t index = (std::int64_t) writePosition + offset;
    if (offset >= 0 && index < (std::int64_t) gains.size())
        gains[(size_t) index] = gain;
}

void RenderCapture::endBlock (int numSamples) noexcept
{
    if (blockLengths.size() < blockLengths.capacity())
        blockLengths.push_back (numSamples);
    else
        overflow = true;
    // Advances even when the length found no room in the log, so later blocks keep their place in
    // the stems.
    writePosition += numSamples;
}
} // namespace dusker
