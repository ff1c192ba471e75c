// The cost of the voices at 48 kHz: 64 stereo voices sounding at once with the layer EQ
// (both cuts and both peaks) and the hand's tone stage on, rendered into four lanes.
#include "core/SampleData.h"
#include "processor/engine/Voice.h"
#include <benchmark/benchmark.h>
#include <array>
#include <cmath>
#include <vector>

using namespace dusker;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

// A ten-second stereo sound so no voice ends while it is timed.
const SampleData& sound()
{
    // Built once, on first use, and kept for the whole run, because the voice parameters carry a
    // pointer to it.
    static const SampleData s = [] {
        SampleData d;
        d.sampleRate = 44100.0;
        d.buffer.setSize (2, 441000);
        // The channel number shifts the sine's phase by one radian, so left and right differ.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < d.buffer.getNumSamples(); ++i)
                d.buffer.setSample (ch, i, 0.5f * (float) std::sin (0.031 * i + ch));
        return d;
    }();
    return s;
}

VoiceParams shapedParams (int lane)
{
    VoiceParams p;
    p.sample = &sound();
    p.lane = lane;
    p.pitchRatio = 1.07f;
    p.gain = 0.3f;
    p.attack = 0.01f;
    p.release = 0.2f;
    p.attackCurve = 0.3f;
    p.eq.cutLo = 0.3f;
    p.eq.cutHi = 0.4f;
    p.eq.cutLoSlope = p.eq.cutHiSlope = 3;
    p.eq.peakG = { 4.0f, -3.0f };
    p.hand.on = true;
    p.hand.tiltDb = 3.0f;
    p.hand.lowpassHz = 9000.0f;
    p.hand.drive = 1.4f;
    p.hand.decayMs = 8000.0f;
    p.hand.transientRatio = 1.02f;
    p.hand.transientCoefficient = 0.999f;
    p.hand.panOffset = 0.1f;
    return p;
}

void sixtyFourVoices (benchmark::State& state)
{
    VoicePool pool;
    juce::AudioBuffer<float> lane (2, block);
    // The lane number cycles through 0 to 3, so 64 voices spread evenly, sixteen to a lane. The
    // pool is prepared again before it is refilled.
    const auto restart = [&pool] {
        pool.prepare (rate);
        for (int i = 0; i < VoicePool::size; ++i)
            pool.start (shapedParams (i % 4));
    };
    // The first fill has to happen here, since the check in the loop does not fire while the count
    // is still 0.
    restart();
    std::int64_t rendered = 0;
    for (auto _ : state)
    {
        // Four seconds are 192000 frames, or 750 blocks of 256. The refill that follows runs with
        // the timer paused, so only rendering is counted.
        if (rendered >= (std::int64_t) rate * 4) // well before the sound or the decay ends
        {
            state.PauseTiming();
            restart();
            rendered = 0;
            state.ResumeTiming();
        }
        // Cleared once a pass, not once a lane: all four lanes render into this one buffer.
        lane.clear();
        for (int l = 0; l < 4; ++l)
            renderLaneVoices (pool, lane, l, 0, block);
        rendered += block;
        benchmark::DoNotOptimize (lane.getReadPointer (0));
    }
    const double frames = (double) state.iterations() * block;
    // Inverted rates turn frames into time per unit. If a pass of 256 frames took 128 µs, this
    // would read 500 ns, the next counter about 7.8 ns with 64 voices, and the last 0.024, the
    // time spent per second of audio.
    state.counters["ns_per_sample"] = benchmark::Counter (frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ns_per_voice_sample"] = benchmark::Counter (frames * VoicePool::size * 1e-9,
                                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_share"] = benchmark::Counter (frames / rate, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Voices with only the hand's tilt, drive and pitch transient (no layer EQ), as default lanes
// play hard hits, in steady state, each into its own lane: one, two or four at a time (the
// argument).
void handVoices (benchmark::State& state)
{
    // Must be a multiple of each group size registered below. With groups of three, the last group
    // would reach for lanes[8], one past the end. A group also may not exceed four, the size of
    // the pointer arrays.
    constexpr int count = 8;
    VoicePool pool;
    std::vector<juce::AudioBuffer<float>> lanes (count, juce::AudioBuffer<float> (2, block));
    const auto restart = [&pool] {
        pool.prepare (rate);
        for (int i = 0; i < count; ++i)
        {
            auto p = shapedParams (i);
            p.eq = {};
            // This lies above 24 kHz, half the sample rate, so the low-pass has no part of the
            // band left to cut.
            p.hand.lowpassHz = 30000.0f;
            p.hand.decayMs = 0.0f;
            p.attack = 0.0f;
            pool.start (p);
        }
    };
    restart();
    const int together = (int) state.range (0);
    std::int64_t rendered = 0;
    for (auto _ : state)
    {
        if (rendered >= (std::int64_t) rate * 4)
        {
            state.PauseTiming();
            restart();
            rendered = 0;
            state.ResumeTiming();
        }
        for (int v = 0; v < count; ++v)
            lanes[(size_t) v].clear();
        for (int v = 0; v < count; v += together)
        {
            std::array<Voice*, 4> group {};
            std::array<juce::AudioBuffer<float>*, 4> buffers {};
            int run = block;
            for (int g = 0; g < together; ++g)
            {
                // Voices are picked by index, which relies on start() having filled the first
                // eight places in order after prepare().
                group[(size_t) g] = &pool.voices[(size_t) (v + g)];
                buffers[(size_t) g] = &lanes[(size_t) (v + g)];
                // The group can share a pass only as far as its most limited voice allows, so the
                // shortest run wins: 256 and 192 give 192.
                run = std::min (run, group[(size_t) g]->togetherRun (block));
            }
            // A lone voice has no partner, so its run is reset to 0 and render() below does the
            // whole block. The zero offsets passed to renderTogether are a temporary that lives
            // until that call returns.
            if (together == 1 || run == 0)
                run = 0;
            else
                renderTogether (group.data(), buffers.data(), std::array<int, 4> {}.data(), together, run);
            // Each voice finishes the block alone from where the shared run stopped: after a run
            // of 192 it renders 64 frames from offset 192, and after a full run the length is 0.
            for (int g = 0; g < together; ++g)
                group[(size_t) g]->render (*buffers[(size_t) g], run, block - run);
        }
        rendered += block;
        benchmark::DoNotOptimize (lanes[0].getReadPointer (0));
    }
    const double frames = (double) state.iterations() * block;
    state.counters["ns_per_voice_sample"] = benchmark::Counter (frames * count * 1e-9,
                                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (sixtyFourVoices);
BENCHMARK (handVoices)->Arg (1)->Arg (2)->Arg (4);
BENCHMARK_MAIN();
