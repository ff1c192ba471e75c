// The saved-takes browser in the real window: TAKES opens it over a new session, it lists what
// an earlier session saved, newest first in their crates, and a click puts a take on so its hits
// play; its take menu renames, moves and deletes through the store.
#include "../editor/BandClick.h"
#include "../editor/EditorRig.h"
#include "../editor/LoudestBlock.h"
#include "../editor/MenuAndField.h"
#include "../UiTestSupport.h"
#include "export/SavedTakes.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/FieldLook.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
using test::clickBand;

void rollAndSave (test::EditorRig& rig, const juce::String& crateRow, const juce::String& newCrate, const juce::String& name)
{
    clickBand (rig.ed(), { 70, 114 }); // ROLL
    rig.tick();
    clickBand (rig.ed(), { 905, 69 }); // save to a crate
    ASSERT_TRUE (test::chooseRow (rig.ed(), crateRow));
    if (newCrate.isNotEmpty())
        ASSERT_TRUE (test::nameInField (rig.ed(), newCrate));
    ASSERT_TRUE (test::nameInField (rig.ed(), name));
}

juce::StringArray tileNames (SavedTakesBrowser& b)
{
    juce::StringArray names;
    for (const int i : b.shownEntries())
        names.add (b.listed()[(size_t) i].name + "/" + b.listed()[(size_t) i].crate);
    return names;
}
} // namespace

TEST (SavedTakesPanel, TakesListsWhatTheLastSessionSavedAndAClickPlaysIt)
{
    test::EditorRig rig;
    rollAndSave (rig, "New crate...", "lo fi nights", "Night Ride");
    const auto nightRide = fieldsOf (rig.p()).pattern;
    const int hits = test::hitCount (nightRide);
    ASSERT_GT (hits, 0);
    for (const auto& entry : takes::listSaved (presetsFolder()))
        entry.file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (1));
    rollAndSave (rig, "My takes", {}, "Morning");

    rig.restart();
    auto& ed = rig.ed();
    EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), 0);
    EXPECT_LT (test::loudestBlock (rig, 50), 1.0e-4f);

    clickBand (ed, { 771, 69 }); // TAKES
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::savedTakes);
    auto& grooves = ed.librarySection().grooveBrowser();
    grooves.finishAnimations();
    auto& browser = ed.librarySection().savedTakesBrowser();
    // The saved takes open inside the groove browser, over its sidebar and list.
    ASSERT_TRUE (grooves.isOpen());
    EXPECT_EQ (browser.getParentComponent(), &grooves);
    EXPECT_EQ (browser.getBounds(), juce::Rectangle<int> (0, 0, 850, 244));
    ASSERT_TRUE (browser.isVisible());
    ed.setVisible (true); // hit tests only reach a visible editor
    EXPECT_EQ (ed.getComponentAt (ed.getLocalArea (&browser, browser.tileBounds (0)).getCentre()), &browser);
    EXPECT_EQ (grooves.hintFor (grooves, { GrooveBrowser::closeButton, -1 }), "CLOSE SAVED TAKES / ESC");
    EXPECT_EQ (tileNames (browser), (juce::StringArray { "Morning/TAKES", "Night Ride/lo fi nights" })) << "newest first";
    EXPECT_EQ (browser.crateNames(), (std::vector<juce::String> { "lo fi nights" }));

    // The crate's place shows its one take after the save tile.
    browser.mouseDown (test::mouseAt (browser, browser.sidebarRow (3).getCentreX(), browser.sidebarRow (3).getCentreY()));
    EXPECT_EQ (tileNames (browser), (juce::StringArray { "Night Ride/lo fi nights" }));
    ASSERT_TRUE (browser.saveTileShown());
    const auto tile = browser.tileBounds (1).getCentre();
    EXPECT_EQ (browser.hoverTextAt (tile), "PUT NIGHT RIDE ON");
    browser.mouseDown (test::mouseAt (browser, tile.x, tile.y));

    EXPECT_EQ (ed.chromeSection().caption().getText(), "LOADED NIGHT RIDE");
    EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), hits);
    ASSERT_FALSE (fieldsOf (rig.p()).takes.empty());
    EXPECT_EQ (fieldsOf (rig.p()).takes[(size_t) fieldsOf (rig.p()).activeTakeIndex].name, "Night Ride");
    EXPECT_GT (test::loudestBlock (rig, 400), 0.01f) << "its hits play";
    EXPECT_TRUE (fieldsOf (rig.p()).clock.displayPlaying.load());

    // Escape closes the panel.
    browser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    grooves.finishAnimations();
    EXPECT_FALSE (grooves.isVisible());
    EXPECT_FALSE (browser.isShowing());

    // The groove browser alone shows its own list again.
    ed.setPanel (editor::Panel::grooves);
    grooves.finishAnimations();
    EXPECT_EQ (browser.getParentComponent(), nullptr);
    EXPECT_TRUE (grooves.searchField().isVisible());
}

