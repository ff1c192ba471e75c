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
