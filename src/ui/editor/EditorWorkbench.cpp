// The kit workbench's coming and going: it opens whenever the sound browser shows one of the
// user's built kits, lays the workbench page over the browser, keeps it fed from the kit builder
// on every tick, and on leaving stops the recorder and lets the printer finish.
#include "ui/editor/DuskerEditor.h"
#include "diagnostics/DiagnosticsLog.h"
#include "ui/editor/shell/EditorSurfaces.h"

namespace dusker
{
namespace editor
{
// "k1:k1" gives "k1"; a key without a colon is taken whole as the id.
juce::String builtKitIdOf (const juce::String& kitKey)
{
    return kitKey.containsChar (':') ? kitKey.upToFirstOccurrenceOf (":", false, false) : kitKey;
}

// For example "k1|Dust|art|3|in". Renaming the kit or giving a blank sound audio changes the text;
// editing a sound that already has audio does not, so the library is not read again for it.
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
// The page ends at 44 + 422 = 466 and the band at 470 + 138 = 608. From the page's top that makes
// 608 - 44 = 564, the height workbenchSnapshot uses, so these numbers must change together.
const juce::Rectangle<int> pageBounds { 0, 44, 1100, 422 };
const juce::Rectangle<int> bandBounds { 0, 470, 1100, 138 };
} // namespace

// Brings the workbench in line with the browser and does nothing when they agree. A different
// built kit is handled as a full leave and enter, so the old kit's recording and printing are
// wound up before the new one opens. After a failed enter, workbench.in stays false and the next
// call tries again.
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

// Returns false, with the workbench still shut, when the kit cannot be opened. A kit the service
// already holds is not reopened, so its selected sound is kept.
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
        // The selection belonged to the previous kit; attachKitPage picks a new one.
        workbench.selectedSoundId = {};
    }
    // Must be set before placeWorkbenchHead, which returns at once while it is false.
    workbench.in = true;
    // The page is fed before the browser moves: a picture taken on the way shows this kit.
    attachKitPage();
    soundBrowser.setWorkbench (true);
    startLoopCredits();
    resized();
    placeWorkbenchHead();
    return true;
}

// Keeps the selected sound if the project still has it, else takes the first sound of the first
// category that is not empty. An empty kit ends with no selection.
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
    // Forgets the revision seen, so that workbenchTick refreshes the page for any revision other
    // than 0.
    workbench.revisionSeen = 0;
    refreshKitPage();
}

