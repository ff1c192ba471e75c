// Transport, tempo and master level as the editor's controls ask for them, and the one status
// caption every operation reports through.
#include "ui/editor/DuskerEditor.h"
#include "processor/ParameterLayout.h"
#include "ui/editor/HoverHelp.h"

namespace dusker
{
namespace
{
void setParameterValue (juce::AudioProcessorValueTreeState& parameters, const char* id, float value)
{
    if (auto* p = parameters.getParameter (id))
    {
        p->beginChangeGesture();
        p->setValueNotifyingHost (p->convertTo0to1 (value));
        p->endChangeGesture();
    }
}
} // namespace

void DuskerEditor::togglePlay()
{
    if (followsHost())
    {
        showCaption ("DAW SYNC IS ON \xe2\x80\x94 PLAY FROM YOUR DAW, OR TURN SYNC OFF");
        return;
    }
    dusker.setPlaying (! dusker.playRequest.load());
    repaint (regions.footer);
}

void DuskerEditor::stopPlayback()
{
    if (followsHost())
    {
        showCaption ("DAW SYNC IS ON \xe2\x80\x94 STOP FROM YOUR DAW, OR TURN SYNC OFF");
        return;
    }
    dusker.setPlaying (false);
    dusker.seekTo (0.0f);
    repaint (regions.footer);
}

void DuskerEditor::ensurePlaying()
{
    if (! dusker.playRequest.load())
        dusker.setPlaying (true);
}

void DuskerEditor::setTempo (float bpm)
{
    setParameterValue (dusker.parameters, paramid::bpm, (float) juce::roundToInt (bpm));
}

void DuskerEditor::setMasterGain (float db)
{
    setParameterValue (dusker.parameters, paramid::masterGain, juce::jlimit (-24.0f, 6.0f, db));
    dusker.undoLabel = "Master level";
    dusker.pushUndoStep();
    repaint (regions.footer);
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
