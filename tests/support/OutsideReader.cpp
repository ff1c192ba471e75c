#include "OutsideReader.h"
#include <gtest/gtest.h>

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

void writeSoxTone (const juce::File& file, const juce::StringArray& format, const juce::String& hz)
{
    file.getParentDirectory().createDirectory();
    juce::StringArray args { "-n" };
    args.addArray (format);
    args.addArray ({ file.getFullPathName(), "synth", "0.2", "sine", hz });
    const auto run = runTool ("sox", args);
    ASSERT_EQ (run.exitCode, 0u) << run.output;
}
} // namespace dusker::testsupport
