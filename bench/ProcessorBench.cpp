// Costs of the edit path on the message thread: building and publishing a snapshot, a whole
// commit of a hit edit, an undo push with the history full, and host saves and loads with 50
// and 200 kept takes (and with a kept automatic mix of a four-bar loop). Costs of the audio callback:
// processBlock at 48 kHz for a typical loop (about 150 hits), a worst case (every seat of every
// rack filled) and the worst case with the heaviest rack on every lane, per sample and as a
// share of real time; each says what its lanes seat and counts what it ran (processBlock calls,
// hits, modules seated against modules that work), which the suite's bench check reads.
#include <benchmark/benchmark.h>
#include "BenchMain.h"
#include "BenchRacks.h"
#include "BenchSounds.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "core/LaneFactory.h"
#include "processor/SnapshotBuild.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// A full rack: twelve lanes over four bars with a hit on every other step.
void fill (PatternModel& pattern)
{
    pattern.lanes.clear();
    for (int i = 0; i < 12; ++i)
    {
        auto lane = makeLane (static_cast<Role> (i));
        for (int s = 0; s < 64; s += 2)
            lane.steps[(size_t) s].push_back (Hit {});
        pattern.lanes.push_back (std::move (lane));
    }
    pattern.bars = 4;
}

void snapshotBuildAndPublish (benchmark::State& state)
{
    PatternModel pattern;
    fill (pattern);
    auto handover = std::make_unique<SnapshotHandover>();
    for (auto _ : state)
    {
        buildEngineSnapshot (pattern, handover->writeTarget(), 0);
        benchmark::DoNotOptimize (handover->publish());
    }
}
BENCHMARK (snapshotBuildAndPublish);

void patternChangedWithoutReload (benchmark::State& state)
{
    DuskerProcessor p;
    fill (fieldsOf (p).pattern);
    p.patternChanged();
    int step = 1;
    for (auto _ : state)
    {
        auto& hits = fieldsOf (p).pattern.lanes[0].steps[(size_t) step];
        if (hits.empty())
            hits.push_back (Hit {});
        else
            hits.clear();
        step = (step + 2) % 64;
        p.patternChanged();
    }
}
BENCHMARK (patternChangedWithoutReload);

// Host state with kept takes of a four-bar loop, each take with its own hits, levels and pans
// (about 36 KB each, 1.8 MB for 50): what a host save and a project load cost on the message
// thread, run at 50 and 200 takes.
void keepTakes (DuskerProcessor& p, int count)
{
    fill (fieldsOf (p).pattern);
    for (int i = 0; i < count; ++i)
    {
        for (size_t l = 0; l < fieldsOf (p).pattern.lanes.size(); ++l)
        {
            auto& lane = fieldsOf (p).pattern.lanes[l];
            lane.level = -0.37f * (float) ((i + (int) l) % 9);
            lane.pan = 0.013f * (float) (i % 50 - 25);
            for (size_t s = 0; s < lane.steps.size(); ++s)
            {
                lane.steps[s].clear();
                if ((s + l + (size_t) i) % 8 == 0)
                {
                    Hit hit;
                    hit.v = 0.4f + 0.01f * (float) ((s + (size_t) i) % 50);
                    hit.t = 0.01f * (float) ((s + l) % 13);
                    lane.steps[s].push_back (hit);
                }
            }
        }
        Take take;
        take.pattern = fieldsOf (p).pattern;
        take.name = "TAKE " + juce::String (i + 1);
        take.swing = 0.3f + 0.007f * (float) (i % 50);
        fieldsOf (p).takes.push_back (std::move (take));
    }
    p.patternChanged();
}

// A hit of the take at place `take` put in or taken out.
void toggleHit (DuskerProcessor& p, size_t take)
{
    auto& steps = fieldsOf (p).takes[take].pattern.lanes.front().steps[1];
    steps.empty() ? steps.push_back (Hit {}) : steps.clear();
}

// Fills a processor for a host-state case, with the case's count of kept takes where it has one.
using Fill = void (*) (DuskerProcessor&, int);

// Host saves of a processor filled by fill; with editTakes, one take is edited before each save
// (the takes in turn), as a producer's edits come between a host's saves.
void saveStateOf (benchmark::State& state, Fill fill, int takes, bool editTakes = false)
{
    DuskerProcessor p;
    fill (p, takes);
    juce::MemoryBlock block;
    size_t edited = 0;
    for (auto _ : state)
    {
        if (editTakes)
            toggleHit (p, edited++ % fieldsOf (p).takes.size());
        block.reset();
        p.getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }
    state.counters["bytes"] = (double) block.getSize();
}

