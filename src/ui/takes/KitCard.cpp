// The kit card's fields, geometry, presses, hover hints and picture drops; its painting is in
// KitCardPaint.cpp.
#include "ui/takes/KitCard.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
constexpr int cardWidth = 468;
// Extensions without dots, separated by semicolons, as hasFileExtension expects them.
const char* pictureTypes = "png;jpg;jpeg;gif";

// Rounds the text width up before adding 22 px of padding, so a label is not cut by a fraction:
// 40.2 becomes 41, then 63. Hit areas are built from this, so a change here moves where presses
// land.
int chipTextWidth (const juce::String& text)
{
    return (int) std::ceil (fonts::tracked (12.0f, 700).getStringWidthFloat (text)) + 22;
}

// Judges by extension alone and opens no file. It returns an empty File when nothing matches; the
// drag test and the drop both use it, so they agree on which file counts.
juce::File firstPicture (const juce::StringArray& files)
{
    for (const auto& path : files)
        if (juce::File f (path); f.hasFileExtension (pictureTypes))
            return f;
    return {};
}
} // namespace

// The id is what goes into state.madeFor and to onMadeForToggled; the label is only shown. The
// order here is the order of the chips from left to right and the meaning of a chip index.
const std::array<KitCard::Genre, 4> KitCard::genres { { { "dusker", "BOOM BAP & JAZZ" },
                                                         { "lofi", "LO-FI" },
                                                         { "trap", "TRAP" },
                                                         { "house", "HOUSE" } } };

// Hues closer than 0.0001 count as equal, so float rounding alone does not pass for a new look.
bool sameLook (const CoverLook& a, const CoverLook& b) noexcept
{
    return a.design == b.design && std::abs (a.hue - b.hue) < 1.0e-4f && a.variant == b.variant;
}

KitCard::KitCard()
{
    arrowSide = arrowNone;
    setupField (nameField);
    setupField (artistField);
    nameField.setFont (fonts::display (20.0f));
    artistField.setFont (fonts::untracked (12.0f, 600));
    artistField.setTextToShowWhenEmpty ("Your artist name", juce::Colour (0xffa89670));
}

// Shared by both fields. The editor's own background and outlines are made transparent so that the
// card's painting shows through, and the field is added hidden until open() shows it.
void KitCard::setupField (juce::TextEditor& field)
{
    field.setMultiLine (false);
    for (const auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                           juce::TextEditor::focusedOutlineColourId })
        field.setColour (id, juce::Colours::transparentBlack);
    field.setColour (juce::TextEditor::textColourId, palette::ink);
    field.setColour (juce::CaretComponent::caretColourId, palette::ink);
    field.setColour (juce::TextEditor::highlightColourId, palette::gold.withAlpha (0.4f));
    field.setJustification (juce::Justification::centredLeft);
    field.setIndents (10, 0);
    field.onReturnKey = [this] { dismiss(); };
    // The flag must be set before dismiss(), because dismissed() reads it to decide whether the
    // edits are committed. Return leaves it false and so commits.
    field.onEscapeKey = [this]
    {
        escaped = true;
        dismiss();
    };
    // coverSpec() reads the live text, so each edit needs a repaint to show on the cover.
    field.onTextChange = [this] { repaint(); };
    field.onFocusLost = [this] { repaint(); };
    addChildComponent (field);
}

// Two foot rows need 92 px and a single one 52. With the base of 232 in open() the card is 324,
// 284 or, without a foot, 232 px high.
int KitCard::extraHeight() const
{
    if (! state.showFoot)
        return 0;
    const bool buttons = hasFootButtons();
    if (state.showMadeFor && buttons)
        return 92;
    return state.showMadeFor || buttons ? 52 : 0;
}

// A hint about why the kit cannot be removed counts as a button, since removeArea() keeps a place
// for it to be hovered.
bool KitCard::hasFootButtons() const
{
    return state.folderLabel.isNotEmpty() || state.showExport || state.removable || state.cannotRemoveHint.isNotEmpty();
}

