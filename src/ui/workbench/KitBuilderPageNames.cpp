// The workbench's inline name field: renaming a sound or a column and naming a new sound, with
// the live hint of the name the project would really give and the grey completion.
#include "ui/workbench/KitBuilderPage.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
using namespace workbench;

namespace
{
const juce::Colour fieldInk { 0xff191309 };
const juce::Colour fieldPaper { 0xfffbf6ea };
// The middle dot is not ASCII, so its UTF-8 bytes go through CharPointer_UTF8 instead of the plain
// literal constructor.
juce::String dot() { return juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")); }
} // namespace

// Called before another edit opens, so typed text is kept rather than lost. A new sound with
// nothing typed is dropped: the suggestion is taken only on Enter. Neither path reports the end of
// naming.
void KitBuilderPage::endOpenEdit()
{
    if (editMode == editNew)
        commitNewSound (false, false);
    else
        commitEdit (false);
}

// Sets the shared field up for one edit. Mode and target come first and the field is made visible
// before placeNameField, which picks the position from them and does nothing for a hidden field.
void KitBuilderPage::showField (int mode, const juce::String& target, const juce::String& text, bool boxed, juce::Font font)
{
    editMode = mode;
    editTargetId = target;
    // The grey suggestion comes from paintOverChildren, so the editor's own placeholder stays
    // empty.
    nameField.setTextToShowWhenEmpty ({}, fieldInk);
    const auto frame = boxed ? fieldInk : juce::Colours::transparentBlack;
    nameField.setColour (juce::TextEditor::outlineColourId, frame);
    nameField.setColour (juce::TextEditor::focusedOutlineColourId, frame);
    nameField.setColour (juce::TextEditor::backgroundColourId, boxed ? fieldPaper : juce::Colours::transparentBlack);
    nameField.setFont (font);
    // setFont covers only text added later; this changes what is already in the field.
    nameField.applyFontToAllText (font);
    // No change message is sent, so filling the field does not run updateNameHint.
    nameField.setText (text, false);
    nameField.setVisible (true);
    placeNameField();
    // JUCE expects a component to be on screen before it takes the keyboard focus.
    if (isShowing())
        nameField.grabKeyboardFocus();
    repaint();
}

void KitBuilderPage::startRenameSound (const juce::String& soundId)
{
    endOpenEdit();
    revealSound (soundId);
    // Looked up after endOpenEdit, whose callbacks may change the project and with it the sound.
    const auto* sound = service != nullptr ? service->getProject().findSound (soundId) : nullptr;
    if (sound == nullptr || tileBounds (soundId).isEmpty())
        return;
    showField (editSound, soundId, sound->name, true, fonts::untracked (12.0f, 700));
    nameField.selectAll();
}

// Opens the naming slot at the top of a column. Asking again for the column already being named
// just returns the focus, so typed text survives; an unknown column id opens nothing.
void KitBuilderPage::startNewSound (const juce::String& columnId)
{
    if (nameField.isVisible() && editMode == editNew && editTargetId == columnId)
    {
        nameField.grabKeyboardFocus();
        return;
    }
    endOpenEdit();
    int index = -1;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].id == columnId)
            index = (int) i;
    if (index < 0)
        return;
    // The slot scrolls with the list, so the list goes back to its top before the field is placed
    // there.
    setListScroll (index, 0);
    revealColumn (index);
    suggestedName = service != nullptr ? service->getProject().newSoundName (columnId) : juce::String ("Sound 01");
    showField (editNew, columnId, {}, false, fonts::untracked (12.0f, 700));
    say ("ENTER MAKES " + suggestedName.toUpperCase() + dot() + "TAB EDITS IT");
}

void KitBuilderPage::startRenameColumn (const juce::String& columnId)
{
    // Closing the old edit may change the columns, so the index is searched for afterwards.
    endOpenEdit();
    int index = -1;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].id == columnId && ! columns[i].isRecordings)
            index = (int) i;
    if (index < 0)
        return;
    revealColumn (index);
    showField (editColumn, columnId, columns[(size_t) index].name, true, fonts::bold (12.0f));
    nameField.selectAll();
}

// Puts the visible field over the thing it names, following the current scroll. If the tile or
// column is gone the field keeps its last bounds.
void KitBuilderPage::placeNameField()
{
    if (! nameField.isVisible())
        return;
    if (editMode == editSound)
    {
        if (const auto r = tileBounds (editTargetId); ! r.isEmpty())
            nameField.setBounds (r.getX() + 10, r.getY() + 5, r.getWidth() - 16, 20);
        return;
    }
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].id == editTargetId)
        {
            const auto r = columnBounds ((int) i);
            // A column name covers the head; a new sound's field lies in the slot. For a column at
            // x 400, 100 wide, with its list scrolled by 10, the new field starts at x 405, y 66
            // and is 63 wide, which leaves room for the tick.
            if (editMode == editColumn)
                nameField.setBounds (r.getX(), 51, r.getWidth(), 22);
            else
                nameField.setBounds (juce::jmin (r.getRight() - 30, r.getX() + 3) + 2,
                                     76 - (int) std::round (listScrollOf (editTargetId)), juce::jmax (r.getWidth() - 37, 0), 30);
            return;
        }
}

// Closes a rename and reports the trimmed name. Empty text keeps the old name, yet the end of the
// edit is still announced when asked for.
void KitBuilderPage::commitEdit (bool notifyEnd)
{
    if (editMode == editNone && ! nameField.isVisible())
        return;
    const int mode = editMode;
    const auto target = editTargetId;
    const auto text = nameField.getText().trim();
    // Mode, target and visibility are reset before the callbacks, so a nested call from one of
    // them finds nothing open and returns at once.
    editMode = editNone;
    editTargetId = {};
    nameField.setVisible (false);
    say ({});
    if (text.isNotEmpty())
    {
        if (mode == editSound && onRenameSound)
            onRenameSound (target, text);
        else if (mode == editColumn && onRenameColumn)
            onRenameColumn (target, text.toUpperCase());
    }
    repaint();
    if (notifyEnd && onNameEditEnded)
        onNameEditEnded();
}

