// The saved-takes browser in the window (side panel 5, shown inside the groove browser): its
// callbacks tied to the take store, opening it from the take row's TAKES key, putting a saved
// take into the row, the saved take's menu with rename, move, delete, and the crates made from
// its sidebar.
#include "export/SavedTakes.h"
#include "ui/editor/DuskerEditor.h"
#include "ui/takes/CrateLabel.h"
#include "ui/takes/PatternOnly.h"

namespace dusker
{
// Runs once, after packsView has its own callbacks: two of them are wrapped here, and a second
// call would wrap the wrappers and shift their rectangles twice.
void DuskerEditor::wireSavedTakes()
{
    savedTakes.adoptPacksPage (packsView);
    // The browser reports places in the groove browser it sits in; the editor works in its own.
    const auto inEditor = [this] (juce::Rectangle<int> r) { return r.isEmpty() ? r : r + grooveView.getPosition(); };
    // The capture copies the earlier handler before the assignment replaces it. The button's place
    // is moved by the saved-takes position, then by the groove browser's, so the handler gets it
    // in editor coordinates.
    packsView.onPackMenu = [this, inEditor, menuAt = packsView.onPackMenu] (const juce::String& id, juce::Rectangle<int> button) {
        if (menuAt)
            menuAt (id, inEditor (button + savedTakes.getPosition()));
    };
    packsView.onShowMissing = [this, inEditor, missingAt = packsView.onShowMissing] (const juce::String& id, int take,
                                                                                       juce::Rectangle<int> button) {
        if (missingAt)
            missingAt (id, take, inEditor (button + savedTakes.getPosition()));
    };
    savedTakes.onClose = [this] { setPanel (0); };
    savedTakes.onPutOn = [this] (juce::File file, bool patternOnly) { placeSavedTake (file.getFullPathName(), patternOnly); };
    savedTakes.onTakeMenu = [this, inEditor] (juce::File file, juce::Rectangle<int> anchor) {
        showSavedTakeMenu (file.getFullPathName(), inEditor (anchor));
    };
    savedTakes.onNewCrate = [this, inEditor] (juce::Rectangle<int> row) {
        // The name is typed on the sidebar's row, not over the takes beside it.
        const auto onRow = inEditor (row);
        nameInline (onRow, {}, [this] (juce::String name) {
            // From the sidebar an existing crate is a failure the user sees.
            if (const auto made = takes::createCrate (presetsFolder(), name); made.failed())
                showCaption (made.getErrorMessage().toUpperCase());
            refreshSavedTakes (true);
        }, onRow);
    };
    savedTakes.onSaveTake = [this, inEditor] (juce::String crate, juce::Rectangle<int> disc) {
        saveTake (dusker.activeTakeIndex, inEditor (disc), crate);
    };
    savedTakes.saveLabel = [this] { return "SAVE " + takeRow.captureTake().displayName().toUpperCase(); };
    savedTakes.onHint = [this] (const juce::String& text) { showHoverHelp (text); };
    savedTakes.onSendCrate = [this, inEditor] (const juce::String& crate, juce::Rectangle<int> button) {
        sendSavedTakesAsPack (crate, inEditor (button));
    };
    band.onShowTakes = [this] { toggleSavedTakes(); };
}

void DuskerEditor::refreshSavedTakes (bool)
{
    // Every change to the store has to be followed by this call, since the name and path lookups
    // read savedList and not the disk. Replacing the list invalidates pointers returned by
    // listedSavedTake.
    savedList = takes::listSaved (presetsFolder());
    savedTakes.setEntries (savedList, takes::listCrates (presetsFolder()));
    refreshGrooveList();
}

void DuskerEditor::toggleSavedTakes()
{
    // A second call while panel 5 is open closes it and leaves the page alone.
    if (panelMode == 5)
    {
        setPanel (0);
        return;
    }
    if (page != 0)
        setPage (0);
    // A page change that is still running, perhaps the one just begun by setPage, is finished at
    // once so the panel opens on a settled page.
    if (pageTransition.isRunning())
        pageTransition.finish();
    overlays.closeAll();
    menu.dismiss();
    // Placed in the groove browser first: the browser scrolls to its selection by its own size.
    grooveView.setOverlay (&savedTakes);
    // The entries are handed over before showAllTakes and before the panel opens, so the browser
    // never opens on the previous list.
    refreshSavedTakes (true);
    refreshTakePacks (false);
    savedTakes.showAllTakes();
    setPanel (5);
}

juce::String DuskerEditor::savedTakeName (const juce::File& file) const
{
    for (const auto& entry : savedList)
        if (entry.file == file)
            return entry.name;
    // A file that is not in the list is shown by its file name without the extension.
    return file.getFileNameWithoutExtension();
}

// The result points into savedList and is good only until the next refreshSavedTakes; null means
// the path is not listed.
const takes::SavedTake* DuskerEditor::listedSavedTake (const juce::String& path) const
{
    // Only what the store listed is read: a path from anywhere else is no saved take.
    for (const auto& entry : savedList)
        if (entry.file.getFullPathName() == path)
            return &entry;
    return nullptr;
}

// Puts a saved take into the row and plays it. The file is read and checked in full before the
// kits, the row or the undo history are touched, so a bad file costs only a caption.
void DuskerEditor::placeSavedTake (const juce::String& path, bool patternOnly)
{
    const auto* listed = listedSavedTake (path);
    const juce::File file (path);
    Take read;
    // An unlisted path is never opened: it yields an invalid tree and ends in the same caption as
    // a damaged file.
    const auto state = listed != nullptr ? takes::readState (file) : juce::ValueTree();
    if (! state.isValid() || ! dusker.readTake (state, read))
    {
        showCaption ("COULD NOT READ " + file.getFileNameWithoutExtension().toUpperCase());
        return;
    }
    const auto name = savedTakeName (file).trim();
    Take placed;
    if (patternOnly)
    {
        // The saved pattern is fitted to the take now in the row, with the result in placed. A
        // failure returns here with the row unchanged.
        if (const auto fitted = placePatternOnly (takeRow.captureTake(), read, placed); fitted.failed())
        {
            showCaption (fitted.getErrorMessage().toUpperCase());
            return;
        }
    }
    else
    {
        // The first read only proved the file good. The kits stored in the state are restored now,
        // and the take is read again with them in place.
        dusker.restoreSessionKits (state);
        if (! dusker.readTake (state, placed))
            return;
    }
    // A saved "TAKE 7" is a numbered take of its row: here it takes the number of its slot.
    placed.name = name;

    // Pushed while the old take is still loaded, so undo can return to it.
    dusker.pushUndoStep();
    // A current take is replaced at its own index. Without one the slot asked for is 0, or -1 when
    // the row has no takes at all; the slot putInRow returns is the one to load.
    const int slot = takeRow.putInRow (placed, takeRow.hasCurrent() ? dusker.activeTakeIndex : dusker.takes.empty() ? -1 : 0);
    takeRow.loadTake (placed, slot, "LOAD " + name.toUpperCase());
    // With the pattern only, the row holds a mix of two takes, so it is not tied to the saved
    // file; an empty path says so.
    loadedTakeFile = patternOnly ? juce::String() : path;
    // Playback that already runs on the editor's own clock is left alone; when following the host
    // the call is made either way.
    if (followsHost() || ! dusker.clock.displayPlaying.load())
        dusker.setPlaying (true);
    std::vector<int> lanes;
    for (int i = 0; i < (int) dusker.pattern.lanes.size(); ++i)
        lanes.push_back (i);
    sequencerPanel.flashLanes (lanes);
    refreshBand();
    showCaption ("LOADED " + name.toUpperCase());
}

void DuskerEditor::showSavedTakeMenu (const juce::String& path, juce::Rectangle<int> anchor)
{
    // The rows below capture the path, file and name by value, not the listed entry, because the
    // list may be rebuilt while the menu is open.
    if (listedSavedTake (path) == nullptr)
        return;
    const juce::File file (path);
    const auto shown = savedTakeName (file);
    std::vector<InkMenu::Item> items;
    items.emplace_back ("Load take", [this, path] { placeSavedTake (path, false); });
    items.emplace_back ("Use pattern only", [this, path] { placeSavedTake (path, true); });
    InkMenu::Item rename ("Rename...", [this, file, shown, anchor] {
        nameInline (anchor, shown, [this, file] (juce::String name) {
            juce::File renamed;
            // The store reports the file's new place through renamed, which is needed to keep
            // loadedTakeFile and the browser's selection on the same take.
            if (const auto result = takes::renameTake (presetsFolder(), file, name, &renamed); result.failed())
                showCaption (result.getErrorMessage().toUpperCase());
            else
                retargetSavedTake (file, renamed);
        });
    });
    rename.separatorBefore = true;
    items.push_back (std::move (rename));

    std::vector<InkMenu::Item> crates;
    // The TAKES crate goes by the name "My takes" and comes first, so the loop below skips it,
    // whatever its case.
    crates.emplace_back ("My takes", [this, file] { fileSavedTake (file, "TAKES"); });
    auto names = takes::listCrates (presetsFolder());
    names.sort (true);
    for (const auto& name : names)
        if (! name.equalsIgnoreCase ("TAKES"))
            crates.emplace_back (crateLabel (name), [this, file, name] { fileSavedTake (file, name); });
    InkMenu::Item make ("New crate...", [this, file, anchor] {
        nameInline (anchor, {}, [this, file] (juce::String name) {
            if (const auto made = takes::createCrate (presetsFolder(), name); made.failed())
                showCaption (made.getErrorMessage().toUpperCase());
            else
                fileSavedTake (file, takes::legalName (name.trim()));
        });
    });
    make.separatorBefore = true;
    crates.push_back (std::move (make));
    items.push_back (InkMenu::Item::submenu ("Move to crate", std::move (crates)));

    InkMenu::Item remove ("Delete saved take...", [this, file, shown, anchor] {
        // The take's menu closes once its row has run; the confirmation opens after it.
        juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<DuskerEditor> (this), file, shown, anchor] {
            // The call is queued, so the editor may be gone by the time it runs; the pointer is
            // then null and nothing opens.
            if (editor != nullptr)
                editor->confirmDeleteSavedTake (file, shown, anchor);
        });
    });
    remove.separatorBefore = true;
    remove.colour = juce::Colour (0xffe04a30);
    items.push_back (std::move (remove));
    menu.showBelow (std::move (items), anchor, 240, {}, shown.toUpperCase());
}

