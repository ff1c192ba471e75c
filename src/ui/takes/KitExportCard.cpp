// The kit export card: its states, keys, hints, the drag of the finished file and its painting.
#include "ui/takes/KitExportCard.h"
#include "core/platform/DesktopLaunch.h"
#include "ui/takes/TakesPaint.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
// Built through fromUTF8 because juce::String's plain char constructor expects ASCII only.
const juce::String ellipsis = juce::String::fromUTF8 ("\xe2\x80\xa6");

void rowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.setColour (palette::ink);
    g.setFont (fonts::tracked (12.0f, 700));
    g.drawText (text, area, juce::Justification::centredLeft, true);
}
} // namespace

KitExportCard::KitExportCard()
{
    setName ("Export kit");
    arrowSide = arrowNone;
    // The false tells JUCE that the target may not move the file, so a drop copies it and the kit
    // file stays where it is. Being a replaceable function, it can be swapped without touching the
    // drag logic.
    startFileDrag = [] (const juce::File& file)
    { return juce::DragAndDropContainer::performExternalDragDropOfFiles ({ file.getFullPathName() }, false); };
}

void KitExportCard::open (juce::Rectangle<int> anchor, const KitExportState& s)
{
    // Each opening starts over in the making state and forgets the last error and saved file,
    // since the keys, hints and status line are all derived from these. This reset happens even
    // when placeNear then finds no place and the card is not opened.
    state = s;
    buildState = making;
    errorText.clear();
    savedFile = juce::File();
    pointer = { -1, -1 };
    dragArmed = dragging = false;
    if (! placeNear (anchor, 380, 318, true))
        return;
    Popover::open (slab, arrowSide, arrowPos);
    // Full progress at once, so the card appears without the entry animation.
    progress = 1.0f;
}

// The key is as wide as its current label, so it changes width once savedFile is set, and
// dragKitBounds moves with it. Painting, presses and hints all ask here, which keeps the visible
// key and the pressed key the same.
juce::Rectangle<int> KitExportCard::fileButtonBounds() const
{
    const bool saved = savedFile != juce::File();
    const int w = chipWidth (saved ? platform::revealItemText().toUpperCase() : "SAVE" + ellipsis, saved) + 8;
    return { 16, slab.getHeight() - 48, w, 32 };
}

// Takes the room left after an 8 px gap, up to the 16 px right margin. On a 380 px slab with a 100
// px file key, it starts at 124 and is 240 wide. The lower bound of 0 stops a long file label from
// giving a negative width.
juce::Rectangle<int> KitExportCard::dragKitBounds() const
{
    const auto file = fileButtonBounds();
    const int x = file.getRight() + 8;
    return { x, file.getY(), juce::jmax (0, slab.getWidth() - 16 - x), 32 };
}

// Four categories are listed in full; with more, the fourth line becomes a remainder. Six rows
// give three labels and "AND 3 MORE". paintContents works out the same split on its own, so a
// change to the limit belongs in both.
juce::StringArray KitExportCard::listedRows() const
{
    juce::StringArray out;
    const int n = (int) state.rows.size();
    const int listed = n > 4 ? 3 : n;
    for (int i = 0; i < listed; ++i)
        out.add (state.rows[(size_t) i].label.toUpperCase());
    if (n > 4)
        out.add ("AND " + juce::String (n - 3) + " MORE");
    return out;
}

// A saved file outranks the build state. Only the folder's own name is shown, not its path, with
// the desktop as a special case. The unsaved wording is also put together in paintStatus, which
// draws it in two fonts, so the two need to stay in step.
juce::String KitExportCard::statusText() const
{
    if (savedFile != juce::File())
    {
        const auto folder = savedFile.getParentDirectory();
        if (folder == juce::File::getSpecialLocation (juce::File::userDesktopDirectory))
            return "SAVED TO YOUR DESKTOP";
        return "SAVED TO " + folder.getFileName().toUpperCase();
    }
    return state.fileName + fonts::captionSeparator() + juce::String (state.soundCount)
           + (state.soundCount == 1 ? " SOUND" : " SOUNDS");
}

// Expects a point relative to the slab, as local gives. Over neither key it returns an empty
// string, which panelMouseMove passes on and so clears the hint.
juce::String KitExportCard::hintAt (juce::Point<int> p) const
{
    if (fileButtonBounds().contains (p))
    {
        if (savedFile != juce::File())
            return "WHERE IT WENT";
        return buildState == ready ? "SAVE THE KIT" : "STILL MAKING IT";
    }
    if (dragKitBounds().contains (p))
    {
        if (buildState == failed)
            return errorText.isNotEmpty() ? errorText : "IT DID NOT MAKE IT" + fonts::captionSeparator() + "TRY AGAIN";
        return buildState == ready ? "DRAG IT INTO A CHAT OR A FOLDER" : "STILL MAKING IT";
    }
    return {};
}

