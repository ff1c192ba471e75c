// The genre and drummer picker with synthetic pointer, wheel and keys and a stepped clock.
#include "../UiTestSupport.h"
#include "ui/generator/GenrePicker.h"
#include "ui/toolkit/Fonts.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// Drives the picker by calling its mouse and key handlers directly, without the window's event
// dispatch. Picks, percussion and ducking requests go into one list in the order they fire, so a
// test can check both what was asked and that nothing else was. Hover texts are kept apart because
// pointer moves would clutter that list.
struct PickerRig
{
    PickerRig()
    {
        page.setSize (1100, 668);
        page.addChildComponent (picker);
        // The picker reads its time from clockMs, which moves only when a test adds to it. The
        // milliseconds passed to tick do not advance it.
        picker.now = [this] { return clockMs; };
        picker.onPick = [this] (int f, int v) { calls.add ("pick " + juce::String (f) + " " + juce::String (v)); };
        picker.onPercussion = [this] (std::uint8_t s) { calls.add ("perc " + juce::String ((int) s)); };
        picker.onAutoDucking = [this] { calls.add ("ducking"); };
        picker.onHover = [this] (const juce::String& t) { hovers.add (t); };
    }
    void open (int family, int variant) { picker.showFor ({ 137, 99, 150, 26 }, family, variant); }
    juce::Point<int> corner() const { return picker.panelCorner(); }
    // Centre of genre row r and of visible style row r.
    juce::Point<int> genreRow (int r) const { return corner() + juce::Point<int> (88, r == 5 ? 222 : 62 + 32 * r); }
    // Subtracts the current scroll, so the same row gives another point once the list has moved. A
    // test that needs a fixed point has to take it before scrolling.
    juce::Point<int> styleRow (int r) const
    {
        return corner() + juce::Point<int> (176 + 40, 62 + 32 * r - juce::roundToInt (picker.scroll));
    }
    void move (juce::Point<int> p) { picker.mouseMove (test::mouseAt (picker, p.x, p.y)); }
    void press (juce::Point<int> p) { picker.mouseDown (test::mouseAt (picker, p.x, p.y)); }
    void key (int code) { picker.keyPressed (juce::KeyPress (code)); }
    juce::String lastHover() const { return hovers.isEmpty() ? juce::String() : hovers[hovers.size() - 1]; }

    test::Page page;
    GenrePicker picker;
    double clockMs = 1000.0;
    juce::StringArray calls, hovers;
};
} // namespace

TEST (GenrePicker, OpensOnTheColumnOfTheRollAndScrollsToItsRow)
{
    {
        PickerRig rig;
        rig.open (2, 7); // laidBack: the boom bap column; that drummer is not in the pool
        EXPECT_EQ (rig.picker.shownColumn, 0);
        EXPECT_EQ (rig.picker.selectedRow(), -1);
        // Eight rows of 32 px are visible, so a scroll range of 32 means this column has one row
        // more.
        EXPECT_EQ (rig.picker.maxScroll(), 32);
    }
    {
        PickerRig rig;
        rig.picker.percussionOn = true;
        // The percussion state is set before opening, because that is when the column and the
        // scroll position are chosen.
        rig.picker.percussionStyle = 28;
        rig.open (0, -1);
        EXPECT_EQ (rig.picker.shownColumn, 8);
        EXPECT_EQ (rig.picker.selectedRow(), 12);
        // Five rows of 32 px are scrolled away, which leaves rows 5 to 12 in view with the
        // selected one at the bottom.
        EXPECT_FLOAT_EQ (rig.picker.scroll, 160.0f);
    }
    {
        PickerRig rig;
        rig.open (7, 2);
        EXPECT_EQ (rig.picker.maxScroll(), 0); // eight rows fit
        // Row 0 stands for any feel, so variant 2 is found on row 3.
        EXPECT_EQ (rig.picker.selectedRow(), 3);
        // The literal is split after the dash because a hex escape takes in every hex digit that
        // follows, and the 1 of 138 would become part of it.
        EXPECT_EQ (rig.picker.rowTempoText (0), juce::String (juce::CharPointer_UTF8 ("114\xe2\x80\x93" "138 BPM")));
    }
}

