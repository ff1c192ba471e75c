/*
 * Drives a LoopImport worker through real WAV files and checks what it delivers, and what it must
 * hold back. Each test writes files into a temporary folder, hooks the two callbacks to a Received
 * with listen, sends requests, and then runs the message loop until the expected delivery is
 * recorded. Audio can arrive before its reading, and the tests use that moment to cancel or
 * destroy the worker while the analysis is still running. Where nothing may arrive, the loop is
 * run for a while longer so that a late delivery would be caught.
 */
#include "analysis/LoopImport.h"
#include "core/WorkerParking.h"
#include "LoopFixtures.h"
#include "MessageLoop.h"
#include "TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

#include <limits>

using namespace dusker;
using namespace dusker::analysis;
using dusker::testsupport::runMessageLoopUntil;

namespace
{
// Renders at the default LoopSpec rate of 44100, which must match the rate passed to writeWav, or
// the file would play at another tempo. A failed write marks the test as failed but does not stop
// it.
juce::File writeLoop (const juce::File& folder, const juce::String& name, double bpm, int bars)
{
    test::LoopSpec spec;
    spec.bpm = bpm;
    spec.bars = bars;
    spec.channels = 2;
    const auto file = folder.getChildFile (name);
    EXPECT_TRUE (test::writeWav (file, test::renderLoop (spec).audio, 44100.0));
    return file;
}

chop::Options breakChops()
{
    chop::Options o;
    o.maxPerKind = 4;
    return o;
}

struct Received
{
    std::vector<LoopImport::Reading> readings;
    std::vector<std::shared_ptr<const LoopImport::Clip>> audio;
};

// The callbacks hold a reference to the Received, so it may be emptied by assignment between
// requests, but it must still exist whenever a callback runs.
void listen (LoopImport& worker, Received& received)
{
    worker.onReading = [&received] (const LoopImport::Reading& r) { received.readings.push_back (r); };
    worker.onAudio = [&received] (std::shared_ptr<const LoopImport::Clip> c) { received.audio.push_back (std::move (c)); };
}
} // namespace

TEST (LoopImport, ReadsAndChopsAFileAndDecodesItOnce)
{
    testsupport::TempFolder folder;
    const auto file = writeLoop (folder.path(), "amen take.wav", 120.0, 2);
    LoopImport worker;
    Received got;
    listen (worker, got);

    worker.request (file, {}, breakChops());
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! got.readings.empty(); }, 10000));
    ASSERT_EQ (got.audio.size(), 1u);
    EXPECT_EQ (got.audio[0]->audio.getNumChannels(), 2);
    const auto& first = got.readings[0];
    EXPECT_EQ (first.analysis.status, good);
    EXPECT_NEAR (first.analysis.bpm, 120.0, 0.5);
    EXPECT_TRUE (first.analysis.grooves[0].name.startsWith ("amen take"));
    ASSERT_TRUE (first.chops);
    EXPECT_GT (first.chops->totalChops, 2);
    // Compares shared pointers, so the worker must hold the very clip it delivered, not an equal
    // copy.
    EXPECT_EQ (worker.shownAudio(), got.audio[0]);

    // The same unchanged file with a forced tempo: no decode, the same audio again, a new reading.
    AnalyzeOptions forced;
    // Half the loop's real tempo, so a reading that ignored the option and detected 120 again
    // would fail the exact comparison below.
    forced.bpm = 60.0;
    worker.request (file, forced, breakChops());
    ASSERT_TRUE (runMessageLoopUntil ([&] { return got.readings.size() == 2; }, 10000));
    EXPECT_EQ (worker.decodeCount(), 1);
    ASSERT_EQ (got.audio.size(), 2u);
    // Pointer equality shows that the cached clip was delivered a second time; together with the
    // decode count it rules out a fresh decode.
    EXPECT_EQ (got.audio[1], got.audio[0]);
    EXPECT_EQ (got.readings[1].analysis.bpm, 60.0);

    // A new take written over the same path is decoded again.
    juce::Thread::sleep (20);
    // The pause gives the rewritten file a later modification time. Its length changes as well:
    // two bars take 5.33 s at 90 BPM against 4 s at 120.
    writeLoop (folder.path(), "amen take.wav", 90.0, 2);
    worker.request (file, {}, breakChops());
    ASSERT_TRUE (runMessageLoopUntil ([&] { return got.readings.size() == 3; }, 10000));
    EXPECT_EQ (worker.decodeCount(), 2);
    EXPECT_NEAR (got.readings[2].analysis.bpm, 90.0, 0.5);
}

