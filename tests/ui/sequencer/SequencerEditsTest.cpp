// The page's edits on a live processor: every operation gives the pattern and the undo label
// its menu promises, and undo brings the loop back.
#include <gtest/gtest.h>
#include <set>
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "grooves/BuiltInGrooveFeels.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ui/sequencer/SequencerEdits.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Drives SequencerEdits through a ProcessorEditTarget onto a real DuskerProcessor and checks the
// outcome in the processor's own fields. The tests follow one path: loop() or direct writes set up
// a known pattern, an edit runs, and the test reads the returned EditOutcome, the label of the
// newest undo entry and the pattern itself. Pattern, clipboard, takes and undo history are shared
// by the steps within a test, so the order of calls matters: a copy has to come before its paste,
// and a begin call before its drag calls. Bars, lanes and steps are counted from 0 in calls, while
// labels count bars from 1.
Hit hitAt (float t, float v = 0.75f)
{
    Hit h;
    h.t = t;
    h.v = v;
    return h;
}

// GoogleTest builds a new fixture for each TEST_F, so clipboard, undo history and takes do not
// carry over between tests. Within a test they do, even when loop() is called again, because
// loop() replaces lanes and bar counts and leaves the rest of the processor alone.
class SequencerEditsTest : public ::testing::Test
{
protected:
    void SetUp() override { loop ({ Role::kick, Role::snare, Role::closedHat }, 2); }

    // A loop of the roles with a hit on step (4·lane + bar) of every bar.
    void loop (const std::vector<Role>& roles, int bars)
    {
        fieldsOf (p).pattern.lanes.clear();
        for (auto role : roles)
        {
            auto lane = makeLane (role);
            lane.name = roleLabel (role);
            // Whatever steps makeLane put in the lane are emptied here, so the hits written below
            // are the ones the tests can count on.
            for (auto& step : lane.steps)
                step.clear();
            fieldsOf (p).pattern.lanes.push_back (lane);
        }
        // Four bars are filled whatever the loop length, so bars outside the loop hold hits that a
        // test can look for. Bar b of lane i gets step 16b + 4(i % 4) + b: lane 0 has 0, 17, 34
        // and 51, lane 1 has 4, 21, 38 and 55, lane 2 has 8, 25, 42 and 59. The extra + b makes
        // each bar differ from its neighbours, which shows which bar a copied hit came from.
        for (size_t i = 0; i < fieldsOf (p).pattern.lanes.size(); ++i)
            for (int bar = 0; bar < 4; ++bar)
                fieldsOf (p).pattern.lanes[i].steps[(size_t) (bar * 16 + (int) (i % 4) * 4 + bar)].push_back (hitAt (0.0f));
        fieldsOf (p).pattern.bars = bars;
        fieldsOf (p).pattern.retainedBars = 4;
        p.patternChanged();
    }
    // Dereferences the newest entry without a check, so call it after an edit that has left an
    // undo step.
    juce::String label() const { return fieldsOf (p).undoHistory.newest()->label; }
    // Counts hits rather than filled steps, over the half-open range from..to: a step with two
    // hits adds 2, and step `to` is not read.
    int hits (int lane, int from, int to) const
    {
        int n = 0;
        for (int s = from; s < to; ++s)
            n += (int) fieldsOf (p).pattern.lanes[(size_t) lane].steps[(size_t) s].size();
        return n;
    }
    bool hitOn (int lane, int step) const { return ! fieldsOf (p).pattern.lanes[(size_t) lane].steps[(size_t) step].empty(); }

    // Members are built in this order and destroyed in reverse: the data root exists before the
    // processor and outlives it, the target needs the processor, and the edits need the target.
    // Reordering the declarations would bind a reference to an object that is not built yet.
    test::TempDataRoot root;
    DuskerProcessor p;
    ProcessorEditTarget target { p };
    SequencerEdits edits { target };
};
} // namespace

