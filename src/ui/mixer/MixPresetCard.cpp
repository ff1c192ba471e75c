/*
 * Lays out and runs a pop-up card of preset tiles, with a strip below them for naming and
 * colouring a preset. The component covers its whole parent, so a press outside the panel reaches
 * it and closes it. editMode steers everything: 0 is browsing, 1 saving a new preset, 2 renaming
 * the one with editId. Rectangles are worked out afresh from the anchor, editMode, firstRow and
 * the preset list, so after a change to any of these firstRow must be clamped again. Choices leave
 * through the callbacks; the card itself stores no preset.
 */
#include "ui/mixer/MixPresetCard.h"
#include "mix/MixCharacters.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
constexpr int panelWidth = 340, tileSide = 56, bottomMargin = 12;

int cardKeyWidth (const juce::String& label)
{
    return (int) std::ceil ((float) fonts::textWidth (fonts::bold (12.0f), label) + 26.0f);
}
} // namespace

MixPresetCard::MixPresetCard()
{
    setVisible (false);
    setWantsKeyboardFocus (true);
    nameField.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    nameField.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    nameField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    nameField.setColour (juce::TextEditor::textColourId, palette::ink);
    nameField.setColour (juce::TextEditor::highlightColourId, palette::gold.withAlpha (0.4f));
    nameField.setColour (juce::TextEditor::highlightedTextColourId, palette::ink);
    nameField.setColour (juce::CaretComponent::caretColourId, palette::ink);
    nameField.setJustification (juce::Justification::centredLeft);
    nameField.setIndents (10, 0);
    nameField.setSelectAllWhenFocused (true);
    nameField.setInputRestrictions (24);
    nameField.setFont (fonts::display (21.0f));
    nameField.onReturnKey = [this] { commitName(); };
    nameField.onEscapeKey = [this] { leaveEditing(); };
    nameField.onTextChange = [this] { repaint(); };
    addChildComponent (nameField);
}

// May be called again while the card is open, even during editing, to give it a new list. The list
// and bounds are set before firstRow is clamped, because the row counts depend on both.
void MixPresetCard::showAt (juce::Rectangle<int> anchorArea, int character, const juce::String& userId,
                            std::vector<Entry> list, bool save)
{
    presets = std::move (list);
    anchor = anchorArea;
    characterOn = character;
    userIdOn = userId;
    canSave = save;
    hover = -1;
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
    firstRow = juce::jlimit (0, rowCount() - shownRows(), firstRow);
    if (editMode != 0)
        placeField();
    setVisible (true);
    toFront (false);
    // Focus lets keyPressed receive Escape. During editing it is left alone so that typing in the
    // name field is not interrupted.
    if (editMode == 0 && isShowing())
        grabKeyboardFocus();
    repaint();
}

// editMode, and editId for a rename, must be set before this call, since they decide which tile is
// scrolled into view and where the strip lies. A new preset scrolls to the save tile, and so does
// an editId that is not in the list, because the search then ends at presets.size().
void MixPresetCard::startEditing (const juce::String& initialText)
{
    nameField.setText (initialText, false);
    scrollTo (editMode == 2 ? userSlot + (int) std::distance (presets.begin(), std::find_if (presets.begin(), presets.end(),
                                                                                              [this] (const Entry& e)
                                                                                              { return e.id == editId; }))
                            : userSlot + (int) presets.size());
    placeField();
    nameField.setVisible (true);
    hover = -1;
    stopTimer();
    if (nameField.isShowing())
        nameField.grabKeyboardFocus();
    nameField.selectAll();
    repaint();
}

// editMode is cleared first because both row counts read it: without the strip more rows may fit,
// which lowers the largest valid firstRow.
void MixPresetCard::leaveEditing()
{
    editMode = 0;
    nameField.setVisible (false);
    firstRow = juce::jlimit (0, rowCount() - shownRows(), firstRow);
    repaint();
}

