// Painting the sound browser's grid of 200 kits: a frame after a change of results (the cached
// layer redrawn, the covers from their cache), a frame with only the hovered card moving (the
// layer reused), and a wheel step of scrolling. Each must stay well under a 16.7 ms frame.
#include "../tests/browsers/LibraryFixture.h"
#include "ui/browsers/SoundBrowserPage.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace dusker;

namespace
{
struct Grid
{
    juce::ScopedJuceInitialiser_GUI gui;
    SoundBrowserModel model;
    SoundBrowserPage page { model };
    juce::Image frame { juce::Image::ARGB, 1100, 564, true };

    Grid()
    {
        auto library = test::makeSyntheticLibrary (200, 25);
        model.onRebuilt = [this] { page.resultsChanged(); };
        model.openShelf (SoundBrowserModel::libraryShelf);
        model.setLibrary (std::move (library.kits), std::move (library.sounds));
        page.setSize (1100, 564);
        paint(); // the covers' first rendering is the cache's cost, not a frame's
    }
    void paint()
    {
        juce::Graphics g (frame);
        page.paintEntireComponent (g, true);
    }
    juce::MouseEvent at (juce::Point<int> p)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), {}, 1.0f, 0, 0, 0, 0,
                                 &page, &page, now, p.toFloat(), now, 0, false);
    }
};

void BM_GridFrameAfterResults (benchmark::State& state)
{
    Grid grid;
    for (auto _ : state)
    {
        grid.page.resultsChanged();
        grid.paint();
    }
    state.counters["kits"] = (double) grid.model.kitCards.size();
}
BENCHMARK (BM_GridFrameAfterResults)->Unit (benchmark::kMillisecond);

void BM_GridFrameHover (benchmark::State& state)
{
    Grid grid;
    int n = 0;
    for (auto _ : state)
    {
        grid.page.mouseMove (grid.at (grid.page.cardOnPage (n++ % 5).getCentre()));
        grid.paint();
    }
}
BENCHMARK (BM_GridFrameHover)->Unit (benchmark::kMillisecond);

void BM_GridScrollStep (benchmark::State& state)
{
    Grid grid;
    juce::MouseWheelDetails wheel {};
    float direction = -0.25f;
    for (auto _ : state)
    {
        if (grid.model.listScroll >= grid.model.contentHeight - 600)
            direction = 0.25f;
        else if (grid.model.listScroll == 0)
            direction = -0.25f;
        wheel.deltaY = direction;
        grid.page.mouseWheelMove (grid.at ({ 500, 300 }), wheel);
        grid.paint();
    }
}
BENCHMARK (BM_GridScrollStep)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
