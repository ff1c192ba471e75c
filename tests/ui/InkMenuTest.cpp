/*
 * Drives an ink menu with made-up mouse, wheel and key events and checks its layout, scrolling,
 * choices, submenus, value rows, chips and fade. A test builds a rig whose page is the menu's
 * parent, opens the menu at a point or beside an anchor, then calls the menu's handlers directly
 * and reads the outcome from its levels: level 0 is the root card, level 1 an open submenu. Hover
 * and fade time pass only where a test calls timerCallback or fadeTick itself. Several tests
 * reopen or keep using one menu, so their steps depend on the state the earlier ones left and
 * can't be reordered freely.
 */
#include "UiTestSupport.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Palette.h"
#include <gtest/gtest.h>

using namespace dusker;
using dusker::test::mouseAt;
using Item = InkMenu::Item;

namespace
{
// The rows' actions and the dismiss hook hold this rig's address, so a rig has to stay where it
// was built for as long as its menu can call them.
struct MenuRig
{
    // Declared before the menu, so the menu is destroyed first and still has a living parent to
    // leave.
    test::Page page;
    InkMenu menu;
    // Texts of the chosen rows in order. Only rows made by row() write here; value rows and chips
    // report through variables of their own test.
    std::vector<juce::String> chosen;
    // Counts onDismiss calls. Reopening a menu that is already open adds none: the arrow key test
    // shows its menu twice, chooses once and expects 1.
    int dismisses = 0;

    // addChildComponent, unlike addAndMakeVisible, leaves the menu hidden, so a visible menu in a
    // test was shown by the menu's own code.
    explicit MenuRig (int w = 800, int h = 600)
    {
        page.setBounds (0, 0, w, h);
        page.addChildComponent (menu);
        menu.onDismiss = [this] { ++dismisses; };
    }

    // The action copies the text, because the item outlives this call and its argument. With
    // separator set, 9 px are added above the row, not below it.
    Item row (const juce::String& text, bool enabled = true, bool separator = false)
    {
        return Item (text, [this, text] { chosen.push_back (text); }, enabled, false, separator);
    }

    std::vector<Item> rows (int n)
    {
        std::vector<Item> v;
        for (int i = 0; i < n; ++i)
            v.push_back (row ("ROW " + juce::String (i)));
        return v;
    }

    // The level must be open, since the bounds come from the menu's current layout. The point is
    // in the menu's own coordinates, the ones move and click take.
    juce::Point<int> centreOf (int level, int r) const { return menu.rowBounds (level, r).getCentre(); }
    void move (juce::Point<int> p) { menu.mouseMove (mouseAt (menu, p.x, p.y)); }
    // Press and release at one point with no move before them, so a click does not rely on the row
    // having been hovered first.
    void click (juce::Point<int> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        menu.mouseDown (mouseAt (menu, p.x, p.y, mods));
        menu.mouseUp (mouseAt (menu, p.x, p.y, mods));
    }
    // Returns whether the menu consumed the key, which one test checks for a menu that is closed.
    bool key (int code) { return menu.keyPressed (juce::KeyPress (code)); }
    int hovered (int level = 0) const { return menu.getLevels()[(size_t) level].hovered; }
};
} // namespace

