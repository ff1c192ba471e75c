// Gallery shots of the ink menu and the popover in their states.
#include "Gallery.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Popover.h"

namespace dusker::gallery
{
namespace
{
using namespace palette;
using Item = InkMenu::Item;

struct MenuPage : juce::Component
{
    juce::Colour ground = lightPaper;
    void paint (juce::Graphics& g) override
    {
        g.fillAll (ground);
        g.setColour (ink.withAlpha (0.3f));
        g.setFont (fonts::display (28.0f));
        g.drawText ("TOLVA PAGE", getLocalBounds().removeFromBottom (40), juce::Justification::centred);
    }
};

// Holds a page and a menu on it for one shot. The page is declared before the menu, so the menu is
// destroyed first and can leave its parent. The menu starts hidden; each scene calls showAt itself
// and then shot.
struct MenuStage
{
    MenuPage page;
    InkMenu menu;
    int value = 60;
    MenuStage (int w, int h, bool dark = false)
    {
        page.setBounds (0, 0, w, h);
        page.ground = dark ? band : lightPaper;
        page.addChildComponent (menu);
    }
    juce::Image shot()
    {
        // Moves the fade on by 500 in one step before the capture, so no real timer has to run.
        menu.fadeTick (500.0f);
        return componentShot (page);
    }
};

// The submenu is pushed last, at index 4. The submenu scene walks down to it by key presses, so
// adding or moving rows here means changing the number of presses there.
std::vector<Item> laneItems()
{
    std::vector<Item> items { Item ("Reroll sound"), Item ("Lock pattern", {}, true, true),
                              Item ("Duplicate lane", {}, true, false, true), Item ("Remove lane", {}, false) };
    items.push_back (Item::submenu ("What it is", { Item ("KICK"), Item ("808") }, true));
    return items;
}

// Rows that differ in their marks: two with a colour, one with a glyph, one with a detail line and
// one disabled with a glyph. Glyph and detail are set on a named item before it is copied into the
// list.
std::vector<Item> markedItems()
{
    std::vector<Item> items;
    items.push_back (Item ("KICK", {}, true, false, false, juce::Colour (0xFFE04A30)));
    items.push_back (Item ("SNARE", {}, true, false, false, juce::Colour (0xFFD2A951), true));
    Item icon ("BOOMBOX");
    icon.glyph = 0;
    items.push_back (icon);
    Item detail ("TAPE");
    detail.detail = "Warm and a little slow";
    detail.custom = true;
    items.push_back (detail);
    Item disabled ("NOT HERE", {}, false);
    disabled.glyph = 42;
    items.push_back (disabled);
    return items;
}

// The getter and setter both capture the caller's int by reference, so a change made through the
// row is read back at once. That int must stay alive for as long as the row's functions can be
// called.
Item valueRow (const juce::String& text, int& value, int glyph)
{
    Item row (text);
    row.glyph = glyph;
    row.valueGetter = [&value] { return value; };
    row.valueSetter = [&value] (int v) { value = v; };
    return row;
}

struct SamplePopover : Popover
{
    juce::String label;
    // Draws inside slab, the rectangle inherited from Popover, so the text moves with the
    // placement. The second line starts 28 pixels below the first.
    void paintSlab (juce::Graphics& g) override
    {
        g.setColour (ink);
        g.setFont (fonts::display (20.0f));
        g.drawText (label, slab.reduced (14, 10), juce::Justification::topLeft);
        g.setFont (fonts::tracked (10.0f, 700));
        g.drawText ("A PANEL OF THE EDITOR", slab.reduced (14, 10).withTrimmedTop (28), juce::Justification::topLeft);
    }
};

void addMenus (Gallery& gallery)
{
    {
        MenuStage stage (520, 360);
        // The last flag goes with the ground of the stage: the scenes here pass true on light
        // paper and false on the dark one.
        stage.menu.showAt (laneItems(), { 40, 30 }, 0, {}, {}, { {}, true });
        gallery.add ("menu-light", stage.shot());
    }
    {
        MenuStage stage (520, 360, true);
        stage.menu.showAt (laneItems(), { 40, 30 }, 0, {}, {}, { {}, false });
        gallery.add ("menu-dark", stage.shot());
    }
    {
        MenuStage stage (560, 420);
        std::vector<InkMenu::Chip> chips { { 0, "Copy", [] {}, true }, { 1, "Paste", [] {}, false },
                                           { 2, "Clone", [] {}, true }, { 3, "Save", [] {}, true } };
        stage.menu.showAt (laneItems(), { 40, 30 }, 260, chips, "Snare lane", { {}, true });
        stage.menu.keyPressed (juce::KeyPress (juce::KeyPress::tabKey));
        gallery.add ("menu-title-chips", stage.shot());
    }
    {
        MenuStage stage (620, 400);
        stage.menu.showAt (laneItems(), { 40, 30 }, 0, {}, {}, { {}, true });
        // The order of the keys matters: Down moves through the first level towards the submenu
        // row, Right then goes into it, and the last Down acts after that.
        for (int i = 0; i < 4; ++i)
            stage.menu.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        stage.menu.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
        stage.menu.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        gallery.add ("menu-submenu", stage.shot());
    }
    {
        MenuStage stage (520, 360, true);
        stage.menu.showAt (markedItems(), { 40, 30 }, 0, {}, {}, { juce::Colour (0xFFE04A30), false });
        stage.menu.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        stage.menu.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        stage.menu.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        gallery.add ("menu-marks-dark", stage.shot());
    }
    {
        MenuStage stage (520, 360);
        stage.menu.showAt (markedItems(), { 40, 30 }, 0, {}, {}, { {}, true });
        gallery.add ("menu-marks-light", stage.shot());
    }
    {
        MenuStage stage (520, 300);
        int send = 35;
        // The rows are bound to two separate ints, so their getters return 60 and 35.
        stage.menu.showAt ({ valueRow ("Reverb send", stage.value, 40), valueRow ("Delay send", send, 37), Item ("Reset sends", {}, true, false, true) },
                           { 40, 30 }, 260, {}, {}, { {}, true });
        gallery.add ("menu-value-rows", stage.shot());
    }
    {
        MenuStage stage (360, 300);
        std::vector<Item> many;
        // Thirty rows starting at y 10 on a page 300 pixels high would have under 10 pixels each,
        // so the list cannot show them all at a readable size. The End key then goes to its far
        // end.
        for (int i = 1; i <= 30; ++i)
            many.push_back (Item ("Kit number " + juce::String (i)));
        stage.menu.showAt (many, { 20, 10 }, 0, {}, {}, { {}, true });
        stage.menu.keyPressed (juce::KeyPress (juce::KeyPress::endKey));
        gallery.add ("menu-scrolled", stage.shot());
    }
    {
        MenuStage stage (520, 360, true);
        // The anchor lies 15 pixels from the right and bottom edges of the page, so the menu has
        // no room to open down and to the right.
        stage.menu.showAt (laneItems(), { 505, 345 }, 0, {}, {}, { {}, false });
        gallery.add ("menu-edge", stage.shot());
    }
    {
        MenuStage stage (620, 360);
        juce::Component panel;
        panel.setSize (200, 120);
        Item colour = Item::submenu ("Colour", {}, true, 29);
        // Only the address of the panel is stored, so the panel has to outlive its use by the
        // menu.
        colour.submenuComponent = &panel;
        std::vector<Item> items { Item ("Rename"), colour };
        stage.menu.showAt (items, { 40, 30 }, 0, {}, {}, { {}, true });
        // Level 0, row 1 is the Colour entry in the list above.
        stage.menu.openSubmenu (0, 1);
        gallery.add ("menu-component-submenu", stage.shot());
        // Closes the menu while the panel it shows still exists; the panel is declared after the
        // stage and so is destroyed before it.
        stage.menu.dismiss();
    }
}

// The side is not passed in: placeNear gets the anchor, the size and whether to sit beside it. The
// anchors leave room on one side only. At y 250 with height 24, just 26 of the page's 300 pixels
// remain below, too few for a popover 110 high, so it has to go above.
void addPopovers (Gallery& gallery)
{
    struct Case { const char* name; juce::Rectangle<int> anchor; bool beside; float progress; };
    const Case cases[] = {
        { "popover-above", { 230, 250, 60, 24 }, false, 1.0f },
        { "popover-below", { 230, 20, 60, 24 }, false, 1.0f },
        { "popover-right", { 40, 130, 40, 40 }, true, 1.0f },
        { "popover-left", { 450, 130, 40, 40 }, true, 1.0f },
        { "popover-opening", { 230, 250, 60, 24 }, false, 0.48f },
    };
    for (const auto& c : cases)
    {
        MenuPage page;
        page.setBounds (0, 0, 520, 300);
        SamplePopover pop;
        // Takes the label from the case name: "popover-above" becomes "ABOVE".
        pop.label = juce::String (c.name).fromFirstOccurrenceOf ("-", false, false).toUpperCase();
        page.addChildComponent (pop);
        pop.placeNear (c.anchor, 220, 110, c.beside);
        // placeNear must run first, as open is given the slab, arrow side and arrow position it
        // worked out.
        pop.open (pop.getSlab(), pop.getArrowSide(), pop.getArrowPos());
        // Steps the opening by hand until the wanted progress is reached. The 0.48 case stops at
        // the first step at or past that value, and the limit of 20 ends the loop even if progress
        // stalls.
        for (int i = 0; i < 20 && pop.getProgress() < c.progress; ++i)
            pop.timerCallback();
        auto image = componentShot (page);
        {
            // The anchor is painted onto the finished picture, over the popover. The inner scope
            // ends the drawing before the image is handed to the gallery.
            juce::Graphics g (image);
            g.setColour (red);
            g.fillRoundedRectangle (c.anchor.toFloat(), 3.0f);
        }
        gallery.add (c.name, image);
    }
}
} // namespace

void addMenuShots (Gallery& gallery)
{
    addMenus (gallery);
    addPopovers (gallery);
}
} // namespace dusker::gallery
