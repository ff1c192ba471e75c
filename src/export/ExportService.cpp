/*
 * Renders the latest submitted take to a WAV file on one background thread and hands out copies of
 * it. submit replaces the waiting job and raises the generation, run takes the job from the slot,
 * and renderOne renders to a temporary file, moves it into place and publishes it. A higher
 * generation makes an older render give up. jobLock guards the slot and its flags, messageLock the
 * message and the last file; renderOne takes messageLock inside jobLock, so nothing may take them
 * the other way round.
 */
#include "export/ExportService.h"
#include "core/FileReplace.h"
#include "core/WriteFailure.h"
#include "core/platform/ThreadPriority.h"
#include "export/ExportNames.h"
#include <cmath>

namespace dusker
{
namespace
{
constexpr int idleWaitMs = 1000;
const juce::RelativeTime sweepAge = juce::RelativeTime::hours (1.0);

// "<stem>_<bpm>bpm_<32 hex>_<generation>.wav" or that + ".tmp"; gives the id.
juce::String takeRenderId (const juce::String& fileName)
{
    auto name = fileName;
    if (name.endsWith (".tmp"))
        name = name.dropLastCharacters (4);
    if (! name.endsWith (".wav"))
        return {};
    name = name.dropLastCharacters (4);
    // In "loop_92.000bpm_<32 hex>_7.wav" the last underscore follows the 32 id digits, and before
    // those stand another underscore and "bpm". The minimum of 34 keeps these positions inside the
    // name.
    const int underscore = name.lastIndexOfChar ('_');
    if (underscore < 34 || ! name.substring (underscore + 1).containsOnly ("0123456789")
        || name.substring (underscore + 1).isEmpty())
        return {};
    const auto id = name.substring (underscore - 32, underscore);
    if (! id.containsOnly ("0123456789abcdef") || name[underscore - 33] != '_'
        || ! name.substring (0, underscore - 33).endsWith ("bpm"))
        return {};
    return id;
}
// What went wrong, with the reason the folder gives when it gives one.
juce::String failedIn (const juce::String& what, const juce::File& folder)
{
    const auto why = whyNotWritten (folder);
    if (why.isEmpty())
        return what + ".";
    // A reason of "it is full" gives "Could not render audio: the cache folder is full."
    return what + ": " + (why.startsWith ("it ") ? "the cache folder " + why.substring (3) : why) + ".";
}
} // namespace

ExportService::ExportService (juce::File f) : juce::Thread ("Dusker Export"), folder (std::move (f)), instanceId (freshExportId())
{
    startThread (juce::Thread::Priority::background);
}

ExportService::~ExportService()
{
    signalThreadShouldExit();
    // run may be waiting on this event for up to idleWaitMs; the signal ends the wait, so the exit
    // request is seen at once.
    wake.signal();
    stopThread (stopWaitMs);
    // Hosts and exports only ever got copies.
    const juce::ScopedLock sl (messageLock);
    last.deleteFile();
}

juce::String ExportService::takeRenderName (const juce::String& takeName, double bpm, const juce::String& id,
                                            std::int64_t g)
{
    return exportFileStem (takeName) + "_" + tempoText (bpm) + "bpm_" + id + "_" + juce::String (g) + ".wav";
}

void ExportService::submit (std::shared_ptr<const TakeRender> job)
{
    setMessage ({});
    {
        const juce::ScopedLock sl (jobLock);
        slot = std::move (job);
        pending = true;
        ++generation;
        // From here isCurrent is false until the new job is published, even for the same tempo and
        // state.
        ready = false;
    }
    wake.signal();
}

juce::File ExportService::lastFile() const
{
    const juce::ScopedLock sl (messageLock);
    return last;
}

juce::String ExportService::message() const
{
    const juce::ScopedLock sl (messageLock);
    return messageText;
}

void ExportService::setMessage (const juce::String& text)
{
    const juce::ScopedLock sl (messageLock);
    messageText = text;
}

bool ExportService::isCurrent (double bpm, std::uint64_t stateHash) const noexcept
{
    return ready.load() && std::abs (lastTempo.load() - bpm) < 1.0e-4 && lastStateHash.load() == stateHash;
}

bool ExportService::isIdle() const
{
    const juce::ScopedLock sl (jobLock);
    return ! pending && ! rendering;
}

bool ExportService::copyCurrentFile (double bpm, std::uint64_t stateHash, const juce::File& target) const
{
    if (! isCurrent (bpm, stateHash))
        return false;
    // Under the lock that publishing takes, so the file is not replaced while it is copied.
    const juce::ScopedLock sl (messageLock);
    // Asked again under the lock, as a newer job may have been submitted or published during the
    // wait for it.
    return last.existsAsFile() && isCurrent (bpm, stateHash) && copyFileReplacing (last, target);
}

int ExportService::sweepOldRenders (const juce::File& dir, const juce::String& ownId, juce::RelativeTime maxAge)
{
    int deleted = sweepStaleTemporaryFiles (dir);
    const auto before = juce::Time::getCurrentTime() - maxAge;
    for (const auto& entry : juce::RangedDirectoryIterator (dir, false, "*", juce::File::findFiles))
    {
        const auto& file = entry.getFile();
        const auto id = takeRenderId (file.getFileName());
        // Files not named like a take render give an empty id and are left alone, as are this
        // instance's own at any age.
        if (id.isEmpty() || id == ownId || file.getLastModificationTime() > before)
            continue;
        deleted += file.deleteFile() ? 1 : 0;
    }
    return deleted;
}

void ExportService::run()
{
    platform::lowerCurrentThreadBelowAudio();
    sweepOldRenders (folder, instanceId, sweepAge);
    while (! threadShouldExit())
    {
        std::shared_ptr<const TakeRender> job;
        std::int64_t g = 0;
        {
            const juce::ScopedLock sl (jobLock);
            if (pending)
            {
                job = slot;
                pending = false;
                // Set in the same locked step that clears pending, so isIdle cannot see a job just
                // taken as finished.
                rendering = true;
                g = generation.load();
            }
        }
        if (job == nullptr)
        {
            wake.wait (idleWaitMs);
            continue;
        }
        renderOne (std::move (job), g);
        const juce::ScopedLock sl (jobLock);
        rendering = false;
    }
}

void ExportService::renderOne (std::shared_ptr<const TakeRender> job, std::int64_t g)
{
    if (! job->hasSound())
    {
        setMessage ("Choose a sound before exporting audio.");
        return;
    }
    // Turns true once the thread must stop or a newer submit has raised the generation.
    const std::function<bool()> cancel = [this, g] { return threadShouldExit() || generation.load() != g; };
    if (! makeFolder (folder))
    {
        setMessage (failedIn ("Cannot create the export folder", folder));
        return;
    }
    const auto target = folder.getChildFile (takeRenderName (job->takeName(), job->bpm(), instanceId, g));
    const auto temporary = target.getSiblingFile (target.getFileName() + ".tmp");

    if (! job->renderTo (temporary, cancel))
    {
        // A cancelled render is no failure, and the message may already belong to the newer job.
        if (! cancel())
            setMessage (failedIn ("Could not render audio", folder));
        temporary.deleteFile();
        return;
    }
    {
        const juce::ScopedLock sl (jobLock);
        if (pending)
        {
            temporary.deleteFile();
            return;
        }
    }
    if (! moveFileReplacing (temporary, target))
    {
        setMessage (failedIn ("Could not save the rendered audio", folder));
        temporary.deleteFile();
        return;
    }
    // Held from the check to the end of publishing, so submit cannot raise the generation in
    // between and have its ready = false undone.
    const juce::ScopedLock sl (jobLock);
    if (generation.load() != g)
    {
        target.deleteFile();
        return;
    }
    const juce::ScopedLock ml (messageLock);
    // Hosts only ever get copies, so the superseded render would only fill the folder.
    if (last != juce::File() && last != target)
        last.deleteFile();
    last = target;
    messageText = {};
    lastTempo = job->bpm();
    lastStateHash = job->stateHash();
    // Set last: isCurrent reads without a lock and must not find ready beside the tempo and hash
    // of an older render.
    ready = true;
}
} // namespace dusker
