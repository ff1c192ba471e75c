// The workbench's answers to its chop panel: a take recorded into the sound from the chop
// panel's record key, its STOP key and its mic menu.
#include "ui/editor/sound/SoundSection.h"

namespace dusker
{
void editor::SoundSection::wireChopPanelRequests()
{
    auto& link = workbenchChops.link();
    link.armed = [this] { return shell.workbench().layerRecordArmed(); };
    // One key records and stops, as the workbench's own record key does.
    link.onRecord = [this] { shell.workbench().kitRecord (false); };
    link.onStop = [this] { shell.workbench().kitRecord (false); };
    link.onMicMenu = [this] (juce::Rectangle<int> anchor) { shell.workbench().showKitMicMenu (anchor); };
    link.onHoverText = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    link.onCaption = [this] (const juce::String& text) { shell.showCaption (text); };
    link.onReveal = [this] (const juce::String& soundId) { shell.workbench().revealKitSound (soundId); };
}

int editor::SoundSection::focusedWorkbenchChop()
{
    return workbenchChops.panel().focused();
}

void editor::SoundSection::hearWorkbenchChop (int chop)
{
    workbenchChops.link().hear (chop);
}

bool editor::SoundSection::chopStripCovers (juce::Rectangle<int> area)
{
    auto& chops = breaks.strip();
    return breaks.isChopStripOpen() && chops.isVisible() && chops.openness() >= 1.0f && chops.getBounds().contains (area);
}
} // namespace dusker
