// The effect panel in the window: a click on a chain slot of the mixer opens it beside the
// slot for that lane's or the master's effect; its edits are "EFFECTS" undo steps (a drag one
// step), the master's switches and mixes go to their plug-in parameters.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
void DuskerEditor::wireFxPanel()
{
    addChildComponent (fxPanel);
    mixer.onOpenEffect = [this] (int module, int channel, juce::Rectangle<int> slot) { openFxPanel (module, channel, slot); };
    fxPanel.onChange = [this]
    {
        dusker.undoLabel = "EFFECTS";
        refreshAfterEdit (false);
    };
    fxPanel.onHostParameter = [this] (const juce::String& id, float value)
    {
        masterSection.setMasterParameter (id, value);
        fxPanel.setMasterValues (masterEffectValues());
        refreshMixer();
        fxPanel.repaint();
    };
    fxPanel.onHover = [this] (const juce::String& text) { showHoverHelp (text); };
    fxPanel.onGesture = [this] (bool on)
    {
        soundTarget.setGestureMark (on);
        if (! on)
            soundTarget.dropRepeatedGestureStep();
    };
    fxPanel.onWheelTurn = [this] { setWheelGesture(); };
    overlays.add ({ [this] { return fxPanel.isVisible(); }, [this] { fxPanel.dismiss(); }, OverlayChain::popoverRank });
}

std::map<juce::String, float> DuskerEditor::masterEffectValues() const
{
    std::map<juce::String, float> values;
    auto keep = [&] (const char* id)
    {
        if (id != nullptr)
            if (auto* v = dusker.parameters.getRawParameterValue (id))
                values[id] = v->load();
    };
    for (int kind = 0; kind < module::count; ++kind)
    {
        const auto& s = effectSpec (kind);
        keep (s.masterOnParam);
        for (const auto& p : s.params)
            keep (p.masterParam);
    }
    for (const char* mix : { "reverbMix", "ageMix", "glueMix", "tapeMix", "limiterMix" })
        keep (mix);
    return values;
}

void DuskerEditor::openFxPanel (int module, int channel, juce::Rectangle<int> slot)
{
    dismissOverlays (nullptr);
    if (channel >= (int) dusker.pattern.lanes.size())
        return;
    if (channel >= 0)
        selectLane (channel);
    masterSelected = channel < 0;
    refreshMixer();
    const auto accent = channel < 0 ? juce::Colour (FxPanel::masterAccent)
                                    : juce::Colour (dusker.pattern.lanes[(size_t) channel].colour);
    fxPanel.setMasterValues (masterEffectValues());
    fxPanel.openAt (dusker.pattern, channel, module, accent, getLocalArea (&mixer, slot));
    publishMeterFocus();
}
} // namespace dusker