TEST (LoopImport, UnreadableTooLongAndInvalidFiles)
{
    testsupport::TempFolder folder;
    const auto empty = folder.path().getChildFile ("empty.wav");
    empty.create();
    const auto text = folder.path().getChildFile ("notes.wav");
    text.replaceWithText ("not audio");
    // 70 s that must be refused before anything is decoded.
    const auto longFile = folder.path().getChildFile ("long.wav");
    // The low rate and 16 bits keep a 70 s file small, at 560000 samples. The sample values do not
    // matter, since the length alone must refuse it.
    ASSERT_TRUE (test::writeWav (longFile, juce::AudioBuffer<float> (1, 70 * 8000), 8000.0, 16));
    juce::AudioBuffer<float> bad (1, 44100);
    bad.clear();
    // One bad sample among 44100 is enough to refuse the file. It is written with 32 bits because
    // JUCE stores those as floats, while an integer format could not hold a NaN.
    bad.setSample (0, 1000, std::numeric_limits<float>::quiet_NaN());
    const auto nan = folder.path().getChildFile ("nan.wav");
    ASSERT_TRUE (test::writeWav (nan, bad, 44100.0, 32));

    struct Case { const char* name; juce::File file; ReadStatus status; const char* message; };
    const Case cases[] = {
        { "empty file", empty, unread, "couldn't read this file" },
        { "not audio", text, unread, "couldn't read this file" },
        { "not there", folder.path().getChildFile ("gone.wav"), unread, "couldn't read this file" },
        { "70 seconds", longFile, unusable, "too long to be a loop" },
        { "not a number", nan, unread, "couldn't read this file" },
    };
    LoopImport worker;
    Received got;
    listen (worker, got);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Without this the previous case's reading would satisfy the wait at once and be checked
        // against the wrong case.
        got = {};
        worker.request (c.file, {}, breakChops());
        ASSERT_TRUE (runMessageLoopUntil ([&] { return ! got.readings.empty(); }, 5000));
        EXPECT_EQ (got.readings[0].analysis.status, c.status);
        EXPECT_EQ (got.readings[0].analysis.message, c.message);
        EXPECT_FALSE (got.readings[0].chops);
        EXPECT_TRUE (got.audio.empty());
    }
    // The count is expected to be 0 even after the NaN file, whose fault lies in its samples, so a
    // refused file does not count as a decode.
    EXPECT_EQ (worker.decodeCount(), 0);

    // A silent file decodes, is shown, and is read as silence without chops.
    const auto silent = folder.path().getChildFile ("silent.wav");
    // Two seconds, long enough not to be refused for its length, so that silence is the reason
    // reported.
    juce::AudioBuffer<float> quiet (1, 88200);
    quiet.clear();
    ASSERT_TRUE (test::writeWav (silent, quiet, 44100.0));
    got = {};
    worker.request (silent, {}, breakChops());
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! got.readings.empty(); }, 5000));
    EXPECT_EQ (got.readings[0].analysis.message, "silence");
    EXPECT_FALSE (got.readings[0].chops);
    EXPECT_EQ (got.audio.size(), 1u);
}

