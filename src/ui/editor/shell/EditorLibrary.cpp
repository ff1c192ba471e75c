/*
 * Connects the sound browser's model to the library, the shelf and the processor, and carries out
 * what the browser asks for. The constructor gives the import, saved-sound and menu operations
 * hooks that lead back into the editor; the download operations are built later, once there is a
 * library sync to build them on. Changes to kits, files or folders come back to refreshLibrary,
 * which rebuilds the rows and pushes them into the model. The tick polls downloads, imports, a
 * running folder move and the phone inbox. The hooks hold a bare pointer to this object, so none
 * may be called after it is gone.
 */
#include "ui/editor/shell/EditorLibrary.h"

#include "core/FileReplace.h"
#include "online/LibraryFolders.h"
#include "ui/browsers/LibraryPictures.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/sequencer/PatternUtilities.h"

namespace dusker
{
namespace
{
// These words are what the shelf keeps as its libraryOrder, and orderFromText turns them back. The
// two functions must change together, or a stored order is read as another one.
const char* orderText (SoundBrowserModel::Order o)
{
    return o == SoundBrowserModel::recentlyAdded ? "added" : o == SoundBrowserModel::aToZ ? "name" : "used";
}

// Keeps the first letter and lowers the rest, so "RECENTLY ADDED" becomes "Recently added". "A TO
// Z" needs its own case because the same rule would give "A to z".
juce::String pickListText (const juce::String& chip)
{
    if (chip == "A TO Z")
        return "A to Z";
    return chip.substring (0, 1) + chip.substring (1).toLowerCase();
}

// A word that is neither "added" nor "name", an empty one included, means recently used, so an
// unknown stored order still gives a valid one.
SoundBrowserModel::Order orderFromText (const juce::String& text)
{
    return text == "added" ? SoundBrowserModel::recentlyAdded : text == "name" ? SoundBrowserModel::aToZ : SoundBrowserModel::recentlyUsed;
}
} // namespace

// Members are built in the order the class declares them, not the order written here. The shelf
// and the model therefore exist before the operations that use them, but the offer comes after
// savedOps and menuOps, so a hook that reaches it must not be called while those are being built.
EditorLibrary::EditorLibrary (EditorShell& e, DuskerProcessor& p)
    : editor (e), dusker (p),
      importOps (p, [this] {
          LibraryImports::Hooks h;
          h.caption = [this] (const juce::String& t) { editor.showCaption (t); };
          h.refreshLibrary = [this] { refreshLibrary(); };
          h.kitSource = [this] { return model.kitSource; };
          h.showLibrary = [this] (int source) { model.showLibrary (source); };
          // The -1 asks for no particular part of the kit, the same value openLibrary passes when
          // no lane is selected.
          h.openKit = [this] (const juce::String& key) { model.openKit (key, -1, true); };
          h.openLibrary = [this] { openLibrary (0); };
          h.libraryShown = [this] { return editor.pages().panelModeNow() == editor::Panel::soundBrowser; };
          h.refreshSavedTakes = [this] { editor.library().refreshSavedTakes (false); };
          // Sounds heard by the identity worker change the library's kinds and busy marks.
          h.libraryChanges = [this] { return (juce::int64) dusker.getIdentityWorker().changeCount.load(); };
          h.nowMs = [this] { return editor.nowMs(); };
          return h;
      }()),
      savedOps (p.getSavedSounds(), [this] {
          SavedSoundActions::Hooks h;
          h.caption = [this] (const juce::String& t) { editor.showCaption (t); };
          h.refreshSavedSounds = [this] { refreshSavedSounds(); };
          h.offerCollection = [this] (const juce::String& id, juce::Rectangle<int> anchor) { offer.showFor (anchor, id, {}); };
          h.showMenu = [this] (const juce::String& title, int width, std::vector<InkMenu::Item> items, juce::Rectangle<int> anchor, bool atPoint) {
              showMenu (title, width, std::move (items), anchor, atPoint);
          };
          h.askName = [this] (juce::Rectangle<int> anchor, const juce::String& text, std::function<void (const juce::String&)> done) {
              editor.nameInline (anchor, text, [done] (juce::String typed) { done (typed); });
          };
          h.openCollection = [this] (const juce::String& id) { model.openCollection (id); };
          h.collectionSounds = [this] (const juce::String& id) { return dusker.collectionSounds (id); };
          h.useOnLanes = [this] (const juce::String& name, const juce::StringArray& sounds) {
              // The lanes are changed first, then the editor is told, then playback is started
              // unless the tour is open. A count of zero skips neither step; it is only handed
              // back to the caller.
              const int changes = dusker.useCollectionOnLanes (name, sounds);
              editor.notices().patternChanged();
              if (! editor.settings().isTourOpen())
                  editor.chrome().ensurePlaying();
              return changes;
          };
          h.soundName = [this] (const juce::String& id) { return soundDisplayName (dusker.getLibrary(), id); };
          return h;
      }()),
      menuOps (p, shelf, [this] {
          LibraryMenus::Hooks h;
          h.caption = [this] (const juce::String& t) { editor.showCaption (t); };
          h.showMenu = [this] (const juce::String& title, int width, std::vector<InkMenu::Item> items, juce::Rectangle<int> anchor) {
              showMenu (title, width, std::move (items), anchor, false);
          };
          h.openKitAbout = [this] (const juce::String& key) { model.openKitAbout (key); };
          h.useKit = [this] (const juce::String& key) { useKit (key); };
          h.starKit = [this] (const juce::String& key, bool star) { starKit (key, star); };
          h.startPackDownload = [this] (const juce::String& id) { fetchPack (id); };
          h.refreshLibrary = [this] { refreshLibrary(); };
          h.askName = [this] (juce::Rectangle<int> anchor, const juce::String& text, std::function<void (const juce::String&)> done) {
              editor.nameInline (anchor, text, [done] (juce::String typed) { done (typed); });
          };
          h.setLaneKind = [this] (const juce::String& packId, const juce::String& sampleId, SoundKind kind) {
              editor.pattern().setLaneKind (packId, sampleId, kind);
          };
          h.refreshAfterEdit = [this] {
              editor.notices().refreshAfterEdit ({}, true);
              refreshLibrary();
          };
          h.chooseLibraryFolder = [this] { chooseLibraryFolder(); };
          h.refreshSavedTakes = [this] { editor.library().refreshSavedTakes (false); };
          return h;
      }())
{
    offer.onPick = [this] (juce::Rectangle<int> bounds, const juce::String& id) { savedOps.showSaveToMenu (id, bounds, false, true); };
    offer.onHint = [this] (const juce::String& t) { editor.showHoverHelp (t); };
    bindBrowser();
    // Comes after bindBrowser, so an order reported back by the model reaches the bound handler.
    // For a word that orderText can produce, the handler finds it already on the shelf and writes
    // nothing.
    model.setOrder (orderFromText (shelf.libraryOrder));
}

void EditorLibrary::bindBrowser()
{
    // The offer points at a row that has just moved away.
    model.onScrolled = [this] { offer.dismiss(); };
    model.onOrderChanged = [this] (SoundBrowserModel::Order o) {
        if (shelf.libraryOrder == orderText (o))
            return;
        // Only a failed write is told. The model keeps the order just chosen, while the caption
        // gives the reason the shelf did not.
        if (const auto r = shelf.setOrder (orderText (o)); r.failed())
            editor.showCaption (r.getErrorMessage().toUpperCase());
    };
    // The chip's choices in sentence case, under the chip (the page's place added).
    model.onShowMenu = [this] (const juce::StringArray& items, int selected, juce::Rectangle<int> anchor, std::function<void (int)> chosen) {
        std::vector<InkMenu::Item> rows;
        // Each row holds its own copy of the callback and its index, because a row may be clicked
        // after this handler has returned and its arguments are gone.
        for (int i = 0; i < items.size(); ++i)
            rows.emplace_back (pickListText (items[i]), [chosen, i] { chosen (i); }, true, i == selected);
        showMenu ({}, 200, std::move (rows), anchor + editor.library().soundBrowserOrigin(), false);
    };
}

// Keeps the download operations tied to the processor's present library sync. It compares pointers
// and returns at once when nothing changed, so it can be called on each tick and before any use of
// syncOps.
void EditorLibrary::ensureDownloads()
{
    auto* sync = dusker.getLibrarySync();
    if (sync == syncOpsFor)
        return;
    // Noted before the null check, so that a sync that went away is remembered too and the next
    // calls return early. The old operations hold a reference to the old sync, so they are dropped
    // before new ones are made.
    syncOpsFor = sync;
    syncOps.reset();
    if (sync == nullptr)
        return;
    LibraryDownloads::Hooks h;
    h.caption = [this] (const juce::String& t) { editor.showCaption (t); };
    h.refreshLibrary = [this] { refreshLibrary(); };
    h.kitProgress = [this] (const juce::String& id, float f, juce::int64 done) { model.setKitProgress (id, f, done); };
    h.hasCurrentKit = [this] { return dusker.currentKitIndex() >= 0; };
    h.firstKitLanded = [this] (const juce::String& packId) {
        // The first kit of the pack in library order goes on the lanes. If the library lists none
        // for it, nothing happens.
        const auto& kits = dusker.getLibrary().getKits();
        for (int i = 0; i < (int) kits.size(); ++i)
            if (kits[(size_t) i].packId == packId)
            {
                editor.chrome().useLibraryKit (i);
                return;
            }
    };
    syncOps = std::make_unique<LibraryDownloads> (*sync, dusker.getLibrary(), h);
}

void EditorLibrary::showMenu (const juce::String& title, int width, std::vector<InkMenu::Item> items, juce::Rectangle<int> anchor, bool atPoint)
{
    // At a point, only the anchor's top left corner counts; otherwise the menu hangs below the
    // whole rectangle.
    if (atPoint)
        editor.overlays().inkMenu().showAt (std::move (items), anchor.getTopLeft(), width, {}, title);
    else
        editor.overlays().inkMenu().showBelow (std::move (items), anchor, width, {}, title);
}

// Rebuilds everything the browser shows. The rows are completed first, with built kits appended
// and dates noted, and only then moved into the model; the current kit, stars and recent sounds
// follow, so that they are set against the new rows. The browser itself is synced last, when the
// model is complete.
void EditorLibrary::refreshLibrary()
{
    ensureDownloads();
    auto* sync = dusker.getLibrarySync();
    auto rows = libraryview::buildRows (dusker.getLibrary(), sync, dusker.getIdentityWorker().pendingIds());
    // Set on each refresh, so a built-kits folder that has changed place is the one scanned, while
    // the rest of the scan carries over.
    builtScan.folder = builtKitsFolder();
    libraryview::appendBuiltKits (rows, kit::scanBuiltKits (builtScan));
    // A cover decoded later repaints the page through the model, which may be gone by then.
    librarypictures::registerPictures (dusker.getLibrary(), sync, [weak = juce::WeakReference<SoundBrowserModel> (&model)] {
        if (weak != nullptr && weak->onRebuilt)
            weak->onRebuilt();
    });
    libraryview::noteKitDates (rows.kits, shelf, dusker.getLibrary(), sync, builtScan.folder);
    // The model's sounds refer to this list by index, as placeBrowserPick shows, so the list and
    // the rows must come from the same build and be replaced together.
    choices = std::move (rows.choices);
    model.setLibrary (std::move (rows.kits), std::move (rows.sounds));
    const int current = dusker.currentKitIndex();
    const auto& kits = dusker.getLibrary().getKits();
    // The key is the pack id, a colon and the kit id. With no current kit, such as an index of -1,
    // the model gets an empty key.
    model.setCurrentKit (juce::isPositiveAndBelow (current, (int) kits.size())
                             ? kits[(size_t) current].packId + ":" + kits[(size_t) current].kitId : juce::String());
    model.setStarredKits (shelf.saved);
    model.setRecentSounds (shelf.recent);
    refreshSyncState();
    refreshSavedSounds();
    editor.library().syncSoundBrowser();
}

void EditorLibrary::chooseLibraryFolder()
{
    auto* sync = dusker.getLibrarySync();
    if (sync == nullptr)
        return;
    const auto start = sync->installDirectory().getParentDirectory();
    // The default folder is made before it is needed, so that the chooser can open it too.
    makeFolder (defaultLibraryFolder (*sync));
    // Both ways of asking end here. An answer that is not an existing folder starts no move.
    auto chosen = [this] (const juce::File& folder) {
        if (folder.isDirectory())
            moveLibraryTo (folder);
    };
    if (pickFolder)
    {
        pickFolder (start, chosen);
        return;
    }
    // The chooser is kept in a member because launchAsync returns at once; a local one would be
    // destroyed at the end of this method and its dialog would go with it.
    folderChooser = std::make_unique<juce::FileChooser> ("Choose where synced kits live", start, juce::String(), true);
    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [chosen] (const juce::FileChooser& fc) { chosen (fc.getResult()); });
}

