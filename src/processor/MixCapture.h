#pragma once
// The listening pass of an automatic mix: the editor arms it for a number of loop steps, the
// audio thread counts the steps as they play and, once all are heard, leaves an entry under the
// pass's request number. Atomics and a fixed ring only: the audio side never locks or allocates.
#include "processor/engine/EngineOutputs.h"
#include <atomic>
#include <cstdint>

namespace dusker
{
struct MixCaptureEntry
{
    std::int64_t request = 0;
    float stepsHeard = 0.0f;
};

class MixCapture
{
public:
    static constexpr int queueLength = 4;
    enum State : int
    {
        idle = 0,
        armed = 1,
        listening = 2
    };
    using Queue = SpscRing<MixCaptureEntry, queueLength + 1>;

    // Message thread: arms a pass of steps loop steps; the pass's request number.
    std::int64_t arm (int steps) noexcept;
    // Message thread: ends a pass, heard or not.
    void stop() noexcept;
    // Audio thread: the steps of one block, while the loop plays.
    void advance (bool playing, double stepsThisBlock) noexcept;

    std::atomic<std::int64_t> request { 0 };
    std::atomic<int> steps { 0 };
    std::atomic<float> progress { 0.0f }; // 0..1, written by the audio thread
    std::atomic<int> state { idle };
    std::atomic<std::uint32_t> generation { 0 };
    Queue queue;

private:
    // Audio thread only: the pass being heard.
    std::int64_t heardFor = 0;
    std::uint32_t heardGeneration = 0;
    double heard = 0.0;
};

// Reads up to four waiting entries and copies out the one of request; 0 only drains.
bool takeCaptureFor (MixCapture::Queue& queue, MixCaptureEntry& out, std::int64_t request) noexcept;
} // namespace dusker
