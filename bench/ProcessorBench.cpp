// Costs of the edit path on the message thread: building and publishing a snapshot, a whole
// commit of a hit edit, and an undo push with the history full.
#include <benchmark/benchmark.h>
#include "processor/DuskerProcessor.h"
#include "processor/LaneFactory.h"
#include "processor/SnapshotBuild.h"
#include <juce_gui_basics/juce_gui_basics.h>

using namespace dusker;

namespace
{
// A full rack: twelve lanes over four bars with a hit on every other step.
void fill (PatternModel& pattern)
{
    pattern.lanes.clear();
    for (int i = 0; i < 12; ++i)
    {
        auto lane = makeLane (static_cast<Role> (i));
        for (int s = 0; s < 64; s += 2)
            lane.steps[(size_t) s].push_back (Hit {});
        pattern.lanes.push_back (std::move (lane));
    }
    pattern.bars = 4;
}

void snapshotBuildAndPublish (benchmark::State& state)
{
    PatternModel pattern;
    fill (pattern);
    auto handover = std::make_unique<SnapshotHandover>();
    for (auto _ : state)
    {
        buildEngineSnapshot (pattern, handover->writeTarget(), 0);
        benchmark::DoNotOptimize (handover->publish());
    }
}
BENCHMARK (snapshotBuildAndPublish);

void patternChangedWithoutReload (benchmark::State& state)
{
    DuskerProcessor p;
    fill (p.pattern);
    p.patternChanged();
    int step = 1;
    for (auto _ : state)
    {
        auto& hits = p.pattern.lanes[0].steps[(size_t) step];
        if (hits.empty())
            hits.push_back (Hit {});
        else
            hits.clear();
        step = (step + 2) % 64;
        p.patternChanged();
    }
}
BENCHMARK (patternChangedWithoutReload);

void undoPushWithFullHistory (benchmark::State& state)
{
    DuskerProcessor p;
    fill (p.pattern);
    for (int i = 0; i <= maxUndoSteps; ++i)
    {
        p.rollNumber = i + 2;
        p.pushUndoStep();
    }
    int n = 0;
    for (auto _ : state)
    {
        p.rollNumber = 1000 + (n++ % 2);
        p.pushUndoStep();
    }
    state.counters["steps"] = p.undoHistory.undoCount();
}
BENCHMARK (undoPushWithFullHistory);
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
