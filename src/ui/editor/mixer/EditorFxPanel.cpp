// The effect panel in the window: a click on a chain slot of the mixer opens it beside the
// slot for that lane's or the master's effect; its edits are "EFFECTS" undo steps (a drag one
// step), the master's switches and mixes go to their plug-in parameters. An empty slot offers
// the effects its channel lacks; the one chosen goes in at that slot and opens there.
#include "ui/editor/mixer/MixerSection.h"
#include "core/InsertedModules.h"
#include "core/ModuleSlots.h"
#include "processor/ParameterLayout.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/shared/EditTarget.h"

namespace dusker::editor
{
void MixerSection::wireFxPanel()
{
    shell.window().addChildComponent (fxPanel);
    mixer.onOpenEffect = [this] (int module, int channel, juce::Rectangle<int> slot) { openFxPanel (module, channel, slot); };
    mixer.onAddEffectMenu = [this] (int channel, int slot, juce::Rectangle<int> anchor) { showMixerEffectMenu (channel, slot, anchor); };
    // A module taken out of the channel the panel shows leaves the panel nothing to edit.
    mixer.onEffectRemoved = [this] (int, int channel) {
        if (! fxPanel.isShown() || fxPanel.channelShown() != channel)
            return;
        fxPanel.dismiss();
        if (shell.window().isShowing())
            shell.window().grabKeyboardFocus();
        mixer.repaint();
    };
    fxPanel.onChanged = [this]
    {
        if (fxPanel.showsOutsideLane())
            return shell.workbench().commitKitEffect();
        shell.notices().refreshAfterEdit ("EFFECTS", false);
    };
    fxPanel.onMasterParameter = [this] (const juce::String& id, float value)
    {
        masterSection.setMasterParameter (id, value);
        fxPanel.setMasterValues (masterEffectValues());
        refreshMixer();
        fxPanel.repaint();
    };
    fxPanel.onHover = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    fxPanel.onGesture = [this] (bool on)
    {
        if (fxPanel.showsOutsideLane())
        {
            auto& kitBuilder = dusker.getKitBuilder();
            return on ? kitBuilder.beginGesture() : kitBuilder.endGesture();
        }
        soundTarget.setGestureMark (on);
        if (! on)
            soundTarget.dropRepeatedGestureStep();
    };
    fxPanel.onWheelTurn = [this]
    {
        if (! fxPanel.showsOutsideLane())
            shell.chrome().setWheelGesture();
    };
    fxPanel.onKnobLinkMenu = [this] (const juce::String& id, juce::Rectangle<int> knob)
    {
        if (const int slot = midiLearnSlotOf (id); slot >= 0)
            shell.chrome().showMidiLinkMenu (slot, shell.window().getLocalArea (&fxPanel, knob));
    };
    // On the workbench the panel closes in the workbench's own Escape steps, after the popovers.
    shell.overlayChain().add ({ [this] { return fxPanel.isVisible() && ! shell.workbench().isInWorkbench(); }, [this] { fxPanel.dismiss(); },
                    OverlayChain::popoverRank });
}

void MixerSection::openFxPanelOn (std::function<Lane*()> findLane, int module, juce::Colour accent, juce::Rectangle<int> anchor)
{
    fxPanel.setMasterValues (masterEffectValues());
    fxPanel.openOn (std::move (findLane), module, accent, anchor);
}

void MixerSection::followMasterEffects()
{
    if (fxPanel.isShown() && fxPanel.channelShown() < 0)
        if (auto values = masterEffectValues(); values != fxPanel.effectEdits()->masterValues)
        {
            fxPanel.setMasterValues (values);
            fxPanel.repaint();
        }
}

std::map<juce::String, float> MixerSection::masterEffectValues() const
{
    std::map<juce::String, float> values;
    auto keep = [&] (const char* id)
    {
        if (id != nullptr)
            if (auto* v = dusker.getParameterState().getRawParameterValue (id))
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

void MixerSection::openFxPanel (int module, int channel, juce::Rectangle<int> slot)
{
    shell.overlays().dismissOverlays (nullptr);
    if (channel >= (int) dusker.getPattern().lanes.size())
        return;
    if (channel >= 0)
        shell.pattern().selectLane (channel);
    // The panel is the effect's one editor: the lane's sheet neither opens for it nor stays beside it.
    if (mixerSound.requested)
        setMixerSoundOpen (false);
    else
        mixerSound.decidedFor = shell.pattern().selectedLaneNow();
    masterSelected = channel < 0;
    refreshMixer();
    const auto accent = channel < 0 ? juce::Colour (FxPanel::masterAccent)
                                    : juce::Colour (dusker.getPattern().lanes[(size_t) channel].colour);
    fxPanel.setMasterValues (masterEffectValues());
    fxPanel.openAt (mixTarget.pattern(), channel, module, accent, shell.window().getLocalArea (&mixer, slot));
    shell.pattern().publishMeterFocus();
}

void MixerSection::showMixerEffectMenu (int channel, int slot, juce::Rectangle<int> anchor)
{
    if (channel >= (int) dusker.getPattern().lanes.size())
        return;
    const Lane& target = channel < 0 ? dusker.getPattern().master : dusker.getPattern().lanes[(size_t) channel];
    const auto present = insertedModules (target);
    std::vector<InkMenu::Item> items;
    for (int kind = 0; kind < module::sound; ++kind)
        if ((present & effectSpec (kind).maskBit) == 0)
            // Named as the chain slot it lands in will read.
            items.emplace_back (effectSpec (kind).shortName, [this, channel, kind, slot] { addEffect (channel, kind, slot); });
    if (items.empty())
        items.emplace_back ("Everything is already in");
    shell.overlays().inkMenu().showBelow (std::move (items), shell.window().getLocalArea (&mixer, anchor), 190);
}

void MixerSection::addEffect (int channel, int kind, int position)
{
    // The menu may outlive the lane it was opened for.
    if (channel >= (int) dusker.getPattern().lanes.size() || ! module::isValidId (kind))
        return;
    auto lane = [this, channel]() -> Lane&
    { return channel < 0 ? mixTarget.pattern().master : mixTarget.pattern().lanes[(size_t) channel]; };
    dusker.addEffect (channel, kind, position, effectSpec (kind).masterOnParam);
    shell.notices().refreshAfterCommit (false);
    refreshMixer();

    // It opens on the slot it went to, or the one asked for when the rack placed it nowhere.
    int seat = position;
    const auto seats = moduleSlots (lane().modules);
    const auto inserted = insertedModules (lane());
    for (int i = 0; i < (int) seats.size(); ++i)
        if (seats[(size_t) i] == kind && (inserted & effectSpec (kind).maskBit) != 0)
            seat = i;
    const auto& strips = mixer.stripLayouts();
    const size_t strip = channel < 0 ? strips.size() - 1 : (size_t) channel;
    juce::Rectangle<int> slot;
    if (strip < strips.size() && seat >= 0 && seat < (int) strips[strip].slots.size())
        slot = strips[strip].slots[(size_t) seat];
    if (mixer.onOpenEffect)
        mixer.onOpenEffect (kind, channel, slot);
}
} // namespace dusker
