#pragma once
// Hits in a recorded take and the take cut into one one-shot per hit: the level of a window,
// the noise floor, the hysteresis detector the recorder also runs live, and the cutter.
#include "core/SampleData.h"
#include <memory>
#include <vector>

namespace dusker::kit
{
// RMS level in dB of count samples from offset; -180 for an empty run.
float windowLevelDb (const float* samples, int offset, int count) noexcept;
// The 10th percentile of 20 ms window levels; -120 when shorter than one window.
float estimateNoiseFloor (const float* samples, int count, double sampleRate);
// 5 ms windows: max(16, round(rate x 0.005)).
int hitWindowLength (double sampleRate) noexcept;

struct HitDetector
{
    float floorDb = -70.0f;
    float sensitivity = 0.5f;
    bool inHit = false;
    double quietMs = 0.0;
    float peakDb = -120.0f;
    float troughDb = -120.0f;

    // One 5 ms window's level: 1 when a hit starts, -1 when one ended after 60 ms of quiet.
    int step (float levelDb) noexcept;
};

// Window starts where hits begin; a floor below -119 is estimated from the audio.
std::vector<std::int64_t> detectHits (const float* samples, int count, double sampleRate, float floorDb,
                                      float sensitivity);

struct SplitOptions
{
    float sensitivity = 0.5f;
    double preMs = 3.0;
    double maxSeconds = 20.0;
    double minMs = 25.0;
};

struct TakeCut
{
    int start = 0;
    int end = 0;
    int onset = 0;
    float peak = 0.0f;
    bool clipped = false;
    std::shared_ptr<SampleData> sample; // null when the cut was too short to keep
};

struct TakeCuts
{
    std::vector<TakeCut> cuts;
    float floorDb = -120.0f;
    int silenceStart = 0;
    int silenceLength = 0;
};

TakeCuts splitTake (const float* samples, int count, double sampleRate, float floorDb, const SplitOptions& options);
TakeCuts cutTake (const float* samples, int count, double sampleRate, std::vector<std::int64_t> hits, float floorDb,
                  const SplitOptions& options);
} // namespace dusker::kit
