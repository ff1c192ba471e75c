#pragma once
// Runs a reader that nobody here wrote (sndfile-info, soxi, unzip, Python's mido) on a file the
// program made. The tools are installed by scripts/setup, so a missing one fails the test.
#include <juce_core/juce_core.h>

namespace dusker::testsupport
{
struct ToolRun
{
    bool started = false;
    unsigned exitCode = 1;
    juce::String output;
};

// The tool's full path on the search path, or empty.
juce::File findTool (const juce::String& name);
enum class ToolOutput { printedAndErrors, printedOnly };
// Runs the program (a name on the search path or a path) with the arguments; what it printed,
// with its errors unless asked for what it printed alone.
ToolRun runTool (const juce::String& program, const juce::StringArray& arguments,
                 ToolOutput kept = ToolOutput::printedAndErrors);
// Runs Debian's Python 3 on the script text with the arguments.
ToolRun runPython (const juce::String& script, const juce::StringArray& arguments);
// Writes a 0.2 s sine of hz with sox in the given format arguments (for example "-b", "24"),
// making the folder; a failure fails the calling test.
void writeSoxTone (const juce::File& file, const juce::StringArray& format, const juce::String& hz);
} // namespace dusker::testsupport
