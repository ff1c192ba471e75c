#pragma once
// The two ends of an onset model run: 128 log-mel values every 10 ms of mono 44.1 kHz audio
// (the model's input), and the peaks of the model's per-frame, per-class outputs as onsets.
#include <vector>

namespace dusker::analysis
{
constexpr int melBands = 128;
constexpr int onsetClasses = 8; // the first eight lane roles

struct MelFilter
{
    int firstBin = 0;
    std::vector<float> weights;
};

struct ModelOnset
{
    int classIndex = 0;
    double time = 0.0;
    float velocity = 0.0f;
    float probability = 0.0f;
};

// The process's one table of 128 triangular filters over a 2048-point spectrum.
const std::vector<MelFilter>& melFilterbank();

// frames x 128 values, frame-major; frame k is centred on sample 441 k.
std::vector<float> melFeatures (const float* samples, int count, int& frames);

// Both arrays hold frames x 8 values, frame-major. Sorted by time.
std::vector<ModelOnset> pickPeaks (const float* onset, const float* vel, int frames);
} // namespace dusker::analysis
