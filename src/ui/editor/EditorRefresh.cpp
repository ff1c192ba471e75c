// What every edit path calls so the window shows the new state: the processor does not call
// the editor after an edit.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
void DuskerEditor::refreshAfterEdit (bool)
{
    loadedTakeFile.clear();
    // A new engine snapshot for the audio thread, then one undo step with the pending label.
    dusker.patternChanged();
    sequencerPage.rowsChanged();
    keepFeelTarget();
    refreshBand();
    refreshMixer();
    repaint (regions.content);
}

void DuskerEditor::patternChanged()
{
    stopMidiLearn();
    menu.dismiss(); // with it the feel panel, which points into the old lanes
    repaint();
    sequencerPage.patternChanged();
    refreshAfterEdit (true);
}
} // namespace dusker