TEST (SavedTakesPanel, TheTakeMenuRenamesMovesAndDeletes)
{
    test::EditorRig rig;
    rollAndSave (rig, "New crate...", "Dusty", "First");
    auto& ed = rig.ed();
    ed.librarySection().toggleSavedTakes();
    ed.librarySection().grooveBrowser().finishAnimations();
    auto& browser = ed.librarySection().savedTakesBrowser();
    ASSERT_EQ (browser.listed().size(), 1u);
    auto file = browser.listed()[0].file;

    ed.librarySection().showSavedTakeMenu (file.getFullPathName(), ed.getLocalArea (&browser, browser.moreButton (1)));
    EXPECT_EQ (test::rowTexts (ed), (juce::StringArray { "Load take", "Use pattern only", "Rename...", "Move to crate",
                                                          "Delete saved take..." }));
    ASSERT_TRUE (test::chooseRow (ed, "Rename..."));
    auto* field = test::openField (ed);
    ASSERT_NE (field, nullptr);
    // The field stays over the saved takes, and is big enough to type in.
    EXPECT_EQ (field->getBounds().getWidth(), 280);
    EXPECT_TRUE (ed.getLocalArea (&browser, browser.getLocalBounds()).contains (field->getBounds()));
    ASSERT_TRUE (test::nameInField (ed, "Second"));
    ASSERT_EQ (browser.listed().size(), 1u);
    EXPECT_EQ (browser.listed()[0].name, "Second");
    EXPECT_EQ (browser.selectedTake(), browser.listed()[0].file) << "the renamed take stays selected";
    file = browser.listed()[0].file;

    // A path the store did not list is not read or offered.
    const auto outside = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("elsewhere.ds9");
    ed.inkMenu().dismiss();
    ed.librarySection().showSavedTakeMenu (outside.getFullPathName(), { 300, 300, 31, 22 });
    EXPECT_FALSE (ed.inkMenu().isVisible());
    ed.librarySection().placeSavedTake (outside.getFullPathName(), false);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "COULD NOT READ ELSEWHERE");

    // Pattern only keeps the live lanes' sounds and takes the saved notes.
    clickBand (ed, { 70, 114 }); // a new roll
    rig.tick();
    const auto liveSounds = fieldsOf (rig.p()).pattern.lanes.size();
    ed.librarySection().placeSavedTake (file.getFullPathName(), true);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "LOADED SECOND");
    EXPECT_GE (fieldsOf (rig.p()).pattern.lanes.size(), liveSounds);

    // Moved into My takes through the menu's crate rows.
    ed.librarySection().showSavedTakeMenu (file.getFullPathName(), { 300, 300, 31, 22 });
    const auto levels = ed.inkMenu().getLevels();
    ASSERT_FALSE (levels.empty());
    const auto& move = levels[0].items[3];
    ASSERT_EQ (move.children.size(), 3u);
    EXPECT_EQ (move.children[1].text, "Dusty");
    ed.inkMenu().dismiss();
    move.children[0].action();
    ASSERT_EQ (browser.listed().size(), 1u);
    EXPECT_EQ (browser.listed()[0].crate, "TAKES");
    file = browser.listed()[0].file;
    EXPECT_TRUE (file.existsAsFile());

    // Deleting asks first, once the menu has closed.
    ed.librarySection().showSavedTakeMenu (file.getFullPathName(), { 300, 300, 31, 22 });
    ASSERT_TRUE (test::chooseRow (ed, "Delete saved take..."));
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([done] { return *done; }));
    EXPECT_EQ (test::rowTexts (ed), (juce::StringArray { "Delete saved take", "Cancel" }));
    ASSERT_TRUE (test::chooseRow (ed, "Delete saved take"));
    EXPECT_TRUE (browser.listed().empty());
    EXPECT_FALSE (file.existsAsFile());
}
} // namespace dusker

namespace dusker
{
// NEW CRATE names the crate on the sidebar's row: the field covers that row and stays left of
// the sidebar's edge, off the tiles beside it, with an ink frame rather than the stock one.
TEST (SavedTakesPanel, TheNewCrateFieldStaysOnItsSidebarRow)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    test::clickBand (ed, { 771, 69 }); // TAKES
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::savedTakes);
    ed.librarySection().grooveBrowser().finishAnimations();
    auto& browser = ed.librarySection().savedTakesBrowser();
    const auto row = browser.sidebarRow ((int) browser.crateNames().size() + 3); // 0 packs, 1 all, 2 mine, crates, new crate
    browser.mouseDown (test::mouseAt (browser, row.getCentreX(), row.getCentreY()));
    browser.mouseUp (test::mouseAt (browser, row.getCentreX(), row.getCentreY()));
    auto* field = test::openField (ed);
    ASSERT_NE (field, nullptr);
    const auto bounds = field->getBounds();
    const auto sidebar = ed.getLocalArea (&browser, juce::Rectangle<int> (0, 0, 210, browser.getHeight()));
    EXPECT_TRUE (sidebar.contains (bounds)) << bounds.toString() << " leaves the sidebar " << sidebar.toString();
    const auto onEditor = ed.getLocalArea (&browser, row);
    EXPECT_TRUE (bounds.getY() <= onEditor.getCentreY() && bounds.getBottom() >= onEditor.getCentreY());
    EXPECT_FALSE (bounds.intersects (ed.getLocalArea (&browser, browser.tileBounds (0))));
    EXPECT_TRUE (onEditor.contains (bounds)) << "on the row itself, not over the rail's edge: " << bounds.toString();
    EXPECT_NE (dynamic_cast<FieldLook*> (&field->getLookAndFeel()), nullptr) << "the toolkit's field, not the stock box";
    ASSERT_TRUE (test::nameInField (ed, "dusty"));
    EXPECT_EQ (browser.crateNames(), (std::vector<juce::String> { "dusty" }));
}
} // namespace dusker
