// The take row in the window: the band's take callbacks tied to the take operations, the take
// menu with its reorder gesture over the band, the inline rename of the current take, saving a
// take to "My takes", the remix of the live loop and the vinyl's scrub, ring and menu.
#include "export/SavedTakes.h"
#include "ui/editor/pattern/PatternSection.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/takes/CrateLabel.h"

namespace dusker::editor
{
// Run this once before the row is used. The ink menu serves other menus too, so its handlers for
// presses, drags and releases outside it test takeMenuOpen first and let the gesture go when
// another menu is up.
void PatternSection::wireTakes()
{
    takeRow.hooks.refreshMachineBand = [this] { refreshBand(); };
    takeRow.hooks.sessionChanged = [this] { shell.notices().sessionChanged(); };
    takeRow.hooks.closeNoteEditor = [this] {
        if (noteEditor.isVisible())
            noteEditor.dismiss();
    };
    takeRow.hooks.rememberRollKnobs = [this] { rememberRollKnobs(); };
    takeRow.hooks.caption = [this] (const juce::String& text) { shell.showCaption (text); };
    // The take menu's Remix flashes the band's remix button as the button itself does.
    takeRow.hooks.remix = [this] {
        band.remixFlash.start (140);
        remixTake();
    };
    takeRow.hooks.saveToCrate = [this] (int take) {
        // The take menu closes once its row has run; the crate menu opens after it.
        juce::MessageManager::callAsync ([this, window = shell.window().watch(), take] {
            // The call runs later from the message loop, when the window may already be gone, so
            // the watch is tested before the section is touched.
            if (window != nullptr)
                saveTake (take);
        });
    };

    band.onLoadTake = [this] (int take) { takeRow.selectTake (take, true); refreshBand(); };
    band.onNewTake = [this] { takeRow.requestNewTake(); };
    band.onReorderTakes = [this] (int from, int to) { takeRow.reorderTakes (from, to); };
    band.onDeleteTake = [this] {
        if (takeRow.hasCurrent())
            takeRow.deleteTake (dusker.getActiveTakeIndex());
    };
    band.onLoadVersion = [this] (int version) {
        // A knob still reshaping would fold the new version into its own undo step.
        if (version != dusker.getPattern().activeVariation && knobs.active)
        {
            endKnobGesture();
            // The vinyl gets the pattern as the ended gesture left it, before selectVersion moves
            // on to another version.
            vinyl.setPattern (dusker.getPattern());
        }
        takeRow.selectVersion (version);
    };
    band.onSaveTakeToCrate = [this] { saveTake (-1); };
    band.onRemixStep = [this] (int step) { setVaryPercent (dusker.getVaryPercent() + step); };
    band.onRemix = [this] { remixTake(); };
    band.onTakeMenu = [this] (int take, juce::Rectangle<int> anchor) { showTakeMenu (take, anchor); };
    band.onTakePackDropped = [this] (const juce::String& pack, int target, int packTake) {
        takeRow.keepPackTake (pack, packTake, target);
    };
    band.onRenameTake = [this] (juce::Rectangle<int> chip) {
        if (! takeRow.hasCurrent())
            return;
        // The index is captured when the name field opens, so the name goes to that index even if
        // another take becomes active meanwhile.
        const int index = dusker.getActiveTakeIndex();
        shell.nameInline (chip, dusker.getTakes()[(size_t) index].displayName(),
                    [this, index] (juce::String name) { takeRow.renameTake (index, name); });
    };

    // Runs for whichever menu closes, so the reorder state cannot outlast the take menu.
    shell.overlays().inkMenu().onDismiss = [this] {
        takeMenuOpen = false;
        band.setReordering (false);
    };
    shell.overlays().inkMenu().onClickOutside = [this] (const juce::MouseEvent& e) { return takeMenuOpen && takeMenuPress (e); };
    shell.overlays().inkMenu().onDragOutside = [this] (const juce::MouseEvent& e) {
        if (takeMenuOpen)
            band.dragTake (shell.window().positionOf (e));
    };
    shell.overlays().inkMenu().onReleaseOutside = [this] (const juce::MouseEvent& e) {
        if (! takeMenuOpen)
            return;
        // Both values are read before releaseTake, which ends the gesture they describe.
        const int pressed = band.pressIndex;
        const bool dragged = band.dragging;
        band.releaseTake (shell.window().positionOf (e));
        // A press let go without a drag is a plain click and opens the menu of the pressed take.
        // Adding the band's position turns disc bounds from the band's coordinates into the
        // window's.
        if (! dragged && pressed >= 0)
            showTakeMenu (pressed, band.takeDiscBounds (pressed) + band.getPosition());
    };

    vinyl.onScrub = [this] (float position) {
        // While the tempo follows the host, scrubbing does not move the position.
        if (! dusker.followsHostTempo())
            dusker.seekTo (position);
    };
    vinyl.onRightClick = [this] {
        if (takeRow.hasCurrent())
            showTakeMenu (dusker.getActiveTakeIndex(), band.takeDiscBounds (dusker.getActiveTakeIndex()) + band.getPosition());
    };
    vinyl.onRingClick = [this] (int lane)
    {
        selectLane (lane);
        sequencerPanel.scrollToLane (lane);
    };
}

void PatternSection::showTakeMenu (int take, juce::Rectangle<int> anchor)
{
    if (take < 0 || take >= (int) dusker.getTakes().size())
        return;
    // Closing comes first because dismissing an open menu runs onDismiss, which clears
    // takeMenuOpen and the reorder state. Both are set again below, after the new menu is up.
    shell.overlayChain().closeAll();
    auto items = takeRow.takeMenuItems (take, [this] { shell.overlays().inkMenu().dismiss(); refreshBand(); });
    shell.overlays().inkMenu().showAt (std::move (items), { anchor.getX(), anchor.getBottom() + 6 }, 204, {},
                 dusker.getTakes()[(size_t) take].displayName().toUpperCase());
    takeMenuOpen = true;
    // Not while the mix or the saved takes slide over the band.
    band.setReordering (shell.pages().panelModeNow() != Panel::grooves && shell.pages().panelModeNow() != Panel::savedTakes);
}

// Returns true when the press was used by a take. A press outside the band or between the discs
// returns false.
bool PatternSection::takeMenuPress (const juce::MouseEvent& e)
{
    const auto point = shell.window().positionOf (e);
    if (! band.isVisible() || ! band.getBounds().contains (point))
        return false;
    // Drops what an earlier gesture left behind, and the discs are laid out again so that takeAt
    // tests current positions.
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
    // The badge lies on the disc, so it is tested before the press can start a drag.
    if (band.takeBadgeRect (take).contains (point))
    {
        takeRow.deleteTake (take);
        refreshBand();
        if (dusker.getTakes().empty())
            shell.overlays().inkMenu().dismiss();
        else
        {
            // The menu moves to the take that slid into the freed slot, or to the last one. With
            // three takes left, deleting index 1 reopens on 1, while deleting index 3 reopens on
            // 2.
            const int next = std::min (take, (int) dusker.getTakes().size() - 1);
            showTakeMenu (next, band.takeDiscBounds (next) + band.getPosition());
        }
        return true;
    }
    // Only starts the gesture; the menu's drag and release handlers carry it on and decide between
    // a reorder and a click.
    band.pressTake (take, point);
    return true;
}

// Works out which take is meant, turns it into a tree and then asks for a crate unless one was
// given. The tree is made before any menu or name field opens and is carried through the callbacks
// to writeSavedTake.
void PatternSection::saveTake (int take, juce::Rectangle<int> anchor, const juce::String& crate)
{
    // With take 2 active, both -1 and 2 capture the loop as it stands now, while 0 copies the
    // stored take 0.
    const bool current = take < 0 || take == dusker.getActiveTakeIndex();
    const int index = current ? dusker.getActiveTakeIndex() : take;
    const bool inRow = index >= 0 && index < (int) dusker.getTakes().size();
    // The current loop may be saved without a place in the row, where the index can be -1. Any
    // other take must exist.
    if (! current && ! inRow)
        return;
    auto chosen = current ? takeRow.captureTake() : dusker.getTakes()[(size_t) index];
    if (inRow)
    {
        // A fresh capture takes on the number and name of its place in the row, so the title
        // matches the disc it came from.
        chosen.number = dusker.getTakes()[(size_t) index].number;
        chosen.name = dusker.getTakes()[(size_t) index].name;
    }
    const auto title = chosen.displayName();
    const auto tree = dusker.writeTake (chosen, title);
    // Without an anchor the menu hangs from the take's disc, or from a 56 by 56 square at the
    // band's top left corner when the loop is not in the row.
    if (anchor.isEmpty())
        anchor = (inRow ? band.takeDiscBounds (index) : band.getLocalBounds().withSize (56, 56)) + band.getPosition();

    // A given crate skips the menu and goes straight to naming. TAKES is matched in any case and
    // passed on in capitals.
    if (crate.isNotEmpty())
    {
        saveTakeInto (tree, anchor, title, crate.equalsIgnoreCase ("TAKES") ? juce::String ("TAKES") : takes::legalName (crate));
        return;
    }
    std::vector<InkMenu::Item> items;
    items.emplace_back ("My takes", [this, tree, anchor, title] { saveTakeInto (tree, anchor, title, "TAKES"); });
    // The crates are sorted without regard to case, and TAKES is left out because it already heads
    // the menu as "My takes".
    auto crates = takes::listCrates (presetsFolder());
    crates.sort (true);
    for (const auto& name : crates)
        if (! name.equalsIgnoreCase ("TAKES"))
            items.emplace_back (crateLabel (name), [this, tree, anchor, title, name] { saveTakeInto (tree, anchor, title, name); });
    // Two name fields follow each other: the first names the crate, the second the take. newCrate
    // also succeeds for a crate that exists, so typing a known name saves into it.
    InkMenu::Item make ("New crate...", [this, tree, anchor, title] {
        shell.nameInline (anchor.withY (anchor.getBottom() + 4), {}, [this, tree, anchor, title] (juce::String name) {
            if (newCrate (name, true).wasOk())
                saveTakeInto (tree, anchor, title, takes::legalName (name.trim()));
        });
    });
    make.separatorBefore = true;
    items.push_back (std::move (make));
    shell.overlays().inkMenu().showBelow (std::move (items), anchor, 220, {}, "SAVE " + title.toUpperCase() + " TO");
}

// Nothing is written until the name field, filled with the title, hands back a name.
void PatternSection::saveTakeInto (const juce::ValueTree& tree, juce::Rectangle<int> anchor, const juce::String& title,
                                 const juce::String& crate)
{
    shell.nameInline (anchor.withY (anchor.getBottom() + 4), title,
                [this, tree, crate] (juce::String name) { writeSavedTake (tree, crate, name); });
}

void PatternSection::writeSavedTake (const juce::ValueTree& tree, const juce::String& crate, const juce::String& name)
{
    juce::File written;
    const auto result = takes::saveTake (presetsFolder(), name, crate, tree, &written);
    // On failure the error is shown and the saved takes list is left as it was.
    if (result.failed())
    {
        shell.showCaption (result.getErrorMessage().toUpperCase());
        return;
    }
    // A clash gives the file a numbered name; the caption names what the list shows.
    shell.library().refreshSavedTakes (true);
    // Needs the refresh above, so that the list already knows the new file when it is revealed and
    // its name looked up.
    shell.library().revealSavedTake (written);
    const auto shown = shell.library().savedTakeName (written);
    shell.showCaption ("SAVED " + shown.toUpperCase() + " TO "
                 + (crate.equalsIgnoreCase ("TAKES") ? juce::String ("MY TAKES") : crate.toUpperCase()));
}

juce::Result PatternSection::newCrate (const juce::String& name, bool remember)
{
    const auto result = takes::createCrate (presetsFolder(), name);
    // An existing crate is recognised by the error's wording, so this test must change along with
    // the message in createCrate. It counts as success, but without the "NEW CRATE" caption.
    const bool existed = result.failed() && result.getErrorMessage().contains ("already exists");
    if (result.failed() && ! existed)
    {
        shell.showCaption (result.getErrorMessage().toUpperCase());
        shell.window().repaint();
        return result;
    }
    if (remember)
        lastCrate = name.trim();
    if (! existed)
        shell.showCaption ("NEW CRATE " + name.trim().toUpperCase());
    shell.window().repaint();
    return juce::Result::ok();
}

void PatternSection::loadSavedTake (const juce::String& path)
{
    const juce::File file (path);
    const auto state = takes::readState (file);
    // The tree is loaded only if it is valid; an unreadable file and a refused state end in the
    // same caption.
    if (! state.isValid() || ! dusker.loadStateTree (state, false, false))
    {
        shell.showCaption ("COULD NOT READ " + file.getFileNameWithoutExtension().toUpperCase());
        return;
    }
    shell.loadedTakeFile() = file.getFullPathName();
    // The loaded session is not a take of the row, so none is marked as current.
    dusker.setActiveTakeIndex (-1);
    // A clock of its own that already shows as playing is left running; otherwise playback is
    // started.
    if (dusker.followsHostTempo() || ! dusker.getClock().displayPlaying.load())
        dusker.setPlaying (true);
    refreshBand();
    shell.window().repaint (shell.layoutRegions().content);
}

void PatternSection::setVaryPercent (int percent)
{
    takeRow.setVaryPercent (percent);
    // Reads the amount back instead of passing on the argument, so the band shows what was kept.
    band.setRemixPercent (dusker.getVaryPercent());
}

juce::Rectangle<int> PatternSection::remixKeyArea() const
{
    if (! band.isVisible() || band.getBounds().isEmpty())
        return {};
    return MachineBand::remixControl();
}

bool PatternSection::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! holds (remixKeyArea(), shell.window().positionOf (e)))
        return false;
    // Each wheel event moves the amount by 5, however large the delta: from 40 to 45 or 35.
    setVaryPercent (dusker.getVaryPercent() + (wheel.deltaY > 0 ? 5 : -5));
    shell.showCaption (juce::String (dusker.getVaryPercent())
                 + juce::String (juce::CharPointer_UTF8 ("% OF THE LOOP PER REMIX \xe2\x80\x94 THE REST STAYS")));
    return true;
}

void PatternSection::remixTake()
{
    RollRequest request;
    patternRollRequest (request);
    // The traits depend on the request's tempo, so the request has to be filled first.
    request.laneTraits = dusker.laneTraits (request.tempo);
    const auto seed = (std::uint64_t) juce::Random::getSystemRandom().nextInt64();
    // Nothing changed is nothing to undo: no step, and no name left for the next one.
    const auto changed = dusker.remixLoop (request, (float) dusker.getVaryPercent() / 100.0f, seed,
                                           "REROLL " + juce::String (dusker.getVaryPercent()) + "%");
    if (changed.empty())
        return;
    shell.notices().refreshAfterCommit (true);
    std::vector<int> lanes (changed.begin(), changed.end());
    for (const int lane : lanes)
        sequencerPanel.refreshLane (lane);
    sequencerPanel.flashLanes (lanes);
    // Stored last, so the current take keeps the remixed loop.
    dusker.storeCurrentTake();
}
} // namespace dusker::editor
