/*
 * Brings requested packs, the catalogue and its pictures in on one worker thread, while the
 * catalogue in use and the installing stay with the message thread. run does the slow work and
 * sleeps when nothing waits. Results pass through fields guarded by lock, and an async update
 * makes handleAsyncUpdate take them over. A job waits in state 0, is claimed with 1 and has failed
 * with 3; failed jobs stay queued until they are requested again or cancelled. The worker has to
 * end before the service it calls is destroyed.
 */
#include "online/LibrarySync.h"
#include "core/NoOnlineService.h"
#include "core/DataFolders.h"
#include "core/ProgramVersion.h"
#include "core/TextHash.h"
#include "core/WorkerParking.h"
#include "library/VersionStrings.h"
#include "online/BackendLibraryService.h"
#include <cmath>
#include <optional>

namespace dusker
{
namespace
{
const char* const notConnected = noOnlineServiceText();

juce::String legalId (const juce::String& packId) { return juce::File::createLegalFileName (packId); }
} // namespace

LibrarySync::LibrarySync (LibraryService& s, Options options)
    : juce::Thread ("Tolva library sync"),
      service (&s),
      dataFolder (options.dataFolder != juce::File() ? options.dataFolder : dataRoot()),
      freeSpace (options.freeSpace ? options.freeSpace
                                   : [] (const juce::File& f) { return f.getBytesFreeOnVolume(); })
{
    readRecords();
    readCatalogueCache();
    installDirectorySnapshot = computeInstallDirectory();
    // Started last, so run finds the records, the cached catalogue and the install folder in
    // place.
    startThread (juce::Thread::Priority::low);
}

LibrarySync::~LibrarySync()
{
    // The exit flag comes before the cancel, so a worker returning from an ended call leaves its
    // loop and takes no further job. The pending update is cancelled last, since the worker could
    // post one until it has stopped.
    signalThreadShouldExit();
    notify();
    service->cancel();
    stopThread (-1);
    cancelPendingUpdate();
}

// Called from both threads: the count rises at once, and handleAsyncUpdate follows on the message
// thread.
void LibrarySync::notifyChange()
{
    ++changeCount;
    if (! stopping.load())
        triggerAsyncUpdate();
}

// ---- the thread ---------------------------------------------------------------------------

void LibrarySync::run()
{
    while (! threadShouldExit())
    {
        // Reads and clears the request in one step, so a refresh asked for during the fetch sets
        // it again and is served in the next round.
        if (refreshRequested.exchange (false))
        {
            std::vector<catalogue::Pack> list;
            const auto result = service->fetchCatalogue (list);
            {
                const juce::ScopedLock sl (lock);
                fetchResult = result;
                fetchedList = result.wasOk() ? std::move (list) : std::vector<catalogue::Pack>();
                fetchDone = true;
            }
            notifyChange();
            continue;
        }

        juce::String jobId;
        std::optional<std::pair<catalogue::Pack, juce::File>> picture;
        {
            const juce::ScopedLock sl (lock);
            // The first waiting job is claimed under the lock; from then on cancelPack marks it
            // and no longer erases it. Its id is copied, because the queue may change once the
            // lock is released.
            for (auto& job : queue)
                if (job.state == 0)
                {
                    job.state = 1;
                    jobId = job.pack.packId;
                    break;
                }
            // Pictures come one at a time and only when no pack waits, so a new request is held up
            // by one picture at most.
            if (jobId.isEmpty() && ! pictureQueue.empty())
            {
                picture = pictureQueue.back();
                pictureQueue.pop_back();
            }
        }

        if (jobId.isNotEmpty())
        {
            notifyChange();
            install (jobId);
        }
        else if (picture.has_value())
        {
            // A picture that fails is not queued again here; the next successful refresh finds its
            // file absent and schedules it.
            if (! picture->second.existsAsFile() && service->fetchPicture (picture->first, picture->second).wasOk())
                notifyChange();
        }
        else
        {
            // A notify that arrives between the checks above and this wait is not lost: the event
            // stays set and the wait returns at once.
            wait (-1);
        }
    }
}

// ---- the message thread -------------------------------------------------------------------

void LibrarySync::handleAsyncUpdate()
{
    if (stopping.load())
        return;
    std::optional<juce::Result> result;
    std::vector<catalogue::Pack> list;
    {
        // The result is moved out under the lock and used after it, so the worker is not held up
        // while the cache is written.
        const juce::ScopedLock sl (lock);
        if (fetchDone)
        {
            result = fetchResult;
            list = std::move (fetchedList);
            fetchedList.clear();
            fetchDone = false;
        }
    }
    if (result.has_value())
    {
        refreshPending = false;
        if (result->wasOk())
        {
            catalogue = std::move (list);
            lastRefreshAt = catalogueFetchedAt = juce::Time::currentTimeMillis();
            catalogueIsCached = false;
            catalogueError.clear();
            writeCatalogueCache();
            schedulePictures();
        }
        else
        {
            catalogueError = result->getErrorMessage();
            // After a failure the old list stays in use, and counts as cached unless it is empty.
            catalogueIsCached = ! catalogue.empty();
        }
        ++changeCount;
    }

    std::vector<std::pair<catalogue::Pack, juce::File>> ready;
    {
        const juce::ScopedLock sl (lock);
        // The swap empties the shared list, so each download is handled once and installCallback
        // runs without the lock.
        ready.swap (readyToInstall);
    }
    for (const auto& [pack, file] : ready)
    {
        bool wasCancelled = false;
        {
            const juce::ScopedLock sl (lock);
            // Honours a cancel made while the job was in state 1 or 2. erase looks for the mark
            // and removes it in one step.
            wasCancelled = cancelledIds.erase (pack.packId) > 0;
        }
        const auto removeJobs = [this, id = pack.packId]
        {
            const juce::ScopedLock sl (lock);
            queue.erase (std::remove_if (queue.begin(), queue.end(), [&] (const Job& j) { return j.pack.packId == id; }),
                         queue.end());
        };
        if (wasCancelled)
        {
            file.deleteFile();
            removeJobs();
        }
        else
        {
            const auto installed = installCallback ? installCallback (pack, file)
                                                   : juce::Result::fail ("NOTHING TO INSTALL IT INTO");
            if (installed.wasOk())
                removeJobs();
            else
                markFailed (pack.packId, installed.getErrorMessage());
        }
        ++changeCount;
    }
}

void LibrarySync::refreshCatalogue()
{
    if (service->isConnected())
    {
        // Stays true until handleAsyncUpdate has the result, whereas refreshRequested is cleared
        // as soon as the worker begins.
        refreshPending = true;
        refreshRequested = true;
        notify();
    }
    else
    {
        catalogueError = notConnected;
    }
    notifyChange();
}

const catalogue::Pack* LibrarySync::findPack (const juce::String& packId) const
{
    for (const auto& entry : catalogue)
        if (entry.packId == packId)
            return &entry;
    return nullptr;
}

bool LibrarySync::hasUpdate (const juce::String& packId, const juce::String& installedVersion) const
{
    const auto* entry = findPack (packId);
    // A pack the catalogue does not list has no update.
    return entry != nullptr && versionLess (installedVersion, entry->version);
}

juce::File LibrarySync::pictureFileFor (const catalogue::Pack& entry) const
{
    // The hash of the image text is part of the file name, so a changed image gets a new file.
    // Padding keeps leading zeros: 123456789abcdef becomes 0123456789abcdef, and the name takes
    // 01234567.
    const auto hash = juce::String::toHexString ((juce::int64) textHash (entry.image)).paddedLeft ('0', 16).substring (0, 8);
    return dataFolder.getChildFile ("Covers").getChildFile (legalId (entry.packId) + "-" + hash + ".img");
}

juce::File LibrarySync::cachedPicture (const juce::String& packId) const
{
    const auto* entry = findPack (packId);
    if (entry == nullptr || entry->image.isEmpty())
        return {};
    const auto file = pictureFileFor (*entry);
    return file.existsAsFile() ? file : juce::File();
}

void LibrarySync::schedulePictures()
{
    std::vector<std::pair<catalogue::Pack, juce::File>> wanted;
    for (const auto& entry : catalogue)
        if (entry.image.isNotEmpty())
            if (const auto file = pictureFileFor (entry); ! file.existsAsFile())
                wanted.emplace_back (entry, file);
    const bool any = ! wanted.empty();
    {
        const juce::ScopedLock sl (lock);
        // Replaces what was still queued, so pictures wanted for an older catalogue are dropped.
        // run takes from the back, so the last entry is fetched first.
        pictureQueue = std::move (wanted);
    }
    if (any)
        notify();
}

juce::Result LibrarySync::requestPack (const juce::String& packId)
{
    if (! service->isConnected())
        return juce::Result::fail (notConnected);
    const auto* entry = findPack (packId);
    if (entry == nullptr)
        return juce::Result::fail ("THE LIBRARY DOES NOT HAVE IT");
    if (entry->minAppVersion.isNotEmpty() && versionLess (programVersionText(), entry->minAppVersion))
        return juce::Result::fail ("UPDATE TOLVA BEFORE SYNCING THIS PACK");
    // Without a size and a digest a download could not be checked before it is installed.
    if (! online::isValidCatalogueEntry (*entry))
        return juce::Result::fail ("THE LIBRARY LISTING FAILED VALIDATION");
    {
        const juce::ScopedLock sl (lock);
        installDirectorySnapshot = computeInstallDirectory();
        // Withdraws an earlier cancel, so handleAsyncUpdate does not discard a pack that is wanted
        // again.
        cancelledIds.erase (packId);
        // A pack has one job at most: an unknown id is added, a job in state 0, 1 or 2 is left
        // alone and reported as success, and a failed one starts afresh.
        auto job = std::find_if (queue.begin(), queue.end(), [&] (const Job& j) { return j.pack.packId == packId; });
        if (job == queue.end())
            queue.push_back ({ *entry, 0, 0, {} });
        else if (job->state != 3)
            return juce::Result::ok();
        else
            *job = { *entry, 0, 0, {} };
    }
    ++changeCount;
    notify();
    return juce::Result::ok();
}

void LibrarySync::cancelPack (const juce::String& packId)
{
    juce::File partial;
    {
        const juce::ScopedLock sl (lock);
        auto job = std::find_if (queue.begin(), queue.end(), [&] (const Job& j) { return j.pack.packId == packId; });
        if (job == queue.end())
            return;
        // This job is still being worked on, so it is only marked; handleAsyncUpdate deletes the
        // file and the job when it finds the mark.
        if (job->state == 1 || job->state == 2)
        {
            cancelledIds.insert (packId);
            ++changeCount;
            return;
        }
        // A waiting or failed job is in nobody's hands and can go at once. The folder is read
        // under the lock, and the files are deleted outside it.
        queue.erase (job);
        partial = installDirectorySnapshot.getChildFile (".partial");
    }
    partial.getChildFile (legalId (packId) + ".part").deleteFile();
    partial.getChildFile (legalId (packId) + ".part.json").deleteFile();
    notifyChange();
}

// Gives a copy, so the caller can go through it without the lock while the worker changes the
// queue.
std::vector<LibrarySync::Job> LibrarySync::jobs() const
{
    const juce::ScopedLock sl (lock);
    return queue;
}

bool LibrarySync::jobFor (const juce::String& packId, Job& job) const
{
    const juce::ScopedLock sl (lock);
    for (const auto& j : queue)
        if (j.pack.packId == packId)
        {
            job = j;
            return true;
        }
    return false;
}

std::vector<LibrarySync::Progress> LibrarySync::downloadsInProgress() const
{
    std::vector<Progress> result;
    const juce::ScopedLock sl (lock);
    for (const auto& j : queue)
        if (j.state == 1)
        {
            // 3000000 of 12000000 bytes give 0.25. A listed size of 0 gives 0 without dividing,
            // and the limit holds at 1 if more bytes arrive than were listed.
            const float fraction = j.pack.bytes > 0 ? juce::jlimit (0.0f, 1.0f, (float) ((double) j.bytesDone / (double) j.pack.bytes)) : 0.0f;
            result.push_back ({ j.pack.packId, fraction, j.bytesDone });
        }
    return result;
}

bool LibrarySync::isBusy() const
{
    const juce::ScopedLock sl (lock);
    // Failed jobs stay in the queue, so a queue that is not empty does not by itself mean work.
    return std::any_of (queue.begin(), queue.end(), [] (const Job& j) { return j.state != 3; });
}

juce::StringArray LibrarySync::leftoverPartials() const
{
    juce::StringArray ids;
    for (const auto& file : partialFolder().findChildFiles (juce::File::findFiles, false, "*.part.json"))
    {
        const auto name = file.getFileName().dropLastCharacters (juce::String (".part.json").length());
        // A legal file name cannot be turned back into its pack id, so the catalogue's ids are
        // converted and compared. Leftovers of packs no longer listed are passed over.
        for (const auto& entry : catalogue)
            if (legalId (entry.packId) == name)
                ids.addIfNotAlreadyThere (entry.packId);
    }
    return ids;
}

juce::File LibrarySync::partialFolder() const { return installDirectory().getChildFile (".partial"); }

void LibrarySync::markFailed (const juce::String& packId, const juce::String& message)
{
    {
        const juce::ScopedLock sl (lock);
        // The cancel mark must not outlive the attempt it was meant for.
        cancelledIds.erase (packId);
        for (auto& j : queue)
            if (j.pack.packId == packId)
            {
                j.state = 3;
                j.message = message;
            }
    }
    notifyChange();
}

void stopLibrarySync (std::unique_ptr<LibrarySync>& sync, std::unique_ptr<LibraryService>& service)
{
    if (sync == nullptr)
    {
        service.reset();
        return;
    }
    // Set first, so no new update is posted and one already under way to the message thread does
    // nothing.
    sync->stopping = true;
    sync->installCallback = nullptr;
    sync->cancelPendingUpdate();
    // The worker may still be inside a service call, so the service moves into sync and lives as
    // long as it does. The parameter is null from here on, hence the cancel through sync's own
    // pointer.
    sync->ownedService = std::move (service);
    sync->signalThreadShouldExit();
    sync->service->cancel();
    sync->notify();
    // A worker that ends within 150 ms is deleted here. A slower one goes to parkWorker, because
    // the destructor would wait for it without limit and block the caller.
    if (sync->waitForThreadToExit (150))
    {
        sync.reset();
        return;
    }
    std::unique_ptr<juce::Thread> worker (sync.release());
    parkWorker (worker);
}

juce::String formatByteSize (juce::int64 bytes)
{
    // Negative sizes count as 0. Megabytes show one decimal below 10 and none from there on:
    // 5767168 gives "5.5 MB" and 15728640 gives "15 MB".
    bytes = std::max<juce::int64> (0, bytes);
    constexpr double kb = 1024.0, mb = kb * 1024.0, gb = mb * 1024.0;
    const auto b = (double) bytes;
    if (bytes < 1024)
        return juce::String (bytes) + " B";
    if (b < mb)
        return juce::String ((juce::int64) std::nearbyint (b / kb)) + " KB";
    if (b < gb)
        return (b < 10.0 * mb ? juce::String (b / mb, 1) : juce::String ((juce::int64) std::nearbyint (b / mb))) + " MB";
    return juce::String (b / gb, 1) + " GB";
}
} // namespace dusker