TEST (InkMenu, RootLayout)
{
    MenuRig rig;
    std::vector<Item> items { rig.row ("KICK"), rig.row ("SNARE"), rig.row ("CLOSED HAT", true, true) };
    items[1].detail = "two lines";
    rig.menu.showAt (items, { 100, 100 }, 0);
    ASSERT_EQ (rig.menu.getLevels().size(), 1u);
    const auto& root = rig.menu.getLevels()[0];
    EXPECT_EQ (root.contentHeight, 32 + 46 + 9 + 32);
    EXPECT_EQ (root.bounds, juce::Rectangle<int> (100, 100, root.bounds.getWidth(), root.contentHeight + 16));
    // Measured in the font expected for row labels, so the check follows the font's real widths.
    // The minimum width passed above is 0, leaving the longest label plus 52 px to decide the
    // card's width.
    const int widest = (int) std::ceil (fonts::untracked (12.0f, 700).getStringWidthFloat ("CLOSED HAT"));
    EXPECT_EQ (root.bounds.getWidth(), widest + 52);
    EXPECT_EQ (root.listY, 108);
    EXPECT_FALSE (root.hasMarks);
    EXPECT_EQ (rig.menu.rowBounds (0, 2).getY(), 108 + 32 + 46 + 9);
    EXPECT_EQ (rig.menu.getTitle(), "Context menu");

    // A title and chips add their header; a wide minimum width is capped at 300.
    rig.menu.showAt (items, { 100, 100 }, 500, { { 0, "copy", [] {}, true }, { 3, "save", [] {}, true } }, "Lane");
    const auto& titled = rig.menu.getLevels()[0];
    EXPECT_EQ (titled.bounds.getWidth(), 300);
    // The title takes 38 px and the chips 56, followed by the usual 8 above the list, so the rows
    // start at 202. A submenu with a title and no chips adds just the 38.
    EXPECT_EQ (titled.listY, 100 + 56 + 38 + 8);
    EXPECT_EQ (rig.menu.getTitle(), "Lane menu");
    // The card's 300 px less 11 at either side leave 278, room for two chips of 136 with 6 between
    // them, so the second starts 142 after the first. Vertically, 100 + 38 for the title + 10
    // gives 148. The argument of chipBounds is the position in the list: this chip carries the
    // number 3 but is asked for as 1.
    EXPECT_EQ (rig.menu.chipBounds (1), juce::Rectangle<int> (100 + 11 + 142, 148, 136, 46));

    // With nothing to show, nothing opens.
    InkMenu orphan;
    // The same rows that opened before, but this menu has no parent to open in.
    orphan.showAt (items, { 0, 0 });
    EXPECT_FALSE (orphan.isVisible());
    rig.menu.dismiss();
    rig.menu.showAt ({}, { 10, 10 });
    EXPECT_FALSE (rig.menu.isVisible());
}

TEST (InkMenu, OpensAwayFromTheEdges)
{
    MenuRig rig;
    // Three rows make a card of 3 * 32 + 16 = 112 px. Opened downwards from 590 it would end at
    // 702 in a page 600 high, so the card goes up and to the left with its bottom right corner on
    // the point.
    rig.menu.showAt (rig.rows (3), { 790, 590 });
    const auto card = rig.menu.getLevels()[0].bounds;
    EXPECT_EQ (card.getRight(), 790);
    EXPECT_EQ (card.getBottom(), 590);
    EXPECT_LE (card.getRight(), 800 - 8);

    // A point nearer than 8 px to the top left edges is moved in to that margin; the card does not
    // flip here.
    rig.menu.showAt (rig.rows (3), { 2, 2 });
    EXPECT_EQ (rig.menu.getLevels()[0].bounds.getPosition(), juce::Point<int> (8, 8));

    // Beside an anchor near the right edge: to its left, centred on it.
    rig.menu.showBeside (rig.rows (3), { 760, 300, 30, 20 });
    const auto beside = rig.menu.getLevels()[0].bounds;
    // A gap of 6 px separates card and anchor, and the card's middle is level with the anchor's:
    // 300 + 20 / 2 = 310.
    EXPECT_EQ (beside.getRight(), 760 - 6);
    EXPECT_EQ (beside.getCentreY(), 310);
    rig.menu.showBelow (rig.rows (3), { 200, 100, 30, 20 });
    // The left edges line up and the card starts 3 px under the anchor: 100 + 20 + 3.
    EXPECT_EQ (rig.menu.getLevels()[0].bounds.getPosition(), juce::Point<int> (200, 123));
}

