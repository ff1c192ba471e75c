#pragma once
// Turns the decoded samples of a break into the one signal the loop analysis reads: mono at
// 44.1 kHz, without DC, peak 1.0 and without its quiet lead-in; refuses what cannot be a loop.
#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace dusker::analysis
{
constexpr double analysisRate = 44100.0;
constexpr int analysisBlock = 441; // 10 ms
constexpr double shortestLoopSeconds = 0.8;
constexpr double longestLoopSeconds = 65.0;

struct PreparedLoop
{
    bool ok = false;
    int code = 4;          // 0 ready, 2 silence, 4 unusable
    juce::String message;  // why it was refused; empty when ready
    std::vector<float> samples;
    double loopSeconds = 0.0;
    double totalSeconds = 0.0;
    double leadInSeconds = 0.0;
};

PreparedLoop prepareLoopAudio (const juce::AudioBuffer<float>& audio, double sampleRate);

// 1400 (minimum, maximum) pairs over the samples; each minimum at most 0, each maximum at least 0.
std::vector<float> loopOverview (const std::vector<float>& samples);
} // namespace dusker::analysis
