// The kit card for a kit of the library: the built kit, a user kit, the phone's kit and the
// user's chops. Which kind a key is decides what the card shows and lets change; a user kit is
// changed by saving a changed copy through the library index, so every instance reads it back.
#include "core/AppSettings.h"
#include "core/OutsideNames.h"
#include "core/platform/DesktopLaunch.h"
#include "ui/browsers/LibraryMenus.h"
#include "ui/browsers/LibraryPictures.h"
#include "ui/browsers/SoundBrowserModel.h"
#include "ui/editor/takes/TakesSection.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker::editor
{
namespace
{
// Opens the kit card for a library key, filled according to the kind of kit behind it, and carries
// out the card's genre toggles, folder reveals, removal and export. showCardKit works out the kind
// and records kind, id and key in cardKit; later callbacks act on that record, so it has to
// describe the card on show. Changes to a library record go through changeCardKit, which edits a
// copy, stores it and then refreshes the cover, the library and the saved takes. A built kit has
// to be the kit builder's current project before its card is filled.
const juce::String phoneKitId ("user.phone"), chopsKitId ("user.chops");
const juce::String revealLabel (platform::revealItemText().toUpperCase());
const juce::String findItsFolder (juce::CharPointer_UTF8 ("FIND ITS FOLDER\xe2\x80\xa6"));

// Stored as plain ints in cardKit.kind, and the kit card's other code compares with 0, 1 and 2
// directly, so the values must keep their numbers.
enum CardKind { builtKind = 0, userKind = 1, phoneKind = 2, chopsKind = 3 };

juce::String firstSoundPath (const UserKit& kit)
{
    return kit.samples.empty() ? juce::String() : kit.samples.front().path;
}

// A relative or empty path gives the null File, whose isDirectory() is false, because juce::File
// expects an absolute path and asserts on a relative one in debug builds.
juce::File folderOfUserKit (const UserKit& kit)
{
    return kit.folder.isNotEmpty() && juce::File::isAbsolutePath (kit.folder) ? juce::File (kit.folder) : juce::File();
}

juce::File firstSoundFile (const UserKit& kit)
{
    const auto path = firstSoundPath (kit);
    return path.isNotEmpty() && juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

// One sound that is not blank and lies outside the takes category is enough to offer export. Null
// entries are skipped.
bool builtHasAudio (const kit::KitProject& project)
{
    for (const auto& sound : project.sounds)
        if (sound != nullptr && sound->category != kit::takesId && ! sound->isBlank())
            return true;
    return false;
}
} // namespace

void TakesSection::wireCardKit()
{
    kitCard.onMadeForToggled = [this] (const juce::String& genreId, bool on)
    {
        // This kind is set only when the library holds no record for the chops id, so there is
        // nothing for changeCardKit to edit.
        if (cardKit.kind == chopsKind)
            return;
        changeCardKit ([genreId, on] (UserKit& kit)
        {
            if (on)
                kit.genres.addIfNotAlreadyThere (genreId);
            else
                kit.genres.removeString (genreId);
        });
    };
    kitCard.onRevealFolder = [this] { revealCardKit(); };
    kitCard.onRemove = [this] { removeCardKit(); };
    kitCard.onExport = [this] (juce::Rectangle<int> anchor) { openKitExport (anchor); };
}

// Asks the builder's current project first, then the library, then the disk. A library record
// settles it: one with another category returns false without a look at the folder.
bool TakesSection::isBuiltKit (const juce::String& kitId)
{
    if (const auto* builder = dusker.kitBuilderIfMade(); builder != nullptr && builder->getProject().id == kitId)
        return true;
    if (const auto* kit = dusker.getLibrary().findUserKit (kitId))
        return kit->category == "built";
    // The id becomes part of a path, so the plain name test has to stay to the left of the join.
    return outside::isPlainFileName (kitId) && kit::childFile (builtKitsFolder(), kitId).getChildFile ("build.xml").existsAsFile();
}

void TakesSection::showCardKit (const juce::String& key, juce::Rectangle<int> anchor)
{
    shell.overlays().inkMenu().dismiss();
    // The kit id is the part before the first colon: "user.phone:kick" gives "user.phone". A key
    // without a colon is taken whole.
    const auto kitId = key.upToFirstOccurrenceOf (":", false, false);
    if (isBuiltKit (kitId))
    {
        auto& service = dusker.getKitBuilder();
        if (service.getProject().id != kitId)
        {
            // Opening another kit would replace the project the workbench is showing, so the
            // request is dropped and no card appears.
            if (shell.workbench().isInWorkbench())
                return;
            // Has to come before open, while the builder still holds the previous project.
            service.finishPending (4000);
            if (! service.open (kitId))
            {
                shell.showCaption ("THAT KIT'S FOLDER IS GONE");
                return;
            }
        }
        // The project is read again after open, so the card describes the kit asked for and not
        // the one held before.
        auto state = builtCardState (service.getProject(), false);
        fillBuiltCardFoot (state, service.getProject());
        openBuiltCard (state, anchor, false);
        return;
    }
    const auto* kit = dusker.getLibrary().findUserKit (kitId);
    // Only the chops may go on without a library record; any other unknown key gets the library's
    // menu instead of a card.
    if (kit == nullptr && kitId != chopsKitId)
    {
        shell.libraryDesk().menus().showLibraryKitMenu (key, anchor);
        return;
    }

    KitCardState state;
    state.showFoot = true;
    state.kitId = key;
    int kind = chopsKind;
    if (kit != nullptr)
    {
        kind = kitId == phoneKitId ? phoneKind : userKind;
        state.name = kit->name;
        state.artist = kit->creator;
        state.design = kit->coverDesign;
        state.hue = kit->coverHue;
        state.roll = kit->coverRoll;
        state.madeFor = kit->genres;
        state.artistLabel = "MADE BY";
        state.showArtist = kind == userKind;
        state.nameReadOnly = kind == phoneKind;
        if (kind == userKind)
        {
            // Three outcomes: an existing folder can be revealed, a stored path that no longer
            // leads to a folder can be searched for, and a kit with no stored folder gets no
            // label.
            if (folderOfUserKit (*kit).isDirectory())
                state.folderLabel = revealLabel;
            else if (kit->folder.isNotEmpty())
                state.folderLabel = findItsFolder;
        }
        else if (firstSoundFile (*kit).getParentDirectory().isDirectory() && firstSoundFile (*kit) != juce::File())
            state.folderLabel = revealLabel;
        state.showExport = ! kit->samples.empty();
        state.removeHint = "TAKE IT OUT OF YOUR LIBRARY";
        // A kit that lanes still play cannot be removed, and the hint tells the user why.
        const bool onLanes = dusker.isPackInUse (kitId);
        state.removable = ! onLanes;
        state.cannotRemoveHint = onLanes ? juce::String ("ON YOUR LANES") : juce::String();
    }
    else
    {
        state.name = "MY CHOPS";
        state.showMadeFor = false;
        state.showArtist = false;
        state.nameReadOnly = true;
        state.coverLocked = true;
        if (chopsFolder().isDirectory())
            state.folderLabel = revealLabel;
    }
    state.picture = librarypictures::kitPicture (key);
    state.partCounts = shell.libraryDesk().browser().soundCountsOf (key);
    // Set before the card opens, since its callbacks read cardKit. The id serves library lookups;
    // the full key serves pictures and sound counts.
    cardKit.kind = kind;
    cardKit.id = kitId;
    cardKit.key = key;
    kitCard.open (anchor, state, false);
}

void TakesSection::fillBuiltCardFoot (KitCardState& state, const kit::KitProject& project)
{
    state.showFoot = true;
    state.artistLabel = {};
    // The genre toggles save through the library record, so without one they are hidden.
    if (const auto* kit = dusker.getLibrary().findUserKit (project.id))
        state.madeFor = kit->genres;
    else
        state.showMadeFor = false;
    if (kit::childFile (builtKitsFolder(), project.id).isDirectory())
        state.folderLabel = revealLabel;
    state.showExport = builtHasAudio (project);
    state.removeHint = "SEND IT TO THE TRASH";
    const bool onLanes = dusker.isPackInUse (project.id);
    state.removable = ! onLanes;
    state.cannotRemoveHint = onLanes ? juce::String ("ON YOUR LANES") : juce::String();
}

// Returns false both when the record is missing, silently, and when saving fails, with a caption.
// Callers can therefore stop on false without adding a message.
bool TakesSection::changeCardKit (const std::function<void (UserKit&)>& change)
{
    const auto* found = dusker.getLibrary().findUserKit (cardKit.id);
    if (found == nullptr)
        return false;
    // The change is made on a copy, so the library's record stays as it was if putUserKit refuses.
    auto kit = *found;
    change (kit);
    if (! dusker.getLibrary().putUserKit (kit))
    {
        shell.showCaption ("COULD NOT SAVE KIT");
        return false;
    }
    const CoverLook look { kit.coverDesign, kit.coverHue, kit.coverRoll };
    const auto artwork = kit.artwork.isNotEmpty() && juce::File::isAbsolutePath (kit.artwork) ? juce::File (kit.artwork) : juce::File();
    librarypictures::registerKitCover (kit.id, artwork, look, cardPictureRefresh());
    rememberCoverLook (kit.id, look);
    shell.libraryDesk().refreshLibrary();
    shell.library().refreshSavedTakes (false);
    return true;
}

void TakesSection::revealCardKit()
{
    switch (cardKit.kind)
    {
        case builtKind:
            if (dusker.kitBuilderIfMade() != nullptr)
                platform::revealInFileManager (kit::childFile (builtKitsFolder(), cardKit.id));
            return;
        case chopsKind:
            platform::revealInFileManager (chopsFolder());
            return;
        // User and phone kits both need their library record, which is looked up below.
        default:
            break;
    }
    const auto* kit = dusker.getLibrary().findUserKit (cardKit.id);
    if (kit == nullptr)
        return;
    // For the phone's kit the first sound is shown in its place on disk, as no folder is asked
    // for.
    if (cardKit.kind == phoneKind)
    {
        if (const auto first = firstSoundFile (*kit); first.existsAsFile())
            platform::revealInFileManager (first);
        return;
    }
    if (const auto folder = folderOfUserKit (*kit); folder.isDirectory())
    {
        platform::revealInFileManager (folder);
        return;
    }
    exportsave::Ask ask;
    ask.title = "Where is " + kit->name + "?";
    ask.folder = true;
    auto editor = shell.window().watch();
    // The id is copied into the callback because cardKit may describe another kit by the time a
    // folder is picked.
    chooseExportTarget (ask, [this, editor, kitId = kit->id] (const juce::File& picked)
    {
        if (editor != nullptr)
            refindUserKitFolder (kitId, picked);
    });
}

void TakesSection::refindUserKitFolder (const juce::String& kitId, const juce::File& picked)
{
    const auto* found = dusker.getLibrary().findUserKit (kitId);
    // A cancelled choice arrives as a null File, which is no directory, so it ends here.
    if (found == nullptr || ! picked.isDirectory())
        return;
    auto kit = *found;
    const juce::File old (kit.folder);
    for (auto& sample : kit.samples)
    {
        const juce::File file (sample.path);
        if (! file.isAChildOf (old))
            continue;
        // Keeps the path below the kit's folder: with old /a/Kit and picked /b/Kit,
        // /a/Kit/kicks/k1.wav becomes /b/Kit/kicks/k1.wav. A sample not found there, or stored
        // outside the old folder, keeps its path.
        if (const auto moved = picked.getChildFile (file.getRelativePathFrom (old)); moved.existsAsFile())
            sample.path = moved.getFullPathName();
    }
    kit.folder = picked.getFullPathName();
    if (! dusker.moveUserKitFolder (kit))
        return;
    shell.libraryDesk().refreshLibrary();
    shell.library().refreshSavedTakes (false);
    shell.showCaption (kit.name.toUpperCase() + " IS FOUND");
}

void TakesSection::removeCardKit()
{
    // Set before dismiss so that text typed in the card is not committed to a kit that is about to
    // go.
    kitCard.escaped = true;
    kitCard.dismiss();
    if (cardKit.kind == builtKind)
    {
        shell.workbench().deleteBuiltKit (cardKit.id);
        return;
    }
    if (cardKit.kind == chopsKind)
        return;
    const auto* kit = dusker.getLibrary().findUserKit (cardKit.id);
    if (kit == nullptr)
        return;
    // Copied before the removal, because the pointer refers to a record the removal may take away.
    const auto name = kit->name.toUpperCase();
    if (const auto result = dusker.removeKitFromMySounds (cardKit.id); result.failed())
    {
        shell.showCaption (result.getErrorMessage());
        return;
    }
    shell.libraryDesk().refreshLibrary();
    shell.library().refreshSavedTakes (false);
    shell.showCaption ("REMOVED " + name + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + "ITS FILES ARE UNTOUCHED");
}

void TakesSection::openKitExport (juce::Rectangle<int> anchor)
{
    // Unlike removal, this closes the card without marking it escaped. The chops match neither
    // branch below, so nothing opens for them.
    kitCard.dismiss();
    if (cardKit.kind == builtKind)
        exportBuiltKit (anchor);
    else if (cardKit.kind == userKind || cardKit.kind == phoneKind)
        showYourKitExport (cardKit.id, cardKit.key, anchor);
}

} // namespace dusker::editor
