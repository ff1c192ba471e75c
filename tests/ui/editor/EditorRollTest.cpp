// Roll commands: locks and their captions, rolling a lane, the knob reshape's gesture, and the
// diagnostics log's line for a roll.
#include "EditorRig.h"
#include "MessageLoop.h"
#include "core/LaneFactory.h"
#include "diagnostics/DiagnosticsLog.h"
#include "processor/LaneNames.h"
#include "processor/ParameterLayout.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Each test gives a roll command or turns a knob, then reads what it left behind: the caption, the
// undo history, the pattern, or the last roll line in the log. Refused and failed commands are
// held to the same traces as successful ones. Knobs are turned the way a host does it, with the
// real value converted to the 0 to 1 range that setValueNotifyingHost takes. The editor notices
// such a change on its next tick, so a tick has to follow before the gesture is read.
void setParameter (DuskerProcessor& p, const char* id, float value)
{
    auto* parameter = fieldsOf (p).parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

TEST (EditorRoll, LocksRefuseWithTheirCaptions)
{
    struct Case
    {
        const char* name;
        // The first four are the setup. The last is the expected result, used both for rollAll's
        // return value and, inverted, for whether the refusal caption shows.
        bool locked, lockPattern, lockSound, varySounds, rolls;
    };
    // A locked lane refuses whatever else is set. A pattern lock alone still rolls when sounds
    // vary, because the sound is left to change; adding the sound lock takes that away too, so the
    // fourth row refuses.
    const Case cases[] = {
        { "all locked", true, false, false, true, false },
        { "all pattern-locked", false, true, false, false, false },
        { "pattern-locked but sounds vary", false, true, false, true, true },
        { "pattern and sound locked", false, true, true, true, false },
        { "free", false, false, false, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new rig for each case keeps an earlier case's caption from being read as this one's.
        test::EditorRig rig;
        auto& p = rig.p();
        fieldsOf (p).varySounds = c.varySounds;
        for (auto& lane : fieldsOf (p).pattern.lanes)
        {
            lane.locked = c.locked;
            lane.lockPattern = c.lockPattern;
            lane.lockSound = c.lockSound;
        }
        EXPECT_EQ (rig.ed().patternSection().rollAll(), c.rolls);
        EXPECT_EQ (rig.ed().chromeSection().caption().getText() == "EVERY LANE IS LOCKED / UNLOCK A LANE TO ROLL IT", ! c.rolls);
    }

    test::EditorRig rig;
    auto& lane = fieldsOf (rig.p()).pattern.lanes[1];
    lane.lockPattern = true;
    // A refused roll must leave the undo count as it was, so there is no empty step to undo.
    const auto steps = fieldsOf (rig.p()).undoHistory.undoCount();
    rig.ed().patternSection().rollLane (1);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "UNLOCK " + laneNameWithNumber (lane) + " TO ROLL IT");
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps);
    rig.ed().patternSection().rollLane (7); // beyond the lanes: nothing at all
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps);
}

TEST (EditorRoll, RollingALaneCommitsCaptionsAndStartsPlayback)
{
    test::EditorRig rig;
    auto& p = rig.p();
    ASSERT_FALSE (fieldsOf (p).playRequest.load());
    const auto title = laneNameWithNumber (fieldsOf (p).pattern.lanes[0]);
    rig.ed().patternSection().rollLane (0);
    const auto text = rig.ed().chromeSection().caption().getText();
    // Only the two ends of the caption are compared; what stands between them depends on the roll.
    // The text goes through fromUTF8 because it holds characters beyond ASCII, which
    // juce::String's plain constructor does not take.
    EXPECT_TRUE (text.startsWith (title + juce::String::fromUTF8 (" ROLLED \xc2\xb7 "))) << text;
    EXPECT_TRUE (text.endsWith (juce::String::fromUTF8 (" \xe2\x80\x94 CLICK THE DIE TO ROLL IT AGAIN"))) << text;
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "ROLL " + title);
    EXPECT_NE (fieldsOf (p).pattern.lanes[0].genSeed, 0u);
    EXPECT_TRUE (fieldsOf (p).playRequest.load()) << "a lane rolled while stopped is heard";
}

