// The mix preset card on its own: its geometry at any number of own presets (always inside the
// window), the hover texts and cursor of every tile, what a press on each tile reports, the
// naming strip's keys; and the preset artwork: fixed pictures, the label band's size rule and
// the plate caches' bound.
#include "../UiTestSupport.h"
#include "ui/mixer/AutoMixBar.h"
#include "ui/mixer/MixPresetCard.h"
#include "ui/mixer/PresetArt.h"
#include "ui/mixer/PresetPlates.h"
#include "ui/toolkit/Fonts.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Ids count from 0 and names from 1, so the preset at index 1 is "id1" but reads "MIX 2". Colours
// wrap at eight: index 9 gets colour 1.
std::vector<MixPresetCard::Entry> ownPresets (int n)
{
    std::vector<MixPresetCard::Entry> list;
    for (int i = 0; i < n; ++i)
        list.push_back ({ "id" + juce::String (i), "MIX " + juce::String (i + 1), i % 8 });
    return list;
}

// A window with the card in it, where each report of the card overwrites `said` and the hover text
// goes to `hover`. Tests therefore see the last report, and an empty `said` means that nothing was
// reported. `window` is declared before `card`, so the card goes first and takes itself out of a
// parent that still exists.
struct CardRig
{
    CardRig()
    {
        window.setBounds (0, 0, 1100, 668);
        // Added without being made visible; `showAt` is what shows it, so a later check of
        // `isVisible` speaks for the card's own doing.
        window.addChildComponent (card);
        card.onHover = [this] (const juce::String& t) { hover = t; };
        card.onPutOnCharacter = [this] (int c) { said = "character " + juce::String (c); };
        card.onPutOnPreset = [this] (const juce::String& id) { said = "preset " + id; };
        // The rectangle that the card passes for placing the menu is dropped; the id is enough to
        // tell which preset asked.
        card.onPresetMenu = [this] (const juce::String& id, juce::Rectangle<int>) { said = "menu " + id; };
        card.onSaveNew = [this] { said = "save new"; };
        card.onNoPreset = [this] { said = "no preset"; };
        card.onDismissed = [this] { said = "dismissed"; };
        card.onSaveAs = [this] (const juce::String& name, int colour) { said = "save as " + name + " " + juce::String (colour); };
        card.onRename = [this] (const juce::String& id, const juce::String& name, int colour)
        { said = "rename " + id + " " + name + " " + juce::String (colour); };
        card.onUpdate = [this] { said = "update"; };
    }

    // The anchor is 58 px high from y = 12, so it ends at 70 and the panel opens 6 px under it, at
    // 76. The defaults stand for no preset on: character -1 and an empty own id.
    void open (int presets, int character = -1, const juce::String& user = {}, bool canSave = true, int x = 344)
    {
        card.showAt ({ x, 12, 340, 58 }, character, user, ownPresets (presets), canSave);
    }

    // Sends the press without a release, so the card has to act on the button going down.
    void press (juce::Point<int> p, bool right = false)
    {
        card.mouseDown (test::mouseAt (card, (float) p.x, (float) p.y,
                                       right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier));
    }

    test::Page window;
    MixPresetCard card;
    juce::String hover, said;
};
} // namespace

