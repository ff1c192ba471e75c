// The take row in the window: the band's take callbacks tied to the take operations, the take
// menu with its reorder gesture over the band, the inline rename of the current take, saving a
// take to "My takes", the remix of the live loop and the vinyl's scrub, ring and menu.
#include "export/SavedTakes.h"
#include "grooves/roll/RollOperations.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
// Ties three sources of events to the take operations: the take row's hooks back into the window,
// the band's and vinyl's gestures, and the menu's outside clicks, which let the band be used while
// the take menu is open.
void DuskerEditor::wireTakes()
{
    takeRow.hooks.refreshMachineBand = [this] { refreshBand(); };
    takeRow.hooks.sessionChanged = [this] { sessionChanged(); };
    takeRow.hooks.closeNoteEditor = [this] {
        if (noteEditor.isVisible())
            noteEditor.dismiss();
    };
    takeRow.hooks.rememberRollKnobs = [this] { rememberRollKnobs(); };
    takeRow.hooks.caption = [this] (const juce::String& text) { showCaption (text); };
    takeRow.hooks.remix = [this] { remixTake(); };
    takeRow.hooks.saveToCrate = [this] (int take) { saveTakeToMyTakes (take); };

    band.onLoadTake = [this] (int take) { takeRow.selectTake (take, true); refreshBand(); };
    band.onNewTake = [this] { takeRow.requestNewTake(); };
    band.onReorderTakes = [this] (int from, int to) { takeRow.reorderTakes (from, to); };
    band.onDeleteTake = [this] {
        if (takeRow.hasCurrent())
            takeRow.deleteTake (dusker.activeTakeIndex);
    };
    band.onLoadVersion = [this] (int version) { takeRow.selectVersion (version); };
    band.onSaveTakeToCrate = [this] {
        if (takeRow.hasCurrent())
            saveTakeToMyTakes (dusker.activeTakeIndex);
    };
    band.onTakeMenu = [this] (int take, juce::Rectangle<int> anchor) { showTakeMenu (take, anchor); };
    band.onTakePackDropped = [this] (const juce::String& pack, int target, int packTake) {
        takeRow.keepPackTake (pack, packTake, target);
    };
    band.onRenameTake = [this] (juce::Rectangle<int> chip) {
        if (! takeRow.hasCurrent())
            return;
        const auto& take = dusker.takes[(size_t) dusker.activeTakeIndex];
        // The rename keeps the take's number, not its index: the name arrives later, and by then a
        // reorder or delete may have moved the take to another index.
        const int number = take.number;
        nameInline (chip, take.displayName(), [this, number] (juce::String name) { takeRow.renameTake (number, name); });
    };

    // Runs when the menu goes away and ends the band's reorder mode with it; with the flag down,
    // the three outside handlers below do nothing.
    menu.onDismiss = [this] {
        takeMenuOpen = false;
        band.setReordering (false);
    };
    menu.onClickOutside = [this] (const juce::MouseEvent& e) { return takeMenuOpen && takeMenuPress (e); };
    menu.onDragOutside = [this] (const juce::MouseEvent& e) {
        if (takeMenuOpen)
            band.dragTake (e.getEventRelativeTo (this).getPosition());
    };
    menu.onReleaseOutside = [this] (const juce::MouseEvent& e) {
        if (! takeMenuOpen)
            return;
        // Both are read before releaseTake ends the gesture, so the test below sees the press as
        // it was.
        const int pressed = band.pressIndex;
        const bool dragged = band.dragging;
        band.releaseTake (e.getEventRelativeTo (this).getPosition());
        // A press released without a drag counts as a click and opens that disc's menu; a
        // pressIndex of -1 means no disc was pressed.
        if (! dragged && pressed >= 0)
            showTakeMenu (pressed, band.takeDiscBounds (pressed) + band.getPosition());
    };

    vinyl.onScrub = [this] (float position) {
        // While the editor follows the host, the host sets the position, so scrubbing is ignored.
        if (! followsHost())
            dusker.seekTo (position);
    };
    vinyl.onRightClick = [this] {
        if (takeRow.hasCurrent())
            showTakeMenu (dusker.activeTakeIndex, band.takeDiscBounds (dusker.activeTakeIndex) + band.getPosition());
    };
    vinyl.onRingClick = [this] (int lane)
    {
        selectLane (lane);
        sequencerPanel.scrollToLane (lane);
    };
}

