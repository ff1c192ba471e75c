// Speed of the sound browser's model over a library of 5,000 sounds in 200 kits: pushing the
// library in (which rebuilds the results) and a search as the user types, each of which must
// stay well under a 16.7 ms frame.
#include "../tests/browsers/LibraryFixture.h"
#include "ui/browsers/SoundBrowserModel.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace dusker;

namespace
{
void BM_SetLibrary (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto library = test::makeSyntheticLibrary (200, 25);
    SoundBrowserModel model;
    model.openShelf (SoundBrowserModel::libraryShelf);
    for (auto _ : state)
    {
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
    const juce::String queries[] = { "s", "so", "sou", "soun", "sound 1", "sound 12 cl", "kit 1", "boom" };
    size_t n = 0;
    for (auto _ : state)
    {
        model.setSearchText (queries[n++ % std::size (queries)]);
        benchmark::DoNotOptimize (model.soundCells.data());
    }
}
BENCHMARK (BM_SearchKeystroke)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
