// The workbench's keys in the editor's key handling: Delete asks, and pressed again removes, the
// selected built sound; Shift+O records; Escape first takes back an armed removal, then stops a
// running take; undo and redo step through the kit's own history while the workbench is open.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
bool DuskerEditor::workbenchKey (const juce::KeyPress& key)
{
    if (! workbench.in || kitPage.nameEditor().isVisible())
        return false;
    const int code = key.getKeyCode();
    const auto mods = key.getModifiers();
    if ((code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey) && selectedBuiltSound() != nullptr)
    {
        // The first press asks, the second removes.
        if (kitPage.armedRemovalId == workbench.selectedSoundId)
            kitPage.onRemoveSound (workbench.selectedSoundId);
        else
            kitPage.confirmRemoval (workbench.selectedSoundId, false);
        return true;
    }
    if ((code == 'O' || code == 'o') && mods.isShiftDown() && ! mods.isCommandDown() && ! mods.isAltDown())
    {
        kitRecord (false);
        return true;
    }
    return false;
}

bool DuskerEditor::workbenchHistoryStep (bool forward)
{
    auto& service = dusker.getKitBuilder();
    if (! (forward ? service.redo() : service.undo()))
        return false;
    if (service.getProject().findSound (workbench.selectedSoundId) == nullptr)
        workbench.selectedSoundId = {};
    kitPage.refresh (true);
    kitPage.setSelectedSound (workbench.selectedSoundId);
    refreshKitPage();
    return true;
}

bool DuskerEditor::workbenchEscape()
{
    auto* service = dusker.kitBuilder.get();
    if (! workbench.in || service == nullptr)
        return false;
    if (kitPage.armedRemovalId.isNotEmpty())
    {
        kitPage.clearHint();
        return true;
    }
    if (service->getRecorder().state() != kit::Recorder::idle)
    {
        service->stopRecording();
        kitPage.refresh (true);
        refreshKitPage();
        return true;
    }
    return false;
}
} // namespace dusker
