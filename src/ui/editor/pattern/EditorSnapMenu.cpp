// The note snap menu: the grid the step grids draw, move and cut notes on, which recording then
// pulls its hits to.
#include "ui/editor/pattern/PatternSection.h"
#include "ui/sequencer/RecordOptions.h"

namespace dusker::editor
{
void PatternSection::showSnapMenu()
{
    auto items = recordoptions::snapMenu (dusker, sequencerPanel, padsView);
    // The grid items come first; each also becomes the grid recorded hits are pulled to.
    for (auto& item : items)
    {
        if (item.isSubmenuRow() || ! item.action)
            continue;
        item.action = [this, pick = item.action] {
            pick();
            const float grid = sequencerPanel.getGrid();
            dusker.getRecorder().setRecordGrid (grid > 0.0f ? grid : 0.0f);
            shell.window().repaint (shell.layoutRegions().recordBar);
            shell.window().repaint (shell.layoutRegions().footer);
            shell.window().repaint (shell.layoutRegions().machineBand);
        };
    }
    shell.overlays().inkMenu().showBelow (std::move (items), shell.window().getLocalArea (&sequencerPanel, sequencerPanel.gridLabelBounds()), 120);
}
} // namespace dusker::editor
