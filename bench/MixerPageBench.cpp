// The mixer page inside the editor's 60 Hz budget: painting twelve strips with the master and
// the automatic mix bar under the window's halftone grain, and one playing tick at interface
// scale 1.5 (levels in, peaks decayed, the mix window's next column written, and the region the
// tick asked for, rounded out to device pixels as the window rounds it, repainted).
#include "core/LaneFactory.h"
#include "ui/mixer/AutoMixBar.h"
#include "ui/mixer/LaneColours.h"
#include "ui/mixer/MasterLooks.h"
#include "ui/mixer/MixerPanel.h"
#include "ui/toolkit/Overlays.h"
#include <benchmark/benchmark.h>

using namespace dusker;

namespace
{
// What the window is asked to repaint, in its device pixels.
struct AskedRegion : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        asked.add (area);
        return true;
    }
    void releaseResources() override {}
    juce::RectangleList<int> asked;
};

struct Page
{
    Page()
    {
        pattern.lanes.clear();
        for (int i = 0; i < MixerPanel::maxLanes; ++i)
            pattern.lanes.push_back (makeLane ((Role) (i % 12)));
        pattern.master = makeMasterLane();
        mixer.setBounds (0, 84, 1100, 480);
        mixer.setPattern (&pattern);
        const MasterSettings m;
        mixer.setMasterState (m, masterLookNames(), matchMasterLook (m));
        bar.setBounds (0, 0, 1100, 84);
        bar.laneColours = laneColours (pattern);
        bar.picture.laneCount = MixerPanel::maxLanes;
        bar.picture.gainDb = 0.0f;
        bar.picture.values.assign ((size_t) MixerPanel::maxLanes * WavePicture::columns * 2, 0.1f);
        bar.playing = true;
        live.picture = bar.picture;
        page.setBounds (0, 0, 1100, 564);
        page.addAndMakeVisible (bar);
        page.addAndMakeVisible (mixer);
        // The grain lies over everything the window repaints.
        halftone.setScale (1.5f);
        halftone.setBounds (page.getLocalBounds());
        page.addAndMakeVisible (halftone);
        page.setTransform (juce::AffineTransform::scale (1.5f));
        window.setBounds (0, 0, 1650, 846);
        window.addAndMakeVisible (page);
        window.setVisible (true);
        window.setCachedComponentImage (region);
    }
    ~Page() { window.setCachedComponentImage (nullptr); }
    void tick (int n)
    {
        float levels[MixerPanel::maxLanes];
        for (int i = 0; i < MixerPanel::maxLanes; ++i)
            levels[i] = 0.3f + 0.3f * (float) ((n + i) % 7) / 7.0f;
        mixer.setMeterLevels (levels, MixerPanel::maxLanes, 0.8f);
        mixer.tickMeters (16);
        float pans[MixerPanel::maxLanes] {};
        const double position = std::fmod ((double) n / 240.0, 1.0);
        live.write (position, levels, pans, MixerPanel::maxLanes);
        bar.showLive (live.picture, (float) position);
    }
    juce::ScopedJuceInitialiser_GUI gui;
    PatternModel pattern;
    MixerPanel mixer;
    AutoMixBar bar;
    HalftoneOverlay halftone;
    LiveWaves live;
    juce::Component page, window;
    AskedRegion* region = new AskedRegion(); // the window owns it
    juce::Image frame { juce::Image::ARGB, 1650, 846, true };
};

void paintPage (benchmark::State& state)
{
    Page page;
    page.tick (0);
    for (auto _ : state)
    {
        juce::Graphics g (page.frame);
        page.window.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (page.frame.getPixelAt (750, 450));
    }
    state.SetLabel ("12 strips, master, the bar and the grain at scale 1.5; time per frame (budget 16.7 ms)");
}
BENCHMARK (paintPage)->Unit (benchmark::kMillisecond);

void tickWithMetersMoving (benchmark::State& state)
{
    Page page;
    int n = 0;
    for (auto _ : state)
    {
        page.region->asked.clear();
        page.tick (n++);
        // What the window paints: the region the tick asked for.
        juce::Graphics g (page.frame);
        g.reduceClipRegion (page.region->asked);
        page.window.paintEntireComponent (g, true);
    }
    state.SetLabel ("meters in, peaks decayed, the mix window's column written, that region repainted at scale 1.5; "
                    "time per tick (budget 16.7 ms)");
}
BENCHMARK (tickWithMetersMoving)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
