// The undo steps, the session kept for saves off the message thread and the takes known from a
// host's block share the kept takes that did not change: a take edited in place afterwards
// changes none of them (run under ThreadSanitizer: the saves off the message thread).
#include <gtest/gtest.h>
#include "ProcessorTestSupport.h"
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "core/SessionWriter.h"
#include "processor/DuskerProcessor.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
class TakeSharingThreads : public ::testing::Test
{
protected:
    test::TempDataRoot root;
    DuskerProcessor p;

    // Six kept takes of a two-lane loop, each with hits and a name of its own.
    static void keepTakes (DuskerProcessor& into)
    {
        fieldsOf (into).pattern.lanes = { makeLane (Role::kick), makeLane (Role::snare) };
        for (int t = 0; t < 6; ++t)
        {
            Take take;
            take.pattern = fieldsOf (into).pattern;
            take.pattern.lanes[1].steps[(size_t) (t * 3)].push_back (Hit {});
            take.number = t + 1;
            take.name = "TAKE " + juce::String (t + 1);
            take.swing = 0.2f + 0.05f * (float) t;
            fieldsOf (into).takes.push_back (std::move (take));
        }
        into.patternChanged();
    }

    static juce::MemoryBlock saved (DuskerProcessor& from)
    {
        juce::MemoryBlock block;
        from.getStateInformation (block);
        return block;
    }
    juce::MemoryBlock savedOffTheMessageThread()
    {
        juce::MemoryBlock block;
        onWorkerThread ([&] { p.getStateInformation (block); });
        return block;
    }
    static std::string textOf (const Take& take)
    {
        std::string text;
        appendTakeText (take, text);
        return text;
    }
    // The text of the kept take at place in a block's session.
    static juce::ValueTree takeOf (const juce::MemoryBlock& block, int place)
    {
        return treeOfBlock (block).getChildWithName ("DUSKER_SESSION").getChildWithName ("SHELF").getChild (place);
    }
    // An edit of a take in place, with no commit: as the window's edits run before theirs.
    static void editInPlace (Take& take)
    {
        take.name = "EDITED";
        take.pattern.lanes[0].steps[5].push_back (Hit {});
        take.swing = 0.9f;
    }
};
} // namespace

TEST_F (TakeSharingThreads, ATakeEditedAfterALoadLeavesTheUndoBaseTheKeptSessionAndTheKnownTakes)
{
    DuskerProcessor source;
    keepTakes (source);
    const auto block = saved (source);
    p.setStateInformation (block.getData(), (int) block.getSize());
    ASSERT_EQ (fieldsOf (p).takes.size(), 6u);
    const auto loaded = textOf (fieldsOf (p).takes[2]);
    EXPECT_EQ (loaded, textOf (fieldsOf (source).takes[2]));

    editInPlace (fieldsOf (p).takes[2]);
    EXPECT_EQ (textOf (*fieldsOf (p).undoHistory.newest()->takes[2]), loaded) << "the undo base";
    const auto off = savedOffTheMessageThread();
    EXPECT_TRUE (takeOf (off, 2).isEquivalentTo (takeOf (block, 2))) << "the session kept for saves off the message thread";
    EXPECT_TRUE (off == block) << "served as it was opened";

    // The block again: the session open differs in the edited take, so it opens, and its takes
    // come from what was known of the block.
    p.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (textOf (fieldsOf (p).takes[2]), loaded) << "the known take";
    EXPECT_TRUE (saved (p) == block);
}

TEST_F (TakeSharingThreads, UndoAndRedoRestoreTheStepsTakesWhateverWasEditedInPlace)
{
    keepTakes (p);
    const auto base = textOf (fieldsOf (p).takes[1]);
    fieldsOf (p).takes[1].name = "STEP";
    p.pushUndoStep();
    const auto step = textOf (fieldsOf (p).takes[1]);

    p.undo();
    EXPECT_EQ (textOf (fieldsOf (p).takes[1]), base);
    editInPlace (fieldsOf (p).takes[1]);
    EXPECT_EQ (takeOf (savedOffTheMessageThread(), 1)["name"].toString(), "TAKE 2") << "the undone state is kept";
    p.redo();
    EXPECT_EQ (textOf (fieldsOf (p).takes[1]), step);
    editInPlace (fieldsOf (p).takes[1]);
    p.undo();
    EXPECT_EQ (textOf (fieldsOf (p).takes[1]), base);
    p.redo();
    EXPECT_EQ (textOf (fieldsOf (p).takes[1]), step);
    EXPECT_EQ (takeOf (savedOffTheMessageThread(), 1)["name"].toString(), "STEP");
}

// Off the message thread a save writes, byte for byte, what the message thread writes of the
// same committed session; a commit after an edit in place serves the edited take.
TEST_F (TakeSharingThreads, TheSaveOffTheMessageThreadWritesWhatTheMessageThreadWrites)
{
    keepTakes (p);
    EXPECT_TRUE (savedOffTheMessageThread() == saved (p));
    editInPlace (fieldsOf (p).takes[4]);
    const auto before = savedOffTheMessageThread();
    EXPECT_EQ (takeOf (before, 4)["name"].toString(), "TAKE 5");
    p.pushUndoStep();
    const auto after = savedOffTheMessageThread();
    EXPECT_EQ (takeOf (after, 4)["name"].toString(), "EDITED");
    EXPECT_TRUE (after == saved (p));
    for (int place : { 0, 1, 2, 3, 5 })
        EXPECT_TRUE (takeOf (after, place).isEquivalentTo (takeOf (before, place))) << "take " << place;
}

// Opening a session, the current take takes the loop and the take's mixer in: the undo base and
// the session kept for saves off the message thread hold it as it is then.
TEST_F (TakeSharingThreads, TheCurrentTakeAsTheOpenedLoopLeftItIsWhatIsKept)
{
    DuskerProcessor source;
    keepTakes (source);
    SessionState s;
    s.pattern = fieldsOf (source).pattern;
    s.pattern.lanes[0].steps[9].push_back (Hit {});
    s.takes = fieldsOf (source).takes;
    s.currentTake = 2;
    juce::ValueTree tree ("DUSKER_STATE");
    tree.appendChild (fieldsOf (p).parameters.copyState(), nullptr);
    tree.appendChild (writeSession (s), nullptr);
    const auto block = stateBlock (tree);
    p.setStateInformation (block.getData(), (int) block.getSize());
    ASSERT_EQ (fieldsOf (p).activeTakeIndex, 2);
    ASSERT_NE (textOf (fieldsOf (p).takes[2]), textOf (s.takes[2]));
    EXPECT_EQ (textOf (*fieldsOf (p).undoHistory.newest()->takes[2]), textOf (fieldsOf (p).takes[2]));
    EXPECT_TRUE (savedOffTheMessageThread() == saved (p));

    // An undo step back to it, after the loop moved on.
    fieldsOf (p).pattern.lanes[0].steps[10].push_back (Hit {});
    p.patternChanged();
    p.undo();
    EXPECT_EQ (textOf (*fieldsOf (p).undoHistory.newest()->takes[2]), textOf (fieldsOf (p).takes[2]));
    EXPECT_TRUE (savedOffTheMessageThread() == saved (p));
}