TEST (LoopImport, StaleAndCancelledReadingsNeverArrive)
{
    testsupport::TempFolder folder;
    // Sixteen bars at 2.4 s each make 38.4 s of audio, which keeps the worker busy long enough for
    // the next request or a cancel to overtake it.
    const auto slow = writeLoop (folder.path(), "slow.wav", 100.0, 16); // about 38 s to read
    const auto quick = writeLoop (folder.path(), "quick.wav", 120.0, 2);
    LoopImport worker;
    Received got;
    listen (worker, got);

    worker.request (slow, {}, breakChops());
    worker.request (quick, {}, breakChops());
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! got.readings.empty(); }, 15000));
    // The predicate never holds, so this just runs the loop for 300 ms; a stale reading of the
    // slow file would arrive here and break the count of one.
    runMessageLoopUntil ([] { return false; }, 300);
    ASSERT_EQ (got.readings.size(), 1u);
    EXPECT_TRUE (got.readings[0].analysis.grooves[0].name.startsWith ("quick"));

    // Cancel once the slow file's audio is shown, while its analysis runs.
    got = {};
    worker.request (slow, {}, breakChops());
    // Waits for the audio and not the reading, because the cancel has to land between the two.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! got.audio.empty(); }, 15000));
    worker.cancel();
    EXPECT_EQ (worker.shownAudio(), nullptr);
    // A longer wait than above, to give the cancelled analysis time to finish and deliver if the
    // cancel had not held.
    runMessageLoopUntil ([] { return false; }, 3000);
    EXPECT_TRUE (got.readings.empty());
}

TEST (LoopImport, TeardownDuringAReadingReturnsPromptly)
{
    testsupport::TempFolder folder;
    const auto slow = writeLoop (folder.path(), "slow.wav", 100.0, 16);
    Received got;
    auto worker = std::make_unique<LoopImport>();
    // The Received was created before the worker and outlives it, so a delivery made during or
    // after the teardown would still be recorded.
    listen (*worker, got);
    worker->request (slow, {}, breakChops());
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! got.audio.empty(); }, 15000));
    const auto started = juce::Time::getMillisecondCounterHiRes();
    worker.reset();
    // The allowance is the worker's own stop timeout plus 500 ms of slack.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, LoopImport::stopTimeoutMs + 500.0);
    runMessageLoopUntil ([] { return false; }, 500);
    EXPECT_TRUE (got.readings.empty());
}

// With QUORREL_TEARDOWN_FORCE_TIMEOUT set (read once per process, hence a child process) a busy
// worker is parked at once; it finishes its reading on its own, delivers nothing and ends.
TEST (LoopImport, ForcedTeardownParksABusyWorker)
{
    // The same test body serves two processes. The parent runs this executable again with the
    // variables set and judges the result; the child, recognised by the value "park", goes on to
    // the real checks below.
    if (juce::SystemStats::getEnvironmentVariable ("TOLVA_LOOPIMPORT_CHILD", {}) != "park")
    {
        juce::ChildProcess child;
        ASSERT_TRUE (child.start (juce::StringArray { "/usr/bin/env", "QUORREL_TEARDOWN_FORCE_TIMEOUT=1", "TOLVA_LOOPIMPORT_CHILD=park",
                                                      juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                                      "--gtest_filter=LoopImport.ForcedTeardownParksABusyWorker" }));
        // Reading the output first keeps the child from blocking on a full pipe while the parent
        // waits for it to end.
        const auto output = child.readAllProcessOutput();
        child.waitForProcessToFinish (60000);
        EXPECT_EQ (child.getExitCode(), 0u) << output;
        // The exit code alone would not do, because a filter that matches no test also ends with
        // 0.
        EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
        return;
    }
    // Confirms that the forced timeout reached this process; otherwise the rest would measure an
    // ordinary teardown.
    ASSERT_TRUE (teardownForced());
    testsupport::TempFolder folder;
    const auto slow = writeLoop (folder.path(), "slow.wav", 100.0, 16);
    Received got;
    auto worker = std::make_unique<LoopImport>();
    listen (*worker, got);
    worker->request (slow, {}, breakChops());
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! got.audio.empty(); }, 15000));
    const auto started = juce::Time::getMillisecondCounterHiRes();
    worker.reset();
    // Parked at once, well inside the 4 s a cooperative stop may take (room for a loaded machine).
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 1000.0);
    {
        // Parked, not joined: the lot holds it, though on a loaded machine it may have ended already.
        auto& lot = ParkingLot::instance();
        // The worker may still be running and leave the lot at any time, so the list is read under
        // its lock.
        const juce::ScopedLock sl (lot.lock);
        EXPECT_EQ (lot.threads.size(), 1u);
    }
    // First the parked thread has to end, then the loop runs once more, so that anything it posted
    // at the end would be seen by the last check.
    EXPECT_TRUE (awaitParkedWorkers (15000));
    runMessageLoopUntil ([] { return false; }, 300);
    EXPECT_TRUE (got.readings.empty());
}
