// What the workbench page's callbacks do on the kit builder: making, naming, filing and
// removing sounds, drops of files and folders, the sound and column menus.
#include "ui/editor/workbench/WorkbenchSection.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "kitbuilder/KitNaming.h"
#include "ui/workbench/ChopCaptions.h"
#include "ui/workbench/WorkbenchMenus.h"

namespace dusker
{
namespace
{
// The escapes are UTF-8 bytes, so they go in through CharPointer_UTF8; juce::String's plain char
// constructor expects ASCII.
juce::String dot() { return juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")); }
juce::String dash() { return juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x94 ")); }
} // namespace

// The kit changes made in this file's own lambdas go through here. The change has run by the time
// this returns, so callers can read ids that their lambda captured by reference. The page is
// refreshed afterwards so that it shows the changed project. The touched list names sounds that
// must be printed again because of the edit.
void editor::WorkbenchSection::kitEdit (const juce::String& label, const std::function<void (kit::KitProject&)>& change,
                            const juce::StringArray& touched, bool publish)
{
    dusker.getKitBuilder().edit (label, change, touched, publish);
    kitPage.refresh (true);
}

// Besides answering the page, onRemoveSound and onMoveSound are called by the sound menu, and
// onRemoveSound by the Delete key, so a change to either one reaches those routes too.
void editor::WorkbenchSection::wireKitPage()
{
    shell.window().addChildComponent (kitPage);
    kitPage.onCreateSound = [this] (const juce::String& columnId, const juce::String& name) {
        auto& service = dusker.getKitBuilder();
        if (service.getProject().findCategory (columnId) == nullptr || name.trim().isEmpty())
            return;
        // Settled before the edit so that the undo label, the sound and the caption all carry the
        // same name.
        const auto unique = service.getProject().uniqueName (name.trim(), {});
        juce::String id;
        kitEdit ("NEW " + unique.toUpperCase(), [&] (kit::KitProject& p) {
            auto* s = p.makeSound (columnId, 0);
            // The name is held twice, on the sound and as its lane's customName; creating,
            // renaming, duplicating and resetting a sound all keep the two equal.
            s->name = unique;
            s->lane.customName = unique;
            id = s->id;
        }, {}, true);
        selectBuiltSound (id, false);
        kitPage.revealSound (id);
        shell.showCaption ("RECORD INTO " + unique.toUpperCase() + dash() + "OR DROP A FILE ON IT");
    };
    kitPage.onSelectSound = [this] (const juce::String& id) {
        selectBuiltSound (id, true);
        // The window takes the focus back so that the workbench's keys, such as Delete, act on the
        // sound just picked.
        if (shell.window().isShowing())
            shell.window().grabKeyboardFocus();
    };
    kitPage.onRemoveSound = [this] (const juce::String& soundId) {
        const auto& project = dusker.getKitBuilder().getProject();
        const auto* sound = project.findSound (soundId);
        if (sound == nullptr)
            return;
        // The next selection is worked out while the sound is still in its column: the one after
        // it, else the one before, else none. With A, B, C, removing B selects C, removing C
        // selects B, and removing a lone A leaves an empty id.
        const auto column = project.soundsIn (sound->category);
        juce::String next;
        for (size_t i = 0; i < column.size(); ++i)
            if (column[i]->id == soundId)
                next = i + 1 < column.size() ? column[i + 1]->id : i > 0 ? column[i - 1]->id : juce::String();
        // Copied now, because the sound may not be read through its pointer once the edit has
        // removed it, and the caption still needs the name.
        const auto name = sound->name.toUpperCase();
        kitEdit ("REMOVE " + name, [soundId] (kit::KitProject& p) { p.removeSound (soundId); }, {}, true);
        selectBuiltSound (next, false);
        dusker.getAuditionPlayer().stop();
        shell.showCaption ("REMOVED " + name + dot() + "CTRL+Z BRINGS IT BACK");
    };
    kitPage.onRecordTake = [this] { kitRecord (true); };
    kitPage.onDropChop = [this] (int chop, const juce::String& columnId, int index, const juce::String& blankSoundId) {
        auto& service = dusker.getKitBuilder();
        const auto ids = service.fileChops ({ chop }, columnId, index, blankSoundId);
        // Refreshed before the check, so the page is brought up to date even when no sound came of
        // the drop.
        kitPage.refresh (true);
        if (ids.isEmpty())
        {
            if (const auto notice = service.takeNotice(); notice.isNotEmpty())
                shell.showCaption (notice);
            return;
        }
        selectBuiltSound (ids[0], false);
        kitPage.revealSound (ids[0]);
        if (const auto caption = workbench::fileCaption (service, { chop }, ids, false); caption.isNotEmpty())
            shell.showCaption (caption);
    };
    // While the name editor is visible workbenchKey declines every key; once editing ends the
    // focus has to return to the window for those keys to work again.
    kitPage.onNameEditEnded = [this] {
        if (shell.window().isShowing())
            shell.window().grabKeyboardFocus();
    };
    kitPage.onSoundMenu = [this] (const juce::String& id, juce::Rectangle<int> anchor) { showKitSoundMenu (id, anchor); };
    kitPage.onColumnMenu = [this] (const juce::String& id, juce::Rectangle<int> anchor) { showKitCategoryMenu (id, anchor); };
    kitPage.onExportKit = [this] (juce::Rectangle<int> anchor) { shell.takes().exportBuiltKit (anchor); };
    kitPage.onHint = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    kitPage.onAddCategory = [this] {
        juce::String id;
        // The column is made under a placeholder name and opened for renaming straight away.
        kitEdit ("NEW COLUMN", [&] (kit::KitProject& p) {
            if (auto* c = p.addCategory ("NEW CATEGORY"))
                id = c->id;
        }, {}, false);
        kitPage.startRenameColumn (id);
    };
    kitPage.onDropFiles = [this] (const juce::String& columnId, const juce::StringArray& paths) { dropOnWorkbench (columnId, paths); };
    kitPage.onRenameSound = [this] (const juce::String& soundId, const juce::String& name) {
        const auto unique = dusker.getKitBuilder().getProject().uniqueName (name, soundId);
        kitEdit ("RENAME " + unique.toUpperCase(), [soundId, unique] (kit::KitProject& p) {
            if (auto* s = p.findSound (soundId))
            {
                s->name = unique;
                s->lane.customName = unique;
            }
        }, {}, true);
    };
    kitPage.onRenameColumn = [this] (const juce::String& columnId, const juce::String& name) {
        const auto* column = dusker.getKitBuilder().getProject().findCategory (columnId);
        // The recordings column keeps its name.
        if (column == nullptr || column->takes)
            return;
        const auto unique = dusker.getKitBuilder().getProject().uniqueCategoryName (name, columnId);
        kitEdit ("RENAME " + unique, [columnId, unique] (kit::KitProject& p) {
            if (auto* c = p.findCategory (columnId))
            {
                c->name = unique;
                // The singular is derived again from each new name, with the trailing number
                // handled first, so it cannot stay behind with the old name.
                c->one = kit::singular (kit::splitTrailingNumber (unique));
            }
        }, {}, true);
    };
    wireWorkbenchBand();
    // Moves a sound within its column or files it into another one. The index is a place among the
    // target column's sounds, counted with the moved sound already taken out.
    kitPage.onMoveSound = [this] (const juce::String& soundId, const juce::String& columnId, int index) {
        const auto* sound = dusker.getKitBuilder().getProject().findSound (soundId);
        if (sound == nullptr)
            return;
        // Recordings may still be reordered among themselves; only sounds from other columns are
        // turned away.
        if (columnId == kit::takesId && sound->category != kit::takesId)
        {
            shell.showCaption ("ONLY RECORDINGS GO THERE");
            return;
        }
        const bool filing = sound->category != columnId;
        const auto name = sound->name.toUpperCase();
        kitEdit ((filing ? "FILE " : "MOVE ") + name, [soundId, columnId, index] (kit::KitProject& p) {
            auto it = std::find_if (p.sounds.begin(), p.sounds.end(), [&] (const auto& s) { return s->id == soundId; });
            if (it == p.sounds.end())
                return;
            // The entry is moved out before its slot is erased, so the sound outlives the erase
            // and goes back in as the same object.
            auto moved = std::move (*it);
            p.sounds.erase (it);
            if (const auto* c = p.findCategory (columnId))
            {
                // A filed sound takes on its new column's role and colour. If the column is not
                // found, the sound keeps its category and goes to the end of the list.
                moved->category = columnId;
                moved->lane.role = roleForKind (c->plays);
                moved->lane.colour = c->colour;
            }
            int seen = 0;
            auto at = p.sounds.end();
            // The list holds the sounds of all columns, and seen advances only on those of the
            // target column, as the && stops before it for others. Moving A to index 1 in A, B, C
            // leaves B, C; C is then the match, which gives B, A, C. An index past the last sound
            // leaves the insertion at the end.
            for (auto s = p.sounds.begin(); s != p.sounds.end(); ++s)
                if ((*s)->category == columnId && seen++ == index)
                {
                    at = s;
                    break;
                }
            // Filing can change the role, so that sound is listed for printing; a move inside its
            // column lists none.
            p.sounds.insert (at, std::move (moved));
        }, filing ? juce::StringArray { soundId } : juce::StringArray {}, true);
    };
}

void editor::WorkbenchSection::renameBuiltKit (const juce::String& name)
{
    const auto trimmed = name.trim();
    // Asking for the builder only if it exists keeps a rename from creating one.
    if (trimmed.isEmpty() || dusker.kitBuilderIfMade() == nullptr)
        return;
    kitEdit ("RENAME KIT", [trimmed] (kit::KitProject& p) { p.name = trimmed; }, {}, true);
    refreshBuiltKitCard();
}

// An empty id clears the selection. With hear set, the sound plays even if it was already
// selected.
void editor::WorkbenchSection::selectBuiltSound (const juce::String& id, bool hear)
{
    // The armed layer and the band's layer choice belong to the sound being left, so they are
    // reset only when the selection really changes; selecting the same sound again keeps them.
    if (id != workbench.selectedSoundId)
    {
        workbench.selectedSoundId = id;
        workbench.layerRecordArmed = false;
        workbench.armedRecordLayer = 0;
        workbench.band.selectLayer (-1);
    }
    kitPage.setSelectedSound (id);
    refreshKitPage();
    if (hear)
        auditionBuiltSound (id, -1);
}

void editor::WorkbenchSection::dropOnWorkbench (const juce::String& columnId, const juce::StringArray& paths)
{
    shell.showCaption (workbench::DropScan::readingCaption);
    // The scan's result may arrive after the window has closed, so the callback tests this handle
    // before it touches any member.
    auto safe = shell.window().watch();
    workbench.drops.start (paths, [safe, this, columnId] (juce::StringArray found) {
        if (safe == nullptr || ! workbench.in || found.isEmpty())
        {
            if (safe != nullptr)
                shell.showCaption (kit::KitBuilderService::noSounds);
            return;
        }
        auto& service = dusker.getKitBuilder();
        const auto ids = service.dropFiles (found, columnId, {}, 0);
        kitPage.refresh (true);
        if (ids.isEmpty())
        {
            shell.showCaption (service.takeNotice());
            return;
        }
        selectBuiltSound (ids[0], false);
        kitPage.revealSound (ids[0]);
        // Files dropped on the recordings column are announced as takes to chop, those dropped
        // elsewhere as finished sounds.
        const bool takes = columnId == kit::takesId;
        if (ids.size() == 1)
            shell.showCaption (takes ? "IN RECORDINGS" + dash() + "AUTO-DETECT ITS CHOPS" : juce::String ("ADDED AS IT IS"));
        else
            shell.showCaption (juce::String (ids.size()) + (takes ? " RECORDINGS TO CHOP" : " SOUNDS ADDED AS THEY ARE"));
    });
}

void editor::WorkbenchSection::showKitSoundMenu (const juce::String& soundId, juce::Rectangle<int> anchor)
{
    auto& service = dusker.getKitBuilder();
    const auto* sound = service.getProject().findSound (soundId);
    if (sound == nullptr)
        return;
    selectBuiltSound (soundId, false);
    // The actions hold the sound's id rather than its pointer and look it up again when chosen,
    // since the kit may have changed while the menu was open.
    workbench::SoundMenuActions a;
    a.hear = [this, soundId] { selectBuiltSound (soundId, true); };
    a.rename = [this, soundId] { kitPage.startRenameSound (soundId); };
    a.moveTo = [this, soundId] (const juce::String& column) { kitPage.onMoveSound (soundId, column, 0); };
    a.duplicate = [this, soundId] {
        juce::String id;
        kitEdit ("DUPLICATE", [&] (kit::KitProject& p) {
            const auto* from = p.findSound (soundId);
            if (from == nullptr)
                return;
            const auto column = p.soundsIn (from->category);
            // The copy goes right after its source: for the second sound of a column at is 1, and
            // the copy is made at index 2.
            const int at = (int) (std::find (column.begin(), column.end(), from) - column.begin());
            auto* copy = p.makeSound (from->category, at + 1);
            // The assignment below overwrites every field, the id included, so the copy's own id
            // is saved first and put back. The name is then made unique, as it too came from the
            // source.
            const auto keepId = copy->id;
            *copy = *from;
            copy->id = keepId;
            copy->name = p.uniqueName (from->name, keepId);
            copy->lane.customName = copy->name;
            id = keepId;
        }, {}, true);
        // The new id is known only after the edit has run, so it could not go into the touched
        // list and is marked for printing here instead.
        dusker.getKitBuilder().markForPrint (id);
        dusker.getKitBuilder().markChanged (false);
        kitPage.refresh (true);
        selectBuiltSound (id, false);
    };
    // Takes the sound back to its first layer alone, with a fresh lane for its column's role, no
    // look and the other two layers emptied. Its name and place stay.
    a.asItCame = [this, soundId] {
        kitEdit ("AS IT CAME", [this, soundId] (kit::KitProject& p) {
            auto* s = p.findSound (soundId);
            if (s == nullptr)
                return;
            const auto* c = p.findCategory (s->category);
            auto lane = makeLane (roleForKind (c != nullptr ? c->plays : SoundKind::perc));
            lane.customName = s->name;
            // Without a column the old colour is carried over, so it must be read before the lane
            // is replaced below.
            lane.colour = c != nullptr ? c->colour : s->lane.colour;
            s->lane = lane;
            s->look = -1;
            s->lookSlots = 0;
            for (size_t layer = 1; layer < 3; ++layer)
            {
                s->raw[layer] = {};
                s->label[layer] = {};
            }
            s->asIs = true;
            // Runs after the layers are cleared, so that the bound files match what the sound now
            // holds.
            kit::BuiltSound::bindRawFiles (*s, dusker.getKitBuilder().kitFolder());
        }, { soundId }, true);
    };
    a.remove = [this, soundId] { kitPage.onRemoveSound (soundId); };
    shell.overlays().inkMenu().showBelow (workbench::soundMenuRows (service.getProject(), *sound, a), anchor, 190, {}, sound->name.toUpperCase());
}

void editor::WorkbenchSection::showKitCategoryMenu (const juce::String& columnId, juce::Rectangle<int> anchor)
{
    auto& service = dusker.getKitBuilder();
    const auto* column = service.getProject().findCategory (columnId);
    if (column == nullptr)
        return;
    // The recordings column gets no menu, only a hint on how its chops are used.
    if (column->takes)
    {
        shell.showCaption ("YOUR RECORDINGS" + dash() + "DRAG THEIR CHOPS INTO THE COLUMNS");
        return;
    }
    workbench::ColumnMenuActions a;
    a.rename = [this, columnId] { kitPage.startRenameColumn (columnId); };
    a.playsAs = [this, columnId] (SoundKind kind) {
        // Each sound of the column is printed again, as its lane now plays as another role.
        juce::StringArray touched;
        // Gathered before the call because kitEdit needs the ids alongside the change itself.
        for (const auto* s : dusker.getKitBuilder().getProject().soundsIn (columnId))
            touched.add (s->id);
        kitEdit ("PLAYS AS", [columnId, kind] (kit::KitProject& p) {
            if (auto* c = p.findCategory (columnId))
            {
                c->plays = kind;
                for (auto* s : p.soundsIn (columnId))
                    s->lane.role = roleForKind (kind);
            }
        }, touched, true);
    };
    a.colour = [this, columnId] (std::uint32_t colour) {
        kitEdit ("COLOUR", [columnId, colour] (kit::KitProject& p) {
            if (auto* c = p.findCategory (columnId))
            {
                c->colour = colour;
                // Lanes carry their own copy of the colour, so the column's sounds are recoloured
                // with it. Nothing is listed for printing, unlike a change of role.
                for (auto* s : p.soundsIn (columnId))
                    s->lane.colour = colour;
            }
        }, {}, false);
        refreshKitPage();
    };
    a.remove = [this, columnId] {
        const auto* gone = dusker.getKitBuilder().getProject().findCategory (columnId);
        if (gone == nullptr)
            return;
        const auto name = gone->name;
        // The sounds and their column go in one edit, so a single undo step covers both; the
        // sounds go first, while the column can still be used to find them.
        kitEdit ("REMOVE " + name, [columnId] (kit::KitProject& p) {
            for (auto* s : p.soundsIn (columnId))
                p.removeSound (s->id);
            p.removeCategory (columnId);
        }, {}, true);
        // A selection in another column survives; it is cleared only if the selected sound went
        // with this one.
        if (selectedBuiltSound() == nullptr)
            selectBuiltSound ({}, false);
    };
    shell.overlays().inkMenu().showBelow (workbench::columnMenuRows (service.getProject(), *column, a), anchor, 190, {}, column->name);
}
} // namespace dusker