TEST_F (SequencerEditsTest, BarOperationsGiveTheirPatternAndLabel)
{
    struct Case
    {
        const char* name;
        std::function<EditOutcome (SequencerEdits&)> run;
        const char* label;
        std::function<void (const PatternModel&)> check;
    };
    // Each case has an edit, its exact undo label and a check on the resulting pattern. The
    // lambdas take the edits and the pattern as parameters, so the table captures nothing from the
    // fixture.
    const Case cases[] = {
        { "paste bar 1 into bar 2",
          [] (SequencerEdits& e)
          {
              e.copyBar (0);
              return e.pasteBar (1);
          },
          "PASTE BAR 1 INTO BAR 2",
          [] (const PatternModel& m)
          {
              // Bar 1 has the snare on its step 4 and bar 2 on its step 5. After the paste the hit
              // is on 16 + 4 = 20, and 21 is empty because a paste replaces the bar instead of
              // merging into it.
              EXPECT_TRUE (m.lanes[1].steps[21].empty());
              EXPECT_EQ (m.lanes[1].steps[20].size(), 1u);
          } },
        { "duplicate bar 2", [] (SequencerEdits& e) { return e.duplicateBar (1); }, "DUPLICATE BAR 2",
          [] (const PatternModel& m)
          {
              EXPECT_EQ (m.bars, 3);
              // The copy goes in directly after its source: the hat on step 25 is step 9 of bar 2
              // and reappears at 32 + 9 = 41. The third bar's earlier hat was on 42, so a hit on
              // 41 can't be a leftover.
              EXPECT_EQ (m.lanes[2].steps[32 + 9].size(), 1u);
          } },
        { "shift bar 1 right", [] (SequencerEdits& e) { return e.shiftBar (0, 1); }, "SHIFT BAR 1",
          [] (const PatternModel& m)
          {
              EXPECT_EQ (m.lanes[0].steps[1].size(), 1u);
              EXPECT_EQ (m.lanes[0].steps[17].size(), 1u); // the next bar stays
          } },
        { "shift bar 1 left wraps", [] (SequencerEdits& e) { return e.shiftBar (0, -1); }, "SHIFT BAR 1",
          [] (const PatternModel& m) { EXPECT_EQ (m.lanes[0].steps[15].size(), 1u); } },
        { "clear bar 2", [] (SequencerEdits& e) { return e.clearBar (1); }, "CLEAR BAR 2",
          [] (const PatternModel& m)
          {
              for (const auto& lane : m.lanes)
                  for (int s = 16; s < 32; ++s)
                      EXPECT_TRUE (lane.steps[(size_t) s].empty());
              EXPECT_EQ (m.lanes[0].steps[0].size(), 1u);
          } },
        { "grow", [] (SequencerEdits& e) { return e.setLoopBars (4, 0); }, "GROW TO 4 BARS",
          [] (const PatternModel& m) { EXPECT_EQ (m.bars, 4); } },
        { "shrink", [] (SequencerEdits& e) { return e.setLoopBars (1, 1); }, "SHRINK TO 1 BARS",
          [] (const PatternModel& m) { EXPECT_EQ (m.bars, 1); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Rebuilt for each case, so a case does not depend on what the one before it did or on how
        // well undo worked.
        loop ({ Role::kick, Role::snare, Role::closedHat }, 2);
        fieldsOf (p).pattern.lanes[0].locked = true; // locks do not keep bars from changing
        p.patternChanged();
        const auto before = fieldsOf (p).pattern;
        const auto out = c.run (edits);
        EXPECT_TRUE (out.committed);
        EXPECT_EQ (label(), c.label);
        c.check (fieldsOf (p).pattern);
        p.undo();
        EXPECT_EQ (fieldsOf (p).pattern.bars, before.bars);
        // The kick starts with one hit in each of four bars. Counting 64 steps rather than the 32
        // of the loop also covers the bars outside it, which an edit such as duplicate can touch.
        EXPECT_EQ (hits (0, 0, 64), 4);
    }
}

TEST_F (SequencerEditsTest, RefusedBarAndLaneOperationsCommitNothing)
{
    // Fills the rack to 12 lanes with copies of the kick, which is what makes duplicateLane refuse
    // below. Index 12 is then the first one past the end.
    fieldsOf (p).pattern.lanes.resize (12, fieldsOf (p).pattern.lanes[0]);
    p.patternChanged();
    // Taken after the setup and before the refused calls, so the comparison at the end covers
    // those calls and the copyBar that follows them.
    const auto steps = fieldsOf (p).undoHistory.undoCount();
    const std::function<EditOutcome()> refused[] = {
        [&] { return edits.pasteBar (0); }, // nothing copied
        [&] { return edits.pasteBar (-1); },
        [&] { return edits.shiftBar (0, 0); },
        [&] { return edits.clearBar (2); }, // beyond the loop
        [&] { return edits.clearBar (-3); },
        [&] { return edits.setLoopBars (2, 0); },
        [&] { return edits.duplicateLane (0); }, // 12 lanes
        [&] { return edits.pasteLane (0); },     // nothing copied
        [&] { return edits.clearLaneNotes (12); },
        [&] { return edits.shiftLaneNotes (-1, 1); },
        [&] { return edits.shiftLaneNotes (0, 0); },
        [&] { return edits.renameLane (40, "X"); },
        [&] { return edits.setLaneLocks (-2, true, false, false, "LOCK"); },
    };
    for (size_t i = 0; i < std::size (refused); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_FALSE (refused[i]().committed);
    }
    // Bar index 5 is outside the two-bar loop, so nothing is copied. The clipboard has to be still
    // empty at this point, which is also why no successful copy may come before the refused pastes
    // above.
    edits.copyBar (5);
    EXPECT_EQ (edits.clipboard().kind, ClipboardKind::none);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps);

    // Four bars leave no room for a duplicate, and 9 is not an accepted loop length. This part
    // comes after the undo count has been compared, so the new loop can't disturb it.
    loop ({ Role::kick }, 4);
    EXPECT_FALSE (edits.duplicateBar (0).committed);
    EXPECT_FALSE (edits.setLoopBars (9, 0).committed);
}

TEST_F (SequencerEditsTest, ShrinkingAndGrowingKeepsTheBarsOutsideTheLoop)
{
    // Copies the second bar while it is still in the loop, with its kick on step 17, the bar's
    // step 1. The clipboard outlives the shrink, so the paste moves the kick of the first bar from
    // step 0 to step 1.
    edits.copyBar (1);
    edits.setLoopBars (1, 0);
    edits.pasteBar (0);
    EXPECT_EQ (label(), "PASTE BAR 2 INTO BAR 1");
    EXPECT_TRUE (hitOn (0, 1));
    EXPECT_FALSE (hitOn (0, 0));
    EXPECT_TRUE (hitOn (0, 17)); // outside the loop, kept
    edits.setLoopBars (2, 0);
    EXPECT_TRUE (hitOn (0, 17));

    // A fresh loop grows by repeating its bar.
    PatternModel fresh;
    // Built from a default PatternModel instead of loop(), since loop() sets retainedBars to 4 and
    // fills the later bars, and growing would then bring those back. Here the hit on step 3 has to
    // be repeated on 19, 35 and 51.
    fresh.lanes = { makeLane (Role::kick) };
    fresh.lanes[0].steps[3] = { hitAt (0.25f) };
    fieldsOf (p).pattern = fresh;
    edits.setLoopBars (4, 0);
    for (int bar = 1; bar < 4; ++bar)
        EXPECT_TRUE (hitOn (0, bar * 16 + 3));

    // A duplicated bar survives a shrink and grow.
    loop ({ Role::kick }, 1);
    // With one retained bar, the later bars do not count as kept material until duplicateBar
    // writes there. The duplicate puts the kick of step 0 on 16 and replaces the old hit on 17;
    // growing again must show that same bar.
    fieldsOf (p).pattern.retainedBars = 1;
    fieldsOf (p).pattern.lanes[0].steps[16].clear();
    edits.duplicateBar (0);
    edits.setLoopBars (1, 0);
    edits.setLoopBars (2, 0);
    EXPECT_TRUE (hitOn (0, 16));
    EXPECT_FALSE (hitOn (0, 17));
}

TEST_F (SequencerEditsTest, LanePasteDuplicateShiftAndNames)
{
    // A pattern copy of a 2-bar lane pasted into a 4-bar loop changes only 32 steps.
    edits.copyLane (1, ClipboardKind::pattern);
    // Growing after the copy leaves a 32-step pattern on the clipboard and a 64-step loop as the
    // target. The hat takes the snare's 4 and 21 and loses its own 8, while the hit set by hand on
    // step 40 lies past the copied length and stays.
    edits.setLoopBars (4, 0);
    fieldsOf (p).pattern.lanes[2].steps[40] = { hitAt (0.5f) };
    edits.pasteLane (2);
    EXPECT_EQ (label(), "PASTE SNARE'S PATTERN INTO CL HAT");
    EXPECT_TRUE (hitOn (2, 4));
    EXPECT_TRUE (hitOn (2, 21));
    EXPECT_FALSE (hitOn (2, 8));
    EXPECT_TRUE (hitOn (2, 40));

    // A whole lane keeps the target's own flags and never ducks under itself.
    fieldsOf (p).pattern.lanes[0].duckSrc = 2;
    fieldsOf (p).pattern.lanes[0].pitch = 5.0f;
    edits.copyLane (0, ClipboardKind::lane);
    // This local reference hides the fixture's edit target of the same name until the end of the
    // test. It is used just to set the flags before the paste; the checks afterwards read the lane
    // from the pattern again.
    auto& target = fieldsOf (p).pattern.lanes[2];
    target.muted = target.solo = target.locked = true;
    edits.pasteLane (2);
    EXPECT_EQ (label(), "PASTE KICK INTO CL HAT");
    EXPECT_EQ (fieldsOf (p).pattern.lanes[2].pitch, 5.0f);
    EXPECT_TRUE (fieldsOf (p).pattern.lanes[2].muted && fieldsOf (p).pattern.lanes[2].solo && fieldsOf (p).pattern.lanes[2].locked);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[2].duckSrc, -1);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[2].name, "KICK");

    // Shift right wraps the loop's last step to its first; steps past the loop stay.
    loop ({ Role::kick, Role::snare }, 1);
    // Steps 15 and 20 lie on either side of the end of a one-bar loop. Shifting right by one wraps
    // 15 to 0 within the 16 steps and leaves 20 where it is. The pattern lock set below does not
    // stop the shift or the clear.
    fieldsOf (p).pattern.lanes[1].steps = {};
    fieldsOf (p).pattern.lanes[1].steps[15] = { hitAt (0.0f) };
    fieldsOf (p).pattern.lanes[1].steps[20] = { hitAt (0.0f) };
    fieldsOf (p).pattern.lanes[1].lockPattern = true;
    edits.shiftLaneNotes (1, 1);
    EXPECT_EQ (label(), "SHIFT SNARE");
    EXPECT_TRUE (hitOn (1, 0));
    EXPECT_FALSE (hitOn (1, 15));
    EXPECT_TRUE (hitOn (1, 20));
    edits.clearLaneNotes (1);
    EXPECT_EQ (label(), "CLEAR SNARE");
    // Unlike the shift, clearing a lane's notes is not limited to the loop: the hit on step 20
    // goes too, so the whole range of 128 steps is checked.
    EXPECT_EQ (hits (1, 0, 128), 0);

    edits.renameLane (0, "Tops");
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].customName, "Tops");
    // A name of blanks counts as no name: customName becomes empty, yet the edit is still labelled
    // as a rename and not as a reset.
    edits.renameLane (0, "   ");
    EXPECT_EQ (label(), "RENAME LANE");
    EXPECT_TRUE (fieldsOf (p).pattern.lanes[0].customName.isEmpty());
    edits.renameLane (0, "  " + juce::String::repeatedString ("x", 60) + " ");
    // A name of more than 60 characters is cut to 48 instead of being refused.
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].customName.length(), 48);
    edits.resetLaneName (0);
    EXPECT_EQ (label(), "RESET LANE NAME");
    EXPECT_TRUE (fieldsOf (p).pattern.lanes[0].customName.isEmpty());
}

