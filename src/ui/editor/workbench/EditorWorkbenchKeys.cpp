// The workbench's keys in the editor's key handling: Delete asks, and pressed again removes, the
// selected built sound; Shift+O records; any other key takes back an armed removal first.
// Escape undoes one thing per press: an armed removal, a running take, the chop session, the
// open mic, the wait for the phone. Undo and redo first take back the loop's steps made while
// the workbench is open, as long as no kit step came after them, then step through the kit's
// own history.
#include "ui/editor/workbench/WorkbenchSection.h"

namespace dusker
{
bool editor::WorkbenchSection::workbenchKey (const juce::KeyPress& key)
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
    kitPage.clearHint();
    return false;
}

void editor::WorkbenchSection::startLoopCredits()
{
    const auto& service = dusker.getKitBuilder();
    workbench.undoCredits = workbench.redoCredits = 0;
    workbench.loopRevisionSeen = dusker.getUndoHistory().revision;
    workbench.creditsKitId = service.getProject().id;
    workbench.kitHistorySeen = service.getHistoryVersion();
}

bool editor::WorkbenchSection::loopCreditsAreNewest() const
{
    const auto* service = dusker.kitBuilderIfMade();
    return service != nullptr && service->getProject().id == workbench.creditsKitId
        && service->getHistoryVersion() == workbench.kitHistorySeen;
}

void editor::WorkbenchSection::countLoopCredits()
{
    const auto revision = dusker.getUndoHistory().revision;
    if (revision == workbench.loopRevisionSeen)
        return;
    // A new loop step is the newest of both histories; steps counted before a later kit step
    // are dropped, since that kit step must be taken back before them.
    if (! loopCreditsAreNewest())
        workbench.undoCredits = 0;
    workbench.undoCredits += (int) (revision - workbench.loopRevisionSeen);
    workbench.redoCredits = 0;
    workbench.loopRevisionSeen = revision;
    const auto& service = dusker.getKitBuilder();
    workbench.creditsKitId = service.getProject().id;
    workbench.kitHistorySeen = service.getHistoryVersion();
}

bool editor::WorkbenchSection::workbenchHistoryStep (bool forward)
{
    auto& service = dusker.getKitBuilder();
    countLoopCredits();
    auto& credits = forward ? workbench.redoCredits : workbench.undoCredits;
    if (credits > 0 && loopCreditsAreNewest())
    {
        --credits;
        ++(forward ? workbench.undoCredits : workbench.redoCredits);
        forward ? dusker.redo() : dusker.undo();
        workbench.loopRevisionSeen = dusker.getUndoHistory().revision;
        shell.notices().sessionChanged();
        shell.pattern().rememberRollKnobs();
        return true;
    }
    workbench.undoCredits = workbench.redoCredits = 0;
    if (! (forward ? service.redo() : service.undo()))
        return false;
    if (service.getProject().findSound (workbench.selectedSoundId) == nullptr)
        workbench.selectedSoundId = {};
    kitPage.refresh (true);
    kitPage.setSelectedSound (workbench.selectedSoundId);
    refreshKitPage();
    return true;
}

bool editor::WorkbenchSection::workbenchEscape()
{
    auto* service = dusker.kitBuilderIfMade();
    if (! workbench.in || service == nullptr)
        return false;
    if (shell.mixer().isFxPanelShown())
    {
        shell.mixer().dismissFxPanel();
        return true;
    }
    if (kitPage.armedRemovalId.isNotEmpty())
    {
        kitPage.clearHint();
        return true;
    }
    if (service->getRecorder().state() != kit::Recorder::idle)
        service->stopRecording();
    else if (service->getChopSession().active)
        service->clear(); // only the chops go: the kit keeps every sound
    else if (service->isListening())
    {
        service->stopListening();
        workbench.micStartedForTake = false;
    }
    else if (service->usesPhone() && workbench.layerRecordArmed)
        workbench.layerRecordArmed = false; // a take from the phone now lands in RECORDINGS
    else
        return false;
    kitPage.refresh (true);
    refreshKitPage();
    return true;
}
} // namespace dusker
