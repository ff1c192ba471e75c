// Speed of the sound library's heavy paths: opening a large pack, the one-shot analysis,
// sound measuring, the hit detector, and the library index's start-up and sound choice.
#include "analysis/HitDetector.h"
#include "analysis/KindFromAudio.h"
#include "analysis/OneShotAnalysis.h"
#include "library/LibraryIndex.h"
#include "library/PackFile.h"
#include "library/PackWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace dusker;

namespace
{
// A sine at hz under an exponential decay, with a little noise on top. At t = 0.15 s the envelope
// is down to about 0.37. The tone is the same in each channel, but the noise runs on from one
// channel to the next, so a stereo sound is not two identical copies.
juce::AudioBuffer<float> drumSound (int channels, double seconds, double hz)
{
    juce::AudioBuffer<float> b (channels, (int) (seconds * 44100.0));
    // The fixed seed gives the same samples on each run, so timings can be compared between runs.
    juce::Random random (7);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            const double t = i / 44100.0;
            b.setSample (c, i, (float) (std::exp (-t / 0.15) * (0.8 * std::sin (2.0 * M_PI * hz * t) + 0.1 * (random.nextFloat() - 0.5))));
        }
    return b;
}

// A pack of about 500 MB: 2000 sample ranges over an opaque payload (opening never decodes).
class LargePack
{
public:
    LargePack()
    {
        constexpr size_t payload = 500u * 1024u * 1024u;
        constexpr int sounds = 2000;
        PackWriter w ("bench.large", "Large");
        w.sampleBlob.setSize (payload, true);
        for (int i = 0; i < sounds; ++i)
        {
            // The ranges tile the payload exactly: 524,288,000 bytes over 2000 sounds is 262,144
            // bytes each, so sound 1 starts at 262,144 and the last one ends where the payload
            // does. A count that doesn't divide the payload would leave a tail outside every
            // range.
            PackSample s;
            s.id = "s" + juce::String (i);
            s.role = "kick";
            s.offset = (juce::int64) (payload / sounds) * i;
            s.size = (juce::int64) (payload / sounds);
            s.lengthSeconds = 1.0;
            s.sampleRate = 44100.0;
            w.manifest.samples.push_back (s);
        }
        w.writeTo (file);
    }
    ~LargePack() { file.deleteFile(); }

    // Initialised before the constructor's body runs, which is why the body can already write to
    // it. The fresh Uuid keeps two runs at the same time from sharing a file.
    const juce::File file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("tolva-bench-" + juce::Uuid().toString() + ".pack");
};

void openLargePack (benchmark::State& state)
{
    // Static, because the benchmark library may call this function several times while it settles
    // on an iteration count; the pack is written once, outside the timed loop, and deleted at
    // program exit.
    static LargePack pack;
    for (auto _ : state)
    {
        // A new reader each time, so no pass finds the pack already open; its destruction is timed
        // too.
        PackFile reader;
        benchmark::DoNotOptimize (reader.open (pack.file));
    }
}
BENCHMARK (openLargePack)->Unit (benchmark::kMillisecond);

void analyseOneShotPerSound (benchmark::State& state)
{
    const auto sound = drumSound (2, 1.0, 60.0);
    for (auto _ : state)
        benchmark::DoNotOptimize (analysis::analyseOneShot (sound, 44100.0));
}
BENCHMARK (analyseOneShotPerSound)->Unit (benchmark::kMicrosecond);

void measureSoundPerSound (benchmark::State& state)
{
    const auto sound = drumSound (2, 1.0, 60.0);
    for (auto _ : state)
        benchmark::DoNotOptimize (analysis::measureSound (sound, 44100.0));
}
BENCHMARK (measureSoundPerSound)->Unit (benchmark::kMillisecond);

void detectHitsTenSeconds (benchmark::State& state)
{
    // Ten seconds at 44.1 kHz with a hit each half second (22050 samples). The last hit starts at
    // 418,950 and ends before 426,950, inside the loop. Each hit lasts 8000 samples, so silence
    // separates it from the next.
    std::vector<float> loop (441000, 0.0f);
    for (int beat = 0; beat < 20; ++beat)
        for (int i = 0; i < 8000; ++i)
            loop[(size_t) (beat * 22050 + i)] = (float) (std::exp (-i / 3000.0) * std::sin (i * 0.008));
    for (auto _ : state)
        benchmark::DoNotOptimize (analysis::detectHits (loop.data(), (int) loop.size()));
}
BENCHMARK (detectHitsTenSeconds)->Unit (benchmark::kMillisecond);
// 200 packs of 10 sounds each (2,000 sounds), each sound a short encoded kick.
class ManyPacks
{
public:
    ManyPacks()
    {
        const auto sound = drumSound (1, 0.25, 60.0);
        for (int p = 0; p < 200; ++p)
        {
            PackWriter w ("bench.pack" + juce::String (p), "Pack " + juce::String (p));
            for (int s = 0; s < 10; ++s)
            {
                // The ids s0 to s9 repeat in each pack, so a sound is only identified together
                // with its pack's id.
                w.addSample ("s" + juce::String (s), "kick", "Sound " + juce::String (s), sound, 44100.0, 16);
                w.describeSample ("s" + juce::String (s), "kick", 0.9f, false, 0.0, 200.0f, 60.0f);
            }
            PackKit kit;
            kit.id = "kit";
            kit.name = "Kit";
            kit.samplesByRole.set ("kick", "s0");
            w.addKit (kit);
            w.writeTo (folder.getChildFile ("p" + juce::String (p) + ".pack"));
        }
    }
    ~ManyPacks() { folder.deleteRecursively(); }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("tolva-bench-" + juce::Uuid().toString());
};

// Shared by the two index benchmarks and written on first use, so either can run alone and the
// packs are made once.
ManyPacks& manyPacks()
{
    static ManyPacks packs;
    return packs;
}

void indexStartUpWith200Packs (benchmark::State& state)
{
    // Fetched before the loop, so that writing the packs is not counted as start-up time.
    const auto& packs = manyPacks();
    for (auto _ : state)
    {
        LibraryIndex index;
        benchmark::DoNotOptimize (index.scanPacks (packs.folder));
    }
}
BENCHMARK (indexStartUpWith200Packs)->Unit (benchmark::kMillisecond);

// Cold: a fresh index decodes and measures every candidate; warm: answers from its caches.
void soundChoiceOver2000Sounds (benchmark::State& state)
{
    const bool warm = state.range (0) != 0;
    LibraryIndex index;
    index.scanPacks (manyPacks().folder);
    // Asks the timed question once beforehand, so the first timed pass doesn't pay for filling the
    // caches.
    if (warm)
        index.similarSamples (Role::kick, "bench.pack0", "s0", true);
    for (auto _ : state)
    {
        if (! warm)
        {
            // The clock stops for the rebuild: the cold figure covers the two queries, not the
            // scan that has to precede them.
            state.PauseTiming();
            index.rebuild();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize (index.samplesForRole (Role::kick));
        benchmark::DoNotOptimize (index.similarSamples (Role::kick, "bench.pack0", "s0", true));
    }
}
BENCHMARK (soundChoiceOver2000Sounds)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
