// The pattern page's keys in the running window: one row per key, each pressed on the real
// editor and checked against the loop, the panel and what the window marks for painting.
#include "EditorRig.h"
#include "MarkedRegions.h"
#include "../UiTestSupport.h"
#include "ui/sequencer/PatternUtilities.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using K = juce::KeyPress;

namespace
{
// Builds key presses and hands them straight to the editor's keyPressed, so no keyboard focus or
// native event is involved. The return value matters as much as the effect: true means the editor
// took the key, false leaves it for the host. The long test sends its rows through one rig in
// order, and each row starts from the loop, view and clipboard the earlier ones left. The two
// shorter tests use their own rigs for keys that must be refused and for the row layout after a
// shrink.
K typed (int code, juce::juce_wchar c, juce::ModifierKeys mods = {})
{
    return K (code, mods, c);
}

// Gives an empty string when there is no undo step yet, so a label check fails on the mismatch
// instead of reading through null.
juce::String newestLabel (DuskerProcessor& p)
{
    return fieldsOf (p).undoHistory.newest() != nullptr ? fieldsOf (p).undoHistory.newest()->label : juce::String();
}
} // namespace

TEST (PatternKeys, EveryKeyOfThePatternPageActsInTheRunningWindow)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    // JUCE drops repaints of a hidden component before they reach its cached image, so the marks
    // need a visible editor.
    ed.setVisible (true);
    // The component takes ownership of the cached image. The raw pointer is kept only for reading
    // and stays valid while the editor holds it.
    auto* marks = new test::MarkedRegions();
    ed.setCachedComponentImage (marks);
    auto& panel = ed.patternSection().sequencerPanelComponent();
    ASSERT_EQ (ed.pageNow(), editor::Page::pattern);
    ASSERT_FALSE (ed.patternSection().isPadsView());
    // The rows below count up from a single bar, so another starting length would upset their
    // numbers.
    ASSERT_EQ (fieldsOf (p).pattern.bars, 1);

    // An empty before is skipped, but check is called without a test, so a row with nothing to
    // verify still needs an empty lambda.
    struct Case
    {
        const char* name;
        K key;
        std::function<void()> before;
        std::function<void()> check;
    };
    // The commandModifier is Ctrl on Windows and Linux and Command on macOS, so the rows named
    // Ctrl follow the platform.
    const auto shift = juce::ModifierKeys::shiftModifier, ctrl = juce::ModifierKeys::commandModifier;
    // The order of the rows is part of the test. The growing keys take the loop from 1 to 4 bars,
    // and the paging and paste rows need those four bars. Moving, adding or removing a row can
    // change what later ones expect.
    const Case cases[] = {
        { "+ grows the loop", typed ('+', '+', shift), {}, [&] {
              EXPECT_EQ (fieldsOf (p).pattern.bars, 2);
              EXPECT_EQ (newestLabel (p), "GROW TO 2 BARS");
              EXPECT_EQ (panel.getFirstBar(), 1) << "the new bar is shown";
          } },
        { "= grows it too", typed ('=', '='), {}, [&] { EXPECT_EQ (fieldsOf (p).pattern.bars, 3); } },
        { "= once more", typed ('=', '='), {}, [&] { EXPECT_EQ (fieldsOf (p).pattern.bars, 4); } },
        { "= stops at four bars", typed ('=', '='), {}, [&] { EXPECT_EQ (fieldsOf (p).pattern.bars, 4); } },
        { "1 shows the first bar", typed ('1', '1'), {}, [&] { EXPECT_EQ (panel.getFirstBar(), 0); } },
        { "3 shows the third bar", typed ('3', '3'), {}, [&] { EXPECT_EQ (panel.getFirstBar(), 2); } },
        { "4 shows the fourth bar", typed ('4', '4'), {}, [&] { EXPECT_EQ (panel.getFirstBar(), 3); } },
        { "2 shows the second bar", typed ('2', '2'), {}, [&] { EXPECT_EQ (panel.getFirstBar(), 1); } },
        { "Right pages on", typed (K::rightKey, 0), {}, [&] { EXPECT_EQ (panel.getFirstBar(), 2); } },
        { "Left pages back", typed (K::leftKey, 0), {}, [&] { EXPECT_EQ (panel.getFirstBar(), 1); } },
        { "Left wraps to the last page", typed (K::leftKey, 0), [&] { panel.showBar (0, false); },
          [&] { EXPECT_EQ (panel.getFirstBar(), 3); } },
        { "Right wraps to the first page", typed (K::rightKey, 0), {}, [&] { EXPECT_EQ (panel.getFirstBar(), 0); } },
        { "Right pages by two with two bars shown", typed (K::rightKey, 0), [&] { panel.setVisibleBars (2); },
          [&] {
              EXPECT_EQ (panel.getFirstBar(), 2);
              // Goes back to the one-bar view, which the later rows expect when they name a single
              // shown bar.
              panel.setVisibleBars (1);
          } },
        { "Ctrl+C copies the shown bar", typed ('C', 'c', ctrl),
          [&] {
              panel.showBar (0, false);
              fieldsOf (p).pattern.lanes[0].steps[2].push_back (Hit {});
              p.patternChanged();
          },
          [&] { EXPECT_TRUE (fieldsOf (p).pattern.lanes[0].steps[34].empty()) << "copying changes nothing"; } },
        { "Ctrl+V pastes it into the shown bar", typed ('V', 'v', ctrl), [&] { panel.showBar (2, false); },
          [&] {
              // A bar is 16 steps, so the hit at step 2 of bar 1 lands at 2 + 2 * 16 = 34 in bar
              // 3.
              EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[34].size(), 1u);
              EXPECT_EQ (newestLabel (p), "PASTE BAR 1 INTO BAR 3");
          } },
        // X11 gives the control character as the text: Ctrl+C is 0x03, Ctrl+V 0x16.
        { "Ctrl+C as X11 gives it", typed ('c', 0x03, ctrl), [&] { panel.showBar (2, false); }, [] {} },
        { "Ctrl+V as X11 gives it", typed ('v', 0x16, ctrl), [&] { panel.showBar (3, false); },
          [&] {
              // The same hit now lands at 2 + 3 * 16 = 50.
              EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[50].size(), 1u);
              // The label also proves the copy in the row before, which checks nothing itself: had
              // that key been missed, the clipboard would still hold bar 1 and the label would
              // name it.
              EXPECT_EQ (newestLabel (p), "PASTE BAR 3 INTO BAR 4");
          } },
        { "L locks the current lane", typed ('L', 'l'), [&] { panel.setSelectedLane (1); },
          [&] {
              EXPECT_TRUE (fieldsOf (p).pattern.lanes[1].locked);
              // Lane 0 must stay unlocked, which shows that the key follows the panel's selection
              // and not the first lane.
              EXPECT_FALSE (fieldsOf (p).pattern.lanes[0].locked);
              EXPECT_EQ (newestLabel (p), "LOCK");
              EXPECT_EQ (ed.chromeSection().caption().getText(), "LOCKED " + laneTitle (fieldsOf (p).pattern.lanes[1]));
          } },
        { "L again unlocks it", typed ('L', 'l'), {}, [&] {
              EXPECT_FALSE (fieldsOf (p).pattern.lanes[1].locked);
              EXPECT_EQ (newestLabel (p), "UNLOCK");
              EXPECT_EQ (ed.chromeSection().caption().getText(), "UNLOCKED " + laneTitle (fieldsOf (p).pattern.lanes[1]));
          } },
        { "- shrinks the loop", typed ('-', '-'), [&] { panel.showBar (2, false); }, [&] {
              EXPECT_EQ (fieldsOf (p).pattern.bars, 3);
              EXPECT_EQ (newestLabel (p), "SHRINK TO 3 BARS");
              EXPECT_EQ (panel.getFirstBar(), 2) << "the shown bar is kept while it exists";
          } },
        { "_ shrinks it too", typed ('-', '_', shift), {}, [&] {
              EXPECT_EQ (fieldsOf (p).pattern.bars, 2);
              // The view stood on index 2, which is gone once two bars remain, so it falls back to
              // the last bar, index 1.
              EXPECT_EQ (panel.getFirstBar(), 1);
          } },
        { "Shift+T shows note repeat at once", typed ('T', 'T', shift), {}, [&] {
              EXPECT_TRUE (fieldsOf (p).padInput.noteRepeat());
              // No tick runs between the key and this check, so the key press itself has to mark
              // the strip.
              EXPECT_TRUE (marks->covers (ed.patternSection().recordBarRects().recordBar)) << "the strip is repainted";
          } },
        { "Shift+T again turns it off", typed ('T', 'T', shift), {}, [&] {
              EXPECT_FALSE (fieldsOf (p).padInput.noteRepeat());
              EXPECT_TRUE (marks->covers (ed.patternSection().recordBarRects().recordBar));
          } },
        { "Shift+O records on the note grid", typed ('O', 'O', shift), [&] { panel.setGrid (2.0f); }, [&] {
              EXPECT_TRUE (fieldsOf (p).recorder.isRecording());
              // The grid was set to 2 on the panel just before the key, so recording must take its
              // grid from there. The next row needs recording to be still on.
              EXPECT_FLOAT_EQ (fieldsOf (p).recorder.recordGrid(), 2.0f);
          } },
        { "Shift+O stops recording", typed ('O', 'O', shift), {}, [&] { EXPECT_FALSE (fieldsOf (p).recorder.isRecording()); } },
    };
    // With an empty strip the repaint checks would be asking about no area at all.
    ASSERT_FALSE (ed.patternSection().recordBarRects().recordBar.isEmpty());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        if (c.before)
            c.before();
        // Clearing comes after before, whose own changes may mark regions, so what is found later
        // was marked by the key.
        marks->clear();
        // The key counts as taken even when it changes nothing, as with = at four bars.
        EXPECT_TRUE (ed.keyPressed (c.key));
        c.check();
    }
}

