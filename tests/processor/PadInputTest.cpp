/*
 * Tests how MIDI notes and pad taps become lane hits. The PadMap tests cover the rules that give
 * each lane its note: learned notes, pad-map notes and lanes set to none. The PadInput tests then
 * send blocks of MIDI through a LivePlayRig, which holds the pattern and the PadInput and keeps
 * the hits of the latest block in rig.hits. Settings, taps and held pads are set between blocks
 * and take effect in the next one, and a changed pattern is published before the block that should
 * play it.
 */
#include <gtest/gtest.h>
#include "LivePlayRig.h"
#include "processor/PadMap.h"

using namespace dusker;
using testsupport::LivePlayRig;

namespace
{
juce::MidiBuffer notesOn (std::initializer_list<std::array<int, 4>> events) // channel, note, velocity, sample
{
    juce::MidiBuffer midi;
    for (const auto& e : events)
        midi.addEvent (juce::MidiMessage::noteOn (e[0], e[1], (juce::uint8) e[2]), e[3]);
    return midi;
}

std::vector<std::int32_t> notesOf (const PatternModel& pattern, int padMap)
{
    // Filled with 99, which no case expects, so a lane that was never written shows up as a
    // mismatch.
    std::vector<std::int32_t> notes (pattern.lanes.size(), 99);
    assignMidiNotes (pattern, padMap, notes.data(), (int) notes.size());
    return notes;
}

struct RecordingChops : ChopNotes
{
    int picks = -1;
    int bankChecks = 0;
    std::vector<std::pair<int, float>> played;
    int holdBankForNote() noexcept override
    {
        // Counted on each call, so a test can tell that the bank was asked once per note.
        ++bankChecks;
        return picks;
    }
    void trigger (int index, float velocity) noexcept override { played.push_back ({ index, velocity }); }
};
} // namespace

