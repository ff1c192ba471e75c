// One pack download on the sync thread: resume or start, stream to the part file, then check
// size, digest and pack id before the message thread hands it over to be installed.
#include "online/LibrarySync.h"
#include "core/FileReplace.h"
#include "core/OutsideJson.h"
#include "core/ProcessLock.h"
#include "core/TextHash.h"
#include "library/PackFile.h"
#include <juce_cryptography/juce_cryptography.h>
#include <mutex>

namespace dusker
{
namespace
{
// Shown when the partial folder, the resume record or the part file cannot be created. Errors
// after bytes have begun to flow use a longer text that asks about a full disk.
const char* const cannotWrite = "COULD NOT WRITE TO THE LIBRARY FOLDER";
juce::String damaged() { return juce::String::fromUTF8 ("IT ARRIVED DAMAGED · TRY AGAIN"); }
// Room that must stay free beyond the bytes still to fetch. The value is 16 MiB, so a pack with 50
// MiB left needs 66 MiB free.
constexpr juce::int64 roomMargin = 16777216;

// One mutex for every LibrarySync in the process. The local static is built on first use, which
// the language makes thread-safe.
std::mutex& installMutex()
{
    static std::mutex m;
    return m;
}

// Says which download the part file belongs to. recordMatches compares the same three values
// before a resume, so a new version, digest or size in the catalogue starts again from zero.
juce::var resumeRecord (const catalogue::Pack& entry)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("version", entry.version);
    o->setProperty ("sha256", entry.sha256);
    o->setProperty ("bytes", entry.bytes);
    return juce::var (o);
}

// The resume record is three small values; anything larger or deeper is not one.
constexpr int recordNesting = 4;
constexpr juce::int64 recordBytes = 65536;

bool recordMatches (const juce::File& recordFile, const catalogue::Pack& entry)
{
    juce::var record;
    return readOutsideJsonFile (recordFile, recordNesting, record, recordBytes) && record.getDynamicObject() != nullptr
        && record["version"].toString() == entry.version && record["sha256"].toString() == entry.sha256
        && jsonInt64 (record["bytes"]) == entry.bytes;
}
} // namespace

