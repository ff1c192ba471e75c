/*
 * Brings recordings and cover pictures from the inbox service into the phone folder and tells the
 * service what became of each. An item is claimed, streamed to a part file, checked by size,
 * digest and content, trimmed if slightly too long, moved to its final name and entered in the
 * registry; only then is it acknowledged. That order lets an interrupted run be repeated: an item
 * already in the registry is just acknowledged again. Failures are counted per item, and an item
 * with too many is passed over.
 */
#include "online/PhoneCollector.h"
#include "core/FileReplace.h"
#include "core/OutsideNames.h"
#include "core/ProcessLock.h"
#include "core/TextHash.h"
#include "core/UsableAudioReader.h"
#include "library/CataloguePack.h"
#include "library/PictureDecoding.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>
#include <mutex>
#include <set>

namespace dusker
{
namespace
{
// Serves twice: as the most bytes read for one item, and as the room that must stay free beyond
// them.
constexpr juce::int64 mib16 = 16 * 1024 * 1024;
// Once an item's failure count reaches this, collect returns without asking the service for it.
constexpr int maxTries = 3;
// Longest side of a cover in pixels; its square is also the pixel limit given to the decoder.
constexpr int largestCover = 1200;

std::mutex claimMutex;
// Guarded by claimMutex. The keys join the inbox lock's path and the item id, so equal ids in two
// data folders do not block each other.
std::set<juce::String> claimedItems;

// One item while it is collected: claimed in this process and, through one of sixteen striped
// locks, across processes.
class ItemClaim
{
public:
    ItemClaim (const juce::File& inboxLock, const juce::String& itemId) : key (inboxLock.getFullPathName() + ":" + itemId)
    {
        {
            const std::lock_guard<std::mutex> l (claimMutex);
            // The insert reports false when another claim in this process already holds the key.
            entered = claimedItems.insert (key).second;
        }
        // The low four bits of this hash pick the lock file, and every process must get the same
        // result. "a" gives 97 and so stripe 1; "ab" gives 97 * 31 + 98 = 3105, also stripe 1.
        // Items that share a stripe cannot be collected at the same time, and the later one is
        // refused for now.
        juce::uint32 h = 0;
        for (auto p = itemId.getCharPointer(); ! p.isEmpty();)
            h = h * 31 + (juce::uint32) p.getAndAdvance();
        if (entered)
            lock = std::make_unique<HeldProcessLock> (
                inboxLock.getSiblingFile (inboxLock.getFileNameWithoutExtension() + "-item-" + juce::String (h & 15) + ".lock"), 0);
        taken = lock != nullptr && lock->isHeld();
    }

    ~ItemClaim()
    {
        // The file lock goes before the key; otherwise a new claim in this process could find the
        // key free and the lock still held.
        lock.reset();
        // A refused claim must not erase the key, which belongs to the claim that got there first.
        if (entered)
        {
            const std::lock_guard<std::mutex> l (claimMutex);
            claimedItems.erase (key);
        }
    }

    bool holds() const { return taken; }

private:
    juce::String key;
    std::unique_ptr<HeldProcessLock> lock;
    bool entered = false, taken = false;
};

// The length of a usable WAV recording in seconds, or a negative value.
double recordingSeconds (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr || reader->sampleRate < 8000 || reader->sampleRate > 192000 || reader->numChannels < 1
        || reader->numChannels > 2 || reader->lengthInSamples < 1)
        return -1.0;
    const double seconds = (double) reader->lengthInSamples / reader->sampleRate;
    // Half a second over the 20 that collect keeps is let through and trimmed there. At 48000 Hz,
    // 984000 samples are exactly 20.5 seconds and pass; one sample more is refused.
    return seconds <= 20.5 ? seconds : -1.0;
}

// A cover is decoded only when its header gives exactly the size the item declared (at most
// 1200 square), so a small file cannot unpack into a huge image.
bool isUsableCover (const juce::File& file, const InboxService::Item& item)
{
    juce::MemoryBlock bytes;
    int width = 0, height = 0;
    // The size is tested before loading, so an oversized file is never read into memory.
    if (file.getSize() > 64 * 1024 * 1024 || ! file.loadFileAsData (bytes) || ! catalogue::pictureHeaderSize (bytes, width, height))
        return false;
    if (width != item.width || height != item.height || width < 1 || width > largestCover || height > largestCover)
        return false;
    // The image itself is thrown away. Decoding it shows that the picture data is readable and not
    // just the header.
    return decodePicture (bytes.getData(), bytes.getSize(), (juce::int64) largestCover * largestCover).isValid();
}
} // namespace

