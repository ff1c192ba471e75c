/*
 * Lays a kit's sounds out in columns and turns mouse input into callbacks for the page's owner.
 * refresh rebuilds the columns when the service's revision has changed; they hold pointers to the
 * project's sounds, so mouseMove and mouseDown refresh before using them. The geometry functions
 * derive rectangles from column and tile indices less the scroll offsets, and hover, clicks and
 * hit tests share them. Clicking away a sound with audio takes two steps: the first arms the
 * removal for three seconds, the second calls onRemoveSound.
 */
#include "ui/workbench/KitBuilderPage.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
using namespace workbench;

namespace
{
const juce::String removeHintKey { "DELETE AGAIN TO REMOVE " };
const juce::String removeHintClick { "CLICK AGAIN TO REMOVE " };
constexpr juce::uint32 armedLifeMs = 3000;

// The bytes go through CharPointer_UTF8 because juce::String's plain char constructor expects
// ASCII.
juce::String dash() { return juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x94 ")); }
juce::String dot() { return juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")); }

int buttonWidth (const juce::String& text, int extra)
{
    // Measures the laid-out glyphs, so a button follows its typeface. Rounding up keeps the last
    // pixel: a text 70.3 wide with extra 24 gives 96.3 and so 97.
    juce::GlyphArrangement g;
    g.addLineOfText (fonts::bold (12.0f), text, 0.0f, 0.0f);
    return (int) std::ceil (g.getBoundingBox (0, -1, true).getWidth() + (float) extra + 2.0f);
}
} // namespace

bool KitBuilderPage::NameField::keyPressed (const juce::KeyPress& key)
{
    // Tab is used up only when the handler returns true; otherwise the editor treats it like any
    // other key.
    if (key.getKeyCode() == juce::KeyPress::tabKey && tabHandler && tabHandler())
        return true;
    return juce::TextEditor::keyPressed (key);
}

void KitBuilderPage::NameField::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);
    // The handler commits the open edit, so the base class deals with the lost focus first.
    if (onFocusLost)
        onFocusLost();
}

KitBuilderPage::KitBuilderPage() : clock (*this, [this] (float dt) { return tick (dt); })
{
    // Clicks on the page leave the keyboard focus where it is, so the name field does not lose it
    // by them; mouseDown therefore ends an open edit itself.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    nameField.setJustification (juce::Justification::centredLeft);
    const juce::Colour ink (0xff191309);
    nameField.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xfffbf6ea));
    nameField.setColour (juce::TextEditor::textColourId, ink);
    nameField.setColour (juce::TextEditor::highlightColourId, ink.withAlpha (0.18f));
    nameField.setColour (juce::TextEditor::highlightedTextColourId, ink);
    nameField.setColour (juce::CaretComponent::caretColourId, ink);
    nameField.setColour (juce::TextEditor::outlineColourId, ink);
    nameField.setColour (juce::TextEditor::focusedOutlineColourId, ink);
    nameField.setIndents (5, 0);
    nameField.setBorder ({});
    nameField.addListener (this);
    // Tab puts the suggested name into an empty field while a new sound is being named. In that
    // mode the key is used up even when there is nothing to fill in; during a rename it goes on to
    // the editor.
    nameField.tabHandler = [this] {
        if (editMode != editNew)
            return false;
        if (nameField.getText().isEmpty() && suggestedName.isNotEmpty())
        {
            // The false sends no change message to the field's listeners, hence the repaint below.
            nameField.setText (suggestedName, false);
            nameField.moveCaretToEnd();
            repaint();
        }
        return true;
    };
    nameField.onFocusLost = [this] {
        if (editMode == editNew)
            commitNewSound (false, false);
        else
            commitEdit (false);
    };
    // Added without being made visible: hitTest and mouseDown take a visible field as the sign of
    // an open edit.
    addChildComponent (nameField);
}

