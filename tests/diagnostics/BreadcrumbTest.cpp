/*
 * Drives the breadcrumb ring of DiagnosticsLog: breadcrumb() records a label with up to four
 * numbers, and drainBreadcrumbs() turns what is pending into lines of the log file. The tests read
 * that file back and compare texts, times and numbers with what was recorded. The ring keeps 128
 * entries, and those overwritten before a drain got to them must appear as a number in a lost or
 * lapped line. The tests with running writers therefore add printed and counted breadcrumbs and
 * expect the number recorded.
 */
#include <gtest/gtest.h>
#include "LogLines.h"
#include "TempDataRoot.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/SystemCalls.h"
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using namespace dusker;
using diagnostics::DiagnosticsLog;

namespace
{
class BreadcrumbTest : public ::testing::Test
{
protected:
    // The texts of the lines added since the last call; untimed lines as they are.
    juce::StringArray newTexts()
    {
        // The whole file is read each time and the first lines, as many as seen, are skipped. This
        // works while the file only grows, so the test that deletes it between drains reads the
        // lines itself.
        const auto all = test::logLines (file);
        juce::StringArray texts;
        for (int i = seen; i < all.size(); ++i)
        {
            const auto parsed = test::parseLogLine (all[i]);
            texts.add (parsed ? parsed->text : all[i]);
        }
        seen = all.size();
        return texts;
    }

    // The order matters: each member is built from the one before, and the log is destroyed before
    // the folder its file lies in.
    test::TempDataRoot root;
    juce::File file = root.root().getChildFile ("diagnostics.log");
    DiagnosticsLog log { file };
    int seen = 0;
};

// "step a=<n>.000" → n, else -1.
int stepNumber (const juce::String& text)
{
    if (! text.startsWith ("step a="))
        return -1;
    // Reading stops at the decimal point, so "step a=73.000 b=-73.000" gives 73. Callers number
    // from 1, because a zero is left out of the line and would come back as -1.
    return text.fromFirstOccurrenceOf ("a=", false, false).getIntValue();
}
} // namespace

TEST_F (BreadcrumbTest, ValuesThatAreNotZeroFollowTheLabel)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double a, b, c, d;
        const char* expected;
    };
    // A zero is left out, but the other values keep their letters, as b and d do in the third row.
    // NaN is not equal to zero and is printed. Three decimals are kept, so 0.0012345 reads 0.001,
    // and 1.0e20 is written out in full.
    const Case cases[] = {
        { 48000.0, 512.0, 0.0, 0.0, "prepareToPlay a=48000.000 b=512.000" },
        { 0.0, 0.0, 0.0, 0.0, "prepareToPlay" },
        { 0.0, nan, 0.0, -1.5, "prepareToPlay b=nan d=-1.500" },
        { 1.0e20, 0.0, 0.0012345, 0.0, "prepareToPlay a=100000000000000000000.000 c=0.001" },
    };
    for (const auto& c : cases)
        log.breadcrumb ("prepareToPlay", c.a, c.b, c.c, c.d);
    log.breadcrumb (nullptr, 1.0); // consumed without a line
    log.breadcrumb ("releaseResources");
    log.drainBreadcrumbs();

    const auto texts = newTexts();
    // Four rows and releaseResources; the breadcrumb without a label adds no line.
    ASSERT_EQ (texts.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (texts[i], cases[i].expected);
    EXPECT_EQ (texts[4], "releaseResources");

    log.drainBreadcrumbs(); // nothing pending: nothing written again
    EXPECT_TRUE (newTexts().isEmpty());
}

TEST_F (BreadcrumbTest, ALineTellsWhenItsBreadcrumbWasRecordedNotDrained)
{
    log.breadcrumb ("first");
    // This counter measures the true gap between the two breadcrumbs, as a sleep may last longer
    // than asked.
    const auto firstAt = juce::Time::getMillisecondCounterHiRes();
    juce::Thread::sleep (300);
    log.breadcrumb ("second");
    const auto secondAt = juce::Time::getMillisecondCounterHiRes();
    juce::Thread::sleep (300);
    const auto drainedAt = juce::Time::getCurrentTime();
    log.drainBreadcrumbs();

    const auto all = test::logLines (file);
    ASSERT_EQ (all.size(), 2);
    const auto first = juce::Time::fromISO8601 (test::parseLogLine (all[0])->time);
    const auto second = juce::Time::fromISO8601 (test::parseLogLine (all[1])->time);
    // Lines stamped at the drain would lie about 0 ms apart instead of about 300.
    EXPECT_NEAR ((double) (second - first).inMilliseconds(), secondAt - firstAt, 25.0);
    // The second breadcrumb was followed by a sleep of 300 ms; 10 ms are left for differences
    // between the clocks.
    EXPECT_GE ((drainedAt - second).inMilliseconds(), 290);
    EXPECT_EQ (test::parseLogLine (all[0])->pid, diagnostics::currentProcessId());
}

TEST_F (BreadcrumbTest, AFullRingKeepsTheNewestAndCountsTheLost)
{
    for (int i = 1; i <= 200; ++i)
        log.breadcrumb ("step", i);
    log.drainBreadcrumbs();

    auto texts = newTexts();
    ASSERT_EQ (texts.size(), 129);
    EXPECT_EQ (texts[0], "[72 breadcrumb(s) lost - ring wrapped before drain]");
    for (int i = 1; i < texts.size(); ++i)
        EXPECT_EQ (stepNumber (texts[i]), 72 + i) << texts[i];

    // The ring carries on from where the drain left it.
    log.breadcrumb ("step", 201);
    log.drainBreadcrumbs();
    texts = newTexts();
    // One line only: neither the drained entries nor the earlier loss is reported a second time.
    ASSERT_EQ (texts.size(), 1);
    EXPECT_EQ (stepNumber (texts[0]), 201);
}