TEST_F (SequencerEditsTest, LaneListChangesKeepDuckingAndStepPagesAligned)
{
    loop ({ Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::shaker }, 1);
    fieldsOf (p).pattern.lanes[3].duckSrc = 2;
    fieldsOf (p).pattern.lanes[1].solo = true;
    // Has to come before the hit on step 9 is added. Page 0 then keeps the steps as loop() made
    // them and page 1 alone gets the new hit, which is what the last check on step 9 relies on.
    fieldsOf (p).pattern.setStepPage (1); // pages 0 and 1 now hold every lane
    fieldsOf (p).pattern.lanes[1].steps[9] = { hitAt (0.0f) };
    p.patternChanged();

    edits.duplicateLane (1);
    EXPECT_EQ (label(), "DUPLICATE SNARE");
    ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), 6u);
    // The copy goes in at index 2 and does not take over the solo flag. Lanes from 2 on move up by
    // one, so the open hat is now lane 4 and its duck source, the closed hat, goes from 2 to 3.
    EXPECT_FALSE (fieldsOf (p).pattern.lanes[2].solo);
    EXPECT_TRUE (hitOn (2, 9));
    EXPECT_EQ (fieldsOf (p).pattern.lanes[4].duckSrc, 3);
    // Stored pages are indexed by lane as well, so a new lane has to be inserted in the pages that
    // are not shown too. Otherwise switching pages would give lanes the steps of their neighbours.
    ASSERT_EQ (fieldsOf (p).pattern.pages[0].size(), 6u);
    EXPECT_EQ (fieldsOf (p).pattern.pages[0][2][4].size(), 1u); // the copied snare's step 4
    EXPECT_EQ (fieldsOf (p).pattern.pages[0][3][8].size(), 1u); // the hat moved along
    fieldsOf (p).pattern.setStepPage (0);
    EXPECT_TRUE (hitOn (2, 4));
    EXPECT_FALSE (hitOn (2, 9)); // page 0 never had the edit

    // Remove lanes 1 and 3 of five: lane 4 ducked under 3 and now under none; 2 under 0 stays.
    loop ({ Role::kick, Role::snare, Role::snare, Role::closedHat, Role::shaker }, 1);
    fieldsOf (p).pattern.lanes[4].duckSrc = 3;
    fieldsOf (p).pattern.lanes[2].duckSrc = 0;
    fieldsOf (p).pattern.setStepPage (1);
    p.patternChanged();
    int shown = 4;
    // The repeated 3 and the indices 17 and -1 are dropped, so two lanes go. Old lanes 0, 2 and 4
    // become 0, 1 and 2; the shown lane, passed by reference, follows its lane from 4 to 2.
    const auto out = edits.removeLanes ({ 3, 1, 3, 17, -1 }, shown);
    EXPECT_EQ (label(), "REMOVE 2 LANES");
    // The bytes are the UTF-8 form of a dash, so they go through fromUTF8; a plain char pointer
    // given to juce::String is expected to be ASCII. The space after the last escape also ends it,
    // since a hex escape takes in any hex digits that follow.
    EXPECT_EQ (out.caption, juce::String::fromUTF8 ("REMOVED 2 LANES \xe2\x80\x94 UNDO BRINGS THEM BACK"));
    ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), 3u);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[2].duckSrc, -1);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[1].duckSrc, 0);
    EXPECT_EQ (shown, 2);
    EXPECT_EQ (fieldsOf (p).pattern.pages[0].size(), 3u);
    EXPECT_EQ (fieldsOf (p).pattern.pages[1].size(), 3u);
    // The only closed hat went; one of two snares did not take the snare part with it.
    EXPECT_NE (fieldsOf (p).pattern.removedParts & (1 << (int) Role::closedHat), 0);
    EXPECT_EQ (fieldsOf (p).pattern.removedParts & (1 << (int) Role::snare), 0);
    p.undo();
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), 5u);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[4].duckSrc, 3);

    shown = 4;
    edits.removeLanes ({ 4 }, shown);
    EXPECT_EQ (label(), "REMOVE SHAKER");
    // Here the shown lane is the one removed, and it was the last of four others and itself, so
    // the index falls back to the new last lane, 3.
    EXPECT_EQ (shown, 3);
}

