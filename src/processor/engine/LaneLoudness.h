#pragma once
// Mix listening: while the automatic mix asks for a measurement, the render adds each lane's
// energy, counted samples and peak into a staging record; once the loop has played the asked
// number of steps without a break the record is handed to the message thread whole.
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <cstdint>

namespace dusker
{
struct LaneLoudnessRecord
{
    static constexpr int laneCount = 12;

    std::uint64_t requestId = 0;
    std::array<double, laneCount> energy {};       // sum of x² over the counted samples, per channel mean
    std::array<std::int64_t, laneCount> counted {}; // samples of chunks that were not silent
    std::array<float, laneCount> peak {};           // largest |x| heard
};

class LaneLoudness
{
public:
    static constexpr int fifoCapacity = 4;
    static constexpr int chunkSamples = 32;
    static constexpr double silentChunkEnergy = 1e-7;

    // Message thread: write targetSteps first, then raise requestCounter by 1.
    std::atomic<std::uint64_t> requestCounter { 0 };
    std::atomic<std::int32_t> targetSteps { 0 };
    // Share of the asked steps heard so far, for the editor.
    std::atomic<float> progress { 0.0f };

    // Audio thread, before the render: takes a new request, decides whether this block
    // listens and restarts the count after a stop, a jump or a loop-length change.
    void blockStart (bool playing, int numSamples, double samplesPerStep, double position) noexcept;
    // Audio thread, after the render: counts the block and delivers a finished record.
    void blockEnd() noexcept;
    // Audio thread, from the render for each lane.
    void captureLaneLevels (int lane, const juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    // Message thread: the oldest delivered record, when there is one.
    bool takeResult (LaneLoudnessRecord& out) noexcept;

    bool isActive() const noexcept { return active; }
    const LaneLoudnessRecord& staging() const noexcept { return record; }

private:
    void restart() noexcept;

    LaneLoudnessRecord record;
    juce::AbstractFifo fifo { fifoCapacity };
    std::array<LaneLoudnessRecord, fifoCapacity> results;
    std::uint64_t lastRequest = 0;
    double accumulatedSteps = 0.0, nextPosition = 0.0, blockSteps = 0.0;
    std::int32_t activeTarget = 0;
    bool active = false, done = false;
};
} // namespace dusker
