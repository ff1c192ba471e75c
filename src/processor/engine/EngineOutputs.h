#pragma once
// What the render leaves for the editor: started hits, rolling lane levels and tapped audio.
// The FIFOs are single producer (the render) and single consumer (the editor's timer), fixed
// size, and never allocate after construction.
#include <array>
#include <cstdint>
#include <juce_core/juce_core.h>

namespace dusker
{
// A fixed single-producer single-consumer ring of Slots entries, of which Slots - 1 can wait
// at once. push and pop never block; a full ring drops the new entry, an empty one leaves the
// destination alone.
template <typename T, int Slots>
class SpscRing
{
public:
    bool push (const T& item) noexcept
    {
        const auto scope = fifo.write (1);
        if (scope.blockSize1 + scope.blockSize2 < 1)
            return false;
        slots[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)] = item;
        return true;
    }

    bool pop (T& item) noexcept
    {
        const auto scope = fifo.read (1);
        if (scope.blockSize1 + scope.blockSize2 < 1)
            return false;
        item = slots[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        return true;
    }

    int ready() const noexcept { return fifo.getNumReady(); }

private:
    juce::AbstractFifo fifo { Slots };
    std::array<T, (size_t) Slots> slots {};
};

// One started hit. step and hitIndex are -1 for auditions and live hits; timeNs is when the
// hit sounds on the engine's audio clock (compare with Engine::publishedTimeNs).
struct HitEvent
{
    std::int32_t lane = 0;
    std::int32_t step = -1;
    std::int32_t hitIndex = -1;
    float position = 0.0f;
    float velocity = 0.0f;
    std::int64_t timeNs = 0;
    std::uint64_t seed = 0;
    std::int32_t coordA = 0;
    std::int32_t coordB = 0;
};

// 2048 samples of the tapped lane, layer or master, and the request word it was filled for.
struct AnalysisBlock
{
    static constexpr int length = 2048;
    std::array<float, length> left {};
    std::array<float, length> right {};
    double sampleRate = 44100.0;
    std::uint64_t request = 0;
};

// A lane's level history: one peak per window, in a ring written at writeCount modulo 512.
struct LaneHistory
{
    static constexpr int length = 512;
    std::uint32_t writeCount = 0;
    std::array<float, length> points {};

    void push (float peak) noexcept { points[(size_t) (writeCount++ % (std::uint32_t) length)] = peak; }
};

using HitEventFifo = SpscRing<HitEvent, 512>;
using AnalysisFifo = SpscRing<AnalysisBlock, 4>;

// The analysis request word the editor sets: lane + 1 in bits 0-15, layer + 1 in bits 16-31
// (0 = the whole lane), a generation counter in bits 32-63.
namespace analysisrequest
{
constexpr int laneField (std::uint64_t word) noexcept { return (int) (word & 0xFFFFu); }
constexpr int layerField (std::uint64_t word) noexcept { return (int) ((word >> 16) & 0xFFFFu); }
constexpr std::uint64_t generation (std::uint64_t word) noexcept { return word >> 32; }
constexpr std::uint64_t make (int laneField, int layerField, std::uint64_t generation) noexcept
{
    return ((std::uint64_t) (laneField & 0xFFFF)) | ((std::uint64_t) (layerField & 0xFFFF) << 16)
         | (generation << 32);
}
} // namespace analysisrequest
} // namespace dusker
