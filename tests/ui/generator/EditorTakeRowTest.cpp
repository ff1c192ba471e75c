// The take row in the real window: clicks on the band switch the live loop and the processor
// plays the chosen take; the take menu opens from a disc and from the vinyl, and while it is
// open the band wobbles, reorders by drag and deletes by badge; the take chip renames in place.
#include "../editor/EditorRig.h"
#include "../editor/LoudestBlock.h"
#include "../editor/MenuAndField.h"
#include "../UiTestSupport.h"
#include "MessageLoop.h"
#include "OutsideReader.h"
#include "export/SavedTakes.h"
#include "ui/generator/BandLink.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
juce::MouseEvent bandEvent (MachineBand& band, int x, int y, juce::ModifierKeys mods)
{
    return test::mouseAt (band, x - band.getX(), y - band.getY(), mods);
}

void clickBand (DuskerEditor& ed, int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    auto& band = ed.patternSection().machineBand();
    band.mouseDown (bandEvent (band, x, y, mods));
    band.mouseUp (bandEvent (band, x, y, mods));
}

// Events over the open menu at editor coordinates, as the window delivers them.
juce::MouseEvent menuEvent (InkMenu& menu, juce::Point<int> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return test::mouseAt (menu, p.x - menu.getX(), p.y - menu.getY(), mods);
}

constexpr int rollX = 70, rollY = 114;
juce::Point<int> slot (int s) { return { 616 + 56 * s, 142 }; }

// A rolled loop as take 1 and a new take 2 of the same kit without notes, the second current.
struct TwoTakes
{
    TwoTakes()
    {
        clickBand (ed(), rollX, rollY);
        rig.tick();
        clickBand (ed(), slot (1).x, slot (1).y); // the empty slot asks what to copy
        auto& options = ed().patternSection().newTakeOptions();
        const auto sameKit = options.card (1).getCentre();
        options.mouseDown (test::mouseAt (options, sameKit.x, sameKit.y));
        rig.tick();
    }
    DuskerEditor& ed() { return rig.ed(); }
    DuskerProcessor& p() { return rig.p(); }
    test::EditorRig rig;
};
} // namespace

TEST (EditorTakeRow, ClicksOnTheDiscsSwitchTheLoopThatPlays)
{
    TwoTakes t;
    auto& p = t.p();
    ASSERT_EQ (fieldsOf (p).takes.size(), 2u);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 1);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "NEW TAKE");
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 0);
    EXPECT_EQ (t.ed().patternSection().machineBand().takes.size(), 2u);
    EXPECT_EQ (t.ed().patternSection().machineBand().current, 1);

    // Take 2 has the lanes but no hit: a second of blocks is quiet (the master's noise only).
    p.setPlaying (true);
    const float quiet = test::loudestBlock (t.rig, 100);
    EXPECT_LT (quiet, 0.005f);

    clickBand (t.ed(), slot (0).x, slot (0).y);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 0);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "TAKE 1");
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), test::hitCount (fieldsOf (p).takes[0].pattern));
    EXPECT_GT (test::hitCount (fieldsOf (p).pattern), 0);
    EXPECT_EQ (t.ed().patternSection().machineBand().current, 0);
    EXPECT_GT (test::loudestBlock (t.rig, 200), 20.0f * quiet + 0.01f) << "the rolled take plays";

    clickBand (t.ed(), slot (1).x, slot (1).y);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 1);
    test::loudestBlock (t.rig, 500); // lets the last tails of take 1 ring out
    EXPECT_LT (test::loudestBlock (t.rig, 100), 0.005f);

    // The versions: B is a page of its own.
    clickBand (t.ed(), 666 + 36 + 16, 102);
    EXPECT_EQ (fieldsOf (p).pattern.activeVariation, 1);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "VERSION B");
    EXPECT_EQ (t.ed().patternSection().machineBand().version, 1);
}