// Returns early on a hidden card, so onDismissed is not called a second time for the same closing.
void MixPresetCard::dismiss()
{
    if (! isVisible())
        return;
    leaveEditing();
    setVisible (false);
    stopTimer();
    if (onDismissed)
        onDismissed();
}

int MixPresetCard::rowCount() const
{
    const int extraTile = editMode == 2 ? 0 : 1;
    // Rounds up to whole rows of five: 2 presets and the save tile give 16 / 5 = 3 rows, and the
    // fourth row comes with 6 presets, 20 / 5. A rename leaves the save tile out of the count.
    return std::max (1, ((int) presets.size() + extraTile + 13) / 5);
}

int MixPresetCard::rowsBelowHeader() const
{
    return editMode != 0 ? 142 : 16;
}

// The rows that fit between the anchor and the window's bottom; the rest scroll.
int MixPresetCard::shownRows() const
{
    const int rows = rowCount();
    if (getHeight() <= 0)
        return rows;
    const int room = getHeight() - bottomMargin - (anchor.getBottom() + 6) - header + 8 - rowsBelowHeader();
    // At least one row is shown even when there is no room for it. The result never exceeds
    // rowCount(), so the upper limit for firstRow is never negative.
    return juce::jlimit (1, rows, room / tilePitch);
}

juce::Rectangle<int> MixPresetCard::panelBounds() const
{
    return { juce::jlimit (24, 736, anchor.getX()), anchor.getBottom() + 6, panelWidth,
             shownRows() * tilePitch + 28 + rowsBelowHeader() };
}

// Slot numbers have a gap between the built-in tiles and userSlot; positions close it, so the
// first user preset directly follows the last built-in.
int MixPresetCard::positionOf (int slot) const
{
    return slot < builtIns ? slot : builtIns + (slot - userSlot);
}

juce::Rectangle<int> MixPresetCard::tileRect (int slot) const
{
    const auto p = panelBounds();
    const int position = positionOf (slot), row = position / 5 - firstRow;
    // A row scrolled out of view gives an empty rectangle, which contains no point, so tileAt
    // cannot hit a hidden tile.
    if (row < 0 || row >= shownRows())
        return {};
    return { p.getX() + 14 + (position % 5) * tilePitch, p.getY() + header + row * tilePitch, tileSide, tileSide };
}

juce::Rectangle<int> MixPresetCard::noPresetRect() const
{
    const auto p = panelBounds();
    const int w = fonts::textWidth (fonts::bold (12.0f), "NO PRESET") + 18;
    return { p.getRight() - w - 14, p.getY() + 10, w, 21 };
}

int MixPresetCard::stripTop() const
{
    return panelBounds().getY() + header + shownRows() * tilePitch + 4;
}

juce::Rectangle<int> MixPresetCard::buttonRects() const
{
    const auto p = panelBounds();
    const int w = cardKeyWidth (editMode == 2 ? "DONE" : "SAVE");
    return { p.getRight() - 14 - w, p.getBottom() - 42, w, 28 };
}

juce::Rectangle<int> MixPresetCard::cancelRect() const
{
    const auto done = buttonRects();
    const int w = cardKeyWidth ("CANCEL");
    return { done.getX() - 8 - w, done.getY(), w, 28 };
}

juce::Rectangle<int> MixPresetCard::updateKeyBounds() const
{
    if (editMode != 1 || updateName.isEmpty())
        return {};
    const auto p = panelBounds();
    const int x = p.getX() + 14, limit = cancelRect().getX() - 8;
    // A long preset name is cut so that the key ends 8 pixels before CANCEL; with no room left the
    // width is 0 and the key cannot be hit.
    return { x, buttonRects().getY(), juce::jmax (0, juce::jmin (cardKeyWidth ("UPDATE " + updateName), limit - x)), 28 };
}

juce::Rectangle<int> MixPresetCard::swatchHitBox (int swatch) const
{
    const auto p = panelBounds();
    // Multiplying before dividing keeps the rounding from adding up: with a 340 pixel panel the
    // steps are 0, 41, 83 and so on to 292 for swatch 7.
    return { p.getX() + 14 + swatch * (p.getWidth() - 48) / 7 - 4, stripTop() + 46, 28, 28 };
}

