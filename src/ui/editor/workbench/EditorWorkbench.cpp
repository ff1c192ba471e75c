// The kit workbench's coming and going: it opens whenever the sound browser shows one of the
// user's built kits, lays the workbench page over the browser, keeps it fed from the kit builder
// on every tick, and on leaving stops the recorder and lets the printer finish.
#include "ui/editor/workbench/WorkbenchSection.h"
#include "diagnostics/DiagnosticsLog.h"
#include "ui/browsers/SoundBrowserModel.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker
{
namespace editor
{
// Keeps one flag, workbench.in, in step with what the browser shows: followBrowserKit compares the
// two and calls enterWorkbench or leaveWorkbench. Entering opens the kit in the builder service,
// feeds the page and band from it, and then tells the browser and lays them out. While the browser
// moves, placeWorkbenchHead swaps the live page for a picture, and back once it settles. From
// there workbenchTick carries the service's changes to the page, the band and the library card by
// comparing them with values kept from the tick before.
juce::String builtKitIdOf (const juce::String& kitKey)
{
    return kitKey.containsChar (':') ? kitKey.upToFirstOccurrenceOf (":", false, false) : kitKey;
}

// Two equal signatures mean the card needs no redraw. Takes and blank sounds are left out of the
// count, so a kit of four sounds with one take and one blank counts 2, and recording another take
// leaves the card alone.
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
// The page ends at 466 and the band runs from 470 to 608, so both span 564 from the page's top:
// the height workbenchSnapshot draws. Change one and the other must follow.
const juce::Rectangle<int> pageBounds { 0, 44, 1100, 422 };
const juce::Rectangle<int> bandBounds { 0, 470, 1100, 138 };
} // namespace

// Can be called at any time: when the workbench already matches the browser, no branch runs. If a
// kit fails to open, workbench.in stays false and the next call tries again.
void editor::WorkbenchSection::followBrowserKit()
{
    const auto& model = shell.libraryDesk().browser();
    const bool shows = shell.pages().panelModeNow() == editor::Panel::soundBrowser && shell.library().isSoundBrowserVisible() && model.showsKitHead();
    if (shows && ! workbench.in)
        enterWorkbench();
    else if (shows && dusker.kitBuilderIfMade() != nullptr
             && dusker.kitBuilderIfMade()->getProject().id != editor::builtKitIdOf (model.openKitKey))
    {
        // The old kit is left while it is still the service's open project, so its take is stopped
        // and its pending work finished before enterWorkbench opens the next one.
        leaveWorkbench (false);
        enterWorkbench();
    }
    else if (! shows && workbench.in)
        leaveWorkbench (false);
}

// Returns false, with workbench.in and the layout untouched, when the kit can't be opened.
bool editor::WorkbenchSection::enterWorkbench()
{
    const auto id = editor::builtKitIdOf (shell.libraryDesk().browser().openKitKey);
    auto& service = dusker.getKitBuilder();
    // A kit the service already has open isn't opened again, so coming back to it keeps the
    // selected sound.
    if (id != service.getProject().id)
    {
        if (! service.open (id))
        {
            // Another Tolva holding the kit says so; anything else means the folder went.
            const auto notice = service.takeNotice();
            shell.showCaption (notice == kit::KitBuilderService::kitOpenElsewhere ? notice : juce::String ("THAT KIT'S FOLDER IS GONE"));
            return false;
        }
        workbench.selectedSoundId = {};
    }
    // Set before the layout calls below, because placeWorkbenchHead returns at once while this is
    // false.
    workbench.in = true;
    // The page is fed before the browser moves: a picture taken on the way shows this kit.
    attachKitPage();
    shell.library().setBrowserWorkbench (true);
    startLoopCredits();
    shell.window().resized();
    placeWorkbenchHead();
    return true;
}

void editor::WorkbenchSection::attachKitPage()
{
    auto& service = dusker.getKitBuilder();
    kitPage.service = &service;
    kitPage.refresh (false);
    kitPage.refresh (true);
    const auto& project = service.getProject();
    // A selection that still names a sound is kept. Otherwise the first sound of the first
    // category that has one is taken: with 0, 0 and 3 sounds, the first of the third category. A
    // kit without sounds leaves nothing selected.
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
    // Layer -1 is the whole sound rather than one of its layers.
    workbench.band.selectLayer (-1);
    // Forgets the last revision seen, so any service revision other than 0 makes the next tick
    // refresh the page.
    workbench.revisionSeen = 0;
    refreshKitPage();
}

// With keepPicture the browser stays in its workbench state behind a picture, and
// browserLayoutChanged completes the exit once it is at rest. Without it the exit is complete
// here. Does nothing when the workbench isn't open, so openBuiltKit can call it first without
// asking.
void editor::WorkbenchSection::leaveWorkbench (bool keepPicture)
{
    if (! workbench.in)
        return;
    // The closing browser shows the workbench as it was until it is shut.
    if (keepPicture && kitPage.isVisible())
        shell.library().setBrowserWorkbenchCover (workbenchSnapshot(), true);
    // Cleared before the layout below, so a placeWorkbenchHead call on the way returns early and
    // can't show the page again.
    workbench.in = false;
    if (! keepPicture)
        shell.library().setBrowserWorkbench (false);
    if (auto* service = dusker.kitBuilderIfMade())
    {
        if (service->getRecorder().state() != kit::Recorder::idle)
            service->stopRecording();
        service->stopListening();
        // Listening has just stopped. Left set, this flag would make the tick close the input
        // after a later take that hadn't started it.
        workbench.micStartedForTake = false;
        service->finishPending (300);
        dusker.getAuditionPlayer().stop();
    }
    workbench.layerRecordArmed = false;
    shell.overlays().inkMenu().dismiss();
    kitPage.cancelEdit (false);
    kitPage.setVisible (false);
    workbench.band.setVisible (false);
    shell.window().resized();
    shell.libraryDesk().refreshLibrary();
    // The second refresh runs from the message loop, after the current call has unwound. The
    // window may be closed by then, so it is watched and the refresh skipped if it has gone.
    auto safe = shell.window().watch();
    juce::MessageManager::callAsync ([safe, this] {
        if (safe != nullptr)
            shell.libraryDesk().refreshLibrary();
    });
}

void editor::WorkbenchSection::finishLeavingWorkbench()
{
    shell.library().setBrowserWorkbench (false);
}

// The browser moved, or was opened, shut or resized: the workbench follows it.
void editor::WorkbenchSection::browserLayoutChanged (bool moving)
{
    placeWorkbenchHead();
    // Completes a leave that kept its picture. The test of workbench.in keeps a workbench entered
    // again in the meantime from being switched off.
    if (! moving && shell.library().isBrowserLeavingWorkbench() && ! workbench.in)
        finishLeavingWorkbench();
}

// The bare shutdown: it ends recording and listening and finishes pending work, but unlike
// leaveWorkbench touches no layout, picture or library.
void editor::WorkbenchSection::closeWorkbench()
{
    if (auto* service = dusker.kitBuilderIfMade(); service != nullptr && workbench.in)
    {
        service->stopRecording();
        service->stopListening();
        service->finishPending (300);
    }
    workbench.in = false;
    // The page lets go of the service here; attachKitPage hands it over again on the next entry.
    kitPage.service = nullptr;
}

void editor::WorkbenchSection::placeWorkbenchHead()
{
    if (! workbench.in)
        return;
    kitPage.setBounds (pageBounds);
    // Turns the name field's area into the page's own coordinates: a field at 20, 60 lands at 20,
    // 16, as the page starts at 0, 44.
    kitPage.kitNameBox = shell.library().browserNameFieldArea() - pageBounds.getPosition();
    workbench.band.setBounds (bandBounds);
    if (shell.library().isSoundBrowserSettled())
    {
        shell.library().showBrowserWorkbenchCover (false);
        // Already showing, so the stacking order below is set once per appearance and not on each
        // layout call.
        if (kitPage.isVisible())
            return;
        kitPage.setVisible (true);
        workbench.band.setVisible (true);
        kitPage.toFront (false);
        workbench.band.toFront (false);
        // Must follow the two toFront calls, or the page and band would lie over the overlays.
        shell.overlays().raiseOverWorkbench();
        return;
    }
    // While the browser moves its picture of the workbench moves with it.
    if (kitPage.isVisible() || ! shell.library().holdsBrowserWorkbenchCover())
        shell.library().setBrowserWorkbenchCover (workbenchSnapshot(), true);
    else
        shell.library().showBrowserWorkbenchCover (true);
    kitPage.setVisible (false);
    // A compact browser leaves the band under it showing.
    workbench.band.setVisible (shell.library().browserLeavesBandShowing());
}

// Paints page and band into one transparent image at the window's pixel scale: at scale 2 it is
// 2200 by 1128 pixels.
juce::Image editor::WorkbenchSection::workbenchSnapshot()
{
    const float scale = shell.window().pixelScale();
    juce::Image picture (juce::Image::ARGB, juce::roundToInt (1100.0f * scale), juce::roundToInt (564.0f * scale), true);
    juce::Graphics g (picture);
    g.addTransform (juce::AffineTransform::scale (scale));
    const auto origin = shell.library().soundBrowserOrigin();
    for (juce::Component* c : { (juce::Component*) &kitPage, (juce::Component*) &workbench.band })
    {
        // Restores origin and clip after each component; otherwise the band would be placed
        // relative to the page and cut to its area.
        juce::Graphics::ScopedSaveState state (g);
        // Positions are taken relative to the browser: with its origin at 0, 44 the page draws at
        // 0, 0 and the band at 0, 426.
        g.setOrigin (c->getPosition() - origin);
        g.reduceClipRegion (c->getLocalBounds());
        c->paintEntireComponent (g, true);
    }
    return picture;
}

void editor::WorkbenchSection::refreshBuiltKitCard()
{
    auto* service = dusker.kitBuilderIfMade();
    if (! workbench.in || service == nullptr)
        return;
    const auto& project = service->getProject();
    // The name the library holds counts too: a rename reaches it only once the kit is published.
    const auto* inLibrary = dusker.getLibrary().findUserKit (project.id);
    // A rename therefore refreshes twice: once when the project's name changes, and again when the
    // library's copy does.
    const auto signature = editor::builtKitCardSignature (project, inLibrary != nullptr) + (inLibrary != nullptr ? "|" + inLibrary->name : juce::String());
    if (signature == workbench.cardSignature)
        return;
    workbench.cardSignature = signature;
    // The library reads the kit from its folder.
    service->saveIfDirty();
    shell.libraryDesk().refreshLibrary();
    placeWorkbenchHead();
}

void editor::WorkbenchSection::startBuiltKit()
{
    auto& service = dusker.getKitBuilder();
    service.startNew ([this] (const juce::String& name) { return dusker.getLibrary().kitNameTaken (name); });
    // The new kit is on disk before the library looks for it.
    service.save();
    // An empty id means the project the service has open, here the one just started.
    openBuiltKit ({});
    shell.showCaption (juce::String (juce::CharPointer_UTF8 ("NEW KIT \xc2\xb7 RECORD A TAKE OR NAME A SOUND")));
}

// Leaves first, so that followBrowserKit at the end enters afresh, even for the kit that was
// already open.
void editor::WorkbenchSection::openBuiltKit (const juce::String& id)
{
    leaveWorkbench (false);
    auto& service = dusker.getKitBuilder();
    const auto kitId = id.isEmpty() ? service.getProject().id : id;
    shell.libraryDesk().refreshLibrary();
    if (shell.pages().panelModeNow() != editor::Panel::soundBrowser)
        shell.pages().setPanel (editor::Panel::soundBrowser);
    // The key has the id on both sides of the colon, and builtKitIdOf gets it back from the front.
    shell.libraryDesk().browser().openKit (kitId + ":" + kitId, -1, true);
    followBrowserKit();
}

void editor::WorkbenchSection::workbenchTick()
{
    auto* service = dusker.kitBuilderIfMade();
    if (service == nullptr)
        return;
    if (const auto notice = service->takeNotice(); notice.isNotEmpty())
        shell.showCaption (notice);
    countLoopCredits();
    kitPage.tickRemoval();
    const auto state = service->getRecorder().state();
    const bool recording = state != kit::Recorder::idle;
    kitPage.setRecordingSound (recording ? service->getRecordTarget() : juce::String());
    if (workbench.wasRecording && ! recording)
        workbench.layerRecordArmed = false;
    // An input that was opened just for the take closes with it; one that was already listening
    // stays on.
    if (workbench.wasRecording && ! recording && workbench.micStartedForTake)
    {
        service->stopListening();
        workbench.micStartedForTake = false;
    }
    if (recording)
        kitPage.repaint();
    // The band shows the live input until the sound has audio of its own.
    const auto* selected = selectedBuiltSound();
    // Live input refreshes the band on every tick, as its level moves without a new revision. A
    // selected sound with audio and no armed layer keeps its waveform while the input merely
    // listens.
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
    // Updated after the comparisons above, which need last tick's value to notice a take starting
    // or ending.
    workbench.wasRecording = recording;
    tickWorkbenchPlayhead();
}

void editor::WorkbenchSection::deleteBuiltKit (const juce::String& kitId)
{
    auto& service = dusker.getKitBuilder();
    const bool isOpen = service.getProject().id == kitId;
    // The name, and below it whether the folder exists, are read before the kit is trashed, while
    // there is still something to read.
    juce::String name = isOpen ? service.getProject().name.trim() : juce::String();
    if (! isOpen)
        if (const auto* kit = dusker.getLibrary().findUserKit (kitId))
            name = kit->name.trim();
    name = name.isEmpty() ? juce::String ("UNTITLED KIT") : name.toUpperCase();
    const bool existed = service.folderOf (kitId).isDirectory();
    // Leaving stops the take and lets the printer finish before the folder goes.
    if (isOpen && workbench.in)
    {
        // Moves the browser off the kit first, since followBrowserKit opens the workbench again
        // while a kit head shows.
        shell.libraryDesk().browser().openShelf (SoundBrowserModel::libraryShelf);
        leaveWorkbench (false);
    }
    const auto result = dusker.trashKit (kitId);
    // A failed removal keeps the selection, and the caption then carries the error instead.
    if (result.wasOk() && isOpen)
    {
        workbench.selectedSoundId = {};
        kitPage.refresh (true);
    }
    shell.libraryDesk().refreshLibrary();
    shell.showCaption (result.failed() ? result.getErrorMessage() : existed ? name + " IS IN THE TRASH" : "REMOVED " + name);
}

// Looked up by id on each call, so no pointer has to outlive an edit that drops the sound. Null
// without a builder or a matching sound.
kit::BuiltSound* editor::WorkbenchSection::selectedBuiltSound()
{
    auto* service = dusker.kitBuilderIfMade();
    return service != nullptr ? service->getProject().findSound (workbench.selectedSoundId) : nullptr;
}
} // namespace dusker