KitBuilderPage::~KitBuilderPage()
{
    // Cleared before anything else, since a field that loses focus during teardown would otherwise
    // start a commit on a page being destroyed. The clock is stopped because its callback runs
    // tick on this page.
    nameField.onFocusLost = nullptr;
    nameField.removeListener (this);
    clock.stop();
}

// ---- Refresh ----------------------------------------------------------------------------

void KitBuilderPage::refresh (bool force)
{
    if (service == nullptr)
    {
        // The columns point into a project reached through the service, so they cannot outlive it
        // here.
        columns.clear();
        exportableCount = 0;
        repaint();
        return;
    }
    if (! force && service->getRevision() == seenRevision)
        return;
    seenRevision = service->getRevision();
    rebuild();
    repaint();
}

// Copies each category's texts and colour but only borrows its sounds, in the order the project
// gives them. Blank sounds get a tile without counting as audible, and recordings stay out of the
// export: a category with two audible sounds and a blank one, beside four recordings, makes
// exportableCount 2.
void KitBuilderPage::rebuild()
{
    columns.clear();
    exportableCount = 0;
    const auto& project = service->getProject();
    for (const auto& c : project.categories)
    {
        Column col;
        col.id = c.id;
        col.name = c.name;
        col.kind = c.one.toUpperCase();
        col.colour = c.colour;
        col.isRecordings = c.takes;
        for (auto* s : project.soundsIn (c.id))
        {
            col.sounds.push_back (s);
            if (! s->isBlank())
                ++col.audibleCount;
        }
        if (! col.isRecordings)
            exportableCount += col.audibleCount;
        columns.push_back (std::move (col));
    }
    // Ids are kept across rebuilds, so one whose sound has gone must be dropped, or a selection or
    // armed removal would refer to nothing.
    if (selectedSoundId.isNotEmpty() && project.findSound (selectedSoundId) == nullptr)
        selectedSoundId = {};
    if (armedRemovalId.isNotEmpty() && project.findSound (armedRemovalId) == nullptr)
        armedRemovalId = {};
    // Peaks follow the audio: a sound whose layer changed is read again.
    peakCache.clear();
    layoutColumns();
}

void KitBuilderPage::setSelectedSound (const juce::String& id)
{
    if (id != selectedSoundId)
    {
        selectedSoundId = id;
        repaint();
    }
}

void KitBuilderPage::setRecordingSound (const juce::String& id)
{
    if (id != recordingSoundId)
    {
        recordingSoundId = id;
        repaint();
    }
}

int KitBuilderPage::categoryCount() const noexcept
{
    int n = 0;
    for (const auto& c : columns)
        n += c.isRecordings ? 0 : 1;
    return n;
}

// Gives the place among the category columns alone, as recordings do not take part in the
// scrolling strip. With recordings at column 0, column 2 is category 1; a recordings column or a
// bad index gives -1.
int KitBuilderPage::categoryIndexOf (int column) const
{
    if (column < 0 || column >= (int) columns.size() || columns[(size_t) column].isRecordings)
        return -1;
    int k = 0;
    for (int i = 0; i < column; ++i)
        k += columns[(size_t) i].isRecordings ? 0 : 1;
    return k;
}

// The out parameters may be null and keep their values when the id is not found. The returned
// pointer goes into columns and lasts only until the next rebuild.
const KitBuilderPage::Column* KitBuilderPage::columnOfSound (const juce::String& id, int* index, int* position) const
{
    for (size_t j = 0; j < columns.size(); ++j)
        for (size_t k = 0; k < columns[j].sounds.size(); ++k)
            if (columns[j].sounds[k]->id == id)
            {
                if (index != nullptr)
                    *index = (int) j;
                if (position != nullptr)
                    *position = (int) k;
                return &columns[j];
            }
    return nullptr;
}

float KitBuilderPage::listScrollOf (const juce::String& columnId) const
{
    const auto it = listScroll.find (columnId);
    return it == listScroll.end() ? 0.0f : it->second;
}

// ---- Geometry and hit tests -------------------------------------------------------------