TEST (MixPresetCard, RowsHeightAndPlaceFollowThePresets)
{
    // Declared before any component so that JUCE's message manager outlives all of them in the
    // scope.
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        const char* name;
        int presets, editMode, anchorX;
        int rows, x, height;
    };
    // Tiles stand five to a row at a pitch of 64 px. Nine built-ins and the save tile make ten, so
    // two rows and 28 + 128 + 16 = 172; one own preset makes eleven, so three rows. Renaming drops
    // the save tile, which brings that back to ten and two rows, while naming a new one keeps it.
    // The strip puts 142 px in place of the bottom 16. The panel keeps 24 px to the sides: at the
    // right 1100 - 24 - 340 = 736.
    const Case cases[] = {
        { "no own presets: nine tiles and the save tile", 0, 0, 344, 2, 344, 28 + 128 + 16 },
        { "one own preset", 1, 0, 344, 3, 344, 28 + 192 + 16 },
        { "one own preset being renamed", 1, 2, 344, 2, 344, 28 + 128 + 142 },
        { "naming a new one", 1, 1, 344, 3, 344, 28 + 192 + 142 },
        { "anchored far left", 0, 0, 10, 2, 24, 172 },
        { "anchored far right", 0, 0, 900, 2, 736, 172 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CardRig r;
        // Set before the card opens: `showAt` leaves the mode as it is, so the card is laid out
        // with the strip from the start.
        r.card.editMode = c.editMode;
        r.open (c.presets, -1, {}, true, c.anchorX);
        // The card itself covers the whole window and draws its panel inside, which is how it can
        // receive a press beside the panel.
        EXPECT_EQ (r.card.getBounds(), r.window.getLocalBounds());
        EXPECT_EQ (r.card.rowCount(), c.rows);
        EXPECT_EQ (r.card.panelBounds(), juce::Rectangle<int> (c.x, 76, 340, c.height));
        // The first row starts 8 px under the 28 px head: 76 + 28 + 8 = 112. One pitch further
        // down is 176.
        EXPECT_EQ (r.card.tileRect (0), juce::Rectangle<int> (c.x + 14, 112, 56, 56));
        // The tenth place, the first own preset's or the save tile's, ends the second row.
        EXPECT_EQ (r.card.tileRect (MixPresetCard::userSlot), juce::Rectangle<int> (c.x + 14 + 4 * 64, 176, 56, 56));
    }
}

// However many own presets there are, the card, its keys and the tile being named stay inside
// the window; the rows that do not fit scroll with the wheel.
TEST (MixPresetCard, ManyPresetsStayInsideTheWindowAndScroll)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // 40 own presets make 50 tiles and 10 rows, which is 640 px for the rows alone and too much
    // below y = 76 in a window of 668. 200 make 42 rows.
    for (int presets : { 40, 200 })
    {
        SCOPED_TRACE (presets);
        CardRig r;
        r.open (presets);
        const auto window = r.window.getLocalBounds();
        EXPECT_TRUE (window.contains (r.card.panelBounds()));
        EXPECT_LT (r.card.shownRows(), r.card.rowCount());
        // The save tile follows the last own preset: with 40 it is slot 49, at the end of the
        // tenth row.
        const int save = MixPresetCard::userSlot + presets;
        // A slot that is scrolled out of sight has an empty rectangle, and the loop below uses
        // that as its stop condition.
        EXPECT_TRUE (r.card.tileRect (save).isEmpty());
        // A negative delta moves on to later rows. The cap of 400 turns a wheel that does nothing
        // into a failed check instead of an endless loop.
        for (int i = 0; i < 400 && r.card.tileRect (save).isEmpty(); ++i)
            r.card.mouseWheelMove (test::mouseAt (r.card, 400, 200), test::wheel (-0.25f));
        ASSERT_FALSE (r.card.tileRect (save).isEmpty());
        EXPECT_TRUE (r.card.panelBounds().contains (r.card.tileRect (save)));
        r.press (r.card.tileRect (save).getCentre());
        EXPECT_EQ (r.said, "save new");

        // Naming scrolls the new tile into sight with the strip and its keys inside the window.
        r.card.mouseWheelMove (test::mouseAt (r.card, 400, 200), test::wheel (100.0f));
        // One huge delta overshoots the top and has to stop at row 0. Starting there puts the save
        // tile out of sight again, so naming has real scrolling to do.
        EXPECT_EQ (r.card.firstShownRow(), 0);
        // The mode is chosen before `startEditing`, which then opens the strip for that mode with
        // the given text in the field.
        r.card.editMode = 1;
        r.card.startEditing ("MY MIX 3");
        EXPECT_TRUE (window.contains (r.card.panelBounds()));
        EXPECT_TRUE (r.card.panelBounds().contains (r.card.buttonRects()));
        EXPECT_TRUE (r.card.panelBounds().contains (r.card.tileRect (save)));
    }
}

