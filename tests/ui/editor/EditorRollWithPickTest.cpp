// The roll-with shelf's ALL KITS in the real editor: the sound browser picks the roll's kits,
// each card click goes through the roll's settings (one undo step, the roll's sources follow),
// the head shows the chosen kit's tile, and DONE closes the page and leaves the picking.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "EditorRig.h"
#include "processor/GenerationStyleId.h"
#include "ProcessorFields.h"

using namespace dusker;

// Walks one unbroken path through the window: chip, shelf, ALL KITS, a card clicked three times,
// DONE, and the library opened again. Each stage needs the state left by the one before, so the
// order matters. The choice is held by the processor under the roll recipe's style, while the
// browser's model mirrors it for the page, and both are checked after the clicks. The fixed pixel
// positions are shared with the screenshot script, so a layout change that moves them has to be
// made there as well.
TEST (EditorRollWithPick, allKitsPicksTheRollsKitsInTheSoundBrowser)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (rig.loadFirstKit());
    rig.tick();
    auto& page = ed.librarySection().soundBrowserPage();
    auto& model = ed.libraryDesk().browser();
    auto& p = rig.p();

    // The band's roll-with chip opens the shelf; its ALL KITS opens the page, where
    // scripts/screenshots clicks them in the window.
    auto& band = ed.patternSection().machineBand();
    const auto chips = band.rollWithChipRects();
    ASSERT_FALSE (chips.empty());
    const auto chip = chips.front().getCentre();
    EXPECT_EQ (chip, juce::Point<int> (199, 150)) << "scripts/screenshots clicks the chip there";
    // The chip rectangles are in the editor's coordinates, but a mouse event sent to the band
    // needs the band's own.
    const auto inBand = chip - band.getPosition();
    band.mouseDown (test::mouseAt (band, inBand.x, inBand.y));
    band.mouseUp (test::mouseAt (band, inBand.x, inBand.y));
    auto& shelf = ed.patternSection().rollWithShelf();
    ASSERT_TRUE (shelf.isVisible());
    const auto allKits = shelf.allKitsBounds().getCentre();
    EXPECT_EQ (ed.getLocalPoint (&shelf, allKits), juce::Point<int> (390, 198)) << "and ALL KITS there";
    shelf.mouseDown (test::mouseAt (shelf, allKits.x, allKits.y));
    shelf.mouseUp (test::mouseAt (shelf, allKits.x, allKits.y));
    EXPECT_FALSE (shelf.isVisible());
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::soundBrowser);
    ASSERT_TRUE (page.isVisible());
    EXPECT_TRUE (model.rollWithPick);
    EXPECT_EQ (model.shelf, (int) SoundBrowserModel::libraryShelf);
    EXPECT_TRUE (model.rollWithKits.isEmpty());
    ASSERT_FALSE (page.doneButton().isEmpty());
    ASSERT_FALSE (model.kitCards.empty());

    const auto& kit = model.kits[(size_t) model.kitCards.front().index];
    // Copied, because the clicks below may refresh the list that kit refers into.
    const auto key = kit.key;
    const auto cover = page.cardOnPage (0);
    EXPECT_EQ (cover.getCentre() + page.getPosition(), juce::Point<int> (303, 177)) << "scripts/screenshots picks the card there";
    EXPECT_EQ (page.doneButton().getCentre() + page.getPosition(), juce::Point<int> (1051, 71)) << "and presses DONE there";
    page.mouseMove (test::mouseAt (page, cover.getCentreX(), cover.getCentreY()));
    EXPECT_EQ (page.hoverText (page.hovered()), "ROLL WITH THIS KIT");

    // A square of 22 whose left edge is 38 left of DONE, which leaves a gap of 16 between them.
    const auto tile = juce::Rectangle<int> (page.doneButton().getX() - 38, 16, 22, 22);
    // Taken after the hover and before the click, so the pointer's highlight is not what makes the
    // tile area differ.
    const auto before = test::snapshot (page);
    const int undoBefore = fieldsOf (p).undoHistory.undoCount();
    test::clickAt (page, cover.getCentre());
    EXPECT_TRUE (p.rollWithEntries (generationStyleId (fieldsOf (p).rollRecipe)).contains (key)) << "the roll's settings hold the kit";
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount() - undoBefore, 1) << "one undo step";
    const auto scope = p.soundSourcesFor (fieldsOf (p).rollRecipe);
    EXPECT_TRUE (scope.userChosen);
    EXPECT_TRUE (scope.entries.contains (key)) << "the next roll draws from it";
    EXPECT_EQ (model.rollWithKits, juce::StringArray (key)) << "the page shows the choice";
    // While picking, a click on a card toggles the kit and does not open it.
    EXPECT_TRUE (model.openKitKey.isEmpty());
    const auto after = test::snapshot (page);
    // Counts the differing pixels among the tile's 22 x 22 = 484. More than 50 must change, so a
    // few stray pixels are not enough.
    int changed = 0;
    for (int y = tile.getY(); y < tile.getBottom(); ++y)
        for (int x = tile.getX(); x < tile.getRight(); ++x)
            changed += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 50) << "its tile stands left of DONE";
    EXPECT_EQ (page.hoverText ({ SoundBrowserModel::kitCard, 0 }), "TAKE OUT OF THE ROLL");

    test::clickAt (page, cover.getCentre());
    EXPECT_FALSE (p.rollWithEntries (generationStyleId (fieldsOf (p).rollRecipe)).contains (key)) << "a second click takes it out";
    EXPECT_TRUE (model.rollWithKits.isEmpty());
    // The third click puts the kit back, so there is a choice for DONE to keep.
    test::clickAt (page, cover.getCentre());

    test::clickAt (page, page.doneButton().getCentre());
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none) << "DONE closes the page";
    EXPECT_FALSE (page.isVisible());
    EXPECT_FALSE (model.rollWithPick) << "and leaves the picking";
    EXPECT_TRUE (p.rollWithEntries (generationStyleId (fieldsOf (p).rollRecipe)).contains (key)) << "the choice stays";
    // Opened this way the page is not picking, so DONE has an empty rectangle.
    ed.libraryDesk().openLibrary (0);
    EXPECT_TRUE (page.doneButton().isEmpty()) << "the library opened for browsing picks nothing";
}
