#pragma once
// Reading a diagnostics log back in the tests: its lines, and the parts of a timed line.
#include <juce_core/juce_core.h>
#include <optional>

namespace dusker::test
{
struct LogLine
{
    juce::String time; // as written, with its UTC offset
    int pid = 0;
    juce::String text;
};

// The file's lines without their line feeds; a last line without one counts too.
juce::StringArray logLines (const juce::File& file);

// The parts of "<time>  [pid <n>]  <text>", or nothing when the line has another form.
std::optional<LogLine> parseLogLine (const juce::String& line);
} // namespace dusker::test