TEST (MixPresetCard, HoverTextsCursorsAndTheAnimation)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        const char* name;
        int character;
        const char* user;
        bool canSave;
        int slot;
        const char* text;
        bool animated, hand;
    };
    // The card opens with two own presets, so `userSlot + 1` is the second of them, "MIX 2", and
    // `userSlot + 2` is the save tile. Just the tiles with a picture animate, and the save tile
    // loses the hand cursor when there is nothing to save.
    const Case cases[] = {
        { "no preset tile, none on", -1, "", true, MixPresetCard::noPresetSlot, "NO PRESET IS ON", false, true },
        { "no preset tile, a built-in on", 2, "", true, MixPresetCard::noPresetSlot, "TAKE THE PRESET OFF", false, true },
        { "no preset tile, an own on", -1, "id0", true, MixPresetCard::noPresetSlot, "TAKE THE PRESET OFF", false, true },
        { "save tile", -1, "", true, MixPresetCard::userSlot + 2, "SAVE THIS MIX AS A PRESET", false, true },
        { "save tile, nothing new", -1, "", false, MixPresetCard::userSlot + 2, "NOTHING NEW TO SAVE", false, false },
        { "own preset", -1, "", true, MixPresetCard::userSlot + 1, "PUT ON MIX 2", true, true },
        { "built-in", -1, "", true, 2, "PUT ON DUSTY", true, true },
        { "nothing", -1, "", true, -1, "", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CardRig r;
        r.open (2, c.character, c.user, c.canSave);
        // A text that is not empty, so the case that expects an empty one shows that the card
        // cleared it.
        r.hover = "unset";
        // Slot -1 stands for no tile and is tested first, so `noPresetSlot` must not be negative.
        // The point (5, 5) lies on the card but outside its panel.
        const auto at = c.slot < 0 ? juce::Point<int> (5, 5)
                        : c.slot == MixPresetCard::noPresetSlot ? r.card.noPresetRect().getCentre()
                                                                : r.card.tileRect (c.slot).getCentre();
        // Hovering starts on a different slot, so the move is a real change; a card that reports
        // changes alone would otherwise stay silent.
        r.card.setHover (0 == c.slot ? 1 : 0); // from another tile
        r.card.mouseMove (test::mouseAt (r.card, (float) at.x, (float) at.y));
        EXPECT_EQ (r.card.hoverSlot(), c.slot);
        EXPECT_EQ (r.hover, c.text);
        EXPECT_EQ (r.card.animating(), c.animated);
        EXPECT_EQ (r.card.getMouseCursor() == juce::MouseCursor (juce::MouseCursor::PointingHandCursor), c.hand);
    }
    // The hovered tile's phase turns by a 48th a tick, once round in 48 ticks.
    CardRig r;
    r.open (0);
    r.card.setHover (4);
    // Hovering starts the phase at 0.12 rather than 0. After 48 ticks it has reached 1.12 and
    // wrapped back to 0.12; the check after the loop allows 1e-4 for the rounding of 48 additions.
    // The ticks are called by hand, so the result does not depend on the real timer.
    EXPECT_FLOAT_EQ (r.card.animationPhase(), 0.12f);
    for (int i = 0; i < 48; ++i)
        r.card.timerCallback();
    EXPECT_NEAR (r.card.animationPhase(), 0.12f, 1e-4f);
}

