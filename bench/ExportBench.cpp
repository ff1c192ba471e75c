// The take bounce of a 4-bar loop (all passes, tail, master section, 24-bit WAV) as a multiple
// of real time ("realtime" counter), with a light kit and a heavy one; and building a take
// pack of eight such takes (renders, MIDI, saved takes, zip).
#include <benchmark/benchmark.h>
#include "BenchGrooves.h"
#include "BenchRacks.h"
#include "BenchSounds.h"
#include "core/PatternModel.h"
#include "core/LaneFactory.h"
#include "export/SavedTakes.h"
#include "export/TakePackBuilder.h"
#include "processor/MidiExport.h"
#include "processor/OfflineRender.h"
#include "processor/SnapshotBuild.h"
#include "processor/SnapshotHandover.h"
#include <cmath>

using namespace dusker;

namespace
{
// fourBarPattern and fourBarJob make a light or heavy ExportJob that the benchmarks reuse for all
// their iterations. The bounce benchmarks render it to one temporary WAV again and again, while
// the pack benchmark wraps the light job in callbacks that takepack::build uses to write each
// take. Settings and kit are made anew for every render, so only the const job is shared.
constexpr double rate = 48000.0;

std::shared_ptr<SampleData> drum (double seconds, double hz, unsigned seed)
{
    return bench::oneShot (rate, seconds, hz, seed);
}

PatternModel fourBarPattern (bool heavy)
{
    PatternModel pattern;
    pattern.lanes.clear();
    pattern.bars = 4;
    const int lanes = heavy ? 12 : 4;
    for (int i = 0; i < lanes; ++i)
    {
        auto lane = makeLane (static_cast<Role> (i));
        // Light: three lanes on every 4th step and lane 2 on every 2nd, 80 hits in all. Heavy:
        // twelve lanes on every step from i % 2, 762 hits.
        const int every = heavy ? 1 : (i == 2 ? 2 : 4);
        for (int s = i % 2; s < 64; s += every)
        {
            Hit hit;
            hit.cond = heavy && s % 8 == 3 ? 3 : 0; // heavy: "1ST OF 4" hits make four passes
            lane.steps[(size_t) s].push_back (hit);
        }
        if (heavy)
        {
            // The reverb works through the lane's send, so its seat below would do nothing without
            // this. The list fills all seven seats in the order given, and seatOnly switches every
            // other module off.
            lane.reverb = 0.4f;
            bench::seatOnly (lane.modules, { module::saturation, module::eq, module::glue, module::tape, module::tone,
                                             module::punch, module::reverb });
        }
        pattern.lanes.push_back (std::move (lane));
    }
    return pattern;
}

std::unique_ptr<ExportJob> fourBarJob (bool heavy)
{
    const auto pattern = fourBarPattern (heavy);
    const int lanes = (int) pattern.lanes.size();
    auto job = std::make_unique<ExportJob>();
    buildEngineSnapshot (pattern, job->snapshot, 0);
    for (int i = 0; i < lanes; ++i)
    {
        job->layerA[(size_t) i] = drum (heavy ? 1.5 : 0.3, 60.0 + 40.0 * i, (unsigned) i + 1);
        if (heavy)
        {
            // layerBC keeps two places per lane. Only the first, 2 * i, is filled, which is why
            // the third layer is marked inactive with no weight.
            job->layerBC[(size_t) (2 * i)] = drum (1.0, 300.0 + 30.0 * i, (unsigned) i + 20);
            job->snapshot.lanes[(size_t) i].layerActive = { true, true, false };
            job->snapshot.lanes[(size_t) i].layerWeight = { 1.0f, 0.7f, 0.0f };
        }
    }
    // The layer flags above are written over the built snapshot, so sealing has to wait until the
    // last of them is set.
    sealForRender (job->snapshot);
    job->bpm = 120.0;
    job->sampleRate = rate;
    return job;
}

void bounce (benchmark::State& state, bool heavy)
{
    const auto job = fourBarJob (heavy);
    state.SetLabel (bench::seatedModules (job->snapshot.lanes[0].modules));
    const auto file = juce::File::createTempFile (".wav");
    double seconds = 0.0;
    for (auto _ : state)
    {
        // An empty kit goes into renderSettingsFor each time and is declared before the settings,
        // so it is still alive while they are rendered.
        LoadedKit kit;
        const auto settings = renderSettingsFor (*job, kit, false);
        benchmark::DoNotOptimize (renderLoopToWav (settings, file));
        // Seconds of audio, not of work: one pass of 4 bars at 120 BPM is 64 steps of 0.125 s, or
        // 8 s. The rate counter divides the sum by the time taken.
        seconds += makeRenderPlan (settings).loopEnd / rate;
    }
    file.deleteFile();
    state.counters["realtime"] = benchmark::Counter (seconds, benchmark::Counter::kIsRate);
}

void lightKitBounce (benchmark::State& state) { bounce (state, false); }
void heavyKitBounce (benchmark::State& state) { bounce (state, true); }
BENCHMARK (lightKitBounce)->Unit (benchmark::kMillisecond);
BENCHMARK (heavyKitBounce)->Unit (benchmark::kMillisecond);

void takePackOfEight (benchmark::State& state)
{
    // The unique pointer becomes a shared one to const, so the eight writeAudio callbacks can each
    // hold the same job by value.
    std::shared_ptr<const ExportJob> job = fourBarJob (false);
    const auto pattern = fourBarPattern (false);
    juce::ValueTree session ("DUSKER_SESSION");
    juce::ValueTree tree ("DUSKER_STATE");
    tree.appendChild (session, nullptr);
    const auto folder = juce::File::createTempFile ("-packs");
    takepack::BuildRequest request;
    request.id = "bench";
    request.name = "Bench pack";
    request.target = folder.getChildFile ("Bench pack.zip");
    for (int i = 0; i < 8; ++i)
    {
        takepack::BuildTake take;
        take.name = "TAKE " + juce::String (i + 1);
        take.tree = takes::stateTreeFor (take.name, tree);
        take.bpm = 120.0;
        take.bars = 4;
        // Runs inside takepack::build, not here. The cancel test is passed on to the render
        // settings, whereas the MIDI callback below ignores its own.
        take.writeAudio = [job] (const juce::File& f, const takepack::CancelTest& cancelled)
        {
            LoadedKit kit;
            auto settings = renderSettingsFor (*job, kit, false);
            settings.isCancelled = cancelled;
            return renderLoopToWav (settings, f);
        };
        take.writeMidi = [pattern] (const juce::File& f, const takepack::CancelTest&)
        { return writeMidiExport (pattern, 120.0, f, 1, midiexport::singleTrack, 1, 0, MidiFeel {}); };
        request.takes.push_back (take);
    }
    // The request is made once and its target stays the same, so each iteration builds the whole
    // pack at the same path. The cancel test returns false, so no build is cut short by it.
    for (auto _ : state)
        benchmark::DoNotOptimize (takepack::build (request, [] { return false; }, {}).wasOk());
    folder.deleteRecursively();
}
BENCHMARK (takePackOfEight)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