void KitCard::open (juce::Rectangle<int> anchor, const KitCardState& s, bool focusArtist)
{
    // The state has to be in place first, since extraHeight() reads it for the height passed to
    // placeNear.
    state = s;
    escaped = removeArmed = dragOver = false;
    hover = {};
    hoveredChip = -1;
    if (! placeNear (anchor, cardWidth, 232 + extraHeight(), true))
        return;
    Popover::open (slab, arrowSide, arrowPos);
    progress = 1.0f;

    const int w = slab.getWidth();
    nameField.setBounds (slab.getX() + 168, slab.getY() + 62, w - 184, 28);
    artistField.setBounds (slab.getX() + 168, slab.getY() + 118, w - 184, 28);
    // Filling the fields sends no change notification, so opening the card does not look like
    // typing.
    nameField.setText (state.name, juce::dontSendNotification);
    artistField.setText (state.artist, juce::dontSendNotification);
    nameField.setReadOnly (state.nameReadOnly);
    nameField.setCaretVisible (! state.nameReadOnly);
    // A read-only name lets clicks fall through to the card beneath it.
    nameField.setInterceptsMouseClicks (! state.nameReadOnly, ! state.nameReadOnly);
    nameField.setVisible (true);
    artistField.setVisible (state.showArtist);
    artistField.setTextToShowWhenEmpty (state.artistLabel.isNotEmpty() ? "Who made it" : "Your artist name",
                                        juce::Colour (0xffa89670));

    // The artist field wins if it was asked for and is shown, then an editable name, then a shown
    // artist field. With a read-only name and no artist field nothing takes the focus.
    juce::TextEditor* focus = nullptr;
    if (focusArtist && state.showArtist)
        focus = &artistField;
    else if (! state.nameReadOnly)
        focus = &nameField;
    else if (state.showArtist)
        focus = &artistField;
    if (focus != nullptr)
    {
        // Keyboard focus can only be taken by a component that is on screen. The text is selected
        // either way, so the first typed letter replaces it.
        if (focus->isShowing())
            focus->grabKeyboardFocus();
        focus->selectAll();
    }
    repaint();
}

// Commits the edits unless Escape closed the card. A blank name falls back to the one the card was
// opened with, while a blank artist is passed on as blank. The callback comes last, when the
// fields are hidden and the hover and remove states are cleared.
void KitCard::dismissed()
{
    const auto name = nameField.getText().trim();
    const auto artist = artistField.getText().trim();
    nameField.setVisible (false);
    artistField.setVisible (false);
    hover = {};
    hoveredChip = -1;
    removeArmed = false;
    hint ({});
    if (! escaped && onCommit)
        onCommit (name.isNotEmpty() ? name : state.name, artist);
}

// Builds the cover from what is being typed, falling back to the state for a blank field, so the
// cover keeps its title while the name is being retyped.
KitCoverSpec KitCard::coverSpec() const
{
    KitCoverSpec spec;
    const auto typed = nameField.getText().trim();
    spec.title = typed.isNotEmpty() ? typed : state.name;
    const auto artist = artistField.getText().trim();
    const auto by = artist.isNotEmpty() ? artist : state.artist;
    // Without an artist the byline stays empty instead of reading a bare "BY".
    spec.byline = by.isNotEmpty() ? "BY " + by : juce::String();
    spec.kitId = state.kitId;
    spec.partCounts = state.partCounts;
    spec.hue = state.hue;
    spec.roll = state.roll;
    return spec;
}

// An unchanged look returns early, with no repaint and no callback. Otherwise the state is updated
// before onLookChanged runs, so the callback already finds the new look in the card.
void KitCard::setLook (const CoverLook& look)
{
    if (sameLook (look, state.look()))
        return;
    state.design = look.design;
    state.hue = look.hue;
    state.roll = look.variant;
    repaint();
    if (onLookChanged)
        onLookChanged (look);
}

