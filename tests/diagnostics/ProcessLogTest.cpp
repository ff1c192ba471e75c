/*
 * Runs real processors against the process-wide log and checks which lines arrive and in what
 * order. One temporary root serves the whole suite, so the log file is shared and grows from test
 * to test. A processor's steps are breadcrumbs that reach the file at its teardown, so the tests
 * read the log after the processors are gone.
 */
#include <gtest/gtest.h>
#include "LogLines.h"
#include "TempDataRoot.h"
#include "diagnostics/CrashWatch.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/SystemCalls.h"
#include "processor/DuskerProcessor.h"

using namespace dusker;
using diagnostics::DiagnosticsLog;

namespace
{
// The process-wide log picks its file once, on first use: every test that reaches it lives in
// this suite, under one temporary data root.
class ProcessLogTest : public ::testing::Test
{
protected:
    // Made once for the suite and before any test can ask for the log. A new root for each test
    // would leave the log pointing into a folder that is gone.
    static void SetUpTestSuite() { root = new test::TempDataRoot(); }
    static void TearDownTestSuite()
    {
        delete root;
        root = nullptr;
    }

    // The texts of the log's timed lines.
    static juce::StringArray texts()
    {
        // Lines of another form are skipped, so positions in the result are not line numbers of
        // the file.
        juce::StringArray result;
        for (const auto& line : test::logLines (DiagnosticsLog::instance().file()))
            if (const auto parsed = test::parseLogLine (line))
                result.add (parsed->text);
        return result;
    }

    static test::TempDataRoot* root;
};

test::TempDataRoot* ProcessLogTest::root = nullptr;
} // namespace

TEST_F (ProcessLogTest, TheLogLivesInTheSupportFolder)
{
    auto& log = DiagnosticsLog::instance();
    EXPECT_EQ (&log, &DiagnosticsLog::instance());
    EXPECT_TRUE (log.isUsable());
    EXPECT_EQ (log.file(), root->supportFolder().getChildFile ("diagnostics.log"));
}

TEST_F (ProcessLogTest, TheProcessorsStepsReachTheLogBeforeItsTeardown)
{
    // Declared outside the block because the state's size is known only while the processor lives,
    // but the log is checked after it is destroyed.
    juce::String handed;
    {
        DuskerProcessor p;
        ASSERT_TRUE (diagnostics::CrashWatch::shared()->isActive());
        p.setRateAndBufferSizeDetails (48000.0, 512);
        p.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), 512);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        p.releaseResources();
        juce::MemoryBlock state;
        p.getStateInformation (state);
        p.setStateInformation (state.getData(), (int) state.getSize());
        // Breadcrumb numbers are printed with three decimals, hence the fixed ending after a whole
        // number of bytes.
        handed = "session handed in, bytes a=" + juce::String (state.getSize()) + ".000";
    } // the only instance: its teardown drains the breadcrumbs

    const auto all = texts();
    const int prepared = all.indexOf ("prepareToPlay a=48000.000 b=512.000");
    const int released = all.indexOf ("releaseResources");
    const int teardown = all.indexOf ("SESSION TEARDOWN");
    // Only this index is compared with 0: the others are required to be larger, which also rules
    // out the -1 of a missing line.
    ASSERT_GE (prepared, 0) << all.joinIntoString ("\n");
    EXPECT_GT (released, prepared);
    EXPECT_GT (teardown, released);
    const int handedIn = all.indexOf (handed);
    EXPECT_GT (handedIn, released) << all.joinIntoString ("\n");
    EXPECT_GE (all.indexOf ("session opened (from the host)"), 0); // written at once, before the drain
    EXPECT_GT (teardown, handedIn);
}

TEST_F (ProcessLogTest, TwoHoldersOfTheCrashWatchOpenOnceTearDownTwiceAndCloseOnce)
{
    const auto file = DiagnosticsLog::instance().file();
    // Earlier tests may have left lines in the shared file, so only those after this count are
    // examined.
    const int before = test::logLines (file).size();
    {
        auto first = std::make_unique<DuskerProcessor>();
        auto second = std::make_unique<DuskerProcessor>();
        // The second processor still holds the watch, so this writes a teardown but no close; the
        // close follows the second teardown.
        first.reset();
        second.reset();
    }
    juce::StringArray markers;
    const auto lines = test::logLines (file);
    // Details follow a marker after two blanks, so cutting there turns the opening line into plain
    // SESSION OPEN.
    for (int i = before; i < lines.size(); ++i)
        if (const auto parsed = test::parseLogLine (lines[i]); parsed && parsed->text.startsWith ("SESSION "))
            markers.add (parsed->text.upToFirstOccurrenceOf ("  ", false, false));
    EXPECT_EQ (markers.joinIntoString (","), "SESSION OPEN,SESSION TEARDOWN,SESSION TEARDOWN,SESSION CLOSE");
}
