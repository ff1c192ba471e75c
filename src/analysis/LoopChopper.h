#pragma once
// Cuts an analysed break into one-shot sounds: finds where each placed hit really starts and
// ends, scores how clean the cut is, keeps the best few of every drum kind and finishes them
// (noise reduction, DC removal, fades, level, sound analysis). Pure functions of their inputs.
#include "analysis/AnalysisResult.h"
#include "core/SampleData.h"

#include <memory>
#include <vector>

namespace dusker::chop
{
struct Options
{
    float preRollMs = 3.0f;
    float maxLengthMs = 1400.0f;
    float minLengthMs = 45.0f;
    float fadeOutMs = 12.0f;
    bool denoise = true;
    int maxPerKind = 3;
};

struct Chop
{
    std::shared_ptr<SampleData> sound;
    int kind = 0;
    double timeSec = 0.0;
    float velocity = 0.8f;
    float attackShare = 0.0f;
    float score = 0.0f;
    bool endsEarly = false;
    bool overlapped = false;
    int noiseStart = -1;
    int startSample = 0;
    int endSample = 0;
};

struct KindGroup
{
    int kind = 0;
    std::vector<Chop> chops; // best score first
    bool allOverlapped = false;
};

struct Result
{
    std::vector<KindGroup> groups;
    int totalChops = 0;
    juce::String caption;
};

// The onset sample near `position`: the last sample before the envelope's maximum that is at
// most a quarter of it.
int refineOnset (const float* mono, int count, int position, double rate);

// Cuts [start, end) out of the source and finishes it; null below 16 samples or for no audio.
std::shared_ptr<SampleData> sliceToSample (const juce::AudioBuffer<float>& source, double rate, int start, int end,
                                           const float* noise, int noiseCount, const Options& options);

// As sliceToSample, with the 30 ms before the start as the noise sample when it is not silent.
std::shared_ptr<SampleData> recutWithNoise (const juce::AudioBuffer<float>& source, double rate, int start, int end,
                                            const Options& options);

// The end of a sound's tail: the last 10 ms window above the threshold, plus 10 ms.
int findTailEnd (const float* mono, int count, int start, int endLimit, float threshold, double rate);

// The mono reference every measure is taken on: the mean of the first two channels.
std::vector<float> monoReference (const juce::AudioBuffer<float>& audio);

// A new sound at the rate given, holding [start, end) of the first two channels; unfinished.
std::shared_ptr<SampleData> cutOut (const juce::AudioBuffer<float>& source, double rate, int start, int end);

// Noise reduction (when asked and a noise sample is given), DC removal, fades, level and the
// sound's analysis block.
void finishSound (SampleData& sound, const float* noise, int noiseCount, const Options& options);

// Spectral subtraction of the noise's mean magnitude, in place (only from 1024 samples of sound
// and 512 of noise).
void reduceNoise (juce::AudioBuffer<float>& sound, const float* noise, int noiseCount);
} // namespace dusker::chop

namespace dusker::analysis
{
chop::Result chopLoop (const juce::AudioBuffer<float>& audio, double sampleRate, const AnalysisResult& analysis,
                       const chop::Options& options);
} // namespace dusker::analysis
