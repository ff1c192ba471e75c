// The pattern page's keys: the bar shown, the loop length, bar pages, the selected lane's lock,
// the shown bar's copy and paste and Escape's steps; and what leaving the page closes.
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/sequencer/SequencerPage.h"

namespace dusker
{
// False means the loop has no such bar and nothing was shown.
bool SequencerPage::showBarKey (int bar)
{
    if (bar < 0 || bar >= edits_.loopBars())
        return false;
    panel.showBar (bar, true);
    return true;
}

void SequencerPage::stepLoopBars (int delta)
{
    apply (edits_.setLoopBars (edits_.loopBars() + delta, panel.getFirstBar()));
}

void SequencerPage::pageBars (int direction)
{
    const int bars = edits_.loopBars();
    const int visible = juce::jlimit (1, bars, panel.getVisibleBars());
    // Rounds up so a short last page counts: five bars shown two at a time make (5 + 2 - 1) / 2 =
    // 3 pages.
    const int pages = (bars + visible - 1) / visible;
    const int current = panel.getFirstBar() / visible;
    // Wraps both ways. C++ gives -1 % 3 = -1, so the page count is added before the second
    // remainder: going left from page 0 of 3 lands on page 2, which starts at bar 4.
    panel.showBar ((((current + direction) % pages + pages) % pages) * visible, true);
}

void SequencerPage::toggleShownLaneLock()
{
    const int lane = panel.getCurrentLane();
    auto& lanes = target_.pattern().lanes;
    if (lane < 0 || lane >= (int) lanes.size())
        return;
    auto& l = lanes[(size_t) lane];
    const bool wasLocked = l.locked;
    l.locked = ! wasLocked;
    // The flag is changed first and committed after, so the undo step holds the new state.
    // wasLocked keeps the old value for the label and caption.
    target_.commit (wasLocked ? "UNLOCK" : "LOCK");
    EditOutcome out;
    out.committed = true;
    out.refreshLanes = { lane };
    out.caption = (wasLocked ? "UNLOCKED " : "LOCKED ") + laneTitle (l);
    apply (out);
}

void SequencerPage::copyShownBar()
{
    edits_.copyBar (panel.getFirstBar());
}

void SequencerPage::pasteShownBar()
{
    apply (edits_.pasteBar (panel.getFirstBar()));
}
void SequencerPage::halveOrDoubleLoop (int direction)
{
    apply (edits_.setLoopBars (SequencerHandlers::loopBarsFor (edits_.loopBars(), direction), panel.getFirstBar()));
}

// Each press undoes one layer: slicing, then the note selection, then the lane selection. False
// means there was nothing left to close.
bool SequencerPage::escape()
{
    if (panel.isSlicing())
    {
        panel.setSlicing (false);
        return true;
    }
    if (! panel.getNoteSelection().empty())
    {
        panel.clearSelection();
        return true;
    }
    if (panel.laneSelection().explicitLane || panel.laneSelection().mask != 0)
    {
        panel.clearLaneSelection();
        return true;
    }
    return false;
}

void SequencerPage::pageLeft()
{
    if (noteEditor != nullptr)
        noteEditor->dismiss();
    panel.laneDeck().closeLanePicker();
}
} // namespace dusker
