// The sound band inside the editor's 60 Hz budget: painting the whole band over a two-second
// sound zoomed in, each of its sections, the ambiance well while it records, and one tick
// while the lane plays (a hit flash per beat, the wave fading in after a new sound) with the
// band repainted.
#include "core/LaneFactory.h"
#include "ui/sound/SoundBand.h"
#include <benchmark/benchmark.h>
#include <cmath>

using namespace dusker;

namespace
{
std::shared_ptr<SampleData> longSound()
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (2, 88200);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 88200; ++i)
            s->buffer.setSample (ch, i, (float) (0.8 * std::sin (0.03 * i + ch) * std::exp (-i / 30000.0)));
    return s;
}

struct Band
{
    Band()
    {
        lane = makeLane (Role::kick);
        lane.name = "Kick";
        lane.colour = 0xffc0603a;
        lane.masterTrimStart = 0.1f;
        lane.masterTrimEnd = 0.8f;
        band.setBounds (0, 470, 1100, 138);
        band.parameterValue = [] (int k) { return 0.1f * (float) k; };
        band.setLane (&lane, 0, "KICK");
        band.setHasSound (true);
        band.setSample (longSound());
        band.setTrimRange (lane.masterTrimStart, lane.masterTrimEnd);
    }
    juce::ScopedJuceInitialiser_GUI gui;
    Lane lane;
    SoundBand band;
    juce::Image frame { juce::Image::ARGB, 1100, 138, true };
};

void paintBand (benchmark::State& state)
{
    Band b;
    b.band.tick (1000);
    for (auto _ : state)
    {
        juce::Graphics g (b.frame);
        b.band.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (b.frame.getPixelAt (600, 70));
    }
    state.SetLabel ("two-second stereo sound, trimmed; time per frame");
}
BENCHMARK (paintBand)->Unit (benchmark::kMillisecond);

// The EQ's response curve and the hit response's curves are drawn column by column.
void paintSection (benchmark::State& state)
{
    Band b;
    b.lane.eq.cutLo = 0.3f;
    b.lane.eq.peakG[0] = 5.0f;
    b.lane.hand.on = true;
    b.band.setLane (&b.lane, 0, "KICK");
    b.band.selectTab ((int) state.range (0));
    b.band.tick (1000);
    for (auto _ : state)
    {
        juce::Graphics g (b.frame);
        b.band.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (b.frame.getPixelAt (600, 70));
    }
    state.SetLabel (state.range (0) == 1 ? "EQ section; time per frame" : "DYNAMICS section; time per frame");
}
BENCHMARK (paintSection)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

// An ambiance recording: its level overview and head move every tick.
void tickWhileRecordingAmbiance (benchmark::State& state)
{
    Band b;
    b.lane = makeLane (Role::ambiance);
    b.band.setHasSound (false);
    b.band.setSample (nullptr);
    b.band.setLane (&b.lane, 0, "ROOM");
    SoundBand::WellState well;
    well.armed = well.recording = well.sourceReady = true;
    well.source = "USB Microphone";
    well.levels.assign (160, 0.0f);
    int n = 0;
    for (auto _ : state)
    {
        const int column = n++ % 160;
        well.levels[(size_t) column] = 0.3f + 0.2f * (float) (column % 7) / 7.0f;
        well.seconds = (float) column / 8.0f;
        b.band.setWellState (well);
        b.band.tick (16);
        juce::Graphics g (b.frame);
        b.band.paintEntireComponent (g, true);
    }
    state.SetLabel ("one 16 ms tick of a recording ambiance, full repaint");
}
BENCHMARK (tickWhileRecordingAmbiance)->Unit (benchmark::kMillisecond);

void tickWhilePlaying (benchmark::State& state)
{
    Band b;
    int n = 0;
    for (auto _ : state)
    {
        // Every 30th tick (a beat at 120 BPM) the lane's row flashes as its hit plays.
        if (n++ % 30 == 0)
            b.band.flashLayer (0);
        if (b.band.tick (16))
        {
            juce::Graphics g (b.frame);
            b.band.paintEntireComponent (g, true);
        }
    }
    state.SetLabel ("one 16 ms tick with the flash running, full repaint when it moved");
}
BENCHMARK (tickWhilePlaying)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