void EditorLibrary::moveLibraryTo (const juce::File& folder)
{
    // Progress below zero means that no move is running. A success with no running move is
    // therefore already finished and is reported here, while a running one is followed by
    // showLibraryMove on later ticks.
    const auto r = dusker.moveLibraryFolder (folder);
    if (r.failed() || dusker.libraryMoveProgress() < 0.0f)
        reportLibraryMove (r, folder); // refused, or nothing to move
    else
        showLibraryMove();
}

// The move runs in the processor, so a window opened while it runs shows it too.
void EditorLibrary::showLibraryMove()
{
    if (const float progress = dusker.libraryMoveProgress(); progress >= 0.0f)
    {
        // The caption is written only when the whole percent moves: 0.426 shows 43%, and 0.431 on
        // the next tick rounds to 43 as well and writes nothing. Other captions thus stay readable
        // between steps.
        const int percent = juce::roundToInt (progress * 100.0f);
        if (percent != movePercentShown)
            editor.showCaption ("MOVING DOWNLOADED KITS TO " + dusker.libraryMoveFolder().getFileName().toUpperCase()
                                + juce::String::fromUTF8 (" \xc2\xb7 ") + juce::String (percent) + "%");
        movePercentShown = percent;
        return;
    }
    // Back to -1, which no percent equals, so the next move shows its first figure even if that is
    // 0%. This part runs on each tick without a move and reports only when a result is waiting.
    movePercentShown = -1;
    if (const auto moved = dusker.takeLibraryMoveResult())
        reportLibraryMove (*moved, dusker.libraryMoveFolder());
}

