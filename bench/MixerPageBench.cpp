// The mixer page inside the editor's 60 Hz budget: painting twelve strips with the master and
// the automatic mix bar, and one tick of meters moving (levels in, peaks decayed, the region
// the tick asked for repainted).
#include "core/LaneFactory.h"
#include "ui/mixer/AutoMixBar.h"
#include "ui/mixer/LaneColours.h"
#include "ui/mixer/MasterLooks.h"
#include "ui/mixer/MixerPanel.h"
#include <benchmark/benchmark.h>

using namespace dusker;

namespace
{
struct Page
{
    Page()
    {
        pattern.lanes.clear();
        for (int i = 0; i < MixerPanel::maxLanes; ++i)
            pattern.lanes.push_back (makeLane ((Role) (i % 12)));
        pattern.master = makeMasterLane();
        mixer.setBounds (0, 0, 1100, 480);
        mixer.setPattern (&pattern);
        const MasterSettings m;
        mixer.setMasterState (m, masterLookNames(), matchMasterLook (m));
        bar.setBounds (0, 0, 1100, 84);
        bar.laneColours = laneColours (pattern);
        bar.picture.laneCount = MixerPanel::maxLanes;
        bar.picture.gainDb = 0.0f;
        bar.picture.values.assign ((size_t) MixerPanel::maxLanes * WavePicture::columns * 2, 0.1f);
    }
    void meters (int n)
    {
        float levels[MixerPanel::maxLanes];
        for (int i = 0; i < MixerPanel::maxLanes; ++i)
            levels[i] = 0.3f + 0.3f * (float) ((n + i) % 7) / 7.0f;
        mixer.setMeterLevels (levels, MixerPanel::maxLanes, 0.8f);
        mixer.tickMeters (16);
    }
    juce::ScopedJuceInitialiser_GUI gui;
    PatternModel pattern;
    MixerPanel mixer;
    AutoMixBar bar;
    juce::Image frame { juce::Image::ARGB, 1100, 564, true };
};

void paintPage (benchmark::State& state)
{
    Page page;
    page.meters (0);
    for (auto _ : state)
    {
        juce::Graphics g (page.frame);
        page.bar.paintEntireComponent (g, true);
        g.setOrigin (0, 84);
        page.mixer.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (page.frame.getPixelAt (500, 300));
    }
    state.SetLabel ("12 strips, master and the bar; time per frame (budget 16.7 ms)");
}
BENCHMARK (paintPage)->Unit (benchmark::kMillisecond);

void tickWithMetersMoving (benchmark::State& state)
{
    Page page;
    int n = 0;
    for (auto _ : state)
    {
        page.meters (n++);
        // What the window paints: the region the tick asked for.
        juce::Graphics g (page.frame);
        g.reduceClipRegion (page.mixer.meterRegion());
        page.mixer.paintEntireComponent (g, true);
    }
    state.SetLabel ("meters in, peaks decayed, the bars repainted; time per tick (budget 16.7 ms)");
}
BENCHMARK (tickWithMetersMoving)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