TEST (EditorRoll, TheRolledLaneFlashesInItsRow)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    rig.settle();
    ed.patternSection().rollLane (0);
    auto& panel = ed.patternSection().sequencerPanelComponent();
    auto* grid = panel.gridOf (0);
    ASSERT_NE (grid, nullptr);
    const auto blocks = grid->layoutBlocks (0.0f);
    ASSERT_FALSE (blocks.empty());
    const auto at = grid->barOf (blocks.front()).getCentre().roundToInt();
    // Draws the grid anew on every call and reads the one pixel at the middle of the first hit's
    // bar.
    const auto pixel = [&] { return grid->createComponentSnapshot (grid->getLocalBounds()).getPixelAt (at.x, at.y); };
    // The flash reveals the new hits from nothing; the panel's own timer plays it out.
    const auto flashing = pixel();
    // The rig is not ticked during this wait, so the change has to come from what the message loop
    // runs.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return pixel() != flashing; }, 3000))
        << "the rolled hits were shown at once, without the flash";
}

TEST (EditorRoll, RequestTempoCountsOnlyTheRealMultipliers)
{
    test::EditorRig rig;
    setParameter (rig.p(), paramid::bpm, 120.0f);
    struct Case
    {
        double multiplier, tempo;
    };
    // The tempo is the bpm divided by the multiplier: 120 / 2 = 60 and 120 / 0.5 = 240. The
    // multiplier 3 is not one of the accepted ones, so the 120 passes through undivided.
    const Case cases[] = { { 1.0, 120.0 }, { 2.0, 60.0 }, { 0.5, 240.0 }, { 4.0, 30.0 }, { 3.0, 120.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.multiplier);
        fieldsOf (rig.p()).pattern.timeMultiplier = c.multiplier;
        RollRequest r;
        rig.ed().patternSection().fillRollRequest (r, { 5, 1 });
        EXPECT_DOUBLE_EQ (r.tempo, c.tempo);
        EXPECT_EQ (r.style, (StyleKey { 5, 1 }));
    }
}

TEST (EditorRoll, TurningAKnobReshapesAsOneGestureThatEndsAfterQuietFrames)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ed.patternSection().rollAll();
    // Counted after the roll, so the roll's own step is not mistaken for the knob's.
    const int steps = fieldsOf (p).undoHistory.undoCount();
    const auto& knobs = ed.patternSection().knobGesture();

    setParameter (p, paramid::density, 0.9f);
    rig.tick();
    EXPECT_TRUE (knobs.active);
    EXPECT_EQ (knobs.label.value_or (""), "DENSITY");
    EXPECT_TRUE (p.editGesture());
    for (int i = 0; i < 10; ++i)
    {
        // A quiet tick before each change shows that a short pause does not split the turn.
        rig.tick();
        setParameter (p, paramid::density, 0.5f + 0.04f * (float) i); // still turning
        rig.tick();
    }
    // One reshape for the first change to 0.9 and one for each of the ten values from 0.5 to 0.86.
    // Each value differs from the one before, and the quiet ticks add none.
    EXPECT_EQ (knobs.reshapes, 11);
    EXPECT_LE (fieldsOf (p).undoHistory.undoCount(), steps + 1) << "one undo step for the whole turn";
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "DENSITY");

    for (int i = 0; i < 26; ++i) // 26 x 16 = 416 ms: still the same gesture
        rig.tick();
    EXPECT_TRUE (knobs.active);
    // The 27th quiet tick makes 27 x 16 = 432 ms, and here the gesture ends.
    rig.tick();
    EXPECT_FALSE (knobs.active);
    EXPECT_FALSE (p.editGesture());

    // An undo moves the knobs back without counting as a turn.
    ASSERT_TRUE (ed.undo());
    // Without this tick the check would prove nothing, since changed knobs are only noticed on a
    // tick.
    rig.tick();
    EXPECT_FALSE (knobs.active);
}

