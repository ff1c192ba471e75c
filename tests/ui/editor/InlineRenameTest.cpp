/*
 * Drives one inline rename field the way a user would: it opens over an anchor, takes Return or
 * Escape, and hands the accepted text to a callback. The fixture records each accepted name with a
 * tag, so a test can tell which opening produced it. Placement is checked directly through the
 * static geometry functions, then once through an opened field.
 */
#include <gtest/gtest.h>
#include "MessageLoop.h"
#include "../UiTestSupport.h"
#include "ui/editor/chrome/InlineRename.h"
#include "ui/editor/shell/ComponentWindow.h"

using namespace dusker;

namespace
{
struct InlineRenameTest : ::testing::Test
{
    // Declared before the window because the window is constructed from it; members are destroyed
    // in reverse order, so the page outlives both window and field.
    test::Page editor;
    editor::ComponentWindow window { editor };
    InlineRename rename;
    juce::StringArray named;

    void SetUp() override { editor.setBounds (0, 0, 1100, 668); }
    void open (juce::Rectangle<int> anchor, const juce::String& text, const juce::String& tag = "lane", editor::Panel panel = editor::Panel::none,
               juce::Rectangle<int> takes = {})
    {
        rename.nameInline (window, anchor, text, [this, tag] (juce::String s) { named.add (tag + ":" + s); }, panel, takes);
    }
    // The field answers Return and Escape through posted messages: run them.
    void key (int code)
    {
        rename.getField().keyPressed (juce::KeyPress (code));
        // Posted after the key press, this marker runs behind whatever the key queued, so once it
        // is set the field has answered. The flag is shared so that a marker running after a
        // timed-out wait still has valid memory to write to.
        auto done = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([done] { *done = true; });
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([done] { return *done; }));
    }
};
} // namespace

TEST_F (InlineRenameTest, ReturnCommitsTrimmedTextAndBlankTextStaysOpen)
{
    open ({ 100, 200, 80, 20 }, "KICK");
    auto& field = rename.getField();
    EXPECT_TRUE (field.isVisible());
    EXPECT_EQ (field.getParentComponent(), &editor);
    EXPECT_EQ (field.getText(), "KICK");
    EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, 4)); // all selected
    EXPECT_EQ (field.getBounds(), juce::Rectangle<int> (100, 200, 280, 28));

    field.setText ("   ", false);
    key (juce::KeyPress::returnKey);
    EXPECT_TRUE (field.isVisible());
    EXPECT_TRUE (rename.isPending());
    EXPECT_TRUE (named.isEmpty());

    field.setText ("  BIG KICK  ", false);
    key (juce::KeyPress::returnKey);
    EXPECT_FALSE (field.isVisible());
    EXPECT_FALSE (rename.isPending());
    EXPECT_EQ (named, juce::StringArray ({ "lane:BIG KICK" }));
}

TEST_F (InlineRenameTest, EscapeCancelsAndReopeningDropsTheEarlierName)
{
    open ({ 10, 10, 50, 20 }, "CRATE");
    key (juce::KeyPress::escapeKey);
    EXPECT_FALSE (rename.getField().isVisible());
    EXPECT_FALSE (rename.isPending());

    open ({ 10, 10, 50, 20 }, "NEW COLLECTION", "collection");
    // Opened while "collection" is still pending. The exact list below shows that neither the
    // cancelled name nor the replaced one reaches its callback.
    open ({ 10, 60, 50, 20 }, "SNARE", "lane");
    key (juce::KeyPress::returnKey);
    EXPECT_EQ (named, juce::StringArray ({ "lane:SNARE" }));

    // The callback runs after the field closed, so it may open it again.
    rename.nameInline (window, { 0, 0, 10, 10 }, "A", [this] (juce::String) {
        EXPECT_FALSE (rename.isPending());
        open ({ 0, 0, 10, 10 }, "B", "again");
    });
    // Accepts "A", whose callback opens "B"; the field must still be showing afterwards, so
    // closing may not undo the reopening.
    key (juce::KeyPress::returnKey);
    EXPECT_TRUE (rename.getField().isVisible());
    EXPECT_TRUE (rename.isPending());
}

TEST_F (InlineRenameTest, PlacementAndFocusLoss)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> anchor, area, expected;
    };
    const juce::Rectangle<int> whole { 0, 0, 1100, 668 };
    // The field is 280 by 28 and is pushed back inside the area: at x 1000 it would end at 1280,
    // so it moves to 1100 - 280 = 820. An area too small for it becomes the field's bounds.
    const Case cases[] = {
        { "near the right edge", { 1000, 100, 40, 20 }, whole, { 820, 100, 280, 28 } },
        { "above the top", { 50, -30, 40, 20 }, whole, { 50, 0, 280, 28 } },
        { "below the bottom", { 50, 700, 40, 20 }, whole, { 50, 640, 280, 28 } },
        { "left of the area", { -20, 10, 40, 20 }, whole, { 0, 10, 280, 28 } },
        { "an area narrower than the field", { 500, 10, 40, 20 }, { 100, 0, 200, 20 }, { 100, 0, 200, 20 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (InlineRename::fieldBounds (c.anchor, c.area), c.expected);
    }
    // The open panel's rectangle loses 12 pixels on each side: 700 + 12 = 712 and 380 - 24 = 356.
    const juce::Rectangle<int> takes { 700, 100, 380, 400 };
    EXPECT_EQ (InlineRename::stayWithin (whole, editor::Panel::savedTakes, takes),
               juce::Rectangle<int> (712, 112, 356, 376));
    EXPECT_EQ (InlineRename::stayWithin (whole, editor::Panel::soundBrowser, takes), whole);
    // A 10 pixel panel is narrower than the two margins, so the width stops at zero.
    EXPECT_EQ (InlineRename::stayWithin (whole, editor::Panel::savedTakes, { 0, 0, 10, 10 }).getWidth(), 0);

    open ({ 10, 10, 50, 20 }, "TAKE 2", "take", editor::Panel::savedTakes, takes);
    EXPECT_EQ (rename.getField().getPosition(), juce::Point<int> (712, 112));
    // With a browser open, the focus going elsewhere cancels; on the sequencer page it does not.
    ASSERT_TRUE (rename.getField().onFocusLost);
    rename.getField().onFocusLost();
    EXPECT_FALSE (rename.isPending());
    // Reuses the same field without a panel, so the handler set by the previous opening must have
    // been cleared.
    open ({ 10, 10, 50, 20 }, "KICK");
    EXPECT_FALSE (rename.getField().onFocusLost);
}