// Cuts at 80 characters, not bytes; phoneFileFor shortens again by bytes for the file system.
juce::String cleanPhoneName (const juce::String& name)
{
    return outside::showableText (name).substring (0, 80);
}

// Only chooses a free name and creates nothing. A recording "Kick" made at 14:05 becomes its date
// followed by "14.05 Kick.wav", and a second one ends in "Kick (2).wav". Members of a kit get the
// kit's name in front.
juce::File phoneFileFor (const juce::File& phoneFolder, const InboxService::Item& item)
{
    auto time = juce::Time::fromISO8601 (item.recordedAt);
    // An empty or unreadable time falls back to the present, so the name still starts with a
    // sensible date.
    if (item.recordedAt.isEmpty() || time.toMilliseconds() <= 0)
        time = juce::Time::getCurrentTime();
    auto name = cleanPhoneName (item.name);
    if (name.isEmpty() && item.isCover)
        name = "Cover";
    if (item.kit.id.isNotEmpty())
        name = cleanPhoneName (item.kit.name) + juce::String::fromUTF8 (" · ") + name;
    const auto extension = ! item.isCover ? ".wav" : item.contentType == "image/png" ? ".png" : ".jpg";
    // A dot parts hours and minutes because Windows forbids a colon in file names. The date takes
    // 17 bytes; with the 12 kept below, the name may use the limit less 29.
    const auto date = time.formatted ("%Y-%m-%d %H.%M") + " ";
    // Room is kept for the date, a number " (9999)" and the extension.
    name = outside::plainFileName (name, outside::maxFileNameBytes - (int) date.getNumBytesAsUTF8() - 12);
    // Cleaning can leave nothing of a name, for instance when it was empty to begin with.
    if (name.isEmpty())
        name = item.isCover ? "Cover" : "Recording";
    const auto prefix = date + name;
    auto file = outside::fileInside (phoneFolder, prefix + extension);
    for (int n = 2; file.exists(); ++n)
        file = outside::fileInside (phoneFolder, prefix + " (" + juce::String (n) + ")" + extension);
    return file;
}

// Copies the start of a WAV file, keeping its rate and channels: 20 seconds at 44100 Hz are 882000
// samples, or fewer if the recording ends sooner. The whole stretch is held in memory. A failure
// may leave an incomplete destination, which the caller has to delete.
bool trimRecording (const juce::File& source, const juce::File& destination, double seconds)
{
    // An output stream appends to an existing file, so a leftover from an earlier try has to go
    // first.
    destination.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (source.createInputStream().release(), true));
    if (! isUsableAudioReader (reader.get()))
        return false;
    const auto count = (int) std::min<juce::int64> ((juce::int64) std::floor (seconds * reader->sampleRate), reader->lengthInSamples);
    if (count <= 0)
        return false;
    juce::AudioBuffer<float> audio ((int) reader->numChannels, count);
    if (! reader->read (&audio, 0, count, 0, true, true))
        return false;
    auto stream = std::make_unique<juce::FileOutputStream> (destination, 32768);
    if (! stream->openedOk())
        return false;
    // The writer takes the stream over only on success. Until then the unique_ptr keeps it, so a
    // failure here does not leak it.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), reader->sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now
    const bool written = writer->writeFromAudioSampleBuffer (audio, 0, count);
    // Destroying the writer completes the WAV header and closes the file; only then does the size
    // below mean anything.
    writer.reset();
    return written && destination.getSize() > 0;
}

PhoneCollector::PhoneCollector (InboxService& s, PhoneRegistry& r, juce::File folder, std::map<juce::String, int>& f, Options o)
    : service (s), registry (r), dataFolder (std::move (folder)), failures (f), options (std::move (o))
{
}

// The name carries a hash of the folder's path, which keeps the locks of different data folders
// apart. The item locks are named after this file and lie beside it.
juce::File PhoneCollector::inboxLockFileOf (const juce::File& dataFolder)
{
    return lockFileIn (dataFolder, "TolvaPhoneInbox-v1-" + textHashHex (dataFolder.getFullPathName()));
}

juce::File PhoneCollector::inboxLockFile() const { return inboxLockFileOf (dataFolder); }

// Uses find rather than the index operator, so that asking does not add an entry to the map.
int PhoneCollector::failuresOf (const InboxService::Item& item) const
{
    const auto found = failures.find (keyOf (item));
    return found == failures.end() ? 0 : found->second;
}

