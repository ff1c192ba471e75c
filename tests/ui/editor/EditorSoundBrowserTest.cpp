// The sound browser page in the real editor: the panel shows it over the library, a click opens
// a kit, a sound chip auditions through processBlock, and Escape closes the kit, then the panel.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "EditorRig.h"
#include "MenuAndField.h"
#include "processor/LaneNames.h"
#include "processor/UndoHistory.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
float peakOf (test::EditorRig& rig, int blocks)
{
    float peak = 0.0f;
    for (int i = 0; i < blocks; ++i)
    {
        juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
        juce::MidiBuffer midi;
        rig.p().processBlock (buffer, midi);
        peak = juce::jmax (peak, buffer.getMagnitude (0, 480));
    }
    return peak;
}
} // namespace

TEST (EditorSoundBrowser, opensAKitAuditionsASoundAndEscapeClosesInOrder)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    rig.tick();
    auto& page = ed.librarySection().soundBrowserPage();
    auto& model = ed.libraryDesk().browser();
    EXPECT_FALSE (page.isVisible());
    // The top bar's kit name is the kit chooser: it opens the browser.
    auto& bar = const_cast<TopBar&> (ed.chromeSection().topBarComponent());
    EXPECT_TRUE (bar.getLayout().kitCover.contains (134, 22)) << "scripts/screenshots opens the browser there: " << bar.getLayout().kitCover.toString();
    const auto name = bar.getLayout().kitNameArea.getCentre();
    bar.mouseDown (test::mouseAt (bar, name.x, name.y));
    ASSERT_TRUE (page.isVisible());
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::soundBrowser);
    EXPECT_EQ (page.getBounds(), EditorSoundBrowser::normalArea());
    // The rail's EXPLORE row, where scripts/screenshots clicks in the window, opens that page.
    size_t row = 0;
    while (row < model.railRows.size() && model.railRows[row].label != "EXPLORE")
        ++row;
    ASSERT_LT (row, model.railRows.size());
    const auto explore = page.railLayout().visible[row] + page.getPosition();
    EXPECT_TRUE (explore.contains (100, 214)) << explore.toString();
    test::clickAt (page, explore.getCentre() - page.getPosition());
    EXPECT_EQ (model.shelf, (int) SoundBrowserModel::exploreShelf);
    EXPECT_NE (model.explore, nullptr);
    model.openShelf (SoundBrowserModel::libraryShelf);
    ASSERT_FALSE (model.kitCards.empty()) << "the factory pack's kits show as cards";

    const auto card = page.cardOnPage (0);
    test::clickAt (page, { card.getCentreX(), card.getCentreY() });
    ASSERT_TRUE (model.openKitKey.isNotEmpty());
    ASSERT_FALSE (model.soundCells.empty());

    EXPECT_EQ (peakOf (rig, 5), 0.0f) << "silent before the audition";
    const auto chip = page.soundOnPage (0);
    test::clickAt (page, { chip.getCentreX(), chip.getCentreY() });
    // The preview decodes on its worker and starts on its 30 Hz timer.
    float peak = 0.0f;
    for (int i = 0; i < 200 && peak == 0.0f; ++i)
    {
        juce::Thread::sleep (5);
        fieldsOf (rig.p()).samplePreview.timerCallback();
        peak = peakOf (rig, 2);
    }
    EXPECT_GT (peak, 0.001f) << "the sound chip's audition is heard through processBlock";

    EXPECT_TRUE (ed.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (model.openKitKey.isEmpty()) << "Escape closes the open kit first";
    EXPECT_TRUE (page.isVisible());
    EXPECT_TRUE (ed.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (page.isVisible()) << "then the panel";
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
}

// A sound row dragged onto a lane's row: the lane takes that sound, as one undo step, and the
// lane plays it; a description of another editor or past the list places nothing.
TEST (EditorSoundBrowser, aSoundDroppedOnALaneLoadsItThereInOneUndoStep)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (rig.loadFirstKit());
    rig.tick();
    ed.setPanel (editor::Panel::soundBrowser);
    auto& model = ed.libraryDesk().browser();
    model.openShelf (SoundBrowserModel::libraryShelf);
    ASSERT_FALSE (model.kitCards.empty());
    model.openKit (model.kits[(size_t) model.kitCards.back().index].key, -1, true);
    ASSERT_GE (model.soundCells.size(), 2u);
    const int sound = model.soundCells[1].index;
    const auto choice = ed.libraryDesk().soundChoices()[(size_t) model.sounds[(size_t) sound].choice]; // a copy: placing a sound refreshes the list
    auto& share = ed.librarySection().soundBrowserShare();
    auto& deck = ed.patternSection().sequencerPanelComponent().laneDeck();
    ed.patternSection().sequencerPanelComponent().setCardDrops (share.dragInstance(), share.soundChoiceCount(), 0);
    int y = 0;
    while (y < deck.getHeight() && deck.rowAt (y) != 0)
        ++y;
    ASSERT_EQ (deck.rowAt (y), 0);
    const juce::Point<int> onRow { deck.getWidth() / 2, y + 2 };

    struct Case { const char* name; juce::String description; bool places; };
    const Case cases[] = {
        { "another editor's drag", "tolva-sound:0@stranger", false },
        { "past the list", "tolva-sound:99999@" + share.dragInstance(), false },
        { "this page's row", share.dragDescription (sound), true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto before = fieldsOf (rig.p()).pattern.lanes[0].sample;
        const int undoBefore = fieldsOf (rig.p()).undoHistory.undoCount();
        juce::DragAndDropTarget::SourceDetails details (c.description, &ed.librarySection().soundBrowserPage(), onRow);
        if (deck.isInterestedInDragSource (details))
            deck.itemDropped (details);
        const auto& after = fieldsOf (rig.p()).pattern.lanes[0].sample;
        EXPECT_EQ (after.packId == choice.packId && after.sampleId == choice.sampleId, c.places);
        EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount() - undoBefore, c.places ? 1 : 0);
        if (! c.places)
            EXPECT_EQ (after.sampleId, before.sampleId);
    }
}