TEST (EditorTakeRow, TheTakeMenuOpensOnADiscAndReordersByDrag)
{
    TwoTakes t;
    auto& ed = t.ed();
    auto& band = ed.patternSection().machineBand();
    auto& menu = ed.inkMenu();
    clickBand (ed, slot (0).x, slot (0).y, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE (menu.isVisible());
    EXPECT_TRUE (ed.patternSection().isTakeMenuOpen());
    EXPECT_TRUE (band.reordering);
    ASSERT_FALSE (menu.getLevels().empty());
    EXPECT_EQ (menu.getTitle(), "TAKE 1 menu");
    EXPECT_EQ (menu.getLevels()[0].items.front().text, "Load take");

    // The band wobbles on the stepped clock.
    for (int i = 0; i < 20; ++i)
        band.tick (16);
    EXPECT_GT (band.wobblePhase, 0.0f);

    // A drag of take 1 onto the second slot moves it there; take 2 stays current.
    const int second = fieldsOf (t.p()).takes[1].number;
    menu.mouseDown (menuEvent (menu, slot (0)));
    EXPECT_EQ (band.pressIndex, 0);
    for (int x = slot (0).x; x <= slot (1).x; x += 8)
        menu.mouseDrag (menuEvent (menu, { x, slot (0).y }));
    EXPECT_TRUE (band.dragging);
    EXPECT_EQ (band.dropIndex, 1);
    menu.mouseUp (menuEvent (menu, slot (1)));
    EXPECT_EQ (fieldsOf (t.p()).undoHistory.newest()->label, "REORDER TAKES");
    EXPECT_EQ (fieldsOf (t.p()).takes[0].number, second);
    EXPECT_EQ (fieldsOf (t.p()).activeTakeIndex, 0);
    EXPECT_FALSE (band.dragging);
    EXPECT_TRUE (menu.isVisible()) << "the menu stays open for more moves";

    // A click without a drag re-opens the menu on the pressed take.
    menu.mouseDown (menuEvent (menu, slot (1)));
    menu.mouseUp (menuEvent (menu, slot (1)));
    ASSERT_TRUE (menu.isVisible());
    EXPECT_EQ (menu.getTitle(), "TAKE 1 menu");

    // A press outside the band closes the menu and ends reorder mode.
    menu.mouseDown (menuEvent (menu, { 500, 400 }));
    EXPECT_FALSE (menu.isVisible());
    EXPECT_FALSE (band.reordering);
    EXPECT_FALSE (ed.patternSection().isTakeMenuOpen());

    // Remix on the take that is not current: it becomes current and a share of its steps is
    // rolled again as one step, or nothing changes at all.
    auto& p = t.p();
    const int other = 1 - fieldsOf (p).activeTakeIndex;
    clickBand (ed, slot (other).x, slot (other).y, juce::ModifierKeys::rightButtonModifier);
    const auto items = menu.getLevels()[0].items;
    const auto remix = std::find_if (items.begin(), items.end(), [] (const InkMenu::Item& i) { return i.text == "Remix"; });
    ASSERT_NE (remix, items.end());
    const auto before = fieldsOf (p).takes[(size_t) other].pattern;
    remix->action();
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, other);
    EXPECT_FALSE (menu.isVisible());
    if (fieldsOf (p).undoHistory.newest()->label == "REROLL 25%")
    {
        EXPECT_NE (takeFingerprint (fieldsOf (p).pattern), takeFingerprint (before));
        EXPECT_EQ (takeFingerprint (fieldsOf (p).takes[(size_t) other].pattern), takeFingerprint (fieldsOf (p).pattern)) << "the take keeps the remix";
    }
    else
    {
        EXPECT_EQ (takeFingerprint (fieldsOf (p).pattern), takeFingerprint (before));
    }
}

TEST (EditorTakeRow, ABadgeDeletesItsTakeAndTheMenuMovesOn)
{
    TwoTakes t;
    auto& ed = t.ed();
    auto& menu = ed.inkMenu();
    auto& band = ed.patternSection().machineBand();
    clickBand (ed, slot (1).x, slot (1).y, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE (menu.isVisible());
    const auto badge = band.takeBadgeRect (1);
    EXPECT_EQ (badge, juce::Rectangle<int> (slot (1).x - 28, slot (1).y - 28, 24, 24));
    menu.mouseDown (menuEvent (menu, badge.getCentre()));
    menu.mouseUp (menuEvent (menu, badge.getCentre()));
    ASSERT_EQ (fieldsOf (t.p()).takes.size(), 1u);
    EXPECT_EQ (fieldsOf (t.p()).undoHistory.newest()->label, "DELETE DISC");
    EXPECT_EQ (fieldsOf (t.p()).activeTakeIndex, 0);
    ASSERT_TRUE (menu.isVisible()) << "the menu moves to the take now last";
    EXPECT_EQ (menu.getTitle(), "TAKE 1 menu");
    EXPECT_TRUE (band.reordering);

    // The last take's badge leaves an empty row and closes the menu.
    menu.mouseDown (menuEvent (menu, band.takeBadgeRect (0).getCentre()));
    EXPECT_TRUE (fieldsOf (t.p()).takes.empty());
    EXPECT_EQ (fieldsOf (t.p()).takeName, "TAKE 1");
    EXPECT_FALSE (menu.isVisible());
    EXPECT_FALSE (band.reordering);
}

TEST (EditorTakeRow, TheVinylScrubsPicksLanesAndOpensTheCurrentTakesMenu)
{
    TwoTakes t;
    auto& ed = t.ed();
    auto& vinyl = const_cast<VinylDisc&> (ed.patternSection().vinylDisc());
    ASSERT_NE (vinyl.onRightClick, nullptr);
    vinyl.mouseDown (test::mouseAt (vinyl, 64, 10, juce::ModifierKeys::rightButtonModifier));
    ASSERT_TRUE (ed.inkMenu().isVisible());
    EXPECT_EQ (ed.inkMenu().getTitle(), "TAKE 2 menu");
    ed.inkMenu().dismiss();

    vinyl.onScrub (6.0f);
    EXPECT_NEAR (fieldsOf (t.p()).clock.seekRequest.load(), 6.0f, 0.01f);
    vinyl.onRingClick (1);
    EXPECT_EQ (ed.patternSection().sequencerPanelView().getCurrentLane(), 1);
    t.rig.tick();
    EXPECT_EQ (vinyl.getSelectedRing(), 1) << "the record marks the lane the page works on";
}

TEST (EditorTakeRow, TheTakeChipRenamesTheCurrentTakeInPlace)
{
    TwoTakes t;
    auto& ed = t.ed();
    clickBand (ed, 640, 68);
    auto* field = test::openField (ed);
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "TAKE 2");
    field->setText ("Chorus", false);
    field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([done] { return *done; }));
    EXPECT_EQ (fieldsOf (t.p()).takes[1].name, "Chorus");
    EXPECT_EQ (fieldsOf (t.p()).undoHistory.newest()->label, "RENAME TAKE");
    EXPECT_EQ (ed.patternSection().machineBand().takeName, "Chorus");
    EXPECT_EQ (ed.patternSection().machineBand().takes[1].name, "Chorus");
}

