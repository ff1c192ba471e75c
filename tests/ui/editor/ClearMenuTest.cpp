/*
 * Drives the clear menu and its key by calling their mouse and timer handlers directly, so no test
 * waits for a real delay. The fixture opens the menu under an anchor on a plain page and records
 * the rows it clears and the hints it gives. A first press arms a row, and a second press on that
 * row closes the menu and then reports the clear. One timer serves both a pending open and a
 * delayed close, so the tests check which of the two a callback carries out.
 */
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "ui/editor/chrome/ClearMenu.h"
#include "ui/toolkit/Palette.h"

using namespace dusker;

namespace
{
struct ClearMenuTest : ::testing::Test
{
    test::Page page;
    ClearMenu menu;
    std::vector<int> cleared;
    juce::StringArray hints;

    void SetUp() override
    {
        page.setBounds (0, 0, 400, 300);
        // addChildComponent leaves the menu hidden, so its visibility in the tests comes from
        // openBelow.
        page.addChildComponent (menu);
        menu.onClear = [this] (ClearMenu::What w) {
            EXPECT_FALSE (menu.isVisible()); // closed before the clear runs
            cleared.push_back ((int) w);
        };
        menu.onHint = [this] (juce::String s) { hints.add (s); };
        menu.openBelow ({ 100, 10, 70, 26 });
    }
    // The middle of a row: rows are 32 high and start at y 5, so row 1 gives 5 + 32 + 16 = 53.
    static juce::Point<int> row (int i) { return { 30, 5 + 32 * i + 16 }; }
    void press (int i) { menu.mouseDown (test::mouseAt (menu, row (i).x, row (i).y)); }
    void move (juce::Point<int> p) { menu.mouseMove (test::mouseAt (menu, p.x, p.y)); }
};
} // namespace

TEST_F (ClearMenuTest, OpensDisarmedBelowTheAnchor)
{
    EXPECT_TRUE (menu.isVisible());
    // The anchor ends at 10 + 26 = 36, and a gap of 4 puts the menu at 40.
    EXPECT_EQ (menu.getY(), 40);
    EXPECT_EQ (menu.getX(), 100);
    // Three rows take 5 + 3 * 32 = 101, which leaves 8 below the last one.
    EXPECT_EQ (menu.getHeight(), 109);
    EXPECT_EQ (menu.armedRow, -1);
    struct Case
    {
        juce::Point<int> p;
        int row;
    };
    const int w = menu.getWidth();
    // These points sit on the edges: row 0 covers y 5 to 36, row 1 starts at 37 and row 2 ends at
    // 100. The left edge at x 0 still counts as a row, while a point 3 short of the full width
    // does not.
    for (const auto& c : { Case { { 0, 5 }, 0 }, Case { { 10, 36 }, 0 }, Case { { 10, 37 }, 1 }, Case { { 10, 100 }, 2 },
                           Case { { 10, 101 }, -1 }, Case { { 10, 4 }, -1 }, Case { { w - 3, 50 }, -1 },
                           Case { { -1, 50 }, -1 } })
        EXPECT_EQ (menu.rowAt (c.p), c.row) << c.p.toString();
}

TEST_F (ClearMenuTest, TwoPressesOnTheSameRowClear)
{
    press (0);
    EXPECT_EQ (menu.armedRow, 0);
    EXPECT_EQ (hints.strings.getLast(), "PRESS AGAIN TO CLEAR SEQUENCER");
    EXPECT_TRUE (cleared.empty());
    press (2); // the arm moves
    EXPECT_EQ (menu.armedRow, 2);
    EXPECT_TRUE (cleared.empty());
    press (2);
    // One entry also shows that the two earlier presses, on rows 0 and 2, cleared nothing.
    EXPECT_EQ (cleared, std::vector<int> { ClearMenu::everything });
    EXPECT_FALSE (menu.isVisible());
    EXPECT_EQ (menu.armedRow, -1);
}

