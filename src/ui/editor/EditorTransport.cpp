// Play as the editor's keys and the vinyl ask for it, and the one status caption every
// operation reports through.
#include "ui/editor/DuskerEditor.h"
#include "ui/chrome/HoverHelp.h"
#include "ui/chrome/TransportControls.h"
#include "ui/chrome/TransportTexts.h"

namespace dusker
{
void DuskerEditor::togglePlay()
{
    if (transportBar.refusesPlay())
    {
        showCaption (noAudioOutputCaption());
        return;
    }
    const auto refusal = transport::togglePlay (dusker, dusker.isStandalone());
    if (refusal.isNotEmpty())
        showCaption (refusal);
    repaint (regions.footer);
}

void DuskerEditor::ensurePlaying()
{
    transport::ensurePlaying (dusker, dusker.isStandalone());
}

void DuskerEditor::showCaption (const juce::String& text)
{
    captionChip.setText (text);
}

void DuskerEditor::showHoverHelp (const juce::String& text)
{
    showHoverLine (captionChip, text);
}

void DuskerEditor::setWheelGesture()
{
    tick.wheelGesture = true;
    tick.wheelGestureStartMs = juce::Time::getMillisecondCounter();
    dusker.setEditGesture (true);
}

void DuskerEditor::endWheelGesture()
{
    if (! tick.wheelGesture)
        return;
    tick.wheelGesture = false;
    dusker.setEditGesture (false);
}
} // namespace dusker
