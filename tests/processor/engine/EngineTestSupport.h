#pragma once
// A small render rig for the engine tests: an engine, a one-bar snapshot filled directly, a
// kit of generated sounds, a capture that logs every hit, and a clock that advances block by
// block from an absolute step position.
#include "library/LoadedKit.h"
#include "processor/engine/Engine.h"
#include "processor/engine/RenderCapture.h"
#include <memory>

namespace dusker::test
{
// Steps of the loop start at exact samples when samples per step is whole: 48 kHz at 120 bpm
// gives 6000.
ClockReading clockAt (double rate, double bpm, double absoluteSteps, int n, int loopSteps, bool playing = true);

// Whether the two buffers' first two channels hold the same bits.
bool sameBits (const juce::AudioBuffer<float>& x, const juce::AudioBuffer<float>& y);

struct EngineRig
{
    explicit EngineRig (int laneCount = 1, double rate = 48000.0, int block = 512);

    // Gives the lane (layer 0..2) a sound; B and C also switch the layer on with weight 1.
    void setSound (int lane, std::shared_ptr<SampleData> sound, int layer = 0);
    EngineHit& addHit (int lane, int step, float velocity = 1.0f);

    RenderInputs inputs (int n) const;
    // Renders one block at the current position into `out` (cleared first) and advances.
    void render (int n);
    void render (const RenderInputs& in, int n);
    void renderBlocks (int blocks, int n = 512);
    void seek (double absoluteSteps) { steps = absoluteSteps; }
    // Samples rendered so far, where the capture's hit positions count from.
    std::int64_t rendered() const noexcept { return capture.writePosition; }

    double rate;
    int block;
    double bpm = 120.0;
    double steps = 0.0;
    bool playing = true;
    PlayFeel feel;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<EngineSnapshot> snapshot = std::make_unique<EngineSnapshot>();
    LoadedKit kit;
    RenderCapture capture;
    juce::AudioBuffer<float> out;
};
} // namespace dusker::test
