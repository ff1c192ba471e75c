/*
 * Brings in kits by two routes. Pack files and zips are imported inside importPacks, which knows
 * the outcome when it returns. Folders are handed to the kit importer, and showImportStatus,
 * called on each tick, finds out how they went by comparing its change count, done count and busy
 * flag with the last ones seen. The file chooser feeds both routes through splitChosen. Both
 * refresh the library before opening a kit, since a kit is opened by its place in the index.
 */
#include "ui/browsers/LibraryImports.h"

#include "processor/DuskerProcessor.h"

namespace dusker
{
namespace
{
juce::String counted (int n, const char* one, const char* many)
{
    return juce::String (n) + " " + (n == 1 ? one : many);
}

// A kit export's zip carries its ".pack" beside the WAVs: that pack is what gets imported,
// from a copy taken out of the zip; a zip that will not open or read whole says so.
ImportPackResult importZippedPack (DuskerProcessor& processor, const juce::File& zip)
{
    ImportPackResult out;
    juce::ZipFile archive (zip);
    const juce::ZipFile::ZipEntry* entry = nullptr;
    // The first entry ending in ".pack" wins, in any folder of the zip and in any letter case;
    // further packs in the same zip are not read.
    for (int i = 0; i < archive.getNumEntries() && entry == nullptr; ++i)
        if (archive.getEntry (i)->filename.endsWithIgnoreCase (".pack"))
            entry = archive.getEntry (i);
    // A zip that cannot be read shows up as one without entries, so this is tested before the
    // missing pack and gets its own message.
    if (archive.getNumEntries() == 0)
        out.result = juce::Result::fail (zip.getFileName().toUpperCase() + " IS DAMAGED OR CUT SHORT");
    else if (entry == nullptr)
        out.result = juce::Result::fail ("THAT ZIP HOLDS NO KIT FOR TOLVA");
    if (out.result.failed())
        return out;

    // The temporary file is deleted when this function returns, so importPack must be done with it
    // by then.
    juce::TemporaryFile copy (".pack");
    bool whole = false;
    if (std::unique_ptr<juce::InputStream> in (archive.createStreamForEntry (*entry)); in != nullptr)
    {
        juce::FileOutputStream written (copy.getFile());
        // The copy counts as whole only if as many bytes were written as the zip's directory
        // promises and the stream has ended. The status is read again after the flush, where a
        // full disk may first show. The block closes the output file before the import opens it.
        whole = written.openedOk() && written.writeFromInputStream (*in, -1) == entry->uncompressedSize
                && in->isExhausted();
        written.flush();
        whole = whole && written.getStatus().wasOk();
    }
    if (! whole)
    {
        out.result = juce::Result::fail (zip.getFileName().toUpperCase() + " IS DAMAGED OR CUT SHORT");
        return out;
    }
    return processor.importPack (copy.getFile());
}
} // namespace

LibraryImports::LibraryImports (DuskerProcessor& p, Hooks h) : processor (p), hooks (std::move (h))
{
    if (! hooks.nowMs)
        hooks.nowMs = [] { return juce::Time::getMillisecondCounterHiRes(); };
    // Starting from the present count keeps changes made before this object existed from causing a
    // refresh.
    watchesLibrary = (bool) hooks.libraryChanges;
    if (watchesLibrary)
        seenLibraryChanges = hooks.libraryChanges();
    // A batch already running when the editor opens is taken as busy, so its end is still
    // captioned.
    wasBusy = processor.getKitImport().isBusy();
}

void LibraryImports::caption (const juce::String& text) const
{
    if (hooks.caption)
        hooks.caption (text);
}

// Does nothing when the index does not list the kit, so the library must hold it before this is
// called.
void LibraryImports::openKitOfPack (const juce::String& packId, const juce::String& kitId) const
{
    const int i = processor.getLibrary().indexOfKit (packId, kitId);
    if (i >= 0 && hooks.openKit)
    {
        const auto& kit = processor.getLibrary().getKits()[(size_t) i];
        hooks.openKit (kit.packId + ":" + kit.kitId);
    }
}

void LibraryImports::importFolders (const juce::StringArray& paths)
{
    if (paths.isEmpty())
        return;
    processor.getKitImport().add (paths);
    if (hooks.libraryShown && ! hooks.libraryShown() && hooks.openLibrary)
        hooks.openLibrary();
    // Source 2 is kept if it is the one showing; any other view goes to 0. Packs do the same with
    // source 1.
    if (hooks.showLibrary)
        hooks.showLibrary (hooks.kitSource && hooks.kitSource() == 2 ? 2 : 0);
    // Called at once so that the change made by add is met here, without waiting for the next
    // tick.
    showImportStatus();
}

void LibraryImports::importPacks (const juce::StringArray& files)
{
    if (files.isEmpty())
        return;
    std::vector<ImportPackResult> done;
    // Only the first failure is kept, and it is told only if nothing was imported: with two good
    // files and a bad one the caption counts the two.
    juce::String firstFailure;
    for (const auto& f : files)
    {
        const juce::File file (f);
        auto outcome = file.hasFileExtension ("zip") ? importZippedPack (processor, file) : processor.importPack (file);
        if (outcome.result.wasOk())
            done.push_back (std::move (outcome));
        else if (firstFailure.isEmpty())
            firstFailure = outcome.result.getErrorMessage();
    }
    if (hooks.refreshSavedTakes)
        hooks.refreshSavedTakes();
    if (done.empty())
    {
        caption (firstFailure.isNotEmpty() ? firstFailure : juce::String ("THAT ISN'T A KIT FOR TOLVA"));
        return;
    }
    // The browser lists the new kits before it opens one of them.
    if (hooks.refreshLibrary)
        hooks.refreshLibrary();
    if (hooks.libraryShown && ! hooks.libraryShown() && hooks.openLibrary)
        hooks.openLibrary();
    if (hooks.showLibrary)
        hooks.showLibrary (hooks.kitSource && hooks.kitSource() == 1 ? 1 : 0);
    if (done.size() > 1)
    {
        caption (juce::String ((int) done.size()) + " KITS ADDED TO YOUR LIBRARY");
        return;
    }
    const auto& one = done.front();
    // A single pack opens its first kit, while several at once only report their number.
    if (const auto* manifest = processor.getLibrary().findManifest (one.packId); manifest != nullptr && ! manifest->kits.empty())
        openKitOfPack (one.packId, manifest->kits.front().id);
    caption (one.displayName + (one.replaced ? " IS UPDATED" : " IS IN YOUR LIBRARY"));
}

void LibraryImports::showImportStatus()
{
    if (watchesLibrary)
    {
        const auto changes = hooks.libraryChanges();
        const double now = hooks.nowMs();
        // The seen count moves only when a refresh runs. A change 100 ms after the last refresh is
        // therefore not lost: it still differs on later ticks and is served once more than 250 ms
        // have passed.
        if (changes != seenLibraryChanges && now - lastRefreshMs > refreshGapMs)
        {
            seenLibraryChanges = changes;
            lastRefreshMs = now;
            if (hooks.refreshLibrary)
                hooks.refreshLibrary();
        }
    }
    auto& importer = processor.getKitImport();
    // Read before the progress and the busy flag, so a change that lands in between brings another
    // pass on the next tick.
    const auto sequence = importer.getChangeCount();
    if (sequence == seenSequence)
        return;
    seenSequence = sequence;
    const auto progress = importer.progress();
    const bool busy = importer.isBusy();
    // Refreshes as each finished item is counted, so kits appear while the batch is still running.
    if (progress.done != seenCounter)
    {
        seenCounter = progress.done;
        if (hooks.refreshLibrary)
            hooks.refreshLibrary();
    }
    // True only on the pass where the importer goes from busy to idle, which gives one caption per
    // batch.
    if (wasBusy && ! busy)
    {
        if (hooks.refreshSavedTakes)
            hooks.refreshSavedTakes();
        // Opens the kit only when the batch made exactly one and the library is showing. The one
        // id serves as both pack id and kit id.
        if (progress.kitIds.size() == 1 && hooks.libraryShown && hooks.libraryShown())
            openKitOfPack (progress.kitIds[0], progress.kitIds[0]);
        caption (importStatusText (progress));
    }
    wasBusy = busy;
}

juce::String LibraryImports::importStatusText (const KitImport::Progress& p)
{
    // A kit holds 512 sounds: what a folder held past that is said, with the reason.
    const auto leftOut = p.leftOut > 0 ? juce::String::fromUTF8 (" \xc2\xb7 ") + counted (p.leftOut, "SOUND", "SOUNDS")
                                             + " LEFT OUT: A KIT HOLDS 512"
                                       : juce::String();
    // The first case that fits wins, so two kits added and one updated read "2 KITS ADDED". The
    // count of sounds left out follows added or updated kits only.
    if (p.added == 1 && p.addedNames.size() == 1)
        return p.addedNames[0].toUpperCase() + " ADDED" + leftOut;
    if (p.added >= 1)
        return counted (p.added, "KIT ADDED", "KITS ADDED") + leftOut;
    if (p.updated >= 1)
        return counted (p.updated, "KIT UPDATED", "KITS UPDATED") + leftOut;
    if (p.alreadyHere == 1)
        return "THAT KIT IS ALREADY HERE";
    if (p.alreadyHere >= 2)
        return "THOSE KITS ARE ALREADY HERE";
    return p.stopped ? "IMPORT STOPPED" : "NO SOUNDS TOLVA CAN PLAY";
}

std::vector<InkMenu::Item> LibraryImports::importMenu (std::function<void (bool, bool)> choose)
{
    std::vector<InkMenu::Item> items;
    items.emplace_back (juce::String::fromUTF8 ("Folders of sounds\xe2\x80\xa6"), [choose] { choose (true, false); });
    items.emplace_back (juce::String::fromUTF8 ("Kits made for Tolva\xe2\x80\xa6"), [choose] { choose (false, true); });
    return items;
}

juce::String LibraryImports::chooserTitle (bool folders, bool kits)
{
    if (! folders)
        return "Add kits made for Tolva";
    return kits ? "Import folders of sounds, or kits made for Tolva" : "Import folders of sounds";
}

void LibraryImports::chooseImports (bool folders, bool kits)
{
    int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectMultipleItems;
    if (folders)
        flags |= juce::FileBrowserComponent::canSelectDirectories;
    if (kits)
        flags |= juce::FileBrowserComponent::canSelectFiles;
    // A mixed choice is split and the packs go first, as they finish within the call; the folders
    // then start their batch. Either call returns at once on an empty list.
    auto chosen = [this] (const juce::Array<juce::File>& files) {
        juce::StringArray folderPaths, packs;
        splitChosen (files, folderPaths, packs);
        importPacks (packs);
        importFolders (folderPaths);
    };
    const auto title = chooserTitle (folders, kits);
    const juce::String patterns = kits ? "*.pack" : "";
    if (chooseFiles)
    {
        chooseFiles (title, patterns, flags, chosen);
        return;
    }
    // The dialog runs asynchronously, so the chooser has to outlive this call. Choosing again
    // replaces the member and closes a dialog that is still open.
    chooser = std::make_unique<juce::FileChooser> (title, juce::File(), patterns, true);
    chooser->launchAsync (flags, [chosen] (const juce::FileChooser& fc) { chosen (fc.getResults()); });
}

void LibraryImports::splitChosen (const juce::Array<juce::File>& chosen, juce::StringArray& folders, juce::StringArray& packs)
{
    for (const auto& f : chosen)
    {
        // Folders are tested first, so a directory named "Drums.pack" is imported as a folder of
        // sounds.
        if (f.isDirectory())
            folders.add (f.getFullPathName());
        else if (f.existsAsFile() && f.hasFileExtension ("pack"))
            packs.add (f.getFullPathName());
    }
}
} // namespace dusker