// In learned, -1 leaves the lane to the pad map, -2 means no note at all, and 0 or more is a
// learned note. In the result both kinds of "no note" read as -1.
TEST (PadMap, AssignsLearnedNotesThenPadMapNotesMovedUpToFreeOnes)
{
    struct Case
    {
        const char* name;
        std::vector<Role> roles;
        std::vector<std::int32_t> learned;
        int padMap;
        std::vector<std::int32_t> expected;
    };
    // Learned notes are taken first and the others move up past them. In "chromatic around a
    // learned 37", lane 0 gets 36, lane 1 would get 37 but finds it learned by lane 2 and moves to
    // 38. Two kicks under map 0 both want 36, so the second gets 37. Only pad-map notes move: two
    // lanes that learned 50 both keep it. Under map 1 a lane without a note still uses up its
    // place, so lane 1 gets 37 even when lane 0 is set to none.
    const Case cases[] = {
        { "gm kick snare hat", { Role::kick, Role::snare, Role::closedHat }, { -1, -1, -1 }, 0, { 36, 38, 42 } },
        { "gm two kicks", { Role::kick, Role::kick }, { -1, -1 }, 0, { 36, 37 } },
        { "mpc by index", { Role::kick, Role::snare, Role::closedHat }, { -1, -1, -1 }, 2, { 37, 36, 42 } },
        { "chromatic", { Role::kick, Role::kick, Role::kick }, { -1, -1, -1 }, 1, { 36, 37, 38 } },
        { "chromatic around a learned 37", { Role::kick, Role::kick, Role::kick }, { -1, -1, 37 }, 1, { 36, 38, 37 } },
        { "two lanes learned the same note", { Role::kick, Role::snare }, { 50, 50 }, 0, { 50, 50 } },
        { "explicitly none under gm", { Role::kick, Role::snare }, { -2, -1 }, 0, { -1, 38 } },
        { "explicitly none under mpc", { Role::kick, Role::snare }, { -1, -2 }, 2, { 37, -1 } },
        { "explicitly none under chromatic", { Role::kick, Role::snare }, { -2, -1 }, 1, { -1, 37 } },
        { "a learned top note", { Role::kick, Role::kick }, { 127, -1 }, 1, { 127, 37 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PatternModel pattern;
        for (size_t i = 0; i < c.roles.size(); ++i)
        {
            pattern.lanes.push_back (makeLane (c.roles[i]));
            pattern.lanes.back().midiNote = c.learned[i];
        }
        EXPECT_EQ (notesOf (pattern, c.padMap), c.expected);
    }

    PatternModel two;
    two.lanes.push_back (makeLane (Role::kick));
    two.lanes.push_back (makeLane (Role::snare));
    // Two outputs but a count of 1: the second must keep its 99.
    std::int32_t out[2] = { 99, 99 };
    assignMidiNotes (two, 0, out, 1);
    EXPECT_EQ (out[0], 36);
    EXPECT_EQ (out[1], 99) << "only the first count outputs are written";
}

TEST (PadMap, LabelsAndTeaching)
{
    EXPECT_EQ (padMapLabel (0), "GM DRUMS");
    EXPECT_EQ (padMapLabel (2), "CLASSIC MPC");
    EXPECT_EQ (padMapLabel (1), "CHROMATIC FROM C1");
    // A map number outside the known ones gets the chromatic label.
    EXPECT_EQ (padMapLabel (7), "CHROMATIC FROM C1");

    PatternModel pattern;
    for (auto role : { Role::kick, Role::snare, Role::closedHat })
        pattern.lanes.push_back (makeLane (role));
    pattern.lanes[1].midiNote = -2;
    // Under map 0 note 36 belongs to lane 0, the kick. Teaching it to lane 2 sets lane 0 to -2,
    // not -1; with -1 the pad map would simply move the kick up to another free note.
    ASSERT_TRUE (teachLaneNote (pattern, 0, 2, 36));
    EXPECT_EQ (pattern.lanes[0].midiNote, -2) << "lane 0 gives its pad-map note up";
    EXPECT_EQ (pattern.lanes[2].midiNote, 36);
    // Teaching also overrides an explicit none: lane 1 goes from -2 to 40, while lane 0 stays
    // silent.
    ASSERT_TRUE (teachLaneNote (pattern, 0, 1, 40));
    EXPECT_EQ (notesOf (pattern, 0), (std::vector<std::int32_t> { -1, 40, 36 }));

    EXPECT_EQ (laneMidiNote (pattern, 0, 1), 40);
    EXPECT_EQ (laneMidiNote (pattern, 0, 0), -1);
    // A lane index outside the pattern reads as -1, the same as a lane that has no note.
    EXPECT_EQ (laneMidiNote (pattern, 0, 3), -1);
    EXPECT_EQ (laneMidiNote (pattern, 0, -1), -1);

    // The refused calls name a lane past the end, a negative lane and note 128, one above the MIDI
    // range. None may change the pattern.
    const auto before = pattern.lanes[0].midiNote;
    EXPECT_FALSE (teachLaneNote (pattern, 0, 3, 50));
    EXPECT_FALSE (teachLaneNote (pattern, 0, -1, 50));
    EXPECT_FALSE (teachLaneNote (pattern, 0, 0, 128));
    EXPECT_EQ (pattern.lanes[0].midiNote, before);
}

// Each case sends one note at sample 40 and follows it to its lane, its velocity and the values
// the pads display. An expectedLane of -1 marks a note that no lane owns.
TEST (PadInput, NotesReachTheirLanesThroughEachPadMapWithTheVelocityCurve)
{
    struct Case
    {
        const char* name;
        int padMap;
        int curve;
        int note;
        int velocity;
        int expectedLane;
        float expectedVelocity;
    };
    // Curve 1 is linear: velocity 64 gives 64 / 127, about 0.504. Curve 0 lifts the same velocity
    // to 0.640 and curve 2 lowers it to 0.345. Notes depend on the map as well: 36 is the kick
    // under map 0 but the snare under map 2, and 38 is lane 2 under map 1.
    const Case cases[] = {
        { "gm snare linear", 0, 1, 38, 127, 1, 1.0f },
        { "gm hat soft", 0, 0, 42, 64, 2, 0.640f },
        { "gm kick hard", 0, 2, 36, 64, 0, 0.345f },
        { "mpc kick", 2, 1, 37, 64, 0, 64.0f / 127.0f },
        { "mpc snare", 2, 1, 36, 100, 1, 100.0f / 127.0f },
        { "chromatic third lane", 1, 1, 38, 127, 2, 1.0f },
        { "gm note nobody plays", 0, 1, 60, 127, -1, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LivePlayRig rig { Role::kick, Role::snare, Role::closedHat };
        rig.publish (c.padMap);
        rig.pads.setVelocityCurve (c.curve);
        const auto& hits = rig.block (LivePlayRig::stopped(), 256, notesOn ({ { 1, c.note, c.velocity, 40 } }));
        if (c.expectedLane < 0)
        {
            EXPECT_EQ (hits.count, 0);
            // A note without a lane makes no hit, but its number is kept so that it can be shown.
            EXPECT_EQ (rig.pads.lastUnmappedNoteNumber(), c.note);
            continue;
        }
        ASSERT_EQ (hits.count, 1);
        EXPECT_EQ (hits.hits[0].lane, c.expectedLane);
        EXPECT_EQ (hits.hits[0].offset, 40);
        EXPECT_NEAR (hits.hits[0].velocity, c.expectedVelocity, 0.001f);
        // One bit per lane: a hit on lane 2 gives 1 << 2, which is 4. Reading the mask or a peak
        // also clears it, so the second reads below must give 0.
        EXPECT_EQ (rig.pads.takeLanesHit(), 1u << c.expectedLane);
        EXPECT_NEAR (rig.pads.takeHitPeak (c.expectedLane), c.expectedVelocity, 0.001f);
        EXPECT_EQ (rig.pads.takeLanesHit(), 0u) << "taking clears the mask";
        EXPECT_EQ (rig.pads.takeHitPeak (c.expectedLane), 0.0f);
    }
}

TEST (PadInput, ChannelFilterVelocityZeroAndOddMessages)
{
    LivePlayRig rig { Role::kick, Role::snare };
    rig.pads.setMidiChannel (3);
    // A learn is pending while the ignored messages go by, so this block shows both that they make
    // no hit and that they don't end the learn.
    rig.pads.learnNoteFor (1);
    // The first note is on channel 2 while the filter wants 3. The second is on the right channel,
    // but a note-on with velocity 0 counts as a note-off in MIDI.
    juce::MidiBuffer midi = notesOn ({ { 2, 36, 100, 0 }, { 3, 36, 0, 1 } });
    midi.addEvent (juce::MidiMessage::noteOff (3, 36), 2);
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 7, 100), 3);
    EXPECT_EQ (rig.block (LivePlayRig::stopped(), 64, midi).count, 0);
    EXPECT_EQ (rig.pads.noteLearnTarget(), 1) << "ignored notes do not complete a learn";
    EXPECT_EQ (rig.pads.takeLearnedNote (rig.pattern, 0).lane, -1);

    // -1 cancels the pending learn; otherwise the next note would be learned and stay silent.
    rig.pads.learnNoteFor (-1);
    // The event is stamped 500 in a block of 64 samples and is pulled back to the last one, 63.
    const auto& hits = rig.block (LivePlayRig::stopped(), 64, notesOn ({ { 3, 38, 127, 500 } }));
    ASSERT_EQ (hits.count, 1);
    EXPECT_EQ (hits.hits[0].lane, 1);
    EXPECT_EQ (hits.hits[0].offset, 63) << "offsets stay inside the block";

    // Channel 0 lets all channels through, here 16.
    rig.pads.setMidiChannel (0);
    EXPECT_EQ (rig.block (LivePlayRig::stopped(), 64, notesOn ({ { 16, 36, 90, 0 } })).count, 1);
}

TEST (PadInput, NoteLearnTeachesTheLaneAndTheOwnerGivesTheNoteUp)
{
    LivePlayRig rig { Role::kick, Role::snare, Role::closedHat };
    rig.pattern.lanes[2].name = "Dusty hat";
    rig.pads.learnNoteFor (2);
    // Both notes arrive in one block. The first is swallowed by the learn and ends it, so the
    // second already plays the snare.
    EXPECT_EQ (rig.block (LivePlayRig::stopped(), 64, notesOn ({ { 1, 36, 100, 0 }, { 1, 38, 100, 5 } })).count, 1)
        << "the learning note is silent, the next one plays";
    EXPECT_EQ (rig.hits.hits[0].lane, 1);
    EXPECT_EQ (rig.pads.noteLearnTarget(), -1);

    // The block only notes down what was learned; the pattern changes here. Lane 2 receives 36 and
    // the kick, which had it through the pad map, is set to -2.
    const auto learned = rig.pads.takeLearnedNote (rig.pattern, 0);
    EXPECT_EQ (learned.lane, 2);
    EXPECT_EQ (learned.undoLabel, "MIDI NOTE DUSTY HAT");
    EXPECT_EQ (rig.pattern.lanes[0].midiNote, -2);
    EXPECT_EQ (rig.pattern.lanes[2].midiNote, 36);
    EXPECT_EQ (rig.pads.takeLearnedNote (rig.pattern, 0).lane, -1) << "taken once";

    // The changed pattern must be published before the next block can play note 36 on lane 2.
    rig.publish();
    rig.block (LivePlayRig::stopped(), 64, notesOn ({ { 1, 36, 100, 0 } }));
    ASSERT_EQ (rig.hits.count, 1);
    EXPECT_EQ (rig.hits.hits[0].lane, 2);

    // A learned note for a lane that has gone by the time the editor takes it, and a lane
    // that cannot be one.
    rig.pads.learnNoteFor (1000);
    EXPECT_EQ (rig.pads.noteLearnTarget(), -1);
    rig.pads.learnNoteFor (5);
    rig.block (LivePlayRig::stopped(), 64, notesOn ({ { 1, 50, 100, 0 } }));
    EXPECT_EQ (rig.pads.takeLearnedNote (rig.pattern, 0).lane, -1);
}

TEST (PadInput, AtMostThirtyTwoHitsTapsWaitForTheNextBlock)
{
    LivePlayRig rig { Role::kick, Role::snare };
    juce::MidiBuffer midi;
    // Forty notes at samples 0 to 39 against a list of 32: those at 0 to 31 fill it and leave no
    // room for the taps.
    for (int i = 0; i < 40; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), i);
    ASSERT_TRUE (rig.pads.pushTap ({ 1, 0.5f }));
    ASSERT_TRUE (rig.pads.pushTap ({ 9, 0.5f })); // no such lane
    ASSERT_TRUE (rig.pads.pushTap ({ 0, 0.7f }));
    const auto& hits = rig.block (LivePlayRig::stopped(), 64, midi);
    ASSERT_EQ (hits.count, LiveHitList::capacity);
    EXPECT_EQ (hits.hits[31].offset, 31) << "the first 32 notes sound";

    // Waiting taps play at the start of the next block, in the order they were pushed.
    rig.block (LivePlayRig::stopped(), 64);
    ASSERT_EQ (rig.hits.count, 2) << "the taps waited; the one for a missing lane is dropped";
    EXPECT_EQ (rig.hits.hits[0].lane, 1);
    EXPECT_EQ (rig.hits.hits[0].offset, 0);
    EXPECT_FLOAT_EQ (rig.hits.hits[0].velocity, 0.5f);
    EXPECT_EQ (rig.hits.hits[1].lane, 0);
}

