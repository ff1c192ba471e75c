#include "ProbeRun.h"

namespace dusker::test
{
ProbeRun runCoreProbe (const juce::StringArray& arguments)
{
    juce::StringArray command { TOLVA_CORE_PROBE };
    command.addArray (arguments);

    ProbeRun run;
    juce::ChildProcess child;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    if (! child.start (command, juce::ChildProcess::wantStdOut))
        return run;
    run.output = child.readAllProcessOutput();
    run.finished = child.waitForProcessToFinish (30000);
    run.elapsedMilliseconds = juce::Time::getMillisecondCounterHiRes() - start;
    run.exitCode = static_cast<int> (child.getExitCode());
    return run;
}
} // namespace dusker::test