// Settings, rows and saved takes are refreshed after a failure as well as a success, so they show
// the folder that is really in use.
void EditorLibrary::reportLibraryMove (const juce::Result& moved, const juce::File& folder)
{
    editor.showCaption (moved.wasOk() ? "DOWNLOADED KITS NOW LIVE IN " + folder.getFileName().toUpperCase() : moved.getErrorMessage());
    editor.settings().libraryFolderChanged();
    refreshLibrary();
    editor.library().refreshSavedTakes (false);
}

void EditorLibrary::refreshSyncState()
{
    // Without a sync the model still gets a full set of values: a default status, no free space
    // and an empty path. The bytes on disk are asked of the processor either way.
    auto* sync = dusker.getLibrarySync();
    model.setSyncStatus (sync != nullptr ? libraryview::syncStatus (dusker.getLibrary(), *sync, juce::Time::getCurrentTime())
                                         : SoundBrowserModel::SyncStatus());
    const auto folder = sync != nullptr ? sync->installDirectory() : juce::File();
    model.setStorage (dusker.libraryBytesOnDisk(), folder != juce::File() ? freeSpaceNear (folder) : 0, folder.getFullPathName());
}

void EditorLibrary::refreshSavedSounds()
{
    auto& store = dusker.getSavedSounds();
    // The store is brought up to date before it is copied, so a change made to it elsewhere shows
    // in the list.
    store.reloadIfChanged();
    std::vector<SoundBrowserModel::Collection> list;
    for (const auto& c : store.collections)
        list.push_back ({ c.id, c.name, c.sounds });
    model.setCollections (std::move (list), store.sounds);
}