void DuskerEditor::showTakeMenu (int take, juce::Rectangle<int> anchor)
{
    // The index comes from a gesture, so one outside the list opens nothing.
    if (take < 0 || take >= (int) dusker.takes.size())
        return;
    overlays.closeAll();
    auto items = takeRow.takeMenuItems (take, [this] { menu.dismiss(); refreshBand(); });
    menu.showAt (std::move (items), { anchor.getX(), anchor.getBottom() + 6 }, 204, {},
                 dusker.takes[(size_t) take].displayName().toUpperCase());
    // Set only after closeAll and showAt: if either dismisses a menu that is already open,
    // onDismiss clears this flag and the reorder mode, which would undo an earlier setting.
    takeMenuOpen = true;
    // Not while the mix or the saved takes slide over the band.
    band.setReordering (panelMode != 3 && panelMode != 5);
}

// Handles a press outside the open take menu. True means the band used it, for a menu, a delete or
// the start of a drag; false means it missed the band or hit no disc.
bool DuskerEditor::takeMenuPress (const juce::MouseEvent& e)
{
    const auto point = e.getEventRelativeTo (this).getPosition();
    if (! band.isVisible() || ! band.getBounds().contains (point))
        return false;
    // Clears what an earlier gesture left and lays the discs out afresh, so takeAt and the badge
    // test work on current positions.
    band.pressIndex = band.dropIndex = -1;
    band.dragging = false;
    band.layoutTakeDiscs();
    const int take = band.takeAt (point);
    if (take < 0)
        return false;
    if (e.mods.isPopupMenu())
    {
        showTakeMenu (take, band.takeDiscBounds (take) + band.getPosition());
        return true;
    }
    // The badge is tested before the drag starts, so a press on it deletes the take and cannot
    // also move it.
    if (band.takeBadgeRect (take).contains (point))
    {
        takeRow.deleteTake (take);
        refreshBand();
        if (dusker.takes.empty())
            menu.dismiss();
        else
        {
            // The menu moves to the take now at the deleted index, or to the last one. With three
            // takes, deleting index 2 leaves two, so min (2, 1) gives 1; deleting index 0 stays at
            // 0.
            const int next = std::min (take, (int) dusker.takes.size() - 1);
            showTakeMenu (next, band.takeDiscBounds (next) + band.getPosition());
        }
        return true;
    }
    // Only starts the gesture: onDragOutside moves the disc, and onReleaseOutside either drops it
    // or opens its menu.
    band.pressTake (take, point);
    return true;
}

void DuskerEditor::saveTakeToMyTakes (int take)
{
    if (take < 0 || take >= (int) dusker.takes.size())
        return;
    // Edits to the active take live in the processor's pattern until stored, so they are stored
    // first or the file would miss them. Other takes are written as they stand in the list.
    if (take == dusker.activeTakeIndex)
        dusker.storeCurrentTake();
    const auto& chosen = dusker.takes[(size_t) take];
    const auto name = chosen.displayName();
    juce::File written;
    const auto result = takes::saveTake (presetsFolder(), name, "TAKES", dusker.writeTake (chosen, name), &written);
    // A clash gives the file a numbered name; the caption names what was written.
    showCaption (result.wasOk() ? "SAVED " + written.getFileNameWithoutExtension().toUpperCase() + " TO MY TAKES"
                                : result.getErrorMessage().toUpperCase());
}

// Rerolls part of the live pattern in place and stores the result in the current take. With
// varyPercent at 30, the label reads "REROLL 30%" and rerollPattern gets 0.3.
void DuskerEditor::remixTake()
{
    dusker.undoLabel = "REROLL " + juce::String (dusker.varyPercent) + "%";
    RollRequest request;
    patternRollRequest (request);
    // Needs the tempo that patternRollRequest has just filled in, so it must come after that call.
    request.laneTraits = dusker.laneTraits (request.tempo);
    // A new seed for each call lets repeated remixes at the same settings differ.
    const auto seed = (std::uint64_t) juce::Random::getSystemRandom().nextInt64();
    const auto changed = rerollPattern (dusker.pattern, request, (float) dusker.varyPercent / 100.0f, seed);
    // No lane changed, so there is nothing to redraw, flash or store.
    if (changed.empty())
        return;
    refreshAfterEdit (true);
    std::vector<int> lanes (changed.begin(), changed.end());
    for (const int lane : lanes)
        sequencerPanel.refreshLane (lane);
    sequencerPanel.flashLanes (lanes);
    // Comes last so the take keeps the rerolled pattern.
    dusker.storeCurrentTake();
}
} // namespace dusker
