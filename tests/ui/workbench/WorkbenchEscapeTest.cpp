// Escape on the real editor's workbench undoes one thing per press, in its order: the effect
// panel, an armed removal, a running take, the chop session (the kit keeps its sounds), the
// open mic, the wait for the phone; a plain hover hint goes with whatever the press does; any
// other key takes back an armed removal. Each row checks what its press changed and that the
// next press goes on down the chain.
#include "../editor/MenuAndField.h"
#include "WorkbenchAudio.h"
#include "WorkbenchRig.h"
#include "ui/shared/EffectCatalogue.h"
#include "ui/editor/sound/EditorChopPanel.h"

using namespace dusker;

namespace
{
// Declared ahead because the two types need each other: the fixture names EscapeStep as its test
// parameter, and EscapeStep holds functions that take the fixture by reference.
struct EscapeStep;

// Gives a step's functions the real editor with a kit begun on the workbench, plus helpers that
// work it as a user does, by keys and mouse. A new fixture is built for each row, so nothing a row
// leaves open reaches the next.
struct WorkbenchEscape : test::WorkbenchRig, ::testing::WithParamInterface<EscapeStep>
{
    WorkbenchEscape()
    {
        rig.ed().workbenchSection().startBuiltKit();
        rig.tick();
    }
    DuskerEditor& ed() { return rig.ed(); }
    SoundBand& band() { return ed().workbenchSection().workbenchBand(); }
    ChopPanel& chopPanel() { return ed().soundSection().workbenchChopPanel().panel(); }
    // Hands the key straight to the editor, whatever has the focus, and returns whether the editor
    // used it.
    bool press (const juce::KeyPress& key) { return ed().keyPressed (key); }
    bool escape() { return press (juce::KeyPress (juce::KeyPress::escapeKey)); }
    // Starts a take when the mic is listening; with the phone as source it arms a layer recording
    // instead, as the rows below show.
    bool shiftO() { return press (juce::KeyPress ('O', juce::ModifierKeys::shiftModifier, 'O')); }
    // A hit file dropped into the column, selected.
    juce::String dropHit (const juce::String& column)
    {
        const auto file = test::writeHit (rig.root.root().getChildFile ("drops").getChildFile ("Boom.wav"));
        const auto ids = service().dropFiles ({ file.getFullPathName() }, column, {}, 0);
        // An ASSERT can't stand in a function that returns a value, so a failed drop comes back as
        // an empty id for the caller to check.
        if (ids.size() != 1)
            return {};
        ed().workbenchSection().selectBuiltSound (ids[0], false);
        rig.tick();
        return ids[0];
    }
    // The MIC menu's device row switches listening on.
    bool micOn()
    {
        ed().workbenchSection().showKitMicMenu ({ 700, 120, 60, 22 });
        return test::chooseRow (ed(), "DESK MIC") && service().isListening();
    }
    void clickBand (juce::Point<int> editorPoint)
    {
        // Points come in as editor coordinates, which is how SoundBand::effectBox gives them, and
        // the band's mouse methods want its own.
        const auto p = editorPoint - band().getPosition();
        band().mouseMove (test::mouseAt (band(), p.x, p.y));
        band().mouseDown (test::mouseAt (band(), p.x, p.y));
        band().mouseUp (test::mouseAt (band(), p.x, p.y));
    }
    void clickChopPanel (juce::Point<float> design)
    {
        // The point is in the design's coordinates, so the panel's seat is taken off to get the
        // panel's own.
        const auto p = design - juce::Point<float> (ChopPanel::seatX, ChopPanel::seatY);
        chopPanel().mouseDown (test::mouseAt (chopPanel(), p));
        chopPanel().mouseUp (test::mouseAt (chopPanel(), p, {}));
    }
    // The sound browser closes the kit: the workbench goes with it.
    bool leftTheWorkbench()
    {
        rig.tick();
        return ! ed().workbenchSection().isInWorkbench();
    }
    bool recorderIdle()
    {
        // Ending a take may need several ticks, so this goes on ticking until the recorder is idle
        // and is false if that does not come in time.
        return tickUntil ([&] { return service().getRecorder().state() == kit::Recorder::idle; });
    }
    // Every sound of the kit with its first layer's file.
    juce::String soundIds()
    {
        // Two sounds a and b with first files x and y give "a=x|b=y", so a sound added, lost,
        // moved or given another first file changes the text.
        juce::StringArray ids;
        for (const auto& s : service().getProject().sounds)
            ids.add (s->id + "=" + s->raw[0]);
        return ids.joinIntoString ("|");
    }
    // Written by a row's setUp and compared by its later checks; it lives here because the rows'
    // functions capture nothing and share only the fixture.
    juce::String keptSounds;
};

using Check = std::function<void (WorkbenchEscape&)>;

// One row of the table, run in the order of its fields: set up, press key, check, press next,
// check.
struct EscapeStep
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Check setUp;
    juce::KeyPress key;
    Check afterPress;
    juce::KeyPress next;
    Check afterNext;
};