// Failures leave through markFailed, a finished file through readyToInstall, and a cancelled job
// is taken out of the queue. On thread exit the method just returns and keeps what it has fetched.
void LibrarySync::install (const juce::String& id)
{
    catalogue::Pack entry;
    juce::File folder;
    {
        // The pack and folder are copied so that the download runs without the lock. The queue may
        // change meanwhile, so later steps search it by id again instead of keeping this iterator.
        const juce::ScopedLock sl (lock);
        const auto job = std::find_if (queue.begin(), queue.end(), [&] (const Job& j) { return j.pack.packId == id; });
        if (job == queue.end())
            return;
        entry = job->pack;
        folder = installDirectorySnapshot;
    }

    // Does not wait: a second download in this process fails at once, whatever its pack. The
    // process lock below is per pack id, so two processes can still fetch different packs. Both
    // are held until the method returns.
    std::unique_lock<std::mutex> oneInstall (installMutex(), std::try_to_lock);
    if (! oneInstall.owns_lock())
        return markFailed (id, "ANOTHER TOLVA WINDOW IS SYNCING. TRY AGAIN.");
    const HeldProcessLock packLock ("TolvaSync-" + textHashHex (id), 0);
    if (! packLock.isHeld())
        return markFailed (id, "ANOTHER TOLVA WINDOW IS SYNCING IT");

    const auto partial = folder.getChildFile (".partial");
    if (! makeFolder (partial))
        return markFailed (id, cannotWrite);
    // An id may hold characters such as a slash, which would lead out of the partial folder or be
    // refused by the file system.
    const auto legal = juce::File::createLegalFileName (id);
    const auto partFile = partial.getChildFile (legal + ".part");
    const auto recordFile = partial.getChildFile (legal + ".part.json");
    const auto dropBoth = [&]
    {
        partFile.deleteFile();
        recordFile.deleteFile();
    };

    juce::int64 offset = 0;
    // A resume needs a matching record and a part no longer than the pack. With 3 MB of a 10 MB
    // pack on disk the offset is 3 MB; an 11 MB part is deleted and the offset stays 0.
    if (partFile.existsAsFile() && recordMatches (recordFile, entry) && partFile.getSize() <= entry.bytes)
        offset = partFile.getSize();
    else
        partFile.deleteFile();

    // Written before the first byte arrives, so that an interrupted download leaves a part file
    // that can be recognised.
    if (! replaceFileText (recordFile, juce::JSON::toString (resumeRecord (entry), false, 15)))
        return markFailed (id, cannotWrite);
    {
        const juce::ScopedLock sl (lock);
        for (auto& j : queue)
            if (j.pack.packId == id)
                j.bytesDone = offset;
    }

    // A part file that is already whole is checked, not resumed: a server answers a range
    // starting at the end with 416, and the job would fail on every retry.
    if (offset < entry.bytes)
    {
        const auto remaining = std::max<juce::int64> (0, entry.bytes - offset);
        const auto free = freeSpace (folder);
        if (free > 0 && free < remaining + roomMargin)
            return markFailed (id, juce::String::fromUTF8 ("NOT ENOUGH ROOM · IT NEEDS ") + formatByteSize (remaining) + ", " + formatByteSize (free) + " IS FREE");

        juce::String error;
        auto stream = service->openPackDownload (entry, offset, error);
        if (stream == nullptr)
            return markFailed (id, error.isNotEmpty() ? error : juce::String ("THE LIBRARY CANNOT BE REACHED"));

        // The stream opens an existing file at its end, so resumed bytes are appended to those
        // already there.
        juce::FileOutputStream out (partFile, 16384);
        if (! out.openedOk())
            return markFailed (id, cannotWrite);
        if (offset == 0)
        {
            out.setPosition (0);
            out.truncate();
        }

        juce::HeapBlock<char> block (65536);
        juce::int64 total = offset;
        bool tooLong = false;
        for (;;)
        {
            {
                // The cancel mark is only looked at here. It is taken away after the loop,
                // together with the job, so a cancel that arrives during the last block still
                // counts.
                const juce::ScopedLock sl (lock);
                if (cancelledIds.count (id) > 0)
                    break;
            }
            // Zero is the end and a negative value an error. Both leave the loop, and the size of
            // the part file then tells whether the pack is whole.
            const int n = stream->read (block.get(), 65536);
            if (n < 1)
                break;
            total += n;
            // Tested before the write, so surplus bytes never reach the file: with 100 bytes
            // expected and 90 stored, a block of 20 gives 110 and is dropped.
            if (total > entry.bytes)
            {
                tooLong = true;
                break;
            }
            if (! out.write (block.get(), (size_t) n))
                return markFailed (id, juce::String::fromUTF8 ("COULD NOT WRITE TO THE LIBRARY FOLDER · IS THE DISK FULL?"));
            {
                const juce::ScopedLock sl (lock);
                for (auto& j : queue)
                    if (j.pack.packId == id)
                        j.bytesDone = total;
            }
            if (threadShouldExit())
                return; // the resume files stay for the next start
        }
        // The last bytes may still be in the stream's buffer, so a full disk can show up only
        // here, and the size check below needs them on disk.
        out.flush();
        if (out.getStatus().failed())
            return markFailed (id, juce::String::fromUTF8 ("COULD NOT WRITE TO THE LIBRARY FOLDER · IS THE DISK FULL?"));

        bool wasCancelled = false;
        {
            const juce::ScopedLock sl (lock);
            // Erasing the mark both tests and clears it; if it stayed, the next request for the
            // same pack would be cancelled at once.
            wasCancelled = cancelledIds.erase (id) > 0;
            if (wasCancelled)
                queue.erase (std::remove_if (queue.begin(), queue.end(), [&] (const Job& j) { return j.pack.packId == id; }),
                             queue.end());
        }
        if (wasCancelled)
        {
            dropBoth();
            return notifyChange();
        }
        if (tooLong)
        {
            dropBoth();
            return markFailed (id, "IT ARRIVED DAMAGED - TRY AGAIN");
        }
    }
    if (partFile.getSize() < entry.bytes)
        return markFailed (id, juce::String::fromUTF8 ("THE CONNECTION DROPPED · TRY AGAIN PICKS UP WHERE IT LEFT OFF"));

    {
        const juce::ScopedLock sl (lock);
        for (auto& j : queue)
            if (j.pack.packId == id)
                j.state = 2;
    }
    notifyChange();

    juce::String failure;
    // The checks run from cheap to costly: size, digest of the whole file, then opening the pack.
    // The digest is compared as text, so the catalogue must give it in lower-case hex.
    if (partFile.getSize() > entry.bytes)
        failure = damaged();
    else if (juce::FileInputStream in (partFile); ! in.openedOk() || juce::SHA256 (in).toHexString() != entry.sha256)
        failure = damaged();
    else
    {
        PackFile pack;
        if (! pack.open (partFile) || pack.getManifest().packId != entry.packId)
            failure = "IT IS NOT THE PACK THE LIBRARY DESCRIBED";
    }
    if (failure.isNotEmpty())
    {
        // A whole file with a matching record would be checked again unchanged on every retry and
        // fail each time; without both, the retry downloads afresh.
        dropBoth();
        return markFailed (id, failure);
    }

    // Only the record goes, since the part file is now handed on. If it is still there at a later
    // request, it no longer counts as resumable and is fetched anew.
    recordFile.deleteFile();
    {
        const juce::ScopedLock sl (lock);
        readyToInstall.emplace_back (entry, partFile);
    }
    notifyChange();
}
} // namespace dusker
