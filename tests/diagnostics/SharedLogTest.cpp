/*
 * Starts three child processes that append to one log file at the same time, then reads the file
 * back and checks every line. The children hold back until the go file appears, which the parent
 * creates after starting them, and the parent reads the log once each child has exited. Two maps
 * keyed by tag carry the check: one counts the next expected line number, the other keeps the
 * process id first seen.
 */
#include <gtest/gtest.h>
#include "LogLines.h"
#include "TempDataRoot.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/SystemCalls.h"
#include <map>

using namespace dusker;

TEST (SharedLog, ProcessesAppendingAtOnceKeepEveryLineWhole)
{
    // Every plug-in instance and the standalone program append to one file without a lock
    // between them; no line may be cut, merged or overwritten.
    test::TempDataRoot root;
    const auto file = root.root().getChildFile ("diagnostics.log");
    constexpr int linesEach = 200; // below the trimming limit in all
    const juce::StringArray tags { "first", "second", "third" };

    const auto go = root.root().getChildFile ("go");
    juce::OwnedArray<juce::ChildProcess> children;
    for (const auto& tag : tags)
    {
        auto* child = children.add (new juce::ChildProcess());
        ASSERT_TRUE (child->start (juce::StringArray { TOLVA_LOG_WRITER_PROBE, file.getFullPathName(), tag, juce::String (linesEach), go.getFullPathName() }, 0));
    }
    // Gives the children time to reach their wait for the go file. One that starts later still
    // writes its lines; it merely overlaps less.
    juce::Thread::sleep (100);
    ASSERT_TRUE (go.create().wasOk());
    for (auto* child : children)
    {
        ASSERT_TRUE (child->waitForProcessToFinish (30000));
        EXPECT_EQ (child->getExitCode(), 0u);
    }

    std::map<juce::String, int> nextOfTag;
    std::map<juce::String, int> pidOfTag;
    const auto payload = juce::String::repeatedString ("x", 30);
    const auto lines = test::logLines (file);
    for (const auto& line : lines)
    {
        const auto parsed = test::parseLogLine (line);
        ASSERT_TRUE (parsed.has_value()) << line;
        const auto tag = parsed->text.upToFirstOccurrenceOf (" ", false, false);
        ASSERT_TRUE (tags.contains (tag)) << line;
        EXPECT_EQ (parsed->text, tag + " " + juce::String (nextOfTag[tag]++) + " " + payload);
        if (pidOfTag.count (tag) == 0)
            pidOfTag[tag] = parsed->pid;
        EXPECT_EQ (parsed->pid, pidOfTag[tag]);
    }
    EXPECT_EQ (lines.size(), linesEach * tags.size());
    for (const auto& tag : tags)
        EXPECT_EQ (nextOfTag[tag], linesEach) << tag;

    // Each process carries its own id.
    ASSERT_EQ (pidOfTag.size(), 3u);
    EXPECT_NE (pidOfTag["first"], pidOfTag["second"]);
    EXPECT_NE (pidOfTag["second"], pidOfTag["third"]);
    EXPECT_NE (pidOfTag["first"], pidOfTag["third"]);
    for (const auto& [tag, pid] : pidOfTag)
        EXPECT_NE (pid, diagnostics::currentProcessId()) << tag;
}
