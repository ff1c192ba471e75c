/*
 * Tests the recorder both with its own worker thread and with draining done by the test, chosen by
 * the second constructor argument. In the fixture, samples go from a host thread through the tap
 * and the capture into the recorder's ring, and the worker turns them into a take. Since that
 * happens on another thread, the await helpers poll with a time limit before results are read.
 */
#include "OutsideReader.h"
#include "TempFolder.h"
#include "ThreadWakeups.h"
#include "kitbuilder/DawCapture.h"
#include "kitbuilder/Recorder.h"
#include <gtest/gtest.h>
#include <thread>

namespace dusker::kit
{
namespace
{
constexpr double rate = 48000.0;

// Audio the host would route in: silence with bursts of a loud tone at the given seconds.
std::vector<float> bursts (double seconds, std::initializer_list<double> at, double length = 0.05)
{
    // Each burst must fit inside the given length, as the writes are not bounds-checked. With the
    // default length a burst at 0.1 s fills 2400 samples from index 4800.
    std::vector<float> out ((size_t) (seconds * rate), 0.0f);
    for (double t : at)
        for (int i = 0; i < (int) (length * rate); ++i)
            out[(size_t) (t * rate) + (size_t) i] = 0.5f * std::sin (i * 0.2f);
    return out;
}

// Pushes the audio through the tap from a thread of its own, as the host's audio thread does.
void feedFromHostThread (HostTap& tap, const std::vector<float>& audio)
{
    std::thread host ([&] {
        for (size_t at = 0; at < audio.size(); at += 480)
        {
            // A push carries 480 samples, 10 ms at this rate, and the last one whatever is left.
            // There is no pause between pushes, so the audio arrives much faster than real time.
            const float* channels[] { audio.data() + at };
            tap.push (channels, 1, (int) std::min<size_t> (480, audio.size() - at));
        }
    });
    // After the join everything has been pushed, but the recorder's worker may still have samples
    // waiting.
    host.join();
}

// Gives an empty result after the timeout, so a take that never lands fails the caller's assertion
// and does not block the run.
std::optional<Recorder::Take> awaitTake (Recorder& recorder, int timeoutMs = 5000)
{
    for (int waited = 0; waited < timeoutMs; waited += 5)
    {
        if (auto take = recorder.takeLanded())
            return take;
        juce::Thread::sleep (5);
    }
    return std::nullopt;
}

// Returns when the ring is empty or after about 5 s, without saying which; the checks that follow
// have to show the difference.
void awaitDrained (Recorder& recorder)
{
    for (int waited = 0; recorder.waitingSamples() > 0 && waited < 5000; waited += 5)
        juce::Thread::sleep (5);
}

void awaitSeconds (Recorder& recorder, double seconds)
{
    for (int waited = 0; recorder.seconds() < seconds && waited < 5000; waited += 5)
        juce::Thread::sleep (5);
}

struct RecorderThreads : ::testing::Test
{
    void SetUp() override
    {
        // No processor sets the tap's rate here, so it is set by hand before the capture starts.
        tap.hostRate = rate;
        ASSERT_EQ (capture.start (&recorder), "");
    }
    void TearDown() override { capture.stop(); }

