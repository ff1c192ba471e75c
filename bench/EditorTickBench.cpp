// One call of the editor's 60 Hz tick, with the repaints it leaves pending, while the loop is
// stopped and nothing changes, on a real processor with the first kit on 12 lanes, in a window
// of its own on the display (run it under a display). This is the editor's own work only:
// about a hundredth of what the stopped window costs the running program, where the message
// loop's wake-ups, JUCE's timer thread hand-overs and the X connection's traffic make up the
// rest; bench/window-cost reads that whole cost from the standalone. The cold case runs each
// tick after the caches were filled with other data, as a tick finds them after the thread
// slept for a frame. The playing cases are one frame of the window while a busy loop plays
// on 12 lanes at interface scale 1.5, as bench/window-cost runs it (a display of 1920 x 1200,
// or the window shrinks its scale): the pattern page, the mixer page, the open groove browser
// and the workbench over a new kit, each frame's tick and everything it asked the window to
// paint; the frame's audio is rendered outside the timing.
#include "../tests/support/MarkedRegions.h"
#include "../tests/support/MessageLoop.h"
#include "../tests/ui/editor/EditorRig.h"
#include "core/AppSettings.h"
#include "core/LaneFactory.h"
#include <benchmark/benchmark.h>

// Last: Xlib's macros would clash with the names above.
#include "../tests/processor/vst3host/HostedWindow.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct StoppedWindow
{
    StoppedWindow()
    {
        // A window past its welcome tour, as it opens on every later start.
        auto settings = AppSettings::load();
        settings.onboarding = "done";
        settings.save();
        rig.restart();
        rig.loadFirstKit();
        auto& pattern = fieldsOf (rig.p()).pattern;
        while ((int) pattern.lanes.size() < patternlimit::maxLanes)
            pattern.lanes.push_back (makeLane ((Role) (pattern.lanes.size() % 12)));
        rig.p().patternChanged();
        rig.ed().setBounds (0, 0, 1100, 668);
        rig.ed().addToDesktop (0);
        rig.ed().setVisible (true);
        for (int i = 0; i < 120; ++i)
            tick();
    }
    void tick()
    {
        rig.tick (16.0);
        if (auto* peer = rig.ed().getPeer())
            peer->performAnyPendingRepaintsNow();
    }
    hosttest::QuietXErrors quietDisplay;
    test::EditorRig rig;
};

void stoppedTick (benchmark::State& state)
{
    StoppedWindow window;
    for (auto _ : state)
        window.tick();
    state.SetLabel ("the editor's tick alone; 12 lanes, stopped, nothing changing; warm caches");
}
BENCHMARK (stoppedTick)->Unit (benchmark::kMicrosecond);

void stoppedTickCold (benchmark::State& state)
{
    StoppedWindow window;
    std::vector<std::uint8_t> other (96u << 20);
    std::uint8_t sum = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (size_t i = 0; i < other.size(); i += 64)
            sum = (std::uint8_t) (sum + ++other[i]);
        state.ResumeTiming();
        window.tick();
    }
    benchmark::DoNotOptimize (sum);
    state.SetLabel ("the editor's tick alone; 12 lanes, stopped, nothing changing; each tick after 96 MB of other data");
}
BENCHMARK (stoppedTickCold)->Unit (benchmark::kMicrosecond);

// A window around the editor at its scale, as the standalone's: each frame's tick, then the
// rectangles it asked for cleared and painted in a picture of their bounds, as JUCE's window on
// Linux paints them (the display's own copy aside). A busy loop plays on the page or panel
// asked for.
struct PlayingWindow
{
    enum Shown
    {
        patternPage,
        mixerPage,
        grooveBrowser,
        workbench
    };
    explicit PlayingWindow (Shown shown)
    {
        auto& ed = stopped.rig.ed();
        stopped.rig.ed().removeFromDesktop();
        window.setBounds (ed.getBoundsInParent().withZeroOrigin());
        window.addAndMakeVisible (ed);
        window.addToDesktop (0);
        window.setVisible (true);
        window.setCachedComponentImage (asked);
        pixels = juce::Image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
        // As the standalone plays on its silent device where bench/window-cost runs it.
        ed.chromeSection().transportBarComponent().setAudioOutputMissing (true, true);
        // A busy loop where the window's roll would give another each run: every lane hit on
        // every other step, the lanes in turn.
        auto& pattern = fieldsOf (stopped.rig.p()).pattern;
        for (size_t i = 0; i < pattern.lanes.size(); ++i)
        {
            auto& lane = pattern.lanes[i];
            lane.steps = {};
            for (size_t step = i % 2; step < 16; step += 2)
            {
                Hit hit;
                hit.v = 0.4f + 0.04f * (float) (step % 14);
                lane.steps[step] = { hit };
            }
        }
        stopped.rig.p().patternChanged();
        if (! fieldsOf (stopped.rig.p()).playRequest.load())
            ed.chromeSection().togglePlay();
        if (shown == mixerPage)
        {
            ed.setPage (editor::Page::mixer);
            // The slide's clock runs on the display, which the frames here do not drive.
            const_cast<PageTransition&> (ed.transition()).finish();
        }
        else if (shown == grooveBrowser)
        {
            ed.setPanel (editor::Panel::grooves);
            ed.librarySection().grooveBrowser().finishAnimations();
        }
        else if (shown == workbench)
        {
            ed.workbenchSection().startBuiltKit();
            // The panel's and the page's motion run on the display's refresh, on the message loop.
            testsupport::runMessageLoopUntil ([] { return false; }, 1500);
        }
        for (int i = 0; i < 120; ++i)
        {
            play();
            frame();
        }
    }
    ~PlayingWindow()
    {
        window.setCachedComponentImage (nullptr);
        window.removeChildComponent (&stopped.rig.ed());
    }
    // A 60 Hz frame's audio.
    void play()
    {
        for (due += 800; due >= 480; due -= 480)
            stopped.rig.block();
    }
    void frame()
    {
        asked->clear();
        stopped.rig.tick (16.0);
        auto regions = asked->marked;
        regions.clipTo (window.getLocalBounds());
        const auto area = regions.getBounds();
        if (area.isEmpty())
            return;
        regions.offsetAll (-area.getX(), -area.getY());
        for (const auto& r : regions)
        {
            pixels.clear (r);
            painted += r.getWidth() * r.getHeight();
        }
        juce::LowLevelGraphicsSoftwareRenderer context (pixels, -area.getPosition(), regions);
        juce::Graphics g (context);
        window.paintEntireComponent (g, true);
    }
    StoppedWindow stopped;
    juce::Component window;
    test::MarkedRegions* asked = new test::MarkedRegions(); // the window owns it
    juce::Image pixels;
    int due = 0;
    double painted = 0.0;
};

void playingFrame (benchmark::State& state)
{
    static const char* const labels[] { "the pattern page", "the mixer page", "the groove browser",
                                        "the workbench over a new kit" };
    const auto shown = (PlayingWindow::Shown) state.range (0);
    PlayingWindow window (shown);
    window.painted = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        window.play();
        state.ResumeTiming();
        window.frame();
    }
    state.counters["playing"] = fieldsOf (window.stopped.rig.p()).clock.displayPlaying.load() ? 1.0 : 0.0;
    state.counters["px_per_frame"] = window.painted / (double) std::max<benchmark::IterationCount> (state.iterations(), 1);
    state.SetLabel (std::string ("a playing frame's tick and paint; 12 lanes, scale 1.5, ") + labels[(int) shown]);
}
BENCHMARK (playingFrame)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
