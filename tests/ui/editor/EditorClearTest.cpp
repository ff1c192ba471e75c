// The Clear key and its menu on a real processor: each row takes two presses, and clearing
// everything keeps its way back through undo.
#include "EditorRig.h"
#include "MessageLoop.h"
#include "../UiTestSupport.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{

// Presses a row of the open menu the way a user does: twice, since the first press only arms it.
void pressRow (ClearMenu& menu, int row)
{
    for (int y = 0; y < menu.getHeight(); ++y)
        if (menu.rowAt ({ menu.getWidth() / 2, y }) == row)
        {
            const auto at = test::mouseAt (menu, menu.getWidth() / 2, y + 2);
            menu.mouseDown (at);
            menu.mouseDown (at);
            return;
        }
    FAIL() << "row " << row << " not found";
}
} // namespace

TEST (EditorClear, ClearingTheStepsOrEverythingWithTheirCaptionsAndUndo)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
    const auto lanes = fieldsOf (p).pattern.lanes.size();
    ASSERT_GT (test::hitCount (fieldsOf (p).pattern), 0);

    auto& key = ed.chromeSection().clearButtonComponent();
    auto& menu = ed.chromeSection().clearMenuComponent();
    key.mouseDown (test::mouseAt (key, 5, 5));
    ASSERT_TRUE (menu.isVisible());
    EXPECT_EQ (menu.getY(), key.getBottom() + 4);
    EXPECT_FALSE (menu.enabled[1]) << "no other takes to clear";
    pressRow (menu, ClearMenu::sequencer);
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 0);
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), lanes) << "the lanes stay";
    EXPECT_EQ (ed.chromeSection().caption().getText(), "SEQUENCER CLEARED / UNDO BRINGS IT BACK");
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "CLEAR SEQUENCER");
    ASSERT_TRUE (ed.undo());
    EXPECT_GT (test::hitCount (fieldsOf (p).pattern), 0);

    key.mouseDown (test::mouseAt (key, 5, 5));
    pressRow (menu, ClearMenu::everything);
    EXPECT_TRUE (fieldsOf (p).pattern.lanes.empty());
    EXPECT_EQ (ed.chromeSection().caption().getText(), "CLEARED / UNDO RESTORES LANES AND TAKES");
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "CLEAR ALL");
    EXPECT_FALSE (menu.isVisible());
    ASSERT_TRUE (ed.undo());
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), lanes);
    EXPECT_GT (test::hitCount (fieldsOf (p).pattern), 0);
}

TEST (EditorClear, ClearingEverythingEndsAMixRunAndForgetsHeldPadsInOneUndoStep)
{
    test::EditorRig rig;
    ASSERT_TRUE (rig.ed().patternSection().rollAll());
    const auto rolled = fieldsOf (rig.p()).pattern.lanes.size();
    ASSERT_TRUE (rig.ed().keyPressed (juce::KeyPress ('z', {}, 'z')));
    EXPECT_EQ (rig.ed().heldPadKeyMask(), 1u);
    ASSERT_TRUE (rig.p().startAutoMix (-1, 0.7f));
    const auto steps = fieldsOf (rig.p()).undoHistory.undoCount();

    rig.ed().chromeSection().clearMenuComponent().onClear (ClearMenu::everything);
    EXPECT_EQ (rig.ed().heldPadKeyMask(), 0u);
    EXPECT_TRUE (fieldsOf (rig.p()).pattern.lanes.empty());
    // The cancelled run stops without a mix for the cleared loop.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&rig] { return ! rig.p().autoMixRunning(); }, 5000));
    rig.p().pollAutoMix();
    EXPECT_EQ (rig.p().currentAutoMixResult(), nullptr);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 1);
    ASSERT_TRUE (rig.ed().undo());
    EXPECT_EQ (fieldsOf (rig.p()).pattern.lanes.size(), rolled);
}

// The rows are on only for what there is to clear, in an empty loop, a one-take and a many-take
// session; an armed row whose work went away is disarmed, and an empty loop cannot be
// "cleared" into a caption or an undo step.
TEST (EditorClear, TheRowsOfferOnlyWhatThereIsToClear)
{
    struct Case
    {
        const char* name;
        bool hits;
        int takes;
        std::array<bool, 3> rows;
    };
    for (const auto& c : { Case { "an empty loop, one take", false, 1, { false, false, true } },
                           Case { "a loop with hits, one take", true, 1, { true, false, true } },
                           Case { "an empty loop, three takes", false, 3, { false, true, true } } })
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& p = rig.p();
        auto& ed = rig.ed();
        ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
        if (! c.hits)
        {
            for (auto& lane : fieldsOf (p).pattern.lanes)
                for (auto& step : lane.steps)
                    step.clear();
            p.patternChanged();
        }
        fieldsOf (p).takes.resize ((size_t) c.takes);
        auto& key = ed.chromeSection().clearButtonComponent();
        auto& menu = ed.chromeSection().clearMenuComponent();
        key.mouseDown (test::mouseAt (key, 5, 5));
        ASSERT_TRUE (menu.isVisible());
        EXPECT_EQ (menu.enabled, c.rows);

        if (! c.hits)
        {
            const auto steps = fieldsOf (p).undoHistory.undoCount();
            ed.chromeSection().showCaption ({});
            menu.onClear (ClearMenu::sequencer);
            EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps) << "nothing to undo";
            EXPECT_TRUE (ed.chromeSection().caption().getText().isEmpty()) << "no success for nothing";
        }
    }

    // An armed takes row goes off once the other takes are gone.
    test::EditorRig rig;
    ASSERT_TRUE (rig.ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
    fieldsOf (rig.p()).takes.resize (2);
    auto& key = rig.ed().chromeSection().clearButtonComponent();
    auto& menu = rig.ed().chromeSection().clearMenuComponent();
    key.mouseDown (test::mouseAt (key, 5, 5));
    for (int y = 0; y < menu.getHeight() && menu.armedRow < 0; ++y)
        if (menu.rowAt ({ menu.getWidth() / 2, y }) == ClearMenu::takes)
            menu.mouseDown (test::mouseAt (menu, menu.getWidth() / 2, y + 2));
    ASSERT_EQ (menu.armedRow, (int) ClearMenu::takes);
    fieldsOf (rig.p()).takes.resize (1);
    key.mouseEnter (test::mouseAt (key, 5, 5));
    EXPECT_FALSE (menu.enabled[ClearMenu::takes]);
    EXPECT_EQ (menu.armedRow, -1);
}

// Clearing the steps refreshes the window as a new session does: the settings panel closes.
TEST (EditorClear, ClearingTheStepsRefreshesTheWindowAsANewSession)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
    ed.setPanel (editor::Panel::settings);
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::settings);
    auto& key = ed.chromeSection().clearButtonComponent();
    key.mouseDown (test::mouseAt (key, 5, 5));
    pressRow (ed.chromeSection().clearMenuComponent(), ClearMenu::sequencer);
    EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), 0);
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "SEQUENCER CLEARED / UNDO BRINGS IT BACK");
}
