// Cost of an offline render against the work it holds: a 4-bar, 12-lane groove (240 hits per
// loop) from generated one-shots, with a light kit (short sounds) and a heavy one (long sounds,
// about 40 voices at once), neutral, with every lane module flag on (the strips run what they
// seat, printed beside each case), with the heaviest rack seated on every lane and the master
// bus after it (the engine's render, then the processor's processBlock with the same lanes in
// 512-sample blocks); and the whole export of the groove (every pass, one bar of tail, the
// master effects off, a 24-bit WAV written) with the light and heavy kits, and of the same
// lanes with no hits, the render's fixed cost. Beside it, in the same run,
// a plain linear-interpolation loop mixes the same voices, cut where the engine's chokes and
// retriggers cut them ("voices" beside the engine's "voices_playing"): "ms/s" is milliseconds per
// audio-second, "ns/vs" nanoseconds per voice-sample (one voice playing for one sample).
#include <benchmark/benchmark.h>
#include "BenchMain.h"
#include "BenchRacks.h"
#include "BenchRender.h"
#include "BenchSounds.h"
#include "core/LaneFactory.h"
#include "core/PatternModel.h"
#include "library/LoadedKit.h"
#include "processor/DuskerProcessor.h"
#include "processor/OfflineRender.h"
#include "processor/SnapshotBuild.h"
#include "processor/SnapshotHandover.h"
#include "processor/engine/Engine.h"
#include "processor/engine/MasterBus.h"
#include <cmath>
#include <vector>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
constexpr int block = 512;
constexpr double bpm = 120.0;
constexpr int loopSteps = bench::grooveSteps;

// Voice-samples of one loop: every hit plays its sound (the loop wraps round) until a hit of
// its choke group, or its own lane's next hit where the lane retriggers, cuts it; a cut sound
// fades for as long as the engine's cut takes it down to its end (9.2 of the lane's fade times).
struct PlainVoice
{
    const SampleData* sample = nullptr;
    int start = 0;
    int length = 0;  // samples it plays
};

std::vector<PlainVoice> plainVoices (const PatternModel& pattern, const LoadedKit& kit, double rate)
{
    struct Start
    {
        size_t lane;
        int at;
    };
    std::vector<Start> starts;
    const double samplesPerStep = 15.0 / bpm * rate;
    const int loopSamples = (int) std::lround (loopSteps * samplesPerStep);
    for (size_t l = 0; l < pattern.lanes.size(); ++l)
        for (int s = 0; s < loopSteps; ++s)
            for (size_t h = 0; h < pattern.lanes[l].steps[(size_t) s].size(); ++h)
                starts.push_back ({ l, (int) std::lround (s * samplesPerStep) });
    std::vector<PlainVoice> voices;
    for (size_t v = 0; v < starts.size(); ++v)
    {
        const auto& lane = pattern.lanes[starts[v].lane];
        const auto* sample = kit.samples[starts[v].lane].get();
        int length = sample->buffer.getNumSamples();
        for (size_t o = 0; o < starts.size(); ++o)
        {
            const auto& other = pattern.lanes[starts[o].lane];
            const bool cuts = o != v
                              && ((lane.choke != 0 && other.choke == lane.choke)
                                  || (lane.retrig != 0 && starts[o].lane == starts[v].lane));
            if (! cuts)
                continue;
            int gap = ((starts[o].at - starts[v].at) % loopSamples + loopSamples) % loopSamples;
            gap = gap == 0 ? (o > v ? 0 : loopSamples) : gap;
            length = std::min (length, gap + (int) std::ceil (9.21 * lane.fadeMs * 0.001 * rate));
        }
        voices.push_back ({ sample, starts[v].at, length });
    }
    return voices;
}

double voiceSamplesPerLoop (const std::vector<PlainVoice>& voices)
{
    double total = 0.0;
    for (const auto& v : voices)
        total += v.length;
    return total;
}

