// The lane editor in the real editor: a double-click on a mixer lane's name opens it under the
// channel strip with the lane's sample; each knob drag and each handle drag is one "Sample shape"
// undo step that undo takes back; its overlap box opens the note-overlap menu; the play position
// of the lane's audition moves its line; Escape and the close key put it away.
#include "MixerPageRig.h"
#include "../editor/MenuAndField.h"
#include "processor/UndoHistory.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Lane 0's name double-clicked on the mixer: its channel has no effects.
struct LaneEditorRig : test::MixerPageRig
{
    // Every test built on this rig starts with lane 0's sample already open in the drawer.
    LaneEditorRig() { openFrom (0); }
    void openFrom (int lane)
    {
        auto& mixer = ed().mixerSection().mixerPanel();
        // The place of the name is read from the mixer's own layout, so the rig follows the strips
        // if they move.
        const auto at = mixer.stripLayouts()[(size_t) lane].nameBox.getCentre();
        clickStrip (lane);
        // The double-click goes straight to the mixer after an ordinary click on the strip, since
        // a click alone does not open the lane editor.
        mixer.mouseDoubleClick (test::mouseAt (mixer, at.x, at.y, juce::ModifierKeys::leftButtonModifier, 2));
        rig.tick();
    }
    SoundPanel& panel() { return rig.ed().mixerSection().laneEditorPanel(); }
    int steps() { return fieldsOf (rig.p()).undoHistory.undoCount(); }
    // Moves in ten equal parts: a drag of 40 pixels up arrives as ten moves of 4. The lane
    // therefore changes several times between press and release, which is what makes the check for
    // a single undo step meaningful.
    void drag (juce::Point<float> from, juce::Point<float> by)
    {
        auto& pn = panel();
        pn.mouseDown (test::mouseAt (pn, from));
        for (int k = 1; k <= 10; ++k)
            pn.mouseDrag (test::mouseAt (pn, from + by * ((float) k / 10.0f)));
        pn.mouseUp (test::mouseAt (pn, from + by));
        rig.tick();
    }
    void click (juce::Point<float> at)
    {
        panel().mouseDown (test::mouseAt (panel(), at));
        panel().mouseUp (test::mouseAt (panel(), at));
        rig.tick();
    }
};
} // namespace

TEST (EditorLaneEditor, AClickOnAStripAloneLeavesTheDrawerClosed)
{
    // Uses the plain mixer rig, because LaneEditorRig would have opened the drawer already.
    test::MixerPageRig r;
    r.clickStrip (1);
    EXPECT_FALSE (r.ed().mixerSection().laneEditorPanel().isVisible());
    EXPECT_FALSE (r.ed().mixerSection().isChannelStripShown());
}

TEST (EditorLaneEditor, AChannelWithoutEffectsShowsItsSampleUnderTheChannelStrip)
{
    LaneEditorRig r;
    EXPECT_FALSE (r.ed().mixerSection().isMixerSoundOpen());
    ASSERT_TRUE (r.panel().isVisible());
    // The same rectangle the effects rack takes when it is open; the two share the drawer and only
    // one shows at a time.
    EXPECT_EQ (r.panel().getBounds(), juce::Rectangle<int> (0, 432, 1100, 176));
    EXPECT_EQ (r.panel().shownLaneIndex(), 0);
    // Handle 41 is the one that drags the start of the trim. It has a point here because the
    // lane's sample is shown.
    EXPECT_TRUE (r.panel().handlePoint (41).has_value());
    EXPECT_FALSE (r.ed().mixerSection().soundRackPanel().isVisible());
}

TEST (EditorLaneEditor, EachKnobDragIsOneSampleShapeStep)
{
    struct Case
    {
        // Pairs a knob's id with the Lane member it must write, so one loop can check every knob
        // against its own field.
        int id;
        float Lane::*field;
    };
    const Case cases[] = {
        { 2, &Lane::level }, { 1, &Lane::pitch },   { 14, &Lane::pan },
        { 7, &Lane::attack }, { 8, &Lane::release }, { 9, &Lane::nudgeMs },
    };
    LaneEditorRig r;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto& lane = fieldsOf (r.rig.p()).pattern.lanes[0];
        // The value is copied before the drag. Afterwards the lane is fetched anew for each check,
        // so nothing depends on the reference outliving the edit or the undo.
        const float before = lane.*c.field;
        const int steps = r.steps();
        const auto cell = r.panel().knobCell (c.id);
        ASSERT_FALSE (cell.isEmpty());
        r.drag (cell.getCentre().toFloat(), { 0.0f, -40.0f });
        // Checks only that the value moved, since the knobs have different ranges and steps.
        EXPECT_NE (fieldsOf (r.rig.p()).pattern.lanes[0].*c.field, before);
        EXPECT_EQ (r.steps(), steps + 1);
        EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.newest()->label, "Sample shape");
        // Undoing inside the loop also hands the next knob an unchanged lane, and the step count
        // is read again on each pass.
        EXPECT_TRUE (r.ed().undo());
        EXPECT_FLOAT_EQ (fieldsOf (r.rig.p()).pattern.lanes[0].*c.field, before);
    }
}