TEST (GenrePicker, ADiagonalMoveWaitsBeforeSwitchingGenresAndAStraightOneDoesNot)
{
    PickerRig rig;
    rig.open (0, -1);
    const auto start = rig.genreRow (0).translated (-60, 0);
    rig.move (start);
    rig.clockMs += 10;
    // The pointer goes 120 px right and 32 px down, which reads as heading for the styles. The
    // genre it crosses is only noted as pending.
    rig.move (rig.genreRow (1).translated (60, 0)); // towards the right column, across JAZZ
    EXPECT_EQ (rig.picker.shownColumn, 0);
    EXPECT_EQ (rig.picker.pendingGenre, 4);
    // After 50 ms the old column still shows; at 170 ms in all, the pending one has taken over.
    // The wait therefore lies somewhere between the two.
    rig.clockMs += 50;
    rig.picker.tick (16.0f);
    EXPECT_EQ (rig.picker.shownColumn, 0);
    rig.clockMs += 120; // resting on the row
    rig.picker.tick (16.0f);
    EXPECT_EQ (rig.picker.shownColumn, 4);

    // Straight down the genre column switches at once.
    rig.picker.mouseExit (test::mouseAt (rig.picker, 0, 0));
    rig.move (rig.genreRow (1));
    // No horizontal movement and no time passing: the switch cannot depend on the clock here.
    rig.move (rig.genreRow (2));
    EXPECT_EQ (rig.picker.shownColumn, 5);
    rig.move (rig.genreRow (3));
    EXPECT_EQ (rig.picker.shownColumn, 6);
}