TEST (InkMenu, TallMenusScroll)
{
    MenuRig rig (400, 300);
    rig.menu.showAt (rig.rows (40), { 10, 10 });
    const auto& root = rig.menu.getLevels()[0];
    // Forty rows would need 1280 px, so the card stops at the page's height less 8 px at top and
    // bottom, 284, and its list gets 268.
    EXPECT_EQ (root.bounds.getHeight(), 300 - 16);
    EXPECT_EQ (root.listHeight, 300 - 16 - 16);
    const auto inside = root.bounds.getCentre();
    rig.menu.mouseWheelMove (mouseAt (rig.menu, inside.x, inside.y), test::wheel (-0.5f));
    // Half a unit of wheel travel moves the list 130 px. The next turn asks for far more than
    // there is and stops at 1280 - 268 = 1012, where the last row touches the list's bottom.
    EXPECT_EQ (rig.menu.getLevels()[0].scroll, 130);
    rig.menu.mouseWheelMove (mouseAt (rig.menu, inside.x, inside.y), test::wheel (-100.0f));
    EXPECT_EQ (rig.menu.getLevels()[0].scroll, 40 * 32 - root.listHeight);
    rig.menu.mouseWheelMove (mouseAt (rig.menu, inside.x, inside.y), test::wheel (100.0f, true));
    EXPECT_EQ (rig.menu.getLevels()[0].scroll, 0);

    // End scrolls the last row into view.
    rig.key (juce::KeyPress::endKey);
    EXPECT_EQ (rig.hovered(), 39);
    const auto last = rig.menu.rowBounds (0, 39);
    EXPECT_EQ (last.getBottom(), root.listY + root.listHeight);

    // The thumb is never shorter than 16 px: a 400-row list still shows one.
    rig.menu.showAt (rig.rows (400), { 10, 10 });
    const auto shot = test::snapshot (rig.page);
    const auto& big = rig.menu.getLevels()[0];
    const int thumbX = big.bounds.getRight() - 4;
    int thumb = 0;
    for (int y = big.listY; y < big.listY + big.listHeight; ++y)
        if (! test::near (shot.getPixelAt (thumbX, y), palette::ink, 4)) ++thumb;
    EXPECT_GE (thumb, 15);
}

TEST (InkMenu, ArrowKeysWrapAndSkipDisabledRows)
{
    MenuRig rig;
    std::vector<Item> items { rig.row ("A", false), rig.row ("B"), rig.row ("C"), rig.row ("D", false) };
    rig.menu.showAt (items, { 100, 100 });
    rig.key (juce::KeyPress::downKey);
    EXPECT_EQ (rig.hovered(), 1);
    rig.key (juce::KeyPress::downKey);
    rig.key (juce::KeyPress::downKey);
    EXPECT_EQ (rig.hovered(), 1); // wrapped past D and A
    rig.key (juce::KeyPress::upKey);
    EXPECT_EQ (rig.hovered(), 2);

    rig.menu.showAt (items, { 100, 100 });
    // With no row hovered in a freshly opened menu, up starts from the end and passes the disabled
    // D to reach C. Home likewise skips A.
    rig.key (juce::KeyPress::upKey);
    EXPECT_EQ (rig.hovered(), 2);
    rig.key (juce::KeyPress::homeKey);
    EXPECT_EQ (rig.hovered(), 1);
    EXPECT_TRUE (rig.key (juce::KeyPress::returnKey));
    EXPECT_EQ (rig.chosen, std::vector<juce::String> ({ "B" }));
    EXPECT_FALSE (rig.menu.isVisible());
    EXPECT_EQ (rig.dismisses, 1);
    // With no levels, keys other than Escape are not consumed.
    EXPECT_FALSE (rig.key ('x'));
}