// These two must stay above the table, which copies them while the file's globals are initialised
// from top to bottom.
const juce::KeyPress escapeKey { juce::KeyPress::escapeKey };
const juce::KeyPress deleteKey { juce::KeyPress::deleteKey };

// A setUp leaves more than one thing for Escape to undo, the workbench itself being the last, so
// the first press shows which goes first and the second that the rest was left alone. The last row
// does the same for a key other than Escape.
const EscapeStep steps[] {
    { "TheEffectPanel",
      [] (WorkbenchEscape& t) {
          ASSERT_TRUE (t.dropHit ("kicks").isNotEmpty());
          t.band().selectTab (2);
          // Read before the effect is added: the first click on this box opens the menu to choose
          // one, and the second, on the same box now filled, opens its panel.
          const int position = t.band().addEffectPosition();
          t.clickBand (SoundBand::effectBox (position).getCentre().toInt());
          ASSERT_TRUE (test::chooseRow (t.ed(), effectSpec (module::saturation).name));
          t.rig.tick();
          t.clickBand (SoundBand::effectBox (position).getCentre().toInt());
          ASSERT_TRUE (t.ed().mixerSection().fxPanelView().isShown());
          // With the panel still open, Delete arms the removal, so both wait for Escape at once.
          ASSERT_TRUE (t.press (deleteKey));
          ASSERT_TRUE (t.ed().workbenchSection().kitBuilderPage().armedRemovalId.isNotEmpty());
      },
      escapeKey,
      [] (WorkbenchEscape& t) {
          EXPECT_FALSE (t.ed().mixerSection().fxPanelView().isVisible());
          EXPECT_TRUE (t.ed().workbenchSection().kitBuilderPage().armedRemovalId.isNotEmpty()) << "one thing per press";
      },
      escapeKey,
      [] (WorkbenchEscape& t) {
          EXPECT_TRUE (t.ed().workbenchSection().kitBuilderPage().armedRemovalId.isEmpty());
          EXPECT_TRUE (t.ed().workbenchSection().isInWorkbench());
      } },
    { "AnArmedRemoval",
      [] (WorkbenchEscape& t) {
          ASSERT_TRUE (t.micOn());
          ASSERT_TRUE (t.shiftO());
          ASSERT_NE (t.service().getRecorder().state(), kit::Recorder::idle) << t.ed().chromeSection().caption().getText();
          // Delete comes after Shift+O because another key takes back an armed removal.
          ASSERT_TRUE (t.press (deleteKey));
          ASSERT_TRUE (t.ed().workbenchSection().kitBuilderPage().armedRemovalId.isNotEmpty());
      },
      escapeKey,
      [] (WorkbenchEscape& t) {
          EXPECT_TRUE (t.ed().workbenchSection().kitBuilderPage().armedRemovalId.isEmpty());
          EXPECT_NE (t.service().getRecorder().state(), kit::Recorder::idle) << "the take goes on";
      },
      escapeKey,
      [] (WorkbenchEscape& t) { EXPECT_TRUE (t.recorderIdle()); } },
    { "APlainHoverHintGoesWithThePress",
      [] (WorkbenchEscape& t) {
          const auto id = t.dropHit ("kicks");
          ASSERT_TRUE (t.micOn());
          auto& page = t.ed().workbenchSection().kitBuilderPage();
          const auto tile = page.tileBounds (id);
          // The pointer moves last, after the MIC menu is done with, so that the tile's hint is
          // the caption showing when Escape comes.
          page.mouseMove (test::mouseAt (page, tile.getX() + 30, tile.getCentreY()));
          ASSERT_TRUE (t.ed().chromeSection().caption().getText().startsWith ("CLICK TO HEAR IT")) << t.ed().chromeSection().caption().getText();
      },
      escapeKey,
      [] (WorkbenchEscape& t) {
          EXPECT_FALSE (t.ed().chromeSection().caption().isVisible());
          // Two presses have to cover hint, mic and workbench. If the hint used one up, the second
          // would only close the mic and the workbench would still be open.
          EXPECT_FALSE (t.service().isListening()) << "the hint takes no press of its own";
          EXPECT_TRUE (t.ed().workbenchSection().isInWorkbench());
      },
      escapeKey,
      [] (WorkbenchEscape& t) { EXPECT_TRUE (t.leftTheWorkbench()); } },
    { "ARunningTake",
      [] (WorkbenchEscape& t) {
          ASSERT_TRUE (t.micOn());
          ASSERT_TRUE (t.shiftO());
          ASSERT_NE (t.service().getRecorder().state(), kit::Recorder::idle) << t.ed().chromeSection().caption().getText();
      },
      escapeKey,
      [] (WorkbenchEscape& t) {
          EXPECT_TRUE (t.recorderIdle());
          EXPECT_TRUE (t.service().isListening()) << "the mic was on before the take";
      },
      escapeKey,
      [] (WorkbenchEscape& t) {
          EXPECT_FALSE (t.service().isListening());
          EXPECT_TRUE (t.ed().workbenchSection().isInWorkbench());
      } },
    { "TheChopSessionEndsAndTheKitKeepsItsSounds",
      [] (WorkbenchEscape& t) {
          ASSERT_TRUE (t.dropHit (kit::takesId).isNotEmpty());
          // The mic is opened before the chop session so that the second Escape has something left
          // to close.
          ASSERT_TRUE (t.micOn());
          t.rig.tick();
          ASSERT_TRUE (t.chopPanel().state().canFindChops);
          t.clickChopPanel (t.chopPanel().findChopsButtonBounds().getCentre());
          ASSERT_TRUE (t.service().getChopSession().active);
          t.rig.tick();
          ASSERT_EQ (t.band().kitState().mode, KitBandState::chopping);
          // Noted once the session is running, so the comparison covers exactly what Escape does
          // to the kit.
          t.keptSounds = t.soundIds();
      },
      escapeKey,
      [] (WorkbenchEscape& t) {
          EXPECT_FALSE (t.service().getChopSession().active);
          EXPECT_EQ (t.soundIds(), t.keptSounds);
          EXPECT_NE (t.band().kitState().mode, KitBandState::chopping);
          EXPECT_TRUE (t.service().isListening());
      },
      escapeKey,
      [] (WorkbenchEscape& t) {
          EXPECT_FALSE (t.service().isListening());
          EXPECT_EQ (t.soundIds(), t.keptSounds);
      } },
    { "TheOpenMic",
      [] (WorkbenchEscape& t) { ASSERT_TRUE (t.micOn()); },
      escapeKey,
      [] (WorkbenchEscape& t) {
          EXPECT_FALSE (t.service().isListening());
          EXPECT_TRUE (t.ed().workbenchSection().isInWorkbench());
      },
      escapeKey,
      [] (WorkbenchEscape& t) { EXPECT_TRUE (t.leftTheWorkbench()); } },
    { "TheWaitForThePhone",
      [] (WorkbenchEscape& t) {
          ASSERT_TRUE (t.dropHit ("kicks").isNotEmpty());
          // With the phone as source, Shift+O only arms the layer recording, and the band leaves
          // the selected sound's view until the wait ends.
          t.service().usePhoneSource (true);
          ASSERT_TRUE (t.shiftO());
          ASSERT_EQ (t.ed().chromeSection().caption().getText(), "CONTINUE ON YOUR PHONE");
          ASSERT_TRUE (t.ed().workbenchSection().workbenchDesk().layerRecordArmed);
          ASSERT_EQ (t.band().kitState().mode, KitBandState::nothingYet);
      },
      escapeKey,
      [] (WorkbenchEscape& t) {
          EXPECT_FALSE (t.ed().workbenchSection().workbenchDesk().layerRecordArmed);
          // The dropped sound is still selected, so the band goes back to showing it.
          EXPECT_EQ (t.band().kitState().mode, KitBandState::soundView);
          EXPECT_TRUE (t.ed().workbenchSection().isInWorkbench());
      },
      escapeKey,
      [] (WorkbenchEscape& t) { EXPECT_TRUE (t.leftTheWorkbench()); } },
    { "AnotherKeyTakesBackAnArmedRemoval",
      [] (WorkbenchEscape& t) {
          ASSERT_TRUE (t.dropHit ("kicks").isNotEmpty());
          ASSERT_TRUE (t.press (deleteKey));
          ASSERT_TRUE (t.ed().workbenchSection().kitBuilderPage().armedRemovalId.isNotEmpty());
      },
      juce::KeyPress ('y', {}, 'y'),
      [] (WorkbenchEscape& t) {
          EXPECT_TRUE (t.ed().workbenchSection().kitBuilderPage().armedRemovalId.isEmpty());
          // The key only disarms: the one sound dropped is still there, and the Delete that
          // follows has to arm the removal afresh.
          EXPECT_EQ (t.service().getProject().soundsIn ("kicks").size(), 1u);
      },
      deleteKey,
      [] (WorkbenchEscape& t) {
          EXPECT_EQ (t.service().getProject().soundsIn ("kicks").size(), 1u) << "Delete asks again";
          EXPECT_TRUE (t.ed().workbenchSection().kitBuilderPage().armedRemovalId.isNotEmpty());
      } },
};
} // namespace

TEST_P (WorkbenchEscape, EachPressUndoesOneThingAndTheNextGoesOn)
{
    const auto& step = GetParam();
    step.setUp (*this);
    // A failed ASSERT in setUp leaves only that function, so the test has to stop here itself or
    // it would press keys on a half-built state.
    if (HasFatalFailure())
        return;
    press (step.key);
    step.afterPress (*this);
    // No tick comes between the presses unless a check makes one, so what a check reads directly
    // must already have changed during the press.
    press (step.next);
    step.afterNext (*this);
}

// The row's name ends the test's name, as in
// Steps/WorkbenchEscape.EachPressUndoesOneThingAndTheNextGoesOn/TheOpenMic, so a single row can be
// filtered and run.
INSTANTIATE_TEST_SUITE_P (Steps, WorkbenchEscape, ::testing::ValuesIn (steps),
                          [] (const ::testing::TestParamInfo<EscapeStep>& info) { return std::string (info.param.name); });
