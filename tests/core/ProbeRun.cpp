#include "ProbeRun.h"
#include "ScopedEnvironment.h"

namespace dusker::test
{
ProbeRun runCoreProbe (const juce::StringArray& arguments)
{
    juce::StringArray command { TOLVA_CORE_PROBE };
    command.addArray (arguments);

    // The probes leave parked threads running on purpose; the leak check's stop-the-world at
    // exit can deadlock against them, so it is off in the child (the parent keeps its own).
    const auto asanOptions = juce::SystemStats::getEnvironmentVariable ("ASAN_OPTIONS", {});
    const ScopedEnvironment noLeakCheck ("ASAN_OPTIONS",
                                         (asanOptions.isEmpty() ? juce::String() : asanOptions + ":")
                                             + "detect_leaks=0");

    ProbeRun run;
    juce::ChildProcess child;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    if (! child.start (command, juce::ChildProcess::wantStdOut))
        return run;
    run.output = child.readAllProcessOutput();
    const auto finished = child.waitForProcessToFinish (30000);
    run.elapsedMilliseconds = juce::Time::getMillisecondCounterHiRes() - start;
    run.exitCode = static_cast<int> (child.getExitCode());

    // JUCE gives exit code 0 for a child killed by a signal, so the end line is what tells.
    const juce::String endLine ("probe ended\n");
    run.completed = finished && run.output.endsWith (endLine);
    if (run.completed)
        run.output = run.output.dropLastCharacters (endLine.length());
    return run;
}
} // namespace dusker::test
