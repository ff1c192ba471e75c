// The records of installed packs, shared by every instance on the machine and changed only
// under a cross-process lock, and the catalogue cache that lets the library show packs before
// the first fetch.
#include "online/LibrarySync.h"
#include "online/LibraryFolders.h"
#include "core/FileReplace.h"
#include "core/OutsideJson.h"
#include "core/ProcessLock.h"
#include "core/TextHash.h"
#include "core/Utf8Check.h"
#include "online/BackendLibraryService.h"
#include <mutex>

namespace dusker
{
namespace
{
// Nesting limit for both the records and the catalogue cache.
constexpr int jsonDepth = 32;

// Orders the instances inside one process; the process lock in updateRecords orders the processes.
std::mutex& recordsMutex()
{
    static std::mutex m;
    return m;
}

juce::String isoNow() { return juce::Time::getCurrentTime().toISO8601 (true); }

juce::uint64 hashOfFile (const juce::File& file)
{
    // A file that is no UTF-8 text hashes as a missing one: its text is never walked.
    return textHash (utf8::readTextFile (file, outsideJsonFileBytes).value_or (juce::String()));
}

// The property names must stay the ones readRecords looks up. Any other property found in an entry
// is lost when the list is next written.
juce::var recordToVar (const LibrarySync::Record& r)
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("packId", r.packId);
    o->setProperty ("version", r.version);
    o->setProperty ("file", r.file);
    o->setProperty ("bytes", r.bytes);
    o->setProperty ("installed", r.installed);
    return juce::var (o);
}
} // namespace

juce::File LibrarySync::computeInstallDirectory() const
{
    // Only an absolute folder from the shared file is believed; anything else means the default.
    if (rememberedInstallDir.isNotEmpty() && juce::File::isAbsolutePath (rememberedInstallDir))
        return juce::File (rememberedInstallDir);
    return defaultLibraryFolder (*this);
}

// Worked out from the records the message thread owns. The sync thread must use
// installDirectorySnapshot under the lock instead.
juce::File LibrarySync::installDirectory() const { return computeInstallDirectory(); }

// The parent test goes by the path's text, so "/packs/../other/a" could pass as lying in "/packs";
// the test for two dots refuses it. A plain name such as "kit..2" is refused too.
juce::File LibrarySync::installedFileOf (const Record& record) const
{
    if (! juce::File::isAbsolutePath (record.file))
        return {};
    const juce::File file (record.file);
    return file.isAChildOf (installDirectory()) && ! file.getFullPathName().contains ("..") ? file : juce::File();
}

// Clears first, so a missing or unreadable file means no records and the default folder. The hash
// is stored even then, so recordsChanged does not report the same unreadable file again and again.
void LibrarySync::readRecords()
{
    installed.clear();
    rememberedInstallDir.clear();
    const auto file = recordsFile();
    recordsTime = file.getLastModificationTime();
    recordsHash = hashOfFile (file);
    juce::var root;
    if (! file.existsAsFile() || ! readOutsideJsonFile (file, jsonDepth, root) || root.getDynamicObject() == nullptr)
        return;
    rememberedInstallDir = root["installDir"].toString();
    if (const auto* packs = root["packs"].getArray())
        for (const auto& p : *packs)
        {
            Record r { p["packId"].toString(), p["version"].toString(), p["file"].toString(),
                       jsonInt64 (p["bytes"]), p["installed"].toString() };
            // Records are looked up by pack id, so an entry without one could never be found.
            if (r.packId.isNotEmpty())
                installed.push_back (std::move (r));
        }
}

// Reads, changes and writes the file as one step under both locks. If this instance knows x and
// another has since saved x and y, adding z re-reads first and saves x, y and z. The list is
// rebuilt, so pointers from findInstalled do not survive the call.
juce::Result LibrarySync::updateRecords (const std::function<void()>& change)
{
    const std::lock_guard<std::mutex> inProcess (recordsMutex());
    const auto file = recordsFile();
    const HeldProcessLock shared (lockFileBeside (file, "TolvaLibrarySync-" + textHashHex (file.getFullPathName())), 1000);
    if (! shared.isHeld())
        return juce::Result::fail (juce::String::fromUTF8 ("THE LIBRARY IS BUSY · TRY AGAIN"));

    juce::var root;
    // An absent file is a normal start with no records. One that exists but cannot be read must
    // stop here, because readRecords would treat it as empty and the write below would wipe it.
    if (file.existsAsFile() && (! readOutsideJsonFile (file, jsonDepth, root) || root.getDynamicObject() == nullptr))
        return juce::Result::fail (juce::String::fromUTF8 ("COULD NOT READ THE LIBRARY'S RECORDS · THE FILE WAS KEPT"));
    readRecords();
    change();

    if (! makeFolder (dataFolder))
        return juce::Result::fail ("COULD NOT SAVE THE LIBRARY'S RECORDS");
    auto* o = new juce::DynamicObject();
    // Left out for the default folder; readRecords then gets an empty string, which
    // computeInstallDirectory takes as the default.
    if (rememberedInstallDir.isNotEmpty())
        o->setProperty ("installDir", rememberedInstallDir);
    juce::Array<juce::var> packs;
    for (const auto& r : installed)
        packs.add (recordToVar (r));
    o->setProperty ("packs", packs);
    const auto text = juce::JSON::toString (juce::var (o), false, 15);
    if (! replaceFileText (file, text))
        return juce::Result::fail ("COULD NOT SAVE THE LIBRARY'S RECORDS");
    recordsTime = file.getLastModificationTime();
    // Remembering the hash of our own text keeps recordsChanged from taking this write for another
    // instance's.
    recordsHash = textHash (text);
    notifyChange();
    return juce::Result::ok();
}

