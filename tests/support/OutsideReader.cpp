#include "OutsideReader.h"

namespace dusker::testsupport
{
juce::File findTool (const juce::String& name)
{
    for (const auto& dir : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
    {
        const auto candidate = juce::File (dir).getChildFile (name);
        if (candidate.existsAsFile())
            return candidate;
    }
    return {};
}

ToolRun runTool (const juce::String& program, const juce::StringArray& arguments)
{
    ToolRun run;
    const auto path = juce::File::isAbsolutePath (program) ? juce::File (program) : findTool (program);
    if (! path.existsAsFile())
    {
        run.output = program + " is not installed (scripts/setup installs it)";
        return run;
    }
    juce::StringArray command { path.getFullPathName() };
    command.addArray (arguments);
    juce::ChildProcess child;
    run.started = child.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    if (! run.started)
        return run;
    run.output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    run.exitCode = child.getExitCode();
    return run;
}

ToolRun runPython (const juce::String& script, const juce::StringArray& arguments)
{
    juce::StringArray args { "-c", script };
    args.addArray (arguments);
    return runTool ("/usr/bin/python3", args);
}
} // namespace dusker::testsupport