// Trouble is set when the service cannot open the item, its stream ends short or an
// acknowledgement fails; local disk errors leave it alone. It is never cleared here, so one flag
// can gather the result of several items.
bool PhoneCollector::collect (const InboxService::Item& item, bool& trouble)
{
    if (! item.isValid() || failuresOf (item) >= maxTries)
        return false;
    // Must stay a named local: the claim has to last until the method returns, past the registry
    // update and the acknowledgement.
    const ItemClaim claim (inboxLockFile(), item.id);
    if (! claim.holds())
        return false;

    // The item landed before, but the service still offers it, as after a lost acknowledgement. It
    // is answered with the stored digest and not fetched twice. If its file is gone, the loop
    // finds nothing and the download runs again.
    for (const auto& entry : registry.landed())
        if (entry.id == item.id && entry.file.existsAsFile())
        {
            if (entry.part != item.part)
                registry.updateRegistry ([&] (std::vector<PhoneLanded>& list)
                {
                    for (auto& e : list)
                        if (e.id == item.id)
                            e.part = item.part;
                });
            return acknowledge (item, entry.sha256, trouble);
        }

    const auto partial = phoneFolder().getChildFile (".partial");
    if (! makeFolder (partial))
        return failedAttempt (item);
    const auto partFile = partial.getChildFile (item.id + ".part");
    const auto trimFile = partial.getChildFile (item.id + ".trim");
    partFile.deleteFile();
    // A 2 MiB item needs 18 MiB free. One that declares 20 MiB is cut off at 16 and fails, since
    // its total can never equal the declared size.
    const auto wanted = std::min (item.bytes, mib16);
    if (const auto free = options.freeSpace ? options.freeSpace (partial) : partial.getBytesFreeOnVolume(); free > 0 && free < wanted + mib16)
        return failedAttempt (item);

    juce::String error;
    auto stream = service.openItem (item, error);
    if (stream == nullptr)
    {
        trouble = true;
        return failedAttempt (item);
    }
    juce::int64 total = 0;
    bool tooLong = false, writeFailed = false, exiting = false;
    {
        juce::FileOutputStream out (partFile, 16384);
        if (! out.openedOk())
            return failedAttempt (item);
        juce::HeapBlock<char> block (65536);
        for (;;)
        {
            // Asked before each block, so a shutdown waits for one read at most.
            if (options.shouldExit && options.shouldExit())
            {
                exiting = true;
                break;
            }
            const int n = stream->read (block.get(), 65536);
            if (n <= 0)
                break;
            // Filling the limit exactly is allowed; the block that would pass it is not written.
            if (total + n > wanted)
            {
                tooLong = true;
                break;
            }
            if (! out.write (block.get(), (size_t) n))
            {
                writeFailed = true;
                break;
            }
            total += n;
        }
        // Errors held back by buffering show up at the flush. The end of this scope closes the
        // file before it is hashed, moved or deleted.
        out.flush();
        writeFailed = writeFailed || out.getStatus().failed();
    }
    stream.reset();
    // Leaving early is not the item's fault, so it returns without counting a failed attempt.
    if (exiting)
    {
        partFile.deleteFile();
        return false;
    }
    if (tooLong || writeFailed || total != item.bytes)
    {
        partFile.deleteFile();
        // Only a stream that ended short is put down to the service: 900 of 1000 declared bytes
        // set the flag, while a full disk or a surplus does not.
        trouble = trouble || (! tooLong && ! writeFailed);
        return failedAttempt (item);
    }

    const auto sha256 = juce::SHA256 (partFile).toHexString();
    double seconds = 0.0;
    // The digest of what really arrived is passed on, so the service can compare it with its own.
    if (sha256 != item.sha256)
        return refuseUnreadable (item, sha256, trouble);
    if (! item.isCover)
    {
        seconds = recordingSeconds (partFile);
        if (seconds < 0.0)
            return refuseUnreadable (item, sha256, trouble);
    }
    else if (! isUsableCover (partFile, item))
    {
        return refuseUnreadable (item, sha256, trouble);
    }

    auto kept = partFile;
    // A recording of 20.3 seconds is cut to 20; one of exactly 20 is kept byte for byte.
    if (seconds > 20.0)
    {
        if (! trimRecording (partFile, trimFile, 20.0))
        {
            partFile.deleteFile();
            trimFile.deleteFile();
            return failedAttempt (item);
        }
        kept = trimFile;
        seconds = 20.0;
    }
    const auto target = phoneFileFor (phoneFolder(), item);
    // The partial folder lies inside the phone folder, so the move is normally a plain rename and
    // no half-written file appears under the final name.
    if (! makeFolder (phoneFolder()) || ! kept.moveFileTo (target))
    {
        partFile.deleteFile();
        trimFile.deleteFile();
        return failedAttempt (item);
    }
    // After a trim the untrimmed part is still there. Otherwise it was the file just moved, and
    // this does nothing.
    partFile.deleteFile();

    PhoneLanded landed;
    landed.id = item.id;
    landed.name = cleanPhoneName (item.name);
    // Digest and byte count describe the item as the service sent it, even when the kept file was
    // trimmed, because a repeated acknowledgement must quote that digest. The seconds describe the
    // kept file.
    landed.sha256 = sha256;
    landed.file = target;
    landed.bytes = item.bytes;
    landed.seconds = seconds;
    landed.sampleRate = item.sampleRate;
    landed.channels = item.channels;
    landed.recordedAt = item.recordedAt;
    landed.landedAt = juce::Time::getCurrentTime().toISO8601 (true);
    landed.part = item.part;
    if (item.kit.id.isEmpty())
    {
        landed.seen = false;
    }
    else
    {
        landed.memberOf = item.kit;
        landed.isCover = item.isCover;
        landed.contentType = item.contentType;
        landed.inPhoneKit = false;
    }
    const auto recorded = registry.updateRegistry ([&] (std::vector<PhoneLanded>& list)
    {
        // An older record of this id, whose file has gone, is replaced in its place so that the
        // list holds the item once. Its extra data is carried over, and inPhoneKit stays true only
        // if both records say so.
        for (auto& e : list)
            if (e.id == landed.id)
            {
                auto replacement = landed;
                replacement.extra = e.extra;
                replacement.inPhoneKit = landed.inPhoneKit && e.inPhoneKit;
                e = replacement;
                return;
            }
        list.push_back (landed);
    });
    // Without a record the next try would not know this file and would land a second copy beside
    // it, so the file is removed and the item stays unacknowledged.
    if (recorded.failed())
    {
        target.deleteFile();
        return failedAttempt (item);
    }
    // The result is ignored because the item is already safely recorded; a later collect finds it
    // there and only repeats the acknowledgement.
    acknowledge (item, sha256, trouble);
    return true;
}