TEST (PadInput, TapFifoHoldsSixtyFourAndNoSnapshotDropsThem)
{
    LivePlayRig rig { Role::kick };
    for (int i = 0; i < PadInput::tapCapacity; ++i)
        ASSERT_TRUE (rig.pads.pushTap ({ 0, 0.6f })) << i;
    // The FIFO is full: a further tap is refused and the waiting ones are not overwritten.
    EXPECT_FALSE (rig.pads.pushTap ({ 0, 0.6f }));
    // The last argument withholds the snapshot. The taps are still taken out of the FIFO, so they
    // can't all go off together once a snapshot is back.
    rig.block (LivePlayRig::stopped(), 64, {}, nullptr, false);
    EXPECT_EQ (rig.hits.count, 0);
    EXPECT_EQ (rig.block (LivePlayRig::stopped(), 64).count, 0) << "taken and dropped without a snapshot";
    // The lane isn't checked when a tap is pushed, only when it is played, so -1 is accepted and
    // then makes no hit.
    EXPECT_TRUE (rig.pads.pushTap ({ -1, 0.6f }));
    EXPECT_EQ (rig.block (LivePlayRig::stopped(), 64).count, 0);

    rig.pads.setPadFixedVelocity (false);
    // Without a fixed velocity the value is held between 0.05 and 1, so even the lightest tap can
    // be heard.
    EXPECT_FLOAT_EQ (rig.pads.tapVelocity (1.7f), 1.0f);
    EXPECT_FLOAT_EQ (rig.pads.tapVelocity (0.0f), 0.05f);
    // With a fixed velocity the tap's own value is ignored and the set 0.4 is used.
    rig.pads.setPadFixedVelocity (true);
    rig.pads.setPadVelocity (0.4f);
    EXPECT_FLOAT_EQ (rig.pads.tapVelocity (0.9f), 0.4f);
}

