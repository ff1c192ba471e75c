// The export sheet on its own: its phone states, its layout and height, and what presses,
// drags and clicks on it do, with callbacks that count what they were asked.
#include "../UiTestSupport.h"
#include "ui/takes/ExportSheet.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Hosts one sheet in a plain parent and stands in for the mouse and the host's drag service. The
// constructor wires the drag callback before it opens the sheet, and tests then set further
// callbacks or fields directly. Presses go straight to the sheet's handlers in its own
// coordinates, so a point must come from the layout in force: a press that changes the height
// makes earlier rectangles stale.
struct SheetRig
{
    SheetRig()
    {
        parent.setBounds (0, 0, 600, 700);
        // Adds the sheet without showing it, so its visibility is left to open() and the close
        // key.
        parent.addChildComponent (sheet);
        sheet.startFileDrag = [this] (const juce::StringArray& paths)
        {
            // Appends instead of replacing, so a test must clear the list between drags to see
            // what one drag handed out.
            dragged.addArray (paths.strings);
            // Plays the host's answer: false means that the drag could not be started.
            return dragWorks;
        };
        open();
    }
    void open()
    {
        // Works the top out from the height so that the bottom edge rests at y 600: a height of
        // 236 gives a top of 364. Call it again after changing fields that affect
        // preferredHeight(), or the bounds keep the old height.
        sheet.open ({ 100, 600 - sheet.preferredHeight(), 300, sheet.preferredHeight() }, Popover::arrowNone, 0);
    }
    void press (juce::Rectangle<int> r) { pressAt (r.getCentre()); }
    // Press and release on the same point with no drag event between them, which the sheet takes
    // as a click.
    void pressAt (juce::Point<int> p)
    {
        sheet.mouseDown (test::mouseAt (sheet, p.x, p.y));
        sheet.mouseUp (test::mouseAt (sheet, p.x, p.y));
    }
    // Press on the point, drag by dx, release.
    void dragFrom (juce::Point<int> p, int dx)
    {
        const auto down = test::mouseAt (sheet, p.x, p.y);
        sheet.mouseDown (down);
        // Built from the press event, so it keeps the original press position and dx is the
        // distance the sheet measures.
        const auto moved = down.withNewPosition (juce::Point<float> ((float) (p.x + dx), (float) p.y));
        sheet.mouseDrag (moved);
        sheet.mouseUp (moved);
    }

    juce::Component parent;
    ExportSheet sheet;
    juce::Array<juce::String> dragged;
    bool dragWorks = true;
};
} // namespace

TEST (ExportSheet, PhoneStatesHaveTheirKeyTextsHintsAndLooks)
{
    struct Case
    {
        int state;
        const char* key;
        const char* hint;
        bool enabled;
    };
    // States 0 and 9 lie on either side of the named ones: both give empty texts yet count as
    // enabled, so an empty key text does not imply a disabled key.
    const Case cases[] = {
        { 0, "", "", true },
        { 1, "SEND TO PHONE", "SIGN IN TO TOLVA TO USE IT", false },
        { 2, "SET UP BREVANE", "GET BREVANE ON YOUR PHONE", true },
        { 3, "OPEN BREVANE", "OPEN BREVANE ON YOUR PHONE TO SEND", false },
        { 4, "SEND TO PHONE", "SEND THIS LOOP TO YOUR PHONE", true },
        { 5, "SENDING\xe2\x80\xa6", "SENDING THIS LOOP TO YOUR PHONE", true },
        { 6, "WAITING FOR YOUR PHONE", "OPEN BREVANE TO GET IT", true },
        { 7, "ON YOUR PHONE", "THIS LOOP IS ON YOUR PHONE", true },
        { 8, "SEND AGAIN", "SEND THIS LOOP AGAIN", true },
        { 9, "", "", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.state);
        // The key texts go through fromUTF8 because the one for state 5 ends in a multi-byte
        // character; the hints are plain ASCII and need no conversion.
        EXPECT_EQ (ExportSheet::phoneKeyText (c.state), juce::String::fromUTF8 (c.key));
        EXPECT_EQ (ExportSheet::phoneHint (c.state), juce::String (c.hint));
        EXPECT_EQ (ExportSheet::phoneKeyEnabled (c.state), c.enabled);
    }
    // The note depends on the state as well as the message: state 8 shows the message in capitals,
    // state 1 falls back to its own hint, and state 4 drops a message it is given.
    EXPECT_EQ (ExportSheet::phoneNoteText ({ 8, 0.0f, "Upload failed" }), "UPLOAD FAILED");
    EXPECT_EQ (ExportSheet::phoneNoteText ({ 1, 0.0f, {} }), "SIGN IN TO TOLVA TO USE IT");
    EXPECT_EQ (ExportSheet::phoneNoteText ({ 4, 0.0f, "ignored" }), "");
}

