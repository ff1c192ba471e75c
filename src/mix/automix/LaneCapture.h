#pragma once
// The dry render of every lane that the automatic mix replays for all its trials: per lane
// the stereo buffer and the ducking gain curve over the whole render (all passes plus the
// tail), the hit events and the block lengths the render ran in.
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <cstdint>
#include <vector>

namespace dusker::automix
{
constexpr int maxLanes = 12;

struct HitMark
{
    std::int64_t position = 0; // sample within the loop
    float velocity = 0.0f;     // 0..1
};

struct CaptureHit
{
    std::int32_t lane = 0;
    std::int64_t position = 0; // sample from the start of the render
    float velocity = 0.0f;
};

struct LaneCapture
{
    double sampleRate = 44100.0;
    double tempo = 90.0;
    double samplesPerStep = 0.0;
    std::int32_t blockSize = 512;
    std::int32_t passes = 1;
    std::int32_t loopLength = 0;  // the rendered loop, all passes
    std::int32_t tail = 0;
    std::int32_t totalLength = 0; // loop plus tail
    std::int32_t laneCount = 0;
    std::array<juce::AudioBuffer<float>, maxLanes> lanes;    // stereo, totalLength (or empty)
    std::array<std::vector<float>, maxLanes> gainCurves;     // totalLength entries, or none
    std::vector<CaptureHit> hits;
    std::vector<std::int32_t> blocks;                        // block lengths, in order

    // The lane has a dry buffer covering the whole render.
    bool covers (int lane) const noexcept;
};

// Adds the tail of a total-length buffer onto its start and cuts it to loopLength, so the
// ringing of the last hits sounds where the loop repeats.
void foldToLoop (juce::AudioBuffer<float>& buffer, int loopLength);
} // namespace dusker::automix