TEST (PatternKeys, BarKeysPastTheLoopAndOffThePatternPageGoToTheHost)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ASSERT_EQ (fieldsOf (p).pattern.bars, 1);
    // The same key is taken in the long test, where the loop is long enough, so the refusal
    // depends on the loop's length and not on the key.
    EXPECT_FALSE (ed.keyPressed (typed ('2', '2'))) << "the loop has one bar";
    ed.setPage (editor::Page::mixer);
    for (const auto& key : { typed ('=', '='), typed ('L', 'l'), typed (K::rightKey, 0) })
        EXPECT_FALSE (ed.keyPressed (key));
    // A key can be refused and still have acted, so the loop length and the lock are checked apart
    // from the return value.
    EXPECT_EQ (fieldsOf (p).pattern.bars, 1);
    EXPECT_FALSE (fieldsOf (p).pattern.lanes[0].locked);
}

TEST (PatternKeys, ShrinkingUnderTheTwoBarViewLaysTheRowsOutAsTheRuler)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    auto& panel = ed.patternSection().sequencerPanelComponent();
    ASSERT_TRUE (ed.keyPressed (typed ('=', '=')));
    panel.setVisibleBars (2);
    // Two bars of 16 steps are shown, which sets up the wide layout that the shrink has to undo.
    ASSERT_EQ (panel.gridOf (0)->getShownSteps(), 32);
    ASSERT_TRUE (ed.keyPressed (typed ('-', '-')));
    ASSERT_EQ (fieldsOf (p).pattern.bars, 1);
    // The view was set to two bars and nobody sets it back here, so the shrink itself must bring
    // it down to one.
    ASSERT_EQ (panel.visibleBarCount(), 1);
    // Each row has its own grid, so one left at 32 steps would no longer line up with the others.
    for (int lane = 0; lane < panel.rowCount(); ++lane)
        EXPECT_EQ (panel.gridOf (lane)->getShownSteps(), 16) << "lane " << lane;

    // A click halfway along the row is beat 3 of the one bar the ruler shows.
    auto* g = panel.gridOf (0);
    // Steps count from 0, so 8.4 step widths falls inside step 8, clear of its left edge. With 16
    // steps that is 8.4 / 16, about 0.53 of the row, and step 8 opens the third group of four.
    const juce::Point<int> beat3 { juce::roundToInt (8.4f * g->stepWidth()), g->getHeight() - 3 };
    g->mouseDown (test::mouseAt (*g, beat3.x, beat3.y));
    g->mouseUp (test::mouseAt (*g, beat3.x, beat3.y));
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[8].size(), 1u);
    // A total of one shows that the click added its hit at step 8 and nowhere else.
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 1);
}
