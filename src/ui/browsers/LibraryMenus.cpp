/*
 * Builds the library's popup menus from the state found when they open and hands them to the
 * showMenu hook. Their actions run later, when an item is chosen, so they capture ids and names by
 * value and look up files again. Work on the library goes to the processor or library sync, and
 * the hooks do the rest, such as captions and refreshes. Removing a pack takes two menus: the kit
 * menu's item only opens the confirmation, whose own item does the removal.
 */
#include "ui/browsers/LibraryMenus.h"

#include "core/DataFolders.h"
#include "core/OwnFolders.h"
#include "core/platform/DesktopLaunch.h"
#include "ui/toolkit/PathText.h"
#include "library/VersionStrings.h"
#include "online/LibraryFolders.h"
#include "processor/DuskerProcessor.h"
#include "processor/LibraryShelf.h"
#include "core/FileReplace.h"
#include "ui/shared/RecordedKind.h"
#include "ui/toolkit/Pickers.h"

namespace dusker
{
namespace
{
constexpr int folderMenuWidth = 260;

InkMenu::Item item (const juce::String& text, std::function<void()> action, bool separator = false)
{
    return InkMenu::Item (text, std::move (action), true, false, separator);
}
} // namespace

LibraryMenus::LibraryMenus (DuskerProcessor& p, LibraryShelf& s, Hooks h) : processor (p), shelf (s), hooks (std::move (h))
{
    if (! hooks.reveal)
        hooks.reveal = [] (const juce::File& f) { return platform::revealInFileManager (f); };
}

// Reveals a file only if it is the data folder or the install folder itself, or lies inside one of
// them. An empty folder path is skipped, and any other file returns false without reaching the
// hook.
bool LibraryMenus::revealInside (const juce::File& file) const
{
    juce::Array<juce::File> allowed { dataRoot() };
    if (auto* sync = processor.getLibrarySync())
        allowed.add (sync->installDirectory());
    for (const auto& folder : allowed)
        if (folder != juce::File() && (file == folder || isCanonicallyInside (file, folder)))
            return hooks.reveal (file);
    return false;
}

void LibraryMenus::showLibraryKitMenu (const juce::String& kitKey, juce::Rectangle<int> anchor)
{
    if (! hooks.showMenu)
        return;
    // The key is split at its first colon, so "user.a:b:c" gives pack "user.a" and kit "b:c". A
    // key without a colon is all pack id, with an empty kit id.
    const auto packId = kitKey.upToFirstOccurrenceOf (":", false, false);
    const auto kitId = kitKey.fromFirstOccurrenceOf (":", false, false);
    auto& index = processor.getLibrary();
    auto* sync = processor.getLibrarySync();
    const bool installed = index.packFile (packId).existsAsFile();
    const auto* entry = sync != nullptr ? sync->findPack (packId) : nullptr;
    LibrarySync::Job job;
    // jobFor fills in job, so its state is read below only when this is true.
    const bool queued = sync != nullptr && sync->jobFor (packId, job);
    const int kitIndex = index.indexOfKit (packId, kitId);

    std::vector<InkMenu::Item> items;
    items.push_back (item ("About this kit", [this, kitKey] { if (hooks.openKitAbout) hooks.openKitAbout (kitKey); }));
    const auto download = [this, packId] { if (hooks.startPackDownload) hooks.startPackDownload (packId); };
    // At most one of these items appears. A job comes first, failed (state 3) or still going, then
    // a pack that can be fetched, then an update. In the last case sync needs no test of its own,
    // because entry can only have come from it.
    if (queued && job.state == 3)
        items.push_back (item ("Try again", download));
    else if (queued)
        items.push_back (item ("Stop sync", [sync, packId] { sync->cancelPack (packId); }));
    else if (! installed && entry != nullptr)
        items.push_back (item ("Sync kit (" + formatByteSize (entry->bytes) + ")", download));
    else if (installed && entry != nullptr)
        if (const auto* manifest = index.findManifest (packId); manifest != nullptr && sync->hasUpdate (packId, manifest->version))
            items.push_back (item ("Update to " + displayVersion (entry->version), download));
    // Offered only for a kit that the library lists and that is not already the current one.
    if (kitIndex >= 0 && kitIndex != processor.currentKitIndex())
        items.push_back (item ("Use kit", [this, kitKey] { if (hooks.useKit) hooks.useKit (kitKey); }));
    // The state is captured with the item, so choosing it does what its text said when the menu
    // opened.
    const bool starred = shelf.saved.contains (kitKey);
    items.push_back (item (starred ? "Take out of starred" : "Star", [this, kitKey, starred] { if (hooks.starKit) hooks.starKit (kitKey, ! starred); }));
    const auto source = index.packSource (packId);
    // Packs from any other source, and packs that are not installed, get neither the reveal nor
    // the remove item.
    if (installed && (source == PackSource::synced || source == PackSource::legacy))
    {
        items.push_back (item (platform::revealItemText(), [this, packId] { revealInside (processor.getLibrary().packFile (packId)); }));
        InkMenu::Item remove ("Remove from this device", [this, packId, anchor] { confirmRemovePack (packId, anchor); }, true, false, true,
                              juce::Colour (destructiveColour));
        items.push_back (std::move (remove));
    }

    // The title is the name from the library if the kit is there, else the one from the catalogue,
    // and the bare kit id when neither knows it.
    juce::String title = kitId;
    if (kitIndex >= 0)
        title = index.getKits()[(size_t) kitIndex].kitName;
    else if (entry != nullptr)
        for (const auto& k : entry->kits)
            if (k.id == kitId)
            {
                title = k.name;
                break;
            }
    hooks.showMenu (title, 220, std::move (items), anchor);
}

void LibraryMenus::confirmRemovePack (const juce::String& packId, juce::Rectangle<int> anchor)
{
    if (! hooks.showMenu)
        return;
    const auto* manifest = processor.getLibrary().findManifest (packId);
    // Copied here because the caption needs the name after the removal, when the manifest may be
    // gone. Without a manifest the pack id stands in.
    const auto name = manifest != nullptr ? manifest->packName : packId;
    const int lanes = processor.countLanesUsingPack (packId);
    juce::String detail;
    if (lanes > 0)
        detail << lanes << (lanes == 1 ? " LANE PLAYS IT" : " LANES PLAY IT") << " · ";
    auto* sync = processor.getLibrarySync();
    // Only a pack that the catalogue lists can be promised as a later download; otherwise the text
    // says that the file goes to the trash.
    if (sync != nullptr && sync->findPack (packId) != nullptr)
        detail << "FREES " << formatByteSize (processor.getLibrary().packFile (packId).getSize()) << " · DOWNLOAD IT AGAIN ANY TIME";
    else
        detail << "THE LIBRARY DOES NOT HAVE IT · IT GOES TO THE TRASH";
    // Both refreshes run whatever the result, and the caption tells either the success or the
    // error.
    InkMenu::Item remove ("Remove from this device", [this, packId, name] {
        const auto r = processor.removeLibraryPack (packId);
        if (hooks.caption)
            hooks.caption (r.wasOk() ? name.toUpperCase() + " IS OFF THIS DEVICE" : r.getErrorMessage());
        if (hooks.refreshLibrary)
            hooks.refreshLibrary();
        if (hooks.refreshSavedTakes)
            hooks.refreshSavedTakes();
    }, true, false, false, juce::Colour (destructiveColour));
    remove.detail = detail;
    std::vector<InkMenu::Item> items;
    items.push_back (std::move (remove));
    // Carries an empty action: choosing it changes nothing.
    items.push_back (item ("Keep it", {}));
    hooks.showMenu ("Remove " + name + "?", 280, std::move (items), anchor);
}

void LibraryMenus::showLibraryFolderMenu (juce::Rectangle<int> anchor)
{
    auto* sync = processor.getLibrarySync();
    // Without library sync there is no install folder to show, so no menu opens.
    if (sync == nullptr || ! hooks.showMenu)
        return;
    const auto folder = sync->installDirectory();
    std::vector<InkMenu::Item> items;
    auto reveal = item (platform::revealItemText(), [this, folder] {
        // Comes before the reveal because the folder may not exist yet, and a file manager cannot
        // show a missing one.
        makeFolder (folder);
        revealInside (folder);
    });
    // The heading's face has capitals only, so the path, whose letters' case matters, reads on
    // the row below it, as short as the row needs; the heading names the folder.
    reveal.detail = elidePath (folder.getFullPathName(), 11.0f, (float) (folderMenuWidth - 32));
    items.push_back (std::move (reveal));
    auto choose = item ("Choose another folder...", [this] { if (hooks.chooseLibraryFolder) hooks.chooseLibraryFolder(); });
    choose.detail = "Synced kits move with it";
    items.push_back (std::move (choose));
    // The way back to where the kits lived first.
    if (const auto home = defaultLibraryFolder (*sync); folder != home)
    {
        // The window's tick tells how the move goes and where the kits live once it ends.
        auto back = item ("Back to the default folder", [this, home] {
            if (const auto moved = processor.moveLibraryFolder (home); moved.failed() && hooks.caption)
                hooks.caption (moved.getErrorMessage());
        });
        // This item is present only while the kits live somewhere other than the default folder.
        // Its action captions a move that is refused at once.
        back.detail = elidePath (home.getFullPathName(), 11.0f, (float) (folderMenuWidth - 32));
        items.push_back (std::move (back));
    }
    hooks.showMenu (folder.getFileName(), folderMenuWidth, std::move (items), anchor);
}

void LibraryMenus::showUserSoundMenu (const std::vector<SoundChoice>& choices, int choice, juce::Rectangle<int> anchor)
{
    // Guards the index below: a negative choice, or one past the end, opens nothing.
    if (! juce::isPositiveAndBelow (choice, (int) choices.size()) || ! hooks.showMenu)
        return;
    const auto& sound = choices[(size_t) choice];
    // Copied because the actions run after this call has returned, when the caller's list may have
    // changed.
    const auto packId = sound.packId, sampleId = sound.sampleId;
    auto& library = processor.getLibrary();
    std::vector<InkMenu::Item> items;
    // Only sounds of a pack that the library knows as a user kit can be renamed; the kinds below
    // are offered for other packs too.
    if (library.findUserKit (packId) != nullptr)
        items.push_back (item ("Rename sound", [this, anchor, packId, sampleId, name = sound.name] {
            if (! hooks.askName)
                return;
            hooks.askName (anchor, name, [this, packId, sampleId] (const juce::String& typed) {
                // A name that is empty or only spaces leaves the sound as it was. A rename that
                // could not be saved is captioned and skips the refreshes.
                const auto text = typed.trim();
                if (text.isEmpty())
                    return;
                if (! processor.renameUserSound (packId, sampleId, text))
                {
                    if (hooks.caption)
                        hooks.caption ("COULD NOT SAVE SOUND");
                    return;
                }
                if (hooks.refreshAfterEdit)
                    hooks.refreshAfterEdit();
                if (hooks.refreshSavedTakes)
                    hooks.refreshSavedTakes();
            });
        }));
    auto kinds = kindItems ((int) library.identify (packId, sampleId).kind, kindIsRecorded (library, packId, sampleId),
                            [this, packId, sampleId] (int kind) {
                                if (hooks.setLaneKind)
                                    hooks.setLaneKind (packId, sampleId, soundKindFromNumber (kind));
                            });
    // The line between the two groups is drawn only when the rename item stands above the kinds;
    // without it the menu would open with a separator.
    if (! items.empty() && ! kinds.empty())
        kinds.front().separatorBefore = true;
    for (auto& k : kinds)
        items.push_back (std::move (k));
    hooks.showMenu ("WHAT IT IS", 190, std::move (items), anchor);
}
} // namespace dusker