juce::Rectangle<int> KitBuilderPage::columnBounds (int index) const
{
    if (index < 0 || index >= (int) columns.size())
        return {};
    if (columns[(size_t) index].isRecordings)
        return { recordingsX, top, recordingsWidth, bottom - top };
    // Only category columns move with scrollX; recordings keep a fixed x. The rectangle is not cut
    // to the strip, so a column scrolled out of view still has one, and columnAt checks the
    // strip's edges first.
    return { stripLeft + categoryIndexOf (index) * step - scrollX, top, columnWidth, bottom - top };
}

juce::Rectangle<int> KitBuilderPage::tileBounds (const juce::String& soundId) const
{
    int j = 0, k = 0;
    // An id that is in no column gives an empty rectangle, which callers test for before they use
    // it.
    if (columnOfSound (soundId, &j, &k) == nullptr)
        return {};
    const auto c = columnBounds (j);
    return { c.getX() + 3, firstTileY + rowHeight * k - (int) std::round (listScrollOf (columns[(size_t) j].id)), c.getWidth() - 6, tileHeight };
}

juce::Rectangle<int> KitBuilderPage::slotBounds (int column) const
{
    // The column must be a valid index, as it is used unchecked to look up the list's scroll. The
    // slot scrolls along with the tiles below it.
    const auto c = columnBounds (column);
    return { c.getX() + 3, listTop - (int) std::round (listScrollOf (columns[(size_t) column].id)), c.getWidth() - 6, tileHeight };
}

juce::Rectangle<int> KitBuilderPage::makeItButton (int column) const
{
    // Subtracts the same scroll as slotBounds, so button and slot move together.
    const auto c = columnBounds (column);
    return { c.getRight() - 31, 80 - (int) std::round (listScrollOf (columns[(size_t) column].id)), 26, 22 };
}

juce::Rectangle<int> KitBuilderPage::exportButton() const
{
    // The right edge is fixed at x 1078 and the button grows leftwards: a width of 100 puts it at
    // 978. newCategoryButton sits 8 px left of the result and shifts with it.
    const int w = buttonWidth ("EXPORT KIT", 24);
    return { 1078 - w, 14, w, 26 };
}

juce::Rectangle<int> KitBuilderPage::newCategoryButton() const
{
    const int v = buttonWidth ("NEW CATEGORY", 41);
    return { exportButton().getX() - v - 8, 14, v, 26 };
}

Rail KitBuilderPage::rail() const
{
    if (! scrollable)
        return {};
    return railGeometry (railBounds, categoryCount(), visibleColumns, scrollPos);
}

int KitBuilderPage::columnAt (juce::Point<int> p) const
{
    if (p.y < top || p.y >= bottom)
        return -1;
    // The recordings area is tested before the strip, so a category column scrolled underneath it
    // cannot be hit. Points in a gap between columns end up as -1.
    if (p.x >= recordingsX && p.x <= recordingsX + recordingsWidth - 1)
    {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].isRecordings)
                return (int) i;
        return -1;
    }
    if (p.x < stripLeft || p.x >= stripRight)
        return -1;
    for (size_t i = 0; i < columns.size(); ++i)
        if (! columns[i].isRecordings)
            if (const auto c = columnBounds ((int) i); p.x >= c.getX() && p.x < c.getRight())
                return (int) i;
    return -1;
}

juce::String KitBuilderPage::soundAt (juce::Point<int> p) const
{
    const int j = columnAt (p);
    // Tiles scrolled up beneath the head keep their rectangles, so points above listTop are ruled
    // out here.
    if (j < 0 || p.y < listTop || p.y >= bottom)
        return {};
    for (const auto* s : columns[(size_t) j].sounds)
        if (tileBounds (s->id).contains (p))
            return s->id;
    return {};
}

