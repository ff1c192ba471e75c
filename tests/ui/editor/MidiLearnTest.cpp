/*
 * Checks how a MIDI controller or pad gets linked to a slot or lane, from the menu rows through
 * listening to the strip that reports it. Listening state lives in the processor, and
 * refreshLearnStatus carries it over to the strip, so a test that changes the state directly has
 * to refresh before it looks. A caught controller goes further: noteControllers takes it from the
 * MIDI block, showCaptured turns the strip into the assigned notice, and the next refresh must
 * leave that notice up. The strip's pulse and hold time are driven by calling advance with
 * milliseconds.
 */
#include <gtest/gtest.h>
#include "MessageLoop.h"
#include "TempDataRoot.h"
#include "../UiTestSupport.h"
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "processor/ParameterLayout.h"
#include "ui/editor/chrome/MidiLearnStrip.h"
#include "ui/editor/chrome/MidiLinkMenu.h"
#include "ui/toolkit/CaptionChip.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// GoogleTest builds a new fixture for each test, so the links, the strip and both counters start
// fresh.
class MidiLearnTest : public ::testing::Test
{
protected:
    // Declared before the processor because members are built in order and destroyed in reverse:
    // the temporary data root is there before p starts and outlives it.
    test::TempDataRoot root;
    DuskerProcessor p;
    MidiLearnStatus strip;
    int changes = 0, starts = 0;

    // Builds the rows from the present state on each call. A test must therefore ask again after
    // an action, as rows fetched earlier keep their old texts.
    std::vector<InkMenu::Item> menu (int slot)
    {
        // The second callback refreshes the strip at once, which is why the tests see it right
        // after choosing a link row, with no editor tick in between.
        return midilearn::menuItems (p, slot, strip, [this] { ++changes; }, [this] {
            ++starts;
            midilearn::refreshLearnStatus (p, strip, nullptr);
        });
    }
    // Flattens each row to one string so that a whole menu compares in one line. A disabled row
    // gains " (off)" and a row with a separator before it gains " |", so the trailing bar stands
    // for a line above that row.
    static juce::StringArray texts (const std::vector<InkMenu::Item>& items)
    {
        juce::StringArray s;
        for (const auto& i : items)
            s.add (i.text + (i.enabled ? "" : " (off)") + (i.separatorBefore ? " |" : ""));
        return s;
    }
};
} // namespace

TEST_F (MidiLearnTest, MenuRowsFollowTheLinkAndTheListeningSlot)
{
    const juce::String dash (juce::CharPointer_UTF8 (" \xe2\x80\x94 "));
    EXPECT_EQ (texts (menu (4)), juce::StringArray (juce::String ("LINK A CONTROL"), "BPM" + dash + "NOT LINKED (off) |"));
    p.setLearnedController (4, 21);
    EXPECT_EQ (texts (menu (4)), juce::StringArray (juce::String ("LINK A DIFFERENT CONTROL"), juce::String ("UNLINK CC 21 |"),
                                                      "BPM" + dash + "CC 21 (off) |"));
    // Slots run from 0 to 7; the numbers just outside on both sides give no rows at all.
    EXPECT_TRUE (menu (-1).empty());
    EXPECT_TRUE (menu (8).empty());

    // Linking starts listening on that slot and shows the strip.
    menu (0)[0].action();
    EXPECT_EQ (midilearn::listeningSlot (p), 0);
    EXPECT_EQ (starts, 1);
    EXPECT_TRUE (strip.isVisible());
    EXPECT_TRUE (strip.learning);
    EXPECT_TRUE (strip.title.endsWith ("DENSITY"));
    EXPECT_EQ (menu (0)[0].text, "STOP LISTENING");
    // Another slot still offers linking, and choosing it moves the listening there.
    EXPECT_EQ (menu (4)[0].text, "LINK A DIFFERENT CONTROL");
    // Slot 4 is still linked to CC 21 while it listens again, so the unlink row is there once
    // listening stops.
    menu (4)[0].action();
    EXPECT_EQ (midilearn::listeningSlot (p), 4);
    EXPECT_TRUE (strip.title.endsWith ("BPM"));
    menu (4)[0].action(); // STOP LISTENING
    EXPECT_EQ (midilearn::listeningSlot (p), -1);
    EXPECT_FALSE (strip.isVisible());
    EXPECT_FALSE (strip.learning);

    menu (4)[1].action(); // UNLINK CC 21
    EXPECT_EQ (midilearn::linkedController (p, 4), -1);
    // Four row actions ran: two links, one stop and one unlink. The setLearnedController call went
    // past the menu and does not count.
    EXPECT_EQ (changes, 4);
}