// Opening the library for browsing shows the LIBRARY shelf the first time only; the right button
// on a card and on a sound opens the kit's menu and "WHAT IT IS" in the editor's menu.
TEST (EditorSoundBrowser, openLibraryAndTheRightButtonMenus)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    rig.tick();
    auto& page = ed.librarySection().soundBrowserPage();
    auto& model = ed.libraryDesk().browser();
    ed.libraryDesk().openLibrary (0);
    ASSERT_TRUE (page.isVisible());
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::soundBrowser);
    EXPECT_EQ (model.shelf, (int) SoundBrowserModel::libraryShelf);
    model.openShelf (SoundBrowserModel::recentShelf);
    ed.libraryDesk().openLibrary (0);
    EXPECT_EQ (model.shelf, (int) SoundBrowserModel::recentShelf) << "the LIBRARY shelf is shown only the first time";
    model.openShelf (SoundBrowserModel::libraryShelf);
    ASSERT_FALSE (model.kitCards.empty());

    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto card = page.cardOnPage (0);
    page.mouseDown (test::mouseAt (page, card.getCentreX(), card.getCentreY(), right));
    EXPECT_TRUE (ed.inkMenu().isVisible());
    const auto kitRows = test::rowTexts (ed);
    ASSERT_FALSE (kitRows.isEmpty());
    EXPECT_EQ (kitRows[0], "About this kit");
    EXPECT_TRUE (kitRows.contains ("Star"));
    EXPECT_TRUE (model.openKitKey.isEmpty()) << "the right button opens no kit";
    ed.inkMenu().dismiss();

    test::clickAt (page, { card.getCentreX(), card.getCentreY() });
    ASSERT_FALSE (model.soundCells.empty());
    const auto chip = page.soundOnPage (0);
    page.mouseDown (test::mouseAt (page, chip.getCentreX(), chip.getCentreY(), right));
    ASSERT_FALSE (ed.inkMenu().getLevels().empty());
    const auto& sound = ed.inkMenu().getLevels()[0];
    EXPECT_TRUE (test::rowTexts (ed).contains ("NOT A HIT")) << "the menu says what the sound is";
    EXPECT_FALSE (test::rowTexts (ed).contains ("Rename sound"));
    EXPECT_TRUE (sound.items[0].isSubmenuRow()) << "a factory sound has no rename, only what it is";
    EXPECT_FALSE (sound.items[0].separatorBefore);
    ed.inkMenu().dismiss();
}