void KitCard::stepDesign (int direction)
{
    const auto list = covers::coverDesignsFor (state.kitId);
    const int size = (int) list.size();
    // An empty list would make the remainders below divide by zero.
    if (size == 0)
        return;
    // A design that is not in the list gives n equal to size, which the remainder below turns into
    // 0, so stepping starts from the first design.
    const auto at = std::find (list.begin(), list.end(), currentDesign());
    const int n = (int) (at - list.begin());
    // Wraps at both ends. With five designs, stepping back from index 0 gives (5 + 0 - 1) % 5 = 4,
    // the last; stepping on from 4 gives 10 % 5 = 0. The second remainder keeps the index from
    // going negative for larger backward steps.
    const int next = list[(size_t) (((size + n % size + direction) % size + size) % size)];
    setLook ({ covers::coverDesignKey (next), state.hue, state.roll });
}

// Changes the hue on the card alone: unlike setLook() it does not call onLookChanged.
void KitCard::previewHue (float hue)
{
    if (std::abs (hue - state.hue) < 1.0e-4f)
        return;
    state.hue = hue;
    repaint();
}

// Chips run from x 90 with 4 px between them, each as wide as its label, in slab coordinates like
// the other foot areas.
std::vector<juce::Rectangle<int>> KitCard::chipAreas() const
{
    std::vector<juce::Rectangle<int>> out;
    int x = 90;
    for (const auto& genre : genres)
    {
        const int w = chipTextWidth (genre.label);
        out.emplace_back (x, 240, w, 26);
        x += w + 4;
    }
    return out;
}

// With no label the rectangle is empty, and an empty rectangle contains no point, so footAt() can
// test it without asking whether the key exists. The export and remove areas follow the same rule.
juce::Rectangle<int> KitCard::folderArea() const
{
    if (state.folderLabel.isEmpty())
        return {};
    return { 16, footRowY(), chipWidth (state.folderLabel, true), 26 };
}

juce::Rectangle<int> KitCard::exportArea() const
{
    if (! state.showExport)
        return {};
    const auto folder = folderArea();
    // Export slides into the folder key's place when there is none. Beside a folder key 100 px
    // wide, which ends at 116, it starts at 124.
    const int x = folder.isEmpty() ? 16 : folder.getRight() + 8;
    const int w = fonts::textWidth (fonts::bold (12.0f), juce::String::fromUTF8 ("EXPORT\xe2\x80\xa6")) + 43;
    return { x, footRowY(), w, 26 };
}

juce::Rectangle<int> KitCard::removeArea() const
{
    if (! state.removable && state.cannotRemoveHint.isEmpty())
        return {};
    // The width is measured for "REMOVE?" whether or not the key is armed, so it stays put under
    // the pointer between the first press and the second.
    const int w = chipTextWidth ("REMOVE?");
    return { slab.getWidth() - w - 16, footRowY(), w, 26 };
}

// Returns 1 for a genre chip, 2 for the folder key, 3 for export, 4 for remove and 0 for none. The
// chip index is set only with 1 and is -1 otherwise; presses and hover both rely on these codes.
int KitCard::footAt (juce::Point<int> p, int& chip) const
{
    chip = -1;
    if (! state.showFoot)
        return 0;
    if (state.showMadeFor)
    {
        const auto chips = chipAreas();
        for (int i = 0; i < (int) chips.size(); ++i)
            if (chips[(size_t) i].contains (p))
            {
                chip = i;
                return 1;
            }
    }
    if (folderArea().contains (p))
        return 2;
    if (exportArea().contains (p))
        return 3;
    if (removeArea().contains (p))
        return 4;
    return 0;
}

// True means the foot has used up the press, even where nothing came of it, and panelMouseDown()
// then stops.
bool KitCard::footMouseDown (juce::Point<int> p)
{
    int chip = -1;
    switch (footAt (p, chip))
    {
        case 1:
        {
            const juce::String id (genres[(size_t) chip].id);
            // A press flips the genre: on is the new state, and madeFor already holds it when the
            // callback runs.
            const bool on = ! state.madeFor.contains (id);
            if (on)
                state.madeFor.add (id);
            else
                state.madeFor.removeString (id);
            repaint();
            if (onMadeForToggled)
                onMadeForToggled (id, on);
            return true;
        }
        case 2:
            if (onRevealFolder)
                onRevealFolder();
            return true;
        case 3:
            // The area is relative to the slab; adding the slab's position and then the card's own
            // turns it into the coordinates of the card's parent.
            if (onExport)
                onExport (exportArea() + slab.getPosition() + getPosition());
            return true;
        case 4:
            // A key that is there only to explain why removal is barred swallows the press.
            if (! state.removable)
                return true;
            // Removing takes two presses. The first only arms the key, and moving off it or
            // leaving the panel disarms it again.
            if (! removeArmed)
            {
                removeArmed = true;
                repaint();
                hint ("PRESS AGAIN TO REMOVE");
                return true;
            }
            // Disarmed before the callback, so a later press has to start from the first step
            // again.
            removeArmed = false;
            if (onRemove)
                onRemove();
            return true;
        default:
            return false;
    }
}