void MixPresetCard::placeField()
{
    const auto p = panelBounds();
    nameField.setBounds (p.getX() + 14, stripTop() + 6, p.getWidth() - 28, 32);
}

void MixPresetCard::scrollTo (int slot)
{
    const int row = positionOf (slot) / 5, shown = shownRows();
    if (row < firstRow)
        firstRow = row;
    else if (row >= firstRow + shown)
        firstRow = row - shown + 1;
    // Editing may need fewer rows than browsing, so the result is clamped to the current count.
    firstRow = juce::jlimit (0, rowCount() - shown, firstRow);
}

int MixPresetCard::tileAt (juce::Point<int> point) const
{
    if (noPresetRect().contains (point))
        return noPresetSlot;
    for (int s = 0; s < builtIns; ++s)
        if (tileRect (s).contains (point))
            return s;
    // Runs one past the last preset to include the save tile.
    for (int i = 0; i <= (int) presets.size(); ++i)
        if (tileRect (userSlot + i).contains (point))
            return userSlot + i;
    return -1;
}

void MixPresetCard::hint (const juce::String& text)
{
    if (onHover)
        onHover (text);
}

void MixPresetCard::setHover (int slot)
{
    if (slot == hover)
        return;
    hover = slot;
    phase = 0.12f;
    // The save tile's slot is one past the last preset, so it moves as presets come and go. It has
    // to be tested before the general userSlot case below, which would otherwise read beyond the
    // end of the list.
    const int saveSlot = userSlot + (int) presets.size();
    setMouseCursor (slot < 0 || (slot == saveSlot && ! canSave) ? juce::MouseCursor::NormalCursor
                                                                : juce::MouseCursor::PointingHandCursor);
    // Only built-in and user presets animate; for other slots the timer stops.
    const bool animated = (slot >= 0 && slot < builtIns) || (slot >= userSlot && slot < saveSlot);
    if (slot < 0)
        hint ({});
    else if (slot == noPresetSlot)
        hint (characterOn < 0 && userIdOn.isEmpty() ? "NO PRESET IS ON" : "TAKE THE PRESET OFF");
    else if (slot == saveSlot)
        hint (canSave ? "SAVE THIS MIX AS A PRESET" : "NOTHING NEW TO SAVE");
    else if (slot >= userSlot)
        hint ("PUT ON " + presets[(size_t) (slot - userSlot)].name.toUpperCase());
    else
        hint ("PUT ON " + mixCharacterLabel ((MixCharacter) slot));
    if (animated)
        startTimerHz (30);
    else
        stopTimer();
    repaint();
}

