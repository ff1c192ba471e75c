#pragma once
// A sound summarised as minimum, maximum and energy of 64-sample blocks in power-of-two levels,
// so a waveform draws at any zoom with work per pixel column, not per sample.
#include "core/SampleData.h"
#include <memory>
#include <vector>

namespace dusker
{
class WavePeaks
{
public:
    struct Block
    {
        float min = 0.0f;
        float max = 0.0f;
        double sumSquares = 0.0;
        int count = 0;

        void merge (float v) noexcept;
        void merge (const Block& s) noexcept;
        // Root mean square of the merged values; 0 for an empty block.
        float rms() const noexcept;
    };

    static constexpr int blockSamples = 64;

    // Rebuilds the levels from the sound; no levels without one or for an empty sound.
    void setSample (std::shared_ptr<const SampleData> s);
    const std::shared_ptr<const SampleData>& sample() const noexcept { return held; }
    int length() const noexcept;

    // The summary of [first, end); the part outside the sound counts as silence.
    Block span (long long first, long long end) const noexcept;
    // Merges the raw samples [first, end) into `into`, channel by channel.
    void scan (long long first, long long end, Block& into) const noexcept;

    const std::vector<std::vector<Block>>& levels() const noexcept { return lv; }

private:
    std::shared_ptr<const SampleData> held;
    std::vector<std::vector<Block>> lv;
};
} // namespace dusker