void KitCard::panelMouseDown (const juce::MouseEvent& e)
{
    const auto p = local (e);
    if (footMouseDown (p))
        return;
    // With a locked cover, only the done key still works above the foot.
    if (state.coverLocked)
    {
        if (doneArea().contains (p))
            dismiss();
        return;
    }
    const juce::Rectangle<int> coverSquare (16, 46, 132, 132), removeButton (120, 52, 22, 22);
    // This button lies inside the cover square, 120 to 142 within 16 to 148 across, so it must be
    // tested first; otherwise pressing it would open the image chooser.
    if (state.picture.isValid() && removeButton.contains (p))
    {
        if (onRemoveImage)
            onRemoveImage();
        return;
    }
    if (coverSquare.contains (p) || juce::Rectangle<int> (16, 190, 132, 26).contains (p))
    {
        if (onChooseImage)
            onChooseImage();
        return;
    }
    if (doneArea().contains (p))
    {
        dismiss();
        return;
    }
    if (! designControlsShown())
        return;
    // The two step keys share the edge at x 263 without overlapping, as a rectangle leaves out its
    // right edge. The swatch and the die after them answer only while phoneShown() is false.
    if (juce::Rectangle<int> (244, 156, 19, 22).contains (p))
        stepDesign (-1);
    else if (juce::Rectangle<int> (263, 156, 19, 22).contains (p))
        stepDesign (1);
    else if (! phoneShown() && swatchArea().contains (p))
    {
        // The swatch is moved from slab to parent coordinates in the same way as the export key's
        // area.
        if (onPickColour)
            onPickColour (swatchArea() + slab.getPosition() + getPosition(), currentHue());
    }
    else if (! phoneShown() && juce::Rectangle<int> (334, 156, 22, 22).contains (p))
        setLook ({ state.design, state.hue, state.roll + 1 });
}