// A sound cell's hover says what its click does, and the click does it: over the selected
// lane's layer A the hover reads "REPLACE <LANE> / A" and the click puts the sound there.
TEST (EditorSoundBrowser, ASoundCellsClickDoesWhatItsHoverSays)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (rig.loadFirstKit());
    rig.p().applyKitToLanes (false); // as USE KIT does: each lane holds its own sound
    rig.p().patternChanged();
    rig.tick();
    ed.patternSection().selectLane (1);
    ed.setPanel (editor::Panel::soundBrowser);
    auto& model = ed.libraryDesk().browser();
    auto& page = ed.librarySection().soundBrowserPage();
    model.openKit (model.lanesKitKey, -1, true);
    rig.settle();
    const auto laneSound = rig.p().lanePackIdAt (1) + ":" + rig.p().laneSampleIdAt (1);
    int cell = -1;
    for (int i = 0; i < (int) model.soundCells.size() && cell < 0; ++i)
        if (const auto& s = model.sounds[(size_t) model.soundCells[(size_t) i].index]; s.choice >= 0 && s.id != laneSound
            && page.getLocalBounds().contains (page.soundOnPage (i)))
            cell = i;
    ASSERT_GE (cell, 0);
    const auto picked = model.sounds[(size_t) model.soundCells[(size_t) cell].index];
    const auto at = page.soundOnPage (cell).getCentre();
    page.mouseMove (test::mouseAt (page, at.x, at.y, {}));
    const auto lane = laneNameWithNumber (fieldsOf (rig.p()).pattern.lanes[1]).toUpperCase();
    EXPECT_EQ (ed.chromeSection().caption().getText(), "REPLACE " + lane + " / A");

    const int steps = fieldsOf (rig.p()).undoHistory.undoCount();
    test::clickAt (page, at);
    EXPECT_EQ (rig.p().lanePackIdAt (1) + ":" + rig.p().laneSampleIdAt (1), picked.id) << "the click replaced layer A";
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 1);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.newest()->label, "REPLACE " + lane + " / A");
    EXPECT_EQ (ed.chromeSection().caption().getText(), "REPLACED " + lane + " / A");
}

// The order chip's menu opens under its chip, 200 wide, its choices in sentence case; an order
// the shelf cannot store is said, not dropped.
TEST (EditorSoundBrowser, theOrderMenuOpensUnderItsChipAndAFailedOrderIsSaid)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    rig.tick();
    auto& page = ed.librarySection().soundBrowserPage();
    auto& model = ed.libraryDesk().browser();
    ed.libraryDesk().openLibrary (1);
    ASSERT_TRUE (page.isVisible());
    model.openShelf (SoundBrowserModel::libraryShelf);
    int order = -1;
    for (int i = 0; i < model.filterChipLabels.size(); ++i)
        if (model.filterChipLabels[i].startsWith ("RECENTLY") || model.filterChipLabels[i] == "A TO Z")
            order = i;
    ASSERT_GE (order, 0) << model.filterChipLabels.joinIntoString (",");

    const auto chip = page.chipBounds (order);
    test::clickAt (page, chip.getCentre());
    ASSERT_TRUE (ed.inkMenu().isVisible());
    EXPECT_EQ (test::rowTexts (ed), juce::StringArray ({ "Recently used", "Recently added", "A to Z" }));
    const auto card = ed.inkMenu().getLevels()[0].bounds;
    const auto chipInWindow = chip + page.getPosition();
    EXPECT_GE (card.getY(), chipInWindow.getBottom()) << "under its chip, not over it";
    EXPECT_LE (card.getY(), chipInWindow.getBottom() + 12);
    EXPECT_TRUE (card.getX() <= chipInWindow.getRight() && card.getRight() >= chipInWindow.getX()) << "over its chip's column";
    EXPECT_GE (card.getWidth(), 200);

    // The shelf's file cannot be written: the choice says why.
    auto& shelf = ed.libraryDesk().libraryShelf();
    ASSERT_TRUE (shelf.file.deleteFile() || ! shelf.file.exists());
    ASSERT_TRUE (shelf.file.createDirectory());
    ASSERT_TRUE (test::chooseRow (ed, "A to Z"));
    const auto said = ed.chromeSection().caption().getText();
    EXPECT_TRUE (said.contains ("LIBRARY SHELF")) << said;
    EXPECT_EQ (said, said.toUpperCase());
}