// A press acts at once on close, save, reveal and retry, but on a ready kit it only arms the drag.
// panelMouseDrag starts the drag after enough movement, and panelMouseUp clears the flags.
void KitExportCard::panelMouseDown (const juce::MouseEvent& e)
{
    const auto p = local (e);
    dragArmed = dragging = false;
    pressAt = p;
    if (closeBounds().contains (p))
        dismiss();
    else if (fileButtonBounds().contains (p))
    {
        // While savedFile is set this key reveals the file rather than saving again; open clears
        // it.
        if (savedFile != juce::File())
        {
            if (onRevealSaved)
                onRevealSaved();
        }
        else if (buildState == ready && onSave)
            onSave();
    }
    else if (dragKitBounds().contains (p))
    {
        if (buildState == failed)
        {
            if (onRetry)
                onRetry();
        }
        else if (buildState == ready)
            dragArmed = true;
    }
}

void KitExportCard::panelMouseDrag (const juce::MouseEvent& e)
{
    // The pointer must travel more than 5 px from the press, so a slightly shaky click does not
    // become a drag. Once dragging is set, further moves do not start a second one.
    if (! dragArmed || dragging || local (e).getDistanceFrom (pressAt) <= 5)
        return;
    // The file is asked for and checked on disk at the moment of dragging, because the ready state
    // alone does not prove it is still there. When it is missing, dragging stays false, so the
    // next move tries again.
    const auto file = kitFile ? kitFile() : juce::File();
    if (! file.existsAsFile())
    {
        hint ("STILL MAKING IT");
        return;
    }
    // Set before the external drag starts, so that moves arriving meanwhile are ignored and the
    // release does not count as a plain click.
    dragging = true;
    if (! startFileDrag (file))
        hint ("DRAGGING DOES NOT WORK HERE / SAVE IT INSTEAD");
}

void KitExportCard::panelMouseUp (const juce::MouseEvent&)
{
    if (dragArmed && ! dragging)
        hint ("HOLD AND DRAG IT OUT");
    dragArmed = dragging = false;
}

void KitExportCard::panelMouseMove (const juce::MouseEvent& e)
{
    // Hover is not stored per key: painting tests this point against the key bounds. A key that
    // changes width or state under a resting pointer is therefore lit correctly at the next
    // repaint.
    pointer = local (e);
    repaint();
    hint (hintAt (pointer));
}

void KitExportCard::panelMouseExit()
{
    // A point at (-1, -1) lies outside the keys' bounds, so nothing is painted as hovered.
    pointer = { -1, -1 };
    repaint();
    hint ({});
}

void KitExportCard::paintPanel (juce::Graphics& g)
{
    // The veil must go down before the base class paints, or it would darken the card as well as
    // what lies behind it.
    g.setColour (palette::ink.withAlpha (0.1f));
    g.fillAll();
    Popover::paintPanel (g);
}

void KitExportCard::paintSlab (juce::Graphics& g)
{
    const juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (slab.getPosition());
    const int w = slab.getWidth();
    paintHeading (g, "Export kit", { 16.0f, 10.0f, (float) w - 62.0f, 30.0f }, {}, true);
    press::paintCloseSeat (g, closeBounds(), closeBounds().contains (pointer) ? 1.0f : 0.0f, false);

    const juce::Rectangle<float> square (16.0f, 52.0f, 132.0f, 132.0f);
    KitCoverSpec spec;
    spec.title = state.name;
    // An empty artist gives an empty byline rather than a lone "BY".
    spec.byline = state.artist.isNotEmpty() ? "BY " + state.artist : juce::String();
    spec.kitId = state.kitId;
    spec.partCounts = state.partCounts;
    spec.hue = state.look.hue;
    spec.roll = state.look.variant;
    paintKitSquare (g, square, 2.0f, state.picture, covers::coverDesignFor (state.look.design, state.kitId), spec);
    g.setColour (palette::ink);
    g.setFont (fonts::display (20.0f));
    g.drawText (state.name.toUpperCase(), juce::Rectangle<int> (166, 50, w - 182, 24), juce::Justification::centredLeft, true);
    if (state.artist.isNotEmpty())
    {
        g.setFont (fonts::boldCaption (10.0f));
        g.setColour (palette::ink.withAlpha (0.55f));
        g.drawText ("BY " + state.artist.toUpperCase(), juce::Rectangle<int> (166, 74, w - 182, 14),
                    juce::Justification::centredLeft, true);
    }
    paintContents (g, w);

    const auto file = fileButtonBounds();
    g.setColour (palette::ink.withAlpha (0.12f));
    // The separator and status line hang from the file key, not from the contents above. At a slab
    // height of 318 the key starts at 270, the line at 226 and the status at 236.
    g.fillRect (16, file.getY() - 44, w - 32, 1);
    paintStatus (g, { 16, file.getY() - 34, w - 32, 16 });

    const bool saved = savedFile != juce::File();
    const bool fileLive = saved || buildState == ready;
    paintPressButton (g, file.withHeight (30).toFloat(), 4, saved ? platform::revealItemText().toUpperCase() : "SAVE" + ellipsis,
                      fileLive && file.contains (pointer) ? 1.0f : 0.0f, saved ? IconPainter (paintTickGlyph) : IconPainter(),
                      fileLive);
    const auto drag = dragKitBounds();
    // A failed build leaves this key live because it then reads TRY AGAIN and retries; only the
    // making state dims it.
    const bool dragLive = buildState != making;
    const juce::String dragText = buildState == failed ? juce::String ("TRY AGAIN")
                                  : buildState == ready ? juce::String ("DRAG KIT")
                                                        : "PREPARING" + ellipsis;
    paintPressButton (g, drag.withHeight (30).toFloat(), 2, dragText, dragLive && drag.contains (pointer) ? 1.0f : 0.0f,
                      paintExportGlyph, dragLive);
}