TEST (PadInput, ChopModePlaysTheBanksPicksInsteadOfLanes)
{
    LivePlayRig rig { Role::kick, Role::snare };
    RecordingChops chops;
    chops.picks = 5;
    // Chop 0 sits on note 36, so five picks cover 36 to 40: 36, 38 and 40 play chops 0, 2 and 4.
    // Note 35 lies just below the range and 41 just above it.
    juce::MidiBuffer midi = notesOn ({ { 1, 35, 127, 0 }, { 1, 36, 127, 1 }, { 1, 38, 64, 2 }, { 1, 40, 127, 3 },
                                       { 1, 41, 127, 4 } });
    EXPECT_EQ (rig.block (LivePlayRig::stopped(), 64, midi, &chops).count, 0) << "no lane hit in chop mode";
    ASSERT_EQ (chops.played.size(), 3u);
    EXPECT_EQ (chops.played[0].first, 0);
    EXPECT_EQ (chops.played[1].first, 2);
    EXPECT_NEAR (chops.played[1].second, 64.0f / 127.0f, 1.0e-6f);
    EXPECT_EQ (chops.played[2].first, 4);
    // The bank is asked for each of the five notes, including the two that play nothing.
    EXPECT_EQ (chops.bankChecks, 5);

    chops.picks = -1; // the bank was let go: notes play lanes again
    EXPECT_EQ (rig.block (LivePlayRig::stopped(), 64, notesOn ({ { 1, 36, 127, 0 } }), &chops).count, 1);
}

