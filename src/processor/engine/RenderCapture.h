#pragma once
// What an offline render that logs stems and hits collects from its engine: per-lane stems and
// duck gains, the hit log and the block lengths. The owner sizes everything before the render;
// the engine only writes within that room and raises the overflow flag instead of growing.
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <cstdint>
#include <vector>

namespace dusker
{
struct CapturedHit
{
    std::int32_t lane = 0;
    std::int64_t position = 0; // samples from the start of the render
    float velocity = 0.0f;
    std::int32_t layer = 0;
    bool patternHit = false;   // from the pattern, not an audition or live hit
};

struct RenderCapture
{
    static constexpr int laneCount = 12;

    std::int32_t laneLimit = 0;                               // lanes below it are captured
    std::array<juce::AudioBuffer<float>, laneCount> stems;    // stereo, whole render
    std::array<std::vector<float>, laneCount> duckGains;      // one gain per rendered sample
    std::vector<CapturedHit> hits;                            // room reserved
    std::vector<std::int32_t> blockLengths;                   // room reserved
    std::int32_t writePosition = 0;                           // samples rendered so far
    bool overflow = false;

    // Owner side: sizes stems and duck gains of the captured lanes for totalSamples (cleared,
    // gains 1) and reserves room for the hits and blocks; empties what was collected.
    void reserve (int lanes, int totalSamples, int maxHits, int maxBlocks);

    // Engine side; none of these allocates.
    bool covers (int lane) const noexcept { return lane >= 0 && lane < laneLimit && lane < laneCount; }
    void logHit (const CapturedHit& hit) noexcept;
    // Copies the lane buffer's first numSamples at the write position when the stem has room
    // (clears that stretch when the lane buffer is clear).
    void storeStem (int lane, const juce::AudioBuffer<float>& laneBuffer, int numSamples) noexcept;
    // The gain of sample `offset` of the current block, when the lane's list has room.
    void storeDuckGain (int lane, int offset, float gain) noexcept;
    // Ends a block: logs its length and advances the write position.
    void endBlock (int numSamples) noexcept;
};
} // namespace dusker
