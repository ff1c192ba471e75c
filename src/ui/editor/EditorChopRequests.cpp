// The workbench's answers to its chop panel: a take recorded into the sound from the chop
// panel's record key, its STOP key and its mic menu.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
void DuskerEditor::wireChopPanelRequests()
{
    auto& link = workbenchChops.link();
    link.armed = [this] { return workbench.layerRecordArmed; };
    // One key records and stops, as the workbench's own record key does.
    link.onRecord = [this] { kitRecord (false); };
    link.onStop = [this] { kitRecord (false); };
    link.onMicMenu = [this] (juce::Rectangle<int> anchor) { showKitMicMenu (anchor); };
    link.onHoverText = [this] (const juce::String& text) { showHoverHelp (text); };
    link.onCaption = [this] (const juce::String& text) { showCaption (text); };
    link.onReveal = [this] (const juce::String& soundId) { kitPage.revealSound (soundId); };
}
} // namespace dusker