TEST (EditorRoll, TellingWhatASoundIsCaptionsTheOutcome)
{
    test::EditorRig rig;
    ASSERT_TRUE (rig.loadFirstKit());
    auto& p = rig.p();
    const auto* kit = fieldsOf (p).soundBank.getCurrent();
    // The ids are copied, so they hold even if the kit they came from is replaced by the calls
    // below.
    const auto packId = kit->packIds[0], sampleId = kit->sampleIds[0];
    ASSERT_TRUE (sampleId.isNotEmpty());

    rig.ed().patternSection().setLaneKind (packId, sampleId, SoundKind::clap);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "IT'S A " + soundKindName ((int) SoundKind::clap));
    EXPECT_FALSE (p.editGesture());
    rig.ed().patternSection().setLaneKind (packId, sampleId, SoundKind::unknown);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "TOLVA DECIDES WHAT IT IS AGAIN");

    const auto steps = fieldsOf (p).undoHistory.undoCount();
    rig.ed().patternSection().setLaneKind (packId, "no-such-sound", SoundKind::kick);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "COULD NOT SAVE WHAT THE SOUND IS");
    // At most one step may be added when the save fails; the test does not demand that none is.
    EXPECT_LE (fieldsOf (p).undoHistory.undoCount(), steps + 1);
}

// The log names the loop the roll made: a roll from one lane leaves more lanes than that.
TEST (EditorRoll, TheLogSaysWhatTheRollMade)
{
    test::EditorRig rig;
    ASSERT_TRUE (rig.loadFirstKit());
    const auto logFile = diagnostics::DiagnosticsLog::instance().file();
    ASSERT_TRUE (logFile.getParentDirectory().createDirectory());
    auto& p = rig.p();
    // Cut down to one lane, so a log line that counted the lanes before the roll would differ from
    // one that counts the loop made.
    fieldsOf (p).pattern.lanes.resize (1);
    fieldsOf (p).pattern.lanes[0] = makeLane (Role::kick);
    rig.ed().patternChanged();
    // The seeds count up from 7, which makes the rolled loop the same on every run.
    rig.ed().patternSection().loopRoller().nextSeed = [next = std::uint64_t { 7 }]() mutable { return next++; };
    ASSERT_TRUE (rig.ed().patternSection().rollAll());
    const auto& made = fieldsOf (p).pattern;
    ASSERT_GT (made.lanes.size(), 1u);
    const auto line = "roll (" + juce::String (made.bars) + (made.bars == 1 ? " bar, " : " bars, ") + juce::String ((int) made.lanes.size())
                      + " lanes)";
    const auto lines = juce::StringArray::fromLines (logFile.loadFileAsString());
    int found = -1;
    // The log is shared by the whole process and may hold earlier rolls, so the search runs from
    // the end and stops at the newest one. With none, found stays -1 and the assert below stops
    // the test before it is used as an index.
    for (int i = lines.size(); --i >= 0 && found < 0;)
        if (lines[i].contains ("roll ("))
            found = i;
    ASSERT_GE (found, 0);
    EXPECT_TRUE (lines[found].endsWith (line)) << lines[found];
}

// An edit that gives up records nothing and leaves no name behind: the next step, made by
// something else, is not called after it.
TEST (EditorRoll, AnEditThatGivesUpNamesNoLaterStep)
{
    struct Case
    {
        const char* name;
        std::function<void (test::EditorRig&)> giveUp;
    };
    const Case cases[] {
        { "the ambiance lane rolled alone", [] (test::EditorRig& rig) { rig.ed().patternSection().rollLane (0); } },
        { "a sound that is not there told its kind",
          [] (test::EditorRig& rig) { rig.ed().patternSection().setLaneKind ("no-such-pack", "no-such-sound", SoundKind::kick); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& p = rig.p();
        fieldsOf (p).pattern.lanes[0] = makeLane (Role::ambiance);
        rig.ed().patternChanged();
        c.giveUp (rig);
        // A change made outside the edit that gave up. Had that edit left its name waiting, the
        // step pushed next would carry it instead of an empty label.
        fieldsOf (p).pattern.lanes[1].muted = ! fieldsOf (p).pattern.lanes[1].muted;
        p.pushUndoStep();
        EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "");
    }
}