TEST (GenrePicker, KeysMoveTheHighlightAndReturnPicks)
{
    struct Case
    {
        const char* name;
        int family;
        std::vector<int> keys;
        int highlighted;
        const char* call;
    };
    // A highlighted value of -1 means the row is not checked, and an empty call means no callback
    // may fire. Right enters the styles on row 0, so right, down, return picks row 1, which is
    // variant 0. Going up from the first genre wraps round to percussion.
    const Case cases[] {
        { "down lands on row 1", 0, { juce::KeyPress::rightKey, juce::KeyPress::leftKey, juce::KeyPress::rightKey }, 0, "" },
        { "up from 0 wraps to the house switch", 7, { juce::KeyPress::rightKey, juce::KeyPress::upKey }, 8, "" },
        { "return in the genre column picks any", 5, { juce::KeyPress::returnKey }, -1, "pick 5 -1" },
        { "down then return", 6, { juce::KeyPress::rightKey, juce::KeyPress::downKey, juce::KeyPress::returnKey }, -1, "pick 6 0" },
        { "genre column steps", 0, { juce::KeyPress::upKey, juce::KeyPress::returnKey }, -1, "perc 0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PickerRig rig;
        rig.open (c.family, -1);
        for (int k : c.keys)
            rig.key (k);
        if (c.highlighted >= 0)
            EXPECT_EQ (rig.picker.highlightedRow, c.highlighted);
        EXPECT_EQ (rig.calls.joinIntoString (","), c.call);
    }
    PickerRig rig;
    rig.open (0, -1);
    rig.picker.keyboardInStyles = true;
    // With nothing highlighted the step counts from row 0, so down lands on row 1.
    rig.picker.highlightedRow = -1;
    rig.key (juce::KeyPress::downKey);
    EXPECT_EQ (rig.picker.highlightedRow, 1);
}

TEST (GenrePicker, PercussionKeepsThePickerOpenAndAGenreRowClosesIt)
{
    PickerRig rig;
    rig.picker.percussionStyle = 21;
    rig.open (0, -1);
    rig.press (rig.genreRow (5));
    // The percussion row reports the style already set, 21, and leaves the picker open on column 8
    // so another style can be chosen.
    EXPECT_EQ (rig.calls.joinIntoString (","), "perc 21");
    EXPECT_TRUE (rig.picker.percussionOn);
    EXPECT_TRUE (rig.picker.openToggle.target);
    EXPECT_EQ (rig.picker.shownColumn, 8);
    rig.press (rig.genreRow (1));
    EXPECT_EQ (rig.calls[1], "pick 4 -1");
    EXPECT_FALSE (rig.picker.openToggle.target);
    EXPECT_FALSE (rig.picker.hitTest (10, 10)); // clicks pass through while it fades
    // Stops as soon as tick reports that nothing moves any more. The limit of 20 ticks, 320 ms,
    // keeps a fade that never ends from hanging the test.
    for (int i = 0; i < 20 && rig.picker.tick (16.0f); ++i) {}
    EXPECT_FALSE (rig.picker.isVisible());
}

TEST (GenrePicker, TheHouseSwitchOnlyAsks)
{
    PickerRig rig;
    rig.open (7, -1);
    const int w = GenrePicker::columnWidth();
    // This point lies in the style column's header, above the first row at y 62, so the press
    // cannot pick a style.
    rig.press (rig.corner() + juce::Point<int> (w + 145, 25));
    EXPECT_EQ (rig.calls.joinIntoString (","), "ducking");
    EXPECT_TRUE (rig.picker.autoDucking);
    EXPECT_TRUE (rig.picker.openToggle.target);
}

TEST (GenrePicker, WheelScrollsAtOnceOrEased)
{
    PickerRig rig;
    rig.picker.percussionOn = true;
    rig.open (0, -1);
    const auto inside = rig.styleRow (2);
    rig.picker.mouseWheelMove (test::mouseAt (rig.picker, inside.x, inside.y), test::wheel (-0.1f, true));
    // A smooth wheel moves the list at once, 512 px for a full unit: 0.1 * 512 = 51.2.
    EXPECT_NEAR (rig.picker.scroll, 51.2f, 1e-3f);
    rig.picker.mouseWheelMove (test::mouseAt (rig.picker, inside.x, inside.y), test::wheel (-0.5f, false));
    // A stepped wheel moves only the target, here by three rows of 32 px. The sum, 147.2, is below
    // the 160 this column can reach, so no limit blurs the result.
    EXPECT_NEAR (rig.picker.scrollTarget, 51.2f + 96.0f, 1e-3f);
    EXPECT_NEAR (rig.picker.scroll, 51.2f, 1e-3f);
    for (int i = 0; i < 60; ++i)
        rig.picker.tick (16.0f);
    EXPECT_FLOAT_EQ (rig.picker.scroll, rig.picker.scrollTarget);
}

TEST (GenrePicker, RowsExplainThemselves)
{
    PickerRig rig;
    rig.picker.percussionOn = true;
    rig.open (0, -1);
    EXPECT_EQ (rig.picker.rowHoverText (10), "GLITCH" + fonts::captionSeparator() + "PERCUSSION");
    // Percussion rows show no tempo range.
    EXPECT_TRUE (rig.picker.rowTempoText (10).isEmpty());
    EXPECT_EQ (rig.picker.rowHoverText (0), "ANY FEEL" + fonts::captionSeparator() + "A DIFFERENT ONE EACH ROLL");
    rig.move (rig.genreRow (5));
    EXPECT_EQ (rig.lastHover(), "PERCUSSION ONLY" + fonts::captionSeparator() + "NO KICK, SNARE OR HATS");
    rig.picker.mouseExit (test::mouseAt (rig.picker, 0, 0));
    EXPECT_EQ (rig.lastHover(), "");
}
} // namespace dusker