TEST (InkMenu, SubmenusOpenOnHoverAndCloseWithEscape)
{
    MenuRig rig;
    std::vector<Item> items { rig.row ("PLAIN"), Item::submenu ("MORE", { rig.row ("ONE"), rig.row ("TWO") }) };
    rig.menu.showAt (items, { 100, 100 });
    rig.move (rig.centreOf (0, 1));
    EXPECT_EQ (rig.menu.getLevels().size(), 1u); // waits for the hover timer
    // Stands in for the hover time running out, so the test needs no message loop or waiting.
    rig.menu.timerCallback();
    ASSERT_EQ (rig.menu.getLevels().size(), 2u);
    const auto& root = rig.menu.getLevels()[0];
    const auto& sub = rig.menu.getLevels()[1];
    EXPECT_EQ (sub.bounds.getX(), root.bounds.getRight() + 6);
    // Raised by the 8 px of a card's padding, so the submenu's top sits a little above the row
    // that opened it.
    EXPECT_EQ (sub.bounds.getY(), rig.menu.rowBounds (0, 1).getY() - 8);
    EXPECT_GE (sub.bounds.getWidth(), 176);
    EXPECT_EQ (sub.title, "MORE");
    EXPECT_EQ (root.openChild, 1);
    EXPECT_EQ (sub.listY, sub.bounds.getY() + 38 + 8);

    // Hovering a plain row of the root for the hover time closes the submenu.
    rig.move (rig.centreOf (0, 0));
    rig.menu.timerCallback();
    EXPECT_EQ (rig.menu.getLevels().size(), 1u);

    // Right opens it from the keys; Escape closes only the submenu, then the menu.
    rig.key (juce::KeyPress::downKey);
    rig.key (juce::KeyPress::rightKey);
    ASSERT_EQ (rig.menu.getLevels().size(), 2u);
    EXPECT_EQ (rig.menu.getActiveLevel(), 1);
    EXPECT_EQ (rig.hovered (1), 0);
    rig.key (juce::KeyPress::downKey);
    EXPECT_EQ (rig.hovered (1), 1);
    rig.key (juce::KeyPress::escapeKey);
    EXPECT_EQ (rig.menu.getLevels().size(), 1u);
    EXPECT_TRUE (rig.menu.isVisible());
    rig.key (juce::KeyPress::escapeKey);
    EXPECT_FALSE (rig.menu.isVisible());

    // Near the right edge the submenu opens to the left of its card.
    rig.menu.showAt (items, { 700, 100 });
    // Opens the submenu at once, without hover or timer. It returns false for a row that has no
    // submenu and for an index past the last row, as the two checks below show.
    ASSERT_TRUE (rig.menu.openSubmenu (0, 1));
    EXPECT_EQ (rig.menu.getLevels()[1].bounds.getRight(), rig.menu.getLevels()[0].bounds.getX() - 6);
    EXPECT_FALSE (rig.menu.openSubmenu (0, 0));
    EXPECT_FALSE (rig.menu.openSubmenu (0, 7));
}