bool KitBuilderPage::hitTest (int x, int y)
{
    // Where this returns false, JUCE offers the mouse to whatever lies behind the page. During an
    // edit or a drag the whole page takes it, so that a click in an otherwise open area still
    // reaches mouseDown and ends the edit.
    if (nameField.isVisible() || draggingTile || thumbDragging)
        return true;
    const juce::Point<int> p { x, y };
    if (p.x >= stripLeft && p.x < stripRight && p.y >= top && p.y < bottom)
        return true;
    if (juce::Rectangle<int> (recordingsX, top, recordingsWidth, bottom - top).contains (p))
        return true;
    if (exportButton().contains (p) || newCategoryButton().contains (p))
        return true;
    return scrollable && railBounds.contains (p);
}

// ---- Hover and hints --------------------------------------------------------------------

juce::String KitBuilderPage::hintAt (juce::Point<int> p)
{
    // Besides returning the text, this sets hoverCode, hoverColumn and hoverSoundId, which
    // mouseMove resets beforehand and compares afterwards. The first match wins, so the order
    // matters: top buttons and kit name, the rail, then the parts of a column, with a tile's small
    // buttons ahead of the tile itself.
    if (exportButton().contains (p))
    {
        hoverCode = 1;
        return exportableCount < 1 ? "ADD A SOUND TO EXPORT" : "THE KIT AS ONE FILE";
    }
    if (kitNameBox.contains (p))
    {
        hoverCode = 2;
        return "DOUBLE-CLICK TO NAME THE KIT";
    }
    if (newCategoryButton().contains (p))
    {
        hoverCode = 10;
        return "A NEW COLUMN OF ITS OWN SOUNDS";
    }
    if (const auto r = rail(); scrollable)
        if (const int part = railPart (r, p); part != 0)
        {
            if (part == 2)
            {
                hoverCode = 11;
                return "DRAG ACROSS " + juce::String (categoryCount()) + " CATEGORIES";
            }
            hoverCode = 12;
            // For the rail's end parts hoverColumn holds a direction, not an index, so that going
            // from one end to the other counts as a change. Code 9 is the one for which mouseMove
            // reads it as an index.
            hoverColumn = part == 1 ? -1 : 1;
            return part == 1 ? "SHOW EARLIER CATEGORIES" : "SHOW LATER CATEGORIES";
        }
    const int c = columnAt (p);
    if (c < 0)
        return {};
    const auto& col = columns[(size_t) c];
    hoverColumn = c;
    if (p.y <= headBottom)
    {
        hoverCode = 4;
        return col.isRecordings ? "RECORDINGS TO CHOP" + dash() + "DRAG THEIR CHOPS INTO THE COLUMNS"
                                : "DOUBLE-CLICK TO RENAME" + dot() + "RIGHT-CLICK FOR MORE";
    }
    // Comes before the slot, which would otherwise answer for every point the two share.
    if (editMode == editNew && editTargetId == col.id && makeItButton (c).contains (p))
    {
        hoverCode = 5;
        return "MAKE IT";
    }
    if (slotBounds (c).contains (p))
    {
        hoverCode = 5;
        return col.isRecordings ? "RECORD ANYTHING" + dash() + "CHOP IT AFTER" : "NAME A NEW " + col.kind + ", THEN RECORD INTO IT";
    }
    if (const auto id = soundAt (p); id.isNotEmpty())
    {
        hoverSoundId = id;
        const auto r = tileBounds (id);
        const auto* sound = service != nullptr ? service->getProject().findSound (id) : nullptr;
        const bool audible = sound != nullptr && ! sound->isBlank();
        // The armed pill covers both small buttons and must be tested first. With the tile's right
        // edge at 200 it spans x 130 to 196, the cross 176 to 196 and the menu button 153 to 173.
        // mouseDown repeats these numbers, so they have to change together.
        if (id == armedRemovalId && juce::Rectangle<int> (r.getRight() - 70, r.getY() + 3, 66, 18).contains (p))
        {
            hoverCode = 8;
            return "CLICK AGAIN TO REMOVE IT";
        }
        if (juce::Rectangle<int> (r.getRight() - 24, r.getY() + 3, 20, 20).contains (p))
        {
            hoverCode = 8;
            return audible ? juce::String ("REMOVE THIS SOUND") : "REMOVE THIS SOUND" + dash() + "CTRL+Z BRINGS IT BACK";
        }
        if (juce::Rectangle<int> (r.getRight() - 47, r.getY() + 3, 20, 20).contains (p))
        {
            hoverCode = 7;
            return "RENAME, MOVE, DUPLICATE, REMOVE";
        }
        hoverCode = 6;
        if (! audible)
            return "NOTHING IN IT YET" + dash() + "RECORD OR DROP A FILE ON THE BAND";
        return col.isRecordings ? "CLICK TO CHOP IT BELOW" + dot() + "DOUBLE-CLICK TO RENAME"
                                : "CLICK TO HEAR IT" + dot() + "DOUBLE-CLICK TO RENAME" + dot() + "DRAG TO ANOTHER COLUMN";
    }
    hoverCode = 9;
    return col.isRecordings ? juce::String ("DROP A RECORDING HERE TO CHOP IT")
                            : "CLICK TO NAME A NEW " + col.kind + dot() + "DROP FILES TO ADD THEM AS THEY ARE";
}