TEST_F (SequencerEditsTest, SeveralLanesAndLocks)
{
    loop ({ Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::shaker, Role::rim, Role::clap,
            Role::cowbell, Role::ride, Role::crash },
          1);
    fieldsOf (p).pattern.lanes[2].muted = fieldsOf (p).pattern.lanes[5].muted = true;
    std::vector<int> lanes { 2, 5, 9 };
    // Lanes 2 and 5 are muted and 9 is not. A mixed set is offered muting, not unmuting, and the
    // row carries the flag, value and word that setLanesFlag needs, so menu and edit can't
    // disagree.
    auto rows = lanesMenuRows (fieldsOf (p).pattern, lanes);
    ASSERT_EQ (rows.size(), 3u);
    EXPECT_EQ (rows[0].text, "Mute 3 lanes");
    edits.setLanesFlag (lanes, rows[0].flag, rows[0].value, rows[0].word);
    EXPECT_EQ (label(), "MUTE 3 LANES");
    EXPECT_TRUE (fieldsOf (p).pattern.lanes[9].muted);
    // Lane 20 does not exist, which leaves one real lane, and the menu for several lanes then has
    // no rows.
    lanes = { 3, 20 };
    EXPECT_TRUE (lanesMenuRows (fieldsOf (p).pattern, lanes).empty());

    // Whole-lane lock: the two partial locks stay offered and switch it off.
    fieldsOf (p).pattern.lanes[1].locked = true;
    const auto lock = lockMenuRows (fieldsOf (p).pattern, 1);
    ASSERT_EQ (lock.size(), 4u);
    EXPECT_FALSE (lock[0].enabled);
    EXPECT_TRUE (lock[1].enabled && lock[2].enabled && lock[3].enabled);
    const auto generation = fieldsOf (p).snapshots.publishCount();
    // Passes the row's three lock values on together. Setting the pattern lock therefore also
    // turns the whole-lane lock off in the same edit.
    edits.setLaneLocks (1, lock[1].locked, lock[1].lockPattern, lock[1].lockSound, lock[1].label);
    EXPECT_EQ (label(), "LOCK PATTERN SNARE");
    EXPECT_FALSE (fieldsOf (p).pattern.lanes[1].locked);
    EXPECT_TRUE (fieldsOf (p).pattern.lanes[1].lockPattern);
    EXPECT_EQ (fieldsOf (p).snapshots.publishCount(), generation); // locks do not change what plays
    EXPECT_TRUE (lockMenuRows (fieldsOf (p).pattern, 10).empty());

    // A one-lane action applies to the selection only when the lane is in it.
    const LaneSelection selection { (1u << 2) | (1u << 4) | (1u << 7), 4, true };
    EXPECT_EQ (edits.targetLanes (4, selection), (std::vector<int> { 2, 4, 7 }));
    EXPECT_EQ (edits.targetLanes (3, selection), (std::vector<int> { 3 }));
    EXPECT_EQ (selectedLanes (selection, 10), (std::vector<int> { 4, 2, 7 }));
    EXPECT_EQ (selectedLanes ({ 0, 6, true }, 10), (std::vector<int> { 6 }));
    EXPECT_TRUE (selectedLanes ({ 0, 6, false }, 10).empty());
    // The front lane, found without the list, is the list's front.
    const LaneSelection fronts[] = { selection, { 0, 6, true }, { 0, 6, false }, { (1u << 2) | (1u << 9), 5, true },
                                     { 1u << 9, 9, true }, { (1u << 3) | (1u << 31), -1, false }, { 0, 31, true } };
    for (const auto& s : fronts)
        for (int count : { 0, 5, 10, 32 })
        {
            const auto lanes = selectedLanes (s, count);
            EXPECT_EQ (frontSelectedLane (s, count), lanes.empty() ? -1 : lanes.front()) << s.mask << " " << s.current << " " << count;
        }
}

