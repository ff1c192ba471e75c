// What every edit path calls so the window shows the new state: the processor does not call
// the editor after an edit.
#include "ui/editor/DuskerEditor.h"
#include "ui/generator/BandLink.h"

namespace dusker
{
void DuskerEditor::refreshAfterEdit (bool rebuildDisc)
{
    openTake.file.clear();
    // A new engine snapshot for the audio thread, then one undo step with the pending label.
    dusker.patternChanged();
    patternPart.sequencerPageOps().rowsChanged();
    patternPart.keepFeelTarget();
    refreshMachineBand (patternPart.machineBand(), dusker);
    mixerPart.refreshMixerDeck();
    // The tick hands the disc every new undo step, which keeps it following the edits whose
    // callers pass false (a lane's nudge from the sound panel); an edit drawn here is not
    // drawn there again.
    if (rebuildDisc)
    {
        patternPart.vinylDisc().setPattern (dusker.pattern);
        tick.vinylEdits = dusker.editCount;
    }
    mixerPart.refreshMixer();
    repaint (regions.content);
}

void DuskerEditor::patternChanged()
{
    chromePart.stopMidiLearn();
    menu.dismiss(); // with it the feel panel, which points into the old lanes
    repaint();
    patternPart.sequencerPageOps().patternChanged();
    refreshAfterEdit (true);
}
} // namespace dusker