TEST (EditorLaneEditor, ATrimDragIsOneStepAndTheWheelZoomsTheView)
{
    LaneEditorRig r;
    const int steps = r.steps();
    // Dereferenced without a check, so the lane editor must be showing a sample here.
    const auto at = *r.panel().handlePoint (41);
    r.drag (at, { 80.0f, 0.0f });
    // The trim starts at 0. The bound is loose on purpose of the check: the exact value would
    // depend on the width of the wave area.
    EXPECT_GT (fieldsOf (r.rig.p()).pattern.lanes[0].trimStart, 0.1f);
    EXPECT_EQ (r.steps(), steps + 1);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.newest()->label, "Sample shape");
    EXPECT_TRUE (r.ed().undo());
    EXPECT_FLOAT_EQ (fieldsOf (r.rig.p()).pattern.lanes[0].trimStart, 0.0f);

    const auto area = r.panel().waveArea().toFloat();
    r.panel().mouseWheelMove (test::mouseAt (r.panel(), area.getCentre()), test::wheel (1.0f / 3.0f));
    // A third of a wheel unit halves the view, from the whole sound at 1.0 to 0.5.
    EXPECT_NEAR (r.panel().waveView().viewWidth, 0.5f, 1.0e-5f);
    EXPECT_EQ (r.steps(), steps); // the view is no edit: nothing after the undo
}

TEST (EditorLaneEditor, TheNameOfALaneWithEffectsOpensItsSampleInPlaceOfTheRack)
{
    test::MixerPageRig r;
    // Any effect on the lane makes a click on its strip open the rack. The field is written
    // directly, so patternChanged has to follow before the click.
    fieldsOf (r.rig.p()).pattern.lanes[1].saturate = 0.5f;
    r.rig.p().patternChanged();
    r.clickStrip (1);
    ASSERT_TRUE (r.ed().mixerSection().isMixerSoundOpen());
    auto& mixer = r.ed().mixerSection().mixerPanel();
    const auto at = mixer.stripLayouts()[1].nameBox.getCentre();
    mixer.mouseDoubleClick (test::mouseAt (mixer, at.x, at.y, juce::ModifierKeys::leftButtonModifier, 2));
    r.rig.tick();
    // The lane editor replaces the rack, but the channel strip above stays.
    EXPECT_FALSE (r.ed().mixerSection().isMixerSoundOpen());
    ASSERT_TRUE (r.ed().mixerSection().laneEditorPanel().isVisible());
    EXPECT_EQ (r.ed().mixerSection().laneEditorPanel().shownLaneIndex(), 1);
    EXPECT_TRUE (r.ed().mixerSection().channelStripComponent().isVisible());

    // Choosing the strip again gives the drawer back to the rack.
    r.clickStrip (1);
    EXPECT_TRUE (r.ed().mixerSection().isMixerSoundOpen());
    EXPECT_FALSE (r.ed().mixerSection().laneEditorPanel().isVisible());
}

TEST (EditorLaneEditor, EscapeAndTheCloseKeyPutItAway)
{
    {
        // Each way of closing gets a rig of its own, because the first one leaves the panel shut.
        LaneEditorRig r;
        ASSERT_TRUE (r.panel().isVisible());
        // A true result means the editor used the key and does not pass it on.
        EXPECT_TRUE (r.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        EXPECT_FALSE (r.panel().isVisible());
        EXPECT_FALSE (r.ed().mixerSection().channelStripComponent().isVisible());
    }
    {
        LaneEditorRig r;
        auto& strip = r.ed().mixerSection().channelStripComponent();
        ASSERT_TRUE (strip.isVisible());
        strip.onClose();
        EXPECT_FALSE (r.panel().isVisible());
        // Closing also empties the bounds, so the hidden panel keeps no place in the layout.
        EXPECT_EQ (r.panel().getBounds(), juce::Rectangle<int>());
    }
}

TEST (EditorLaneEditor, TheOverlapBoxOpensTheLanesNoteOverlapMenu)
{
    LaneEditorRig r;
    const auto box = r.panel().overlapBox();
    ASSERT_FALSE (box.isEmpty());
    r.click (box.getCentre().toFloat());
    auto& menu = r.ed().inkMenu();
    ASSERT_TRUE (menu.isVisible());
    // Guards the access to the first level below, which would be out of range in an empty menu.
    ASSERT_FALSE (menu.getLevels().empty());
    const auto& root = menu.getLevels()[0];
    EXPECT_EQ (test::rowTexts (r.ed()), juce::StringArray ({ "Allow overlap", "Restart this lane", "Link lanes" }));
    // The menu hangs from the box where the window shows it (above it: there is no room below).
    const auto boxInEditor = r.ed().getLocalArea (&r.panel(), box);
    // The box is in the panel's coordinates and the menu in the editor's, so the box is converted
    // before the two are compared.
    EXPECT_EQ (root.bounds.getX(), boxInEditor.getX());
    EXPECT_LE (root.bounds.getY(), boxInEditor.getY());

    // Counted with the menu already open, so the one step expected below belongs to the choice.
    const int steps = r.steps();
    ASSERT_TRUE (test::chooseRow (r.ed(), "Restart this lane"));
    EXPECT_GT (fieldsOf (r.rig.p()).pattern.lanes[0].choke, 0);
    EXPECT_EQ (r.steps(), steps + 1);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.newest()->label, "Note overlap");
    EXPECT_EQ (r.panel().chokeLinkText(), "Self");
}

