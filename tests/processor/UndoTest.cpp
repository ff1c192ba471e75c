/*
 * Exercises the undo history through the processor: edits push whole states, undo and redo put
 * them back, and repeats add nothing. A new processor already holds one base state, so undoCount
 * starts at 1 and reaches 2 after the first edit. The tests change fields directly and then
 * commit, because a field change alone is not recorded. Merging, republished previews, restoring
 * of parameters and the delayed notice to the host are covered too.
 */
#include <gtest/gtest.h>
#include "ProcessorTestSupport.h"
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
class UndoTest : public ::testing::Test
{
protected:
    test::TempDataRoot root;
    DuskerProcessor p;

    // One edit of the loop: a hit on the kick lane's step.
    void editStep (int step)
    {
        // Hits are appended, so naming a step twice puts a second hit there and the state still
        // differs from the last one.
        fieldsOf (p).pattern.lanes[0].steps[(size_t) step].push_back (Hit {});
        p.patternChanged();
    }
    size_t hitsOn (int step) const { return fieldsOf (p).pattern.lanes[0].steps[(size_t) step].size(); }
};
} // namespace

TEST_F (UndoTest, UndoAndRedoRestoreWholeStates)
{
    editStep (0);
    fieldsOf (p).takeName = "GROOVE";
    p.pushUndoStep();
    // The base, the hit and the new name.
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 3);

    p.undo();
    EXPECT_EQ (fieldsOf (p).takeName, "TAKE 1");
    EXPECT_EQ (hitsOn (0), 1u);
    p.undo();
    EXPECT_EQ (hitsOn (0), 0u);
    p.undo(); // the base state cannot be undone
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 1);
    // The published snapshot must follow the undo as well, not just the pattern field.
    EXPECT_EQ (fieldsOf (p).snapshots.pickUp()->lanes[0].steps[0].count, 0);

    p.redo();
    EXPECT_EQ (hitsOn (0), 1u);
    EXPECT_EQ (fieldsOf (p).snapshots.pickUp()->lanes[0].steps[0].count, 1);
    editStep (1); // a new step clears the redo steps
    EXPECT_EQ (fieldsOf (p).undoHistory.redoCount(), 0);
    p.redo();
    EXPECT_EQ (hitsOn (1), 1u);
}

TEST_F (UndoTest, RepeatsAreDroppedButCounted)
{
    editStep (0);
    // Leaves the live state equal to the base with one step to redo, which shows below that a
    // dropped repeat does not clear the redo steps.
    p.undo();
    const auto edits = fieldsOf (p).editCount;
    const auto revision = fieldsOf (p).undoHistory.revision;
    p.patternChanged(); // nothing changed
    EXPECT_EQ (fieldsOf (p).editCount, edits + 1);
    EXPECT_EQ (fieldsOf (p).undoHistory.revision, revision);
    EXPECT_EQ (fieldsOf (p).undoHistory.redoCount(), 1);

    p.edit ("RENAMED").record(); // only the label differs
    EXPECT_EQ (fieldsOf (p).undoHistory.revision, revision);
}

TEST_F (UndoTest, AnEditNamesItsOwnStepAndOnlyWhenItCommits)
{
    fieldsOf (p).pattern.lanes[0].steps[0].push_back (Hit {});
    p.edit ("ADD A HIT").commit();
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "ADD A HIT");

    {
        auto abandoned = p.edit ("ROLL KICK"); // gives up before it commits
    }
    fieldsOf (p).pattern.lanes[0].steps[1].push_back (Hit {});
    p.patternChanged();
    // The abandoned edit's label must not pass to the next step, which was committed without one.
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "");

    fieldsOf (p).takeName = "GROOVE";
    p.edit ("RENAME TAKE").record();
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "RENAME TAKE");
    EXPECT_EQ (fieldsOf (p).snapshots.pickUp()->lanes[0].steps[1].count, 1);
}

TEST_F (UndoTest, HistoryKeepsSixtyFourSteps)
{
    // With the base this makes 71 states, seven more than the 64 kept. Edits 64 to 69 wrap round
    // and put second hits on steps 0 to 5.
    for (int i = 0; i < 70; ++i)
        editStep (i % 64);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), maxUndoSteps);
    for (int i = 0; i < 100; ++i)
        p.undo();
    EXPECT_EQ (fieldsOf (p).undoHistory.redoCount(), maxUndoSteps - 1);
    // The oldest kept state follows the first seven edits, so step 5 has its one hit from edit 5.
    // The base would have none there, and the newest state two.
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[5].size(), 1u); // the oldest kept step, not the start
}

TEST_F (UndoTest, MergeGroupFoldsCommitsIntoOneStep)
{
    fieldsOf (p).undoHistory.merge = true;
    // Starting with openTop false, the first commit still gets a step of its own above the base,
    // and the four after it fold into that step.
    fieldsOf (p).undoHistory.openTop = false;
    for (int i = 0; i < 5; ++i)
        editStep (i);
    fieldsOf (p).undoHistory.merge = false;
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 2);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->pattern.lanes[0].steps[4].size(), 1u);
    editStep (9);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 3);
}

