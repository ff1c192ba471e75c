// The workbench band's EFFECTS tab and layer badges on the selected built sound: the look's
// amount, adding an effect to the sound, editing one in the effect panel, hearing the sound as
// it came in while its well is held, and silencing a layer; each edit one undoable edit of the
// kit that the printer prints again (the look itself is EditorWorkbenchBand.cpp's).
#include "ui/editor/workbench/WorkbenchSection.h"
#include "ui/mixer/PresetPlates.h"
#include "core/InsertedModules.h"
#include "core/LaneRack.h"
#include "core/SoundModules.h"
#include "ui/shared/EffectCatalogue.h"

namespace dusker
{
namespace
{
// Layers that hold a file and are not silenced.
int audibleLayerCount (const kit::BuiltSound& s)
{
    int n = 0;
    for (size_t l = 0; l < 3; ++l)
        n += s.raw[l].isNotEmpty() && ! s.lane.layerMute[l] ? 1 : 0;
    return n;
}
} // namespace

void editor::WorkbenchSection::wireWorkbenchEffects()
{
    auto& band = workbench.band;
    band.onMuteLayer = [this] (int layer) { silenceKitLayer (layer); };
    band.onLookAmount = [this] (float amount) { setKitLookAmount (amount); };
    band.paintLookPlate = [] (juce::Graphics& g, juce::Rectangle<float> box, int look)
    { presetart::paintPresetPlate (g, box, look, false, 0); };
    band.onOpenEffect = [this] (int module, juce::Rectangle<int> anchor) {
        if (module < 0)
            showKitEffectMenu (anchor);
        else
            openKitEffect (module, anchor);
    };
    // Held, the EFFECTS well plays the sound as it came in, before its look and effects.
    band.onHearAsItCame = [this] (bool held) {
        const auto before = workbench.band.beforeSound();
        if (before == nullptr)
            return;
        if (held)
            playAudition (before, 0.0, before->buffer.getNumSamples() / juce::jmax (before->sampleRate, 1.0), 1.0f);
        else if (workbench.auditionSample == before)
            dusker.getAuditionPlayer().stop();
    };
}

void editor::WorkbenchSection::silenceKitLayer (int layer)
{
    const auto* sound = selectedBuiltSound();
    if (sound == nullptr || layer < 0 || layer > 2)
        return;
    // The last audible layer stays audible.
    if (! sound->lane.layerMute[(size_t) layer] && audibleLayerCount (*sound) <= 1)
        return;
    kitEditSound ("SILENCE LAYER", [layer] (kit::BuiltSound& s) {
        s.lane.layerMute[(size_t) layer] = ! s.lane.layerMute[(size_t) layer];
        return true;
    }, false);
}

void editor::WorkbenchSection::openKitEffect (int module, juce::Rectangle<int> anchor)
{
    const auto* sound = selectedBuiltSound();
    if (sound == nullptr || ! module::isValidId (module))
        return;
    shell.overlays().dismissOverlays (nullptr);
    // The panel writes into a copy of the lane, so that each change is a kit edit with its undo step.
    shell.mixer().openFxPanelOn ([this, id = sound->id]() -> Lane* {
        const auto* shown = selectedBuiltSound();
        if (shown == nullptr || shown->id != id)
            return nullptr;
        workbench.effectLane = shown->lane;
        return &workbench.effectLane;
    }, module, juce::Colour (sound->lane.colour), anchor);
}

void editor::WorkbenchSection::commitKitEffect()
{
    const Lane edited = workbench.effectLane;
    kitEditSound ("EFFECTS", [&edited] (kit::BuiltSound& s) {
        s.lane = edited;
        return true;
    }, false);
}

void editor::WorkbenchSection::showKitEffectMenu (juce::Rectangle<int> anchor)
{
    const auto* sound = selectedBuiltSound();
    if (sound == nullptr)
        return;
    const auto present = insertedModules (sound->lane);
    std::vector<InkMenu::Item> rows;
    for (int kind = 0; kind < module::sound; ++kind)
        if ((present & effectSpec (kind).maskBit) == 0)
        {
            const juce::String name (effectSpec (kind).name);
            rows.emplace_back (name, [this, kind, name] {
                kitEditSound ("ADD " + name.toUpperCase(), [kind] (kit::BuiltSound& s) {
                    insertModule (s.lane, kind, true);
                    return true;
                }, false);
                auditionBuiltSound (workbench.selectedSoundId, -1);
            });
        }
    if (rows.empty())
        rows.emplace_back ("EVERYTHING IS ALREADY IN");
    shell.overlays().inkMenu().showBelow (std::move (rows), anchor, 190);
}
} // namespace dusker