void report (benchmark::State& state, double rate, double loopSamples, double voiceSamples, double renderedSamples)
{
    const double seconds = renderedSamples / rate;
    const double vsPerSecond = voiceSamples / loopSamples * rate;
    // Counters are divided by the elapsed time: "ms/s" = 1000 / (audio seconds per second).
    state.counters["ms/s"] = benchmark::Counter (seconds / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (vsPerSecond > 0.0)
        state.counters["ns/vs"] = benchmark::Counter (seconds * vsPerSecond * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices"] = voiceSamples / loopSamples;
}

void heaviestRack (EngineSnapshot& snapshot)
{
    for (auto& lane : snapshot.lanes)
        bench::seatHeaviestRack (lane.modules);
}

enum class Rack { neutral, everyModule, heaviest };

// The case's render as a playing block runs it: the engine, and the master bus where the case
// runs it.
struct PlayingRender
{
    PlayingRender (const EngineSnapshot& s, const LoadedKit& kit, double rate) : snapshot (s)
    {
        engine->prepare (rate, block);
        in.snapshot = &snapshot;
        in.kit = &kit;
        in.clock.bpm = bpm;
        in.clock.samplesPerStep = 15.0 / bpm * rate;
        in.clock.stepsThisBlock = block / in.clock.samplesPerStep;
        in.clock.playing = true;
        chain.prepare (rate, block, 2);
        strip.prepare (rate, block, 2);
    }

    void next (bool master)
    {
        bench::renderBlocks (*engine, in, out, 1, loopSteps, steps);
        if (master)
            masterBus (out, chain, strip, settings, snapshot);
    }

    const EngineSnapshot& snapshot;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    juce::AudioBuffer<float> out { 2, block };
    RenderInputs in;
    MasterFx chain;
    LaneFx strip;
    const MasterSettings settings;
    double steps = 0.0;
};

// The bits of a second of the case's own render (through the master bus where the case runs it).
std::uint64_t renderHash (const EngineSnapshot& snapshot, const LoadedKit& kit, double rate, bool master)
{
    PlayingRender render (snapshot, kit, rate);
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (int b = 0; b < (int) (rate / block); ++b)
    {
        render.next (master);
        for (int c = 0; c < 2; ++c)
        {
            const auto* bytes = reinterpret_cast<const std::uint8_t*> (render.out.getReadPointer (c));
            for (size_t i = 0; i < sizeof (float) * block; ++i)
                h = (h ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    return h;
}

// How many of the modules the first lane runs change the case's own render when every lane
// leaves that one out as its flag off would (the EQ flat, no send for the reverb).
int modulesAtWork (const EngineSnapshot& snapshot, const LoadedKit& kit, double rate, bool master)
{
    const auto whole = renderHash (snapshot, kit, rate, master);
    const auto& m = snapshot.lanes[0].modules;
    int working = 0;
    for (const auto id : moduleSlots (m))
    {
        if (id == module::emptySeat || ! moduleOnFlag (m, id))
            continue;
        auto without = std::make_unique<EngineSnapshot> (snapshot);
        for (auto& lane : without->lanes)
        {
            moduleOnFlag (lane.modules, id) = false;
            if (id == module::eq)
                lane.eq = {};
            if (id == module::reverb)
                lane.reverbSend = 0.0f;
        }
        sealForRender (*without);
        working += renderHash (*without, kit, rate, master) != whole ? 1 : 0;
    }
    return working;
}

// args: rate (44100/48000), heavy kit (0/1), rack (Rack)
void renderWith (benchmark::State& state, Rack rack)
{
    const double rate = (double) state.range (0);
    const bool heavy = state.range (1) != 0;
    const auto pattern = bench::groove();
    auto snapshot = std::make_unique<EngineSnapshot>();
    buildEngineSnapshot (pattern, *snapshot, 0);
    if (rack == Rack::everyModule)
        bench::allModulesOn (*snapshot);
    if (rack == Rack::heaviest)
        heaviestRack (*snapshot);
    sealForRender (*snapshot);
    // What each case runs besides the voices: the neutral lanes' seats are at rest (no drive,
    // a flat EQ, no send), so their strips pass and the shared reverb stays idle.
    const char* also = rack == Rack::heaviest      ? "; master bus at its defaults"
                       : rack == Rack::everyModule ? "; send 0.5 into the shared reverb, ducked by lane 1"
                                                   : "; all at rest, no send, reverb idle";
    state.SetLabel (bench::seatedModules (snapshot->lanes[0].modules) + also);
    const auto kit = bench::grooveKit (rate, heavy);
    state.counters["modules_named"] = rack == Rack::neutral ? 0 : bench::namedModules (snapshot->lanes[0].modules);
    state.counters["modules_run"] = modulesAtWork (*snapshot, kit, rate, rack == Rack::heaviest);
    const auto voices = plainVoices (pattern, kit, rate);

    PlayingRender render (*snapshot, kit, rate);
    const int blocksPerSecond = (int) (rate / block);
    std::int64_t blocks = 0, voiceSum = 0;
    for (auto _ : state)
    {
        for (int b = 0; b < blocksPerSecond; ++b)
        {
            render.next (rack == Rack::heaviest);
            for (const auto& voice : render.engine->voices.voices)
                voiceSum += voice.active ? 1 : 0;
            ++blocks;
        }
        benchmark::DoNotOptimize (render.out.getReadPointer (0));
    }
    report (state, rate, loopSteps * render.in.clock.samplesPerStep, voiceSamplesPerLoop (voices),
            (double) state.iterations() * blocksPerSecond * block);
    // Beside the plain loop's voices: the engine's, counted at each block's end.
    state.counters["voices_playing"] = blocks > 0 ? (double) voiceSum / (double) blocks : 0.0;
}

// The same voices mixed by the simplest loop: linear interpolation at the sound's own rate,
// one gain, stereo, block after block.
void plainLoop (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    const bool heavy = state.range (1) != 0;
    const auto pattern = bench::groove();
    const auto kit = bench::grooveKit (rate, heavy);
    const auto voices = plainVoices (pattern, kit, rate);
    const int loopSamples = (int) std::lround (loopSteps * 15.0 / bpm * rate);

    struct Playing
    {
        const SampleData* sample;
        double position;
        int length;
    };
    std::vector<Playing> playing;
    playing.reserve (256);
    juce::AudioBuffer<float> out (2, block);
    std::int64_t time = 0;
    const int blocksPerSecond = (int) (rate / block);
    for (auto _ : state)
    {
        for (int b = 0; b < blocksPerSecond; ++b)
        {
            out.clear();
            float* left = out.getWritePointer (0);
            float* right = out.getWritePointer (1);
            const int loopTime = (int) (time % loopSamples);
            for (const auto& v : voices)
                if (v.start >= loopTime && v.start < loopTime + block)
                    playing.push_back ({ v.sample, (double) (loopTime - v.start), v.length });
            for (size_t p = 0; p < playing.size();)
            {
                auto& voice = playing[p];
                const float* l = voice.sample->buffer.getReadPointer (0);
                const float* r = voice.sample->buffer.getReadPointer (1);
                const int length = voice.length;
                for (int i = 0; i < block; ++i)
                {
                    if (voice.position < 0.0)
                    {
                        voice.position += 1.0;
                        continue;
                    }
                    const int i0 = (int) voice.position;
                    if (i0 + 1 >= length)
                        break;
                    const auto frac = (float) (voice.position - i0);
                    left[i] += 0.8f * (l[i0] + (l[i0 + 1] - l[i0]) * frac);
                    right[i] += 0.8f * (r[i0] + (r[i0 + 1] - r[i0]) * frac);
                    voice.position += 1.0;
                }
                if ((int) voice.position + 1 >= length)
                {
                    playing[p] = playing.back();
                    playing.pop_back();
                }
                else
                    ++p;
            }
            time += block;
        }
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }
    report (state, rate, loopSamples, voiceSamplesPerLoop (voices), (double) state.iterations() * blocksPerSecond * block);
}

void engineRender (benchmark::State& state) { renderWith (state, state.range (2) != 0 ? Rack::everyModule : Rack::neutral); }

void engineRenderHeaviestRack (benchmark::State& state) { renderWith (state, Rack::heaviest); }

// The heaviest rack through the whole audio callback: the processor's processBlock with the
// groove's lanes on the kit, the master chain at its defaults, no metronome.
void processBlockHeaviestRack (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    const bool heavy = state.range (1) != 0;
    auto pattern = bench::groove();
    for (auto& lane : pattern.lanes)
        bench::seatHeaviestRack (lane.modules);
    auto p = std::make_unique<DuskerProcessor>();
    fieldsOf (*p).exportService.reset(); // no take bounce on another thread while the blocks are timed
    p->setRateAndBufferSizeDetails (rate, block);
    p->prepareToPlay (rate, block);
    auto* tempo = fieldsOf (*p).parameters.getParameter (paramid::bpm);
    tempo->setValueNotifyingHost (tempo->convertTo0to1 ((float) bpm));
    p->setSyncTempo (false, false);
    const auto kit = bench::grooveKit (rate, heavy);
    fieldsOf (*p).soundBank.publish (std::make_unique<LoadedKit> (kit));
    fieldsOf (*p).pattern = pattern;
    p->patternChanged();
    p->setPlaying (true);
    const auto& first = fieldsOf (*p).pattern.lanes.front();
    state.SetLabel (bench::seatedModules (first.modules) + "; master chain at its defaults");
    {
        // The lanes' render the callback runs, through the master bus.
        auto lanes = std::make_unique<EngineSnapshot>();
        buildEngineSnapshot (fieldsOf (*p).pattern, *lanes, 0);
        sealForRender (*lanes);
        state.counters["modules_named"] = bench::namedModules (first.modules);
        state.counters["modules_run"] = modulesAtWork (*lanes, kit, rate, true);
    }

    juce::AudioBuffer<float> buffer (p->getTotalNumOutputChannels(), block);
    juce::MidiBuffer midi;
    const int blocksPerSecond = (int) (rate / block);
    std::int64_t calls = 0, voiceSum = 0;
    for (auto _ : state)
        for (int b = 0; b < blocksPerSecond; ++b)
        {
            p->processBlock (buffer, midi);
            ++calls;
            for (const auto& voice : fieldsOf (*p).engine.voices.voices)
                voiceSum += voice.active ? 1 : 0;
        }
    const auto voices = plainVoices (pattern, kit, rate);
    report (state, rate, loopSteps * 15.0 / bpm * rate, voiceSamplesPerLoop (voices), (double) calls * block);
    state.counters["processBlock_calls"] = (double) calls;
    state.counters["voices_playing"] = calls > 0 ? (double) voiceSum / (double) calls : 0.0;
}

// args: rate, heavy kit (0/1), hits (0: the lanes have none)
void exportRender (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    const bool heavy = state.range (1) != 0, hits = state.range (2) != 0;
    auto pattern = bench::groove();
    if (! hits)
        for (auto& lane : pattern.lanes)
            for (auto& step : lane.steps)
                step.clear();
    const auto kit = bench::grooveKit (rate, heavy);
    ExportJob job;
    buildEngineSnapshot (pattern, job.snapshot, 0);
    for (int i = 0; i < LoadedKit::laneCount; ++i)
        job.layerA[(size_t) i] = kit.samples[(size_t) i];
    sealForRender (job.snapshot);
    job.bpm = bpm;
    job.sampleRate = rate;
    job.master.ageOn = job.master.glueOn = job.master.tapeOn = job.master.reverbOn = job.master.limiterOn = false;
    state.SetLabel (bench::seatedModules (job.snapshot.lanes[0].modules) + ", all at rest; master effects off");
    {
        const auto& lane = job.snapshot.lanes[0];
        bench::countModules (state, lane.modules, lane.role, lane.saturate, lane.dust, lane.eq, lane.reverbSend, true);
    }
    const auto file = juce::File::createTempFile (".wav");
    double rendered = 0.0;
    for (auto _ : state)
    {
        LoadedKit shares;
        const auto settings = renderSettingsFor (job, shares, false);
        benchmark::DoNotOptimize (renderLoopToWav (settings, file));
        rendered += makeRenderPlan (settings).loopEnd;
    }
    file.deleteFile();
    const auto voices = hits ? plainVoices (pattern, kit, rate) : std::vector<PlainVoice> {};
    report (state, rate, loopSteps * 15.0 / bpm * rate, hits ? voiceSamplesPerLoop (voices) : 0.0, rendered);
}

void cases (benchmark::internal::Benchmark* b, bool modules)
{
    b->ArgNames ({ "rate", "heavy", "modules" });
    for (int rate : { 44100, 48000 })
        for (int heavy : { 0, 1 })
            for (int on : { 0, 1 })
                if (modules || on == 0)
                    b->Args ({ rate, heavy, on });
    b->Unit (benchmark::kMillisecond);
}

BENCHMARK (plainLoop)->Apply ([] (auto* b) { cases (b, false); });
BENCHMARK (engineRender)->Apply ([] (auto* b) { cases (b, true); });
BENCHMARK (exportRender)->ArgNames ({ "rate", "heavy", "hits" })->ArgsProduct ({ { 44100, 48000 }, { 0, 1 }, { 0, 1 } })->Unit (benchmark::kMillisecond);
BENCHMARK (engineRenderHeaviestRack)->ArgNames ({ "rate", "heavy" })->Args ({ 48000, 0 })->Args ({ 48000, 1 })->Unit (benchmark::kMillisecond);
BENCHMARK (processBlockHeaviestRack)->ArgNames ({ "rate", "heavy" })->Args ({ 48000, 0 })->Args ({ 48000, 1 })->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv) { return bench::runWithJuce (argc, argv); }