TEST_F (SequencerEditsTest, GroupMovesStayInsideTheLoopAndEightHitsAStep)
{
    loop ({ Role::kick, Role::snare }, 1);
    for (auto& lane : fieldsOf (p).pattern.lanes)
        lane.steps = {};
    fieldsOf (p).pattern.lanes[0].steps[2] = { hitAt (0.0f) };
    fieldsOf (p).pattern.lanes[0].steps[3] = { hitAt (0.0f) };
    fieldsOf (p).pattern.lanes[1].steps[15] = { hitAt (0.5f) };
    // Eight hits fill a step to its limit, which makes step 6 of the kick the target that refuses
    // the copy further down.
    fieldsOf (p).pattern.lanes[0].steps[6] = std::vector<Hit> (8, hitAt (0.0f));
    fieldsOf (p).pattern.lanes[1].steps[0] = { hitAt (0.0f) };
    p.patternChanged();
    const auto start = fieldsOf (p).pattern;

    struct Case
    {
        const char* name;
        NoteRefs notes;
        GroupKind kind;
        float offset, grid;
        NoteRefs expected;
        float expectedT;
    };
    // A NoteRef is lane, step and index within the step. Position is step plus t: 2 - 5 stops at
    // 0, and 15.5 + 7 stops at 15.94. With a grid of 1 the offset drops by whole steps instead, so
    // 20.3 becomes 12.3: the kick goes from 3 to 15.3 and the snare from 0 to 12.3, keeping both
    // their distance and the 0.3.
    const Case cases[] = {
        { "clamped to the first step", { { 0, 2, 0 } }, GroupKind::move, -5.0f, 0.0f, { { 0, 0, 0 } }, 0.0f },
        { "no later than 15.94", { { 1, 15, 0 } }, GroupKind::move, 7.0f, 0.0f, { { 1, 15, 0 } }, 0.94f },
        { "grid folds by whole steps", { { 0, 3, 0 }, { 1, 0, 0 } }, GroupKind::move, 20.3f, 1.0f,
          { { 0, 15, 0 }, { 1, 12, 0 } }, 0.3f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fieldsOf (p).pattern = start;
        edits.beginGroupEdit (c.kind, c.notes, {});
        const auto out = edits.moveGroupNotes (c.offset, false, c.grid);
        ASSERT_TRUE (out.selection.has_value());
        EXPECT_EQ (*out.selection, c.expected);
        const auto& first = c.expected.front();
        // The moved hit is looked up as the last one in its new step, and the position within the
        // step is compared with a tolerance because it comes from float sums.
        EXPECT_NEAR (fieldsOf (p).pattern.lanes[(size_t) first.lane].steps[(size_t) first.step].back().t, c.expectedT, 1e-4f);
        EXPECT_EQ (label(), hitCountLabel ("MOVE", (int) c.notes.size()));
        edits.endGroupEdit (true);
    }
    EXPECT_EQ (hitCountLabel ("DELETE", 1), "DELETE 1 HIT");

    // Copying onto a full step changes nothing; further on it lands.
    fieldsOf (p).pattern = start;
    p.patternChanged();
    edits.beginGroupEdit (GroupKind::copy, { { 0, 2, 0 } }, {});
    // The kick on step 2 plus 4 lands on the full step 6, so nothing is committed. The group edit
    // stays open, and the next offset again counts from the original step: 2 + 5 = 7, with the
    // source hit left in place.
    EXPECT_FALSE (edits.moveGroupNotes (4.0f, false, 1.0f).committed);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[2].size(), 1u);
    EXPECT_TRUE (edits.moveGroupNotes (5.0f, false, 1.0f).committed);
    EXPECT_EQ (label(), "COPY 1 HIT");
    EXPECT_TRUE (hitOn (0, 2));
    EXPECT_TRUE (hitOn (0, 7));
    edits.endGroupEdit (true);
    EXPECT_FALSE (edits.groupActive());
}

