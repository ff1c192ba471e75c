// The library folder: pointing the library at another data folder, where the synced packs of the
// old folder leave the library (their files stay where they are), the sync starts again on the
// new folder with a service of its own, and the packs installed there come in; and moving the
// synced packs to another folder, copied first on a thread of their own, switched over once all
// are whole and the old files deleted last, so that whenever the move stops every pack is whole
// in the folder the library reads at its next start.
#include "processor/DuskerProcessor.h"
#include "core/FileReplace.h"
#include "core/OwnFolders.h"
#include "core/WrittenFolders.h"
#include "library/PackFile.h"

namespace dusker
{
void DuskerProcessor::useLibraryFolder (const juce::File& dataFolder)
{
    for (const auto& p : library.installedPacks())
    {
        if (p.source != PackSource::synced)
            continue;
        library.removePack (p.packId);
        library.addPackById (p.packId);
    }
    // The old sync keeps its service when it has to be parked, so the new one gets its own.
    restartLibrarySync (makeLibraryService(), dataFolder);
    library.addPacksFrom (librarySync->installDirectory(), PackSource::synced, false,
                          [this] (const juce::String& id) { return maySync (id); });
    packsChanged ({});
}

juce::Result DuskerProcessor::moveLibraryFolder (const juce::File& folder)
{
    if (librarySync == nullptr)
        return juce::Result::fail ("COULD NOT USE THAT FOLDER");
    if (librarySync->isBusy() || libraryMove.running != nullptr)
        return juce::Result::fail ("WAIT FOR THE SYNC TO FINISH");
    const auto old = librarySync->installDirectory();
    if (folder == old)
        return juce::Result::ok();
    if (makeFolder (folder).failed())
        return juce::Result::fail ("COULD NOT USE THAT FOLDER");
    noteWrittenFolder (folder);
    std::vector<LibraryFolderMove::Copy> copies;
    for (const auto& p : library.installedPacks())
        if (p.source == PackSource::synced && isCanonicallyInside (p.file, old))
            copies.push_back ({ p.packId, p.packName, p.file, folder.getChildFile (p.file.getFileName()) });
    libraryMove.folder = folder;
    libraryMove.partial = librarySync->partialFolder(); // the old folder's, before the switch
    libraryMove.result.reset();
    libraryMove.running = std::make_unique<LibraryFolderMove> (folder, std::move (copies), [this] (int failed) { finishLibraryMove (failed); });
    return juce::Result::ok();
}

void DuskerProcessor::finishLibraryMove (int failed)
{
    // Destroyed on return: the copies go with it unless kept.
    const auto job = std::move (libraryMove.running);
    auto& copies = job->copies();
    auto couldNotMove = [] (const LibraryFolderMove::Copy& c) { return juce::Result::fail ("COULD NOT MOVE " + c.packName.toUpperCase()); };
    if (failed >= 0)
    {
        libraryMove.result = couldNotMove (copies[(size_t) failed]);
        return;
    }
    // What changed while the copies ran: a pack installed (again) since, or one whose file was
    // gone when its turn came, is copied now; one removed since leaves its copy behind.
    const auto old = librarySync->installDirectory();
    juce::StringArray moving;
    for (const auto& p : library.installedPacks())
    {
        if (p.source != PackSource::synced || ! isCanonicallyInside (p.file, old))
            continue;
        auto c = std::find_if (copies.begin(), copies.end(), [&] (const LibraryFolderMove::Copy& m) { return m.packId == p.packId; });
        if (c == copies.end() || ! c->made || ! sameAsWhenCopied (*c, p.file))
        {
            LibraryFolderMove::Copy now { p.packId, p.packName, p.file, job->folder.getChildFile (p.file.getFileName()) };
            now.made = copyFileReplacing (now.from, now.to);
            if (c == copies.end())
                c = copies.insert (copies.end(), now);
            else
                *c = now;
            if (! c->made)
            {
                libraryMove.result = couldNotMove (*c);
                return;
            }
        }
        moving.add (p.packId);
    }
    // A copy the library cannot open stops the move before the switch: the old pack stays.
    for (const auto& c : copies)
    {
        PackFile copied;
        if (moving.contains (c.packId) && ! (copied.open (c.to) && copied.getManifest().packId == c.packId))
        {
            libraryMove.result = couldNotMove (c);
            return;
        }
    }
    if (const auto remembered = librarySync->rememberInstallDirectory (job->folder); remembered.failed())
    {
        libraryMove.result = remembered;
        return;
    }
    for (const auto& c : copies)
    {
        if (! moving.contains (c.packId))
        {
            if (c.made)
                c.to.deleteFile();
            continue;
        }
        library.removePack (c.packId);
        if (! library.addPack (c.to, PackSource::synced))
        {
            library.addPack (c.from, PackSource::synced); // kept where it was: its copy does not open
            continue;
        }
        librarySync->relocate (c.packId, c.to);
        c.from.deleteFile();
    }
    job->keepCopies();
    // A download that began meanwhile still writes its unfinished file there.
    if (! librarySync->isBusy())
        libraryMove.partial.deleteRecursively();
    packsChanged ({});
    libraryMove.result = juce::Result::ok();
}
} // namespace dusker
