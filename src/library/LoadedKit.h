#pragma once
// One published generation of lane sounds: each lane's layer A, B and C sounds with their
// sample and pack ids. Engine snapshots point to it without owning it; the sound bank frees
// it only once the audio thread reports a newer generation in use.
#include "core/SampleData.h"

#include <array>
#include <cstdint>
#include <memory>

namespace dusker
{
struct LoadedKit
{
    static constexpr int laneCount = 12;

    std::array<std::shared_ptr<SampleData>, laneCount> samples;           // layer A per lane
    std::array<std::shared_ptr<SampleData>, 2 * laneCount> layerSamples;  // lane i: B at 2i, C at 2i + 1
    std::array<juce::String, 2 * laneCount> layerSampleIds;
    std::array<juce::String, 2 * laneCount> layerPackIds;
    std::array<juce::String, laneCount> sampleIds;
    std::array<juce::String, laneCount> packIds;
    juce::String kitId;
    juce::String kitName;
    juce::String packId;
    std::uint64_t generation = 0; // 0 until published
};
} // namespace dusker