TEST_F (MidiLearnTest, RefreshShowsTheLaneOrSlotAndHidesTheCaption)
{
    test::Page page;
    page.setBounds (0, 0, 1100, 668);
    CaptionChip caption;
    page.addChildComponent (caption);
    page.addChildComponent (strip);
    caption.setText ("ROLLED");
    ASSERT_TRUE (caption.isVisible());

    ASSERT_FALSE (fieldsOf (p).pattern.lanes.empty());
    midilearn::listenForController (p, 2);
    // Arming a lane has to disarm slot 2, otherwise the next knob and the next pad would both be
    // waited for.
    midilearn::listenForNote (p, 0); // one listen at a time
    EXPECT_EQ (midilearn::listeningSlot (p), -1);
    midilearn::refreshLearnStatus (p, strip, &caption);
    EXPECT_TRUE (strip.title.endsWith (laneNameWithNumber (fieldsOf (p).pattern.lanes[0])));
    EXPECT_EQ (strip.detail, "HIT A PAD ON YOUR CONTROLLER");
    EXPECT_FALSE (caption.isVisible());
    // The caption stays hidden on every tick while the strip is up.
    caption.setText ("ANOTHER");
    midilearn::refreshLearnStatus (p, strip, &caption);
    EXPECT_FALSE (caption.isVisible());

    // A lane removed since falls back to the slot, or hides the strip.
    midilearn::listenForNote (p, (int) fieldsOf (p).pattern.lanes.size() - 1);
    // The armed index was the last lane, so after the removal it equals the lane count and points
    // at nothing. The refresh must check the range before it reads a name.
    fieldsOf (p).pattern.lanes.pop_back();
    midilearn::refreshLearnStatus (p, strip, &caption);
    EXPECT_FALSE (strip.isVisible());
    // Set in the field itself, not through listenForController, so that nothing else in the
    // listening state changes between the two refreshes.
    fieldsOf (p).midiLearn.learnSlotArmed = 7;
    midilearn::refreshLearnStatus (p, strip, &caption);
    EXPECT_TRUE (strip.title.endsWith ("WEIRD"));
    EXPECT_EQ (strip.detail, "MOVE A KNOB ON YOUR CONTROLLER");

    midilearn::stopMidiLearn (p, strip);
    EXPECT_EQ (midilearn::listeningSlot (p), -1);
    EXPECT_EQ (midilearn::listeningLane (p), -1);
    EXPECT_FALSE (strip.isVisible());
}

TEST_F (MidiLearnTest, StripPulsesHoldsAndHides)
{
    strip.setBounds (0, 0, 320, 44);
    strip.beginLearn ("SWING", false);
    EXPECT_TRUE (strip.getStopButton().isVisible());
    strip.advance (600.0);
    EXPECT_NEAR (strip.pulse, 0.5f, 1e-5);
    strip.beginLearn ("SWING", false); // the tick's repeat keeps the pulse
    EXPECT_NEAR (strip.pulse, 0.5f, 1e-5);
    // The values fit a phase that wraps every 1200 ms: 600 / 1200 is 0.5, and 1500 / 1200 is 1.25,
    // which wraps to 0.25. Had the repeated beginLearn restarted it, this would read 0.75.
    strip.advance (900.0);
    EXPECT_NEAR (strip.pulse, 0.25f, 1e-5);
    strip.beginLearn ("LANE 2 SNARE", true); // both lines change at once
    EXPECT_TRUE (strip.title.endsWith ("LANE 2 SNARE"));
    EXPECT_EQ (strip.detail, "HIT A PAD ON YOUR CONTROLLER");

    int stops = 0;
    strip.onStop = [&] { ++stops; };
    // triggerClick posts the click instead of running it, so the message loop has to turn before
    // onStop is called.
    strip.getStopButton().triggerClick();
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return stops > 0; }));
    EXPECT_EQ (stops, 1);

    strip.showAssigned ("SWING", "CC 21");
    EXPECT_EQ (strip.detail, "MIDI ASSIGNED");
    EXPECT_FALSE (strip.getStopButton().isVisible());
    EXPECT_EQ (strip.holdMs, 3200);
    // 3000 of the 3200 ms leave 200, so the notice stays; the next 200 bring it to exactly 0,
    // which already hides it.
    strip.advance (3000.0);
    EXPECT_TRUE (strip.isVisible());
    strip.advance (200.0);
    EXPECT_FALSE (strip.isVisible());
    EXPECT_EQ (strip.holdMs, 0);
    EXPECT_GT (test::paintedPixels (test::snapshot (strip)), 0);
}

