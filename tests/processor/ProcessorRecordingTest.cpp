/*
 * Records live notes into a pattern by running blocks under a scripted play head, then checks the
 * steps and the undo history. Hits gathered during the blocks enter the pattern when
 * collectRecordedHits is called, and also when recording stops or another session opens. The last
 * test teaches a lane a MIDI note by the same route of a block followed by a collecting call.
 */
#include <gtest/gtest.h>
#include "AudioRig.h"
#include "TempDataRoot.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;
constexpr double bpm = 120.0;
// At 120 BPM a quarter note is 0.5 s or 24000 samples, and a step is a quarter of that. Change it
// together with rate and bpm.
constexpr int samplesPerStep = 6000;

class ProcessorRecordingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.setRateAndBufferSizeDetails (rate, blockSize);
        p.prepareToPlay (rate, blockSize);
        p.setPlayHead (&head);
        loadLoop (p, plainLoop ({ Role::kick, Role::snare }, 1), rate, root.root().getChildFile ("sounds"));
        fieldsOf (p).recorder.setSettings ({ 0, false, 1.0f }); // no count-in, hits land on the grid
    }
    // head is destroyed before p, so the processor must let go of it first.
    void TearDown() override { p.setPlayHead (nullptr); }

    // Plays from the loop start up to the step, then a snare note (GM 38) on it.
    void playSnareOn (int step)
    {
        // Step 6 starts at sample 36000, which is block 75, so the note falls on sample 0 of that
        // block. A step is 12.5 blocks long, so only even steps begin on a block boundary; step 5
        // would round down from 62.5 to 62 and play early.
        const int blocks = step * samplesPerStep / blockSize;
        for (int i = 0; i <= blocks; ++i)
        {
            // Block 75 starts at 0.75 s, which is 1.5 quarter notes or step 6.
            head.set (bpm, i * blockSize / rate * bpm / 60.0, true);
            juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), blockSize);
            juce::MidiBuffer midi;
            if (i == blocks)
                midi.addEvent (juce::MidiMessage::noteOn (1, 38, (juce::uint8) 100), 0);
            p.processBlock (buffer, midi);
        }
    }

    test::TempDataRoot root;
    DuskerProcessor p;
    ScriptedPlayHead head;
};
} // namespace

TEST_F (ProcessorRecordingTest, PlayedNotesLandOnTheirStepsAsOneUndoStep)
{
    p.setRecording (true);
    playSnareOn (6);
    const auto lanes = p.collectRecordedHits();
    ASSERT_EQ (lanes, std::vector<std::int32_t> { 1 });
    EXPECT_EQ (fieldsOf (p).pattern.lanes[1].steps[6].size(), 1u);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "RECORD");
    // The first call emptied the store of recorded hits, so a second has no lanes to report.
    EXPECT_TRUE (p.collectRecordedHits().empty());

    const int steps = fieldsOf (p).undoHistory.undoCount();
    playSnareOn (10);
    // No collect call follows the second run here: stopping has to bring in the outstanding hits
    // itself.
    p.setRecording (false);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[1].steps[10].size(), 1u);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps); // the pass folds into one step
    EXPECT_FALSE (fieldsOf (p).recorder.isRecording());
}

TEST_F (ProcessorRecordingTest, OpeningASessionStopsRecordingIntoTheOutgoingLoop)
{
    p.setRecording (true);
    playSnareOn (4);
    SessionState next;
    next.pattern = plainLoop ({ Role::kick, Role::snare }, 1);
    p.openSession (next, false);
    EXPECT_FALSE (fieldsOf (p).recorder.isRecording());
    EXPECT_TRUE (fieldsOf (p).pattern.lanes[1].steps[4].empty()); // the new loop has none of it
    // Undo returns to the outgoing loop. The hit is there only if openSession collected it before
    // swapping the patterns.
    p.undo();
    EXPECT_EQ (fieldsOf (p).pattern.lanes[1].steps[4].size(), 1u); // the old loop kept what was played
}

TEST_F (ProcessorRecordingTest, ATaughtNoteIsCommittedAndPlaysItsLane)
{
    fieldsOf (p).padInput.learnNoteFor (0);
    juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), blockSize);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    p.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, blockSize), 0.0f); // teaching plays nothing
    // The return value is the lane that learned the note. This call also writes the undo step, and
    // the next returns -1 because nothing is waiting.
    EXPECT_EQ (p.takeLearnedNote(), 0);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "MIDI NOTE KICK");
    EXPECT_EQ (p.takeLearnedNote(), -1);

    p.processBlock (buffer, midi);
    EXPECT_GT (buffer.getMagnitude (0, blockSize), 0.01f);
}
