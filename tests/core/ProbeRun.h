#pragma once
// Runs the core tests' child program (tolva_core_probe) with arguments and collects what it printed.
#include <juce_core/juce_core.h>

namespace dusker::test
{
struct ProbeRun
{
    bool completed = false; // the probe ran to its normal end (not killed, not crashed at exit)
    int exitCode = -1;
    juce::String output;    // what it printed, without its end line
    double elapsedMilliseconds = 0.0;
};

ProbeRun runCoreProbe (const juce::StringArray& arguments);
} // namespace dusker::test
