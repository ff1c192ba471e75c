// A full automatic mix of a 12-lane, 4-bar loop of generated one-shots through the real
// engine, with the share of the run each stage takes (from the run's progress marks).
#include "core/LaneFactory.h"
#include "mix/automix/AutoMixJob.h"
#include "processor/AutoMixRenderer.h"
#include "processor/SnapshotBuild.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

using namespace dusker;

namespace
{
// The kit and pattern come from fixed seeds and formulas, so repeated runs mix the same material.
// The benchmark packs them into one shared ExportJob and gives each iteration a new
// automix::Request with its own renderer over that job. While the mix runs, the progress callback
// charges the time since the previous mark to the current stage, and after the loop those sums
// become shares of the total. The marks must match the values the run reports, or time lands under
// the wrong name.
std::unique_ptr<LoadedKit> kitOfOneShots (double rate)
{
    auto kit = std::make_unique<LoadedKit>();
    for (int lane = 0; lane < LoadedKit::laneCount; ++lane)
    {
        juce::Random random (lane + 1);
        auto s = std::make_shared<SampleData>();
        s->sampleRate = rate;
        const double decay = 0.01 + 0.03 * (lane % 5);
        // Six decay times plus 50 ms, so the envelope has fallen to about 0.25 % or less by the
        // buffer's end. Lane 0 decays over 10 ms and gets 0.11 s; lane 4 decays over 130 ms and
        // gets 0.83 s.
        s->buffer.setSize (1, (int) (rate * (decay * 6.0 + 0.05)));
        for (int i = 0; i < s->buffer.getNumSamples(); ++i)
        {
            const double t = i / rate;
            const double tone = std::sin (2.0 * juce::MathConstants<double>::pi * (50.0 + 70.0 * lane) * t);
            const double noise = 2.0 * random.nextDouble() - 1.0;
            s->buffer.setSample (0, i, (float) (0.8 * std::exp (-t / decay) * (lane % 3 == 0 ? tone : 0.5 * tone + 0.5 * noise)));
        }
        kit->samples[(size_t) lane] = s;
    }
    return kit;
}

PatternModel twelveLanes()
{
    const Role roles[] = { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::shaker, Role::rim,
                           Role::clap, Role::cowbell, Role::ride, Role::crash, Role::tom, Role::perc };
    PatternModel p;
    p.bars = 4;
    p.lanes.clear();
    for (int i = 0; i < 12; ++i)
    {
        auto lane = makeLane (roles[i]);
        // The closed hat plays every 2nd step and the shaker every step; the others take 4, 8 or
        // 12 by i % 3, so the rim (i = 5) plays every 12th step, starting at step 1.
        const int every = i == 2 ? 2 : (i == 4 ? 1 : 4 + (i % 3) * 4);
        for (int s = i % 4; s < 4 * stepsPerBar; s += every)
        {
            Hit h;
            h.v = 0.6f + 0.05f * (float) (s % 7);
            lane.steps[(size_t) s].push_back (h);
        }
        p.lanes.push_back (lane);
    }
    return p;
}
} // namespace

static void BM_AutoMixTwelveLanesFourBars (benchmark::State& state)
{
    const double rate = 44100.0;
    const auto kit = kitOfOneShots (rate);
    const auto pattern = twelveLanes();
    auto job = std::make_shared<ExportJob>();
    EngineSnapshot snapshot;
    buildEngineSnapshot (pattern, snapshot, 0);
    fillExportJob (*job, snapshot, kit.get());
    job->bpm = 90.0;
    job->sampleRate = rate;

    // Stage ends as the run reports them: capture, hear and place, balance, finish, check, outcome;
    // the saved form is written after the last.
    const float marks[] = { 0.15f, 0.25f, 0.55f, 0.86f, 0.92f, 1.0f };
    const char* names[] = { "capture", "hear+place", "balance", "finish", "check", "outcome" };
    std::array<double, 6> spent {};
    double total = 0.0;
    for (auto _ : state)
    {
        automix::Request r;
        r.pattern = pattern;
        r.renderer = std::make_shared<AutoMixRenderer> (job, 0);
        r.tempo = job->bpm;
        r.sampleRate = rate;
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        size_t stage = 0;
        r.progress = [&] (float p) {
            // One report can pass several marks: a jump from 0.2 to 0.6 charges the whole wait to
            // "hear+place" and almost nothing to "balance". The stage test comes first because it
            // guards the index into marks.
            while (stage < 6 && p >= marks[stage] - 1e-6f)
            {
                const auto now = std::chrono::steady_clock::now();
                spent[stage++] += std::chrono::duration<double> (now - last).count();
                last = now;
            }
        };
        const auto result = automix::run (r);
        total += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        if (! result.ok)
            state.SkipWithError ("the mix failed");
        benchmark::DoNotOptimize (result.master.after.integrated);
    }
    double staged = 0.0;
    for (size_t k = 0; k < 6; ++k)
    {
        // Both sums run over all iterations, so this is an average share. Building the request is
        // in neither, as the clock starts after it.
        state.counters[std::string ("share_") + names[k]] = total > 0.0 ? spent[k] / total : 0.0;
        staged += spent[k];
    }
    // After the last mark: compressing the saved form.
    state.counters["share_save"] = total > 0.0 ? (total - staged) / total : 0.0;
}
BENCHMARK (BM_AutoMixTwelveLanesFourBars)->Unit (benchmark::kSecond)->Iterations (2);

BENCHMARK_MAIN();