TEST (MixPresetCard, WhatAPressOnEachPlaceReports)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        const char* name;
        int slot;
        bool right, canSave;
        const char* said;
    };
    // The right button makes a difference on own presets alone, where it asks for the menu. The
    // save tile with nothing to save swallows the press: no report, and the card stays open.
    const Case cases[] = {
        { "built-in", 3, false, true, "character 3" },
        { "built-in, right button", 3, true, true, "character 3" },
        { "own preset", MixPresetCard::userSlot + 1, false, true, "preset id1" },
        { "own preset, right button", MixPresetCard::userSlot + 1, true, true, "menu id1" },
        { "save tile", MixPresetCard::userSlot + 2, false, true, "save new" },
        { "save tile, nothing to save", MixPresetCard::userSlot + 2, false, false, "" },
        { "no preset", MixPresetCard::noPresetSlot, false, true, "no preset" },
        { "outside the panel", -1, false, true, "dismissed" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CardRig r;
        r.open (2, -1, {}, c.canSave);
        // With two own presets the panel has three rows and ends at 76 + 236 = 312, so (40, 600)
        // is well outside it but still on the card.
        const auto at = c.slot < 0 ? juce::Point<int> (40, 600)
                        : c.slot == MixPresetCard::noPresetSlot ? r.card.noPresetRect().getCentre()
                                                                : r.card.tileRect (c.slot).getCentre();
        r.press (at, c.right);
        EXPECT_EQ (r.said, c.said);
        // A press on a tile reports and leaves the card open, so closing it is up to the receiver.
        // The press beside the panel is the one that hides it.
        EXPECT_EQ (r.card.isVisible(), c.slot >= 0);
    }
}