TEST (EditorTakeRow, TheSaveAndDeleteControlsActOnTheCurrentTake)
{
    TwoTakes t;
    auto& ed = t.ed();
    auto& p = t.p();
    clickBand (ed, 0, 0); // nothing
    clickBand (ed, slot (0).x, slot (0).y);
    ASSERT_EQ (fieldsOf (p).activeTakeIndex, 0);

    // Save: the crate menu, then the name; "TAKE 1" lands in My takes as a file Python's XML
    // reader opens.
    clickBand (ed, 905, 69);
    EXPECT_TRUE (ed.inkMenu().isVisible());
    ASSERT_TRUE (test::chooseRow (ed, "My takes"));
    ASSERT_NE (test::openField (ed), nullptr);
    EXPECT_EQ (test::openField (ed)->getText(), "TAKE 1");
    ASSERT_TRUE (test::nameInField (ed, "TAKE 1"));
    EXPECT_EQ (ed.chromeSection().caption().getText(), "SAVED TAKE 1 TO MY TAKES");
    const auto saved = takes::listSaved (presetsFolder());
    ASSERT_EQ (saved.size(), 1u);
    EXPECT_EQ (saved[0].crate, "TAKES");
    EXPECT_EQ (test::hitCount (saved[0].pattern), test::hitCount (fieldsOf (p).takes[0].pattern));
    const auto read = testsupport::runPython ("import sys, xml.etree.ElementTree as E\n"
                                              "r = E.parse(sys.argv[1]).getroot()\n"
                                              "print(r.tag, r.find('DUSKER_STATE') is not None)\n",
                                              { saved[0].file.getFullPathName() });
    EXPECT_EQ (read.exitCode, 0u) << read.output;
    EXPECT_EQ (read.output.trim(), "DUSKER_PRESET True");
    // Saved again, the take keeps the first file and gets a numbered one.
    clickBand (ed, 905, 69);
    ASSERT_TRUE (test::chooseRow (ed, "My takes"));
    ASSERT_TRUE (test::nameInField (ed, "TAKE 1"));
    EXPECT_EQ (ed.chromeSection().caption().getText(), "SAVED TAKE 1 2 TO MY TAKES");
    EXPECT_EQ (takes::listSaved (presetsFolder()).size(), 2u);

    // Delete: the current take goes, the one after it becomes current.
    clickBand (ed, 935, 69);
    ASSERT_EQ (fieldsOf (p).takes.size(), 1u);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "DELETE DISC");
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 0);
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 0) << "take 2 is live";

    // K asks for a new take (2 picks the same kit); a full row refuses with its caption.
    for (int i = 0; i < 3; ++i)
    {
        ed.keyPressed (juce::KeyPress ('k'));
        ASSERT_TRUE (ed.patternSection().newTakeOptions().isVisible());
        ed.patternSection().newTakeOptions().keyPressed (juce::KeyPress ('2', {}, '2'));
    }
    EXPECT_EQ (fieldsOf (p).takes.size(), 4u);
    ed.keyPressed (juce::KeyPress ('k'));
    EXPECT_EQ (ed.chromeSection().caption().getText(), "THE ROW IS FULL");
}
} // namespace dusker

namespace dusker
{
TEST (EditorTakeRow, ARemixThatChangesNothingLeavesNoLabelForTheNextStep)
{
    test::EditorRig rig;
    auto& p = rig.p();
    fieldsOf (p).pattern.lanes.clear();
    const int steps = fieldsOf (p).undoHistory.undoCount();
    rig.ed().patternSection().remixTake();
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps);
    // The next step, whatever it is, is not taken for the remix.
    p.pushUndoStep();
    EXPECT_FALSE (fieldsOf (p).undoHistory.newest()->label.startsWith ("REROLL"));
}
} // namespace dusker
