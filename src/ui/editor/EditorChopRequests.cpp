// The workbench's answers to its chop panel and its EFFECTS tab: a take recorded into the sound
// from the chop panel's record key, its STOP key and its mic menu; the look amount dragged on
// the band as one undo step, and the menu of effects the sound's lane does not have yet.
#include "ui/editor/DuskerEditor.h"
#include "core/InsertedModules.h"
#include "core/LaneRack.h"
#include "ui/shared/EffectCatalogue.h"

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

    workbench.band.onLookAmount = [this] (float amount) { kitSetLookAmount (amount); };
    workbench.band.onOpenEffect = [this] (int module, juce::Rectangle<int> anchor)
    {
        if (module < 0)
            showKitEffectMenu (anchor);
    };
}

void DuskerEditor::kitSetLookAmount (float amount)
{
    auto* service = dusker.kitBuilder.get();
    const auto* sound = selectedBuiltSound();
    if (service == nullptr || sound == nullptr || sound->look < 0)
        return;
    // The amount and the look applied again at it are one step.
    service->beginGesture();
    kitEditSound ("AMOUNT", [=] (kit::BuiltSound& s) {
        s.lookAmount = juce::jlimit (0.0f, 1.0f, amount);
        return true;
    }, false);
    kitApplyLook (sound->look);
    service->endGesture();
}

void DuskerEditor::showKitEffectMenu (juce::Rectangle<int> anchor)
{
    const auto* sound = selectedBuiltSound();
    if (sound == nullptr)
        return;
    const auto present = insertedModules (sound->lane);
    std::vector<InkMenu::Item> items;
    for (int kind = 0; kind < module::sound; ++kind)
        if ((present & effectSpec (kind).maskBit) == 0)
        {
            const juce::String name (effectSpec (kind).name);
            items.emplace_back (name, [this, kind, name] {
                kitEditSound ("ADD " + name.toUpperCase(), [kind] (kit::BuiltSound& s) {
                    insertModule (s.lane, kind, true);
                    return true;
                }, false);
                auditionBuiltSound (workbench.selectedSoundId, -1);
            });
        }
    if (items.empty())
        items.emplace_back ("EVERYTHING IS ALREADY IN");
    menu.showBelow (std::move (items), anchor, 190);
}
} // namespace dusker