bool PhoneCollector::acknowledge (const InboxService::Item& item, const juce::String& sha256, bool& trouble)
{
    switch (service.acknowledge (item, sha256, false))
    {
        case InboxService::AckResult::collected:
        // An item the service no longer knows needs nothing more, so it is settled just like a
        // collected one.
        case InboxService::AckResult::notFound:
            forget (item);
            registry.updateRegistry ([&] (std::vector<PhoneLanded>& list)
            {
                for (auto& e : list)
                    if (e.id == item.id)
                        e.acked = true;
            });
            return true;
        case InboxService::AckResult::damaged:
            countFailure (item);
            return true;
        case InboxService::AckResult::retry:
            // A kit is given up as a whole through the callback, with no failure counted for this
            // member; a single item just gets one more failure.
            if (item.kit.id.isNotEmpty())
            {
                forget (item);
                if (options.letKitGo)
                    options.letKitGo (item.kit.id);
            }
            else
            {
                countFailure (item);
            }
            return true;
        case InboxService::AckResult::failed:
            trouble = true;
            countFailure (item);
            return false;
    }
    return false;
}

// Reports an item whose digest or content failed the checks; the last argument of the service call
// is what differs from a normal acknowledgement. The part file goes first, so that no answer
// leaves it behind.
bool PhoneCollector::refuseUnreadable (const InboxService::Item& item, const juce::String& sha256, bool& trouble)
{
    juce::File (phoneFolder().getChildFile (".partial").getChildFile (item.id + ".part")).deleteFile();
    switch (service.acknowledge (item, sha256, true))
    {
        // Each of these answers settles the item, so no failed attempt is counted.
        case InboxService::AckResult::collected:
        case InboxService::AckResult::damaged:
        case InboxService::AckResult::notFound:
            forget (item);
            return true;
        case InboxService::AckResult::retry:
            // A single item goes through another counted attempt, while a kit member makes the
            // whole kit be let go.
            if (item.kit.id.isEmpty())
                return failedAttempt (item);
            forget (item);
            if (options.letKitGo)
                options.letKitGo (item.kit.id);
            return true;
        case InboxService::AckResult::failed:
            trouble = true;
            return failedAttempt (item);
    }
    return false;
}
} // namespace dusker