TEST (PadInput, NoteRepeatFiresOnTheGridWhilePadsAreHeld)
{
    struct Case
    {
        const char* name;
        bool playing;
        float rate;
        double position;
        std::vector<int> offsets; // of the first block of 400 samples (4 steps)
    };
    // A step is 100 samples here and the grid is tied to the song position, not to the block.
    // Playing from 2.5, step 3 is half a step away, at sample 50. With a rate of 0.5 from 0.25,
    // the next grid point is 0.5, a quarter step on, at sample 25. An empty offsets list means
    // that the hit list is expected to be full.
    const Case cases[] = {
        { "stopped, every step", false, 1.0f, 0.0, { 0, 100, 200, 300 } },
        { "stopped, every other step", false, 2.0f, 0.0, { 0, 200 } },
        { "playing from 2.5, every step", true, 1.0f, 2.5, { 50, 150, 250, 350 } },
        { "playing, half steps", true, 0.5f, 0.25, { 25, 75, 125, 175, 225, 275, 325, 375 } },
        { "rate below the floor", false, 0.01f, 0.0, {} }, // 0.08 steps: 50 grid points, 32 hits
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LivePlayRig rig { Role::kick, Role::snare, Role::closedHat };
        rig.pads.setNoteRepeat (true);
        rig.pads.setRepeatRate (c.rate);
        rig.pads.setRepeatVelocity (0.6f);
        // Pad 1 stands for lane 1, the lane expected in each repeat.
        rig.pads.setPadHeld (1, true);
        const auto clock = c.playing ? LivePlayRig::playingAt (c.position, 400) : LivePlayRig::stopped();
        const auto& hits = rig.block (clock, 400);
        if (c.offsets.empty())
        {
            EXPECT_EQ (hits.count, LiveHitList::capacity);
            continue;
        }
        ASSERT_EQ (hits.count, (int) c.offsets.size());
        for (int i = 0; i < hits.count; ++i)
        {
            EXPECT_EQ (hits.hits[(size_t) i].offset, c.offsets[(size_t) i]);
            EXPECT_EQ (hits.hits[(size_t) i].lane, 1);
            EXPECT_FLOAT_EQ (hits.hits[(size_t) i].velocity, 0.6f);
        }
    }
}

