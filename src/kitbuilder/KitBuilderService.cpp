/*
 * Keeps one kit project open and carries its changes to disk, to the printer and to the library. A
 * change sets dirty, and publishPending where asked, stamps lastChangeMs and wakes the timer. The
 * timer saves after a quiet spell and publishes once the prints are done, then stops itself when
 * hasWork finds nothing left. Undo and redo hold whole copies of the project tree. Saving needs
 * the lock on the kit's folder, so two instances do not write the same kit.
 */
#include "kitbuilder/KitBuilderService.h"
#include "core/FileReplace.h"
#include "core/OwnFolders.h"
#include "core/TreeXml.h"
#include "core/Utf8Check.h"
#include "kitbuilder/KitNaming.h"

namespace dusker::kit
{
namespace
{
// The id in "latest.txt"; empty when the file is missing or holds no short UTF-8 text.
juce::String latestId (const juce::File& file)
{
    return utf8::readTextFile (file, 4096).value_or (juce::String()).trim();
}
} // namespace

KitBuilderService::KitBuilderService (const juce::File& root, KitBuilderHooks h, KitBuilderSetup s)
    : rootFolder (root), hooks (std::move (h)), setup (std::move (s)), recorder ({}, true)
{
    // The printer calls back into this object for raw audio, so it must be gone before the members
    // rawSample uses; the destructor resets it explicitly.
    printer = std::make_unique<Printer> ([this] (const juce::File& f) { return rawSample (f); }, setup.render);
    recorder.setFolder (kitFolder().getChildFile ("takes"));
    loadMicSettings();
}

// The timer stops first so no tick meets a half-closed service, then the source and printer go,
// and unsaved changes are written last.
KitBuilderService::~KitBuilderService()
{
    stopTimer();
    if (source != nullptr)
    {
        source->stop();
        source.reset();
    }
    printer.reset();
    if (dirty)
    {
        dirty = false;
        if (! project.sounds.empty() || onDisk)
            saveCurrent();
    }
    askForSilence.store (false);
}

juce::uint32 KitBuilderService::now() const
{
    return setup.clock != nullptr ? setup.clock() : juce::Time::getMillisecondCounter();
}

juce::File KitBuilderService::folderOf (const juce::String& id) const
{
    return childFile (rootFolder, id);
}

juce::File KitBuilderService::kitFolder() const
{
    return folderOf (project.id);
}

// The root is not a child of itself, so it fails too. A path that does not exist yet passes on its
// text alone, since a new kit's folder is checked before it is made.
bool KitBuilderService::isInsideRoot (const juce::File& f) const
{
    return f.isAChildOf (rootFolder) && (! f.exists() || isCanonicallyInside (f, rootFolder));
}

// Whatever timerCallback has to serve must be listed here, or the poll stops while that work is
// still waiting.
bool KitBuilderService::hasWork() const
{
    return source != nullptr || recorderBusy || recorder.state() != Recorder::idle || dirty || publishPending
           || ! pendingPrints.empty() || printer->isBusy();
}

void KitBuilderService::wake()
{
    // With startTimer false the owner calls timerCallback itself; otherwise a tick comes about
    // every 33 ms.
    if (setup.startTimer && ! isTimerRunning())
        startTimer (1000 / 30);
}

void KitBuilderService::updateSilenceFlag()
{
    askForSilence.store (recorder.state() != Recorder::idle, std::memory_order_release);
}

void KitBuilderService::timerCallback()
{
    recorderBusy = recorder.state() != Recorder::idle;
    if (auto take = recorder.takeLanded())
        land (std::move (*take));
    // The source ended by itself. The recorder's status becomes the notice, and an empty one
    // leaves the earlier notice standing.
    if (source != nullptr && ! source->isRunning())
    {
        const auto text = recorder.status();
        source.reset();
        if (text.isNotEmpty())
            notice = text;
        ++revision;
    }
    collectPrints();
    schedulePrints (false);
    updateSilenceFlag();

    const auto t = now();
    // Unsigned subtraction stays right when the clock wraps: a change at 4294967000 seen at 600
    // gives 896 ms, which is over 800.
    if (dirty && t - lastChangeMs > 800)
        idleSave();
    if (publishPending && pendingPrints.empty() && ! printer->isBusy() && t - lastChangeMs > 400)
    {
        // Cleared before the hook runs, so a change made from within the hook can ask for another
        // publish.
        publishPending = false;
        const auto kit = currentUserKit();
        if (! kit.samples.empty() && hooks.onKitReady)
        {
            hooks.onKitReady (kit);
            ++revision; // what the library now holds of the kit (its name) is shown again
        }
    }
    // A take that landed after recorderBusy was read above keeps it set, so one more tick takes it.
    if (! hasWork())
        stopTimer();
}

void KitBuilderService::idleSave()
{
    dirty = false;
    // An empty kit that was never saved leaves no folder behind.
    if (project.sounds.empty() && ! onDisk)
        return;
    if (! saveCurrent())
    {
        // Kept dirty and tried again after the next quiet spell, so no change is lost.
        dirty = true;
        lastChangeMs = now();
        notice = kitNotSaved;
        ++revision;
        wake();
    }
}

void KitBuilderService::saveIfDirty()
{
    if (dirty)
        idleSave();
}

void KitBuilderService::openLatest()
{
    const auto id = latestId (rootFolder.getChildFile ("latest.txt"));
    if (id.isEmpty() || ! open (id))
        resetProject();
}

// The kit is read, checked and locked before the open project is replaced, so a refusal leaves the
// current one in place.
bool KitBuilderService::open (const juce::String& id)
{
    const auto folder = folderOf (id);
    if (! isInsideRoot (folder))
        return false;
    // Reopening the open kit keeps what was not saved yet: it is saved and printed first.
    if (id == project.id)
        finishPending (500);
    auto xml = readKitXml (folder.getChildFile ("build.xml"));
    if (xml == nullptr)
        return false;
    KitProject candidate { KitProject::Empty {} };
    // The id inside the file must match the one asked for, because kitFolder is later derived from
    // the project's own id.
    if (! KitProject::fromValueTree (treexml::read (*xml), candidate, folder) || candidate.id != id)
        return false;

    KitFolderLock lock;
    // A folder this service has already locked is not locked again, which lets the open kit be
    // reopened.
    if (! (folderLock.isHeld() && folderLock.folder() == folder) && ! lock.acquire (folder))
    {
        notice = kitOpenElsewhere;
        ++revision;
        return false;
    }
    // The old kit's pending work is finished while project and folderLock still belong to it.
    if (candidate.id != project.id)
        finishPending (500);
    if (lock.isHeld())
        folderLock = std::move (lock);

    project = std::move (candidate);
    undoSteps.clear();
    redoSteps.clear();
    gestureDepth = 0;
    ++historyVersion;
    chopSession = {};
    clearPrintState (false);
    for (const auto& sound : project.sounds)
    {
        // The file on disk is taken to match the saved settings, so only sounds with a missing
        // file are printed. Blank sounds, takes and as-is sounds without norm[0] set need none.
        printedFingerprints[sound->id] = sound->fingerprint();
        const bool plainAsIs = sound->asIs && ! sound->lane.norm[0];
        if (! sound->isBlank() && ! plainAsIs && sound->category != takesId && ! soundFile (*sound).exists())
            markForPrint (sound->id);
    }
    dirty = publishPending = false;
    onDisk = true;
    recorder.setFolder (kitFolder().getChildFile ("takes"));
    writeLatest (project.id);
    ++revision;
    return true;
}

// The name is tried against the kits on disk, ignoring case, and then against the caller's own
// check. The directory is listed once, outside the lambda, as several names may be tried.
void KitBuilderService::startNew (const std::function<bool (const juce::String&)>& isNameTaken)
{
    finishPending (500);
    resetProject();
    const auto built = listBuiltKits();
    project.name = newKitName (project.name, [&] (const juce::String& name) {
        for (const auto& kit : built)
            if (kit.second.equalsIgnoreCase (name))
                return true;
        return isNameTaken != nullptr && isNameTaken (name);
    });
    save();
}

// Saves nothing: a caller that wants to keep pending changes must finish them first, as startNew
// does. The lock of the new project's folder is taken at its first save.
void KitBuilderService::resetProject()
{
    folderLock.release();
    project = KitProject();
    undoSteps.clear();
    redoSteps.clear();
    gestureDepth = 0;
    ++historyVersion;
    chopSession = {};
    recordTargetId = {};
    clearPrintState (true);
    dirty = publishPending = onDisk = false;
    recorder.setFolder (kitFolder().getChildFile ("takes"));
    ++revision;
}

void KitBuilderService::clearPrintState (bool withFileJobs)
{
    printedSamples.clear();
    previews.clear();
    printedFingerprints.clear();
    pendingPrints.clear();
    if (withFileJobs)
        fileJobOfSound.clear();
}

std::vector<std::pair<juce::String, juce::String>> KitBuilderService::listBuiltKits() const
{
    std::vector<std::pair<juce::String, juce::String>> kits;
    for (const auto& entry : juce::RangedDirectoryIterator (rootFolder, false, "*", juce::File::findDirectories))
    {
        BuiltKitPeek peek;
        // Folders without a readable build.xml are passed over.
        if (peekBuiltKit (entry.getFile().getChildFile ("build.xml"), peek))
            kits.emplace_back (peek.id, peek.name);
    }
    return kits;
}

// Returns true when the folder is already gone, and false when it is refused, locked elsewhere or
// cannot be removed. For the open kit, work that could still write into the folder is ended first.
bool KitBuilderService::deleteKit (const juce::String& id)
{
    if (id.isEmpty())
        return false;
    const auto folder = folderOf (id);
    // A recursive delete never reaches outside "Built Kits".
    if (! isInsideRoot (folder))
        return false;
    const bool isOpen = id == project.id;
    if (isOpen)
    {
        // A capture is left running; only a take meant for this kit is cancelled. The wait is
        // bounded at about one second.
        if (! captureActive && recorder.state() != Recorder::idle)
        {
            recorder.cancel();
            for (int waited = 0; recorder.state() != Recorder::idle && waited < 1000; waited += 5)
                juce::Thread::sleep (5);
            // Drops a take that landed anyway, so the next tick does not put it into the project
            // that follows.
            recorder.takeLanded();
            recorderBusy = false;
        }
        recordTargetId = {};
        chopSession = {};
        for (int waited = 0; printer->isBusy() && waited < 2000; waited += 5)
            juce::Thread::sleep (5);
        // Saved before the delete, so the kit's latest state is on disk if the delete fails.
        saveIfDirty();
        folderLock.release();
    }
    else
    {
        // Another instance that has the kit open holds its lock: the kit is not pulled away
        // from under it.
        KitFolderLock probe;
        // The probe lives only in this block, so its lock is given up again before the folder is
        // deleted.
        if (folder.isDirectory() && ! probe.acquire (folder))
            return false;
    }

    if (folder.exists() && ! folder.deleteRecursively())
    {
        if (isOpen)
        {
            folderLock.acquire (folder);
            collectPrints();
        }
        return false;
    }
    // Finished prints of the deleted kit are thrown away; after a failed delete they are collected
    // instead, as the kit stays open.
    if (isOpen)
        printer->takeResults();
    const auto latest = rootFolder.getChildFile ("latest.txt");
    if (latestId (latest) == id)
        latest.deleteFile();
    {
        // The printer thread shares this cache, hence the lock. It may hold audio from files that
        // no longer exist.
        const juce::ScopedLock sl (rawCacheLock);
        rawSampleCache.clear();
    }
    if (isOpen)
        resetProject();
    return true;
}

void KitBuilderService::writeLatest (const juce::String& id) const
{
    const auto latest = rootFolder.getChildFile ("latest.txt");
    if (latestId (latest) != id && makeFolder (rootFolder))
        replaceFileText (latest, id);
}

// Each failure returns false and leaves dirty to the caller; idleSave uses that to try again.
// onDisk is set only once build.xml is written.
bool KitBuilderService::saveCurrent()
{
    const auto folder = kitFolder();
    if (! isInsideRoot (folder) || ! makeFolder (folder))
        return false;
    if (! folderLock.acquire (folder))
    {
        notice = kitOpenElsewhere;
        return false;
    }
    auto xml = project.toValueTree().createXml();
    if (xml == nullptr || ! replaceFileText (folder.getChildFile ("build.xml"), xml->toString()))
        return false;
    onDisk = true;
    writeLatest (project.id);
    return true;
}

void KitBuilderService::save()
{
    saveCurrent();
}

void KitBuilderService::edit (const juce::String& label, const std::function<void (KitProject&)>& change,
                              const juce::StringArray& touched, bool publish)
{
    // Within a gesture only the first edit takes a snapshot, so a drag that makes 40 edits is
    // undone in one step.
    if (! (gestureDepth > 0 && gestureSnapshotTaken))
    {
        if (gestureDepth > 0)
            gestureSnapshotTaken = true;
        // Taken before the change runs, so the step holds the state to go back to. At the 65th
        // step the oldest is dropped.
        undoSteps.push_back ({ project.toValueTree().createCopy(), label });
        while ((int) undoSteps.size() > maxUndoSteps)
            undoSteps.pop_front();
        redoSteps.clear();
        ++historyVersion;
    }
    if (change != nullptr)
        change (project);
    // Marked after the change, when the project already holds the new settings.
    for (const auto& id : touched)
        markForPrint (id);
    dirty = true;
    lastChangeMs = now();
    publishPending = publishPending || publish;
    ++revision;
    wake();
}

// Undo and redo differ only in which stack is which. After an edit "X" from A to B, undo takes A
// from the undo steps, puts B with the label "X" on the redo steps and restores A.
bool KitBuilderService::restoreStep (std::deque<UndoStep>& from, std::deque<UndoStep>& to)
{
    if (from.empty())
        return false;
    auto current = project.toValueTree().createCopy();
    auto step = std::move (from.back());
    from.pop_back();
    to.push_back ({ current, step.label });
    ++historyVersion;
    if (! project.restore (step.tree, kitFolder()))
        return false;
    afterRestore();
    return true;
}

bool KitBuilderService::undo()
{
    return restoreStep (undoSteps, redoSteps);
}

bool KitBuilderService::redo()
{
    return restoreStep (redoSteps, undoSteps);
}

void KitBuilderService::afterRestore()
{
    if (chopSession.active && chopSessionIsStale())
        chopSession = {};
    for (const auto& sound : project.sounds)
    {
        auto known = printedFingerprints.find (sound->id);
        // Only sounds whose settings differ from their last known print are printed again, so
        // undoing a rename of the kit costs no prints.
        if (known == printedFingerprints.end() || known->second != sound->fingerprint())
            markForPrint (sound->id);
    }
    dirty = true;
    ++revision;
    lastChangeMs = now();
    publishPending = true;
    wake();
}

void KitBuilderService::beginGesture()
{
    // Gestures may nest; only the outermost one allows a new snapshot.
    if (gestureDepth++ == 0)
        gestureSnapshotTaken = false;
}

void KitBuilderService::endGesture()
{
    // resetProject and open set the depth to 0, so an end that arrives after them must not take it
    // below zero.
    gestureDepth = std::max (0, gestureDepth - 1);
}

// Does what edit does after a change, but records no undo step and marks no sound for printing.
void KitBuilderService::markChanged (bool publish)
{
    dirty = true;
    lastChangeMs = now();
    ++revision;
    publishPending = publishPending || publish;
    wake();
}
} // namespace dusker::kit