// The foot is settled first and the body only when the pointer is off the foot. Repaints and hints
// go out on a change, not on each move.
void KitCard::panelMouseMove (const juce::MouseEvent& e)
{
    const auto p = local (e);
    int chip = -1;
    const int foot = footAt (p, chip);
    // Moving off the remove key cancels a pending first press.
    if (foot != 4 && removeArmed)
    {
        removeArmed = false;
        repaint();
    }
    // Compared with the old hover before it is overwritten below. The chip index is part of it, so
    // going from one chip straight to the next counts as a change.
    const bool footChanged = chip != hoveredChip || hover[folder] != (foot == 2) || hover[exportKey] != (foot == 3)
                             || hover[removeKey] != (foot == 4);
    hoveredChip = chip;
    hover[folder] = foot == 2;
    hover[exportKey] = foot == 3;
    hover[removeKey] = foot == 4;
    if (foot != 0)
    {
        bool bodyWasSet = false;
        // Clears each body flag and notes whether one was set. The exchange has to stand before
        // the || or it would be skipped after the first hit and leave later flags lit. The loop
        // relies on removePicture to die being consecutive indices.
        for (int i = removePicture; i <= die; ++i)
            bodyWasSet = std::exchange (hover[(size_t) i], false) || bodyWasSet;
        if (bodyWasSet || footChanged)
            repaint();
        if (! footChanged)
            return;
        if (foot == 1)
        {
            // The hint tells what a press would do, so a genre already chosen reads "NOT FOR".
            const juce::String label (genres[(size_t) chip].label);
            hint ((state.madeFor.contains (genres[(size_t) chip].id) ? "NOT FOR " : "MAKE IT FOR ") + label);
        }
        else if (foot == 2)
            hint (state.folderLabel.startsWith ("FIND") ? "POINT TO ITS FOLDER" : "SEE ITS FILES");
        else if (foot == 3)
            hint ("SAVE THE KIT OUT");
        else if (state.removable)
            hint (removeArmed ? "PRESS AGAIN TO REMOVE" : state.removeHint);
        else
            hint (state.cannotRemoveHint);
        return;
    }
    // The pointer has just left the foot, so its hint is cleared here; the body may send one of
    // its own below.
    if (footChanged)
    {
        repaint();
        hint ({});
    }

    // Starts all false, so design controls that are not shown cannot stay lit.
    std::array<bool, hoverCount> body {};
    const bool picture = state.picture.isValid();
    const juce::Rectangle<int> removeButton (120, 52, 22, 22);
    // The button and the cover overlap, so the cover's test leaves the button out and at most one
    // of them lights up.
    const bool onRemoveButton = picture && ! state.coverLocked && removeButton.contains (p);
    body[removePicture] = onRemoveButton;
    body[cover] = (picture || ! state.coverLocked) && ! onRemoveButton && juce::Rectangle<int> (16, 46, 132, 132).contains (p);
    body[changeImage] = ! state.coverLocked && juce::Rectangle<int> (16, 190, 132, 26).contains (p);
    body[done] = doneArea().contains (p);
    if (designControlsShown())
    {
        body[previousDesign] = juce::Rectangle<int> (244, 156, 19, 22).contains (p);
        body[nextDesign] = juce::Rectangle<int> (263, 156, 19, 22).contains (p);
        body[swatch] = ! phoneShown() && swatchArea().contains (p);
        body[die] = ! phoneShown() && juce::Rectangle<int> (334, 156, 22, 22).contains (p);
    }
    bool changed = false;
    for (int i = removePicture; i <= die; ++i)
        changed = changed || body[(size_t) i] != hover[(size_t) i];
    if (! changed)
        return;
    for (int i = removePicture; i <= die; ++i)
        hover[(size_t) i] = body[(size_t) i];
    repaint();
    // Only the four design controls have hints; reaching another body part, or empty space, clears
    // the last one.
    if (hover[previousDesign])
        hint ("THE DESIGN BEFORE");
    else if (hover[nextDesign])
        hint ("THE NEXT DESIGN");
    else if (hover[swatch])
        hint ("PICK ITS COLOUR");
    else if (hover[die])
        hint ("DEAL ITS SHAPES AGAIN");
    else
        hint ({});
}

void KitCard::panelMouseExit()
{
    // With nothing lit and nothing armed there is nothing to undo, so the exit sends neither a
    // repaint nor an empty hint.
    const bool any = std::find (hover.begin(), hover.end(), true) != hover.end() || removeArmed || hoveredChip >= 0;
    if (! any)
        return;
    hover = {};
    removeArmed = false;
    hoveredChip = -1;
    repaint();
    hint ({});
}

// A hidden card, a locked cover or a drag without a picture is turned down. One picture among
// other files is enough.
bool KitCard::isInterestedInFileDrag (const juce::StringArray& files)
{
    return isVisible() && ! state.coverLocked && firstPicture (files) != juce::File();
}

void KitCard::fileDragEnter (const juce::StringArray& files, int, int)
{
    dragOver = isInterestedInFileDrag (files);
    repaint();
}

void KitCard::fileDragExit (const juce::StringArray&)
{
    dragOver = false;
    repaint();
}

// Takes the first picture and ignores the rest of the drop: from notes.txt, a.png and b.jpg only
// a.png is passed on. The drag highlight goes out even when no file fits.
void KitCard::filesDropped (const juce::StringArray& files, int, int)
{
    dragOver = false;
    repaint();
    const auto picture = firstPicture (files);
    if (picture != juce::File() && onImageDropped)
        onImageDropped (picture);
}
} // namespace dusker