// What tells the two loaded states apart.
enum class Apart
{
    none,       // the same state loaded again, as a host's undo or compare hands back the open
                // session (recognised and left)
    parameters, // a parameter's value only, so each load opens the session that is open
    pattern,    // a hit of the loop, so each load opens its session
    oneTake,    // a hit of one kept take as well
};

// Loads alternate between two states of processors filled by fill.
void loadStateOf (benchmark::State& state, Fill fill, int takes, Apart apart)
{
    juce::MemoryBlock blocks[2];
    for (int k = 0; k < 2; ++k)
    {
        DuskerProcessor source;
        fill (source, takes);
        auto& steps = fieldsOf (source).pattern.lanes.front().steps.front();
        if (k == 1 && apart == Apart::parameters)
        {
            auto* volume = fieldsOf (source).parameters.getParameter (paramid::glueMix);
            volume->setValueNotifyingHost (volume->getValue() * 0.5f);
        }
        else if (k == 1)
        {
            steps.empty() ? steps.push_back (Hit {}) : steps.clear();
            if (apart == Apart::oneTake)
                toggleHit (source, fieldsOf (source).takes.size() / 2);
        }
        source.patternChanged();
        source.getStateInformation (blocks[k]);
    }
    DuskerProcessor p;
    int k = 0;
    for (auto _ : state)
    {
        p.setStateInformation (blocks[k].getData(), (int) blocks[k].getSize());
        k = apart == Apart::none ? 0 : 1 - k;
    }
    state.counters["bytes"] = (double) blocks[0].getSize();
}

void hostStateSave (benchmark::State& state)
{
    saveStateOf (state, keepTakes, (int) state.range (0));
}
BENCHMARK (hostStateSave)->Unit (benchmark::kMillisecond)->Arg (50)->Arg (200);

void hostStateSaveOneTakeEdited (benchmark::State& state)
{
    saveStateOf (state, keepTakes, (int) state.range (0), true);
}
BENCHMARK (hostStateSaveOneTakeEdited)->Unit (benchmark::kMillisecond)->Arg (50)->Arg (200);

void hostStateLoad (benchmark::State& state)
{
    loadStateOf (state, keepTakes, (int) state.range (0), Apart::pattern);
}
BENCHMARK (hostStateLoad)->Unit (benchmark::kMillisecond)->Arg (50)->Arg (200);

void hostStateLoadParametersApart (benchmark::State& state)
{
    loadStateOf (state, keepTakes, (int) state.range (0), Apart::parameters);
}
BENCHMARK (hostStateLoadParametersApart)->Unit (benchmark::kMillisecond)->Arg (50)->Arg (200);

void hostStateLoadOneTakeApart (benchmark::State& state)
{
    loadStateOf (state, keepTakes, (int) state.range (0), Apart::oneTake);
}
BENCHMARK (hostStateLoadOneTakeApart)->Unit (benchmark::kMillisecond)->Arg (50)->Arg (200);

void hostStateLoadUnchanged (benchmark::State& state)
{
    loadStateOf (state, keepTakes, (int) state.range (0), Apart::none);
}
BENCHMARK (hostStateLoadUnchanged)->Unit (benchmark::kMillisecond)->Arg (50)->Arg (200);

// A four-bar loop of four generated one-shots, mixed by the automatic mix and kept: the host
// state then carries its saved analysis.
void keepAutoMix (DuskerProcessor& p, int)
{
    auto kit = std::make_unique<LoadedKit>();
    const double hz[] = { 55.0, 190.0, 3000.0, 900.0 };
    for (int lane = 0; lane < 4; ++lane)
        kit->samples[(size_t) lane] = bench::oneShot (44100.0, lane == 0 ? 0.4 : 0.15, hz[lane], (unsigned) lane + 1);
    fieldsOf (p).soundBank.publish (std::move (kit));
    fieldsOf (p).pattern.lanes.clear();
    for (auto role : { Role::kick, Role::snare, Role::closedHat, Role::clap })
    {
        auto lane = makeLane (role);
        const int every = role == Role::closedHat ? 2 : 4;
        for (int s = role == Role::snare ? 2 : 0; s < 64; s += every)
            lane.steps[(size_t) s].push_back (Hit {});
        fieldsOf (p).pattern.lanes.push_back (std::move (lane));
    }
    fieldsOf (p).pattern.bars = 4;
    p.patternChanged();
    if (p.startAutoMix (-1, 0.7f))
        while (! p.pollAutoMix().has_value())
            juce::Thread::sleep (10);
}