void KitBuilderPage::mouseMove (const juce::MouseEvent& e)
{
    // The columns borrow the project's sounds: a change not yet seen is caught up first.
    if (service != nullptr)
        refresh (false);
    const int oldCode = hoverCode, oldColumn = hoverColumn;
    const auto oldSound = hoverSoundId;
    hoverCode = 0;
    hoverColumn = -1;
    hoverSoundId = {};
    const auto hint = hintAt (e.getPosition());
    // A removal armed by click lapses once the pointer is off its tile; one armed by key does not
    // depend on the pointer.
    if (armedRemovalId.isNotEmpty() && armedByClick && hoverSoundId != armedRemovalId)
        clearHint();
    // Indexed by hoverCode, 0 to 12. A new code needs an entry here and a higher upper limit in
    // the jlimit below.
    static const juce::MouseCursor::StandardCursorType cursors[] {
        juce::MouseCursor::NormalCursor, juce::MouseCursor::PointingHandCursor, juce::MouseCursor::IBeamCursor,
        juce::MouseCursor::NormalCursor, juce::MouseCursor::PointingHandCursor, juce::MouseCursor::PointingHandCursor,
        juce::MouseCursor::PointingHandCursor, juce::MouseCursor::PointingHandCursor, juce::MouseCursor::PointingHandCursor,
        juce::MouseCursor::CopyingCursor, juce::MouseCursor::PointingHandCursor, juce::MouseCursor::PointingHandCursor,
        juce::MouseCursor::PointingHandCursor
    };
    auto cursor = cursors[juce::jlimit (0, 12, hoverCode)];
    if (hoverCode == 9 && hoverColumn >= 0 && columns[(size_t) hoverColumn].isRecordings)
        cursor = juce::MouseCursor::NormalCursor;
    setMouseCursor (cursor);
    // Speaks only when the target changes. Cross and pill share code 8, so after a click on the
    // cross the text with the sound's name stays while the pointer remains there.
    if (hoverCode != oldCode || hoverColumn != oldColumn || hoverSoundId != oldSound)
    {
        say (hoverCode == 0 ? juce::String() : hint);
        repaint();
    }
}

void KitBuilderPage::mouseExit (const juce::MouseEvent&)
{
    if (armedRemovalId.isNotEmpty() && armedByClick)
        clearHint();
    if (hoverCode != 0)
    {
        hoverCode = 0;
        hoverColumn = -1;
        hoverSoundId = {};
        say ({});
        repaint();
    }
}

// ---- Clicks -----------------------------------------------------------------------------