// With keepPicture the browser stays in its workbench state, showing a picture, until
// browserLayoutChanged finds it shut and calls finishLeavingWorkbench. Without it that state ends
// here. A second call does nothing.
void DuskerEditor::leaveWorkbench (bool keepPicture)
{
    if (! workbench.in)
        return;
    // The closing browser shows the workbench as it was until it is shut.
    if (keepPicture && kitPage.isVisible())
        soundBrowser.page().setWorkbenchCover (workbenchSnapshot(), true);
    // Cleared before the layout calls below, so that placeWorkbenchHead cannot bring the page back
    // while it is being taken down.
    workbench.in = false;
    if (! keepPicture)
        soundBrowser.setWorkbench (false);
    if (auto* service = dusker.kitBuilder.get())
    {
        // The take is stopped before the input, and only then is pending work given its time to
        // finish, so that the work the take leaves behind is included.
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
    // The second refresh runs from the message queue after this call has returned. The editor may
    // be deleted by then, hence the safe pointer.
    juce::Component::SafePointer<DuskerEditor> safe (this);
    juce::MessageManager::callAsync ([safe] {
        if (safe != nullptr)
            safe->library.refreshLibrary();
    });
}

void DuskerEditor::finishLeavingWorkbench()
{
    soundBrowser.setWorkbench (false);
}

// The browser moved, or was opened, shut or resized: the workbench follows it.
void DuskerEditor::browserLayoutChanged (bool moving)
{
    // Runs on every change, moving or not, since the page swaps between its live form and its
    // picture. The workbench state is dropped only once the browser has stopped, is meant to be
    // shut and the workbench has already been left.
    placeWorkbenchHead();
    const auto& browser = soundBrowser.page();
    if (! moving && ! browser.sizeAnimation().open.target && browser.inWorkbench() && ! workbench.in)
        finishLeavingWorkbench();
}

// Winds up the service without touching the browser, the layout or the library, unlike
// leaveWorkbench.
void DuskerEditor::closeWorkbench()
{
    if (auto* service = dusker.kitBuilder.get(); service != nullptr && workbench.in)
    {
        service->stopRecording();
        service->stopListening();
        service->finishPending (300);
    }
    workbench.in = false;
    // Cleared even if the workbench was not open, because the page keeps a plain pointer from its
    // last attachKitPage.
    kitPage.service = nullptr;
}

// Shows the live page and band while the browser is settled, and a picture of them while it moves.
// Safe to call repeatedly: each state is set up once and then kept.
void DuskerEditor::placeWorkbenchHead()
{
    if (! workbench.in)
        return;
    auto& browser = soundBrowser.page();
    kitPage.setBounds (pageBounds);
    // Goes from the browser's coordinates to the editor's, then to the page's. With the browser at
    // 0, 44 the two shifts cancel out.
    kitPage.kitNameBox = browser.nameFieldBounds() + browser.getPosition() - pageBounds.getPosition();
    workbench.band.setBounds (bandBounds);
    if (browser.isSettled())
    {
        browser.showWorkbenchCover (false);
        // Already in place: returning here avoids reordering all the components on every call.
        if (kitPage.isVisible())
            return;
        kitPage.setVisible (true);
        workbench.band.setVisible (true);
        kitPage.toFront (false);
        workbench.band.toFront (false);
        // Raising the page and band would cover these, so they are raised again after them. Each
        // call goes above the last, which leaves the grip on top.
        for (juce::Component* above : { (juce::Component*) &fxPanel, (juce::Component*) &noteEditor, (juce::Component*) &halftone,
                                        (juce::Component*) &captionChip, (juce::Component*) &learnStatus, (juce::Component*) &menu,
                                        (juce::Component*) &breaks.kitNamer(), (juce::Component*) &kitCard, (juce::Component*) &grip })
            above->toFront (false);
        return;
    }
    // While the browser moves its picture of the workbench moves with it.
    if (kitPage.isVisible() || ! browser.holdsWorkbenchCover())
        browser.setWorkbenchCover (workbenchSnapshot(), true);
    else
        browser.showWorkbenchCover (true);
    // Hiding the page also marks the picture as taken: the next call during the move finds it
    // hidden and reuses the cover the browser holds instead of painting it again.
    kitPage.setVisible (false);
    // A compact browser leaves the band under it showing.
    const auto& size = browser.sizeAnimation();
    workbench.band.setVisible (size.open.target && (size.compact.target || size.compact.running));
}

// Paints the page and band into one transparent image whose origin is the browser page's corner.
// It is sized in physical pixels to stay sharp: at a scale of 1.5 it is 1650 x 846.
juce::Image DuskerEditor::workbenchSnapshot()
{
    const float scale = editor::pixelScaleOf (*this);
    juce::Image picture (juce::Image::ARGB, juce::roundToInt (1100.0f * scale), juce::roundToInt (564.0f * scale), true);
    juce::Graphics g (picture);
    g.addTransform (juce::AffineTransform::scale (scale));
    const auto origin = soundBrowser.page().getPosition();
    for (juce::Component* c : { (juce::Component*) &kitPage, (juce::Component*) &workbench.band })
    {
        juce::Graphics::ScopedSaveState state (g);
        // With the browser at y 44, the band at y 470 is drawn at 426. The saved state undoes this
        // shift and the clip before the next component.
        g.setOrigin (c->getPosition() - origin);
        g.reduceClipRegion (c->getLocalBounds());
        c->paintEntireComponent (g, true);
    }
    return picture;
}

// Called from the tick, so it compares a short signature and stops there when nothing on the card
// changed.
void DuskerEditor::refreshBuiltKitCard()
{
    auto* service = dusker.kitBuilder.get();
    if (! workbench.in || service == nullptr)
        return;
    const auto& project = service->getProject();
    const auto signature = editor::builtKitCardSignature (project, dusker.library.findUserKit (project.id) != nullptr);
    if (signature == workbench.cardSignature)
        return;
    // Stored before the refresh. If that refresh adds the kit to the library, the ending goes from
    // "out" to "in" and the next call refreshes once more.
    workbench.cardSignature = signature;
    // The library reads the kit from its folder.
    service->saveIfDirty();
    library.refreshLibrary();
    placeWorkbenchHead();
}

void DuskerEditor::startBuiltKit()
{
    auto& service = dusker.getKitBuilder();
    service.startNew ([this] (const juce::String& name) { return dusker.library.kitNameTaken (name); });
    // The new kit is on disk before the library looks for it.
    service.save();
    // An empty id stands for the project the service holds, which is the one just started.
    openBuiltKit ({});
    showCaption (juce::String (juce::CharPointer_UTF8 ("NEW KIT \xc2\xb7 RECORD A TAKE OR NAME A SOUND")));
}

// Leaves first, so that followBrowserKit enters afresh even for the same kit. Panel 4 must be
// showing and the kit open in the browser before that call, or it would not enter.
void DuskerEditor::openBuiltKit (const juce::String& id)
{
    leaveWorkbench (false);
    auto& service = dusker.getKitBuilder();
    const auto kitId = id.isEmpty() ? service.getProject().id : id;
    library.refreshLibrary();
    if (panelMode != 4)
        setPanel (4);
    // The browser's key has two parts, and a built kit uses its id for both; builtKitIdOf takes
    // the first back out.
    library.browser().openKit (kitId + ":" + kitId, -1, true);
    followBrowserKit();
}

// Runs whether or not the workbench is open, as long as there is a kit builder. Changes in
// recording are found by comparing with wasRecording, which is why that is updated near the end.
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
    // Only an input opened for this take is closed with it; one that was already listening stays
    // on.
    if (workbench.wasRecording && ! recording && workbench.micStartedForTake)
    {
        service->stopListening();
        workbench.micStartedForTake = false;
    }
    if (recording)
        kitPage.repaint();
    // The band shows the live input until the sound has audio of its own.
    const auto* selected = selectedBuiltSound();
    // An armed layer also counts as live, so the input shows even though the selected sound
    // already has audio.
    const bool live = recording
                      || (service->isListening() && (selected == nullptr || selected->isBlank() || workbench.layerRecordArmed));
    // Refreshes on each tick while live, otherwise only for a new revision or when recording
    // starts or stops.
    if (service->getRevision() != workbench.revisionSeen || live || recording != workbench.wasRecording)
    {
        workbench.revisionSeen = service->getRevision();
        kitPage.refresh (false);
        // An edit may have removed the selected sound, so its id is dropped before it reaches the
        // page.
        if (service->getProject().findSound (workbench.selectedSoundId) == nullptr)
            workbench.selectedSoundId = {};
        kitPage.setSelectedSound (workbench.selectedSoundId);
        refreshKitPage();
        refreshBuiltKitCard();
    }
    workbench.wasRecording = recording;
    tickWorkbenchPlayhead();
}

// The name and whether the folder exists are read before trashKit, since the closing caption needs
// both after the kit is gone.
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
        // The browser moves off the kit first; while it still showed it, followBrowserKit would
        // open the workbench again.
        library.browser().openShelf (SoundBrowserModel::libraryShelf);
        leaveWorkbench (false);
    }
    const auto result = dusker.trashKit (kitId);
    // On failure the kit is still there, so the selection and the page are left as they are.
    if (result.wasOk() && isOpen)
    {
        workbench.selectedSoundId = {};
        kitPage.refresh (true);
    }
    library.refreshLibrary();
    // A failure shows its own message; a kit that had no folder is reported as removed, not as
    // being in the trash.
    showCaption (result.failed() ? result.getErrorMessage() : existed ? name + " IS IN THE TRASH" : "REMOVED " + name);
}

// Null when there is no kit builder, or when the selected id is empty or no longer in the project.
kit::BuiltSound* DuskerEditor::selectedBuiltSound()
{
    auto* service = dusker.kitBuilder.get();
    return service != nullptr ? service->getProject().findSound (workbench.selectedSoundId) : nullptr;
}
} // namespace dusker
