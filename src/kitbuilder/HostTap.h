#pragma once
// The processor's tap on the host's input: the audio callback pushes each block's input here,
// and at most one capture source at a time attaches a sink to receive it as mono pieces.
// The audio side takes no lock and allocates nothing.
#include "kitbuilder/CaptureSink.h"
#include <array>
#include <atomic>

namespace dusker::kit
{
struct HostTap
{
    static constexpr int pieceSize = 512;

    // Audio thread, once a block: the first (at most two) channels of the input bus, a null
    // pointer where the block lacks that channel.
    void push (const float* const* channels, int channelCount, int numSamples) noexcept;

    std::atomic<CaptureSink*> sink { nullptr }; // changed only by compare-and-swap
    std::atomic<bool> busy { false };           // the audio thread is inside push
    // Atomic, so the sink's begin is seen complete before the audio thread delivers to it.
    std::atomic<double> hostRate { 0.0 };
    std::atomic<double> captureRate { 0.0 };
    std::atomic<float> peak { 0.0f };           // readers take it by exchanging it with 0
    std::array<float, pieceSize> scratch {};
};

// Folds `count` samples from `offset` of at most two channels into `destination`. A channel
// that is digital silence over the piece is left out, so a mono source on one side of a
// stereo input arrives at full level.
void foldToMono (const float* const* channels, int channelCount, int offset, int count,
                 float* destination) noexcept;
} // namespace dusker::kit
