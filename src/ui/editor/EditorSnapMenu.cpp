// The note snap menu: the grid the step grids draw, move and cut notes on, which recording then
// pulls its hits to.
#include "ui/editor/DuskerEditor.h"
#include "ui/sequencer/RecordOptions.h"

namespace dusker
{
void DuskerEditor::showSnapMenu()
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
            dusker.recorder.setRecordGrid (grid > 0.0f ? grid : 0.0f);
            repaint (regions.recordBar);
            repaint (regions.footer);
            repaint (regions.machineBand);
        };
    }
    menu.showBelow (std::move (items), getLocalArea (&sequencerPanel, sequencerPanel.gridLabelBounds()), 120);
}
} // namespace dusker
