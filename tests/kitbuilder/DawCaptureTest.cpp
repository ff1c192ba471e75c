/*
 * Runs a DawCapture against a HostTap without a host: the tests set the tap's host rate, push
 * audio blocks and call the timer callback by hand. Starting claims the tap for one sink, and the
 * sink is begun at once or on a later timer tick, depending on whether the host rate is known yet.
 * From then on pushed audio reaches the sink while the host rate equals the rate it was begun at.
 * Stopping or a rate change releases the tap and tells the sink once, while destruction releases
 * it silently.
 */
#include <gtest/gtest.h>
#include "RecordingSink.h"
#include "kitbuilder/DawCapture.h"
#include <memory>
#include <vector>

using namespace dusker;

namespace
{
// The tap and the sink are members while the captures are locals of each test, so a capture is
// destroyed before the tap and sink it works with.
class DawCaptureTest : public ::testing::Test
{
protected:
    // One audio block of a constant level through the tap, as the audio callback pushes it.
    void block (int n = 128, float level = 0.25f)
    {
        std::vector<float> samples ((size_t) n, level);
        // The channel count passed is 1, so the null second entry stands for a channel that is not
        // there.
        const float* channels[] { samples.data(), nullptr };
        tap.push (channels, 1, n);
    }

    kit::HostTap tap;
    test::RecordingSink sink;
};
} // namespace

TEST_F (DawCaptureTest, BeginsAtOnceWhenTheHostHasPrepared)
{
    // The rate must be set before start() for the sink to be begun inside that call, without a
    // timer tick.
    tap.hostRate = 44100.0;
    kit::DawCapture capture (tap, "YOUR DAW");
    EXPECT_FALSE (capture.isRunning());
    EXPECT_EQ (capture.getLabel(), "YOUR DAW");

    EXPECT_EQ (capture.start (&sink), "");
    EXPECT_TRUE (capture.isRunning());
    EXPECT_EQ (sink.begins, (std::vector<double> { 44100.0 }));
    // The tap delivers audio only while this equals hostRate, so it has to be set for the next
    // block to arrive.
    EXPECT_EQ (tap.captureRate.load(), 44100.0);
    EXPECT_EQ (capture.getSampleRate(), 44100.0);

    block (100);
    EXPECT_EQ (sink.received, std::vector<float> (100, 0.25f));
    EXPECT_EQ (capture.start (&sink), "") << "starting again changes nothing";
    EXPECT_EQ (sink.begins.size(), 1u);
}

TEST_F (DawCaptureTest, StartBeforePrepareWaitsForTheTimer)
{
    kit::DawCapture capture (tap, "YOUR DAW");
    ASSERT_EQ (capture.start (&sink), "");
    EXPECT_TRUE (capture.isRunning());
    EXPECT_TRUE (sink.begins.empty());
    EXPECT_EQ (capture.getSampleRate(), 0.0);

    // Called directly, so the test decides when a tick happens and needs no message loop. With the
    // host rate still 0, the tick must not begin the sink.
    capture.timerCallback(); // still not prepared
    block();
    EXPECT_TRUE (sink.begins.empty());

    tap.hostRate = 96000.0; // prepareToPlay
    // The rate is already reported here, before the sink has been begun with it.
    EXPECT_EQ (capture.getSampleRate(), 96000.0);
    block();
    EXPECT_TRUE (sink.received.empty()) << "audio before the begin is dropped";

    capture.timerCallback();
    EXPECT_EQ (sink.begins, (std::vector<double> { 96000.0 }));
    block (64);
    EXPECT_EQ (sink.received.size(), 64u);
    // A further tick at an unchanged rate must neither begin the sink again nor end it.
    capture.timerCallback();
    EXPECT_EQ (sink.begins.size(), 1u);
    EXPECT_TRUE (sink.ends.empty());
}