void KitBuilderPage::mouseDown (const juce::MouseEvent& e)
{
    // The columns borrow the project's sounds: a change not yet seen is caught up first.
    if (service != nullptr)
        refresh (false);
    const auto p = e.getPosition();
    const bool menuClick = e.mods.isPopupMenu();
    // An armed removal is settled before anything else: a plain click on the pill carries it out,
    // while any other click disarms it and then goes on to do its usual work.
    if (armedRemovalId.isNotEmpty())
    {
        const auto r = tileBounds (armedRemovalId);
        // The test for an empty r is needed because the pill's rectangle has a fixed size and
        // would not be empty for a tile that is gone.
        if (! menuClick && ! r.isEmpty() && juce::Rectangle<int> (r.getRight() - 70, r.getY() + 3, 66, 18).contains (p))
        {
            // Copied, since clearHint empties armedRemovalId before the callback receives the id.
            const auto id = armedRemovalId;
            clearHint();
            if (onRemoveSound)
                onRemoveSound (id);
            return;
        }
        clearHint();
    }
    const auto soundId = soundAt (p);
    const int c = columnAt (p);
    const bool onHead = c >= 0 && p.y <= headBottom;
    const bool inSlot = c >= 0 && ! onHead && slotBounds (c).contains (p);

    if (nameField.isVisible())
    {
        // The edited column is looked up by id, because a rebuild may have shifted the indices; -1
        // means it is no longer there.
        const int target = [&] {
            for (size_t i = 0; i < columns.size(); ++i)
                if (columns[i].id == editTargetId)
                    return (int) i;
            return -1;
        }();
        if (editMode == editNew && target >= 0 && c == target && makeItButton (c).contains (p))
        {
            commitNewSound (true, true);
            return;
        }
        // A click in the slot being named gives the field its focus back instead of ending the
        // edit. inSlot requires a real column, so a target of -1 cannot match here.
        if (editMode == editNew && c == target && inSlot)
        {
            nameField.grabKeyboardFocus();
            return;
        }
        // A click elsewhere closes the edit and still counts as a normal click below.
        endOpenEdit();
    }

    draggingTile = false;
    pressedSoundId = {};

    if (! menuClick && scrollable)
        if (const auto r = rail(); const int part = railPart (r, p))
        {
            // Part 2 is the thumb: the target is set to the current position, so no leftover
            // travel remains once the animations stop. The other parts page by the visible
            // columns, part 1 backwards: 4 columns with a step of 150 move 600 px before snapping.
            if (part == 2)
            {
                stopAnimations();
                thumbDragging = true;
                scrollTarget = grabScroll = scrollPos;
                grabX = p.x;
                repaint (railBounds.expanded (2, 3));
            }
            else
                scrollTo (snapToColumn (scrollPos + (part == 1 ? -1.0f : 1.0f) * (float) (visibleColumns * step), categoryCount()));
            return;
        }
    if (exportButton().contains (p))
    {
        if (exportableCount > 0 && onExportKit)
            onExportKit (inParent (exportButton()));
        return;
    }
    if (newCategoryButton().contains (p))
    {
        if (onAddCategory)
            onAddCategory();
        return;
    }
    if (c < 0)
        return;
    const auto& col = columns[(size_t) c];
    if (onHead)
    {
        if (menuClick && onColumnMenu)
            onColumnMenu (col.id, inParent ({ columnBounds (c).getX(), top, columnBounds (c).getWidth(), 24 }));
        return;
    }
    if (inSlot)
    {
        if (! menuClick)
        {
            if (col.isRecordings)
            {
                if (onRecordTake)
                    onRecordTake();
            }
            else
                startNewSound (col.id);
        }
        return;
    }
    if (soundId.isNotEmpty())
    {
        const auto r = tileBounds (soundId);
        if (menuClick)
        {
            if (onSoundMenu)
                onSoundMenu (soundId, inParent (r));
            return;
        }
        const auto press = [&] {
            pressedSoundId = soundId;
            pressPoint = dragPoint = p;
            if (onSelectSound)
                onSelectSound (soundId);
        };
        // The small buttons work only on the tile already under the pointer at the last move. A
        // press on another tile just selects it, even where its cross lies, so a list that has
        // scrolled beneath a resting pointer cannot start a removal.
        if (soundId != hoverSoundId)
        {
            press();
            return;
        }
        const juce::Rectangle<int> cross { r.getRight() - 24, r.getY() + 3, 20, 20 };
        const juce::Rectangle<int> more { r.getRight() - 47, r.getY() + 3, 20, 20 };
        if (cross.contains (p))
        {
            const auto* sound = service != nullptr ? service->getProject().findSound (soundId) : nullptr;
            // Only a sound with audio asks for a second click; a blank one goes straight to
            // onRemoveSound.
            if (sound != nullptr && ! sound->isBlank())
            {
                armedRemovalId = soundId;
                armedAtMs = nowMs();
                armedByClick = true;
                pillProgress = 0.0f;
                say (removeHintClick + sound->name.toUpperCase());
                repaint();
            }
            else if (onRemoveSound)
                onRemoveSound (soundId);
            return;
        }
        if (more.contains (p))
        {
            if (onSoundMenu)
                onSoundMenu (soundId, inParent (more));
            return;
        }
        press();
        return;
    }
    if (! menuClick && ! col.isRecordings)
        startNewSound (col.id);
}

