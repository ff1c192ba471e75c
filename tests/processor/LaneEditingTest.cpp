// Moving lanes and clearing the machine or its steps, each one undo step.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TestPacks.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
constexpr const char* packId = "test.edit";

// The fixture opens a session with many fields set away from the values a clear leaves behind, so
// a field that a clear forgets shows up in the checks.
class LaneEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (writeTestPack (content, packId, { { "k", "kick", "KICK", 0.5f }, { "s", "snare", "SNARE", 0.5f } }), juce::File());
        p = std::make_unique<DuskerProcessor> (content);
        SessionState s;
        int n = 0;
        for (auto role : { Role::kick, Role::snare, Role::closedHat, Role::tom })
        {
            auto lane = makeLane (role);
            // The custom names L0 to L3 identify the lanes after a move, when an index no longer
            // does. Lane n also gets its one hit on step n.
            lane.customName = "L" + juce::String (n);
            lane.steps[(size_t) n].push_back (Hit {});
            lane.sample = { packId, role == Role::snare ? "s" : "k", {}, false };
            s.pattern.lanes.push_back (lane);
            ++n;
        }
        // duckSrc holds a lane index, so it has to be rewritten whenever lanes change places. L1
        // is ducked from L2 and L3 from L0; the other two keep -1, meaning no source.
        s.pattern.lanes[1].duckSrc = 2;
        s.pattern.lanes[3].duckSrc = 0;
        s.pattern.bars = 4;
        s.pattern.retainedBars = 4;
        s.pattern.followChain = true;
        s.pattern.chainLength = 8;
        s.pattern.rollOn = true;
        s.pattern.pageSaved = { true, false, true, false };
        // Stored pages are indexed by page, lane and step, so the page needs one entry per lane of
        // the rack. Only lane 0's hit has v at 0.25, which makes that row recognisable after a
        // move.
        s.pattern.pages[2].resize (4);
        for (int i = 0; i < 4; ++i)
            s.pattern.pages[2][(size_t) i][0].push_back (Hit {});
        s.pattern.pages[2][0][0].front().v = 0.25f;
        s.packId = packId;
        s.kitId = "k1";
        p->openSession (std::move (s), true);
        Take take;
        take.name = "KEPT";
        fieldsOf (*p).takes.push_back (take);
        fieldsOf (*p).takeName = "TAKE 7";
        fieldsOf (*p).rollNumber = 7;
        // The take, its name and the roll number were written after the session opened. Without a
        // step recorded here, undoing a clear would go back to a state that lacks them.
        p->pushUndoStep();
    }

    std::vector<juce::String> names() const
    {
        std::vector<juce::String> out;
        for (const auto& lane : fieldsOf (*p).pattern.lanes)
            out.push_back (lane.customName);
        return out;
    }

    test::TempDataRoot root;
    const juce::File content = root.root().getChildFile ("Plugin").getChildFile ("Resources").getChildFile ("Content");
    std::unique_ptr<DuskerProcessor> p;
};
} // namespace

TEST_F (LaneEditingTest, MovingALaneKeepsDuckSourcesAndStoredPagesWithTheirLanes)
{
    const auto edits = fieldsOf (*p).editCount;
    // The lane is taken out and ends up at the target index, while those between close the gap: L0
    // goes to 2, and L1 and L2 each move up one.
    p->moveLane (0, 2);
    EXPECT_EQ (names(), (std::vector<juce::String> { "L1", "L2", "L0", "L3" }));
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].duckSrc, 1); // ducked from old lane 2, now at 1
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[3].duckSrc, 2); // ducked from old lane 0, now at 2
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[2].duckSrc, -1);
    EXPECT_FLOAT_EQ (fieldsOf (*p).pattern.pages[2][2][0].front().v, 0.25f);
    EXPECT_EQ (fieldsOf (*p).editCount, edits + 1);

    // Moving the last lane to the front pushes the others down one. L0 goes from 2 to 3 and L3's
    // source follows it; L1 now sits at 1 and its source L2 at 2.
    p->moveLane (3, 0);
    EXPECT_EQ (names(), (std::vector<juce::String> { "L3", "L1", "L2", "L0" }));
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[0].duckSrc, 3);
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[1].duckSrc, 2);

    struct Case { const char* name; int from, to; };
    // With four lanes the valid indexes are 0 to 3, so 4 is one past the end. A refused move must
    // leave the order, the edit count and the undo history as they were.
    const Case nothing[] = { { "own index", 1, 1 }, { "past the rack", 0, 4 }, { "negative", -1, 0 }, { "from past", 4, 0 } };
    for (const auto& c : nothing)
    {
        SCOPED_TRACE (c.name);
        const auto before = fieldsOf (*p).editCount;
        const auto undos = fieldsOf (*p).undoHistory.undoCount();
        p->moveLane (c.from, c.to);
        EXPECT_EQ (names(), (std::vector<juce::String> { "L3", "L1", "L2", "L0" }));
        EXPECT_EQ (fieldsOf (*p).editCount, before);
        EXPECT_EQ (fieldsOf (*p).undoHistory.undoCount(), undos);
    }
}