TEST (InkMenu, ValueRowsSnapAndClamp)
{
    MenuRig rig;
    int value = 50;
    Item level ("LEVEL");
    level.valueGetter = [&] { return value; };
    level.valueSetter = [&] (int v) { value = v; };
    rig.menu.showAt ({ level, rig.row ("OTHER") }, { 100, 100 }, 250);
    const auto r = rig.menu.rowBounds (0, 0);
    EXPECT_EQ (r.getHeight(), 54);

    // Dragging along the slider snaps to steps of 5.
    const int y = r.getBottom() - 12;
    // The slider's track begins 48 px into the row and ends 26 before its right edge, hence the
    // width less 74 in the drag below. Its 19 steps of 5 run from 5 to 100, so 9/19 of the way is
    // 5 + 9 * 5 = 50.
    rig.menu.mouseDown (mouseAt (rig.menu, r.getX() + 48, y));
    EXPECT_EQ (value, 5);
    rig.menu.mouseDrag (mouseAt (rig.menu, r.getX() + 48 + (r.getWidth() - 74) * 9 / 19, y));
    EXPECT_EQ (value, 50);
    rig.menu.mouseDrag (mouseAt (rig.menu, r.getRight() + 40, y));
    EXPECT_EQ (value, 100);
    // A release that ends a slider drag is not a choice: the menu stays open even though the
    // pointer is well outside the row.
    rig.menu.mouseUp (mouseAt (rig.menu, r.getRight() + 40, y));
    EXPECT_TRUE (rig.menu.isVisible());
    EXPECT_TRUE (rig.chosen.empty());

    // Wheel and arrow keys step by 5 and keep to 5..100, as dragging does.
    struct Case { const char* name; int start; bool wheel; bool up; int expected; };
    const Case cases[] = { { "wheel up", 50, true, true, 55 }, { "wheel down", 50, true, false, 45 },
                           { "wheel past the top", 100, true, true, 100 }, { "wheel past the bottom", 5, true, false, 5 },
                           { "right key", 95, false, true, 100 }, { "left key", 5, false, false, 5 },
                           { "left key from outside the range", 300, false, false, 100 } };
    // The arrow keys act on the hovered row, so the value row is hovered first. Without this the
    // key cases would have no slider to move.
    rig.key (juce::KeyPress::homeKey);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set behind the menu's back, so each case also needs the menu to read the getter afresh.
        // From 300, left gives 100 rather than 295, because the result is held within the range.
        value = c.start;
        if (c.wheel) rig.menu.mouseWheelMove (mouseAt (rig.menu, r.getCentreX(), r.getCentreY()), test::wheel (c.up ? 0.2f : -0.2f));
        else rig.key (c.up ? juce::KeyPress::rightKey : juce::KeyPress::leftKey);
        EXPECT_EQ (value, c.expected);
    }
}

