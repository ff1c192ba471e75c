// The saved-takes browser in the window (side panel 5, shown inside the groove browser): its
// callbacks tied to the take store, opening it from the take row's TAKES key, putting a saved
// take into the row, the saved take's menu with rename, move, delete, and the crates made from
// its sidebar.
#include "export/SavedTakes.h"
#include "ui/editor/library/LibrarySection.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/takes/CrateLabel.h"
#include "ui/takes/PatternOnly.h"

namespace dusker
{
// Callbacks that need an anchor turn the browser's rectangle into editor coordinates through
// inEditor first. An empty rectangle passes through unmoved, so it stays recognisable as no place
// at all.
void editor::LibrarySection::wireSavedTakes()
{
    savedTakes.adoptPacksPage (shell.takes().takePacksPage());
    // The browser reports places in the groove browser it sits in; the editor works in its own.
    const auto inEditor = [this] (juce::Rectangle<int> r) { return r.isEmpty() ? r : r + grooveView.getPosition(); };
    savedTakes.onClose = [this] { shell.pages().setPanel (editor::Panel::none); };
    savedTakes.onPutOn = [this] (juce::File file, bool patternOnly) { placeSavedTake (file.getFullPathName(), patternOnly); };
    savedTakes.onTakeMenu = [this, inEditor] (juce::File file, juce::Rectangle<int> anchor) {
        showSavedTakeMenu (file.getFullPathName(), inEditor (anchor));
    };
    savedTakes.onNewCrate = [this, inEditor] (juce::Rectangle<int> row) {
        // The name is typed on the sidebar's row, not over the takes beside it.
        const auto onRow = inEditor (row);
        shell.nameInline (onRow, {}, [this] (juce::String name) {
            // From the sidebar an existing crate is a failure the user sees.
            if (const auto made = takes::createCrate (presetsFolder(), name); made.failed())
                shell.showCaption (made.getErrorMessage().toUpperCase());
            // Runs after a failed creation as well as a good one, so the sidebar shows what the
            // folder holds either way.
            refreshSavedTakes (true);
        }, onRow);
    };
    savedTakes.onSaveTake = [this, inEditor] (juce::String crate, juce::Rectangle<int> disc) {
        shell.pattern().saveTake (dusker.getActiveTakeIndex(), inEditor (disc), crate);
    };
    // Asked for afresh on each call, so the label follows the current take's name instead of the
    // one at wiring time.
    savedTakes.saveLabel = [this] { return "SAVE " + shell.pattern().captureTake().displayName().toUpperCase(); };
    savedTakes.onHint = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    savedTakes.onSendCrate = [this, inEditor] (const juce::String& crate, juce::Rectangle<int> button) {
        sendSavedTakesAsPack (crate, inEditor (button));
    };
}

// The take packs page sits in the browser, which sits in the groove browser.
juce::Rectangle<int> editor::LibrarySection::packsPageInWindow (juce::Rectangle<int> area)
{
    // Two offsets are added, one per parent. An area at (10, 20), with the browser at (5, 0) and
    // the groove browser at (100, 50), ends at (115, 70).
    const auto r = area + savedTakes.getPosition();
    return r.isEmpty() ? r : r + grooveView.getPosition();
}

// The browser's rail counts the packs the shelf lists.
void editor::LibrarySection::showPackCount (int packs, bool newPackWaiting)
{
    savedTakes.packCount = packs;
    savedTakes.newPackWaiting = newPackWaiting;
    savedTakes.repaint();
}

// Rereads takes and crates from the presets folder. savedList is replaced here, so a pointer from
// listedSavedTake must not be kept across this call.
void editor::LibrarySection::refreshSavedTakes (bool)
{
    savedList = takes::listSaved (presetsFolder());
    savedTakes.setEntries (savedList, takes::listCrates (presetsFolder()));
    refreshGrooveList();
}

// A second press closes the panel. Otherwise the pattern page is settled and open overlays are
// closed before the browser is mounted, filled and finally shown.
void editor::LibrarySection::toggleSavedTakes()
{
    if (shell.pages().panelModeNow() == editor::Panel::savedTakes)
    {
        shell.pages().setPanel (editor::Panel::none);
        return;
    }
    if (shell.pages().pageNow() != editor::Page::pattern)
        shell.pages().setPage (editor::Page::pattern);
    shell.pages().finishPageTransition();
    shell.overlayChain().closeAll();
    shell.overlays().inkMenu().dismiss();
    // Placed in the groove browser first: the browser scrolls to its selection by its own size.
    grooveView.setOverlay (&savedTakes);
    // The entries go in before the panel opens, so it opens on the store's present content.
    refreshSavedTakes (true);
    shell.takes().refreshTakePacks (false);
    savedTakes.showAllTakes();
    shell.pages().setPanel (editor::Panel::savedTakes);
}

// The store's own name wins; a file missing from savedList falls back to its file name without the
// extension.
juce::String editor::LibrarySection::savedTakeName (const juce::File& file) const
{
    for (const auto& entry : savedList)
        if (entry.file == file)
            return entry.name;
    return file.getFileNameWithoutExtension();
}

// The gate for loading and for the menu. The path must match a listed one exactly; the result
// points into savedList and is null when nothing matches.
const takes::SavedTake* editor::LibrarySection::listedSavedTake (const juce::String& path) const
{
    // Only what the store listed is read: a path from anywhere else is no saved take.
    for (const auto& entry : savedList)
        if (entry.file.getFullPathName() == path)
            return &entry;
    return nullptr;
}

// Loads a saved take whole, or fits only its pattern onto the current take. Both ways fill placed,
// which then goes into the row and the pattern as one undo step.
void editor::LibrarySection::placeSavedTake (const juce::String& path, bool patternOnly)
{
    const auto* listed = listedSavedTake (path);
    const juce::File file (path);
    Take read;
    // An unlisted path gives an invalid tree, so the file is never opened and the check below
    // reports it like an unreadable one.
    const auto state = listed != nullptr ? takes::readState (file) : juce::ValueTree();
    if (! state.isValid() || ! dusker.readTake (state, read))
    {
        shell.showCaption ("COULD NOT READ " + file.getFileNameWithoutExtension().toUpperCase());
        return;
    }
    const auto name = savedTakeName (file).trim();
    Take placed;
    if (patternOnly)
    {
        // The current take is the base and the saved one supplies the pattern. If they cannot be
        // fitted, the reason is shown and the row stays as it was.
        if (const auto fitted = placePatternOnly (shell.pattern().captureTake(), read, placed); fitted.failed())
        {
            shell.showCaption (fitted.getErrorMessage().toUpperCase());
            return;
        }
    }
    else
    {
        // The session's kits are restored before the take is read into placed. The earlier read
        // into read only proved that the file is usable.
        dusker.restoreSessionKits (state);
        if (! dusker.readTake (state, placed))
            return;
    }
    // A saved "TAKE 7" is a numbered take of its row: here it takes the number of its slot.
    placed.name = name;

    // Pushed before the row and the pattern change, so undo returns to the state ahead of both.
    // Loads that failed have returned by now and add no step.
    dusker.pushUndoStep();
    // The current take's slot is reused. With takes but none current the slot asked for is 0, and
    // with an empty row it is -1. The returned slot is the one to load into.
    const int slot = shell.pattern().putInRow (placed, shell.pattern().hasCurrentTake() ? dusker.getActiveTakeIndex() : dusker.getTakes().empty() ? -1 : 0);
    shell.pattern().loadTake (placed, slot, "LOAD " + name.toUpperCase());
    // A pattern-only result is a mix and no longer matches the file, so no path is remembered for
    // it.
    shell.loadedTakeFile() = patternOnly ? juce::String() : path;
    // Without host tempo, a clock that already shows playing is left alone.
    if (dusker.followsHostTempo() || ! dusker.getClock().displayPlaying.load())
        dusker.setPlaying (true);
    // Every lane flashes, counted after the load: a loaded pattern with four lanes gives 0 to 3.
    std::vector<int> lanes;
    for (int i = 0; i < (int) dusker.getPattern().lanes.size(); ++i)
        lanes.push_back (i);
    shell.pattern().flashLanes (lanes);
    shell.pattern().refreshBand();
    shell.showCaption ("LOADED " + name.toUpperCase());
}

// The menu's actions hold copies of the path, file and name, not pointers into savedList, so a
// refresh while the menu is open does no harm to them.
void editor::LibrarySection::showSavedTakeMenu (const juce::String& path, juce::Rectangle<int> anchor)
{
    if (listedSavedTake (path) == nullptr)
        return;
    const juce::File file (path);
    const auto shown = savedTakeName (file);
    std::vector<InkMenu::Item> items;
    items.emplace_back ("Load take", [this, path] { placeSavedTake (path, false); });
    items.emplace_back ("Use pattern only", [this, path] { placeSavedTake (path, true); });
    // On success the store hands back the new file through renamed, which the loaded path and the
    // browser's selection then follow.
    InkMenu::Item rename ("Rename...", [this, file, shown, anchor] {
        shell.nameInline (anchor, shown, [this, file] (juce::String name) {
            juce::File renamed;
            if (const auto result = takes::renameTake (presetsFolder(), file, name, &renamed); result.failed())
                shell.showCaption (result.getErrorMessage().toUpperCase());
            else
                retargetSavedTake (file, renamed);
        });
    });
    rename.separatorBefore = true;
    items.push_back (std::move (rename));

    std::vector<InkMenu::Item> crates;
    // TAKES is offered first under its own label, and the loop below skips it in any letter case
    // so it is not listed twice.
    crates.emplace_back ("My takes", [this, file] { fileSavedTake (file, "TAKES"); });
    auto names = takes::listCrates (presetsFolder());
    names.sort (true);
    for (const auto& name : names)
        if (! name.equalsIgnoreCase ("TAKES"))
            crates.emplace_back (crateLabel (name), [this, file, name] { fileSavedTake (file, name); });
    // The take is moved only once the crate exists; if creation fails it stays where it is.
    InkMenu::Item make ("New crate...", [this, file, anchor] {
        shell.nameInline (anchor, {}, [this, file] (juce::String name) {
            if (const auto made = takes::createCrate (presetsFolder(), name); made.failed())
                shell.showCaption (made.getErrorMessage().toUpperCase());
            else
                fileSavedTake (file, takes::legalName (name.trim()));
        });
    });
    make.separatorBefore = true;
    crates.push_back (std::move (make));
    items.push_back (InkMenu::Item::submenu ("Move to crate", std::move (crates)));

    // The call runs later, when the editor may be gone, so the watched pointer is tested before
    // anything is reached through this.
    InkMenu::Item remove ("Delete saved take...", [this, file, shown, anchor] {
        // The take's menu closes once its row has run; the confirmation opens after it.
        juce::MessageManager::callAsync ([this, editor = shell.window().watch(), file, shown, anchor] {
            if (editor != nullptr)
                confirmDeleteSavedTake (file, shown, anchor);
        });
    });
    remove.separatorBefore = true;
    remove.colour = juce::Colour (0xffe04a30);
    items.push_back (std::move (remove));
    shell.overlays().inkMenu().showBelow (std::move (items), anchor, 240, {}, shown.toUpperCase());
}

void editor::LibrarySection::confirmDeleteSavedTake (const juce::File& file, const juce::String& shown, juce::Rectangle<int> anchor)
{
    std::vector<InkMenu::Item> items;
    InkMenu::Item remove ("Delete saved take", [this, file] { removeSavedTake (file); });
    remove.colour = juce::Colour (0xffe04a30);
    items.push_back (std::move (remove));
    items.emplace_back ("Cancel");
    shell.overlays().inkMenu().showBelow (std::move (items), anchor, 240, {}, "DELETE " + shown.toUpperCase() + "?");
}

// The remembered path is dropped only after the file is really deleted; a failure leaves both path
// and list untouched.
void editor::LibrarySection::removeSavedTake (const juce::File& file)
{
    if (! takes::deleteSaved (presetsFolder(), file))
    {
        shell.showCaption ("COULD NOT DELETE SAVED TAKE");
        return;
    }
    if (shell.loadedTakeFile() == file.getFullPathName())
        shell.loadedTakeFile().clear();
    refreshSavedTakes (true);
}

void editor::LibrarySection::fileSavedTake (const juce::File& file, const juce::String& crate)
{
    if (const auto result = takes::fileIntoCrate (presetsFolder(), file, crate); result.failed())
    {
        shell.showCaption (result.getErrorMessage().toUpperCase());
        return;
    }
    // Rebuilds the path the take now has, which must agree with where the store put it: the
    // presets folder for an empty crate, else the crate's legal name below it, with the file name
    // unchanged.
    const auto folder = crate.isEmpty() ? presetsFolder() : presetsFolder().getChildFile (takes::legalName (crate));
    retargetSavedTake (file, folder.getChildFile (file.getFileName()));
}

// Shared by rename and move. The list is reread before revealTake, so the new path is already
// among the entries.
void editor::LibrarySection::retargetSavedTake (const juce::File& from, const juce::File& to)
{
    if (shell.loadedTakeFile() == from.getFullPathName())
        shell.loadedTakeFile() = to.getFullPathName();
    refreshSavedTakes (true);
    savedTakes.revealTake (to);
}

// Packs the takes the browser shows, in their shown order. In other modes the list stays empty and
// the card still opens.
void editor::LibrarySection::sendSavedTakesAsPack (const juce::String& crate, juce::Rectangle<int> anchor)
{
    std::vector<Take> list;
    if (savedTakes.currentMode() == SavedTakesBrowser::myTakes || savedTakes.currentMode() == SavedTakesBrowser::crate)
        for (const int i : savedTakes.shownEntries())
        {
            const auto& entry = savedTakes.listed()[(size_t) i];
            Take take;
            // A file that cannot be read is left out and the rest still go.
            if (dusker.readTake (takes::readState (entry.file), take))
            {
                take.name = entry.name;
                list.push_back (std::move (take));
            }
        }
    // A named crate titles the pack; an empty name or TAKES, in any letter case, uses the general
    // title.
    const auto title = crate.isNotEmpty() && ! crate.equalsIgnoreCase ("TAKES") ? crate : shell.takes().takesPackTitle();
    shell.takes().openTakePackCard (list, false, title, anchor);
}
} // namespace dusker