TEST_F (LaneEditingTest, ClearAllEmptiesTheMachineAndOneUndoBringsItBack)
{
    // Preset to a known value so that the check further down can tell whether clearAll() asked for
    // a seek.
    fieldsOf (*p).clock.seekRequest = -1.0f;
    const auto master = fieldsOf (*p).pattern.master.level;
    p->clearAll();
    EXPECT_TRUE (fieldsOf (*p).pattern.lanes.empty());
    EXPECT_EQ (fieldsOf (*p).pattern.bars, 1);
    EXPECT_EQ (fieldsOf (*p).pattern.retainedBars, 1);
    EXPECT_FALSE (fieldsOf (*p).pattern.followChain);
    EXPECT_EQ (fieldsOf (*p).pattern.chainLength, 4);
    EXPECT_FALSE (fieldsOf (*p).pattern.rollOn);
    // The first page stays flagged as saved, even in an empty machine.
    EXPECT_EQ (fieldsOf (*p).pattern.pageSaved, (std::array<bool, 4> { true, false, false, false }));
    EXPECT_TRUE (fieldsOf (*p).pattern.pages[2].empty());
    EXPECT_TRUE (fieldsOf (*p).takes.empty());
    EXPECT_EQ (fieldsOf (*p).activeTakeIndex, -1);
    // Take numbering starts over from 1 instead of going on from the 7 set in SetUp().
    EXPECT_EQ (fieldsOf (*p).rollNumber, 1);
    EXPECT_EQ (fieldsOf (*p).takeName, "TAKE 1");
    EXPECT_TRUE (fieldsOf (*p).resetRequest.load());
    EXPECT_EQ (fieldsOf (*p).kitPackId, packId); // the current kit stays
    EXPECT_EQ (fieldsOf (*p).pattern.master.level, master);
    EXPECT_EQ (fieldsOf (*p).undoHistory.newest()->label, "CLEAR ALL");
    // The plug-in follows the host's clock: its position is the host's to move.
    EXPECT_FLOAT_EQ (fieldsOf (*p).clock.seekRequest.load(), -1.0f);

    // An undo step holds the takes as well as the pattern, so one undo brings both back.
    p->undo();
    EXPECT_EQ (names(), (std::vector<juce::String> { "L0", "L1", "L2", "L3" }));
    EXPECT_EQ (fieldsOf (*p).pattern.bars, 4);
    ASSERT_EQ (fieldsOf (*p).takes.size(), 1u);
    EXPECT_EQ (fieldsOf (*p).takes[0].name, "KEPT");
}

TEST_F (LaneEditingTest, ClearSequencerKeepsLanesSoundsAndBars)
{
    // Unlike clearAll(), this keeps the lanes, their sounds, the bar count and the takes. Like it,
    // it turns off the chain and the roll and empties the stored page.
    p->clearSequencer();
    ASSERT_EQ (fieldsOf (*p).pattern.lanes.size(), 4u);
    for (const auto& lane : fieldsOf (*p).pattern.lanes)
    {
        for (const auto& step : lane.steps)
            EXPECT_TRUE (step.empty());
        EXPECT_EQ (lane.sample.packId, packId);
    }
    EXPECT_EQ (fieldsOf (*p).pattern.lanes[1].sample.sampleId, "s");
    EXPECT_EQ (fieldsOf (*p).pattern.bars, 4);
    EXPECT_EQ (fieldsOf (*p).pattern.retainedBars, 4);
    EXPECT_FALSE (fieldsOf (*p).pattern.followChain);
    EXPECT_FALSE (fieldsOf (*p).pattern.rollOn);
    EXPECT_TRUE (fieldsOf (*p).pattern.pages[2].empty());
    EXPECT_EQ (fieldsOf (*p).takes.size(), 1u);
    EXPECT_EQ (fieldsOf (*p).undoHistory.newest()->label, "CLEAR SEQUENCER");
    EXPECT_FLOAT_EQ (p->laneDuckAmount (0), fieldsOf (*p).pattern.lanes[0].duckAmt);
    // An index beyond the four lanes yields 0 and reads no lane.
    EXPECT_FLOAT_EQ (p->laneDuckAmount (9), 0.0f);
}