void hostStateSaveWithAutoMix (benchmark::State& state)
{
    saveStateOf (state, keepAutoMix, 0);
}
BENCHMARK (hostStateSaveWithAutoMix)->Unit (benchmark::kMillisecond);

void hostStateLoadWithAutoMix (benchmark::State& state)
{
    loadStateOf (state, keepAutoMix, 0, Apart::pattern);
}
BENCHMARK (hostStateLoadWithAutoMix)->Unit (benchmark::kMillisecond);

void undoPushWithFullHistory (benchmark::State& state)
{
    DuskerProcessor p;
    fill (fieldsOf (p).pattern);
    for (int i = 0; i <= maxUndoSteps; ++i)
    {
        fieldsOf (p).rollNumber = i + 2;
        p.pushUndoStep();
    }
    int n = 0;
    for (auto _ : state)
    {
        fieldsOf (p).rollNumber = 1000 + (n++ % 2);
        p.pushUndoStep();
    }
    state.counters["steps"] = fieldsOf (p).undoHistory.undoCount();
}
BENCHMARK (undoPushWithFullHistory);
constexpr double benchRate = 48000.0;

// Writes a decaying tone of the given length as a WAV file; lane i a little higher than lane
// i - 1, layers an octave apart.
juce::File writeTone (const juce::File& folder, int lane, int layer, double seconds)
{
    const int n = (int) (benchRate * seconds);
    juce::AudioBuffer<float> audio (2, n);
    const double hz = 90.0 * (lane + 1) * (layer + 1);
    for (int i = 0; i < n; ++i)
    {
        const float v = (float) (0.7 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / benchRate)
                                 * std::exp (-i / (benchRate * seconds * 0.3)));
        audio.setSample (0, i, v);
        audio.setSample (1, i, v);
    }
    const auto file = folder.getChildFile ("tone " + juce::String (lane) + "-" + juce::String (layer) + ".wav");
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), benchRate, 2, 24, {}, 0));
    stream.release();
    writer->writeFromAudioSampleBuffer (audio, 0, n);
    return file;
}

SampleRef external (const juce::File& file)
{
    SampleRef r;
    r.isExternal = true;
    r.externalPath = file.getFullPathName();
    return r;
}

// Points every lane (and its layers B and C when they are on) at tones of its own.
void giveSounds (PatternModel& pattern, const juce::File& folder, double seconds)
{
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        auto& lane = pattern.lanes[i];
        lane.sample = external (writeTone (folder, (int) i, 0, seconds));
        for (size_t k = 0; k < 2; ++k)
            if (lane.layerOn[k])
                lane.layerRefs[k] = external (writeTone (folder, (int) i, (int) k + 1, seconds));
    }
}

constexpr int typicalHits = 150;

// Typical: twelve lanes over two bars, two hits in every five steps (154 hits), sounds long
// enough for ~20 voices.
PatternModel typicalLoop()
{
    PatternModel pattern;
    for (int i = 0; i < 12; ++i)
    {
        auto lane = makeLane (static_cast<Role> (i));
        for (int s = 0; s < 32; ++s)
            if ((s + i) % 5 == 0 || (s + i) % 5 == 3)
                lane.steps[(size_t) s].push_back (Hit {});
        pattern.lanes.push_back (std::move (lane));
    }
    pattern.bars = 2;
    return pattern;
}

// Worst: four bars, every step a roll of eight, three layers, every seat of every rack filled
// (a rack holds seven of the fourteen modules: boom, chorus, pitch, effect, glue, tape,
// limit), every on flag set and each seated module at work.
PatternModel worstLoop()
{
    PatternModel pattern;
    for (int i = 0; i < 12; ++i)
    {
        auto lane = makeLane (static_cast<Role> (i));
        lane.choke = 0;
        lane.layerOn = { true, true };
        lane.layerMix = { 1.0f, 0.8f, 0.6f };
        lane.reverb = 0.5f;
        lane.saturate = 0.5f;
        lane.dust = 0.3f;
        auto& m = lane.modules;
        m.insertedMask = (1 << module::count) - 1;
        m.eqOn = m.saturationOn = m.reverbOn = m.boomOn = m.effectsOn = m.chorusOn = m.pitchOn = true;
        m.ageOn = m.glueOn = m.tapeOn = m.limitOn = m.toneOn = m.punchOn = true;
        m.slots = { (std::uint8_t) module::boom, (std::uint8_t) module::chorus, (std::uint8_t) module::pitch,
                    (std::uint8_t) module::effect, (std::uint8_t) module::glue, (std::uint8_t) module::tape,
                    (std::uint8_t) module::limit };
        m.limitDrive = 0.8f; // at its default drive the limit passes the block untouched
        for (int s = 0; s < 64; ++s)
            for (int r = 0; r < 8; ++r)
            {
                Hit hit;
                hit.t = (float) r / 8.0f;
                lane.steps[(size_t) s].push_back (hit);
            }
        pattern.lanes.push_back (std::move (lane));
    }
    pattern.bars = 4;
    pattern.colourKind = 1;
    pattern.colourAmount = 0.6f;
    return pattern;
}