TEST_F (UndoTest, RepublishedPreviewLeavesOneStep)
{
    // The base and this edit make two steps. The levels republished below fold into the edit's
    // step, so the count stays at 2 and the top ends with the last level, -2.
    editStep (0);
    fieldsOf (p).pattern.lanes[0].level = -3.0f;
    p.republishState();
    fieldsOf (p).pattern.lanes[0].level = -2.0f;
    p.republishState();
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 2);
    p.pushUndoStep();
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 2);
    EXPECT_FLOAT_EQ (fieldsOf (p).undoHistory.newest()->pattern.lanes[0].level, -2.0f);
}

TEST_F (UndoTest, AKitChangeIsAStep)
{
    fieldsOf (p).kitPackId = "factory.a";
    fieldsOf (p).kitId = "kit1";
    p.pushUndoStep();
    fieldsOf (p).kitId = "kit2";
    p.pushUndoStep();
    // The base, kit1 and kit2: a change of the kit fields alone is enough to make a new step.
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 3);
    p.undo();
    EXPECT_EQ (fieldsOf (p).kitId, "kit1");
}

TEST_F (UndoTest, RestoreWritesOnlyParametersThatDiffer)
{
    testsupport::ParameterChangeCounter counter;
    p.addListener (&counter);
    auto s = p.captureUndoState();
    s.bpm += 0.00001f; // below the normalised threshold
    p.restoreUndoState (s);
    EXPECT_EQ (counter.changes, 0);
    s.bpm = 120.0f;
    s.master.tapeOn = false;
    p.restoreUndoState (s);
    // One change for the tempo and one for the tape switch. This needs a starting state with a
    // tempo other than 120 and the tape on.
    EXPECT_EQ (counter.changes, 2);
    EXPECT_FLOAT_EQ (fieldsOf (p).parameters.getRawParameterValue ("bpm")->load(), 120.0f);
    // The counter is a local and dies before the fixture's processor, so it has to be unregistered
    // here.
    p.removeListener (&counter);
}

TEST_F (UndoTest, HostHearsOnce400msAfterTheFirstOfABurst)
{
    struct Notices : juce::AudioProcessorListener
    {
        int stateChanges = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& d) override
        {
            stateChanges += d.nonParameterStateChanged ? 1 : 0;
        }
    } notices;
    p.addListener (&notices);
    // Lets the timer thread catch up with the processor's own timers first: the timer thread
    // counts the time since it last woke against a timer started meanwhile, a long wait for the
    // message loop included, and at most one wake-up period (33 ms at 30 Hz) once it runs.
    testsupport::runMessageLoopUntil ([] { return false; }, 100);
    // Taken before the first edit, so the elapsed time counts from the start of the burst and not
    // from its last edit.
    const auto start = juce::Time::getMillisecondCounter();
    editStep (0);
    editStep (1);
    editStep (2);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return fieldsOf (p).hostDirtyNotice.count > 0; }));
    const auto elapsed = juce::Time::getMillisecondCounter() - start;
    // One timer wake-up of 33 ms, rounded up, is allowed for, so 366 ms is the least accepted.
    EXPECT_GE (elapsed, 400u - 34u);
    // Longer than the 400 ms delay, so a second notice owed to the later edits would arrive in
    // this time and raise the count.
    testsupport::runMessageLoopUntil ([] { return false; }, 500);
    EXPECT_EQ (fieldsOf (p).hostDirtyNotice.count, 1);
    EXPECT_EQ (notices.stateChanges, 1);
    p.removeListener (&notices);
}

TEST_F (UndoTest, PadReverbAndReplacingTheTop)
{
    p.setPadReverb (fieldsOf (p).padReverb); // unchanged: the repeat is dropped
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 1);
    auto verb = fieldsOf (p).padReverb;
    verb.size = 0.9f;
    p.setPadReverb (verb);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 2);

    // With the base step alone, replacing the top pushes; above it, it replaces.
    auto s = p.captureUndoState();
    s.label = "AUTO MIX";
    s.rollNumber = 7;
    // The state was captured after the reverb change, so the top keeps size 0.9 while the base
    // below keeps 0.62, which the undo brings back.
    fieldsOf (p).undoHistory.replaceTop (s);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), 2);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "AUTO MIX");
    p.undo();
    EXPECT_FLOAT_EQ (fieldsOf (p).padReverb.size, 0.62f);

    UndoHistory lone;
    // A history with a single state, where replaceTop has to keep the base and so ends with two.
    lone.reset (s);
    s.rollNumber = 8;
    lone.replaceTop (s);
    EXPECT_EQ (lone.undoCount(), 2);
}
