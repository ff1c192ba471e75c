// Offline render speed of the engine as a multiple of real time ("realtime" counter): a
// typical loop, and a worst case with rolls on every step, three layers, all 64 voices busy
// and every module flag on, the rack's seven seats filled (its label names them).
#include <benchmark/benchmark.h>
#include "BenchRender.h"
#include "BenchGrooves.h"
#include "BenchRacks.h"
#include "core/PatternModel.h"
#include "library/LoadedKit.h"
#include "core/LaneFactory.h"
#include "processor/SnapshotBuild.h"
#include "processor/SnapshotHandover.h"
#include "processor/engine/Engine.h"
#include <cmath>

using namespace dusker;

namespace
{
// Each benchmark builds a pattern, turns it into an EngineSnapshot, makes a kit and hands both to
// renderLoop, which owns the engine and does the timing. The snapshot is edited first and sealed
// last, since renderLoop only reads it. Engine and clock carry on from one iteration to the next,
// so voices and tails overlap as in a long playback.
constexpr double rate = 48000.0;
constexpr int block = 512;
constexpr double bpm = 120.0;

std::shared_ptr<SampleData> drum (double seconds, double hz, unsigned seed)
{
    return bench::oneShot (rate, seconds, hz, seed);
}

LoadedKit makeKit (double seconds)
{
    LoadedKit kit;
    kit.generation = 1;
    for (int i = 0; i < LoadedKit::laneCount; ++i)
    {
        kit.samples[(size_t) i] = drum (seconds, 60.0 + 40.0 * i, (unsigned) i + 1);
        kit.layerSamples[(size_t) (2 * i)] = drum (seconds * 0.7, 200.0 + 30.0 * i, (unsigned) i + 20);
        kit.layerSamples[(size_t) (2 * i + 1)] = drum (seconds * 1.3, 900.0 + 50.0 * i, (unsigned) i + 40);
    }
    return kit;
}

// Renders one second per iteration and reports seconds rendered per second taken.
void renderLoop (benchmark::State& state, const EngineSnapshot& snapshot, const LoadedKit& kit)
{
    auto engine = std::make_unique<Engine>();
    engine->prepare (rate, block);
    juce::AudioBuffer<float> out (2, block);
    RenderInputs in;
    in.snapshot = &snapshot;
    in.kit = &kit;
    in.feel.swing = 0.2f;
    in.feel.humanize = 0.3f;
    in.clock.bpm = bpm;
    // A 16th note lasts 15 / bpm seconds: 0.125 s at 120 BPM, or 6000 samples, so a block of 512
    // advances about 0.085 steps.
    in.clock.samplesPerStep = 15.0 / bpm * rate;
    in.clock.stepsThisBlock = block / in.clock.samplesPerStep;
    in.clock.playing = true;
    const double loopSteps = snapshot.bars * 16.0;
    // Declared outside the loop because renderBlocks derives pass and position from it: with 32
    // loop steps, step 40 is pass 1, position 8.
    double steps = 0.0;
    // 93.75 is cut to 93 blocks, or 0.992 s of audio. The counter below multiplies the blocks back
    // out, so the shortfall does not skew it.
    const int blocksPerSecond = (int) (rate / block);
    for (auto _ : state)
    {
        bench::renderBlocks (*engine, in, out, blocksPerSecond, loopSteps, steps);
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }
    state.counters["realtime"] =
        benchmark::Counter ((double) state.iterations() * blocksPerSecond * block / rate, benchmark::Counter::kIsRate);
}

void typicalLoop (benchmark::State& state)
{
    PatternModel pattern;
    pattern.lanes.clear();
    pattern.bars = 2;
    int hits = 0;
    for (int i = 0; i < 12; ++i)
    {
        auto lane = makeLane (static_cast<Role> (i));
        // Spacings of 2, 3 and 5 steps make the lanes coincide irregularly; over 32 steps they
        // give 48 + 33 + 42 = 123 hits.
        const int every = i < 3 ? 2 : (i < 6 ? 3 : 5);
        for (int s = i % 2; s < 32; s += every, ++hits)
            lane.steps[(size_t) s].push_back (Hit {});
        pattern.lanes.push_back (std::move (lane));
    }
    auto snapshot = std::make_unique<EngineSnapshot>();
    buildEngineSnapshot (pattern, *snapshot, 0);
    const auto kit = makeKit (0.4);
    state.SetLabel (std::to_string (hits) + " hits");
    sealForRender (*snapshot);
    renderLoop (state, *snapshot, kit);
}
BENCHMARK (typicalLoop)->Unit (benchmark::kMillisecond);

void worstCase (benchmark::State& state)
{
    PatternModel pattern;
    pattern.lanes.clear();
    pattern.bars = 1;
    for (int i = 0; i < 12; ++i)
    {
        auto lane = makeLane (static_cast<Role> (i));
        for (int s = 0; s < 16; ++s)
            for (int h = 0; h < 4; ++h)
            {
                Hit hit;
                // Four hits a quarter of a step apart, at 0, 0.25, 0.5 and 0.75. Twelve lanes of
                // 16 steps make 768 hits in a bar of 2 s.
                hit.t = h / 4.0f;
                lane.steps[(size_t) s].push_back (hit);
            }
        pattern.lanes.push_back (std::move (lane));
    }
    auto snapshot = std::make_unique<EngineSnapshot>();
    buildEngineSnapshot (pattern, *snapshot, 0);
    bench::allModulesOn (*snapshot);
    // These settings go straight into the built snapshot, so they must follow buildEngineSnapshot
    // and come before the seal.
    for (auto& lane : snapshot->lanes)
    {
        lane.layerActive = { true, true, true };
        lane.layerWeight = { 1.0f, 0.8f, 0.6f };
        for (auto& layer : lane.layers)
            layer.eq.cutHi = 0.3f;
    }
    const auto kit = makeKit (2.0); // long sounds keep all 64 voices busy
    state.SetLabel (bench::seatedModules (snapshot->lanes[0].modules));
    sealForRender (*snapshot);
    renderLoop (state, *snapshot, kit);
}
BENCHMARK (worstCase)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
