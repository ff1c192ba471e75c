// The sound panel's controls over a lane of a real pattern: positions, stored values, readouts
// and resets, the shared room's dials, and a lane vector that changes under the panel.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "ui/soundpanel/SoundControls.h"

using namespace dusker;

namespace
{
// The default lanes are dropped so that index 0 is surely the kick and index 1 the snare.
PatternModel twoLanes()
{
    PatternModel p;
    p.lanes.clear();
    p.lanes.push_back (makeLane (Role::kick));
    p.lanes.push_back (makeLane (Role::snare));
    return p;
}
} // namespace

TEST (SoundControls, PositionsStoreValuesAndReadOut)
{
    struct Case
    {
        const char* name;
        int id;
        // Where the dial stands, 0 to 1; the stored value may use another scale.
        float position;
        std::function<float (const Lane&)> stored;
        float expected;
        const char* readout;
    };
    // Level spans -24 to +6 dB and pan is 2 x position - 1, so 0.51 gives 0.02, which snaps to 0.
    // Nudge and pitch round what they store: 0.53125 is -12 + 24 x 0.53125 = 0.75, kept as 0.8.
    // Drive and send keep the exact position and round only the text: 0.004 stays stored though it
    // reads OFF, and 0.125 is 12.5%, a tie that goes to the even 12. A position of 1.7 is clamped
    // to 1 before it is stored.
    const Case cases[] {
        { "level at the top", SoundControls::level, 1.0f, [] (const Lane& l) { return l.level; }, 6.0f, "+6.0 dB" },
        { "level at the bottom", SoundControls::level, 0.0f, [] (const Lane& l) { return l.level; }, -24.0f, "-24.0 dB" },
        { "pan within the centre band", SoundControls::pan, 0.51f, [] (const Lane& l) { return l.pan; }, 0.0f, "Centre" },
        { "pan right", SoundControls::pan, 0.75f, [] (const Lane& l) { return l.pan; }, 0.5f, "50 R" },
        { "pan left", SoundControls::pan, 0.1f, [] (const Lane& l) { return l.pan; }, -0.8f, "80 L" },
        { "nudge", SoundControls::nudge, 0.1234f, [] (const Lane& l) { return l.nudgeMs; }, 12.3f, "12.3 ms" },
        { "pitch to a tenth", SoundControls::pitch, 0.53125f, [] (const Lane& l) { return l.pitch; }, 0.8f, "+0.8 st" },
        { "pitch down", SoundControls::pitch, 0.0f, [] (const Lane& l) { return l.pitch; }, -12.0f, "-12.0 st" },
        { "drive off below half a percent", SoundControls::saturate, 0.004f, [] (const Lane& l) { return l.saturate; }, 0.004f, "OFF" },
        { "send ties to even", SoundControls::reverbSend, 0.125f, [] (const Lane& l) { return l.reverb; }, 0.125f, "12%" },
        { "boom tune", 11, 0.0f, [] (const Lane& l) { return l.modules.boomTune; }, 0.0f, "30 Hz" },
        { "effect amount in its first mode", 12, 1.0f, [] (const Lane& l) { return l.modules.effectAmount; }, 1.0f, "1600 Hz" },
        { "chorus rate", 23, 0.0f, [] (const Lane& l) { return l.modules.chorusRate; }, 0.0f, "0.05 Hz" },
        { "pitch shift", 29, 0.75f, [] (const Lane& l) { return l.modules.pitchShift; }, 0.75f, "12.0 st" },
        { "pitch fine", 30, 0.25f, [] (const Lane& l) { return l.modules.pitchFine; }, 0.25f, "-50 ct" },
        { "room cut off", 39, 0.0f, [] (const Lane& l) { return l.modules.reverbCut; }, 0.0f, "Off" },
        { "room cut", 39, 1.0f, [] (const Lane& l) { return l.modules.reverbCut; }, 1.0f, "1200 Hz" },
        { "a position past the range", 16, 1.7f, [] (const Lane& l) { return l.modules.satBias; }, 1.0f, "100%" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PatternModel pattern = twoLanes();
        SoundControls controls;
        int edits = 0;
        controls.onSoundEdited = [&] { ++edits; };
        // Called after the callback is in place, so the single edit expected below also shows that
        // choosing a lane does not count as one.
        controls.setLane (&pattern, 1);
        controls.setControlValue (c.id, c.position);
        EXPECT_NEAR (c.stored (pattern.lanes[1]), c.expected, 1e-5f);
        EXPECT_EQ (controls.controlReadout (c.id), juce::String (c.readout));
        EXPECT_EQ (edits, 1);
    }
}

TEST (SoundControls, AttackAndReleaseShareTheSound)
{
    PatternModel pattern = twoLanes();
    // Half the sound is already release, so a long attack has to take some of it back.
    pattern.lanes[0].release = 0.5f;
    SoundControls controls;
    controls.setLane (&pattern, 0);
    controls.setDurationSeconds (2.0);
    controls.setControlValue (SoundControls::attack, 0.9f);
    // Attack is stored as the square of the position: 0.9 x 0.9 = 0.81 of the sound. Release is
    // cut from 0.5 to the remaining 0.19, so the two never add up to more than the whole.
    EXPECT_NEAR (pattern.lanes[0].attack, 0.81f, 1e-6f);
    EXPECT_NEAR (pattern.lanes[0].release, 0.19f, 1e-6f);
    // Reading back takes the square root, so the dial stays where it was put.
    EXPECT_NEAR (controls.controlValue (SoundControls::attack), 0.9f, 1e-6f);
    // The time needs the duration set above: 0.81 of 2 s is 1620 ms.
    EXPECT_EQ (controls.controlReadout (SoundControls::attack), "1620.0 ms");
}

TEST (SoundControls, TheRoomDialsEditTheSharedCopy)
{
    // No lane is set here: the room dials work on settings the panel keeps itself and report
    // through their own callback.
    SoundControls controls;
    PadReverbSettings reported;
    controls.onReverbEdited = [&] (const PadReverbSettings& s) { reported = s; };
    controls.setControlValue (SoundControls::roomPreDelay, 0.5f);
    // Half way is 125 ms while sync is off.
    EXPECT_FLOAT_EQ (reported.preDelay, 125.0f);
    EXPECT_EQ (controls.controlReadout (SoundControls::roomPreDelay), "125 ms");
    PadReverbSettings synced;
    // With sync on, the same dial picks a note division by index and no longer a time in
    // milliseconds.
    synced.sync = true;
    // Replaces the panel's copy, so the next dial move starts from the synced settings.
    controls.setReverbSettings (synced);
    controls.setControlValue (SoundControls::roomPreDelay, 0.5f);
    EXPECT_EQ (reported.division, 4); // 4.5 rounds to the even 4
    EXPECT_EQ (controls.controlReadout (SoundControls::roomPreDelay), "1/16");
    EXPECT_FLOAT_EQ (controls.controlDefault (SoundControls::roomSize), 0.62f);
}

TEST (SoundControls, ResetsAndUnknownIds)
{
    SoundControls controls;
    struct Case
    {
        int id;
        float reset;
    };
    // Defaults are dial positions and can be read with no lane set. Ids 5 and 99 are not controls
    // and give 0, which real controls such as 39 may also give, so a 0 does not mark an unknown
    // id.
    const Case cases[] { { 1, 0.5f }, { 2, 0.6f }, { 3, 0.0f }, { 10, 0.4f }, { 14, 0.5f }, { 15, 1.0f },
                         { 27, 0.8f }, { 38, 1.0f }, { 39, 0.0f }, { 5, 0.0f }, { 99, 0.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        EXPECT_FLOAT_EQ (controls.controlDefault (c.id), c.reset);
    }
    PatternModel pattern = twoLanes();
    // A valid lane is set first, so the missing edits below come from the ids and not from having
    // nothing to edit.
    controls.setLane (&pattern, 0);
    int edits = 0;
    controls.onSoundEdited = [&] { ++edits; };
    controls.setControlValue (5, 0.3f);
    controls.setControlValue (77, 0.3f);
    EXPECT_EQ (edits, 0);
    // An unknown id reads as an empty string even while a lane is shown.
    EXPECT_EQ (controls.controlReadout (5), "");
}

TEST (SoundControls, ALaneRemovedUnderThePanelIsNoLongerEdited)
{
    PatternModel pattern = twoLanes();
    SoundControls controls;
    controls.setLane (&pattern, 1);
    int edits = 0;
    controls.onSoundEdited = [&] { ++edits; };
    pattern.lanes.pop_back();
    // Invites the vector to reallocate, which would leave a kept Lane pointer dangling; the panel
    // has to look the lane up by index each time.
    pattern.lanes.shrink_to_fit();
    // Index 1 is now past the end of a one-lane pattern, so there is no lane to show.
    EXPECT_EQ (controls.shownLane(), nullptr);
    controls.setControlValue (SoundControls::level, 1.0f);
    EXPECT_EQ (edits, 0);
    // Without a lane, a known control gives 0 and an empty readout, the same answers as an unknown
    // id.
    EXPECT_EQ (controls.controlValue (SoundControls::level), 0.0f);
    EXPECT_EQ (controls.controlReadout (SoundControls::level), "");
    // Lanes added later move in memory; the panel follows the index.
    pattern.lanes.push_back (makeLane (Role::perc));
    // The new lane lands at index 1, so the panel edits it without another setLane call; position
    // 0 stores the lowest level, -24 dB.
    controls.setControlValue (SoundControls::level, 0.0f);
    EXPECT_EQ (pattern.lanes[1].level, -24.0f);
    // Counts just this last edit, as the one made while the lane was gone was dropped and not kept
    // for later.
    EXPECT_EQ (edits, 1);
}