TEST (PadInput, NoteRepeatAcrossBlocksPadsAndTransportStart)
{
    LivePlayRig rig { Role::kick, Role::snare, Role::closedHat };
    rig.pads.setNoteRepeat (true);
    rig.pads.setPadHeld (0, true);
    rig.pads.setPadHeld (2, true);
    // Blocks of 150 samples (1.5 steps) while stopped: each whole step fires once, both lanes.
    std::vector<std::pair<int, int>> seen; // block, offset
    for (int b = 0; b < 4; ++b)
    {
        const auto& hits = rig.block (LivePlayRig::stopped(), 150);
        // Two held pads give two hits per grid point, so hits are read in pairs: the lower lane
        // first, both at the same offset.
        for (int i = 0; i < hits.count; i += 2)
        {
            EXPECT_EQ (hits.hits[(size_t) i].lane, 0);
            EXPECT_EQ (hits.hits[(size_t) i + 1].lane, 2);
            EXPECT_EQ (hits.hits[(size_t) i + 1].offset, hits.hits[(size_t) i].offset);
            seen.push_back ({ b, hits.hits[(size_t) i].offset });
        }
    }
    // Steps fall on samples 0, 100, 200 and so on, counted through the blocks. Step 2 at sample
    // 200 is offset 50 of block 1, and step 3 at 300 is offset 0 of block 2, not a second hit at
    // the end of block 1.
    const std::vector<std::pair<int, int>> expected { { 0, 0 }, { 0, 100 }, { 1, 50 }, { 2, 0 }, { 2, 100 }, { 3, 50 } };
    EXPECT_EQ (seen, expected);

    // The transport starts at step 0 while the pads stay held: repeats go on from there.
    const auto& started = rig.block (LivePlayRig::playingAt (0.0, 150), 150);
    // Steps 0 and 1 for two lanes make four hits; entries 0 and 2 are the first of each pair.
    ASSERT_EQ (started.count, 4);
    EXPECT_EQ (started.hits[0].offset, 0);
    EXPECT_EQ (started.hits[2].offset, 100);

    rig.pads.setPadHeld (0, false);
    rig.pads.setPadHeld (2, false);
    // The block runs from step 1.5 to 3.0, so step 2 would sound if a pad were still held.
    EXPECT_EQ (rig.block (LivePlayRig::playingAt (1.5, 150), 150).count, 0);
    // The pad is held across step 3 this time, so only the switched-off repeat explains the
    // silence.
    rig.pads.setPadHeld (2, true);
    rig.pads.setNoteRepeat (false);
    EXPECT_EQ (rig.block (LivePlayRig::playingAt (3.0, 150), 150).count, 0) << "repeat off";
}

TEST (PadInput, OpeningSettingsAppliesLimitsAndReleasesPads)
{
    PadInput pads;
    pads.setNoteRepeat (true);
    pads.setPadHeld (3, true);
    // Pad 40 doesn't fit the 32-bit mask and must be ignored, without disturbing the bit of pad 3.
    pads.setPadHeld (40, true);
    EXPECT_EQ (pads.heldPadMask(), 1u << 3);
    // Each number is out of range and moves to its nearest limit: channel 22 to 16, curve -4 to 0,
    // pad velocity 3.0 to 1.0 and repeat rate 0 to 0.08.
    pads.openSettings ({ 22, -4, true, 3.0f, 0.0f });
    const auto s = pads.settings();
    EXPECT_EQ (s.midiChannel, 16);
    EXPECT_EQ (s.velCurve, 0);
    EXPECT_TRUE (s.padFixedVel);
    EXPECT_FLOAT_EQ (s.padVel, 1.0f);
    EXPECT_FLOAT_EQ (s.repeatRate, 0.08f);
    EXPECT_FLOAT_EQ (pads.repeatVelocityValue(), 1.0f) << "repeat velocity follows the pad velocity";
    // Opening settings also ends what was being played: repeat goes off and held pads are
    // released, so none keeps on repeating.
    EXPECT_FALSE (pads.noteRepeat());
    EXPECT_EQ (pads.heldPadMask(), 0u);
}
