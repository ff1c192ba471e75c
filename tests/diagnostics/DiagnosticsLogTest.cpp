/*
 * Writes through real logs in a temporary folder and reads the files back, checking the form of a
 * line, the order of session markers and breadcrumbs, logs that have no place to write, and
 * trimming by size. A plain write reaches the file at once, while breadcrumbs wait until a session
 * marker or a drain writes them out. The sizes are counted in bytes, so the trimming tests build
 * files of an exact length.
 */
#include <gtest/gtest.h>
#include "LogLines.h"
#include "ScopedEnvironment.h"
#include "TempDataRoot.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/SystemCalls.h"
#include <ctime>

using namespace dusker;
using diagnostics::DiagnosticsLog;

namespace
{
// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and no
// log file.
class DiagnosticsLogTest : public ::testing::Test
{
protected:
    juce::StringArray lines() const { return test::logLines (file); }

    // The order of these members matters: the file path comes from the root and the log from the
    // file. They are destroyed in reverse, so the log goes before its folder.
    test::TempDataRoot root;
    juce::File file = root.root().getChildFile ("diagnostics.log");
    DiagnosticsLog log { file };
};

// Sets the local time zone for the life of the object.
class ScopedTimeZone
{
public:
    // TZ is changed in the initialiser, before tzset reads it; the C library keeps the zone it has
    // read until it is told to look again.
    explicit ScopedTimeZone (const juce::String& zone) : tz ("TZ", zone) { tzset(); }
    ~ScopedTimeZone() { tzset(); }

private:
    test::ScopedEnvironment tz;
};

// Fills the file to exactly the given size: whole lines as long as they fit, then a line of f as
// padding. With 250 bytes and a line of 101, two lines take 204, and 45 letters with a line feed
// make up the remaining 46.
void fillWithLines (const juce::File& file, const juce::String& line, juce::int64 bytes)
{
    juce::String text;
    while (text.getNumBytesAsUTF8() + line.getNumBytesAsUTF8() + 1 <= (size_t) bytes)
        text << line << "\n";
    text << juce::String::repeatedString ("f", (int) (bytes - (juce::int64) text.getNumBytesAsUTF8() - 1)) << "\n";
    // The line ending is passed explicitly because JUCE's default is a carriage return and line
    // feed, which would change the size.
    ASSERT_TRUE (file.replaceWithText (text, false, false, "\n"));
    ASSERT_EQ (file.getSize(), bytes);
}
} // namespace

TEST_F (DiagnosticsLogTest, LinesCarryTheLocalTimeTheProcessIdAndTheText)
{
    struct Case
    {
        const char* zone;
        const char* offset;
    };
    // POSIX zone strings count hours west of UTC as positive, so their sign is the reverse of the
    // offset in the log: -1:30 is written as +01:30. UTC itself is written as Z.
    const Case cases[] = { { "UTC0", "Z" }, { "<+0130>-1:30", "+01:30" }, { "<-03>3", "-03:00" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.zone);
        // Leaves exactly two lines for this pass. The log object outlives its file and has to
        // create it again on the next write.
        file.deleteFile();
        const ScopedTimeZone zone (c.zone);
        const auto before = juce::Time::getCurrentTime();
        log.write ("session opened");
        // The literal is split because a hex escape takes in every hex digit that follows:
        // unsplit, the d and e of "der" would become part of \xbc.
        log.write (juce::String::fromUTF8 ("kit \xe2\x80\x9c" "Br\xc3\xbc" "der\xe2\x80\x9d loaded"));

        const auto all = lines();
        ASSERT_EQ (all.size(), 2);
        const auto first = test::parseLogLine (all[0]);
        ASSERT_TRUE (first.has_value()) << all[0];
        EXPECT_TRUE (first->time.endsWith (c.offset)) << first->time;
        const auto written = juce::Time::fromISO8601 (first->time);
        // A wrong offset would move the parsed instant by half an hour or more, so two seconds of
        // tolerance still catch it.
        EXPECT_LE (std::abs ((written - before).inMilliseconds()), 2000) << first->time;
        EXPECT_EQ (first->pid, diagnostics::currentProcessId());
        EXPECT_EQ (first->text, "session opened");
        const auto second = test::parseLogLine (all[1]);
        ASSERT_TRUE (second.has_value()) << all[1];
        EXPECT_EQ (second->text, juce::String::fromUTF8 ("kit \xe2\x80\x9c" "Br\xc3\xbc" "der\xe2\x80\x9d loaded"));
    }

    // Plain UTF-8: no byte-order mark, single line feeds.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto* raw = static_cast<const char*> (bytes.getData());
    EXPECT_NE (raw[0], '\xef');
    EXPECT_EQ (raw[bytes.getSize() - 1], '\n');
    EXPECT_EQ (juce::String::fromUTF8 (raw, (int) bytes.getSize()).indexOfChar ('\r'), -1);
}

TEST_F (DiagnosticsLogTest, SessionMarkersFollowThePendingBreadcrumbs)
{
    log.sessionOpen ("Tolva 0.0.11 beta 14 | VST3 | Some Host | Linux | CPU");
    // Stays pending until the teardown marker, which has to write it out first. The two numbers
    // appear as a and b with three decimals; a breadcrumb without numbers is its bare name.
    log.breadcrumb ("prepareToPlay", 48000.0, 512.0);
    log.sessionTeardown();
    log.breadcrumb ("releaseResources");
    log.sessionClose();
    log.sessionNoted ("pid 8812 opened 2025-03-04T21:07:09.045+01:00");

    juce::StringArray texts;
    for (const auto& line : lines())
    {
        const auto parsed = test::parseLogLine (line);
        ASSERT_TRUE (parsed.has_value()) << line;
        texts.add (parsed->text);
    }
    const juce::StringArray expected { "SESSION OPEN  Tolva 0.0.11 beta 14 | VST3 | Some Host | Linux | CPU",
                                       "prepareToPlay a=48000.000 b=512.000",
                                       "SESSION TEARDOWN",
                                       "releaseResources",
                                       "SESSION CLOSE",
                                       "SESSION NOTED  pid 8812 opened 2025-03-04T21:07:09.045+01:00" };
    EXPECT_EQ (texts, expected);
}

