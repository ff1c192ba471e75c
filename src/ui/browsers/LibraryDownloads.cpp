/*
 * Turns the editor's download requests into calls on library sync and reports what became of them
 * through the hooks. Requests only start jobs; their outcome is noticed in tick, which compares
 * sync's change count with the one it saw last. On a change it reads the jobs, compares them with
 * the ids active in the previous pass and captions what landed or failed. Two retry timers run
 * ahead of that, one for failed downloads and one for an empty catalogue.
 */
#include "ui/browsers/LibraryDownloads.h"

#include "ui/browsers/CountedText.h"

namespace dusker
{
namespace
{
constexpr const char* chopsPackId = "user.chops";
} // namespace

// Climbs from a folder that may not exist yet to the first parent that does. A root is its own
// parent, which ends the loop when nothing on the path exists.
juce::int64 freeSpaceNear (juce::File folder)
{
    while (! folder.exists() && folder.getParentDirectory() != folder)
        folder = folder.getParentDirectory();
    return folder.exists() ? folder.getBytesFreeOnVolume() : 0;
}

// freeSpace and nowMs get defaults here because they are called without a test; the other hooks
// may stay empty and are tested before each call.
LibraryDownloads::LibraryDownloads (LibrarySync& s, LibraryIndex& i, Hooks h) : sync (s), index (i), hooks (std::move (h))
{
    if (! hooks.freeSpace)
        hooks.freeSpace = [] (const juce::File& f) { return freeSpaceNear (f); };
    if (! hooks.nowMs)
        hooks.nowMs = [] { return juce::Time::getMillisecondCounterHiRes(); };
}

void LibraryDownloads::caption (const juce::String& text) const
{
    if (hooks.caption)
        hooks.caption (text);
}

void LibraryDownloads::startPackDownload (const juce::String& packId)
{
    const auto* entry = sync.findPack (packId);
    if (entry != nullptr && entry->bytes > 0)
    {
        // A pack of 100 MB needs 116 MB free with the headroom. Zero means the free space is
        // unknown, and the download is then asked for anyway.
        const auto free = hooks.freeSpace (sync.installDirectory());
        if (free > 0 && free < entry->bytes + diskHeadroom)
        {
            caption (juce::String::fromUTF8 ("NOT ENOUGH ROOM · NEEDS ") + formatByteSize (entry->bytes) + ", " + formatByteSize (free) + " FREE");
            return;
        }
    }
    const auto asked = sync.requestPack (packId);
    if (asked.failed())
    {
        caption (asked.getErrorMessage());
        return;
    }
    if (entry != nullptr)
        caption ((index.packFile (packId).existsAsFile() ? "UPDATING " : "DOWNLOADING ") + entry->name.toUpperCase() + " · "
                 + formatByteSize (entry->bytes));
    if (hooks.refreshLibrary)
        hooks.refreshLibrary();
}

void LibraryDownloads::downloadAll (const juce::StringArray& packIds)
{
    int requested = 0;
    juce::String firstFailure;
    for (const auto& id : packIds)
    {
        const auto r = sync.requestPack (id);
        if (r.wasOk())
            ++requested;
        else if (firstFailure.isEmpty())
            firstFailure = r.getErrorMessage();
    }
    // One accepted request is enough for the success caption, so a failure is told only when no
    // request was accepted.
    caption (requested > 0 ? "DOWNLOADING " + countedText (requested, "KIT") : firstFailure);
    if (hooks.refreshLibrary)
        hooks.refreshLibrary();
}

void LibraryDownloads::updateAll()
{
    int requested = 0;
    // The chops pack is passed over, as is a pack without a manifest, whose version cannot be
    // compared. The request comes last in the condition, so it is made only for packs with an
    // update and only accepted ones are counted.
    for (const auto& pack : index.installedPacks())
        if (pack.packId != chopsPackId && pack.manifest != nullptr && sync.hasUpdate (pack.packId, pack.manifest->version)
            && sync.requestPack (pack.packId).wasOk())
            ++requested;
    // With nothing to update, "UPDATING 0 PACKS" would claim work that never starts.
    caption (requested > 0 ? "UPDATING " + countedText (requested, "PACK") : juce::String ("EVERY PACK IS UP TO DATE"));
    if (hooks.refreshLibrary)
        hooks.refreshLibrary();
}

void LibraryDownloads::cancel (const juce::String& packId)
{
    sync.cancelPack (packId);
    caption ("DOWNLOAD STOPPED");
}

bool LibraryDownloads::libraryHasPackKit() const
{
    // Packs whose id starts with "user." do not count, so a library of the user's own kits alone
    // still lets failed downloads be retried.
    for (const auto& k : index.getKits())
        if (! k.packId.startsWith ("user."))
            return true;
    return false;
}

double LibraryDownloads::now()
{
    ++clockReads;
    return hooks.nowMs();
}

void LibraryDownloads::retryFailedDownloads (juce::int64 counter)
{
    // A job fails only with a move of library sync's change count: the jobs are read again
    // only then (the count first, so a failure counted later is read on the next tick).
    if (counter != failedStamp)
    {
        failedStamp = counter;
        failed.clearQuick();
        // Failures that speak of ROOM or SIGN IN are left out of the timed retry. The test is
        // case-sensitive and reads the message itself, so rewording those messages in library sync
        // changes what is retried.
        for (const auto& job : sync.jobs())
            if (job.state == 3 && ! job.message.contains ("ROOM") && ! job.message.contains ("SIGN IN"))
                failed.add (job.pack.packId);
    }
    // Every failed one is a candidate while the library holds no pack kit and the catalogue lists packs.
    if (failed.isEmpty() || libraryHasPackKit() || sync.catalogue.empty())
    {
        downloadRetry.reset();
        return;
    }
    const double t = now();
    // The tick that first sees a failure only sets the timer; the requests go out on a later tick,
    // once it is due. The next wait is set before asking, so the following ticks do not ask again.
    if (! downloadRetry.scheduled())
        downloadRetry.schedule (t);
    else if (t >= downloadRetry.due)
    {
        downloadRetry.schedule (t);
        for (const auto& id : failed)
            sync.requestPack (id);
    }
}

void LibraryDownloads::retryCatalogue()
{
    // Either a listed catalogue or any kit in the library ends these retries and resets the
    // back-off.
    if (! sync.catalogue.empty() || ! index.getKits().empty())
    {
        catalogueRetry.reset();
        return;
    }
    if (sync.catalogueError.isEmpty())
        return;
    // The clock is read only past the two exits above. A refresh still pending holds back the next
    // one even when the timer is due.
    const double t = now();
    if (! catalogueRetry.scheduled())
        catalogueRetry.schedule (t);
    else if (! sync.refreshPending.load() && t >= catalogueRetry.due)
    {
        catalogueRetry.schedule (t);
        sync.refreshCatalogue();
    }
}

void LibraryDownloads::tick()
{
    retryFailedDownloads (sync.changeCount.load());
    retryCatalogue();

    // Read again: a retry's request may have moved it.
    const auto counter = sync.changeCount.load();
    if (counter == changeStamp)
    {
        // Only the jobs of the last pass can be running.
        if (! active.isEmpty() && hooks.kitProgress)
            for (const auto& p : sync.downloadsInProgress())
                hooks.kitProgress (p.packId, p.fraction, p.bytesDone);
        return;
    }
    // Stored before the jobs are read, so a change that arrives during this pass differs from the
    // stamp and brings another pass on the next tick.
    changeStamp = counter;

    // Picks up partial downloads left from before, at most once for this object, and only while
    // the library has no kits. It waits for the catalogue to be listed, leaving the flag unset
    // until then.
    if (! firstResumeDone && index.getKits().empty() && ! sync.catalogue.empty())
    {
        firstResumeDone = true;
        for (const auto& id : sync.leftoverPartials())
            sync.requestPack (id);
    }

    juce::StringArray nowActive;
    // A failure is captioned only if the job was active in the previous pass, so one that stays in
    // the list is told once and not at every change.
    for (const auto& job : sync.jobs())
    {
        if (job.state != 3)
            nowActive.add (job.pack.packId);
        else if (active.contains (job.pack.packId))
            caption (juce::String::fromUTF8 ("DIDN'T DOWNLOAD · ") + job.message);
    }
    // An id that left the running jobs counts as landed only when its pack file and manifest are
    // there; otherwise it is passed over without a word.
    for (const auto& id : active)
    {
        if (nowActive.contains (id) || ! index.packFile (id).existsAsFile())
            continue;
        const auto* manifest = index.findManifest (id);
        if (manifest == nullptr)
            continue;
        caption (manifest->packName.toUpperCase() + " IS READY");
        if (hooks.hasCurrentKit && ! hooks.hasCurrentKit() && ! index.getKits().empty() && hooks.firstKitLanded)
            hooks.firstKitLanded (id);
    }
    // Replaced last, because both loops above compare against the previous pass.
    active = nowActive;
    if (hooks.refreshLibrary)
        hooks.refreshLibrary();
}

bool LibraryDownloads::mayBeDownloading() const
{
    return ! active.isEmpty() || sync.changeCount.load() != changeStamp;
}

// The fraction is weighted by bytes, not by jobs: 30 of 100 MB and 0 of 50 MB give 30 / 150, or
// 20%. A job in state 2 counts as fully fetched. With no bytes to divide by the fraction is 0, and
// both outputs are written even when the text comes back empty.
juce::String LibraryDownloads::downloadSummary (float* fraction, int* count) const
{
    int n = 0;
    double done = 0.0, total = 0.0;
    for (const auto& job : sync.jobs())
    {
        if (job.state == 3)
            continue;
        ++n;
        done += (double) (job.state == 2 ? job.pack.bytes : job.bytesDone);
        total += (double) job.pack.bytes;
    }
    const float f = total > 0.0 ? (float) (done / total) : 0.0f;
    if (fraction != nullptr)
        *fraction = f;
    if (count != nullptr)
        *count = n;
    if (n == 0)
        return {};
    return "Downloading " + juce::String (n) + (n == 1 ? " kit" : " kits") + " · " + juce::String (juce::roundToInt (f * 100.0f)) + "%";
}
} // namespace dusker