void MixPresetCard::setStripHover (juce::Point<int> point)
{
    int swatch = -1;
    for (int i = 0; i < 8; ++i)
        if (swatchHitBox (i).contains (point))
            swatch = i;
    // Keys are numbered 1 for SAVE or DONE, 2 for CANCEL and 3 for UPDATE, with 0 for none.
    const int key = buttonRects().contains (point) ? 1 : cancelRect().contains (point) ? 2 : updateKeyBounds().contains (point) ? 3 : 0;
    if (swatch == hoverSwatch && key == hoverKey)
        return;
    hoverSwatch = swatch;
    hoverKey = key;
    setMouseCursor (swatch >= 0 || key != 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    if (key == 1)
        hint (editMode == 2 ? "KEEP THE NEW NAME" : "SAVE AS A NEW PRESET");
    else if (key == 3)
        hint ("PUT THE CHANGES INTO IT");
    else if (key == 2)
        hint ("DON'T SAVE");
    else
        hint (swatch >= 0 ? "ITS COLOUR" : "");
    repaint();
}

void MixPresetCard::timerCallback()
{
    // At 30 ticks a second, steps of 1/48 bring the phase round in 1.6 seconds. Only the hovered
    // tile and a 6 pixel margin are repainted.
    phase = std::fmod (phase + 1.0f / 48.0f, 1.0f);
    if (hover >= 0)
        repaint (tileRect (hover).expanded (6));
}

void MixPresetCard::commitName()
{
    const auto name = nameField.getText().trim();
    // A blank name keeps the editor open and returns the focus to it.
    if (name.isEmpty())
    {
        nameField.grabKeyboardFocus();
        return;
    }
    // Copied before leaveEditing(), which sets editMode to 0; read afterwards, neither callback
    // would run.
    const int mode = editMode, colour = colourIndex;
    const auto id = editId;
    leaveEditing();
    if (mode == 1 && onSaveAs)
        onSaveAs (name, colour);
    else if (mode == 2 && onRename)
        onRename (id, name, colour);
}

void MixPresetCard::mouseDown (const juce::MouseEvent& e)
{
    const auto point = e.getPosition();
    if (! panelBounds().contains (point))
    {
        dismiss();
        return;
    }
    // While editing, presses go to the strip alone and the tiles do not respond.
    if (editMode != 0)
    {
        for (int i = 0; i < 8; ++i)
            if (swatchHitBox (i).contains (point))
            {
                colourIndex = i;
                repaint();
                return;
            }
        if (buttonRects().contains (point))
            commitName();
        else if (cancelRect().contains (point))
            leaveEditing();
        else if (updateKeyBounds().contains (point))
        {
            leaveEditing();
            if (onUpdate)
                onUpdate();
        }
        return;
    }
    const int slot = tileAt (point);
    const int saveSlot = userSlot + (int) presets.size();
    if (slot == noPresetSlot)
    {
        if (onNoPreset)
            onNoPreset();
    }
    else if (slot >= 0 && slot < builtIns)
    {
        if (onPutOnCharacter)
            onPutOnCharacter (slot);
    }
    else if (slot == saveSlot)
    {
        if (canSave && onSaveNew)
            onSaveNew();
    }
    else if (slot >= userSlot)
    {
        const auto& entry = presets[(size_t) (slot - userSlot)];
        // A popup-menu press on a user preset asks for its menu, passing the tile's rectangle,
        // instead of putting the preset on. Built-in tiles make no such distinction.
        if (e.mods.isPopupMenu())
        {
            if (onPresetMenu)
                onPresetMenu (entry.id, tileRect (slot));
        }
        else if (onPutOnPreset)
            onPutOnPreset (entry.id);
    }
}

void MixPresetCard::mouseMove (const juce::MouseEvent& e)
{
    if (editMode != 0)
        setStripHover (e.getPosition());
    else
        setHover (tileAt (e.getPosition()));
}

void MixPresetCard::mouseExit (const juce::MouseEvent&)
{
    setHover (-1);
    hoverKey = 0;
    hoverSwatch = -1;
    repaint();
}

void MixPresetCard::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (editMode != 0 || rowCount() <= shownRows())
        return;
    wheelRows -= wheel.deltaY * 4.0f;
    // Small movements add up until they make a whole row: three events of deltaY 0.1 bring
    // wheelRows to -1.2, which scrolls one row up and keeps -0.2. Whole rows are taken off even at
    // either end of the list, so no backlog has to be undone when the direction turns.
    const int step = (int) wheelRows;
    if (step == 0)
        return;
    wheelRows -= (float) step;
    firstRow = juce::jlimit (0, rowCount() - shownRows(), firstRow + step);
    hover = -2; // forces the hover under the pointer to be told afresh
    setHover (tileAt (e.getPosition()));
    repaint();
}

bool MixPresetCard::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    // The first Escape ends editing and a second closes the card. Other keys return false so that
    // they can be handled elsewhere.
    if (editMode != 0)
        leaveEditing();
    else if (isVisible())
    {
        setVisible (false);
        stopTimer();
        if (onDismissed)
            onDismissed();
    }
    return true;
}
} // namespace dusker