TEST (InkMenu, ClicksOutside)
{
    MenuRig rig;
    int drags = 0, releases = 0;
    rig.menu.onClickOutside = [] (const juce::MouseEvent&) { return true; };
    rig.menu.onDragOutside = [&] (const juce::MouseEvent&) { ++drags; };
    rig.menu.onReleaseOutside = [&] (const juce::MouseEvent&) { ++releases; };
    rig.menu.showAt (rig.rows (3), { 100, 100 });

    // A right press the owner accepts leaves the menu open; its release chooses nothing.
    rig.menu.mouseDown (mouseAt (rig.menu, 600, 500, juce::ModifierKeys::rightButtonModifier));
    // Released over a row on purpose: the press began outside, so that row must not be chosen, nor
    // is the release passed to the owner.
    rig.menu.mouseUp (mouseAt (rig.menu, rig.centreOf (0, 0).x, rig.centreOf (0, 0).y, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (rig.menu.isVisible());
    EXPECT_TRUE (rig.chosen.empty());
    EXPECT_EQ (releases, 0);

    // A left press the owner accepts is dragged and released through the owner.
    rig.menu.mouseDown (mouseAt (rig.menu, 600, 500));
    rig.menu.mouseDrag (mouseAt (rig.menu, 610, 500));
    rig.menu.mouseUp (mouseAt (rig.menu, 610, 500));
    EXPECT_EQ (drags, 1);
    EXPECT_EQ (releases, 1);
    EXPECT_TRUE (rig.menu.isVisible());

    // Not claimed: the menu closes.
    rig.menu.onClickOutside = nullptr;
    // The press alone closes the menu; no release is sent.
    rig.menu.mouseDown (mouseAt (rig.menu, 600, 500));
    EXPECT_FALSE (rig.menu.isVisible());
    EXPECT_EQ (rig.dismisses, 1);
}

TEST (InkMenu, ReleaseChoosesTheRowUnderIt)
{
    MenuRig rig;
    rig.menu.showAt (rig.rows (3), { 100, 100 });
    // The release of the press that opened the menu chooses nothing.
    rig.menu.mouseUp (mouseAt (rig.menu, rig.centreOf (0, 1).x, rig.centreOf (0, 1).y));
    EXPECT_TRUE (rig.chosen.empty());
    // The row under the release counts, not the one pressed, so a press on row 0 dragged to row 2
    // chooses ROW 2.
    rig.menu.mouseDown (mouseAt (rig.menu, rig.centreOf (0, 0).x, rig.centreOf (0, 0).y));
    rig.menu.mouseDrag (mouseAt (rig.menu, rig.centreOf (0, 2).x, rig.centreOf (0, 2).y));
    rig.menu.mouseUp (mouseAt (rig.menu, rig.centreOf (0, 2).x, rig.centreOf (0, 2).y));
    EXPECT_EQ (rig.chosen, std::vector<juce::String> ({ "ROW 2" }));
    EXPECT_FALSE (rig.menu.isVisible());
}

TEST (InkMenu, ComponentSubmenusRunTheirHooks)
{
    MenuRig rig;
    juce::Component panel;
    panel.setSize (220, 140);
    std::vector<juce::String> events;
    Item colours = Item::submenu ("COLOUR", {});
    colours.submenuComponent = &panel;
    // Records "open late" if the panel is already parented and visible when the hook runs. The
    // test expects "open": the hook has to run before the panel is shown, so the owner can prepare
    // it.
    colours.onSubmenuOpen = [&] { events.push_back (panel.isVisible() && panel.getParentComponent() != nullptr ? "open late" : "open"); };
    colours.onSubmenuClose = [&] { events.push_back ("close"); };
    rig.menu.showAt ({ rig.row ("A"), colours }, { 100, 100 });
    ASSERT_TRUE (rig.menu.openSubmenu (0, 1));
    EXPECT_EQ (events, std::vector<juce::String> ({ "open" }));
    EXPECT_EQ (panel.getParentComponent(), &rig.menu);
    EXPECT_EQ (rig.menu.getLevels()[1].bounds.getWidth(), 220);
    // The panel fills its level's card exactly, with no title or padding around it, and so sets
    // the card's width to its own 220.
    EXPECT_EQ (panel.getBounds(), rig.menu.getLevels()[1].bounds);
    EXPECT_FLOAT_EQ (panel.getAlpha(), 0.0f);
    rig.menu.fadeTick (200.0f);
    EXPECT_FLOAT_EQ (panel.getAlpha(), 1.0f);
    // The close hook runs once for the one opening. The panel is destroyed before the rig, being
    // declared after it, and by then its submenu is closed.
    rig.menu.dismiss();
    EXPECT_EQ (events, std::vector<juce::String> ({ "open", "close" }));
    EXPECT_FALSE (panel.isVisible());
}

TEST (InkMenu, AnActionMayOpenAnotherMenu)
{
    MenuRig rig;
    bool reopened = false;
    // The choice must not dismiss the menu after running the action, or it would take away the
    // menu the action has just opened. Visibility is therefore checked both inside the action and
    // after the key returns.
    Item again ("AGAIN", [&] { rig.menu.showAt (rig.rows (2), { 300, 300 }); reopened = rig.menu.isVisible(); });
    rig.menu.showAt ({ again }, { 100, 100 });
    rig.key (juce::KeyPress::downKey);
    rig.key (juce::KeyPress::returnKey);
    EXPECT_TRUE (reopened);
    EXPECT_TRUE (rig.menu.isVisible());
    EXPECT_EQ (rig.menu.getLevels()[0].items.size(), 2u);
}

TEST (InkMenu, ChipsTakeTabAndArrows)
{
    MenuRig rig;
    std::vector<juce::String> hit;
    std::vector<InkMenu::Chip> chips { { 0, "copy", [&] { hit.push_back ("copy"); }, true },
                                       { 1, "paste", [&] { hit.push_back ("paste"); }, true },
                                       { 3, "save", [&] { hit.push_back ("save"); }, true } };
    rig.menu.showAt (rig.rows (2), { 100, 100 }, 0, chips);
    rig.key (juce::KeyPress::tabKey);
    // Chip focus is a position in the chips' list, not the number a chip carries: save has number
    // 3 but focus 2. A value of -1 means that the rows have the keys.
    EXPECT_EQ (rig.menu.getChipFocus(), 0);
    rig.key (juce::KeyPress::leftKey);
    EXPECT_EQ (rig.menu.getChipFocus(), 2);
    rig.key (juce::KeyPress::downKey);
    EXPECT_EQ (rig.menu.getChipFocus(), -1);
    EXPECT_EQ (rig.hovered(), 0);
    // On a plain row of the root, left goes back to the chips, and to the first one rather than
    // the last one focused.
    rig.key (juce::KeyPress::leftKey);
    EXPECT_EQ (rig.menu.getChipFocus(), 0);
    rig.key (juce::KeyPress::rightKey);
    rig.key (juce::KeyPress::spaceKey);
    EXPECT_EQ (hit, std::vector<juce::String> ({ "paste" }));
    EXPECT_FALSE (rig.menu.isVisible());

    // A click on a chip chooses it.
    rig.menu.showAt (rig.rows (2), { 100, 100 }, 0, chips);
    rig.move (rig.menu.chipBounds (2).getCentre());
    EXPECT_EQ (rig.menu.getChipFocus(), 2);
    rig.click (rig.menu.chipBounds (2).getCentre());
    EXPECT_EQ (hit.back(), "save");
}

TEST (InkMenu, CardsFollowThePaletteAndFadeIn)
{
    MenuRig rig;
    // Chooses light or dark from a point: the opening at x = 100 gives a light card, the last one
    // at 600 a dark one.
    rig.menu.palette = [] (juce::Point<int> p) { return menu::Palette { p.x < 400 }; };
    std::vector<Item> items { rig.row ("A"), rig.row ("B") };
    items[1].selected = true;
    rig.menu.showAt (items, { 100, 100 });
    EXPECT_TRUE (rig.menu.isLight());
    EXPECT_EQ (rig.menu.getForeground(), palette::ink);
    EXPECT_FLOAT_EQ (rig.menu.getAlpha(), 0.0f);
    EXPECT_TRUE (rig.menu.fadeTick (60.0f));
    // The fade takes 120 ms, so 60 ms is halfway. fadeTick returns true while there is more to do
    // and false on the tick that reaches full alpha.
    EXPECT_NEAR (rig.menu.getAlpha(), 0.5f, 0.01f);
    EXPECT_FALSE (rig.menu.fadeTick (60.0f));
    EXPECT_FLOAT_EQ (rig.menu.getAlpha(), 1.0f);

    auto shot = test::snapshot (rig.page);
    const auto card = rig.menu.getLevels()[0].bounds;
    // Sampled near the card's right edge, clear of the short labels, and only after the fade is
    // complete, as a half-faded card would mix with the page.
    EXPECT_TRUE (test::near (shot.getPixelAt (card.getRight() - 10, card.getY() + 9), palette::paper, 3));
    const auto selected = rig.menu.rowBounds (0, 1);
    // The selected row is filled with the foreground colour, the reverse of the card around it.
    EXPECT_TRUE (test::near (shot.getPixelAt (selected.getRight() - 12, selected.getCentreY()), palette::ink, 3));

    InkMenu::Options dark;
    dark.light = false;
    // The options win over the palette function, which would still answer light at x = 100. Place
    // and rows are unchanged, so the card bounds taken earlier still serve for the sample below.
    rig.menu.showAt (items, { 100, 100 }, 0, {}, {}, dark);
    rig.menu.fadeTick (200.0f);
    EXPECT_FALSE (rig.menu.isLight());
    shot = test::snapshot (rig.page);
    EXPECT_TRUE (test::near (shot.getPixelAt (card.getRight() - 10, card.getY() + 9), palette::ink, 3));
    rig.menu.showAt (items, { 600, 100 });
    EXPECT_FALSE (rig.menu.isLight());
}