TEST (MixPresetCard, NamingStripKeysColoursAndTheNameField)
{
    juce::ScopedJuceInitialiser_GUI gui;
    CardRig r;
    r.open (2, -1, "id0");
    // Tile 4 is a built-in in the first row, so it keeps its place when the strip opens and the
    // same pixel can be compared before and after.
    const auto tile = r.card.tileRect (4).getCentre();
    const auto shown = test::snapshot (r.card).getPixelAt (tile.x, tile.y);
    r.card.editMode = 1;
    // With a name here the strip offers the UPDATE key; its bounds are checked not to be empty
    // below.
    r.card.updateName = "MIX 1";
    r.card.colourIndex = 2;
    r.card.startEditing ("MY MIX 3");
    // While naming, the other tiles fade back to 0.45.
    const auto faded = test::snapshot (r.card).getPixelAt (tile.x, tile.y);
    EXPECT_FALSE (test::near (shown, faded, 10));
    // 0.45 of the tile remains and 0.55 of the panel's ground is mixed in. A red of 100 over the
    // ground's 236 comes to 45 + 130 = 175.
    EXPECT_TRUE (test::near (faded, shown.interpolatedWith (juce::Colour (0xffece1c6), 0.55f), 12));
    EXPECT_TRUE (r.card.field().isVisible());
    // The field fills the panel between its 14 px margins: 340 - 28 = 312.
    EXPECT_EQ (r.card.field().getBounds(), juce::Rectangle<int> (r.card.panelBounds().getX() + 14, r.card.stripTop() + 6, 312, 32));
    const auto update = r.card.updateKeyBounds();
    ASSERT_FALSE (update.isEmpty());
    // From left to right the keys run UPDATE, CANCEL, SAVE. SAVE sits exactly 8 px after CANCEL,
    // while UPDATE may leave a wider gap.
    EXPECT_LE (update.getRight(), r.card.cancelRect().getX() - 8);
    EXPECT_EQ (r.card.cancelRect().getRight(), r.card.buttonRects().getX() - 8);
    // The card's keys are their text and 26 px, in every build: a helper of the same name in
    // another file, seen in the same unity unit, once made them 17 px wider.
    const auto keyWidth = [] (const char* text) { return (int) std::ceil ((float) fonts::textWidth (fonts::bold (12.0f), text) + 26.0f); };
    EXPECT_EQ (r.card.buttonRects().getWidth(), keyWidth ("SAVE"));
    EXPECT_EQ (r.card.cancelRect().getWidth(), keyWidth ("CANCEL"));

    struct Hover
    {
        juce::Point<int> at;
        int key;
        const char* text;
    };
    // The keys are numbered 1 to 3. A colour swatch has a hover text but counts as no key, so it
    // gives 0.
    const Hover hovers[] = {
        { r.card.buttonRects().getCentre(), 1, "SAVE AS A NEW PRESET" },
        { r.card.cancelRect().getCentre(), 2, "DON'T SAVE" },
        { update.getCentre(), 3, "PUT THE CHANGES INTO IT" },
        { r.card.swatchHitBox (5).getCentre(), 0, "ITS COLOUR" },
    };
    for (const auto& h : hovers)
    {
        SCOPED_TRACE (h.text);
        r.card.mouseMove (test::mouseAt (r.card, (float) h.at.x, (float) h.at.y));
        EXPECT_EQ (r.card.hoverStripKey(), h.key);
        EXPECT_EQ (r.hover, h.text);
    }

    // The field takes 24 characters at most; an empty name is not taken.
    r.card.field().setText ({}, false);
    // Text inserted at the caret passes the field's input limit just as typing does, which is why
    // 30 letters end up as 24.
    r.card.field().insertTextAtCaret (juce::String::repeatedString ("A", 30));
    EXPECT_EQ (r.card.field().getText().length(), 24);
    // Spaces alone count as empty once trimmed, so SAVE reports nothing and the strip stays open
    // for another try.
    r.card.field().setText ("   ", false);
    r.press (r.card.buttonRects().getCentre());
    EXPECT_EQ (r.said, "");
    EXPECT_EQ (r.card.editMode, 1);

    // Picking a swatch replaces the colour 2 set at the start, and the save report carries 5. The
    // name arrives trimmed at both ends.
    r.press (r.card.swatchHitBox (5).getCentre());
    r.card.field().setText ("  NIGHT BUS ", false);
    r.press (r.card.buttonRects().getCentre());
    EXPECT_EQ (r.said, "save as NIGHT BUS 5");
    EXPECT_EQ (r.card.editMode, 0);
    EXPECT_FALSE (r.card.field().isVisible());

    // Renaming answers with the preset's id; UPDATE leaves the strip and asks for the update.
    r.card.editMode = 2;
    // The id is what the rename report carries back, so it has to be set along with mode 2. The
    // colour is not set again, and the 5 picked earlier is still there in the report.
    r.card.editId = "id1";
    r.card.startEditing ("MIX 2");
    // SAVE keeps its place while renaming but explains itself differently, so the hover text
    // depends on the mode as well as on the key.
    r.card.mouseMove (test::mouseAt (r.card, (float) r.card.buttonRects().getCentreX(), (float) r.card.buttonRects().getCentreY()));
    EXPECT_EQ (r.hover, "KEEP THE NEW NAME");
    r.card.field().setText ("BRIGHT", false);
    r.press (r.card.buttonRects().getCentre());
    EXPECT_EQ (r.said, "rename id1 BRIGHT 5");

    // Back in mode 1 the strip offers UPDATE again, since `updateName` still holds "MIX 1".
    // Pressing it closes the strip without saving the text in the field.
    r.card.editMode = 1;
    r.card.startEditing ("MY MIX 3");
    r.press (r.card.updateKeyBounds().getCentre());
    EXPECT_EQ (r.said, "update");
    EXPECT_EQ (r.card.editMode, 0);

    // Escape leaves the strip first, then hides the card.
    r.card.editMode = 1;
    r.card.startEditing ("MY MIX 3");
    // Both Escape presses return true, so the card consumes them and they do not travel on to a
    // parent. The second reports the same as a press beside the panel.
    EXPECT_TRUE (r.card.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (r.card.editMode, 0);
    EXPECT_TRUE (r.card.isVisible());
    EXPECT_TRUE (r.card.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (r.card.isVisible());
    EXPECT_EQ (r.said, "dismissed");
}

TEST (PresetArt, EveryDesignIsFixedAndItsOwn)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // Paints one built-in picture into a square image of its own, so calls can be compared pixel
    // by pixel.
    const auto render = [] (int character, bool detail, float phase, int side = 96)
    {
        return test::paintInto (side, side, [&] (juce::Graphics& g)
                                { presetart::renderCharacterArt (g, { 0.0f, 0.0f, (float) side, (float) side }, character, detail, phase); });
    };
    // Counts pixels that differ by more than a tolerance of 24, so faint differences do not add up
    // to a change.
    const auto differing = [] (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += ! test::near (a.getPixelAt (x, y), b.getPixelAt (x, y), 24) ? 1 : 0;
        return n;
    };
    // Averages the middle 64 by 64 of a 96 px picture. The 16 px left out on each side keep the
    // frame from pulling the colour.
    const auto average = [] (const juce::Image& a)
    {
        float r = 0, g = 0, b = 0;
        const auto area = juce::Rectangle<int> (16, 16, 64, 64);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y);
                r += p.getRed();
                g += p.getGreen();
                b += p.getBlue();
            }
        const float n = (float) (64 * 64);
        return juce::Colour ((juce::uint8) (r / n), (juce::uint8) (g / n), (juce::uint8) (b / n));
    };
    // Out of range: the ground of the nearest palette row, grain and frame, but no picture.
    const auto bare = render (9, false, 0.0f), bareLow = render (-1, false, 0.0f);
    for (int character = 0; character < 9; ++character)
    {
        SCOPED_TRACE (character);
        const auto a = render (character, false, 0.3f);
        // The same character and phase must give the same pixels, and another phase must not:
        // grain and shapes may depend on the arguments but not on chance or on earlier calls.
        EXPECT_TRUE (test::samePixels (a, render (character, false, 0.3f)));
        EXPECT_FALSE (test::samePixels (a, render (character, false, 0.6f)));
        // The label band needs 56 px; under it detail changes nothing.
        EXPECT_TRUE (test::samePixels (render (character, true, 0.3f, 48), render (character, false, 0.3f, 48)));
        // At 96 px the band is drawn, and it has to change more pixels than one full row of the
        // picture holds.
        EXPECT_GT (differing (render (character, true, 0.3f), a), 96);
    }
    // Character 9 is one past the last and takes the ground of row 8, while -1 takes that of row
    // 0. The index is clamped, not wrapped.
    EXPECT_TRUE (test::near (average (bare), juce::Colour (0xff1e140e), 14));
    EXPECT_TRUE (test::near (average (bareLow), juce::Colour (0xfff1ead9), 14));
    // A picture stands out of its ground.
    EXPECT_FALSE (test::near (average (render (1, false, 0.3f)), juce::Colour (0xffe04a30), 14));
}