TEST (EditorLaneEditor, TheAuditionsPlayPositionMovesItsLine)
{
    LaneEditorRig r;
    // A negative position means that no line is drawn.
    EXPECT_LT (r.panel().playheadPosition(), 0.0f);
    r.click (r.panel().waveArea().getCentre().toFloat());
    // The position advances only as audio is processed, so a few blocks must run before the tick
    // that brings it to the panel.
    for (int k = 0; k < 4; ++k)
        r.rig.block();
    r.rig.tick();
    const float at = r.panel().playheadPosition();
    EXPECT_GT (at, 0.0f);
    // Staying below 1 shows that the voice is still inside the sample.
    EXPECT_LT (at, 1.0f);
    // Another lane's voice is not this lane's line.
    r.openFrom (1);
    EXPECT_LT (r.panel().playheadPosition(), 0.0f);
}

TEST (EditorLaneEditor, HoverHelpNamesTheKnobAndItsValue)
{
    LaneEditorRig r;
    // Knob 2 is the level, as in the table of knob drags.
    const auto cell = r.panel().knobCell (2);
    r.panel().mouseMove (test::mouseAt (r.panel(), cell.getCentre().toFloat()));
    // The two escaped bytes are a middle dot in UTF-8. They need CharPointer_UTF8, since a
    // juce::String made from a plain char pointer expects ASCII.
    EXPECT_EQ (r.ed().chromeSection().caption().getText(), "LEVEL " + juce::String (juce::CharPointer_UTF8 ("\xc2\xb7 ")) + r.panel().controlReadout (2).toUpperCase());
}

TEST (EditorLaneEditor, APinchZoomsAboutThePointer)
{
    LaneEditorRig r;
    const auto area = r.panel().waveArea().toFloat();
    r.panel().mouseMagnify (test::mouseAt (r.panel(), area.getCentre()), 2.0f);
    // The width is divided by the pinch factor: 1.0 / 2 gives 0.5.
    EXPECT_NEAR (r.panel().waveView().viewWidth, 0.5f, 1.0e-5f);
    r.panel().mouseMagnify (test::mouseAt (r.panel(), area.getCentre()), 0.25f);
    // 0.5 / 0.25 would give 2.0, but the view stops at 1.0, the whole sound.
    EXPECT_NEAR (r.panel().waveView().viewWidth, 1.0f, 1.0e-5f);
}

// The sheet's drop-down and keys are the toolkit's press keys, as on the rest of the window:
// inside each, clear of its caption, the sheet shows the pixels a ghost press key has there.
TEST (EditorLaneEditor, TheSheetsKeysAreTheToolkitsPressKeys)
{
    LaneEditorRig r;
    ASSERT_TRUE (r.panel().isVisible());
    const auto shot = test::snapshot (r.panel());
    // The reference key is painted over this mix of 6.5 percent ink in cream, so whatever ground
    // shows through it has to match the sheet's.
    const juce::Colour ground = palette::cream.interpolatedWith (palette::ink, 0.065f);
    for (const auto& key : { r.panel().overlapBox(), r.panel().zoomButton (0) })
    {
        SCOPED_TRACE (key.toString());
        ASSERT_FALSE (key.isEmpty());
        // As large as the panel, so the same coordinates address the same point in both images.
        juce::Image own (juce::Image::ARGB, r.panel().getWidth(), r.panel().getHeight(), true);
        {
            // The inner scope ends the Graphics before any pixel is read, so the painting is
            // finished by then.
            juce::Graphics g (own);
            g.fillAll (ground);
            paintPressButton (g, key.toFloat(), 4, {}, 0.0f);
        }
        const juce::Point<int> inside { key.getX() + 4, key.getY() + 5 };
        // Each comparison allows a difference of 3, which absorbs rounding in the blending. A
        // failure prints both colours with their alpha.
        EXPECT_TRUE (test::near (shot.getPixelAt (inside.x, inside.y), own.getPixelAt (inside.x, inside.y), 3))
            << shot.getPixelAt (inside.x, inside.y).toDisplayString (true) << " vs " << own.getPixelAt (inside.x, inside.y).toDisplayString (true);
    }
}