void KitBuilderPage::cancelEdit (bool notifyEnd)
{
    if (editMode == editNone && ! nameField.isVisible())
        return;
    editMode = editNone;
    editTargetId = {};
    nameField.setVisible (false);
    say ({});
    repaint();
    if (notifyEnd && onNameEditEnded)
        onNameEditEnded();
}

// Creates the sound being named. Typed text wins; with none, useSuggestion decides between the
// suggested name and a cancel. Other edit modes are left untouched.
void KitBuilderPage::commitNewSound (bool notifyEnd, bool useSuggestion)
{
    if (editMode != editNew || ! nameField.isVisible())
        return;
    auto text = nameField.getText().trim();
    if (text.isEmpty())
    {
        if (! useSuggestion)
        {
            cancelEdit (notifyEnd);
            return;
        }
        text = suggestedName;
        // Nothing to fall back on: the field stays open and the user is asked for a name.
        if (text.isEmpty())
        {
            say ("TYPE A NAME FIRST");
            return;
        }
    }
    const auto column = editTargetId;
    editMode = editNone;
    editTargetId = {};
    nameField.setVisible (false);
    say ({});
    repaint();
    // The sound is created before the end of the edit is announced, so a listener to the latter
    // can already find it handled.
    if (onCreateSound)
        onCreateSound (column, text);
    if (notifyEnd && onNameEditEnded)
        onNameEditEnded();
}

// Asks the project which name it would give for the present text, without changing anything. A
// rename passes the edited item's id along; a new sound has none yet and passes an empty one.
juce::String KitBuilderPage::resolvedName() const
{
    if (! nameField.isVisible() || service == nullptr)
        return {};
    const auto& project = service->getProject();
    const auto text = nameField.getText().trim();
    switch (editMode)
    {
        case editSound: return text.isEmpty() ? juce::String() : project.uniqueName (text, editTargetId);
        case editColumn: return project.uniqueCategoryName (text.toUpperCase(), editTargetId);
        case editNew: return text.isEmpty() ? suggestedName : project.uniqueName (text, {});
        default: return {};
    }
}

void KitBuilderPage::updateNameHint()
{
    if (editMode == editNone)
        return;
    auto typed = nameField.getText().trim();
    // Column names are committed in capitals, so the comparison with the resolved name has to use
    // capitals too.
    if (editMode == editColumn)
        typed = typed.toUpperCase();
    juce::String hint;
    if (typed.isEmpty())
        hint = editMode == editNew ? "ENTER MAKES " + suggestedName.toUpperCase() + dot() + "TAB EDITS IT" : juce::String();
    else if (const auto resolved = resolvedName(); resolved != typed)
        hint = "TAKEN" + dot() + "ENTER MAKES " + resolved.toUpperCase();
    say (hint);
    // The margin takes in the tick beside the field, which the page paints and which depends on
    // the text.
    repaint (nameField.getBounds().expanded (32, 6));
}

void KitBuilderPage::textEditorTextChanged (juce::TextEditor&)
{
    updateNameHint();
}

void KitBuilderPage::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Enter is the one path here that accepts the suggested name for an empty field.
    if (editMode == editNew)
        commitNewSound (true, true);
    else
        commitEdit (true);
}

void KitBuilderPage::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    cancelEdit (true);
}

// Draws the grey text on top of the field, since the field is a child and would cover anything
// drawn in paint. It shows the whole suggestion for an empty new sound, otherwise the part the
// project would add after the typed name.
void KitBuilderPage::paintOverChildren (juce::Graphics& g)
{
    if (! nameField.isVisible())
        return;
    const auto font = nameField.getFont();
    g.setFont (font);
    g.setColour (fieldInk.withAlpha (0.4f));
    const auto b = nameField.getBounds();
    const auto text = nameField.getText();
    if (editMode == editNew && text.isEmpty())
    {
        const int x = b.getX() + nameField.getLeftIndent() + 1;
        g.drawText (suggestedName, x, b.getY(), b.getRight() - x, b.getHeight(), juce::Justification::centredLeft, true);
        return;
    }
    const auto typed = text.trim();
    const auto resolved = resolvedName();
    // A completion makes sense only when the resolved name continues the typed one.
    if (typed.isEmpty() || resolved == typed || ! resolved.startsWith (typed))
        return;
    // "Kick" resolved to "Kick 2" leaves " 2". If the user has already typed the space, it is
    // dropped here, because the width below is measured with it.
    auto rest = resolved.substring (typed.length());
    if (text.endsWithChar (' '))
        rest = rest.trimStart();
    juce::GlyphArrangement typedWidth, restWidth;
    typedWidth.addLineOfText (font, text, 0.0f, 0.0f);
    restWidth.addLineOfText (font, rest, 0.0f, 0.0f);
    // Measured on the untrimmed text with white space included, so the rest starts where the caret
    // would stand after a trailing space.
    const int x = b.getX() + nameField.getLeftIndent() + (int) std::ceil (typedWidth.getBoundingBox (0, -1, true).getWidth()) + 1;
    const int w = (int) std::ceil (restWidth.getBoundingBox (0, -1, true).getWidth()) + 2;
    // A rest that does not fit is left out whole rather than cut.
    if (x + w <= b.getRight())
        g.drawText (rest, x, b.getY(), w, b.getHeight(), juce::Justification::centredLeft, false);
}
} // namespace dusker