TEST (PresetArt, PlateCachesStayBounded)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Image target (juce::Image::ARGB, 64, 64, true);
    juce::Graphics g (target);
    // Runs 40 passes past the limit. The side goes through 1 to 60 px and the frame moves on every
    // 60 passes, so a pair of side and frame comes back only after 60 * 25 = 1500 passes, and the
    // plates asked for keep being new ones.
    for (int i = 0; i < presetart::platesHeldAtMost + 40; ++i)
    {
        presetart::paintPresetPlate (g, { 0.0f, 0.0f, (float) (1 + i % 60), (float) (1 + i % 60) }, i % 9, false, i / 60 % 25);
        // The name changes on every pass, which fills the cache of own presets with a new entry
        // each time.
        presetart::paintUserPresetArt (g, { 0.0f, 0.0f, 20.0f, 20.0f }, "MIX " + juce::String (i), i, 0.0f);
        const auto held = presetart::cachedPlates();
        // Checked after every pass, not just at the end, so a cache that overshoots and is emptied
        // later would be caught. One entry above the limit is allowed.
        ASSERT_LE (held.first, (size_t) presetart::platesHeldAtMost + 1);
        ASSERT_LE (held.second, (size_t) presetart::platesHeldAtMost + 1);
    }
    // Phase 0 has a frame to itself: a step as small as 0.01 already gives frame 1 instead of
    // falling back to 0. Just below a full turn the result is 24, the last of the 25 frames that
    // the loop above draws.
    EXPECT_EQ (presetart::frameOfPhase (0.0f), 0);
    EXPECT_EQ (presetart::frameOfPhase (0.01f), 1);
    EXPECT_EQ (presetart::frameOfPhase (0.5f), 13);
    EXPECT_EQ (presetart::frameOfPhase (0.999f), 24);
}

