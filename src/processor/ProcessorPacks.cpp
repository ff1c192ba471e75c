// Changing what the library holds while the loop plays: importing and installing packs,
// removing packs and user kits, and what follows every change (lanes reloaded, wanted sounds
// put back). Files are moved to the trash or deleted only inside the program's own folders.
#include "processor/DuskerProcessor.h"
#include "core/DataFolders.h"
#include "core/OwnFolders.h"
#include "core/platform/Trash.h"
#include "diagnostics/DiagnosticsLog.h"
#include "core/FileReplace.h"

namespace dusker
{
namespace
{
// Room that must stay free beyond the pack's own size before importPack starts copying: a 40 MiB
// pack is refused when the volume reports less than 56 MiB free.
constexpr juce::int64 importHeadroom = 16 * 1024 * 1024;

// An external reference never counts, even when it carries the same pack id. The emptiness checks
// keep a blank reference from matching a blank packId.
bool namesPack (const SampleRef& r, const juce::String& packId)
{
    return ! r.isExternal && r.packId.isNotEmpty() && r.sampleId.isNotEmpty() && r.packId == packId;
}

// Ids a dropped or downloaded pack may carry: never one of the user's own ("user.") or a
// development pack, and always a plain file-name-safe word.
bool isImportablePackId (const juce::String& id)
{
    // The two prefix tests ignore case, so "User.drums" is refused while "userdrums" passes.
    // Slashes, spaces and a leading dot are out because the id becomes a file name in the packs
    // folder.
    return id.isNotEmpty() && ! id.startsWith (".")
           && id.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-")
           && ! id.startsWithIgnoreCase ("user.") && ! id.startsWithIgnoreCase ("dev.");
}

// A pack with exactly one kit goes by that kit's name, any other by the pack name. The size test
// also guards front(); an empty kit list falls through to the pack name.
juce::String displayNameOf (const PackManifest& m)
{
    return (m.kits.size() == 1 ? m.kits.front().name : m.packName).toUpperCase();
}
} // namespace

// Gives an empty File when there is no data root, so a caller that writes here has to test for
// that first, as importPack does.
juce::File packsFolder()
{
    const auto root = dataRoot();
    return root == juce::File() ? juce::File() : root.getChildFile ("Packs");
}

// Looks only at the disk entry and its extension; a folder named "x.pack" fails. Whether the
// contents are a pack is settled by opening it, as importPack does next.
bool isPackFile (const juce::File& file)
{
    return file.existsAsFile() && file.hasFileExtension ("pack");
}

// Counts lanes, not layers: a lane that uses the pack on all three of its layers still adds one.
int DuskerProcessor::countLanesUsingPack (const juce::String& packId) const
{
    int count = 0;
    for (const auto& lane : pattern.lanes)
    {
        // A lane with ns set is skipped whole, so its extra layers do not count even when they
        // name the pack.
        if (lane.ns)
            continue;
        // A lane with no sample of its own is taken to play from the current kit, so it counts
        // when that kit's pack is the one asked about.
        const bool a = namesPack (lane.sample, packId) || (lane.sample.isEmpty() && kitPackId == packId);
        const bool bc = (lane.layerOn[0] && namesPack (lane.layerRefs[0], packId))
                        || (lane.layerOn[1] && namesPack (lane.layerRefs[1], packId));
        if (a || bc)
            ++count;
    }
    return count;
}

// Sums synced packs only; factory packs, the user's own and legacy ones are left out. A pack whose
// file has gone adds nothing.
juce::int64 DuskerProcessor::libraryBytesOnDisk() const
{
    juce::int64 total = 0;
    for (const auto& p : library.installedPacks())
        if (p.source == PackSource::synced)
            total += p.file.getSize();
    return total;
}

// Call this after the library has changed, with the pack's id, or with an empty id when several
// packs may have changed. An empty id drops all the measures and reloads the lanes without asking
// who uses what.
void DuskerProcessor::packsChanged (const juce::String& packId)
{
    // The colon ends the id, so a change to "house" drops "house:kick" but leaves "house2:kick"
    // alone.
    const auto prefix = packId + ":";
    for (auto it = soundMeasures.begin(); it != soundMeasures.end();)
        it = packId.isEmpty() || it->first.startsWith (prefix) ? soundMeasures.erase (it) : std::next (it);
    // Lanes are reloaded only when the pack can be heard on them or is the current kit, but
    // patternChanged runs either way.
    if (packId.isEmpty() || countLanesUsingPack (packId) > 0 || packId == kitPackId)
        reloadLaneSamples();
    patternChanged();
}

int DuskerProcessor::restoreMatchedSounds()
{
    int count = 0;
    for (auto& lane : pattern.lanes)
    {
        for (size_t layer = 0; layer < layerCount; ++layer)
        {
            // Layer 0 is the lane itself; layers 1 and 2 sit in arrays that start at zero, hence
            // the minus one: layer 2 reads layerOn[1].
            const bool inUse = layer == 0 ? ! lane.ns : lane.layerOn[layer - 1];
            auto& match = lane.matches[layer];
            const auto& wanted = match.ref;
            if (! inUse || wanted.isEmpty() || wanted.isExternal
                || library.findPackSample (wanted.packId, wanted.sampleId) == nullptr)
                continue;
            (layer == 0 ? lane.sample : lane.layerRefs[layer - 1]) = wanted;
            // An empty remembered name leaves the lane's present name as it is.
            if (match.name.isNotEmpty())
                (layer == 0 ? lane.name : lane.layerNames[layer - 1]) = match.name;
            // Must come last: wanted is a reference into match, so clearing it earlier would put
            // an empty reference on the lane.
            match = LayerMatch {};
            ++count;
        }
    }
    if (count > 0)
    {
        // count is in layers, so one lane with two restored layers already gets the plural.
        undoLabel = count == 1 ? "THE REAL SOUND IS BACK" : "THE REAL SOUNDS ARE BACK";
        patternChanged();
    }
    return count;
}

// Takes the kit out of the library's list without asking for its files to be trashed, which is
// trashKit's work. Refused while the kit is in use, so no lane loses its sound.
juce::Result DuskerProcessor::removeKitFromMySounds (const juce::String& kitId)
{
    if (library.findUserKit (kitId) == nullptr)
        return juce::Result::fail ("THAT KIT IS NOT IN MY SOUNDS");
    if (isPackInUse (kitId))
        return juce::Result::fail ("IT IS ON YOUR LANES");
    if (! library.removeUserKit (kitId))
        return juce::Result::fail ("COULD NOT REMOVE IT");
    // The phone's current recordings would otherwise come straight back as a new phone kit.
    if (kitId == "user.phone" && phoneInbox != nullptr)
        phoneInbox->leaveOutOfKit();
    return juce::Result::ok();
}

// The files go first. If that fails, the library entry has not been touched and the kit stays
// listed.
juce::Result DuskerProcessor::trashKit (const juce::String& kitId)
{
    if (kitId.isEmpty())
        return juce::Result::fail ("THAT KIT IS NOT HERE");
    if (isPackInUse (kitId))
        return juce::Result::fail ("IT IS ON YOUR LANES");
    if (! getKitBuilder().deleteKit (kitId))
        return juce::Result::fail ("COULD NOT MOVE IT TO THE TRASH");
    // The kit may not be listed as a user kit at this point, and that is no failure; only an entry
    // that is there and will not go is.
    if (library.findUserKit (kitId) != nullptr && ! library.removeUserKit (kitId))
        return juce::Result::fail ("COULD NOT REMOVE IT");
    return juce::Result::ok();
}

bool DuskerProcessor::discardPackFile (const juce::File& file, bool deleteIt) const
{
    // Only our own copies: a path from the shared records or an old library may point anywhere.
    const bool ours = isCanonicallyInside (file, packsFolder())
                      || (librarySync != nullptr && isCanonicallyInside (file, librarySync->installDirectory()));
    // A file outside our folders is left where it is and reported as done, so removeLibraryPack
    // can still drop the pack from the library.
    if (! ours)
        return true;
    return deleteIt ? file.deleteFile() : platform::moveToTrash (file);
}

// Only packs that are neither factory nor the user's own can go. The library entry is removed
// before the file, and put back with its old source if the file cannot be discarded.
juce::Result DuskerProcessor::removeLibraryPack (const juce::String& packId)
{
    if (library.findUserKit (packId) != nullptr)
        return juce::Result::fail (juce::String::fromUTF8 ("IT IS YOURS · IT STAYS IN MY SOUNDS"));
    // With no such pack in the library, a record of it may still remain; that is forgotten and the
    // call succeeds, so removing a pack twice is no error.
    if (library.findPackFile (packId) == nullptr)
    {
        if (librarySync != nullptr)
            librarySync->forget (packId);
        return juce::Result::ok();
    }
    const auto source = library.packSource (packId);
    if (source == PackSource::factory)
        return juce::Result::fail (juce::String::fromUTF8 ("IT CAME WITH TOLVA · IT STAYS"));
    if (source == PackSource::mine)
        return juce::Result::fail (juce::String::fromUTF8 ("IT IS YOURS · IT STAYS IN MY SOUNDS"));

    const bool synced = source == PackSource::synced;
    // Cancelled before anything is removed, because a download finishing later would go through
    // installDownloadedPack and put the pack back.
    if (synced && librarySync != nullptr)
        librarySync->cancelPack (packId);
    samplePreview.clearCurrent();
    const auto file = library.removePack (packId);
    // A pack the catalogue still lists can be downloaded again, so its file is deleted outright;
    // any other goes to the trash, where the user can recover it.
    const bool listed = synced && librarySync != nullptr && librarySync->findPack (packId) != nullptr;
    // A file that has already vanished counts as discarded.
    if (file.exists() && ! discardPackFile (file, listed))
    {
        library.addPack (file, source);
        return juce::Result::fail (juce::String::fromUTF8 ("COULD NOT REMOVE IT · IS IT OPEN IN ANOTHER TOLVA?"));
    }
    if (synced)
    {
        if (librarySync != nullptr)
            librarySync->forget (packId);
        // The result is not checked: the removal stands whether or not the library finds another
        // pack under this id.
        library.addPackById (packId);
    }
    packsChanged (packId);
    return juce::Result::ok();
}

// Checks the file, copies it under a temporary name, and only then touches the library and swaps
// the copy in. A refusal before the swap therefore leaves the installed packs as they were.
ImportPackResult DuskerProcessor::importPack (const juce::File& file)
{
    ImportPackResult out;
    // Returns a copy of out as filled so far, so refusals after the manifest is read still carry
    // the pack's id and names.
    auto refuse = [&out] (const juce::String& message)
    {
        out.result = juce::Result::fail (message);
        return out;
    };
    PackManifest m;
    {
        PackFile probe; // not held open while it is copied
        if (! isPackFile (file) || ! probe.open (file))
            return refuse ("THAT ISN'T A KIT FOR TOLVA");
        m = probe.getManifest();
    }
    if (! isImportablePackId (m.packId) || m.kits.empty() || m.samples.empty())
        return refuse ("THAT ISN'T A KIT FOR TOLVA");
    out.packId = m.packId;
    out.packName = m.packName;
    out.displayName = displayNameOf (m);
    const auto id = m.packId;

    const bool known = library.findPackFile (id) != nullptr;
    // Only an earlier legacy pack may be replaced by a new import. A user kit, or a pack from any
    // other source, keeps its place.
    if (library.findUserKit (id) != nullptr || (known && library.packSource (id) != PackSource::legacy))
        return refuse (out.displayName + " IS ALREADY IN YOUR LIBRARY");
    if (librarySync != nullptr && librarySync->findPack (id) != nullptr)
        return refuse (out.displayName + " IS IN THE LIBRARY" + juce::String::fromUTF8 (" · ") + "DOWNLOAD IT THERE");

    const auto folder = packsFolder();
    if (folder == juce::File() || makeFolder (folder).failed())
        return refuse ("COULD NOT WRITE TO THE PACKS FOLDER");
    // Named after the id and not the dropped file, so importing the same pack again lands on the
    // same target.
    const auto target = folder.getChildFile (juce::File::createLegalFileName (id) + ".pack");
    // For the id "dusty" this is ".dusty.pack.part". It lies in the target's folder, so the final
    // move stays on one volume, and its extension keeps isPackFile from accepting a half-written
    // copy.
    const auto part = folder.getChildFile ("." + target.getFileName() + ".part");
    // The freeSpace hook, when set, answers instead of the disk. A result of zero or less is read
    // as unknown, and the copy is tried anyway.
    const auto free = freeSpace ? freeSpace (folder) : folder.getBytesFreeOnVolume();
    if (free > 0 && free < file.getSize() + importHeadroom)
        return refuse ("COULD NOT COPY IT");
    if (! copyFileReplacing (file, part))
    {
        part.deleteFile();
        return refuse ("COULD NOT COPY IT");
    }
    // Waits until the new copy is complete, but must precede the move, which replaces a file the
    // library may be using.
    if (known)
        library.removePack (id);
    if (! moveFileReplacing (part, target))
    {
        part.deleteFile();
        if (known && target.existsAsFile())
            library.addPack (target, PackSource::legacy);
        // Needed on failure too, since the old pack has been taken out and perhaps added again.
        packsChanged (id);
        return refuse ("COULD NOT COPY IT");
    }
    if (! library.addPack (target, PackSource::legacy))
    {
        target.deleteFile();
        packsChanged (id);
        return refuse (juce::String::fromUTF8 ("IT DID NOT OPEN · TRY AGAIN"));
    }
    out.replaced = known;
    packsChanged (id);
    restoreMatchedSounds();
    return out;
}

// Needs a live librarySync. The callback sits on that object, so each newly made sync has to be
// hooked again, and it captures this, so the sync must not outlive the processor.
void DuskerProcessor::hookLibrarySync()
{
    librarySync->installCallback = [this] (const catalogue::Pack& pack, const juce::File& file)
    {
        diagnostics::DiagnosticsLog::instance().write ("library: " + pack.packId + " downloaded and verified");
        return installDownloadedPack (pack, file);
    };
}

// Changes the service but keeps the data folder, read from the present sync before
// restartLibrarySync replaces it. Without a sync the folder is empty.
void DuskerProcessor::wireLibrarySync (std::unique_ptr<LibraryService> service)
{
    const auto folder = librarySync != nullptr ? librarySync->recordsFile().getParentDirectory() : juce::File();
    restartLibrarySync (std::move (service), folder);
}

void DuskerProcessor::restartLibrarySync (std::unique_ptr<LibraryService> service, const juce::File& dataFolder)
{
    libraryMove.running.reset(); // a move stopped before its sync goes leaves the packs where they were
    // The sync is built on a reference to the service, so it has to be stopped before the service
    // it uses is replaced on the next line.
    stopLibrarySync (librarySync, libraryService);
    libraryService = std::move (service);
    LibrarySync::Options options;
    options.dataFolder = dataFolder;
    librarySync = std::make_unique<LibrarySync> (*libraryService, options);
    // Hooked before the catalogue is refreshed, so the new sync has its install callback before it
    // is given any work.
    hookLibrarySync();
    if (libraryService->isConnected())
        librarySync->refreshCatalogue();
}

// A synced pack never takes the place of one of the user's own, a user kit or a factory pack.
bool DuskerProcessor::maySync (const juce::String& packId) const
{
    // An id the library does not know is treated as synced and passes. A legacy pack passes too,
    // so a download may take over from an imported one.
    const auto existing = library.findManifest (packId) != nullptr ? library.packSource (packId) : PackSource::synced;
    return isImportablePackId (packId) && library.findUserKit (packId) == nullptr && existing != PackSource::factory
           && existing != PackSource::mine;
}

juce::Result DuskerProcessor::installDownloadedPack (const catalogue::Pack& pack, const juce::File& file)
{
    // The catalogue entry names the pack; a file claiming another id (or one of the user's own
    // or a factory pack's) must not take that pack's place.
    juce::String claimed;
    {
        // The probe lives in its own block so the file is closed before it is moved or deleted. If
        // it will not open, claimed stays empty and the check below refuses it.
        PackFile probe;
        if (probe.open (file))
            claimed = probe.getManifest().packId;
    }
    if (claimed != pack.packId || ! maySync (claimed))
    {
        file.deleteFile();
        return juce::Result::fail ("THAT ISN'T A KIT FOR TOLVA");
    }
    const auto folder = librarySync != nullptr ? librarySync->installDirectory() : dataRoot().getChildFile ("Library");
    if (makeFolder (folder).failed())
        return juce::Result::fail ("COULD NOT WRITE TO THE LIBRARY FOLDER");
    const auto id = pack.packId;
    const auto target = folder.getChildFile (juce::File::createLegalFileName (id) + ".pack");
    const bool hadOld = library.findPackFile (id) != nullptr;
    const auto oldSource = hadOld ? library.packSource (id) : PackSource::synced;
    // The old pack leaves the library before the move because its file may be the very target. Its
    // file and source are kept for putBack.
    const auto oldFile = hadOld ? library.removePack (id) : juce::File();
    // Every failure from here on must run this. The old pack returns only if its file still
    // exists, and the lanes are refreshed in either case.
    auto putBack = [&]
    {
        if (hadOld && oldFile.existsAsFile())
            library.addPack (oldFile, oldSource);
        packsChanged (id);
    };
    if (! moveFileReplacing (file, target))
    {
        putBack();
        return juce::Result::fail ("COULD NOT MOVE IT INTO THE LIBRARY FOLDER");
    }
    if (! library.addPack (target, PackSource::synced))
    {
        target.deleteFile();
        putBack();
        return juce::Result::fail (juce::String::fromUTF8 ("IT DID NOT OPEN · TRY AGAIN"));
    }
    if (librarySync != nullptr)
    {
        // Unrecorded, other instances would never see it: the install fails as a whole.
        if (const auto recorded = librarySync->recordInstalled (pack, target); recorded.failed())
        {
            library.removePack (id);
            target.deleteFile();
            putBack();
            return recorded;
        }
    }
    packsChanged (id);
    restoreMatchedSounds();
    return juce::Result::ok();
}

// Plays only from a file the service already has locally; without one it returns false.
bool DuskerProcessor::previewCatalogueSound (const juce::String& packId, const juce::String& sampleId)
{
    if (libraryService == nullptr)
        return false;
    catalogue::Pack entry;
    if (const auto* listed = librarySync != nullptr ? librarySync->findPack (packId) : nullptr)
        entry = *listed;
    // Set after the copy so an unlisted pack still gives the service an entry to look up, holding
    // just its id.
    entry.packId = packId;
    const auto file = libraryService->localFileFor (entry);
    if (! file.existsAsFile())
        return false;
    samplePreview.request (file, sampleId);
    return true;
}

// Brings the library into line with the shared records: first adds or updates what they list, then
// drops synced packs whose files have gone. Returns true only if something changed.
bool DuskerProcessor::syncLibraryPacks()
{
    if (librarySync == nullptr || ! librarySync->recordsChanged())
        return false;
    bool changed = false;
    for (const auto& record : librarySync->records())
    {
        // Only files inside the install folder: the records are shared and may name any path.
        const auto file = librarySync->installedFileOf (record);
        if (! file.existsAsFile())
            continue;
        const auto* m = library.findPackFile (record.packId) != nullptr ? library.findManifest (record.packId) : nullptr;
        // Source, path and version must all agree. A pack updated from version 3 to 4 at the same
        // path is therefore added again.
        const bool same = m != nullptr && library.packSource (record.packId) == PackSource::synced
                          && library.packFile (record.packId) == file && m->version == record.version;
        if (! same && library.addPack (file, PackSource::synced))
            changed = true;
    }
    for (const auto& p : library.installedPacks())
    {
        if (p.source != PackSource::synced || p.file.existsAsFile())
            continue;
        library.removePack (p.packId);
        library.addPackById (p.packId);
        changed = true;
    }
    // One refresh with the empty id covers all the packs touched, instead of a reload for each.
    if (changed)
        packsChanged ({});
    return changed;
}
} // namespace dusker
