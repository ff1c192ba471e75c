/*
 * Provides two library back-ends: one that refuses every request with a text to show, and one that
 * treats a folder of pack files as the whole catalogue. In the folder one, fetchCatalogue scans
 * the files and records which file holds which pack id; localFileFor and openPackDownload answer
 * from that record, so a pack is unknown to them until a fetch has found it. The record and the
 * cached digests share one lock, which is not held while files are scanned or hashed.
 */
#include "library/LibraryService.h"
#include "core/NoOnlineService.h"

#include "core/OutsideJson.h"
#include "library/PackFile.h"
#include "library/PackFormat.h"

#include <juce_cryptography/juce_cryptography.h>

#include <map>

namespace dusker
{
namespace
{
const char* const notConnected = noOnlineServiceText();
const char* const noPicture = "NO PICTURE";
const char* const cannotReach = "THE LIBRARY CANNOT BE REACHED";
const char* const noLongerHasIt = "THE LIBRARY NO LONGER HAS IT";

// Keeps the contract of a failing back-end: the list passed in stays untouched, and a download
// gives no stream but sets the error text.
class UnconnectedLibrary final : public LibraryService
{
public:
    bool isConnected() const override { return false; }
    void cancel() override {}
    juce::Result fetchCatalogue (std::vector<catalogue::Pack>&) override { return juce::Result::fail (notConnected); }
    juce::Result fetchPicture (const catalogue::Pack&, const juce::File&) override { return juce::Result::fail (noPicture); }
    std::unique_ptr<juce::InputStream> openPackDownload (const catalogue::Pack&, juce::int64, juce::String& error) override
    {
        error = notConnected;
        return {};
    }
    juce::File localFileFor (const catalogue::Pack&) const override { return {}; }
    bool isOffline() const override { return false; }
};

// Hands out at most bytesPerRead bytes per read, each after a 50 ms pause, so that a reader
// that reads continuously gets about 20 reads a second.
class PacedStream final : public juce::InputStream
{
public:
    PacedStream (std::unique_ptr<juce::FileInputStream> stream, juce::int64 bytesPerRead)
        : source (std::move (stream)), bytesPerRead (bytesPerRead)
    {
    }

    // Length and position are those of the whole file, not of the part left after a resume.
    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 position) override { return source->setPosition (position); }

    // Blocks the calling thread for the pause and may return fewer bytes than asked before the
    // end, so callers must go by the returned count. A bytesPerRead of 0 or less passes reads
    // straight through.
    int read (void* destination, int count) override
    {
        if (bytesPerRead > 0)
        {
            juce::Thread::sleep (50);
            // Compared as 64 bit, so a large bytesPerRead cannot overflow; the result never
            // exceeds count and fits an int. A request for 65536 with a limit of 5000 reads 5000.
            count = (int) std::min<juce::int64> (count, bytesPerRead);
        }
        return source->read (destination, count);
    }

private:
    std::unique_ptr<juce::FileInputStream> source;
    juce::int64 bytesPerRead;
};

class FolderLibrary final : public LibraryService
{
public:
    // A path that is not absolute becomes an empty file, which is no directory, so the mistake
    // surfaces as a failed fetchCatalogue.
    FolderLibrary (const juce::String& folderPath, juce::int64 pace)
        : folder (juce::File::isAbsolutePath (folderPath) ? juce::File (folderPath) : juce::File()), pace (pace)
    {
    }

    bool isConnected() const override { return true; }
    void cancel() override {}
    bool isOffline() const override { return true; }
    // A local pack carries its cover inside; there is no picture to fetch.
    juce::Result fetchPicture (const catalogue::Pack&, const juce::File&) override { return juce::Result::fail (noPicture); }

    juce::Result fetchCatalogue (std::vector<catalogue::Pack>& packs) override
    {
        // Leaves before anything is changed: the caller's list and the files recorded by an
        // earlier fetch both stay.
        if (! folder.isDirectory())
            return juce::Result::fail (cannotReach);

        auto files = folder.findChildFiles (juce::File::findFiles, false, "*.pack");
        // The order decides which file wins when two hold the same pack id, since the first is
        // kept. Sorting by path makes that the same on every fetch: "a.pack" comes before
        // "B.pack".
        std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
                   { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });

