#pragma once
// The offline render: plays a job's snapshot through a private engine as fast as the machine
// allows, over every pass conditional hits need plus one bar of tail that is folded back onto
// the start, so the file loops seamlessly. The mix gets the master section last; lanes and
// stems come without it. Re-entrant: nothing of the live engine is touched.
#include "processor/engine/ExportJob.h"
#include "processor/engine/RenderCapture.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace dusker
{
struct RenderPlan
{
    double sampleRate = 44100.0;
    double bpm = 90.0;                 // 20..999
    double samplesPerStep = 0.0;
    std::int32_t blockSize = 512;
    std::int32_t loopSteps = 16;
    std::int32_t tailSamples = 0;      // one bar
    std::int32_t passes = 1;
    std::vector<std::int32_t> passStarts; // passes + 1 offsets
    std::int32_t loopEnd = 0;
    std::int32_t totalSamples = 0;
};

struct Stem
{
    juce::String name;
    std::int32_t lane = -1;            // -1: the pad-reverb return
    juce::AudioBuffer<float> buffer;
};

// The passes a hit's pass condition takes to come round: 1, 2 or 4.
int passCycle (int cond) noexcept;
// Loop passes after which every conditional hit has played its whole cycle; 1 to 4.
int passesUntilRepeat (const EngineSnapshot& snapshot) noexcept;
// The time multipliers the clock plays; anything else plays at the written tempo.
double playedMultiplier (double multiplier) noexcept;
std::vector<std::int32_t> passStartSamples (double samplesPerStep, int loopSteps, int passes);
RenderPlan makeRenderPlan (const RenderSettings& settings);

// The first loopLength samples with every further loopLength piece added onto them from 0.
juce::AudioBuffer<float> foldLoopTail (const juce::AudioBuffer<float>& source, int loopLength);

// The folded mix before the master section; empty when it cannot render or was cancelled.
juce::AudioBuffer<float> renderUnmasteredLoop (const RenderSettings& settings);
// The master section over the folded loop, in place; false only when cancelled.
bool applyMasterOffline (juce::AudioBuffer<float>& mix, const RenderSettings& settings);
// The folded, mastered mix, 2 × loopEnd; empty when it cannot render or was cancelled.
juce::AudioBuffer<float> renderLoop (const RenderSettings& settings);

// The shared lane render: min(lane count, 12) unfolded stereo lane buffers and the reverb
// return, each totalSamples long; loopEnd reports the fold length.
bool renderLanes (const RenderSettings& settings, RenderCapture* capture, std::vector<juce::AudioBuffer<float>>& lanes,
                  juce::AudioBuffer<float>& reverbReturn, int& loopEnd);
bool renderLaneBuffers (const RenderSettings& settings, RenderCapture* capture,
                        std::vector<juce::AudioBuffer<float>>* lanes, juce::AudioBuffer<float>* reverbReturn);
// Folded lanes that sound, named, plus "REVERB" when the return sounds; empty on failure.
std::vector<Stem> renderStems (const RenderSettings& settings);

// The loop's length in beats for a file's loop chunk: one pass, whatever was rendered.
int loopBeats (const EngineSnapshot& snapshot) noexcept;
// renderLoop written as a 24-bit WAV with the settings' tempo and the loop's beats.
bool renderLoopToWav (const RenderSettings& settings, const juce::File& file);
// renderStems written into the folder as numbered stem files; the files written.
juce::Array<juce::File> writeStems (const RenderSettings& settings, const juce::File& folder);
} // namespace dusker
