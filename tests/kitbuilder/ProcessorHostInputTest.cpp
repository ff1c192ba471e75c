/*
 * Runs host blocks through a whole processor and checks what its input tap hands to a running
 * capture. The helper builds a tone, copies it, lets the processor work on the buffer and returns
 * the copy, which the tests compare with the samples the sink received. The processor is prepared
 * before the capture starts, because the sink is told the prepared rate at the start.
 */
#include <gtest/gtest.h>
#include "RecordingSink.h"
#include "TempDataRoot.h"
#include "kitbuilder/DawCapture.h"
#include "processor/DuskerProcessor.h"
#include <cmath>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// A processor prepared at 48 kHz with a capture of its host input running.
class ProcessorHostInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.setRateAndBufferSizeDetails (48000.0, 256);
        p.prepareToPlay (48000.0, 256);
        ASSERT_EQ (capture.start (&sink), "");
    }

    // One host block: a tone on the first channel, silence on the second.
    juce::AudioBuffer<float> block (int n)
    {
        juce::AudioBuffer<float> buffer (2, n);
        buffer.clear();
        for (int i = 0; i < n; ++i)
            buffer.setSample (0, i, 0.4f * std::sin (0.03f * (float) i));
        // processBlock works in place, so the input has to be copied before the call; afterwards
        // the buffer holds the output.
        auto input = buffer;
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        return input;
    }

    // Members are destroyed in reverse order: the capture goes first, while the sink and the tap
    // inside the processor that it was given still exist, and the data root goes last.
    test::TempDataRoot root;
    DuskerProcessor p;
    test::RecordingSink sink;
    kit::DawCapture capture { fieldsOf (p).hostTap, "YOUR DAW" };
};

std::vector<float> firstChannel (const juce::AudioBuffer<float>& b)
{
    return { b.getReadPointer (0), b.getReadPointer (0) + b.getNumSamples() };
}
} // namespace

TEST_F (ProcessorHostInputTest, RecordInReachesTheCaptureAtTheHostRate)
{
    EXPECT_EQ (sink.begins, (std::vector<double> { 48000.0 }));
    const auto input = block (1300); // longer than the prepared block: still one push
    // 1300 samples arrive as 512 + 512 + 276, so a sink must accept pieces of differing length.
    EXPECT_EQ (sink.pieces, (std::vector<int> { 512, 512, 276 }));
    EXPECT_EQ (sink.received, firstChannel (input));
    // The exchange reads the peak and resets it to 0. Steps of 0.03 rad pass within 0.015 rad of a
    // crest, so the sampled peak is close to 0.4.
    EXPECT_NEAR (fieldsOf (p).hostTap.peak.exchange (0.0f), 0.4f, 0.001f);
}

TEST_F (ProcessorHostInputTest, MonoRecordIn)
{
    auto* bus = p.getBus (true, 0);
    ASSERT_NE (bus, nullptr);
    ASSERT_TRUE (bus->setCurrentLayout (juce::AudioChannelSet::mono()));
    // Preparing again at the same rate leaves the running capture in place: the samples below
    // arrive without a second start.
    p.prepareToPlay (48000.0, 256);
    const auto mono = block (200);
    EXPECT_EQ (sink.received, firstChannel (mono));
}

TEST_F (ProcessorHostInputTest, NothingReachesTheTapOfflineOrWithoutInput)
{
    p.setNonRealtime (true);
    block (256);
    EXPECT_TRUE (sink.received.empty());
    EXPECT_EQ (fieldsOf (p).hostTap.peak.load(), 0.0f);
    p.setNonRealtime (false);

    ASSERT_TRUE (p.getBus (true, 0)->enable (false));
    p.prepareToPlay (48000.0, 256);
    block (256);
    EXPECT_TRUE (sink.received.empty());
    EXPECT_EQ (fieldsOf (p).hostTap.peak.load(), 0.0f);
    EXPECT_TRUE (capture.isRunning()) << "the source stays running and silent";
    EXPECT_TRUE (sink.ends.empty());
}

TEST_F (ProcessorHostInputTest, APrepareAtAnotherRateEndsTheTake)
{
    block (100);
    p.prepareToPlay (44100.0, 256);
    block (100);
    // Only the block before the rate change counts; the 100 samples pushed at 44.1 kHz must not be
    // mixed into a 48 kHz take.
    EXPECT_EQ (sink.received.size(), 100u);
    capture.timerCallback();
    EXPECT_EQ (sink.ends, (std::vector<juce::String> { "THE DAW CHANGED ITS SAMPLE RATE" }));

    test::RecordingSink next;
    kit::DawCapture again (fieldsOf (p).hostTap, "YOUR DAW");
    ASSERT_EQ (again.start (&next), "");
    EXPECT_EQ (next.begins, (std::vector<double> { 44100.0 }));
}