// The second step of deleting: only the first row here reaches removeSavedTake, and Cancel has no
// action beyond closing the menu.
void DuskerEditor::confirmDeleteSavedTake (const juce::File& file, const juce::String& shown, juce::Rectangle<int> anchor)
{
    std::vector<InkMenu::Item> items;
    InkMenu::Item remove ("Delete saved take", [this, file] { removeSavedTake (file); });
    remove.colour = juce::Colour (0xffe04a30);
    items.push_back (std::move (remove));
    items.emplace_back ("Cancel");
    menu.showBelow (std::move (items), anchor, 240, {}, "DELETE " + shown.toUpperCase() + "?");
}

void DuskerEditor::removeSavedTake (const juce::File& file)
{
    // On failure the list and loadedTakeFile stay as they were, since the file may still be there.
    if (! takes::deleteSaved (presetsFolder(), file))
    {
        showCaption ("COULD NOT DELETE SAVED TAKE");
        return;
    }
    // The take stays loaded in the row; only its tie to the deleted file is dropped.
    if (loadedTakeFile == file.getFullPathName())
        loadedTakeFile.clear();
    refreshSavedTakes (true);
}

void DuskerEditor::fileSavedTake (const juce::File& file, const juce::String& crate)
{
    if (const auto result = takes::fileIntoCrate (presetsFolder(), file, crate); result.failed())
    {
        showCaption (result.getErrorMessage().toUpperCase());
        return;
    }
    // The new path is built here from the crate's folder and the unchanged file name, so it must
    // match where fileIntoCrate puts the file. An empty crate means the presets folder itself.
    const auto folder = crate.isEmpty() ? presetsFolder() : presetsFolder().getChildFile (takes::legalName (crate));
    retargetSavedTake (file, folder.getChildFile (file.getFileName()));
}

