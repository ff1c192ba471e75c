// Speed of the sound browser's model over a library of 5,000 sounds in 200 kits: building the
// rows from a real library index, pushing the library in (which rebuilds the results) and a
// search as the user types, each of which must stay well under a 16.7 ms frame.
#include "../tests/browsers/LibraryFixture.h"
#include "library/LibraryIndex.h"
#include "library/PackWriter.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ui/browsers/SoundBrowserModel.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace dusker;

namespace
{
// Two of the benchmarks feed a synthetic library to a SoundBrowserModel, one timing setLibrary and
// the other setSearchText; the third writes real pack files, indexes them and times
// libraryview::buildRows over the index. Each holds JUCE's GUI initialiser for its whole body,
// declared first so that it outlives the models and the library. Setup stays outside the timed
// loops.
void BM_SetLibrary (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto library = test::makeSyntheticLibrary (200, 25);
    SoundBrowserModel model;
    model.openShelf (SoundBrowserModel::libraryShelf);
    for (auto _ : state)
    {
        // The model takes the vectors by move, so each iteration needs its own copy, and the time
        // of copying is part of the result.
        auto copy = library;
        model.setLibrary (std::move (copy.kits), std::move (copy.sounds));
        benchmark::DoNotOptimize (model.kitCards.data());
    }
    state.counters["kits"] = (double) model.kitCards.size();
}
BENCHMARK (BM_SetLibrary)->Unit (benchmark::kMillisecond);

void BM_SearchKeystroke (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    auto library = test::makeSyntheticLibrary (200, 25);
    SoundBrowserModel model;
    model.setLibrary (std::move (library.kits), std::move (library.sounds));
    // The first six grow as typing does, the last two start afresh, and the list then wraps to
    // "s". No query follows itself, so each iteration really changes the text.
    const juce::String queries[] = { "s", "so", "sou", "soun", "sound 1", "sound 12 cl", "kit 1", "boom" };
    size_t n = 0;
    for (auto _ : state)
    {
        model.setSearchText (queries[n++ % std::size (queries)]);
        benchmark::DoNotOptimize (model.soundCells.data());
    }
}
BENCHMARK (BM_SearchKeystroke)->Unit (benchmark::kMillisecond);

// 200 packs of one kit and 25 short sounds each, written once into a temporary folder.
class BenchLibrary
{
public:
    BenchLibrary()
    {
        folder.createDirectory();
        // 960 samples are 20 ms at 48 kHz. All the sounds share this one buffer.
        juce::AudioBuffer<float> audio (1, 960);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, 0.5f * std::sin (0.05f * (float) i) * std::exp (-0.004f * (float) i));
        static const char* const roles[] = { "kick", "snare", "closedHat", "openHat", "clap" };
        for (int p = 0; p < 200; ++p)
        {
            const auto id = "bench.p" + juce::String (p);
            PackWriter writer (id, "Pack " + juce::String (p));
            PackKit kit;
            kit.id = "k";
            kit.name = "Kit " + juce::String (p);
            for (int s = 0; s < 25; ++s)
            {
                const auto sid = "s" + juce::String (s);
                writer.addSample (sid, roles[s % 5], "Sound " + juce::String (s), audio, 48000.0, 16);
                // Only the first five sounds fill the kit, one for each role; s5 to s24 are in the
                // pack but in no kit role.
                if (s < 5)
                    kit.samplesByRole.set (roles[s], sid);
            }
            writer.addKit (kit);
            const auto file = folder.getChildFile (id + ".pack");
            // Only a pack that was written gets indexed, so the counters of BM_BuildRows show what
            // was really there.
            if (writer.writeTo (file))
                index.addPack (file, PackSource::legacy);
        }
    }
    ~BenchLibrary() { folder.deleteRecursively(); }

    // The random name keeps runs apart, which matters because the destructor deletes the whole
    // folder.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("tolva-bench-" + juce::Uuid().toString());
    LibraryIndex index;
};

void BM_BuildRows (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // The benchmark library may call this function several times to settle its iteration count,
    // and each call writes a new set of packs, untimed.
    BenchLibrary library;
    size_t sounds = 0;
    for (auto _ : state)
    {
        auto rows = libraryview::buildRows (library.index, nullptr, {});
        sounds = rows.sounds.size();
        benchmark::DoNotOptimize (rows.kits.data());
    }
    state.counters["kits"] = (double) library.index.getKits().size();
    state.counters["sounds"] = (double) sounds;
}
BENCHMARK (BM_BuildRows)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
