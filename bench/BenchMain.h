#pragma once
// The main of a benchmark that builds processors or components: JUCE's message manager lives
// for the whole run.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::bench
{
inline int runWithJuce (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
} // namespace dusker::bench