TEST (ExportSheet, HeightAndRowsFollowTheChoicesNotesAndPhone)
{
    struct Case
    {
        const char* name;
        bool midi;
        int phoneState;
        juce::String message, info;
        int height;
    };
    // The heights add up from parts: WAV takes 236, and MIDI loses the 40 px effects row for 196.
    // The phone key adds 44, its note 18 and a one-line info note 20. So the signed-out case is
    // 236 + 44 + 18 = 298, and the failed MIDI send is 196 + 44 + 18 = 258.
    const Case cases[] = {
        { "wav", false, 0, {}, {}, 236 },
        { "midi", true, 0, {}, {}, 196 },
        { "wav with phone", false, 4, {}, {}, 280 },
        { "signed out", false, 1, {}, {}, 298 },
        { "failed send", true, 8, "gone", {}, 258 },
        { "one line note", false, 0, {}, "HOLD AND DRAG INTO YOUR DAW", 256 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SheetRig rig;
        rig.sheet.midi = c.midi;
        rig.sheet.phoneFace = [&c] { return ExportSheet::PhoneFace { c.phoneState, 0.0f, c.message }; };
        rig.sheet.infoNote = c.info;
        EXPECT_EQ (rig.sheet.preferredHeight(), c.height);
        // The rig already opened the sheet with its default fields, so it is opened again to give
        // it the height of this case before the layout is read.
        rig.open();
        const auto a = rig.sheet.layout();
        const auto slab = rig.sheet.getSlab();
        EXPECT_EQ (a.close, juce::Rectangle<int> (slab.getRight() - 40, slab.getY() + 16, 24, 24));
        EXPECT_EQ (a.title, juce::Rectangle<int> (slab.getX() + 16, slab.getY() + 16, 236, 24));
        EXPECT_EQ (a.formatLeft, juce::Rectangle<int> (slab.getX() + 80, slab.getY() + 56, 102, 32));
        EXPECT_EQ (a.formatRight.getWidth(), 102);
        EXPECT_EQ (a.effectsLeft.isEmpty(), c.midi);
        EXPECT_EQ (a.save.getWidth(), 96);
        // 268 is the 300 px width less a 16 px margin on both sides; the drag key gets what the 96
        // px save key and an 8 px gap leave, 164.
        EXPECT_EQ (a.drag.getWidth(), 268 - 96 - 8);
        EXPECT_EQ (a.phoneKey.isEmpty(), c.phoneState == 0);
        EXPECT_EQ (a.phoneNote.getHeight(), c.phoneState == 1 || c.phoneState == 8 ? 18 : 0);
        // With the 300 px sheet the note area is exactly the note's height.
        EXPECT_EQ (a.note.getHeight(), c.info.isEmpty() ? 0 : 20);
    }
}

TEST (ExportSheet, SwitchingToMidiDropsTheEffectsRowAndKeepsTheBottomEdge)
{
    SheetRig rig;
    // Taken before the switch, because the sheet must shrink from its top: 236 to 196 with this
    // edge unmoved.
    const int bottom = rig.sheet.getSlab().getBottom();
    EXPECT_EQ (rig.sheet.getSlab().getHeight(), 236);
    rig.press (rig.sheet.layout().formatRight);
    EXPECT_TRUE (rig.sheet.midi);
    EXPECT_EQ (rig.sheet.getSlab().getHeight(), 196);
    EXPECT_EQ (rig.sheet.getSlab().getBottom(), bottom);
    EXPECT_TRUE (rig.sheet.layout().effectsLeft.isEmpty());
    EXPECT_EQ (rig.sheet.dragKeyText(), "DRAG MIDI");
    // The same output key sets a different field per format: perLane under MIDI, stems under WAV.
    // That is why stems is still false here and turns true after the switch back to WAV.
    rig.press (rig.sheet.layout().outputRight);
    EXPECT_TRUE (rig.sheet.perLane);
    EXPECT_FALSE (rig.sheet.stems);
    rig.press (rig.sheet.layout().formatLeft);
    rig.press (rig.sheet.layout().outputRight);
    rig.press (rig.sheet.layout().effectsRight);
    EXPECT_TRUE (rig.sheet.stems);
    EXPECT_TRUE (rig.sheet.dry);
    EXPECT_EQ (rig.sheet.dragKeyText(), "DRAG STEMS");
}

TEST (ExportSheet, AClickOnTheDragKeyTeachesTheDragAndAnyPressClearsIt)
{
    SheetRig rig;
    // A press without movement leaves the teaching note, which makes the sheet 20 px taller, 236
    // to 256.
    rig.press (rig.sheet.layout().drag);
    EXPECT_EQ (rig.sheet.infoNote, "HOLD AND DRAG INTO YOUR DAW");
    EXPECT_EQ (rig.sheet.getSlab().getHeight(), 256);
    EXPECT_EQ (rig.sheet.hintAt (rig.sheet.layout().note.getCentre()), "HOLD AND DRAG INTO YOUR DAW");
    // The layout is read afresh since the note has changed the height; pressing an unrelated key
    // is enough to remove the note and its 20 px.
    rig.press (rig.sheet.layout().effectsLeft);
    EXPECT_EQ (rig.sheet.infoNote, "");
    EXPECT_EQ (rig.sheet.getSlab().getHeight(), 236);
}

TEST (ExportSheet, DragsHandOutTheFilesThatExistOnlyPastFivePixels)
{
    // TemporaryFile picks a name without creating the file. The loop below writes three of the
    // four, so stemB stays absent from disk and serves as the stem that must be left out.
    const juce::TemporaryFile mixFile (".wav"), stemA (".wav"), stemB (".wav"), midiFile (".mid");
    for (auto* f : { &mixFile, &stemA, &midiFile })
        ASSERT_TRUE (f->getFile().replaceWithText ("x"));
    SheetRig rig;
    int midiAsks = 0;
    bool askedPerLane = false;
    rig.sheet.audioFile = [&] { return mixFile.getFile(); };
    rig.sheet.midiFileFor = [&] (bool perLane) { ++midiAsks; askedPerLane = perLane; return midiFile.getFile(); };
    const auto drag = rig.sheet.layout().drag.getCentre();

    rig.dragFrom (drag, 5); // not past the threshold: a click
    EXPECT_TRUE (rig.dragged.isEmpty());
    EXPECT_EQ (rig.sheet.infoNote, "HOLD AND DRAG INTO YOUR DAW");
    // One pixel more than the click above, and the same gesture hands out the mix instead of
    // showing the note.
    rig.dragFrom (drag, 6);
    EXPECT_EQ (rig.dragged, juce::Array<juce::String> { mixFile.getFile().getFullPathName() });

    // Stems without a stem callback hand out the mix; with one, only the stems on disk.
    rig.dragged.clear();
    rig.press (rig.sheet.layout().outputRight);
    rig.dragFrom (rig.sheet.layout().drag.getCentre(), 20);
    EXPECT_EQ (rig.dragged, juce::Array<juce::String> { mixFile.getFile().getFullPathName() });
    rig.dragged.clear();
    rig.sheet.stemFiles = [&] { return juce::Array<juce::File> { stemA.getFile(), stemB.getFile() }; };
    rig.dragFrom (rig.sheet.layout().drag.getCentre(), 20);
    EXPECT_EQ (rig.dragged, juce::Array<juce::String> { stemA.getFile().getFullPathName() });

    rig.dragged.clear();
    rig.press (rig.sheet.layout().formatRight);
    rig.press (rig.sheet.layout().outputRight);
    rig.dragFrom (rig.sheet.layout().drag.getCentre(), 20);
    // The count covers the whole test, so it also shows that the earlier WAV drags did not ask for
    // a MIDI file.
    EXPECT_EQ (midiAsks, 1);
    EXPECT_TRUE (askedPerLane);
    EXPECT_EQ (rig.dragged, juce::Array<juce::String> { midiFile.getFile().getFullPathName() });
}

TEST (ExportSheet, FailedDragsAndAudioThatIsNotReadySaySo)
{
    SheetRig rig;
    // A default File names nothing on disk, which is how a failed render looks to the sheet.
    rig.sheet.audioFile = [] { return juce::File(); };
    const auto centre = rig.sheet.layout().drag.getCentre();
    const auto start = test::mouseAt (rig.sheet, centre.x, centre.y);
    rig.sheet.mouseDown (start);
    rig.sheet.mouseDrag (start.withNewPosition (start.position.translated (20.0f, 0.0f)));
    EXPECT_EQ (rig.sheet.errorNote, "COULD NOT PREPARE THE EXPORT / TRY SAVING TO A FILE");
    EXPECT_FALSE (rig.sheet.dragStarted); // the next drag event tries again

    const juce::TemporaryFile mixFile (".wav");
    ASSERT_TRUE (mixFile.getFile().replaceWithText ("x"));
    rig.sheet.audioFile = [&] { return mixFile.getFile(); };
    rig.dragWorks = false;
    // Continues the same press with no new mouseDown: as dragStarted was still false, the sheet
    // asks for the file again and now finds it. The drag counts as started even though the
    // callback refuses it.
    rig.sheet.mouseDrag (start.withNewPosition (start.position.translated (30.0f, 0.0f)));
    EXPECT_TRUE (rig.sheet.dragStarted);
    EXPECT_EQ (rig.sheet.errorNote, "DRAGGING DOES NOT WORK HERE / SAVE THE FILE INSTEAD");
    rig.sheet.mouseUp (start);

    // Not ready: the keys are dead and the key says why; MIDI is always ready.
    bool ready = false;
    int saves = 0;
    // Stays false to the end of the test, so the MIDI save further down works in spite of it.
    rig.sheet.isAudioReady = [&] { return ready; };
    rig.sheet.onSave = [&] (bool, bool, bool, bool) { ++saves; };
    rig.press (rig.sheet.layout().save);
    EXPECT_EQ (saves, 0);
    EXPECT_EQ (rig.sheet.dragKeyText(), "PREPARING\xe2\x80\xa6");
    EXPECT_TRUE (rig.sheet.isAnimating());
    // An error takes precedence over the preparing text while the audio is still not ready. It
    // belongs to the audio, so switching to MIDI empties errorText() although the callback keeps
    // returning it.
    rig.sheet.audioError = [] { return juce::String ("Render failed"); };
    EXPECT_EQ (rig.sheet.dragKeyText(), "UNAVAILABLE");
    EXPECT_EQ (rig.sheet.errorText(), "Render failed");
    rig.press (rig.sheet.layout().formatRight);
    EXPECT_EQ (rig.sheet.dragKeyText(), "DRAG MIDI");
    EXPECT_EQ (rig.sheet.errorText(), "");
    rig.press (rig.sheet.layout().save);
    EXPECT_EQ (saves, 1);
}

TEST (ExportSheet, SavePassesTheChoicesAndThePhoneKeyFollowsItsState)
{
    SheetRig rig;
    juce::String saved;
    rig.sheet.onSave = [&] (bool midi, bool fx, bool stems, bool perLane)
    { saved << (int) midi << (int) fx << (int) stems << (int) perLane; };
    rig.press (rig.sheet.layout().effectsRight);
    rig.press (rig.sheet.layout().save);
    EXPECT_EQ (saved, "0000");
    rig.press (rig.sheet.layout().effectsLeft);
    rig.press (rig.sheet.layout().outputRight);
    rig.press (rig.sheet.layout().save);
    EXPECT_EQ (saved, "00000110");

    ExportSheet::PhoneFace face { 4, 0.0f, {} };
    int sends = 0, setUps = 0;
    rig.sheet.phoneFace = [&] { return face; };
    // Changes the face from inside the callback, as a send that begins at once would. The sheet
    // must read the face again after the call, since the test expects shownState 5 without calling
    // updatePhoneFace() itself.
    rig.sheet.onSendToPhone = [&] { ++sends; face = { 5, 0.0f, {} }; };
    rig.sheet.onSetUpPhone = [&] { ++setUps; };
    // The face was supplied after the sheet had opened, so this call makes the sheet pick it up
    // and grow by the 44 px key to 280.
    rig.sheet.updatePhoneFace();
    const int bottom = rig.sheet.getSlab().getBottom();
    EXPECT_EQ (rig.sheet.getSlab().getHeight(), 280);
    rig.press (rig.sheet.layout().phoneKey);
    EXPECT_EQ (sends, 1);
    EXPECT_EQ (rig.sheet.shownState, 5);
    // State 5 counts as enabled in phoneKeyEnabled(), so the press itself has to ignore it or the
    // loop would be sent twice.
    rig.press (rig.sheet.layout().phoneKey); // sending: nothing
    EXPECT_EQ (sends, 1);
    face.progress = 0.003f; // below the step that counts
    rig.sheet.updatePhoneFace();
    EXPECT_FLOAT_EQ (rig.sheet.shownProgress, 0.0f);
    face = { 8, 0.0f, "upload failed" };
    rig.sheet.updatePhoneFace();
    EXPECT_EQ (rig.sheet.getSlab().getHeight(), 298);
    EXPECT_EQ (rig.sheet.getSlab().getBottom(), bottom);
    // Hovering over the note gives the hint of the state, not the failure message that the note
    // shows.
    EXPECT_EQ (rig.sheet.hintAt (rig.sheet.layout().phoneNote.getCentre()), "SEND THIS LOOP AGAIN");
    rig.press (rig.sheet.layout().phoneKey);
    EXPECT_EQ (sends, 2);
    // State 2 sends the same key to onSetUpPhone instead of onSendToPhone.
    face = { 2, 0.0f, {} };
    rig.sheet.updatePhoneFace();
    rig.press (rig.sheet.layout().phoneKey);
    EXPECT_EQ (setUps, 1);
}

TEST (ExportSheet, HintsNameEveryPartAndTheCloseKeyDismisses)
{
    SheetRig rig;
    juce::String hint;
    rig.sheet.onHint = [&] (const juce::String& t) { hint = t; };
    rig.sheet.loopName = [] { return juce::String ("TAKE 2"); };
    // One layout serves the whole test, because hovering does not change the height.
    const auto a = rig.sheet.layout();
    struct Case
    {
        juce::Rectangle<int> area;
        const char* hint;
    };
    // The label comes last on purpose in effect: the row before it leaves a hint showing, so the
    // empty text proves that moving onto a part without a hint clears the old one.
    const Case cases[] = {
        { a.title, "EXPORT TAKE 2" },          { a.close, "CLOSE EXPORT" },
        { a.save, "SAVE EXPORTED FILE" },      { a.drag, "DRAG ONE MIX FILE TO YOUR DAW" },
        { a.formatLeft, "EXPORT WAV AUDIO" },  { a.formatRight, "EXPORT MIDI NOTES" },
        { a.outputLeft, "EXPORT ALL LANES TOGETHER" }, { a.outputRight, "EXPORT EACH LANE SEPARATELY" },
        { a.effectsLeft, "INCLUDE EFFECTS" },  { a.effectsRight, "EXPORT WITHOUT EFFECTS" },
        { a.formatLabel, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hint);
        const auto p = c.area.getCentre();
        rig.sheet.mouseMove (test::mouseAt (rig.sheet, p.x, p.y));
        EXPECT_EQ (hint, c.hint);
    }
    // Leaving the sheet also puts hoverPoint back to the origin, which stands for no hover.
    rig.sheet.mouseExit (test::mouseAt (rig.sheet, 0, 0));
    EXPECT_EQ (hint, "");
    EXPECT_EQ (rig.sheet.hoverPoint, juce::Point<int>());
    rig.press (a.close);
    EXPECT_FALSE (rig.sheet.isVisible());
}