juce::Result LibrarySync::rememberInstallDirectory (const juce::File& folder)
{
    const auto result = updateRecords ([&]
    {
        // The default is stored as an empty string rather than a path, so the choice follows the
        // default if that ever moves.
        rememberedInstallDir = folder == defaultLibraryFolder (*this) ? juce::String() : folder.getFullPathName();
    });
    // install copies the snapshot on the sync thread, hence the lock. A download already running
    // keeps the folder it started with.
    const juce::ScopedLock sl (lock);
    installDirectorySnapshot = computeInstallDirectory();
    return result;
}

// The pointer leads into the installed list and is valid only until the records are next read or
// updated. With duplicate ids in the file the first entry wins.
const LibrarySync::Record* LibrarySync::findInstalled (const juce::String& packId) const
{
    for (const auto& r : installed)
        if (r.packId == packId)
            return &r;
    return nullptr;
}

// Erasing before adding keeps one record per pack, so an update replaces the older version. The
// size is read from the file itself, which must therefore already be in its final place.
juce::Result LibrarySync::recordInstalled (const catalogue::Pack& entry, const juce::File& installedFile)
{
    return updateRecords ([&]
    {
        installed.erase (std::remove_if (installed.begin(), installed.end(), [&] (const Record& r) { return r.packId == entry.packId; }),
                         installed.end());
        if (entry.packId.isNotEmpty())
            installed.push_back ({ entry.packId, entry.version, installedFile.getFullPathName(), installedFile.getSize(), isoNow() });
    });
}

// Removes the record only and leaves the pack file alone. An unknown id still rewrites the file
// and succeeds.
juce::Result LibrarySync::forget (const juce::String& packId)
{
    return updateRecords ([&]
    {
        installed.erase (std::remove_if (installed.begin(), installed.end(), [&] (const Record& r) { return r.packId == packId; }),
                         installed.end());
    });
}

// Version, size and install time stay as they were. An unknown id changes no record, yet the
// result is still ok.
juce::Result LibrarySync::relocate (const juce::String& packId, const juce::File& file)
{
    return updateRecords ([&]
    {
        for (auto& r : installed)
            if (r.packId == packId)
                r.file = file.getFullPathName();
    });
}

// Goes by the text's hash, not the time: a rewrite with the same text is no change, and two quick
// writes with one time stamp are still noticed. When it returns true, the new records are already
// loaded.
bool LibrarySync::recordsChanged()
{
    const auto file = recordsFile();
    const auto time = file.getLastModificationTime();
    const auto hash = hashOfFile (file);
    if (hash == recordsHash)
    {
        recordsTime = time;
        return false;
    }
    readRecords();
    {
        const juce::ScopedLock sl (lock);
        // Another instance may have chosen a new folder, and the next download has to go there.
        installDirectorySnapshot = computeInstallDirectory();
    }
    notifyChange();
    return true;
}

// Without a connected service the list stays empty, whatever the file holds. catalogueIsCached is
// set only when at least one entry passes the checks.
void LibrarySync::readCatalogueCache()
{
    catalogue.clear();
    if (! service->isConnected())
        return;
    juce::var root;
    if (! readOutsideJsonFile (catalogueCacheFile(), jsonDepth, root) || root.getDynamicObject() == nullptr)
        return;
    if (const auto* packs = root["packs"].getArray())
        for (const auto& p : *packs)
        {
            // Cached entries pass the same test as fetched ones: the file is shared and may be
            // changed by anyone, and its entries feed downloads.
            catalogue::Pack entry;
            if (catalogue::parsePack (p, entry) && online::isValidCatalogueEntry (entry))
                catalogue.push_back (std::move (entry));
        }
    const auto text = root["fetched"].toString();
    // A missing time becomes 0, the same value as before any fetch.
    catalogueFetchedAt = text.isNotEmpty() ? juce::Time::fromISO8601 (text).toMilliseconds() : 0;
    catalogueIsCached = ! catalogue.empty();
}

// A failed write is ignored: the cache only bridges the time to the next fetch, and the list in
// memory is not affected. Names and time format must match readCatalogueCache.
void LibrarySync::writeCatalogueCache() const
{
    auto* o = new juce::DynamicObject();
    o->setProperty ("fetched", juce::Time (catalogueFetchedAt).toISO8601 (true));
    juce::Array<juce::var> packs;
    for (const auto& entry : catalogue)
        packs.add (catalogue::packToVar (entry));
    o->setProperty ("packs", packs);
    if (makeFolder (dataFolder))
        replaceFileText (catalogueCacheFile(), juce::JSON::toString (juce::var (o), false, 15));
}
} // namespace dusker
