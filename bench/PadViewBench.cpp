// The pad view inside the editor's 60 Hz budget: painting the whole view with twelve lit lane
// pads, and one tick of the glows fading while pads are struck.
#include "core/LaneFactory.h"
#include "ui/sequencer/PadView.h"
#include <benchmark/benchmark.h>

using namespace dusker;

namespace
{
struct Pads
{
    Pads()
    {
        for (int i = 0; i < PadView::padCount; ++i)
        {
            auto lane = makeLane ((Role) (i % 12));
            lane.name = "SOUND " + juce::String (i + 1);
            lanes.push_back (lane);
        }
        // The view gets a pointer, so the lanes are filled first and must stay alive while it
        // paints.
        view.lanes = &lanes;
        view.setBounds (0, 0, 1100, 256);
        view.selectedPad = 3;
    }
    // Declared first, so JUCE is up before the view and the image are made and shuts down after
    // they are gone. The lanes likewise outlive the view.
    juce::ScopedJuceInitialiser_GUI gui;
    std::vector<Lane> lanes;
    PadView view;
    juce::Image frame { juce::Image::ARGB, 1100, 256, true };
};

void paintPads (benchmark::State& state)
{
    // The pads are struck once and the glows are not stepped here, so the timed loop paints
    // without fading them.
    Pads pads;
    for (int i = 0; i < PadView::padCount; ++i)
        pads.view.flashPad (i, 1.0f, true);
    for (auto _ : state)
    {
        juce::Graphics g (pads.frame);
        pads.view.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (pads.frame.getPixelAt (500, 100));
    }
    state.SetLabel ("12 lane pads lit; time per frame");
}
BENCHMARK (paintPads)->Unit (benchmark::kMillisecond);

void tickWhileStriking (benchmark::State& state)
{
    Pads pads;
    int n = 0;
    for (auto _ : state)
    {
        // Strikes the pads in turn, starting over after the last.
        pads.view.flashPad (n++ % PadView::padCount, 0.8f, false);
        // Repaints only if the step reports a change, so a tick without one costs no painting.
        if (pads.view.stepFlashes (16))
        {
            juce::Graphics g (pads.frame);
            pads.view.paintEntireComponent (g, true);
        }
    }
    state.SetLabel ("one pad struck a tick, glows stepped, full repaint");
}
BENCHMARK (tickWhileStriking)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