TEST_F (BreadcrumbTest, BreadcrumbsFromAnotherThreadAppearWithTheirNumbers)
{
    std::thread other ([this]
    {
        for (int i = 1; i <= 100; ++i)
            log.breadcrumb ("step", i);
    });
    // Joined before the drain, so all 100 are recorded by then; they fit in the ring and none may
    // be lost.
    other.join();
    log.drainBreadcrumbs();

    const auto texts = newTexts();
    ASSERT_EQ (texts.size(), 100);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ (stepNumber (texts[i]), i + 1) << texts[i];
}

TEST_F (BreadcrumbTest, DrainsDuringAStormOfBreadcrumbsAccountForEveryOne)
{
    // Every breadcrumb ends up as its own line, in order, or counted in a lost or lapped line;
    // none is printed twice or with another breadcrumb's numbers.
    constexpr int total = 200000;
    std::atomic<bool> done { false };
    std::thread other ([&]
    {
        // The second value mirrors the first, so a line put together from two breadcrumbs would
        // show.
        for (int i = 1; i <= total; ++i)
            log.breadcrumb ("step", i, -i);
        done = true;
    });
    int printed = 0, counted = 0, last = 0;
    // Each drain's lines are taken out of the file at once, before trimming could drop any.
    const auto drainAndCount = [&]
    {
        log.drainBreadcrumbs();
        for (const auto& line : test::logLines (file))
        {
            const auto parsed = test::parseLogLine (line);
            const auto text = parsed ? parsed->text : line;
            if (const int n = stepNumber (text); n > 0)
            {
                // Strictly rising numbers rule out both a repeated line and a wrong order; gaps
                // are allowed, since lost breadcrumbs leave them.
                EXPECT_GT (n, last);
                EXPECT_EQ (text, "step a=" + juce::String (n) + ".000 b=-" + juce::String (n) + ".000");
                last = n;
                ++printed;
            }
            else if (text.startsWith ("[") && text.endsWith (" breadcrumb(s) lost - ring wrapped before drain]"))
                counted += text.substring (1).getIntValue();
            else if (text.startsWith ("[breadcrumb ring lapped during drain - ") && text.endsWith (" event(s) discarded]"))
                counted += text.fromFirstOccurrenceOf (" - ", false, false).getIntValue();
            else
                ADD_FAILURE() << text;
        }
        // Without this the next round would read the same lines again and count them twice.
        file.deleteFile();
    };
    while (! done)
    {
        drainAndCount();
        std::this_thread::yield();
    }
    other.join();
    // The writer may have recorded more after the loop's last drain began. Once it is joined
    // nothing can be added, so this drain completes the sum.
    drainAndCount();

    EXPECT_GT (printed, 0);
    EXPECT_EQ (printed + counted, total);
    EXPECT_EQ (last, total); // the last drain saw the newest
}

TEST (RingThreads, FourWritersNeverHandOutAHalfWrittenBreadcrumb)
{
    // Writers lap the ring while the drain copies it: every printed breadcrumb must carry the
    // four values one writer stored together.
    test::TempDataRoot root;
    const auto file = root.root().getChildFile ("diagnostics.log");
    DiagnosticsLog log { file };
    constexpr int writers = 4, each = 30000;
    std::atomic<int> running { writers };
    std::vector<std::thread> threads;
    // w is captured by value, since the loop changes it while the threads already run.
    for (int w = 1; w <= writers; ++w)
        threads.emplace_back ([&log, &running, w]
        {
            // The third value is made from the first two: w = 2 and k = 5 give 2000005. As k stays
            // below a million, each pair has its own value, and doubles hold it exactly. None of
            // the four is zero, so all appear in the line.
            for (int k = 1; k <= each; ++k)
                log.breadcrumb ("w", w, k, w * 1.0e6 + k, -k);
            --running;
        });

    int printed = 0, counted = 0;
    const auto drainAndCheck = [&]
    {
        log.drainBreadcrumbs();
        for (const auto& line : test::logLines (file))
        {
            const auto parsed = test::parseLogLine (line);
            const auto text = parsed ? parsed->text : line;
            if (text.startsWith ("w a="))
            {
                // Takes the text behind the letter; the number ends at the next blank.
                const auto value = [&text] (const char* name) { return text.fromFirstOccurrenceOf (name, false, false).getDoubleValue(); };
                const double a = value (" a="), b = value (" b="), c = value (" c="), d = value (" d=");
                // The order of lines is not checked here, because the four writers interleave
                // freely.
                EXPECT_EQ (c, a * 1.0e6 + b) << text;
                EXPECT_EQ (d, -b) << text;
                ++printed;
            }
            else if (text.endsWith (" breadcrumb(s) lost - ring wrapped before drain]"))
                counted += text.substring (1).getIntValue();
            else if (text.startsWith ("[breadcrumb ring lapped during drain - "))
                counted += text.fromFirstOccurrenceOf (" - ", false, false).getIntValue();
            else
                ADD_FAILURE() << text;
        }
        file.deleteFile();
    };
    while (running > 0)
        drainAndCheck();
    for (auto& t : threads)
        t.join();
    drainAndCheck();
    EXPECT_GT (printed, 0);
    // 4 writers with 30000 each: printed and counted must come to 120000.
    EXPECT_EQ (printed + counted, writers * each);
}