TEST_F (ClearMenuTest, DisabledRowsAndLeavingDisarm)
{
    menu.enabled[1] = false;
    press (0);
    press (1); // nothing, the arm stays
    EXPECT_EQ (menu.armedRow, 0);
    // A disabled row gives its own hint while row 0 stays armed, and going back to row 0 brings
    // the armed hint again.
    move (row (1));
    EXPECT_EQ (hints.strings.getLast(), "NOTHING TO CLEAR");
    move (row (0));
    EXPECT_EQ (hints.strings.getLast(), "PRESS AGAIN TO CLEAR SEQUENCER");
    // y 104 is inside the menu but past the last row, so the hint is emptied.
    move ({ 30, 104 });
    EXPECT_EQ (hints.strings.getLast(), "");

    // Leaving disarms and starts the close; coming back in time keeps the menu open.
    menu.mouseExit (test::mouseAt (menu, 500, 500));
    EXPECT_EQ (menu.armedRow, -1);
    EXPECT_TRUE (menu.isTimerPending());
    menu.mouseEnter (test::mouseAt (menu, row (0).x, row (0).y));
    EXPECT_FALSE (menu.isTimerPending());
    EXPECT_TRUE (menu.isVisible());
    press (0);
    EXPECT_TRUE (cleared.empty()); // armed again, not cleared
    // Left for good: the timer closes it.
    menu.mouseExit (test::mouseAt (menu, 500, 500));
    menu.timerCallback();
    EXPECT_FALSE (menu.isVisible());
}

TEST_F (ClearMenuTest, TheTimerRunsAPendingOpenOnceAndEmptyCallbacksAreSkipped)
{
    menu.close();
    int opens = 0;
    // With an open pending, the timer callback runs it instead of closing the menu, then drops it
    // so that a later callback can't open the menu again.
    menu.pendingOpen = [&] { ++opens; menu.openBelow ({ 100, 10, 70, 26 }); };
    menu.startTimerMs (130);
    menu.timerCallback();
    EXPECT_EQ (opens, 1);
    EXPECT_TRUE (menu.isVisible());
    EXPECT_FALSE (menu.pendingOpen);

    menu.onClear = nullptr;
    menu.onHint = nullptr;
    // The second press still closes the menu when there is no callback to tell.
    press (1);
    press (1);
    move (row (2));
    EXPECT_FALSE (menu.isVisible());
}

TEST_F (ClearMenuTest, PaintsTheArmedRowRed)
{
    press (1);
    const auto img = test::snapshot (menu);
    // y 41 lies in row 1, near its top left and away from the middle; the same spot in row 0 must
    // be far from red.
    EXPECT_TRUE (test::near (img.getPixelAt (8, 5 + 32 + 4), palette::red, 4));
    EXPECT_FALSE (test::near (img.getPixelAt (8, 5 + 4), palette::red, 40));

    ClearButton key;
    bool open = false;
    int clicks = 0, enters = 0, leaves = 0;
    key.isMenuOpen = [&] { return open; };
    key.onClick = [&] { ++clicks; };
    key.onEnter = [&] { ++enters; };
    key.onLeave = [&] { ++leaves; };
    key.setBounds (0, 0, 70, 26);
    key.mouseEnter (test::mouseAt (key, 5, 5));
    EXPECT_TRUE (key.isHovered());
    key.mouseDown (test::mouseAt (key, 5, 5));
    key.mouseExit (test::mouseAt (key, 90, 5));
    EXPECT_FALSE (key.isHovered());
    EXPECT_EQ (clicks + enters + leaves, 3);
    // The pointer has left the key, so only the answer of isMenuOpen differs between the two
    // snapshots.
    const auto closed = test::snapshot (key).getPixelAt (3, 20).getAlpha();
    open = true;
    const auto opened = test::snapshot (key).getPixelAt (3, 20).getAlpha();
    EXPECT_GT (opened, closed);
}
