// The kit workbench's coming and going: it opens whenever the sound browser shows one of the
// user's built kits, lays the workbench page over the browser, keeps it fed from the kit builder
// on every tick, and on leaving stops the recorder and lets the printer finish.
#include "ui/editor/DuskerEditor.h"
#include "diagnostics/DiagnosticsLog.h"

namespace dusker
{
namespace editor
{
juce::String builtKitIdOf (const juce::String& kitKey)
{
    return kitKey.containsChar (':') ? kitKey.upToFirstOccurrenceOf (":", false, false) : kitKey;
}

juce::String builtKitCardSignature (const kit::KitProject& project, bool inLibrary)
{
    int n = 0;
    for (const auto& s : project.sounds)
        if (s->category != kit::takesId && ! s->isBlank())
            ++n;
    return project.id + "|" + project.name + "|" + project.art + "|" + juce::String (n) + (inLibrary ? "|in" : "|out");
}
} // namespace editor

namespace
{
const juce::Rectangle<int> pageBounds { 0, 44, 1100, 422 };
const juce::Rectangle<int> bandBounds { 0, 470, 1100, 138 };
} // namespace

void DuskerEditor::followBrowserKit()
{
    const auto& model = library.browser();
    const bool shows = panelMode == 4 && soundBrowser.page().isVisible() && model.showsKitHead();
    if (shows && ! workbench.in)
        enterWorkbench();
    else if (shows && dusker.kitBuilder != nullptr
             && dusker.kitBuilder->getProject().id != editor::builtKitIdOf (model.openKitKey))
    {
        leaveWorkbench (false);
        enterWorkbench();
    }
    else if (! shows && workbench.in)
        leaveWorkbench (false);
}

bool DuskerEditor::enterWorkbench()
{
    const auto id = editor::builtKitIdOf (library.browser().openKitKey);
    auto& service = dusker.getKitBuilder();
    if (id != service.getProject().id)
    {
        if (! service.open (id))
        {
            // Another Tolva holding the kit says so; anything else means the folder went.
            const auto notice = service.takeNotice();
            showCaption (notice == kit::KitBuilderService::kitOpenElsewhere ? notice : juce::String ("THAT KIT'S FOLDER IS GONE"));
            return false;
        }
        workbench.selectedSoundId = {};
    }
    workbench.in = true;
    soundBrowser.setWorkbench (true);
    attachKitPage();
    startLoopCredits();
    resized();
    placeWorkbenchHead();
    return true;
}

void DuskerEditor::attachKitPage()
{
    auto& service = dusker.getKitBuilder();
    kitPage.service = &service;
    kitPage.refresh (false);
    kitPage.refresh (true);
    const auto& project = service.getProject();
    if (workbench.selectedSoundId.isEmpty() || project.findSound (workbench.selectedSoundId) == nullptr)
    {
        workbench.selectedSoundId = {};
        for (const auto& c : project.categories)
            if (const auto sounds = project.soundsIn (c.id); ! sounds.empty())
            {
                workbench.selectedSoundId = sounds.front()->id;
                break;
            }
    }
    kitPage.setSelectedSound (workbench.selectedSoundId);
    workbench.band.selectLayer (-1);
    workbench.revisionSeen = 0;
    refreshKitPage();
}

void DuskerEditor::leaveWorkbench (bool keepPicture)
{
    juce::ignoreUnused (keepPicture);
    if (! workbench.in)
        return;
    workbench.in = false;
    soundBrowser.setWorkbench (false);
    if (auto* service = dusker.kitBuilder.get())
    {
        if (service->getRecorder().state() != kit::Recorder::idle)
            service->stopRecording();
        service->stopListening();
        workbench.micStartedForTake = false;
        service->finishPending (300);
        dusker.auditionPlayer.stop();
    }
    workbench.layerRecordArmed = false;
    menu.dismiss();
    kitPage.cancelEdit (false);
    kitPage.setVisible (false);
    workbench.band.setVisible (false);
    resized();
    library.refreshLibrary();
    juce::Component::SafePointer<DuskerEditor> safe (this);
    juce::MessageManager::callAsync ([safe] {
        if (safe != nullptr)
            safe->library.refreshLibrary();
    });
}

void DuskerEditor::closeWorkbench()
{
    if (auto* service = dusker.kitBuilder.get(); service != nullptr && workbench.in)
    {
        service->stopRecording();
        service->stopListening();
        service->finishPending (300);
    }
    workbench.in = false;
    kitPage.service = nullptr;
}

void DuskerEditor::placeWorkbenchHead()
{
    if (! workbench.in)
        return;
    kitPage.setBounds (pageBounds);
    // Where the browser does not reach the page grounds itself.
    kitPage.groundHeight = juce::jmax (0, soundBrowser.page().getY() - pageBounds.getY());
    workbench.band.setBounds (bandBounds);
    // The kit's name heads the facts column beside the columns.
    kitPage.kitNameBox = juce::Rectangle<int> (16, soundBrowser.page().getY() + 10, 194, 30) - pageBounds.getPosition();
    if (! kitPage.isVisible())
    {
        kitPage.setVisible (true);
        workbench.band.setVisible (true);
        kitPage.toFront (false);
        workbench.band.toFront (false);
        for (juce::Component* above : { (juce::Component*) &captionChip, (juce::Component*) &learnStatus, (juce::Component*) &menu,
                                        (juce::Component*) &grip })
            above->toFront (false);
    }
}

void DuskerEditor::refreshBuiltKitCard()
{
    auto* service = dusker.kitBuilder.get();
    if (! workbench.in || service == nullptr)
        return;
    const auto& project = service->getProject();
    const auto signature = editor::builtKitCardSignature (project, dusker.library.findUserKit (project.id) != nullptr);
    if (signature == workbench.cardSignature)
        return;
    workbench.cardSignature = signature;
    // The library reads the kit from its folder.
    service->saveIfDirty();
    library.refreshLibrary();
    placeWorkbenchHead();
}

void DuskerEditor::startBuiltKit()
{
    auto& service = dusker.getKitBuilder();
    service.startNew ([this] (const juce::String& name) {
        for (const auto& k : dusker.library.getKits())
            if (k.isMine && k.kitName.trim().equalsIgnoreCase (name))
                return true;
        return false;
    });
    // The new kit is on disk before the library looks for it.
    service.save();
    openBuiltKit ({});
    showCaption (juce::String (juce::CharPointer_UTF8 ("NEW KIT \xc2\xb7 RECORD A TAKE OR NAME A SOUND")));
}

void DuskerEditor::openBuiltKit (const juce::String& id)
{
    leaveWorkbench (false);
    auto& service = dusker.getKitBuilder();
    const auto kitId = id.isEmpty() ? service.getProject().id : id;
    library.refreshLibrary();
    if (panelMode != 4)
        setPanel (4);
    library.browser().openKit (kitId + ":" + kitId, -1, true);
    followBrowserKit();
}

void DuskerEditor::workbenchTick()
{
    auto* service = dusker.kitBuilder.get();
    if (service == nullptr)
        return;
    if (const auto notice = service->takeNotice(); notice.isNotEmpty())
        showCaption (notice);
    countLoopCredits();
    kitPage.tickRemoval();
    const auto state = service->getRecorder().state();
    const bool recording = state != kit::Recorder::idle;
    kitPage.setRecordingSound (recording ? service->getRecordTarget() : juce::String());
    if (workbench.wasRecording && ! recording)
        workbench.layerRecordArmed = false;
    if (workbench.wasRecording && ! recording && workbench.micStartedForTake)
    {
        service->stopListening();
        workbench.micStartedForTake = false;
    }
    if (recording)
        kitPage.repaint();
    // The band shows the live input until the sound has audio of its own.
    const auto* selected = selectedBuiltSound();
    const bool live = recording
                      || (service->isListening() && (selected == nullptr || selected->isBlank() || workbench.layerRecordArmed));
    if (service->getRevision() != workbench.revisionSeen || live || recording != workbench.wasRecording)
    {
        workbench.revisionSeen = service->getRevision();
        kitPage.refresh (false);
        if (service->getProject().findSound (workbench.selectedSoundId) == nullptr)
            workbench.selectedSoundId = {};
        kitPage.setSelectedSound (workbench.selectedSoundId);
        refreshKitPage();
        refreshBuiltKitCard();
    }
    workbench.wasRecording = recording;
    tickWorkbenchPlayhead();
}

void DuskerEditor::deleteBuiltKit (const juce::String& kitId)
{
    auto& service = dusker.getKitBuilder();
    const bool isOpen = service.getProject().id == kitId;
    juce::String name = isOpen ? service.getProject().name.trim() : juce::String();
    if (! isOpen)
        if (const auto* kit = dusker.library.findUserKit (kitId))
            name = kit->name.trim();
    name = name.isEmpty() ? juce::String ("UNTITLED KIT") : name.toUpperCase();
    const bool existed = service.folderOf (kitId).isDirectory();
    // Leaving stops the take and lets the printer finish before the folder goes.
    if (isOpen && workbench.in)
    {
        library.browser().openShelf (SoundBrowserModel::libraryShelf);
        leaveWorkbench (false);
    }
    const auto result = dusker.trashKit (kitId);
    if (result.wasOk() && isOpen)
    {
        workbench.selectedSoundId = {};
        kitPage.refresh (true);
    }
    library.refreshLibrary();
    showCaption (result.failed() ? result.getErrorMessage() : existed ? name + " IS IN THE TRASH" : "REMOVED " + name);
}

kit::BuiltSound* DuskerEditor::selectedBuiltSound()
{
    auto* service = dusker.kitBuilder.get();
    return service != nullptr ? service->getProject().findSound (workbench.selectedSoundId) : nullptr;
}
} // namespace dusker