        std::vector<catalogue::Pack> entries;
        std::map<juce::String, juce::File> found;
        for (const auto& file : files)
        {
            PackFile pack;
            // A file that does not open as a pack is passed over, so one broken file does not cost
            // the whole catalogue.
            if (! pack.open (file) || found.count (pack.getManifest().packId) > 0)
                continue;
            auto entry = catalogue::fromManifest (pack.getManifest(), file.getSize(), digestOf (file));
            entry.cover = catalogue::coverText (pack.chunk (packformat::coverChunk));
            found[entry.packId] = file;
            entries.push_back (std::move (entry));
        }
        {
            // The new map replaces the old one in a single step once the slow scan is over; packs
            // whose files have gone drop out with it.
            const juce::ScopedLock sl (lock);
            packFiles = found;
        }

        const auto store = readStore();
        for (auto& entry : entries)
        {
            // Without a readable store file, store is a void var, indexing it gives another, and
            // the entry keeps its defaults. The same holds for a pack the store does not mention.
            const auto places = store[juce::Identifier (entry.packId)];
            if (! places.isObject())
                continue;
            entry.collab = places["collab"];
            entry.featured = catalogue::listPlace (places["featured"]);
            entry.trendWeek = catalogue::listPlace (places["trend"]["week"]);
            entry.trendMonth = catalogue::listPlace (places["trend"]["month"]);
        }
        packs = std::move (entries);
        return juce::Result::ok();
    }

    std::unique_ptr<juce::InputStream> openPackDownload (const catalogue::Pack& entry, juce::int64 resumeFrom,
                                                         juce::String& error) override
    {
        const auto file = localFileFor (entry);
        // The record dates from the last fetch and the file may have been deleted since, so its
        // presence is checked again.
        if (! file.existsAsFile())
        {
            error = noLongerHasIt;
            return {};
        }
        auto stream = std::make_unique<juce::FileInputStream> (file);
        // Positioning past the end would succeed on the file itself, so it is checked here.
        if (! stream->openedOk() || resumeFrom < 0 || resumeFrom > stream->getTotalLength()
            || ! stream->setPosition (resumeFrom))
        {
            error = cannotReach;
            return {};
        }
        if (pace <= 0)
            return stream;
        // PacedStream makes about 20 reads a second, so each gets a twentieth of the pace: 100000
        // bytes per second becomes 5000 per read.
        return std::make_unique<PacedStream> (std::move (stream), pace / 20);
    }

    juce::File localFileFor (const catalogue::Pack& entry) const override
    {
        const juce::ScopedLock sl (lock);
        const auto found = packFiles.find (entry.packId);
        return found != packFiles.end() ? found->second : juce::File();
    }

private:
    // Hashing reads the whole file, so digests are kept by path, size and modification time; a
    // file whose size or time differs gets a new key and is hashed again.
    juce::String digestOf (const juce::File& file)
    {
        const auto key = file.getFullPathName() + "|" + juce::String (file.getSize()) + "|"
                       + juce::String (file.getLastModificationTime().toMilliseconds());
        {
            const juce::ScopedLock sl (lock);
            if (const auto known = digests.find (key); known != digests.end())
                return known->second;
        }
        // Hashed outside the lock so that localFileFor on another thread need not wait. Two
        // threads may hash the same file at once; both then store under the same key.
        const auto digest = juce::SHA256 (file).toHexString();
        const juce::ScopedLock sl (lock);
        digests[key] = digest;
        return digest;
    }

    // The store file only adds places and marks to the entries, so failing to read it gives an
    // empty var and not a failed catalogue.
    juce::var readStore() const
    {
        const auto file = folder.getChildFile ("store.json");
        juce::var store;
        if (! readOutsideJsonFile (file, packformat::maxManifestDepth, store))
            return {};
        return store;
    }

    const juce::File folder;
    const juce::int64 pace;
    // Guards packFiles and digests; folder and pace are const and need no lock.
    juce::CriticalSection lock;
    std::map<juce::String, juce::File> packFiles;
    std::map<juce::String, juce::String> digests;
};
} // namespace

std::unique_ptr<LibraryService> makeUnconnectedLibrary()
{
    return std::make_unique<UnconnectedLibrary>();
}

std::unique_ptr<LibraryService> makeFolderLibrary (const juce::String& folderPath, juce::int64 pace)
{
    return std::make_unique<FolderLibrary> (folderPath, pace);
}
} // namespace dusker