// The category block takes at most four 17 px lines, then come two fixed ones, so the text ends no
// lower than 98 + 6 × 17 = 200. That stays clear of the separator at 226; a longer list would need
// a taller slab.
void KitExportCard::paintContents (juce::Graphics& g, int w)
{
    const int x = 166, width = w - 182;
    int y = 98;
    const int n = (int) state.rows.size();
    const int listed = n > 4 ? 3 : n;
    for (int i = 0; i < listed; ++i, y += 17)
    {
        const auto& row = state.rows[(size_t) i];
        paintFolderGlyph (g, juce::Rectangle<float> (14.0f, 14.0f).withCentre ({ (float) x + 8.0f, (float) y + 8.5f }), row.colour);
        rowText (g, row.label.toUpperCase(), { x + 24, y, width - 48, 17 });
        g.setFont (fonts::boldCaption (10.0f));
        g.setColour (palette::ink.withAlpha (0.45f));
        g.drawText (juce::String (row.count), juce::Rectangle<int> (x + width - 24, y, 24, 17), juce::Justification::centredRight, false);
    }
    if (n > 4)
    {
        g.setFont (fonts::boldCaption (10.0f));
        g.setColour (palette::ink.withAlpha (0.45f));
        g.drawText ("AND " + juce::String (n - 3) + " MORE", juce::Rectangle<int> (x + 24, y, width - 24, 17),
                    juce::Justification::centredLeft, false);
        y += 17;
    }
    // Centres the glyph 8.5 px down, half of a 17 px row, so it lines up with the row's text.
    const auto glyphBox = [x] (int rowY) { return juce::Rectangle<float> (13.0f, 13.0f).withCentre ({ (float) x + 8.0f, (float) rowY + 8.5f }); };
    paintPictureGlyph (g, glyphBox (y), palette::ink);
    rowText (g, "COVER", { x + 24, y, width - 24, 17 });
    y += 17;
    paintGridGlyph (g, glyphBox (y), palette::ink);
    rowText (g, "TOLVA KIT", { x + 24, y, width - 24, 17 });
}

void KitExportCard::paintStatus (juce::Graphics& g, juce::Rectangle<int> area)
{
    if (savedFile != juce::File())
    {
        g.setFont (fonts::boldCaption (10.0f));
        g.setColour (palette::ink.withAlpha (0.8f));
        g.drawText (statusText(), area, juce::Justification::centredLeft, true);
        return;
    }
    const auto nameFont = fonts::untracked (12.0f, 600);
    g.setFont (nameFont);
    g.setColour (palette::ink.withAlpha (0.6f));
    g.drawText (state.fileName, area, juce::Justification::centredLeft, true);
    // The count starts 2 px after the measured name, capped at the full width. In a 348 px area a
    // 120 px name leaves 226 px for the count; a name too long for the area leaves none, and it is
    // the name that gets shortened.
    const int after = juce::jmin (area.getWidth(), fonts::textWidth (nameFont, state.fileName) + 2);
    g.setFont (fonts::boldCaption (10.0f));
    g.setColour (palette::ink.withAlpha (0.45f));
    g.drawText (fonts::captionSeparator() + juce::String (state.soundCount) + (state.soundCount == 1 ? " SOUND" : " SOUNDS"),
                area.withTrimmedLeft (after), juce::Justification::centredLeft, true);
}
} // namespace dusker