void EditorLibrary::fetchPack (const juce::String& packId)
{
    // A download can be asked for before the first tick or refresh, so the operations are made
    // here if they are missing.
    ensureDownloads();
    if (syncOps != nullptr && packId.isNotEmpty())
        syncOps->startPackDownload (packId);
}

void EditorLibrary::tick()
{
    // Comes first, so that the tick below never runs operations bound to a sync that has been
    // replaced.
    ensureDownloads();
    if (syncOps != nullptr)
        syncOps->tick();
    importOps.showImportStatus();
    showLibraryMove();
    refreshPhoneInbox();
}

// Settles the page before the rows: the layer pick ends, the pattern page is shown, overlays close
// and the roll pick is switched off. Then the library is refreshed and the panel shown. Mode 0
// stops at the shelf; any other mode goes on to open a kit for the selected lane.
void EditorLibrary::openLibrary (int mode)
{
    endLayerPick();
    if (editor.pages().pageNow() != editor::Page::pattern)
        editor.pages().setPage (editor::Page::pattern);
    editor.overlays().dismissOverlays (nullptr);
    if (model.rollWithPick)
        model.setRollWithPick (false, {}, 0);
    model.setOwnKitEditing (mode == 0);
    const auto& kits = dusker.getLibrary().getKits();
    const int current = dusker.currentKitIndex();
    const auto currentKey = juce::isPositiveAndBelow (current, (int) kits.size())
                                ? kits[(size_t) current].packId + ":" + kits[(size_t) current].kitId : juce::String();
    // Marked before the refresh, because noteKitDates reads the shelf while the rows are being
    // rebuilt.
    if (currentKey.isNotEmpty())
        noteKitUsed (currentKey);
    refreshLibrary();
    if (editor.pages().panelModeNow() != editor::Panel::soundBrowser)
        editor.pages().setPanel (editor::Panel::soundBrowser);

    auto* sync = dusker.getLibrarySync();
    if (mode == 0)
    {
        // The library shelf is forced only on the first opening in mode 0. Later ones leave the
        // model on the shelf it had.
        if (! shelfShownOnce)
            model.openShelf (SoundBrowserModel::libraryShelf);
        shelfShownOnce = true;
        // A new catalogue is asked for only with a connected service, no refresh pending and a
        // copy older than five minutes: one fetched 360000 ms ago is past the 300000 ms limit, one
        // of 240000 ms is not.
        if (sync != nullptr && sync->service != nullptr && sync->service->isConnected() && ! sync->refreshPending.load()
            && nowMs() - sync->catalogueFetchedAt > catalogueAgeMs)
            sync->refreshCatalogue();
        return;
    }

    const int lane = editor.pattern().selectedLaneNow();
    const bool laneValid = juce::isPositiveAndBelow (lane, (int) dusker.getPattern().lanes.size());
    const auto pack = laneValid ? dusker.lanePackIdAt (lane) : juce::String();
    // The part group comes from the lane's role, so the kit opens at the sounds that suit the
    // lane. Without a valid lane it is -1.
    const int focus = laneValid ? partGroup (dusker.getPattern().lanes[(size_t) lane].role) : -1;
    auto key = currentKey;
    // When the lane's sound comes from another pack than the current kit, that pack's kit is
    // opened instead. The first one in the library that is not hidden wins, then the first one the
    // catalogue lists; if neither exists, the key stays that of the current kit.
    if (pack.isNotEmpty() && ! (current >= 0 && kits[(size_t) current].packId == pack))
    {
        const auto* entry = sync != nullptr ? sync->findPack (pack) : nullptr;
        bool found = false;
        for (const auto& k : kits)
            if (! k.hidden && k.packId == pack)
            {
                key = k.packId + ":" + k.kitId;
                found = true;
                break;
            }
        if (! found && entry != nullptr && ! entry->kits.empty())
            key = pack + ":" + entry->kits.front().id;
    }
    model.openKit (key, focus, false);
}