// Renaming and moving both end here, so that a loaded take keeps its tie to its file under the new
// path.
void DuskerEditor::retargetSavedTake (const juce::File& from, const juce::File& to)
{
    if (loadedTakeFile == from.getFullPathName())
        loadedTakeFile = to.getFullPathName();
    refreshSavedTakes (true);
    // Only after the refresh does the browser's list hold the new path, so revealing it earlier
    // would find no such entry.
    savedTakes.revealTake (to);
}

void DuskerEditor::sendSavedTakesAsPack (const juce::String& crate, juce::Rectangle<int> anchor)
{
    std::vector<Take> list;
    // In the browser's other modes no takes are gathered, and the card is opened with an empty
    // list.
    if (savedTakes.currentMode() == SavedTakesBrowser::myTakes || savedTakes.currentMode() == SavedTakesBrowser::crate)
        for (const int i : savedTakes.shownEntries())
        {
            // The shown entries are indices into the browser's own list, so what goes into the
            // pack follows what the user sees. A take that cannot be read is left out.
            const auto& entry = savedTakes.listed()[(size_t) i];
            Take take;
            if (dusker.readTake (takes::readState (entry.file), take))
            {
                take.name = entry.name;
                list.push_back (std::move (take));
            }
        }
    // A named crate gives the pack its title; no crate, or TAKES in any case, falls back to
    // takesPackTitle().
    const auto title = crate.isNotEmpty() && ! crate.equalsIgnoreCase ("TAKES") ? crate : takesPackTitle();
    openTakePackCard (list, false, title, anchor);
}
} // namespace dusker