TEST_F (MidiLearnTest, TheMenuOpensBelowItsAnchorAndListeningHidesTheCaption)
{
    test::Page editor;
    editor.setBounds (0, 0, 1100, 668);
    // This local hides the fixture's menu(int) inside this test.
    InkMenu menu;
    CaptionChip caption;
    editor.addAndMakeVisible (menu);
    menu.setBounds (editor.getLocalBounds());
    editor.addChildComponent (caption);
    editor.addChildComponent (strip);
    caption.setText ("KIT LOADED");

    // Slot 9 does not exist, so no level opens.
    midilearn::showMidiLinkMenu (menu, p, 9, { 300, 600, 80, 30 }, strip, &caption, {});
    EXPECT_TRUE (menu.getLevels().empty());
    // The last argument is an empty callback, and the link row must still work with it.
    midilearn::showMidiLinkMenu (menu, p, 4, { 300, 600, 80, 30 }, strip, &caption, {});
    ASSERT_EQ (menu.getLevels().size(), 1u);
    const auto& level = menu.getLevels()[0];
    // The anchor is only 80 wide, so the menu's width does not simply follow it.
    EXPECT_GE (level.bounds.getWidth(), 176);
    ASSERT_EQ (level.items.size(), 2u);
    level.items[0].action();
    EXPECT_EQ (midilearn::listeningSlot (p), 4);
    EXPECT_TRUE (strip.isVisible());
    EXPECT_FALSE (caption.isVisible());
}

TEST_F (MidiLearnTest, ACaughtControllerShowsAsAssigned)
{
    menu (5)[0].action(); // listen for MASTER
    midilearn::refreshLearnStatus (p, strip, nullptr);
    ASSERT_TRUE (strip.learning);
    EXPECT_FALSE (midilearn::showCaptured (p, strip));

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 21, 64), 0);
    fieldsOf (p).midiLearn.noteControllers (midi); // what the audio thread does with the next block
    EXPECT_TRUE (midilearn::showCaptured (p, strip));
    // Nothing is listening any more, which would normally hide the strip; the assigned notice has
    // to survive this refresh until its own hold time ends.
    midilearn::refreshLearnStatus (p, strip, nullptr);
    EXPECT_FALSE (strip.learning);
    EXPECT_TRUE (strip.isVisible());
    EXPECT_TRUE (strip.title.startsWith ("MASTER"));
    EXPECT_TRUE (strip.title.endsWith ("CC 21"));
    EXPECT_EQ (strip.detail, "MIDI ASSIGNED");
    EXPECT_EQ (texts (menu (5))[1], "UNLINK CC 21 |");
}

// The octave is the note divided by 12, less 2: 60 / 12 - 2 gives C3, and 127 gives 10 - 2 = 8
// with 7 semitones left, G8. 128 is past the MIDI range and shows a dash.
TEST (MidiNames, NoteTextsAndSlots)
{
    const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    EXPECT_EQ (midiNoteText (36), "36" + dot + "C1");
    EXPECT_EQ (midiNoteText (60), "60" + dot + "C3");
    EXPECT_EQ (midiNoteText (61), "61" + dot + "C#3");
    EXPECT_EQ (midiNoteText (0), "0" + dot + "C-2");
    EXPECT_EQ (midiNoteText (127), "127" + dot + "G8");
    EXPECT_EQ (midiNoteText (128), juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94")));
    EXPECT_EQ (midiLearnSlotOf ("masterGain"), 5);
    // The id must match in full; the beginning of "masterGain" is not enough.
    EXPECT_EQ (midiLearnSlotOf ("master"), -1);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (midiLearnSlotOf (learnableParameterIds[(size_t) slot]), slot);
    EXPECT_EQ (midiLearnSlotLabels()[5], "MASTER");
}
