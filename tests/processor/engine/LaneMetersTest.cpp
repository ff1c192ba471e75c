#include <gtest/gtest.h>
#include "mix/BlockOps.h"
#include "processor/engine/LaneMeters.h"
#include <cstring>
#include <limits>
#include <random>

using namespace dusker;

// The meters as they were measured before the one-pass form: the block peak by a magnitude
// scan per channel, the history by another per channel and window. The new pass must give
// the same peak, running peak and history, bit for bit.
namespace before
{
void pushHistory (const juce::AudioBuffer<float>& laneView, int n, int position, int window, float& running,
                  LaneHistory& history)
{
    const bool clear = laneView.hasBeenCleared();
    for (int i = 0; i < n;)
    {
        const int take = juce::jmin (n - i, window - position);
        if (! clear)
            for (int c = 0; c < laneView.getNumChannels(); ++c)
                running = juce::jmax (running, laneView.getMagnitude (c, i, take));
        position += take;
        i += take;
        if (position >= window)
        {
            history.push (running);
            running = 0.0f;
            position = 0;
        }
    }
}
} // namespace before

namespace
{
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof a) == 0;
}

// Fills the buffer with sound of the given kind: dense noise, sparse clicks among signed
// zeros, or huge and infinite values the strip can leave after a wild gain.
void fill (juce::AudioBuffer<float>& buffer, int kind, std::mt19937& rng)
{
    std::uniform_real_distribution<float> level (-1.0f, 1.0f);
    std::uniform_int_distribution<int> pick (0, 99);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            float x = level (rng) * std::pow (10.0f, (float) (pick (rng) % 8) - 6.0f);
            if (kind == 1)
                x = pick (rng) < 3 ? x : (pick (rng) < 50 ? -0.0f : 0.0f);
            if (kind == 2 && pick (rng) < 2)
                x = pick (rng) < 50 ? std::numeric_limits<float>::infinity() : -3.0e38f;
            buffer.setSample (c, i, x);
        }
}
} // namespace

TEST (LaneMeters, OnePassMatchesTheScansBitForBit)
{
    std::mt19937 rng (15);
    std::uniform_int_distribution<int> sizes (1, 2048), windows (32, 300), kinds (0, 3);
    for (int round = 0; round < 400; ++round)
    {
        SCOPED_TRACE (round);
        const int channels = round % 7 == 0 ? 1 : 2;
        const int n = sizes (rng);
        const int window = windows (rng);
        const int position = std::uniform_int_distribution<int> (0, window - 1) (rng);
        const int kind = kinds (rng);
        juce::AudioBuffer<float> block (channels, n);
        if (kind == 3)
            block.clear();
        else
            fill (block, kind, rng);

        LaneHistory oldHistory, newHistory;
        oldHistory.writeCount = newHistory.writeCount = (std::uint32_t) rng();
        float oldRunning = round % 3 == 0 ? 0.0f : std::uniform_real_distribution<float> (0.0f, 0.5f) (rng);
        float newRunning = oldRunning;

        const float oldPeak = blockPeak (block, n);
        before::pushHistory (block, n, position, window, oldRunning, oldHistory);
        const float newPeak = lanemeters::measureBlock (block, n, position, window, newRunning, newHistory);

        EXPECT_TRUE (sameBits (oldPeak, newPeak)) << oldPeak << " vs " << newPeak;
        EXPECT_TRUE (sameBits (oldRunning, newRunning)) << oldRunning << " vs " << newRunning;
        EXPECT_EQ (oldHistory.writeCount, newHistory.writeCount);
        EXPECT_EQ (0, std::memcmp (oldHistory.points.data(), newHistory.points.data(), sizeof oldHistory.points));
        EXPECT_TRUE (block.hasBeenCleared() == (kind == 3));
    }
}
