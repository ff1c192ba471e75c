// The groove browser in the window (side panel 3, and 5 with the saved takes inside): its
// callbacks, the list of factory grooves and saved takes it shows, auditioning an entry onto the
// lanes (from a card, its own disc or a drop on the lanes), keeping an audition as a take, and
// an entry's record menu.
#include "core/GrooveStyle.h"
#include "export/SavedTakes.h"
#include "grooves/GroovePresetList.h"
#include "ui/browsers/GrooveList.h"
#include "ui/editor/library/LibrarySection.h"
#include "processor/DuskerProcessor.h"
#include "processor/PackGrooveBanks.h"
#include "ui/editor/shell/EditorLibrary.h"
#include "ui/editor/shell/EditorSurfaces.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/shared/GrooveDrag.h"
#include "ui/takes/CrateLabel.h"
#include "ui/takes/PatternOnly.h"
#include "ui/toolkit/RendererTarget.h"
#include <cmath>

namespace dusker
{
namespace
{
// The browser sits under the 44 px header; its disc grows out of the band's vinyl.
const juce::Rectangle<int> grooveBrowserArea { 0, 44, 1100, 564 };

// Both an empty crate and TAKES read as MY TAKES; another name such as Late Night becomes LATE
// NIGHT.
juce::String crateLine (const juce::String& crate)
{
    return crate.isEmpty() || crate == "TAKES" ? juce::String ("MY TAKES") : crate.toUpperCase();
}
} // namespace

// Connects the browser's callbacks to the processor, the pattern page and the panels. The browser
// reports ids, indexes and rectangles in its own coordinates, and the handlers here decide what
// they mean and refresh it afterwards.
void editor::LibrarySection::wireGrooveBrowser()
{
    shell.window().addChildComponent (grooveView);
    shell.window().addChildComponent (grooveView.paperCover());
    grooveView.setBounds (grooveBrowserArea);
    grooveView.onAudition = [this] (const juce::String& id) { auditionGroove (id); };
    grooveView.onPlayPause = [this] { shell.chrome().togglePlay(); };
    // Closes the panel just when it is one of the browser's two, so a late close cannot shut a
    // different panel opened meanwhile.
    grooveView.onClose = [this] {
        if (shell.pages().panelModeNow() == editor::Panel::grooves || shell.pages().panelModeNow() == editor::Panel::savedTakes)
            shell.pages().setPanel (editor::Panel::none);
    };
    // The same control has two meanings: a new take through the popover with the saved takes
    // shown, otherwise the live groove put straight into the row.
    grooveView.onKeepAsTake = [this] {
        if (shell.pages().panelModeNow() == editor::Panel::savedTakes)
            keepTakeFromBrowser();
        else
            keepGroove();
    };
    grooveView.onLoadTake = [this] (int take) {
        // The row may have changed since the browser was given its slots, so the index is checked
        // against the takes as they are now.
        if (take < 0 || take >= (int) dusker.getTakes().size())
            return;
        shell.pattern().selectTake (take, true);
        shell.pattern().refreshBand();
        refreshGrooveList();
    };
    // The rectangle moves from browser to window coordinates: with the browser at y 44, a disc at
    // y 100 anchors the menu at 144.
    grooveView.onTakeMenu = [this] (int take, juce::Rectangle<int> r) { shell.pattern().showTakeMenu (take, r + grooveView.getPosition()); };
    grooveView.onGrooveMenu = [this] (const juce::String& id, juce::Rectangle<int> r) {
        showRecordMenu (id, r + grooveView.getPosition());
    };
    // The picture holds two pixels per point, so a 200 px image is dragged at 100 points. The last
    // argument keeps the drag from going to other windows.
    grooveView.onDragGroove = [this] (const juce::String& id, const juce::Image& picture) {
        shell.dragContainer().startDragging (grooveDragDescription (id), &grooveView.dragSource(), juce::ScaledImage (picture, 2.0), false);
    };
    grooveView.onHint = [this] (juce::String text) { shell.showHoverHelp (text); };
    // A refused drop leaves the takes as they were, so the band and list are refreshed on success
    // alone.
    grooveView.onTakePackDrop = [this] (const juce::String& pack, int take, int slot) {
        if (shell.pattern().keepPackTake (pack, take, slot))
        {
            shell.pattern().refreshBand();
            refreshGrooveList();
        }
    };
    grooveView.captureBand = [this] { return captureBandImage(); };
    // The head disc shows exactly what the band's disc shows: its lit hits, its turn, its label.
    grooveView.paintPlayingDisc = [this] (juce::Graphics& g, juce::Rectangle<float> square) { shell.pattern().paintVinylInto (g, square); };
    // The open panel pushes the lanes down under its edge.
    grooveView.onOpenProgress = [this] (float amount) {
        // Half open gives 69 px and fully open 138. The clamp keeps an animation that overshoots
        // from pushing the lanes further.
        const int push = juce::roundToInt (juce::jlimit (0.0f, 1.0f, amount) * 138.0f);
        // Several progress steps can round to the same pixel; the lanes are laid out again just
        // when that pixel changes.
        if (push != grooveDesk.pushDown)
        {
            grooveDesk.pushDown = push;
            lowerLanes();
        }
        // The browser's head disc stands in for the band's platter while it shows.
        shell.pattern().setBandOverlaid (amount > 0.0f || shell.pages().panelModeNow() == editor::Panel::grooves || shell.pages().panelModeNow() == editor::Panel::savedTakes);
        // Run on each step, since the drawer's edge, its shade and the click catcher's band follow
        // the moving panel.
        updateDrawerMetrics();
    };
}

juce::Rectangle<int> editor::LibrarySection::grooveHiddenArea()
{
    return shell.window().getLocalArea (&grooveView, grooveView.hiddenArea());
}

// The groove browser is asked first while it is visible; in other cases the sound browser's area
// is used, whether or not it is showing.
juce::Rectangle<int> editor::LibrarySection::browserHiddenArea()
{
    if (grooveView.isVisible())
        return grooveHiddenArea();
    auto& sounds = soundBrowserPage();
    return shell.window().getLocalArea (&sounds, sounds.hiddenArea());
}

// The pads and the face switch go down with the lanes, so none hides under the panel; a new
// layout of the page keeps them there.
void editor::LibrarySection::lowerLanes()
{
    // The push distance stays stored in grooveDesk, so it is still known when the pattern page is
    // next laid out.
    if (shell.pages().pageNow() != editor::Page::pattern)
        return;
    shell.pattern().lowerLanes (grooveDesk.pushDown);
}

// Opens, closes or switches the browser to suit the panel. Going between grooves and saved takes
// while it is open swaps the overlay and refreshes the head, without filling the list or playing
// the opening again.
void editor::LibrarySection::showGrooveBrowser (editor::Panel mode)
{
    const bool on = mode == editor::Panel::grooves || mode == editor::Panel::savedTakes;
    if (! on)
    {
        if (grooveView.isOpen())
            grooveView.setOpen (false);
        return;
    }
    grooveView.setOverlay (mode == editor::Panel::savedTakes ? &savedTakes : nullptr);
    if (! grooveView.isOpen())
    {
        grooveView.setBounds (grooveBrowserArea);
        // An emptied signature no longer matches the list's, so the next refreshGrooveList hands
        // the sections over even if the grooves are the same.
        grooveDesk.signature.clear();
        refreshSavedTakes (true);
        // The current groove is looked up after the saved takes are refreshed, so it is searched
        // for in the up-to-date list.
        if (const auto id = currentGrooveId(); id.isNotEmpty())
            grooveView.revealGroove (id);
        // Each call puts its component above the ones before, so the order matters: browser, paper
        // cover, caption, and the menu on top. False leaves the keyboard focus alone.
        grooveView.toFront (false);
        grooveView.paperCover().toFront (false);
        shell.chrome().raiseCaption();
        shell.overlays().inkMenu().toFront (false);
        // Opened last, once its bounds, contents and layer are in place for the first frame of the
        // animation.
        grooveView.setOpen (true);
    }
    // The slots' new-take place differs with the saved takes shown.
    refreshGrooveHead();
    // A component that is not on screen cannot take the focus, hence the isShowing test.
    if (mode == editor::Panel::savedTakes && savedTakes.isShowing())
        savedTakes.grabKeyboardFocus();
}

// Supplies the picture the opening starts from and, with the saved takes shown, first tells the
// browser where its slots fly in from.
juce::Image editor::LibrarySection::captureBandImage()
{
    if (shell.pages().panelModeNow() == editor::Panel::savedTakes)
    {
        // The slots fly in from the band's take discs.
        std::vector<juce::Rectangle<float>> origins;
        // Covers at least four places even with fewer takes, so that the empty slots get an origin
        // too.
        for (int i = 0; i < juce::jmax (4, (int) dusker.getTakes().size()); ++i)
        {
            // A missing disc still adds an empty rectangle, which keeps the index equal to the
            // slot. A disc centred at 100, 100 with the browser at 0, 44 gives a 44 px square
            // centred at 100, 56.
            const auto disc = shell.pattern().takeDiscArea (i);
            origins.push_back (disc.isEmpty() ? juce::Rectangle<float>()
                                              : juce::Rectangle<float> (44.0f, 44.0f)
                                                    .withCentre (disc.getCentre().toFloat() - grooveView.getPosition().toFloat()));
        }
        grooveView.setTakeSlotOrigins (std::move (origins));
    }
    // The band's picture shows its record, which the panel may have covered till now.
    shell.pattern().setVinylCovered (false);
    // Taken after the vinyl is uncovered; the other way round, the picture could lack the record.
    return shell.pattern().bandPicture();
}

// The anchor is set just for the length of requestNewTake and cleared after it, so a request made
// from the band does not open at the browser's slot.
void editor::LibrarySection::keepTakeFromBrowser()
{
    // The popover opens at the browser's new-take place rather than the band's.
    grooveDesk.newTakeAnchor = grooveView.newTakeSlotBounds() + grooveView.getPosition();
    shell.pattern().requestNewTake();
    grooveDesk.newTakeAnchor = {};
}

juce::StringArray editor::LibrarySection::likedGrooveIds() const
{
    return groovelist::checkedLikedIds (dusker.getFavourites());
}

// Tries the loaded take file, then the last factory preset, then the pack groove, and gives an
// empty id when none applies. The order decides: a loaded file hides a preset that is still
// remembered.
juce::String editor::LibrarySection::currentGrooveId()
{
    if (shell.loadedTakeFile().isNotEmpty())
        return "take:" + shell.loadedTakeFile();
    // The remembered number can be negative or past the end of the presets, so both limits are
    // tested before it is used as an index.
    const int preset = shell.pattern().lastGroovePreset();
    if (preset >= 0 && preset < (int) dusker.getGroovePresets().size())
        return dusker.getGroovePresets()[(size_t) preset].id;
    // A pack groove is current while nothing else was loaded over it.
    if (const auto* groove = findPackGroove (packGrooves(), grooveDesk.packGroove); groove != nullptr && groove->name == shell.pattern().loadedGrooveName())
        return grooveDesk.packGroove;
    return {};
}

// Reads the packs again when the library's revision has moved on. That replaces the vector, so a
// reference or pointer into it must not be kept across a library change.
const std::vector<PackGrooves>& editor::LibrarySection::packGrooves()
{
    if (grooveDesk.packsRevision != dusker.getLibrary().revision())
    {
        grooveDesk.packs = readPackGrooves (dusker.getLibrary());
        grooveDesk.packsRevision = dusker.getLibrary().revision();
    }
    return grooveDesk.packs;
}

// Builds the whole list each time but hands it to the browser just when its signature differs,
// which spares the view a rebuild. The recent grooves and the head are passed on in either case,
// as they can change while the list does not.
void editor::LibrarySection::refreshGrooveList()
{
    auto list = groovelist::build (dusker.getGroovePresets(), savedList, takes::listCrates (presetsFolder()), likedGrooveIds(), packGrooves());
    if (list.signature != grooveDesk.signature)
    {
        grooveDesk.signature = list.signature;
        grooveView.setSections (std::move (list.sections), std::move (list.grooves));
    }
    grooveView.setRecentGrooves (library.libraryShelf().recentGrooves);
    refreshGrooveHead();
}

// Describes what is loaded now: title, tempo, pattern, play position and the row of takes. The
// second half of the subtitle comes from the first match among the saved take's crate, the
// preset's genre and the pack groove's genre, and stays YOUR TAKE without one.
void editor::LibrarySection::refreshGrooveHead()
{
    GrooveBrowser::Row row;
    row.title = shell.takeTitle();
    juce::String second ("YOUR TAKE");
    row.id = currentGrooveId();
    if (const auto* listed = shell.loadedTakeFile().isNotEmpty() ? listedSavedTake (shell.loadedTakeFile()) : nullptr)
        second = crateLine (listed->crate);
    else if (const int preset = indexOfGroovePreset (dusker.getGroovePresets(), row.id); preset >= 0)
        second = grooveStyleGenreLabel (dusker.getGroovePresets()[(size_t) preset].genre);
    else if (const auto* groove = findPackGroove (packGrooves(), row.id))
        second = grooveStyleGenreLabel (groove->genre);
    // The tempo is rounded to a whole number for show: 119.6 reads as 120 BPM.
    row.subtitle = juce::String (juce::roundToInt (dusker.currentBpm())) + " BPM"
                 + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + second;
    row.pattern = dusker.getPattern();
    row.position = (float) dusker.getClock().displayPosition.load();
    row.playing = dusker.getClock().displayPlaying.load();
    grooveView.setNowPlaying (row);

    std::vector<GrooveBrowser::TakeSlot> slots;
    for (const auto& take : dusker.getTakes())
        slots.push_back ({ take.displayName(), take.number, take.pattern });
    // With the saved takes shown the slot makes a new take; else it keeps the live groove.
    const bool keep = dusker.getTakes().size() < 4 && (shell.pages().panelModeNow() == editor::Panel::savedTakes || (! shell.pattern().hasCurrentTake() && ! dusker.getPattern().lanes.empty()));
    // The keep flag is false once four takes exist. Outside the saved takes it also needs no
    // current take and at least one lane, the same conditions keepGroove tests before it acts.
    grooveView.setTakeSlots (std::move (slots), dusker.getActiveTakeIndex(), keep);
    // Marks this edit count as shown, which stops tickGrooveBrowser from rebuilding the head until
    // the next edit.
    grooveDesk.shownEdits = dusker.getEditCount();
}

// The playhead moves on each tick while the browser is visible; the costlier head, with its copies
// of the patterns, is rebuilt just after an edit.
void editor::LibrarySection::tickGrooveBrowser()
{
    if (! grooveView.isVisible())
        return;
    grooveView.setPlayhead ((float) dusker.getClock().displayPosition.load(), dusker.getClock().displayPlaying.load());
    if (grooveDesk.shownEdits != dusker.getEditCount())
        refreshGrooveHead();
    // Limited to the record's area, and to ticks in which the band's vinyl moves.
    if (shell.pattern().isVinylMoving())
        grooveView.repaint (grooveView.recordRepaintBounds());
}

// Loads a groove by its id, where the prefix picks the source: take: for a saved take, pack: for a
// pack groove, and none for a factory preset. Each branch returns before changing anything when
// its groove cannot be found or read, so the recent list and the refresh at the end are reached
// after a successful load alone.
void editor::LibrarySection::auditionGroove (const juce::String& id)
{
    if (id.startsWith ("take:"))
    {
        // Only a take the store listed is read: an id from a drop or a saved session names no file.
        const auto path = id.substring (5);
        // The prefix is five characters long, so what follows is the path exactly as listed.
        const auto* listed = listedSavedTake (path);
        if (listed == nullptr)
            return;
        Take read, placed;
        const auto state = takes::readState (listed->file);
        // An unreadable file and a state that readTake rejects end the same way, with a caption
        // and the session untouched.
        if (! state.isValid() || ! dusker.readTake (state, read))
        {
            shell.showCaption ("COULD NOT READ THIS GROOVE");
            return;
        }
        // Fits the groove that was read into a capture of the present session and puts the result
        // in placed. If that fails, nothing has been stored or loaded yet.
        if (placePatternOnly (shell.pattern().captureTake(), read, placed).failed())
        {
            shell.showCaption (juce::String ("This groove needs more lanes. Load its original session from More.").toUpperCase());
            return;
        }
        // A groove plays at its own tempo, as it was saved.
        placed.bpm = read.bpm;
        placed.name = listed->name;
        // Stored before loadTake replaces the pattern, or the current take would miss its latest
        // edits. The -1 below means the loaded groove has no place in the row.
        dusker.storeCurrentTake();
        shell.pattern().loadTake (placed, -1, "Use groove " + listed->name, true);
        shell.loadedTakeFile() = path;
        // Starts playback just when stopped, and not while the host sets the tempo, where the
        // host's transport is left in charge.
        if (! dusker.getClock().displayPlaying.load() && ! dusker.followsHostTempo())
            dusker.setPlaying (true);
    }
    else if (id.startsWith ("pack:"))
    {
        const auto* preset = findPackGroove (packGrooves(), id);
        if (preset == nullptr)
            return;
        // A copy, because the pointer leads into the cached pack list, which can be replaced if
        // the library is read again during the load.
        const auto groove = *preset;
        dusker.storeCurrentTake();
        dusker.setActiveTakeIndex (-1);
        shell.pattern().loadGroove (groove);
        shell.loadedTakeFile().clear();
        // Remembered so that currentGrooveId can name it; that method also compares the loaded
        // name, so a different groove loaded later is not taken for this one.
        grooveDesk.packGroove = id;
    }
    else
    {
        // An id without a known prefix that matches no preset is ignored.
        const int preset = indexOfGroovePreset (dusker.getGroovePresets(), id);
        if (preset < 0)
            return;
        // Has to come before the active index becomes -1, as after that no take is current to
        // receive the edits.
        dusker.storeCurrentTake();
        // The audition is not in the row: the take that was current keeps what it had.
        dusker.setActiveTakeIndex (-1);
        shell.pattern().loadGroovePreset (preset);
        shell.loadedTakeFile().clear();
    }
    // A take or preset replaces the pack groove, so its id is forgotten here once for both
    // branches.
    if (! id.startsWith ("pack:"))
        grooveDesk.packGroove.clear();
    library.libraryShelf().noteRecentGroove (id);
    shell.pattern().refreshBand();
    refreshGrooveList();
}

// Puts the live groove into the row as a new take and makes it the active one. It does nothing
// when a take is already current or the pattern has no lanes.
void editor::LibrarySection::keepGroove()
{
    if (shell.pattern().hasCurrentTake() || dusker.getPattern().lanes.empty())
        return;
    // The row holds four takes; a fifth is refused with a caption rather than replacing one.
    if (dusker.getTakes().size() >= 4)
    {
        shell.showCaption ("TAKES FULL - SAVE TO A CRATE OR REMOVE A TAKE");
        return;
    }
    auto take = shell.pattern().captureTake();
    // The -1 asks for a new place, and the slot returned becomes the active index. The edit is
    // recorded after both, when the row and the index agree.
    const int slot = shell.pattern().putInRow (take, -1);
    dusker.setActiveTakeIndex (slot);
    dusker.edit ("KEEP GROOVE").record();
    shell.pattern().refreshBand();
    refreshGrooveList();
}

void editor::LibrarySection::setGrooveLiked (const juce::String& id, bool liked)
{
    // Starts from the checked ids rather than the raw favourites, so an id that check leaves out
    // also disappears from what is stored.
    auto ids = likedGrooveIds();
    // Liking twice adds no duplicate, and unliking an id that is not in the list changes nothing.
    if (liked)
        ids.addIfNotAlreadyThere (id);
    else
        ids.removeString (id);
    dusker.setFavourites (ids);
    refreshGrooveList();
}

// Builds the menu for a listed saved take or a factory preset; another id opens nothing. Both
// kinds get the like row, while filing, loading the session and deleting need a file and are added
// for saved takes.
void editor::LibrarySection::showRecordMenu (const juce::String& id, juce::Rectangle<int> anchor)
{
    const bool isTake = id.startsWith ("take:");
    // Meaningful for take: ids alone; for other ids it is cut all the same but not looked up.
    const auto path = id.substring (5);
    const auto* listed = isTake ? listedSavedTake (path) : nullptr;
    const int preset = isTake ? -1 : indexOfGroovePreset (dusker.getGroovePresets(), id);
    if (listed == nullptr && preset < 0)
        return;
    const auto title = listed != nullptr ? listed->file.getFileNameWithoutExtension() : dusker.getGroovePresets()[(size_t) preset].name;
    const bool liked = likedGrooveIds().contains (id);
    std::vector<InkMenu::Item> items;
    items.emplace_back (liked ? "Unlike" : "Like", [this, id, liked] { setGrooveLiked (id, ! liked); });
    if (listed != nullptr)
    {
        // The actions run after this method has returned and the list may have been rebuilt by
        // then, so they hold the file by value instead of the listed pointer.
        const juce::File file = listed->file;
        std::vector<InkMenu::Item> crates;
        // An empty crate name stands for unfiled, which is why this row is added by hand ahead of
        // the listed crates.
        crates.emplace_back ("My takes (unfiled)", [this, file] { fileSavedTake (file, {}); });
        for (const auto& crate : takes::listCrates (presetsFolder()))
            crates.emplace_back (crate == "TAKES" ? juce::String ("My takes") : crateLabel (crate),
                                 [this, file, crate] { fileSavedTake (file, crate); });
        items.push_back (InkMenu::Item::submenu ("Move to crate", std::move (crates)));
        items.emplace_back ("Load original session", [this, path] { shell.pattern().loadSavedTake (path); });
        InkMenu::Item remove ("Delete groove", [this, file, id] {
            // The file goes first: if it cannot be deleted, the like, the loaded file and the list
            // stay as they are.
            if (! takes::deleteSaved (presetsFolder(), file))
                return;
            if (likedGrooveIds().contains (id))
                setGrooveLiked (id, false);
            // Without this, currentGrooveId would go on naming a take that no longer exists. The
            // pattern itself keeps playing as it was.
            if (shell.loadedTakeFile() == file.getFullPathName())
                shell.loadedTakeFile().clear();
            shell.showCaption ("DELETED " + file.getFileNameWithoutExtension().toUpperCase());
            refreshSavedTakes (true);
        });
        remove.separatorBefore = true;
        remove.colour = juce::Colour (0xffe04a30);
        items.push_back (std::move (remove));
    }
    // The items are moved into the menu, so they must be complete by this point.
    shell.overlays().inkMenu().showBelow (std::move (items), anchor, 200, {}, title.toUpperCase());
}
} // namespace dusker
