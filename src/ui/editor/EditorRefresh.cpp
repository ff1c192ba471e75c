// What every edit path calls so the window shows the new state: the processor does not call
// the editor after an edit.
#include "ui/editor/DuskerEditor.h"
#include "ui/generator/BandLink.h"

namespace dusker
{
void DuskerEditor::refreshAfterEdit (const juce::String& label, bool rebuildDisc)
{
    // A new engine snapshot for the audio thread, then one undo step under the label.
    dusker.edit (label).commit();
    refreshAfterCommit (rebuildDisc);
}

void DuskerEditor::refreshAfterCommit (bool rebuildDisc)
{
    openTake.file.clear();
    patternPart.sequencerPageOps().rowsChanged();
    patternPart.keepFeelTarget();
    refreshMachineBand (patternPart.machineBand(), dusker);
    mixerPart.refreshMixerDeck();
    // The tick hands the disc every new undo step, which keeps it following the edits whose
    // callers pass false (a lane's nudge from the sound panel); an edit drawn here is not
    // drawn there again.
    if (rebuildDisc)
    {
        patternPart.vinylDisc().setPattern (dusker.getPattern());
        tick.vinylEdits = dusker.getEditCount();
    }
    mixerPart.refreshMixer();
    repaint (regions.content);
}

void DuskerEditor::patternChanged()
{
    patternChanged (juce::String());
}

void DuskerEditor::patternChanged (const juce::String& label)
{
    chromePart.stopMidiLearn();
    menu.dismiss(); // with it the feel panel, which points into the old lanes
    repaint();
    patternPart.sequencerPageOps().patternChanged();
    refreshAfterEdit (label, true);
}
} // namespace dusker
