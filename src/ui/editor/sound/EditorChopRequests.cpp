// The workbench's answers to its chop panel: a take recorded into the sound from the chop
// panel's record key, its STOP key and its mic menu.
#include "ui/editor/sound/SoundSection.h"

namespace dusker
{
void editor::SoundSection::wireChopPanelRequests()
{
    auto& link = workbenchChops.link();
    link.armed = [this] { return shell.layerRecordArmed(); };
    // One key records and stops, as the workbench's own record key does.
    link.onRecord = [this] { shell.kitRecord (false); };
    link.onStop = [this] { shell.kitRecord (false); };
    link.onMicMenu = [this] (juce::Rectangle<int> anchor) { shell.showKitMicMenu (anchor); };
    link.onHoverText = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    link.onCaption = [this] (const juce::String& text) { shell.showCaption (text); };
    link.onReveal = [this] (const juce::String& soundId) { shell.revealKitSound (soundId); };
}
} // namespace dusker