void EditorLibrary::noteKitUsed (const juce::String& kitKey)
{
    const auto now = nowMs();
    // A kit noted at 50000 ms is skipped at 58000, a gap of 8000, and noted again at 60000, when
    // the gap reaches the full 10000.
    if (now - LibraryShelf::timeOf (shelf.kitsUsed, kitKey) < usedDebounceMs)
        return;
    shelf.noteKitUsed (kitKey, now); // not shown: the next use tries again
}

void EditorLibrary::notePlacedSound (const juce::String& packId, const juce::String& sampleId)
{
    shelf.noteRecentSound (packId + ":" + sampleId);
    // Only the first kit of the pack is marked as used, even if the pack holds several. A pack
    // without a kit in the library still leaves its sound among the recent ones.
    for (const auto& kit : dusker.getLibrary().getKits())
        if (kit.packId == packId)
        {
            noteKitUsed (kit.packId + ":" + kit.kitId);
            break;
        }
}

bool EditorLibrary::useKit (const juce::String& kitKey)
{
    // The key is split at its first colon, so a further colon stays in the kit id: "a:b:c" is pack
    // "a" and kit "b:c".
    const int index = dusker.getLibrary().indexOfKit (kitKey.upToFirstOccurrenceOf (":", false, false),
                                                 kitKey.fromFirstOccurrenceOf (":", false, false));
    // An unknown kit or one the editor refuses ends here, before anything is marked as used or
    // captioned.
    if (index < 0 || ! editor.chrome().useLibraryKit (index))
        return false;
    noteKitUsed (kitKey);
    editor.library().refreshSavedTakes (false);
    refreshLibrary();
    const auto name = dusker.getLibrary().getKits()[(size_t) index].kitName;
    editor.showCaption (name.toUpperCase() + " ON EVERY LANE");
    editor.settings().tourKitPicked (name);
    return true;
}

