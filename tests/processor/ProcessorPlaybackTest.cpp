/*
 * Drives the processor one block at a time under a scripted host transport and reads the outcome
 * from its internal fields. Each block is 480 samples at 48 kHz, or 10 ms. Pattern edits made
 * directly on the fields are announced with patternChanged, and a block then carries them to the
 * clock values that the tests read. Parameter changes from MIDI arrive later, through the message
 * loop.
 */
#include <gtest/gtest.h>
#include "ProcessorTestSupport.h"
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"
#include "processor/PatternBars.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// A host play head that reports a fixed tempo and transport.
struct FixedPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    PositionInfo info;
};

class ProcessorPlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.setRateAndBufferSizeDetails (48000.0, 480);
        p.prepareToPlay (48000.0, 480);
        p.setPlayHead (&playHead);
    }
    // playHead is declared after p and so is destroyed before it. Clearing the pointer keeps the
    // processor from holding a dead play head.
    void TearDown() override { p.setPlayHead (nullptr); }

    void block (juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer (2 + 2 * 9, 480);
        p.processBlock (buffer, midi);
    }
    float raw (const char* id) { return fieldsOf (p).parameters.getRawParameterValue (id)->load(); }

    test::TempDataRoot root;
    DuskerProcessor p;
    FixedPlayHead playHead;
};
} // namespace

TEST_F (ProcessorPlaybackTest, ClockFollowsTheHostAndTheLoopLength)
{
    playHead.info.setIsPlaying (true);
    playHead.info.setBpm (120.0);
    playHead.info.setPpqPosition (5.0); // step 20
    setBars (fieldsOf (p).pattern, 2);
    // The bars were changed directly on the pattern, so the processor has to be told before the
    // next block can use the new length.
    p.patternChanged();
    block();
    EXPECT_EQ (fieldsOf (p).clock.loopSteps.load(), 32);
    EXPECT_TRUE (fieldsOf (p).clock.displayPlaying.load());
    // Position 5.0 is in quarter notes, and 5 * 4 is step 20. Two bars hold 32 steps, so it stays
    // 20; in a one-bar loop it would wrap to 4.
    EXPECT_NEAR (fieldsOf (p).clock.displayPosition.load(), 20.0f, 1e-4);
    EXPECT_DOUBLE_EQ (p.currentBpm(), 120.0);
}

TEST_F (ProcessorPlaybackTest, InternalTransportOnlyWhenNotFollowingTheHost)
{
    p.setPlaying (true);
    EXPECT_FALSE (fieldsOf (p).playRequest.load()); // the host's transport rules
    p.seekTo (5.0f);
    // A negative seekRequest means no seek is pending, so the call was ignored while the host
    // leads.
    EXPECT_LT (fieldsOf (p).clock.seekRequest.load(), 0.0f);

    playHead.info.setIsPlaying (true);
    playHead.info.setBpm (133.0);
    playHead.info.setPpqPosition (1.0);
    // The processor learns the host's tempo and transport inside a block, so one has to run before
    // following is switched off.
    block();
    // Switching following off keeps the loop running at the host's tempo, in one gesture.
    struct Gestures : juce::AudioProcessorListener
    {
        int begun = 0, ended = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begun; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ended; }
    } gestures;
    p.addListener (&gestures);
    p.setSyncTempo (false, true);
    p.removeListener (&gestures);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
    EXPECT_NEAR (raw ("bpm"), 133.0f, 0.01f);
    EXPECT_TRUE (fieldsOf (p).playRequest.load());
    EXPECT_FALSE (fieldsOf (p).clock.followHost.load());

    p.seekTo (100.0f); // beyond the loop: just before its end
    EXPECT_NEAR (fieldsOf (p).clock.seekRequest.load(), 15.9999f, 1e-4);
    block();
    EXPECT_NEAR (fieldsOf (p).clock.displayPosition.load(), 15.9999f, 1e-4);
    block(); // the loop wrapped
    // At 133 BPM a step lasts 15 / 133 s, about 5413.5 samples, so a block moves 480 / 5413.5 =
    // 0.0887 steps. From 15.9999 that passes 16 and wraps to about 0.0886.
    EXPECT_NEAR (fieldsOf (p).clock.displayPosition.load(), 15.9999f + 480.0f / (15.0f / 133.0f * 48000.0f) - 16.0f, 1e-3);
}

TEST_F (ProcessorPlaybackTest, LearnedControllersApplyWithoutAnEditor)
{
    p.setLearnedController (2, 30); // swing
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 30, 127), 0);
    block (midi);
    // The block only notes the controller value; the parameter follows once the message loop runs.
    // Controller value 127 is the top of the range, hence swing near 1.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return raw ("swing") > 0.99f; }));
    EXPECT_EQ (p.takeLearnedControllers(), -1);
}

TEST_F (ProcessorPlaybackTest, MetronomeClicksOnlyWhilePlaying)
{
    p.setSyncTempo (false, false);
    // No kit is loaded and the pattern has no hits, so sound in the main channels can come from
    // the metronome alone.
    fieldsOf (p).metronome.on = true;
    juce::AudioBuffer<float> buffer (2 + 2 * 9, 480);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 0, 480), 0.0f);
    p.setPlaying (true);
    p.processBlock (buffer, midi);
    EXPECT_GT (buffer.getMagnitude (0, 0, 480), 0.0f);
}

TEST_F (ProcessorPlaybackTest, RetiredKitGenerationsGoOnceNoBlockHoldsThem)
{
    block();
    fieldsOf (p).soundBank.publish (std::make_unique<LoadedKit>());
    EXPECT_EQ (fieldsOf (p).soundBank.keptGenerations(), 2u); // not yet handed to the audio thread
    // Publishing a kit keeps the old generation, since the current snapshot still refers to it.
    // patternChanged hands out a snapshot with the new kit, after which the old one can be freed.
    p.patternChanged();
    EXPECT_EQ (fieldsOf (p).soundBank.keptGenerations(), 1u); // between blocks nothing holds the first
    block();
    EXPECT_EQ (fieldsOf (p).soundBank.oldestInUse.load(), fieldsOf (p).soundBank.getCurrent()->generation);
}