TEST_F (DiagnosticsLogTest, WithoutAFileOrItsFolderNothingIsWritten)
{
    DiagnosticsLog none { juce::File() };
    EXPECT_FALSE (none.isUsable());
    EXPECT_TRUE (log.isUsable());

    // A folder that is gone: the lines are lost, and neither it nor the file is made.
    const auto missing = root.root().getChildFile ("gone").getChildFile ("diagnostics.log");
    DiagnosticsLog lost { missing };
    // Each kind of call is made on both logs, since none of them may create a file or fail loudly
    // when there is nowhere to write.
    for (auto* l : { &none, &lost })
    {
        l->write ("lost line");
        l->sessionOpen ("details");
        l->breadcrumb ("prepareToPlay", 44100.0, 64.0);
        l->drainBreadcrumbs();
        l->sessionTeardown();
        l->sessionClose();
    }
    EXPECT_FALSE (missing.getParentDirectory().exists());
    // The fixture's own log has been built but never written to, so building one creates no file
    // either.
    EXPECT_FALSE (file.exists());
}

TEST_F (DiagnosticsLogTest, TrimmingKeepsTheNewestWholeLinesUnderTheLimit)
{
    struct Case
    {
        const char* name;
        juce::String filler; // one line of the old content
    };
    const Case cases[] = {
        { "plain text", "older line " + juce::String::repeatedString ("o", 90) },
        // Three bytes a character: cutting by characters alone would keep too many bytes.
        { "multi-byte text", juce::String::fromUTF8 ("\xe2\x82\xac") + juce::String::repeatedString (juce::String::fromUTF8 ("\xe2\x82\xac"), 70) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // How long the next line is, learnt from a log of its own.
        const auto probe = root.root().getChildFile ("probe.log");
        // The second pass would otherwise find the line of the first still there and measure two
        // lines.
        probe.deleteFile();
        // The time and process id take the same width here as in the real log, so this length
        // holds for the next write there too.
        DiagnosticsLog { probe }.write ("the newest line");
        const auto lineBytes = probe.getSize();

        // A write that brings the file to exactly 65536 bytes leaves it as it is.
        fillWithLines (file, c.filler, DiagnosticsLog::trimAboveBytes - lineBytes);
        log.write ("the newest line");
        ASSERT_EQ (file.getSize(), DiagnosticsLog::trimAboveBytes);
        EXPECT_FALSE (file.loadFileAsString().startsWith ("[log truncated "));

        const auto before = file.loadFileAsString();
        // The file is exactly at the limit, so this line takes it over and causes the trim.
        log.write ("one more line");
        const auto text = file.loadFileAsString();
        const auto all = lines();
        ASSERT_GE (all.size(), 2);
        EXPECT_TRUE (all[0].startsWith ("[log truncated ") && all[0].endsWith ("]")) << all[0];
        // Removing the opening words and the closing bracket leaves only the ISO time.
        const auto truncatedAt = juce::Time::fromISO8601 (all[0].fromFirstOccurrenceOf ("[log truncated ", false, false).dropLastCharacters (1));
        EXPECT_LE (std::abs ((truncatedAt - juce::Time::getCurrentTime()).inMilliseconds()), 5000) << all[0];

        // The limit on kept bytes covers the old text and the new line, but not the truncation
        // line above them.
        const auto kept = text.fromFirstOccurrenceOf ("\n", false, false);
        EXPECT_LE (kept.getNumBytesAsUTF8(), (size_t) DiagnosticsLog::keptBytes);
        // Cutting in eighths can fall short of the limit by up to one eighth, and moving on to a
        // line start drops part of a line more. The longer filler is 71 × 3 + 1 = 214 bytes, so
        // 300 leaves room for that.
        EXPECT_GT (kept.getNumBytesAsUTF8(), (size_t) DiagnosticsLog::keptBytes * 7 / 8 - 300); // cut in eighths
        EXPECT_TRUE ((before + all[all.size() - 1] + "\n").endsWith (kept)); // the newest text, unchanged
        EXPECT_TRUE (before.contains ("\n" + all[1] + "\n"));                // starting at a line start
        EXPECT_EQ (test::parseLogLine (all[all.size() - 1])->text, "one more line");
        EXPECT_EQ (test::parseLogLine (all[all.size() - 2])->text, "the newest line");
    }
}

TEST_F (DiagnosticsLogTest, ATailWithoutLineFeedsIsKeptWholeAfterTheTruncationLine)
{
    // 70000 bytes are above the limit, and there is no line feed at which a cut could start.
    ASSERT_TRUE (test::writeTextFile (file, juce::String::repeatedString ("y", 70000)));
    log.breadcrumb (nullptr); // gives no line, but the drain still trims
    log.drainBreadcrumbs();

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("[log truncated "));
    // With no line start to move on to, the cut stays where it falls and the kept part fills the
    // limit exactly, at one byte a character.
    EXPECT_EQ (text.fromFirstOccurrenceOf ("]\n", false, false), juce::String::repeatedString ("y", DiagnosticsLog::keptBytes));
}