void EditorLibrary::previewLockedSound (const juce::String& packId, const juce::String& sampleId)
{
    // A user kit has no pack file: its sounds are one-shot files of their own, read at once.
    if (dusker.getLibrary().findUserKit (packId) != nullptr)
    {
        // The other preview player is stopped first, so that two sounds are not heard over each
        // other.
        dusker.getSamplePreview().stop();
        if (const auto sound = dusker.getLibrary().loadSample (packId, sampleId))
            dusker.getAuditionPlayer().playOnce (sound->buffer, sound->sampleRate);
        else
            editor.showCaption ("CAN'T READ THAT SOUND'S FILE");
        return;
    }
    editor.showCaption (dusker.previewCatalogueSound (packId, sampleId)
                            ? juce::String::fromUTF8 ("FROM THE LIBRARY \xc2\xb7 DOWNLOAD THE KIT TO USE IT")
                            : juce::String ("DOWNLOAD THE KIT TO USE THIS SOUND"));
}

void EditorLibrary::starKit (const juce::String& kitKey, bool star)
{
    // The shelf is written before the model is told. If the write fails, the page keeps the stars
    // that the shelf had.
    if (const auto r = shelf.setStarred (kitKey, star); r.failed())
    {
        editor.showCaption (r.getErrorMessage().toUpperCase());
        return;
    }
    model.setStarredKits (shelf.saved);
    const auto* kit = model.findKit (kitKey);
    // A kit that the model does not list, or one without a name, is called "THE KIT" in the
    // caption.
    const auto name = kit != nullptr && kit->name.isNotEmpty() ? kit->name.toUpperCase() : juce::String ("THE KIT");
    editor.showCaption (name + (star ? " IS STARRED" : " IS NO LONGER STARRED"));
}
} // namespace dusker
