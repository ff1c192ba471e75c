// The sequencer page inside the editor's 60 Hz budget: painting the whole panel with 12 lanes
// over 4 bars (two bars a page, a hit on every other step and rolls), and one tick of the page
// while the loop plays (the play-head moves and the touched rows repaint): painted whole, and
// painted as a window paints it, only the regions the tick marked (under a display); and the
// band's vinyl turning one tick on with 12 rings, at the window's default scale, alone, off the
// device pixel grid and beside the open groove browser's head.
#include "../tests/support/MarkedRegions.h"
#include "core/LaneFactory.h"
#include "processor/PatternBars.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/VinylDisc.h"
#include <benchmark/benchmark.h>

using namespace dusker;

namespace
{
PatternModel busyLoop()
{
    PatternModel pattern;
    for (int i = 0; i < patternlimit::maxLanes; ++i)
    {
        auto lane = makeLane ((Role) (i % 12));
        lane.steps = {};
        for (int s = i % 2; s < 16; s += 2)
        {
            Hit h;
            h.v = 0.3f + 0.05f * (float) (s % 14);
            h.p = s % 3 == 0 ? 0.5f : 1.0f;
            lane.steps[(size_t) s] = { h };
            if (s % 8 == 7)
                setStepRepeats (lane.steps[(size_t) s], 4);
        }
        pattern.lanes.push_back (lane);
    }
    setBars (pattern, 4);
    pattern.feel.on = true;
    return pattern;
}

struct Page
{
    Page()
    {
        panel.setBounds (0, 0, 1100, SequencerPanel::headerHeight + 12 * SequencerPanel::rowHeight + 12);
        panel.setVisibleBars (2);
        panel.setPattern (&pattern);
        panel.setFeel (0.3f, 0.2f, 1234, pattern.feel);
    }
    juce::ScopedJuceInitialiser_GUI gui;
    PatternModel pattern = busyLoop();
    SequencerPanel panel;
    juce::Image frame { juce::Image::ARGB, 1100, SequencerPanel::headerHeight + 12 * SequencerPanel::rowHeight + 12,
                        true };
};

void paintPage (benchmark::State& state)
{
    Page page;
    for (auto _ : state)
    {
        juce::Graphics g (page.frame);
        page.panel.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (page.frame.getPixelAt (500, 100));
    }
    state.SetLabel ("12 lanes, 4 bars, 2 a page; time per frame");
}
BENCHMARK (paintPage)->Unit (benchmark::kMillisecond);

void tickWhilePlaying (benchmark::State& state)
{
    Page page;
    int step = 0;
    for (auto _ : state)
    {
        step = (step + 1) % 64;
        page.panel.setPlayStep (step, true);
        page.panel.showBar (step / 16, false);
        juce::Graphics g (page.frame);
        page.panel.paintEntireComponent (g, true);
    }
    state.SetLabel ("play-head moves, page follows, full repaint");
}
BENCHMARK (tickWhilePlaying)->Unit (benchmark::kMillisecond);

// The tick as the window paints it: only the regions the tick marked.
void playTickPaint (benchmark::State& state)
{
    Page page;
    test::MarkingFrame framed (page.panel);
    auto* regions = framed.regions;
    int step = 0;
    double area = 0.0;
    for (auto _ : state)
    {
        step = (step + 1) % 64;
        regions->marked.clear();
        page.panel.setPlayStep (step, true);
        page.panel.showBar (step / 16, false);
        juce::Graphics g (page.frame);
        if (! regions->marked.isEmpty())
        {
            g.reduceClipRegion (regions->marked);
            page.panel.paintEntireComponent (g, true);
        }
        area += regions->area();
    }
    state.counters["marked_share"] = area / ((double) state.iterations() * page.panel.getWidth() * page.panel.getHeight());
    state.SetLabel ("play-head moves, page follows, the marked regions painted");
}
BENCHMARK (playTickPaint)->Unit (benchmark::kMillisecond);
// The band's disc with 12 rings, playing.
struct PlayingDisc
{
    PlayingDisc()
    {
        disc.setSize (128, 128);
        disc.setPattern (busyLoop());
        disc.setPlaying (true);
    }
    juce::ScopedJuceInitialiser_GUI gui;
    VinylDisc disc;
};

// The record turning one tick on per repetition at a scale of 1.5, its origin that far off the
// device pixel grid.
void turnOnce (benchmark::State& state, float offGrid)
{
    PlayingDisc playing;
    auto& disc = playing.disc;
    juce::Image frame (juce::Image::ARGB, 194, 194, true);
    float position = 0.0f;
    for (auto _ : state)
    {
        position += 0.1f; // 92 BPM at 60 Hz
        disc.setPlayPosition (position, false);
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::translation (offGrid, 0.0f).scaled (1.5f));
        disc.paint (g);
    }
}

// The record turns on every tick while the loop plays: the rings' picture is turned and the
// flashes drawn afresh, over the vinyl's 128 px at a scale of 1.5.
void vinylTurn (benchmark::State& state)
{
    turnOnce (state, 0.0f);
    state.SetLabel ("12 rings turned one tick on; time per frame");
}
BENCHMARK (vinylTurn)->Unit (benchmark::kMillisecond);
// The same a third of a device pixel off the grid, where JUCE turns the picture itself.
void vinylTurnOffTheGrid (benchmark::State& state)
{
    turnOnce (state, 0.33f);
    state.SetLabel ("12 rings turned one tick on, JUCE's resampler; time per frame");
}
BENCHMARK (vinylTurnOffTheGrid)->Unit (benchmark::kMillisecond);
// With the groove browser open its head shows the same record an eighth larger: both turn on
// every tick, each at its own device size.
void vinylTurnWithGrooveHead (benchmark::State& state)
{
    PlayingDisc playing;
    auto& disc = playing.disc;
    juce::Image band (juce::Image::ARGB, 192, 192, true), head (juce::Image::ARGB, 216, 216, true);
    float position = 0.0f;
    for (auto _ : state)
    {
        position += 0.1f;
        disc.setPlayPosition (position, false);
        for (auto* frame : { &band, &head })
        {
            juce::Graphics g (*frame);
            g.addTransform (juce::AffineTransform::scale (1.5f * (float) frame->getWidth() / 192.0f));
            disc.paint (g);
        }
    }
    state.SetLabel ("12 rings, the band's disc and the open browser's head; time per frame");
}
BENCHMARK (vinylTurnWithGrooveHead)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