// The worst case with the seven costliest modules seated on every lane.
PatternModel heaviestLoop()
{
    auto pattern = worstLoop();
    for (auto& lane : pattern.lanes)
        bench::seatHeaviestRack (lane.modules);
    return pattern;
}

int hitsOf (const PatternModel& pattern)
{
    int hits = 0;
    for (const auto& lane : pattern.lanes)
        for (int s = 0; s < pattern.bars * 16; ++s)
            hits += (int) lane.steps[(size_t) s].size();
    return hits;
}

// hitsNamed: the hits the case says it plays (0: not said); atRest: its racks do no work.
void playBlocks (benchmark::State& state, PatternModel pattern, double soundSeconds, int hitsNamed, bool atRest)
{
    const int block = (int) state.range (0);
    auto p = std::make_unique<DuskerProcessor>();
    // No take bounce on another thread while the blocks are timed.
    fieldsOf (*p).exportService.reset();
    p->enableAllBuses();
    p->setRateAndBufferSizeDetails (benchRate, block);
    p->prepareToPlay (benchRate, block);
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("tolva-bench", {}, false);
    folder.createDirectory();
    giveSounds (pattern, folder, soundSeconds);
    fieldsOf (*p).pattern = std::move (pattern);
    p->patternChanged();
    p->setSyncTempo (false, false);
    p->setPlaying (true);
    fieldsOf (*p).metronome.on = true;
    const auto& first = fieldsOf (*p).pattern.lanes.front();
    state.SetLabel (bench::seatedModules (first.modules) + (atRest ? ", all at rest" : "") + "; master chain at its defaults");
    bench::countModules (state, first.modules, (int) first.role, first.saturate, first.dust, first.eq, first.reverb, atRest);
    state.counters["hits"] = hitsOf (fieldsOf (*p).pattern);
    if (hitsNamed > 0)
        state.counters["hits_named"] = hitsNamed;

    juce::AudioBuffer<float> buffer (p->getTotalNumOutputChannels(), block);
    juce::MidiBuffer midi;
    for (int i = 0; i < (int) (benchRate / block); ++i) // a second to fill the voices
        p->processBlock (buffer, midi);

    std::int64_t samples = 0, voiceSum = 0, blocks = 0;
    for (auto _ : state)
    {
        p->processBlock (buffer, midi);
        samples += block;
        ++blocks;
        for (const auto& voice : fieldsOf (*p).engine.voices.voices)
            voiceSum += voice.active ? 1 : 0;
    }
    state.counters["ns_per_sample"] = benchmark::Counter ((double) samples * 1e-9,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Seconds of audio rendered per second of work, inverted: the share of real time used.
    state.counters["real_time_share"] = benchmark::Counter ((double) samples / benchRate,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices"] = blocks > 0 ? (double) voiceSum / (double) blocks : 0.0;
    state.counters["processBlock_calls"] = (double) blocks;
    folder.deleteRecursively();
}

void processBlockTypical (benchmark::State& state) { playBlocks (state, typicalLoop(), 1.5, typicalHits, true); }
BENCHMARK (processBlockTypical)->Arg (32)->Arg (128)->Arg (512);

void processBlockWorst (benchmark::State& state) { playBlocks (state, worstLoop(), 1.0, 0, false); }
BENCHMARK (processBlockWorst)->Arg (32)->Arg (128)->Arg (512);

void processBlockHeaviestRack (benchmark::State& state) { playBlocks (state, heaviestLoop(), 1.0, 0, false); }
BENCHMARK (processBlockHeaviestRack)->Arg (32)->Arg (128)->Arg (512);
} // namespace

int main (int argc, char** argv) { return bench::runWithJuce (argc, argv); }
