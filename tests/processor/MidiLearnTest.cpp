/*
 * Drives a MidiLearn object directly, without running audio. noteControllers receives controller
 * messages, and takeLearnedControllers then moves the values into the processor's parameters and
 * reports a slot that has just learned its controller.
 */
#include <gtest/gtest.h>
#include "processor/DuskerProcessor.h"
#include "processor/MidiLearn.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Puts the messages on samples 0, 1, 2 and so on, so they are read in the order listed.
juce::MidiBuffer controllers (std::initializer_list<std::pair<int, int>> ccAndValue, int channel = 1)
{
    juce::MidiBuffer midi;
    int t = 0;
    for (auto [cc, value] : ccAndValue)
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, cc, value), t++);
    return midi;
}

class MidiLearnTest : public ::testing::Test
{
protected:
    DuskerProcessor processor;
    // Refers into the processor, which therefore has to be declared first.
    juce::AudioProcessorValueTreeState& parameters = fieldsOf (processor).parameters;
    MidiLearn learn;

    float raw (const char* id) { return parameters.getRawParameterValue (id)->load(); }
};
} // namespace

TEST_F (MidiLearnTest, ArmedSlotTakesTheFirstControllerWithoutApplyingIt)
{
    learn.learnSlotArmed = 4; // bpm
    learn.noteControllers (controllers ({ { 20, 127 } }));
    // Value 127 would have set 240 bpm. The tempo staying at 92 shows that the message which makes
    // the link is not applied, and the second take returns -1 because a link is reported once.
    EXPECT_EQ (learn.learnedController (4), 20);
    EXPECT_EQ (learn.learnSlotArmed.load(), -1);
    EXPECT_EQ (learn.takeLearnedControllers (parameters), 4);
    EXPECT_FLOAT_EQ (raw ("bpm"), 92.0f);
    EXPECT_EQ (learn.takeLearnedControllers (parameters), -1);
}

TEST_F (MidiLearnTest, ValuesMapToTheWholeRange)
{
    learn.setLearnedController (4, 20);
    learn.setLearnedController (5, 21);
    struct Case { int value; float bpm; float gain; };
    for (const auto& c : { Case { 127, 240.0f, 6.0f }, Case { 0, 40.0f, -24.0f } })
    {
        SCOPED_TRACE (c.value);
        // On another channel too: learn ignores the pad channel filter.
        learn.noteControllers (controllers ({ { 20, 64 }, { 20, c.value }, { 21, c.value } }, 9));
        learn.takeLearnedControllers (parameters);
        EXPECT_NEAR (raw ("bpm"), c.bpm, 1e-3);
        EXPECT_NEAR (raw ("masterGain"), c.gain, 1e-3);
    }
}

TEST_F (MidiLearnTest, LinkingMovesAControllerAndShortMessagesAreIgnored)
{
    learn.setLearnedController (0, 7);
    learn.learnSlotArmed = 1;
    learn.noteControllers (controllers ({ { 7, 10 } }));
    EXPECT_EQ (learn.learnedController (0), -1);
    EXPECT_EQ (learn.learnedController (1), 7);

    // A controller belongs to one slot at a time, so linking 7 to slot 2 has to clear slot 1.
    learn.setLearnedController (2, 7);
    EXPECT_EQ (learn.learnedController (1), -1);
    EXPECT_EQ (learn.learnedController (2), 7);
    learn.setLearnedController (8, 9);
    learn.setLearnedController (-1, 9);
    EXPECT_EQ (learn.learnedController (2), 7);

    juce::MidiBuffer shortMessage;
    // A control change for controller 7 on channel 1, without its third byte, the value.
    const std::uint8_t twoBytes[] = { 0xb0, 7 };
    shortMessage.addEvent (twoBytes, 2, 0);
    learn.noteControllers (shortMessage);
    learn.takeLearnedControllers (parameters);
    EXPECT_FLOAT_EQ (raw ("swing"), 0.0f);
}
