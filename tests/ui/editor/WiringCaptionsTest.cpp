// The editor's answers to its widgets, one row each: what the caption chip, the undo step or the
// menu shows after the widget's gesture on the real window, and what changed. A failure to save is
// forced the way a user's machine fails: a folder standing where the settings file should go.
#include "BandClick.h"
#include "EditorRig.h"
#include "MenuAndField.h"
#include "../UiTestSupport.h"
#include "core/AppSettings.h"
#include "core/LaneFactory.h"
#include "ui/generator/RollCaptions.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/settings/SettingsOverlay.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Runs each row of a table in an editor rig of its own. A row's act function sets the window up,
// makes the gesture and returns the text expected. shownText then reads the caption, the newest
// undo label or the menu rows, whichever the row names, and the two are compared. Last, the row's
// effect function checks the pattern, the recipe or the widgets. The text is read before the
// effect runs, because an effect may work the window again, as the duck menu's does.
enum class Shown { caption, undoStep, menuRows };

// An empty undo history reads as an empty string. Menu rows are joined with a bar, so comparing
// with a single row's text also proves the menu has no second row: two rows would read "a|b".
juce::String shownText (test::EditorRig& rig, Shown where)
{
    switch (where)
    {
        case Shown::caption: return rig.ed().chromeSection().caption().getText();
        case Shown::undoStep: return fieldsOf (rig.p()).undoHistory.newest() != nullptr ? fieldsOf (rig.p()).undoHistory.newest()->label : juce::String();
        case Shown::menuRows: return test::rowTexts (rig.ed()).joinIntoString ("|");
    }
    // Reached only by a value outside the enum, since the three cases above return; it gives that
    // path a value to return.
    return {};
}

// Replaces the pattern's lanes with one lane per role, in the order given, each with one default
// hit on step 0. Lane indexes in the rows follow that order, and the hit counts start from it: a
// kick and an ambiance lane start with two hits, so clearing the bed leaves one.
void lanesOf (test::EditorRig& rig, std::initializer_list<Role> roles)
{
    auto& pattern = fieldsOf (rig.p()).pattern;
    pattern.lanes.clear();
    for (auto role : roles)
    {
        pattern.lanes.push_back (makeLane (role));
        pattern.lanes.back().steps[0].push_back (Hit {});
    }
    // The lanes were edited directly, so the processor is told of the change, and the tick then
    // gives the editor a turn to follow before a gesture is made.
    rig.p().patternChanged();
    rig.tick();
}

struct Row
{
    const char* name;
    // Passed to the rig's constructor; the rows about following the host set it to false.
    bool standalone;
    Shown where;
    // Sets the window up, does the gesture and says what the row must show.
    std::function<juce::String (test::EditorRig&)> act;
    // The effect of the gesture, checked after it.
    std::function<void (test::EditorRig&)> effect;
    // For a caption whose ending the row cannot know beforehand, as with the surprise.
    bool startsWith = false; // the shown text starts with what act returns
};
} // namespace

