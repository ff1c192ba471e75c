/*
 * Passes the host's input from the audio callback to an attached sink as mono and keeps a peak
 * level for readers elsewhere. push raises the peak first, then, if a sink is attached and the
 * host and capture rates agree, cuts the block into pieces that foldToMono writes to scratch. The
 * sink, the rates, the peak and the busy flag are atomics, while scratch is a plain buffer that
 * push alone fills.
 */
#include "kitbuilder/HostTap.h"
#include "core/FiniteSamples.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <cmath>

namespace dusker::kit
{
namespace
{
static_assert (std::atomic<double>::is_always_lock_free && std::atomic<float>::is_always_lock_free);

const float* channelAt (const float* const* channels, int channelCount, int index) noexcept
{
    return index < channelCount ? channels[index] : nullptr;
}

bool isSilent (const float* samples, int count) noexcept
{
    const auto range = juce::FloatVectorOperations::findMinAndMax (samples, count);
    return range.getStart() == 0.0f && range.getEnd() == 0.0f;
}

void raisePeak (std::atomic<float>& peak, float value) noexcept
{
    // A reader may exchange the peak with 0 between the load and the swap. The failed swap then
    // reloads stored, so the loop compares against the new value.
    float stored = peak.load();
    while (value > stored && ! peak.compare_exchange_weak (stored, value))
    {
    }
}
} // namespace

void foldToMono (const float* const* channels, int channelCount, int offset, int count,
                 float* destination) noexcept
{
    const float* left = channelAt (channels, channelCount, 0);
    const float* right = channelAt (channels, channelCount, 1);
    if (left != nullptr)
        left += offset;
    if (right != nullptr)
        right += offset;

    if (left != nullptr && right != nullptr)
    {
        // With left at 0.8 and right all zeros the result is 0.8, where the average would give
        // 0.4. Two silent sides take the averaging branch and give zeros.
        const bool leftSilent = isSilent (left, count);
        const bool rightSilent = isSilent (right, count);
        if (rightSilent && ! leftSilent)
            juce::FloatVectorOperations::copy (destination, left, count);
        else if (leftSilent && ! rightSilent)
            juce::FloatVectorOperations::copy (destination, right, count);
        else
            for (int i = 0; i < count; ++i)
                destination[i] = 0.5f * left[i] + 0.5f * right[i];
    }
    else if (left != nullptr || right != nullptr)
        juce::FloatVectorOperations::copy (destination, left != nullptr ? left : right, count);
    else
        juce::FloatVectorOperations::clear (destination, count);
}

void HostTap::push (const float* const* channels, int channelCount, int numSamples) noexcept
{
    if (channels == nullptr || channelCount <= 0 || numSamples <= 0)
        return;
    channelCount = std::min (channelCount, 2);

    float blockPeak = 0.0f;
    for (int ch = 0; ch < channelCount; ++ch)
        if (channels[ch] != nullptr)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (channels[ch], numSamples);
            blockPeak = std::max ({ blockPeak, -range.getStart(), range.getEnd() });
        }
    if (! std::isfinite (blockPeak))
        blockPeak = 0.0f;
    raisePeak (peak, blockPeak);

    // The flag goes up before the sink is read: a detaching thread that still sees it waits
    // until this block has left the sink.
    busy.store (true);
    CaptureSink* target = sink.load();
    const double host = hostRate.load();
    // Both rates start at 0, so equality alone would let blocks through before either is set. On a
    // mismatch the block is not delivered, though its peak has been counted.
    if (target != nullptr && host > 0.0 && captureRate.load() == host)
    {
        for (int offset = 0; offset < numSamples; offset += pieceSize)
        {
            // A block of 1200 samples goes out as 512, 512 and 176, which keeps each piece within
            // scratch.
            const int length = std::min (pieceSize, numSamples - offset);
            foldToMono (channels, channelCount, offset, length, scratch.data());
            clearNonFinite (scratch.data(), length); // a recording never keeps one
            target->pushSamples (scratch.data(), length);
        }
    }
    busy.store (false);
}
} // namespace dusker::kit