TEST_F (SequencerEditsTest, AGestureThatEndsWhereItBeganLeavesNoUndoStep)
{
    const auto steps = fieldsOf (p).undoHistory.undoCount();
    // Marks the calls that follow as one gesture, so several moves share a single undo step. It is
    // set before the group edit begins and taken off after it has ended, when the step is dropped
    // because nothing changed.
    target.setGestureMark (true);
    edits.beginGroupEdit (GroupKind::move, { { 0, 0, 0 } }, { { 0, 0, 0 } });
    edits.moveGroupNotes (3.0f, false, 1.0f);
    EXPECT_TRUE (hitOn (0, 3));
    edits.moveGroupNotes (6.0f, false, 1.0f);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1); // one step for the whole drag
    const auto back = edits.moveGroupNotes (0.0f, false, 1.0f);
    EXPECT_TRUE (hitOn (0, 0));
    EXPECT_EQ (*back.selection, (NoteRefs { { 0, 0, 0 } }));
    const auto end = edits.endGroupEdit (true);
    target.setGestureMark (false);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps);
    EXPECT_EQ (*end.selection, (NoteRefs { { 0, 0, 0 } }));

    // Velocity drags apply to the saved velocities, limited so none leaves 0..1.
    loop ({ Role::kick }, 1);
    fieldsOf (p).pattern.lanes[0].steps[0] = { hitAt (0.0f, 0.2f) };
    fieldsOf (p).pattern.lanes[0].steps[4] = { hitAt (0.0f, 0.5f) };
    edits.beginGroupEdit (GroupKind::velocity, { { 0, 0, 0 }, { 0, 4, 0 } }, {});
    edits.scaleGroupVelocity (1.5f, {});
    // The loudest hit sets the limit for the whole group: 0.5 can grow by a factor of 2 at most,
    // so 10 acts as 2 and the pair ends at 0.4 and 1.0 with its ratio kept.
    edits.scaleGroupVelocity (10.0f, {});
    EXPECT_EQ (label(), "VELOCITY");
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[0].steps[0][0].v, 0.4f, 1e-5f);
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[0].steps[4][0].v, 1.0f, 1e-5f);
    edits.endGroupEdit (false); // cancelled: the velocities come back
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[0].steps[0][0].v, 0.2f, 1e-6f);

    edits.deleteNotes ({ { 0, 4, 0 } });
    EXPECT_EQ (label(), "DELETE 1 HIT");
    EXPECT_FALSE (hitOn (0, 4));
    EXPECT_FALSE (edits.deleteNotes ({}).committed);
}

