// Play as the editor's keys and the vinyl ask for it, and the one status caption every
// operation reports through.
#include "processor/DuskerProcessor.h"
#include "ui/editor/chrome/ChromeSection.h"
#include "ui/chrome/HoverHelp.h"
#include "ui/chrome/TransportControls.h"
#include "ui/chrome/TransportTexts.h"

namespace dusker::editor
{
void ChromeSection::togglePlay()
{
    // An output refusal is reported before the processor is asked to do anything, so the transport
    // stays as it was.
    if (transportBar.refusesPlay())
    {
        showCaption (noAudioOutputCaption());
        return;
    }
    const auto refusal = transport::togglePlay (dusker, dusker.isStandalone());
    if (refusal.isNotEmpty())
        showCaption (refusal);
    // Reached after a refusal from transport::togglePlay too, so the footer is redrawn in both
    // cases.
    shell.window().repaint (shell.layoutRegions().footer);
}

void ChromeSection::ensurePlaying()
{
    transport::ensurePlaying (dusker, dusker.isStandalone());
}

void ChromeSection::showCaption (const juce::String& text)
{
    captionChip.setText (text);
}

void ChromeSection::showHoverHelp (const juce::String& text)
{
    showHoverLine (captionChip, text);
}

// A repeated call restarts the gesture's clock. The tick flag and the processor's edit gesture are
// raised together and must be lowered together by endWheelGesture.
void ChromeSection::setWheelGesture()
{
    auto& tick = shell.tickState();
    tick.wheelGesture = true;
    tick.wheelGestureStartMs = juce::Time::getMillisecondCounter();
    dusker.setEditGesture (true);
}

void ChromeSection::endWheelGesture()
{
    auto& tick = shell.tickState();
    // Without a wheel gesture nothing is sent, so an edit gesture begun elsewhere is not ended
    // here.
    if (! tick.wheelGesture)
        return;
    tick.wheelGesture = false;
    dusker.setEditGesture (false);
}
} // namespace dusker::editor