    testsupport::TempFolder temp;
    HostTap tap;
    Recorder recorder { temp.path(), true };
    DawCapture capture { tap, "YOUR DAW" };
};

TEST_F (RecorderThreads, TakesEndWithTheirReasons)
{
    struct Case
    {
        const char* name;
        Recorder::Options options;
        std::vector<float> audio;
        bool stopByHand;
        juce::String reason;
        double minSeconds, maxSeconds;
    };
    Recorder::Options atMax;
    atMax.maxSeconds = 0.5;
    Recorder::Options onSilence;
    onSilence.stopOnSilence = true;
    onSilence.silenceSeconds = 0.3;
    Recorder::Options armed;
    armed.waitForHit = true;
    // The bounds follow from the audio. A burst from 0.2 to 0.25 s plus 0.3 s of silence ends near
    // 0.55 s. The armed take holds 0.3 s before the hit at 1.0 s and the 0.5 s after it, so about
    // 0.8 s.
    const Case cases[] = {
        { "length limit", atMax, bursts (1.0, { 0.1 }), false, "max", 0.5, 0.51 },
        { "silence after a hit", onSilence, bursts (1.5, { 0.2 }), false, "silence", 0.5, 0.6 },
        { "armed, stopped by hand", armed, bursts (1.5, { 1.0 }), true, "stop", 0.79, 0.81 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A second of quiet first, so the noise floor has settled (and an armed take waits).
        feedFromHostThread (tap, bursts (1.0, {}));
        // Waiting for an empty ring puts the quiet second behind the recorder before the take
        // starts.
        awaitDrained (recorder);
        recorder.start (c.options);
        feedFromHostThread (tap, c.audio);
        if (c.stopByHand)
        {
            // Audio is pushed faster than it is drained, so the stop waits until the take has
            // reached its minimum length.
            awaitSeconds (recorder, c.minSeconds);
            recorder.stop();
        }
        // All cases share one recorder, so each take is collected before the next one starts.
        const auto take = awaitTake (recorder);
        ASSERT_TRUE (take.has_value());
        EXPECT_EQ (take->reason, c.reason);
        const double seconds = take->audio->getNumSamples() / take->sampleRate;
        EXPECT_GE (seconds, c.minSeconds);
        EXPECT_LE (seconds, c.maxSeconds);
        EXPECT_EQ (take->droppedSamples, 0);
        ASSERT_FALSE (take->hits.empty());
        ASSERT_TRUE (take->file.existsAsFile());
        const auto info = testsupport::runTool ("soxi", { take->file.getFullPathName() });
        EXPECT_TRUE (info.output.contains ("32-bit Floating Point PCM")) << info.output;
        EXPECT_TRUE (info.output.contains ("Channels       : 1")) << info.output;
        if (c.options.waitForHit)
        {
            // The take starts 0.3 s before the window that woke it; that window is the first hit.
            EXPECT_NEAR ((double) take->hits[0] / rate, 0.3, 0.006);
            const auto* s = take->audio->getReadPointer (0);
            // The burst begins with sin(0) = 0, so the first nonzero sample lies one sample late,
            // well within the tolerance of 0.006 s or 288 samples.
            int first = 0;
            while (first < take->audio->getNumSamples() && s[first] == 0.0f)
                ++first;
            EXPECT_NEAR (first / rate, 0.3, 0.006);
        }
    }
}

TEST_F (RecorderThreads, ARateChangeEndsTheTakeWithItsMessage)
{
    recorder.start ({});
    feedFromHostThread (tap, bursts (0.5, { 0.1 }));
    awaitSeconds (recorder, 0.5);
    tap.hostRate = 44100.0;
    // No audio follows the rate change, so this callback has to notice it and end the take. The
    // length is still worked out at the old rate, at which the samples were recorded.
    capture.timerCallback();
    const auto take = awaitTake (recorder);
    ASSERT_TRUE (take.has_value());
    EXPECT_EQ (take->reason, DawCapture::rateChanged);
    EXPECT_EQ (recorder.status(), DawCapture::rateChanged);
    EXPECT_NEAR (take->audio->getNumSamples() / rate, 0.5, 0.01);
}

TEST (Recorder, AFullRingIsCountedOnTheTake)
{
    Recorder recorder ({}, false);
    recorder.beginCapture (rate);
    recorder.start ({});
    // One push offers 1000 samples more than the ring holds. Without a worker nothing empties it
    // meanwhile, so the ring fills and exactly the surplus is counted as dropped.
    std::vector<float> audio ((size_t) Recorder::ringSize + 1000, 0.1f);
    recorder.pushSamples (audio.data(), (int) audio.size());
    EXPECT_EQ (recorder.droppedSamples(), 1000);
    while (recorder.drain())
    {
    }
    recorder.stop();
    // The loop above has already emptied the ring; this further drain after stop() is what
    // completes the take.
    recorder.drain();
    const auto take = recorder.takeLanded();
    ASSERT_TRUE (take.has_value());
    EXPECT_EQ (take->droppedSamples, 1000);
    EXPECT_EQ (take->audio->getNumSamples(), Recorder::ringSize);
    EXPECT_EQ (take->file, juce::File()); // no folder: kept in memory
    // A landed take is handed out once; asking again gives nothing.
    EXPECT_FALSE (recorder.takeLanded().has_value());
}

TEST (Recorder, CancelAfterStopStillDiscards)
{
    testsupport::TempFolder temp;
    Recorder recorder (temp.path(), false);
    recorder.beginCapture (rate);
    recorder.start ({});
    const auto audio = bursts (0.2, { 0.05 });
    recorder.pushSamples (audio.data(), (int) audio.size());
    recorder.stop();
    // No drain has run since stop(), so the take is still unfinished and cancel() can discard it.
    recorder.cancel();
    while (recorder.drain())
    {
    }
    EXPECT_FALSE (recorder.takeLanded().has_value());
    EXPECT_EQ (recorder.state(), Recorder::idle);
    EXPECT_EQ (temp.path().getNumberOfChildFiles (juce::File::findFiles), 0); // the partial file is gone
}
// Without a source the worker sleeps: an idle recorder costs no wake-ups. It polls once a
// source begins, and takes the rest at once when the source ends.
TEST (RecorderIdleThreads, TheWorkerSleepsUntilASourceBegins)
{
    Recorder recorder ({}, true);
    juce::Thread::sleep (50); // the worker has started and gone to sleep
    const auto before = testsupport::threadWakeups ("Tolva recorder");
    ASSERT_GE (before, 0);
    juce::Thread::sleep (300);
    // Two stray wake-ups are allowed in 300 ms. A worker polling every 5 ms, for example, would
    // show about 60.
    EXPECT_LE (testsupport::threadWakeups ("Tolva recorder") - before, 2);

    recorder.beginCapture (rate);
    recorder.start ({});
    const auto audio = bursts (0.3, { 0.1 });
    recorder.pushSamples (audio.data(), (int) audio.size());
    awaitDrained (recorder); // a push never signals: the ring is polled
    EXPECT_EQ (recorder.waitingSamples(), 0);
    // The take is never stopped by hand: the end of the source alone must finish it.
    recorder.endCapture ({});
    const auto take = awaitTake (recorder);
    ASSERT_TRUE (take.has_value());
    EXPECT_NEAR (take->audio->getNumSamples() / rate, 0.3, 0.01);

    // Measured again because the worker was polling in between and must go back to sleep once the
    // source has ended.
    const auto ended = testsupport::threadWakeups ("Tolva recorder");
    juce::Thread::sleep (300);
    EXPECT_LE (testsupport::threadWakeups ("Tolva recorder") - ended, 2);
}
} // namespace
} // namespace dusker::kit
