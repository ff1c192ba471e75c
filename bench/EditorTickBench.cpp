// One call of the editor's 60 Hz tick, with the repaints it leaves pending, while the loop is
// stopped and nothing changes, on a real processor with the first kit on 12 lanes, in a window
// of its own on the display (run it under a display). This is the editor's own work only:
// about a hundredth of what the stopped window costs the running program, where the message
// loop's wake-ups, JUCE's timer thread hand-overs and the X connection's traffic make up the
// rest; bench/window-cost reads that whole cost from the standalone. The cold case runs each
// tick after the caches were filled with other data, as a tick finds them after the thread
// slept for a frame.
#include "../tests/ui/editor/EditorRig.h"
#include "core/AppSettings.h"
#include "core/LaneFactory.h"
#include <benchmark/benchmark.h>

// Last: Xlib's macros would clash with the names above.
#include "../tests/processor/vst3host/HostedWindow.h"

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
        auto& pattern = rig.p().pattern;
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
} // namespace

BENCHMARK_MAIN();
