// The loop analysis of a long break, with the three-band detector alone and with the onset
// model (when the runtime lies beside this program and the model in the sources).
#include "analysis/LoopReading.h"
#include "analysis/StrikenetModel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
// A 120 BPM break of kicks, snares and 16th hats lasting the given seconds.
juce::AudioBuffer<float> longBreak (double seconds)
{
    const double rate = 44100.0, step = 0.125;
    juce::AudioBuffer<float> b (2, (int) (seconds * rate));
    b.clear();
    std::mt19937 random (3);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    for (int s = 0; s * step < seconds - 0.5; ++s)
    {
        const int start = (int) (s * step * rate);
        const int inBar = s % 16;
        for (int i = 0; i < (int) (0.3 * rate) && start + i < b.getNumSamples(); ++i)
        {
            const double t = i / rate;
            float v = 0.2f * noise (random) * (float) std::exp (-t / 0.01);
            if (inBar == 0 || inBar == 10)
                v += 0.9f * (float) (std::exp (-t / 0.09) * std::sin (2.0 * M_PI * 55.0 * t));
            if (inBar == 4 || inBar == 12)
                v += 0.5f * noise (random) * (float) std::exp (-t / 0.06);
            b.addSample (0, start + i, v);
            b.addSample (1, start + i, v);
        }
    }
    return b;
}

void readBreak (benchmark::State& state, bool withModel)
{
    const auto audio = longBreak ((double) state.range (0));
    StrikenetModel model;
    if (withModel && ! loadStrikenet (model, juce::File (TOLVA_STRIKENET_MODEL)))
    {
        state.SkipWithError ("no runtime or model");
        return;
    }
    for (auto _ : state)
    {
        auto r = readLoop (audio, 44100.0, "bench", {}, withModel ? &model : nullptr);
        benchmark::DoNotOptimize (r.bpm);
    }
}

void readLoopDetector (benchmark::State& state) { readBreak (state, false); }
void readLoopModel (benchmark::State& state) { readBreak (state, true); }
} // namespace

BENCHMARK (readLoopDetector)->Arg (30)->Arg (65)->Unit (benchmark::kMillisecond);
BENCHMARK (readLoopModel)->Arg (30)->Arg (65)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