TEST_F (SequencerEditsTest, SwingAndLoosenessDrags)
{
    target.setParameter (paramid::swing, 0.2f);
    edits.beginFeelDrag (false, {});
    edits.nudgeFeel (false, 75.0f / 150.0f, {});
    EXPECT_NEAR (target.parameter (paramid::swing), 0.7f, 1e-3f);
    EXPECT_EQ (label(), "SWING");
    // A nudge carries the total distance since the drag began, not the distance since the last
    // nudge. From the start value 0.2, 0.05 gives 0.25; adding it to the 0.7 reached before would
    // give 0.75.
    edits.nudgeFeel (false, 75.0f * 0.1f / 150.0f, {});
    EXPECT_NEAR (target.parameter (paramid::swing), 0.25f, 1e-3f);

    // Per lane: lanes 1 and 3, the current lane 3 first.
    loop ({ Role::kick, Role::snare, Role::closedHat, Role::openHat }, 1);
    target.setParameter (paramid::swing, 0.5f);
    fieldsOf (p).pattern.lanes[1].swingOff = 0.1f;
    const std::vector<int> lanes { 3, 1 };
    edits.beginFeelDrag (false, lanes);
    // The first lane in the list supplies the start value: lane 3 has no offset of its own, so it
    // is the global 0.5. Lane 1, with its 0.1, would have given 0.6.
    EXPECT_NEAR (edits.feelDragStart(), 0.5f, 1e-3f);
    edits.nudgeFeel (false, 0.2f, lanes);
    EXPECT_EQ (label(), "SWING 2 LANES");
    // Each lane adds the 0.2 to its own offset, so lane 1 goes from 0.1 to 0.3 and lane 3 from 0
    // to 0.2. The difference between them is kept.
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[1].swingOff, 0.3f, 1e-3f);
    EXPECT_NEAR (fieldsOf (p).pattern.lanes[3].swingOff, 0.2f, 1e-3f);
    edits.resetFeelControl (false, lanes);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[1].swingOff, 0.0f);

    fieldsOf (p).pattern.lanes[2].humTime = 0.5f;
    edits.beginFeelDrag (true, { 2 });
    edits.nudgeFeel (true, 0.1f, { 2 });
    EXPECT_EQ (label(), "LOOSE CL HAT");
    // An override of -1 means the lane has none, and values from 0 up are real settings. The drag
    // also raises humTime from 0.5 to 1, and the reset puts the override back to -1.
    EXPECT_GE (fieldsOf (p).pattern.lanes[2].humanizeOverride, 0.0f);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[2].humTime, 1.0f);
    edits.resetFeelControl (true, { 2 });
    EXPECT_EQ (fieldsOf (p).pattern.lanes[2].humanizeOverride, -1.0f);
}

TEST_F (SequencerEditsTest, TheFirstSwingDragOfEighthOffbeatsSwitchesToAnEighthGrid)
{
    struct Case
    {
        const char* name;
        int extraStep;
        bool fires;
    };
    // The hat on step 2 is an eighth off-beat. An extra kick on 6 is another, so the grid switches
    // to eighths; a kick on 3 falls between the eighths and prevents it.
    for (const auto& c : { Case { "only eighths", 6, true }, Case { "a sixteenth off-beat", 3, false } })
    {
        SCOPED_TRACE (c.name);
        loop ({ Role::kick, Role::closedHat }, 1);
        for (auto& lane : fieldsOf (p).pattern.lanes)
            lane.steps = {};
        fieldsOf (p).pattern.lanes[1].steps[2] = { hitAt (0.0f) };
        fieldsOf (p).pattern.lanes[0].steps[0] = { hitAt (0.0f) };
        fieldsOf (p).pattern.lanes[0].steps[(size_t) c.extraStep] = { hitAt (0.0f) };
        fieldsOf (p).pattern.feel = {};
        target.setParameter (paramid::swing, 0.3f);
        edits.beginFeelDrag (false, {});
        const auto out = edits.nudgeFeel (false, 0.1f, {});
        EXPECT_EQ (out.caption == "SWINGING THE 8THS", c.fires);
        EXPECT_EQ (fieldsOf (p).pattern.feel.on && fieldsOf (p).pattern.feel.grid == 8, c.fires);
        // When the grid switches, the drag starts over from zero, so swing ends at 0.1. Without
        // the switch it goes on from the 0.3 already set and ends at 0.4.
        EXPECT_NEAR (target.parameter (paramid::swing), c.fires ? 0.1f : 0.4f, 1e-3f);
    }
}