TEST (WiringCaptions, EachWidgetsAnswerShowsWhatItSaysAndDoesIt)
{
    const Row rows[] {
        { "the picker's auto ducking switch, by keys", true, Shown::undoStep,
          [] (test::EditorRig& rig) {
              auto& ops = rig.ed().patternSection().rollSettingsOps();
              ops.setGenre (7, -1);
              // Turns the switch off first. The picker's press then has to turn it on, which is
              // what the label "AUTO DUCKING ON" and the effect both ask for.
              ops.toggleAutoDucking();
              EXPECT_FALSE (fieldsOf (rig.p()).rollRecipe.autoDucking);
              test::clickBand (rig.ed(), { 150, 68 }); // the genre chip
              auto& picker = rig.ed().patternSection().genrePicker();
              EXPECT_TRUE (picker.isVisible());
              // The order of the keys is the path through the picker: right and up reach the
              // switch, and Return presses it.
              for (int key : { juce::KeyPress::rightKey, juce::KeyPress::upKey, juce::KeyPress::returnKey })
                  picker.keyPressed (juce::KeyPress (key));
              return juce::String ("AUTO DUCKING ON");
          },
          [] (test::EditorRig& rig) {
              EXPECT_TRUE (fieldsOf (rig.p()).rollRecipe.autoDucking);
              EXPECT_TRUE (rig.ed().patternSection().genrePicker().autoDucking) << "the switch shows the setting";
          } },
        { "the band's tempo row", true, Shown::undoStep,
          [] (test::EditorRig& rig) {
              // Switched off beforehand, so that the click turns the lock on again and leaves a
              // step of its own to read.
              rig.ed().patternSection().rollSettingsOps().toggleTempoLock();
              EXPECT_FALSE (fieldsOf (rig.p()).rollRecipe.tempoLock);
              test::clickBand (rig.ed(), { 200, 122 });
              return juce::String ("KEEP TEMPO");
          },
          [] (test::EditorRig& rig) { EXPECT_TRUE (fieldsOf (rig.p()).rollRecipe.tempoLock); } },
        { "the band's tempo row in a plug-in that follows the host's tempo", false, Shown::undoStep,
          [] (test::EditorRig& rig) {
              fieldsOf (rig.p()).syncTempo = true;
              // The field was set directly, so the band is refreshed by hand before the click.
              rig.ed().patternSection().refreshBand();
              const auto before = fieldsOf (rig.p()).undoHistory.newest() != nullptr ? fieldsOf (rig.p()).undoHistory.newest()->label : juce::String();
              // The count is kept beside the label, because a new step with the same label as the
              // last one would not show in the text alone.
              const int steps = fieldsOf (rig.p()).undoHistory.undoCount();
              test::clickBand (rig.ed(), { 200, 122 });
              EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps);
              return before;
          },
          [] (test::EditorRig& rig) { EXPECT_TRUE (fieldsOf (rig.p()).rollRecipe.tempoLock) << "the host's tempo rules"; } },
        { "a percussion style picked by keys", true, Shown::caption,
          [] (test::EditorRig& rig) {
              rig.ed().patternSection().rollSettingsOps().setGenre (0, -1);
              test::clickBand (rig.ed(), { 150, 68 });
              auto& picker = rig.ed().patternSection().genrePicker();
              // Up to the percussion column, into its styles, one down, picked.
              for (int key : { juce::KeyPress::upKey, juce::KeyPress::rightKey, juce::KeyPress::downKey, juce::KeyPress::returnKey })
                  picker.keyPressed (juce::KeyPress (key));
              // Built from the recipe as it stands after the pick, so the caption has to name the
              // style that was really chosen; the effect checks that it is a percussion one.
              return nextRollLine (fieldsOf (rig.p()).rollRecipe) + " / NEXT GENERATE";
          },
          [] (test::EditorRig& rig) {
              EXPECT_EQ (fieldsOf (rig.p()).rollRecipe.generationMode, rolllimit::percussionMode);
              // Reads where the toggle is heading, not isVisible, so the check doesn't depend on
              // whether the picker has already left the window.
              EXPECT_FALSE (rig.ed().patternSection().genrePicker().openToggle.target) << "the pick closes the picker";
          } },
        { "surprise", true, Shown::caption,
          [] (test::EditorRig& rig) {
              EXPECT_TRUE (rig.loadFirstKit());
              rig.ed().patternSection().machineBand().onSurprise();
              return juce::String ("SURPRISED YOU WITH ");
          },
          [] (test::EditorRig& rig) {
              // The loop checks how the caption begins and this checks how it ends; what lies
              // between is left open.
              EXPECT_TRUE (rig.ed().chromeSection().caption().getText().endsWith (" BPM")) << rig.ed().chromeSection().caption().getText();
              EXPECT_GT (test::hitCount (fieldsOf (rig.p()).pattern), 0);
              EXPECT_EQ (fieldsOf (rig.p()).undoHistory.newest()->label, "GENERATE");
          },
          true },
        { "the groove browser's play key in a plug-in that follows the host", false, Shown::caption,
          [] (test::EditorRig& rig) {
              fieldsOf (rig.p()).syncTempo = true;
              rig.ed().librarySection().grooveBrowser().onPlayPause();
              // The escaped bytes are the UTF-8 form of a long dash, so the text has to be read
              // with fromUTF8.
              return juce::String::fromUTF8 ("DAW SYNC IS ON \xe2\x80\x94 PLAY FROM YOUR DAW, OR TURN SYNC OFF");
          },
          [] (test::EditorRig& rig) { EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load()); } },
        { "slicing a note", true, Shown::undoStep,
          [] (test::EditorRig& rig) {
              lanesOf (rig, { Role::kick });
              // Called on lane 0, whose single hit lanesOf has just laid; the cut makes two of it,
              // which the effect counts.
              const auto at = rig.ed().patternSection().sequencerPanelComponent().onEditHit (0, 0, 0, HitEdit::slice, 0.5f);
              EXPECT_TRUE (at.changed);
              return juce::String ("SLICE NOTE");
          },
          [] (test::EditorRig& rig) { EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), 2); } },
        { "removing an ambiance bed", true, Shown::caption,
          [] (test::EditorRig& rig) {
              lanesOf (rig, { Role::kick, Role::ambiance });
              // Lane 1 is the ambiance lane, the second role handed to lanesOf.
              rig.ed().patternSection().sequencerPanelComponent().onClearAmbiance (1);
              return juce::String ("CLICK THE TRACK TO LAY IT AGAIN");
          },
          [] (test::EditorRig& rig) {
              EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), 1);
              EXPECT_TRUE (fieldsOf (rig.p()).undoHistory.newest()->label.startsWith ("REMOVE "));
          } },
        { "an artist name the settings cannot keep", true, Shown::caption,
          [] (test::EditorRig& rig) {
              auto blocked = std::make_shared<juce::File> (settingsFile());
              // Clears whatever stands at the settings path, so that a folder can be made there.
              blocked->deleteRecursively();
              // Making the inner folder also makes its missing parent, so the settings path itself
              // becomes a folder, and one that isn't empty.
              EXPECT_TRUE (blocked->getChildFile ("in the way").createDirectory());
              rig.ed().setPanel (editor::Panel::settings);
              auto& overlay = rig.ed().settingsSection().settingsOverlay();
              overlay.setPage (SettingsOverlay::you);
              overlay.artistField().setText ("DJ NOBODY", false);
              overlay.artistField().onReturnKey(); // Return in the field
              // Removed before the caption is compared, so the folder is gone when the later rows
              // run.
              blocked->deleteRecursively();
              return juce::String ("COULD NOT SAVE YOUR ARTIST NAME");
          },
          [] (test::EditorRig& rig) { EXPECT_NE (rig.ed().takesSection().artistName(), "DJ NOBODY"); } },
        { "the duck menu of the only lane", true, Shown::menuRows,
          [] (test::EditorRig& rig) {
              lanesOf (rig, { Role::kick });
              rig.ed().setPage (editor::Page::mixer);
              rig.tick();
              // The strips are asked for their layout next, so the mixer page is opened, ticked
              // and refreshed first.
              rig.ed().mixerSection().refreshMixer();
              auto& mixer = rig.ed().mixerSection().mixerPanel();
              EXPECT_FALSE (mixer.stripLayouts().empty());
              // EXPECT doesn't stop the lambda, and ASSERT can't be used in one that returns a
              // value, so the empty case has to leave by hand before strip 0 is read.
              if (mixer.stripLayouts().empty())
                  return juce::String ("no strip");
              // The duck row's label, right of its switch: a lane that ducks under nothing asks.
              const auto at = mixer.stripLayouts()[0].duckRow.getCentre().translated (20, 0);
              mixer.mouseDown (test::mouseAt (mixer, at.x, at.y));
              mixer.mouseUp (test::mouseAt (mixer, at.x, at.y));
              return juce::String ("Nothing else to duck under");
          },
          [] (test::EditorRig& rig) {
              EXPECT_TRUE (rig.ed().inkMenu().isVisible());
              EXPECT_FALSE (test::chooseRow (rig.ed(), "Nothing else to duck under")) << "the row does nothing";
              // A negative source means that the lane ducks under nothing.
              EXPECT_LT (fieldsOf (rig.p()).pattern.lanes[0].duckSrc, 0);
          } },
        { "a collection used on the lanes twice", true, Shown::caption,
          [] (test::EditorRig& rig) {
              EXPECT_TRUE (rig.loadFirstKit());
              const auto* kit = fieldsOf (rig.p()).soundBank.getCurrent();
              // Pack id, a colon, then sample id, taken from the kit's first sound; the effect
              // looks for the same two ids on the lanes.
              const auto key = kit->packIds[0] + ":" + kit->sampleIds[0];
              EXPECT_TRUE (fieldsOf (rig.p()).savedSounds.addCollection ("c1", "Dusty", key).wasOk());
              auto& actions = rig.ed().libraryDesk().savedSounds();
              // The first use puts the sound on the lanes and the second finds it there, so the
              // caption expected is the second one's answer.
              for (int use = 0; use < 2; ++use)
              {
                  actions.showCollectionMenu ("c1", { 300, 300, 40, 20 });
                  EXPECT_TRUE (test::chooseRow (rig.ed(), "Use on your lanes"));
              }
              return juce::String ("DUSTY IS ALREADY ON YOUR LANES");
          },
          [] (test::EditorRig& rig) {
              const auto* kit = fieldsOf (rig.p()).soundBank.getCurrent();
              const auto& lanes = fieldsOf (rig.p()).pattern.lanes;
              EXPECT_TRUE (std::any_of (lanes.begin(), lanes.end(), [kit] (const Lane& l) {
                  return l.sample.packId == kit->packIds[0] && l.sample.sampleId == kit->sampleIds[0];
              }));
          } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // A new rig for each row, so no caption, undo step or sync setting is carried over from
        // the row before.
        test::EditorRig rig (row.standalone);
        const auto want = row.act (rig);
        const auto shown = shownText (rig, row.where);
        if (row.startsWith)
            EXPECT_TRUE (shown.startsWith (want)) << shown;
        else
            EXPECT_EQ (shown, want);
        row.effect (rig);
    }
}