TEST_F (DawCaptureTest, OneSourcePerTap)
{
    tap.hostRate = 48000.0;
    test::RecordingSink other;
    kit::DawCapture first (tap, "YOUR DAW");
    kit::DawCapture second (tap, "YOUR DAW");
    ASSERT_EQ (first.start (&sink), "");

    EXPECT_EQ (second.start (&other), "TOLVA'S INPUT IS ALREADY RECORDING");
    EXPECT_FALSE (second.isRunning());
    EXPECT_EQ (tap.sink.load(), &sink);
    // The second capture never owned the tap. If its stop() cleared the sink anyway, it would cut
    // off the first recording.
    second.stop();
    EXPECT_EQ (tap.sink.load(), &sink) << "a source that failed to start leaves the tap alone";
    EXPECT_TRUE (other.begins.empty());
    EXPECT_TRUE (other.ends.empty());

    // Giving up the tap is enough: the same object that was refused can now start.
    first.stop();
    EXPECT_EQ (second.start (&other), "");
    EXPECT_EQ (other.begins, (std::vector<double> { 48000.0 }));
    block (32);
    EXPECT_EQ (other.received.size(), 32u);
    EXPECT_TRUE (sink.received.empty());
}

TEST_F (DawCaptureTest, StopEndsOnceWithoutError)
{
    tap.hostRate = 48000.0;
    kit::DawCapture capture (tap, "YOUR DAW");
    capture.stop();
    EXPECT_TRUE (sink.ends.empty()) << "a source that never started tells nobody";

    ASSERT_EQ (capture.start (&sink), "");
    capture.stop();
    // The first stop sends an empty text, meaning no error, and the second one sends nothing.
    capture.stop();
    EXPECT_EQ (sink.ends, (std::vector<juce::String> { "" }));
    EXPECT_FALSE (capture.isRunning());
    EXPECT_EQ (tap.sink.load(), nullptr);
    EXPECT_EQ (tap.captureRate.load(), 0.0);

    block();
    EXPECT_TRUE (sink.received.empty());
}

TEST_F (DawCaptureTest, DestroyingARunningSourceDetachesSilently)
{
    tap.hostRate = 48000.0;
    {
        // The inner scope destroys the capture while it is still running.
        kit::DawCapture capture (tap, "YOUR DAW");
        ASSERT_EQ (capture.start (&sink), "");
    }
    EXPECT_TRUE (sink.ends.empty());
    EXPECT_EQ (tap.sink.load(), nullptr);
    EXPECT_EQ (tap.captureRate.load(), 0.0);
    block();
    EXPECT_TRUE (sink.received.empty());

    // A new capture can only start if the destroyed one gave up its claim on the tap.
    kit::DawCapture next (tap, "YOUR DAW");
    EXPECT_EQ (next.start (&sink), "");
}

TEST_F (DawCaptureTest, EndsWhenTheHostChangesItsRate)
{
    tap.hostRate = 44100.0;
    kit::DawCapture capture (tap, "YOUR DAW");
    ASSERT_EQ (capture.start (&sink), "");
    block (10);

    // The rates now differ, 48000 against 44100, so the tap drops blocks at once, before any tick
    // has noticed the change.
    tap.hostRate = 48000.0; // prepared again at another rate
    block (10);
    EXPECT_EQ (sink.received.size(), 10u) << "audio of the new rate never reaches the take";
    // The capture keeps reporting the rate its received samples were recorded at.
    EXPECT_EQ (capture.getSampleRate(), 44100.0);

    capture.timerCallback();
    EXPECT_EQ (sink.ends, (std::vector<juce::String> { "THE DAW CHANGED ITS SAMPLE RATE" }));
    EXPECT_FALSE (capture.isRunning());
    EXPECT_EQ (tap.sink.load(), nullptr);
    EXPECT_EQ (tap.captureRate.load(), 0.0);
    // The rate change already ended the capture, so stop() has nobody left to tell.
    capture.stop();
    EXPECT_EQ (sink.ends.size(), 1u);
}

TEST_F (DawCaptureTest, CaptureSourceInterfaceDrivesTheSource)
{
    tap.hostRate = 44100.0;
    std::unique_ptr<kit::CaptureSource> source = std::make_unique<kit::DawCapture> (tap, "STUDIO HOST");
    EXPECT_EQ (source->getLabel(), "STUDIO HOST");
    EXPECT_EQ (source->start (&sink), "");
    EXPECT_TRUE (source->isRunning());
    EXPECT_EQ (source->getSampleRate(), 44100.0);
    source->stop();
    EXPECT_EQ (sink.ends.size(), 1u);
    // Destroys the capture through the base pointer. It was already stopped, so no second end
    // arrives.
    source.reset();
    EXPECT_EQ (sink.ends.size(), 1u);
}
