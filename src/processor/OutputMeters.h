#pragma once
// The decaying peaks and duck depths the editor polls: written once per block by the audio
// thread, one atomic value each (a torn read across two of them is harmless).
#include "processor/EngineSnapshot.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>

namespace dusker
{
class OutputMeters
{
public:
    static constexpr int lanes = snapshotlimit::lanes;

    // Audio thread: folds in the block's lane peaks and the main output's peaks, decaying
    // the held values with a 0.25 s time constant over the block's n samples.
    void update (const std::array<float, lanes>& lanePeaks, const juce::AudioBuffer<float>& main, int n,
                 double sampleRate) noexcept;
    void setDuckDepths (const std::array<float, lanes>& depths) noexcept;

    std::array<std::atomic<float>, lanes> laneMeters {};
    std::array<std::atomic<float>, lanes> duckDepths {};
    std::atomic<float> masterPeak { 0.0f };
    std::atomic<float> masterLeft { 0.0f };
    std::atomic<float> masterRight { 0.0f };
};
} // namespace dusker