TEST_F (SequencerEditsTest, ClearingTheSequencerAndTheOtherTakes)
{
    EXPECT_TRUE (clearRowsFor (fieldsOf (p).pattern, 1, false, false).hits);
    const auto out = edits.clearSequencer();
    EXPECT_EQ (label(), "CLEAR SEQUENCER");
    EXPECT_EQ (out.caption, "SEQUENCER CLEARED / UNDO BRINGS IT BACK");
    const auto rows = clearRowsFor (fieldsOf (p).pattern, 1, false, false);
    EXPECT_FALSE (rows.hits);
    EXPECT_FALSE (rows.takes);
    EXPECT_TRUE (rows.anything);
    EXPECT_FALSE (target.gestureMark());
    p.undo();
    // Undo brings back the kick's hits on steps 0 and 17, the two within the 32 steps of the loop.
    EXPECT_EQ (hits (0, 0, 32), 2);

    fieldsOf (p).takes.assign (3, Take {});
    for (int i = 0; i < 3; ++i)
    {
        fieldsOf (p).takes[(size_t) i].number = i + 1;
        fieldsOf (p).takes[(size_t) i].name = i == 1 ? "BOUNCE" : "";
    }
    fieldsOf (p).activeTakeIndex = 1;
    // The takes above were written straight into the fields. Pushing a step here records them
    // before the clear, so that the later undo can return to three takes.
    p.pushUndoStep();
    const auto cleared = edits.clearOtherTakes();
    EXPECT_EQ (cleared.caption, "OTHER TAKES CLEARED / UNDO BRINGS THEM BACK");
    EXPECT_EQ (label(), "CLEAR TAKES");
    ASSERT_EQ (fieldsOf (p).takes.size(), 1u);
    EXPECT_EQ (fieldsOf (p).takes[0].name, "BOUNCE");
    // The take that stays was number 2 at index 1. It becomes number 1 at index 0, and the active
    // index has to follow because the old one would point past the end.
    EXPECT_EQ (fieldsOf (p).takes[0].number, 1);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 0);
    EXPECT_EQ (fieldsOf (p).takeName, "BOUNCE");
    EXPECT_FALSE (edits.clearOtherTakes().committed);
    p.undo();
    EXPECT_EQ (fieldsOf (p).takes.size(), 3u);
}

// A built-in groove plays with its family's own feel, whatever the loop had before.
TEST_F (SequencerEditsTest, GroovePresetsPlayWithTheirFamilysFeel)
{
    std::set<int> families;
    for (int i = 0; i < (int) fieldsOf (p).groovePresets.size(); ++i)
    {
        const int family = fieldsOf (p).groovePresets[(size_t) i].genre;
        // insert reports false for a family already seen, so the first preset of each family is
        // the one that gets loaded.
        if (! families.insert (family).second)
            continue;
        SCOPED_TRACE (family);
        // Resetting the feel before each load means a match can't come from the preset loaded in
        // the previous round.
        fieldsOf (p).pattern.feel = {};
        ASSERT_TRUE (edits.loadGroovePreset (i).committed);
        const auto expected = makeFeelTiming (builtInGrooveFeel (family));
        EXPECT_TRUE (fieldsOf (p).pattern.feel.on);
        EXPECT_EQ (fieldsOf (p).pattern.feel.dt, expected.dt);
        EXPECT_EQ (fieldsOf (p).pattern.feel.vs, expected.vs);
        EXPECT_FLOAT_EQ (fieldsOf (p).pattern.feel.ref, 0.3f);
    }
    // Keeps the test from passing on an empty or one-family preset list, where the loop would
    // check little or nothing.
    EXPECT_GE (families.size(), 2u);
}

TEST_F (SequencerEditsTest, GroovePresetsWriteEveryBarOfTheFreeLanes)
{
    ASSERT_FALSE (fieldsOf (p).groovePresets.empty());
    fieldsOf (p).pattern.lanes[1].lockPattern = true;
    // A copy, not a reference, since it is compared with the same lane after the load.
    const auto snare = fieldsOf (p).pattern.lanes[1].steps;
    const auto& preset = fieldsOf (p).groovePresets[0];
    const auto out = edits.loadGroovePreset (0);
    EXPECT_EQ (label(), "LOAD " + preset.name.toUpperCase());
    EXPECT_EQ (out.flashLanes, (std::vector<int> { 0, 2 }));
    for (int s = 0; s < 16; ++s)
    {
        EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[(size_t) s].size(), preset.patterns[0][(size_t) s].size());
        // The preset holds 16 steps and the loop is two bars long, so step s has to turn up again
        // at s + 16.
        EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[(size_t) (s + 16)].size(), preset.patterns[0][(size_t) s].size());
    }
    for (int s = 0; s < 128; ++s)
        EXPECT_EQ (fieldsOf (p).pattern.lanes[1].steps[(size_t) s].size(), snare[(size_t) s].size());
    EXPECT_FALSE (fieldsOf (p).pattern.rollOn);
    EXPECT_EQ (edits.lastGroovePreset(), 0);
    EXPECT_FALSE (edits.loadGroovePreset ((int) fieldsOf (p).groovePresets.size()).committed);
    EXPECT_FALSE (edits.loadGroovePreset (-1).committed);

    struct Case
    {
        int count, current, direction, expected;
    };
    // Stepping wraps at both ends: with five kits, 0 back gives 4. No current kit (-1) steps as if
    // it were at 0, so forward gives 1 and back gives 4. With a single kit there is nowhere to go
    // and the result is -1.
    for (const auto& c : { Case { 5, -1, 1, 1 }, Case { 5, 0, 1, 1 }, Case { 5, 0, -1, 4 }, Case { 5, -1, -1, 4 },
                           Case { 2, 0, 1, 1 }, Case { 2, 1, 1, 0 }, Case { 2, 1, -1, 0 }, Case { 1, 0, 1, -1 } })
        EXPECT_EQ (steppedKitIndex (c.count, c.current, c.direction), c.expected) << c.count << " " << c.current;
}