void KitBuilderPage::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Both presses of a double-click have already been through mouseDown, so a tile's ordinary
    // click action has run before its renaming starts. The head of a recordings column cannot be
    // renamed.
    const auto p = e.getPosition();
    const int c = columnAt (p);
    if (c < 0)
        return;
    if (p.y > headBottom)
    {
        if (const auto id = soundAt (p); id.isNotEmpty())
            startRenameSound (id);
        return;
    }
    if (! columns[(size_t) c].isRecordings)
        startRenameColumn (columns[(size_t) c].id);
}

// ---- Removal ----------------------------------------------------------------------------

void KitBuilderPage::confirmRemoval (const juce::String& id, bool byClick)
{
    // Arms the removal and restarts its time limit, without removing anything yet. mouseDown
    // carries it out on a click on the pill.
    if (id.isEmpty())
        return;
    armedRemovalId = id;
    armedAtMs = nowMs();
    armedByClick = byClick;
    pillProgress = 0.0f;
    // With the keyboard the sound may be scrolled out of sight, so it is brought into view; a
    // clicked one is already visible.
    if (! byClick)
        revealSound (id);
    if (const auto* sound = service != nullptr ? service->getProject().findSound (id) : nullptr)
        say ((byClick ? removeHintClick : removeHintKey) + sound->name.toUpperCase());
    repaint();
}

void KitBuilderPage::clearHint()
{
    if (armedRemovalId.isEmpty())
        return;
    armedRemovalId = {};
    pillProgress = 0.0f;
    repaint();
}

void KitBuilderPage::tickRemoval()
{
    if (armedRemovalId.isEmpty())
        return;
    // At exactly 3000 ms the removal is still armed; it lapses on the first tick after that.
    if (nowMs() - armedAtMs > armedLifeMs)
    {
        armedRemovalId = {};
        pillProgress = 0.0f;
        repaint();
        return;
    }
    if (pillProgress < 1.0f)
    {
        // Grows by a fixed amount per call, not by elapsed time: six calls reach 0.96 and the
        // seventh is capped at 1. Only the tile and a 4 px margin are repainted.
        pillProgress = juce::jmin (1.0f, pillProgress + 0.16f);
        if (const auto r = tileBounds (armedRemovalId); ! r.isEmpty())
            repaint (r.expanded (4));
    }
}

void KitBuilderPage::revealSound (const juce::String& id)
{
    int j = 0, k = 0;
    const auto* col = columnOfSound (id, &j, &k);
    if (col == nullptr)
        return;
    revealColumn (j);
    // The list jumps straight to its new scroll, and the old target is erased so that a pending
    // scroll cannot pull it away again. The name field is placed anew because the columns and
    // lists it sits on may have moved.
    listScroll[col->id] = revealListScroll (listScrollOf (col->id), k, (int) col->sounds.size());
    listScrollTarget.erase (col->id);
    placeNameField();
    repaint();
}
} // namespace dusker