// An own preset's plate comes from the cache under its name and its colour, the colour index
// wrapped into the eight colours: the same preset draws the same, another colour or name not.
TEST (PresetArt, AnOwnPresetsPlateFollowsItsNameAndColour)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto plate = [] (const juce::String& name, int colour)
    {
        return test::paintInto (56, 56, [&] (juce::Graphics& g)
                                { presetart::paintUserPresetArt (g, { 0.0f, 0.0f, 56.0f, 56.0f }, name, colour, 0.0f); });
    };
    // An exact comparison without tolerance, because a plate drawn again from the cache must match
    // to the pixel.
    const auto differing = [] (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return n;
    };
    struct Case
    {
        const char* name;
        juce::String nameA;
        int colourA;
        juce::String nameB;
        int colourB;
        bool same;
    };
    // 9 wraps to 1 and -1 wraps to 7. The remainder operator alone gives -1 for -1 % 8 in C++, so
    // negative indices need a further step to land in 0 to 7.
    const Case cases[] = {
        { "drawn again", "SUNDAY BUS", 2, "SUNDAY BUS", 2, true },
        { "an index past the eight", "SUNDAY BUS", 9, "SUNDAY BUS", 1, true },
        { "a negative index", "SUNDAY BUS", -1, "SUNDAY BUS", 7, true },
        { "another colour", "SUNDAY BUS", 0, "SUNDAY BUS", 3, false },
        { "another name", "SUNDAY BUS", 4, "MONDAY BUS", 4, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto a = plate (c.nameA, c.colourA), b = plate (c.nameB, c.colourB);
        // Another name or colour has to change more than a tenth of the plate, 313 of its 3136
        // pixels, so a few stray pixels do not pass for a different picture.
        if (c.same)
            EXPECT_EQ (differing (a, b), 0);
        else
            EXPECT_GT (differing (a, b), 56 * 56 / 10);
    }
}

// The bar's plate shows the artwork of the preset that is on, and an empty well without one.
TEST (PresetArt, TheBarsPlateShowsThePresetOn)
{
    juce::ScopedJuceInitialiser_GUI gui;
    AutoMixBar bar;
    bar.setBounds (0, 0, 1100, 84);
    struct Case
    {
        const char* name;
        bool on, user;
        int character, colour;
    };
    const Case cases[] = {
        { "HARD HITTING", true, false, 1, 0 },
        { "KNOCK", true, false, 8, 0 },
        { "an own preset in blue", true, true, 0, 4 },
    };
    // Takes a fresh snapshot on each call, because the cases write the bar's fields directly and
    // the picture has to be painted again to show them.
    const auto well = [&] { return test::snapshot (bar).getPixelAt (394, 47); };
    // The empty well is sampled first as the reference that every preset must differ from.
    bar.presetOn = false;
    const auto empty = well();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        bar.presetOn = c.on;
        bar.userPreset = c.user;
        bar.character = c.character;
        bar.colourIndex = c.colour;
        bar.presetName = "NIGHT BUS";
        const auto shown = well();
        EXPECT_FALSE (test::near (shown, empty, 20));
        // The own preset is also held against the blue of colour index 4, with a wide tolerance
        // because the sampled pixel belongs to a picture and not to a flat fill.
        if (c.user)
            EXPECT_TRUE (test::near (shown, juce::Colour (0xff4f86d9), 60));
    }
}
