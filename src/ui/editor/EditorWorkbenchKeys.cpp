// The workbench's keys in the editor's key handling: Delete removes the selected built sound,
// and Escape first takes back an armed removal, then stops a running take.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
bool DuskerEditor::workbenchDeleteKey()
{
    if (! workbench.in || selectedBuiltSound() == nullptr || kitPage.nameEditor().isVisible())
        return false;
    kitPage.onRemoveSound (workbench.selectedSoundId);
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
