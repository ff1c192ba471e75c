/*
 * Reads a log file back as lines and takes a timed line apart by pattern.
 */
#include "LogLines.h"
#include <regex>

namespace dusker::test
{
juce::StringArray logLines (const juce::File& file)
{
    auto lines = juce::StringArray::fromTokens (file.loadFileAsString(), "\n", {});
    // A closing line feed leaves one empty token at the end; only that goes, so blank lines in
    // between still count.
    if (! lines.isEmpty() && lines[lines.size() - 1].isEmpty())
        lines.remove (lines.size() - 1);
    return lines;
}

std::optional<LogLine> parseLogLine (const juce::String& line)
{
    // Static, so the pattern is compiled only once.
    static const std::regex form (R"(^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}(?:Z|[+-]\d{2}:\d{2}))  \[pid (\d+)\]  (.*)$)");
    const std::string text = line.toStdString();
    std::smatch m;
    if (! std::regex_match (text, m, form))
        return std::nullopt;
    return LogLine { juce::String (m[1].str()), std::stoi (m[2].str()), juce::String::fromUTF8 (m[3].str().c_str()) };
}
} // namespace dusker::test
