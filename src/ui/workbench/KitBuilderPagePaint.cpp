// Painting the workbench page: the head buttons, the dark RECORDINGS well, the category columns
// with their slots, tiles and placeholders, drop feedback, the rail and the dragged tile.
#include "ui/workbench/KitBuilderPage.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
using namespace workbench;

namespace
{
const juce::Colour recordRed { 0xffe04a30 };

juce::Font labelFont() { return fonts::bold (11.0f); }
juce::Font badgeFont() { return fonts::bold (9.0f); }

// Draws a recess on the dark well. The value a sets the strength of the whole recess and b adds
// light for hover or selection: 1 and 0 fill at 0.03 alpha, 1 and 1 at 0.09.
void paintSlot (juce::Graphics& g, juce::Rectangle<float> r, float a, float b)
{
    g.setColour (palette::paper.withAlpha (a * 0.03f + b * 0.06f));
    g.fillRoundedRectangle (r, 3.0f);
    // The edge lines are plain rectangles, so they are clipped to the rounded shape; the saved
    // state lifts the clip on return.
    juce::Graphics::ScopedSaveState s (g);
    juce::Path clip;
    clip.addRoundedRectangle (r, 3.0f);
    g.reduceClipRegion (clip);
    g.setColour (juce::Colours::black.withAlpha (a * 0.55f));
    g.fillRect (r.withHeight (1.5f));
    g.setColour (palette::paper.withAlpha (a * 0.07f));
    g.fillRect (r.withTop (r.getBottom() - 1.0f));
}

// A light field with shaded inner edges. The depth scales the shading only: 1.6, used for hover,
// turns 0.10 and 0.04 into 0.16 and 0.064.
void paintInsetField (juce::Graphics& g, juce::Rectangle<float> r, float depth)
{
    g.setColour (juce::Colour (0xfffbf6ea));
    g.fillRoundedRectangle (r, 3.0f);
    paintInnerEdges (g, r, 3.0f, { palette::ink.withAlpha (0.10f * depth), palette::ink.withAlpha (0.04f * depth) },
                     juce::Colours::white.withAlpha (0.5f));
}

// An alpha between 0.10 and 1.0 that repeats about every 785 ms. It is read at paint time, so it
// moves only as often as the page is repainted.
float blink()
{
    return 0.55f + 0.45f * std::sin ((float) juce::Time::getMillisecondCounter() * 0.008f);
}
} // namespace

// Gives the little waveform of a sound's first layer, computed once per key and then served from
// the cache, since tiles ask for it on each paint.
workbench::Peaks KitBuilderPage::wavePeaks (const kit::BuiltSound& sound, bool isTake)
{
    // The first raw entry is part of the key, so a sound that gets a different one has its peaks
    // computed again.
    const auto key = sound.id + "|" + sound.raw[0];
    if (const auto it = peakCache.find (key); it != peakCache.end())
        return it->second;
    const auto sample = service != nullptr ? service->layerSample (sound, 0) : nullptr;
    return peakCache[key] = peaksOf (sample.get(), isTake);
}

// Paints from back to front: buttons, the fixed column, the clipped strip, the rail, the bottom
// line, and last the tile under the pointer, outside the strip's clip so that it can pass over
// everything else.
void KitBuilderPage::paint (juce::Graphics& g)
{
    // The columns borrow the project's sounds: a change not yet seen is caught up first.
    if (service != nullptr)
        refresh (false);
    // Only the page's own regions are painted: the browser's head and rail show around them.
    paintPressButton (g, newCategoryButton().toFloat(), 4, "NEW CATEGORY", hoverCode == 10 ? 1.0f : 0.0f,
                      [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintPlusGlyph (gg, r, c); });
    // With nothing to export the button is passed as disabled and hovering does not light it.
    paintPressButton (g, exportButton().toFloat(), 2, "EXPORT KIT", exportableCount > 0 && hoverCode == 1 ? 1.0f : 0.0f, {},
                      exportableCount > 0);
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].isRecordings)
        {
            paintRecordings (g, columns[i], (int) i);
            break;
        }
    {
        juce::Graphics::ScopedSaveState s (g);
        // Cuts partly scrolled columns at the strip's sides, x 343 and 1065. The test in the loop
        // uses slightly wider limits and just saves painting columns that are fully outside.
        g.reduceClipRegion (343, 44, 722, 336);
        for (size_t i = 0; i < columns.size(); ++i)
            if (const auto c = columnBounds ((int) i); ! columns[i].isRecordings && c.getRight() > 338 && c.getX() <= 1069)
                paintCategory (g, columns[i], (int) i);
    }
    if (const auto r = rail(); scrollable)
    {
        const bool lit = thumbDragging || hoverCode == 11;
        g.setColour (palette::ink.withAlpha (0.08f));
        g.fillRoundedRectangle (r.track, 5.0f);
        g.setColour (palette::ink.withAlpha (lit ? 0.5f : 0.3f));
        g.fillRoundedRectangle (r.thumb.reduced (0.0f, 1.0f), 4.0f);
    }
    g.setColour (palette::ink.withAlpha (0.1f));
    g.fillRect (24, getHeight() - 1, getWidth() - 48, 1);

    // The tile is found again by id because refresh may have replaced the columns since the press.
    // It hangs from the pointer by the same offsets as in mouseDrag, so it does not jump when it
    // becomes an outgoing drag.
    if (draggingTile && pressedSoundId.isNotEmpty())
        if (const auto* col = columnOfSound (pressedSoundId))
            for (const auto* s : col->sounds)
                if (s->id == pressedSoundId)
                    paintSoundTile (g, *col, *s, { dragPoint.x - (columnWidth - 6) / 2, dragPoint.y - 21, columnWidth - 6, tileHeight });
}

// Paints the fixed dark column: its head, the drop frame, the RECORD slot, then the tiles and free
// rows. Head and frame come before the clip, which then holds the scrolled list below the head.
void KitBuilderPage::paintRecordings (juce::Graphics& g, const Column& col, int index)
{
    const juce::Rectangle<int> r { recordingsX, top, recordingsWidth, 327 };
    paintWell (g, r.toFloat(), 6.0f);
    g.setColour (recordRed);
    g.fillEllipse (230.0f, 58.0f, 8.0f, 8.0f);
    g.setFont (labelFont());
    g.setColour (palette::paper.withAlpha (hoverCode == 4 && hoverColumn == index ? 1.0f : 0.86f));
    g.drawText ("RECORDINGS", 243, 50, 83, 24, juce::Justification::centredLeft, true);
    if (dropColumn == index)
    {
        g.setColour (recordRed);
        g.drawRoundedRectangle (223.0f, 51.0f, 107.0f, 325.0f, 6.0f, 2.0f);
    }
    juce::Graphics::ScopedSaveState s (g);
    g.reduceClipRegion (r.getX() - 3, listTop, r.getWidth() + 6, 305);
    const auto slot = slotBounds (index);
    const bool hovered = hoverCode == 5 && hoverColumn == index;
    paintSlot (g, slot.toFloat(), 1.0f, hovered ? 1.0f : 0.0f);
    // Centres dot and label as one group, 16 being the 10 of the dot plus a gap of 6. In a slot at
    // x 220, 100 wide, a label of 44 makes a group of 60 starting at 240. A label too long for
    // that starts 8 from the left edge.
    const float x0 = juce::jmax ((float) slot.getCentreX() - (labelFont().getStringWidthFloat ("RECORD") + 16.0f) / 2.0f, slot.getX() + 8.0f);
    g.setColour (hovered ? recordRed.brighter (0.15f) : recordRed);
    g.fillEllipse (x0, (float) slot.getY() + 12.0f, 10.0f, 10.0f);
    g.setColour (palette::paper.withAlpha (hovered ? 1.0f : 0.84f));
    g.drawText ("RECORD", juce::Rectangle<float> (x0 + 16.0f, (float) slot.getY(), (float) slot.getRight() - x0 - 18.0f, 34.0f),
                juce::Justification::centredLeft, true);
    // Tiles outside the visible window are skipped, those half under the head are cut by the clip,
    // and the dragged tile is left to paint, which draws it at the pointer.
    for (const auto* sound : col.sounds)
        if (const auto t = tileBounds (sound->id); t.getBottom() > headBottom && t.getY() <= bottom
                                                    && ! (draggingTile && sound->id == pressedSoundId))
            paintSoundTile (g, col, *sound, t);
    paintPlaceholders (g, col, columnBounds (index), true);
    paintOverflow (g, col, columnBounds (index), palette::paper.withAlpha (0.26f), (float) columnBounds (index).getRight() - 1.0f);
}

// Paints one category column at its scrolled place. The slot at the top of the list is either the
// button for a new sound or, while this column's new sound is being named, the backing of the name
// field.
void KitBuilderPage::paintCategory (juce::Graphics& g, const Column& col, int index)
{
    const auto bounds = columnBounds (index);
    const auto c = bounds.withHeight (327);
    const juce::Colour colour (col.colour);
    g.setColour (palette::lightPaper.interpolatedWith (colour, 0.11f).darker (0.035f));
    g.fillRoundedRectangle (c.toFloat(), 6.0f);
    paintWellEdges (g, c.toFloat(), 6.0f);
    // The name field lies over the head during a column rename, so the dot and the old name are
    // left out beneath it.
    if (! (nameField.isVisible() && editMode == editColumn && editTargetId == col.id))
    {
        g.setColour (colour);
        g.fillEllipse ((float) c.getX() + 8.0f, 57.5f, 9.0f, 9.0f);
        g.setFont (labelFont());
        g.setColour (palette::ink.withAlpha (hoverCode == 4 && hoverColumn == index ? 1.0f : 0.84f));
        g.drawText (col.name, c.getX() + 22, top, c.getWidth() - 26, 24, juce::Justification::centredLeft, true);
    }
    // Files and tiles mark their target in dropColumn, chops in chopDropColumn; both give the same
    // frame.
    if (dropColumn == index || chopDropColumn == index)
    {
        g.setColour (colour);
        g.drawRoundedRectangle ((float) c.getX() + 1.0f, 51.0f, (float) c.getWidth() - 2.0f, 325.0f, 6.0f, 2.0f);
    }
    juce::Graphics::ScopedSaveState s (g);
    g.reduceClipRegion (c.getX() - 3, listTop, c.getWidth() + 6, 305);
    const auto slot = slotBounds (index).toFloat();
    // showField leaves the field transparent for a new sound, so its paper, border and tick are
    // painted here.
    if (editMode == editNew && editTargetId == col.id && nameField.isVisible())
    {
        g.setColour (juce::Colour (0xfffbf6ea));
        g.fillRoundedRectangle (slot, 3.0f);
        g.setColour (colour);
        g.drawRoundedRectangle (slot.reduced (0.75f).withHeight (32.5f), 3.0f, 1.5f);
        // The tick darkens when the field holds characters or a suggestion stands ready for Enter.
        const bool ready = nameField.getText().isNotEmpty() || suggestedName.isNotEmpty();
        const juce::Rectangle<float> b { slot.getRight() - 25.0f, slot.getY() + 9.0f, 20.0f, 16.0f };
        g.setColour (palette::ink.withAlpha (ready ? 0.85f : 0.12f));
        g.fillRoundedRectangle (b, 3.0f);
        juce::Path tick;
        tick.startNewSubPath (b.getX() + 7.1875f, b.getY() + 8.28125f);
        tick.lineTo (b.getX() + 9.15625f, b.getY() + 10.25f);
        tick.lineTo (b.getX() + 12.8125f, b.getY() + 6.03125f);
        g.setColour (ready ? palette::paper : palette::ink.withAlpha (0.45f));
        g.strokePath (tick, juce::PathStrokeType (1.8f));
    }
    else
    {
        const bool hovered = (hoverCode == 5 || hoverCode == 9) && hoverColumn == index;
        paintInsetField (g, slot, hovered ? 1.6f : 1.0f);
        const auto text = "NEW " + col.kind;
        // Same centring as for RECORD, with the plus sign in place of the dot.
        const float x0 = juce::jmax (slot.getCentreX() - (labelFont().getStringWidthFloat (text) + 16.0f) / 2.0f, slot.getX() + 8.0f);
        const auto ink = palette::ink.withAlpha (hovered ? 0.92f : 0.62f);
        paintPlusGlyph (g, { x0, slot.getY() + 12.0f, 10.0f, 10.0f }, ink);
        g.setColour (ink);
        g.setFont (labelFont());
        g.drawText (text, juce::Rectangle<float> (x0 + 16.0f, slot.getY(), slot.getRight() - x0 - 20.0f, 34.0f),
                    juce::Justification::centredLeft, true);
    }
    for (const auto* sound : col.sounds)
        if (const auto t = tileBounds (sound->id); t.getBottom() > headBottom && t.getY() <= bottom
                                                    && ! (draggingTile && sound->id == pressedSoundId))
            paintSoundTile (g, col, *sound, t);
    paintPlaceholders (g, col, bounds, false);
    if (chopDropColumn == index)
    {
        g.setColour (colour);
        // A chop aimed at a blank tile outlines it. Otherwise a 3 pixel bar marks the gap: for
        // index 2 it starts 3.5 above the place of the third tile and so ends half a pixel before
        // it.
        if (const auto t = tileBounds (chopDropSoundId); chopDropSoundId.isNotEmpty() && ! t.isEmpty())
            g.drawRoundedRectangle (t.toFloat().reduced (0.5f), 3.0f, 2.5f);
        else
            g.fillRoundedRectangle ((float) c.getX() + 3.0f, firstTileY + rowHeight * chopDropIndex - listScrollOf (col.id) - 3.5f,
                                    (float) c.getWidth() - 6.0f, 3.0f, 1.5f);
    }
    paintOverflow (g, col, bounds, palette::ink.withAlpha (0.24f), (float) c.getRight() + 1.5f);
}

// Fills the free rows below the last sound with empty shapes. Counting goes on from the number of
// sounds, so with 3 sounds the first shape takes row 3, counted from 0, and scrolls with the list.
void KitBuilderPage::paintPlaceholders (juce::Graphics& g, const Column& col, juce::Rectangle<int> c, bool dark)
{
    const float scroll = listScrollOf (col.id);
    // The limit of 32 bounds the loop on its own, whatever the scroll offset is.
    for (int k = (int) col.sounds.size(), made = 0; made < 32; ++k, ++made)
    {
        const float y = (float) (firstTileY + rowHeight * k) - scroll;
        // Only shapes that fit whole above the bottom edge are drawn; later rows lie lower still,
        // so the loop can stop.
        if (y + tileHeight > bottom)
            break;
        if (y <= headBottom)
            continue;
        const juce::Rectangle<float> r { (float) c.getX() + 3.0f, y, (float) c.getWidth() - 6.0f, (float) tileHeight };
        if (dark)
            paintSlot (g, r, 0.45f, 0.0f);
        else
        {
            g.setColour (palette::lightPaper.darker (0.024f));
            g.fillRoundedRectangle (r, 3.0f);
            paintInnerEdges (g, r, 3.0f, { palette::ink.withAlpha (0.048f) }, juce::Colours::white.withAlpha (0.2f));
        }
    }
}

// Draws the thin bar that shows how far a long list is scrolled. It is an indicator at the given x
// and appears only when the content is taller than the window.
void KitBuilderPage::paintOverflow (juce::Graphics& g, const Column& col, juce::Rectangle<int>, juce::Colour colour, float x)
{
    // The extra tile height accounts for the slot above the sounds.
    const float content = (float) (rowHeight * (int) col.sounds.size() + tileHeight);
    if (content <= (float) listWindow)
        return;
    // The bar shortens as the list grows, but not below 24: content of 600 gives 150, while
    // content of 5000 would give 18 and is raised to 24.
    const float t = juce::jmax (90000.0f / content, 24.0f);
    // Scroll 0 puts the bar at listTop, and a full scroll puts its lower end at the end of the
    // window. The early return above keeps the divisor greater than zero.
    const float y = listTop + ((float) listWindow - t) * listScrollOf (col.id) / (content - (float) listWindow);
    g.setColour (colour);
    g.fillRoundedRectangle (x - 1.25f, y, 2.5f, t, 1.2f);
}

// Paints a tile at the rectangle it is given, so the same code serves the list, the tile under the
// pointer and the drag image. Background and text colours come first, then the stripe, the name
// row and the waveform.
void KitBuilderPage::paintSoundTile (juce::Graphics& g, const Column& col, const kit::BuiltSound& sound, juce::Rectangle<int> ri)
{
    const auto r = ri.toFloat();
    const juce::Colour colour (col.colour);
    const bool selected = sound.id == selectedSoundId;
    const bool audible = ! sound.isBlank();
    const bool recording = sound.id == recordingSoundId;
    // Hover marks are held back during a tile drag, when the pointer passes over other tiles.
    const bool hovered = sound.id == hoverSoundId && (hoverCode >= 6 && hoverCode <= 8) && ! draggingTile;
    const bool take = col.isRecordings;
    juce::Colour text, second;
    if (take)
    {
        // A selected take with sound gets a nearly white background and needs dark text; the
        // others stay on the dark well and need light text.
        text = selected && audible ? palette::ink : palette::paper.withAlpha (audible ? 0.92f : (selected ? 0.8f : 0.55f));
        second = selected && audible ? palette::ink.withAlpha (0.7f) : palette::paper.withAlpha (0.7f);
        if (audible)
        {
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            g.fillRoundedRectangle (r.translated (0.0f, 1.0f), 3.0f);
            g.setColour (selected ? palette::paper.withAlpha (0.94f) : palette::paper.withAlpha (hovered ? 0.13f : 0.085f));
            g.fillRoundedRectangle (r, 3.0f);
            // The red edge is a plain rectangle clipped to the tile's rounded corners. The clip
            // ends with this block, before stripe and name are drawn.
            juce::Graphics::ScopedSaveState s (g);
            juce::Path clip;
            clip.addRoundedRectangle (r, 3.0f);
            g.reduceClipRegion (clip);
            g.setColour (recordRed.withAlpha (recording ? blink() : 1.0f));
            g.fillRect (r.withWidth (3.0f));
        }
        else
            paintSlot (g, r, 1.0f, selected ? 0.6f : 0.0f);
    }
    else if (audible)
    {
        paintTile (g, r, colour, selected ? 1 : 0, ! recording, hovered && ! selected ? 1.0f : 0.0f);
        // A selected tile is filled with the column's colour, so the text turns dark on a bright
        // colour and light on a dark one.
        const bool bright = colour.getPerceivedBrightness() > 0.62f;
        text = selected ? (bright ? palette::ink : palette::paper) : palette::ink;
        second = selected ? text.withAlpha (0.82f) : palette::ink.withAlpha (0.7f);
    }
    else
    {
        paintInsetField (g, r, 1.0f);
        if (selected)
        {
            g.setColour (colour);
            g.drawRoundedRectangle (r.reduced (0.75f), 3.0f, 1.5f);
        }
        text = palette::ink.withAlpha (selected ? 0.72f : 0.5f);
        second = palette::ink.withAlpha (0.62f);
    }
    // Takes with sound already have their red edge. The stripe is for blank tiles and for category
    // tiles being recorded: filled and blinking while recording, a bare outline otherwise.
    if (! audible || (recording && ! take))
    {
        const juce::Rectangle<float> stripe { r.getX() + 1.0f, r.getY() + 5.0f, 3.0f, r.getHeight() - 10.0f };
        g.setColour (recording ? recordRed.withAlpha (blink()) : (take ? recordRed.withAlpha (0.55f) : colour.withAlpha (0.85f)));
        if (recording)
            g.fillRoundedRectangle (stripe, 1.5f);
        else
            g.drawRoundedRectangle (stripe, 1.5f, 1.0f);
    }
    // The name field covers this tile, so the name, the marks and the waveform are left out.
    if (nameField.isVisible() && editMode == editSound && editTargetId == sound.id)
        return;

    // This box starts at full width and is narrowed by whatever takes the right side, so the name
    // must be drawn after that.
    auto name = juce::Rectangle<float> (r.getX() + 11.0f, r.getY() + 4.0f, r.getWidth() - 19.0f, 15.0f);
    // An armed removal comes before hover, so its pill stays when the pointer leaves the tile.
    if (sound.id == armedRemovalId)
    {
        const float p = juce::jlimit (0.0f, 1.0f, pillProgress);
        // A cubic ease that starts fast and slows down. Halfway, at 0.5, it has reached 0.875;
        // over the full run the pill grows leftwards from 20 to 66 wide with its right end fixed.
        const float e = 1.0f - std::pow (1.0f - p, 3.0f);
        const float px = r.getRight() - 24.0f - 46.0f * e;
        const juce::Rectangle<float> pill { px, r.getY() + 3.0f, r.getRight() - 4.0f - px, 18.0f };
        g.setColour (palette::lightPaper);
        g.fillRoundedRectangle (pill.expanded (1.5f, 0.75f).translated (0.0f, 0.0f), 6.5f);
        g.setColour (recordRed.darker (0.6f));
        g.fillRoundedRectangle (pill.translated (0.0f, 1.5f), 5.0f);
        g.setColour (hoverCode == 8 && hoverSoundId == sound.id ? recordRed.brighter (0.12f) : recordRed);
        g.fillRoundedRectangle (pill, 5.0f);
        // The label fades in between 0.55 and 0.85 of the eased value. Until then the pill is
        // narrow and shows the cross at the place where the hovered tile has it.
        if (e > 0.55f)
        {
            g.setColour (palette::paper.withAlpha (juce::jlimit (0.0f, 1.0f, (e - 0.55f) / 0.3f)));
            g.setFont (badgeFont());
            g.drawText ("REMOVE", pill, juce::Justification::centred, true);
        }
        else
            paintCrossGlyph (g, { r.getRight() - 19.0f, r.getY() + 7.0f, 10.0f, 10.0f }, palette::paper);
        // Follows the growing pill, so the name shortens along with it.
        name.setRight (px - 4.0f);
    }
    else if (hovered)
    {
        // The dots are centred 40.3, 37 and 33.7 from the tile's right edge, clear of the cross
        // and of the name, which ends at 49.
        for (const float dx : { 3.6f, 8.0f, 12.4f })
        {
            g.setColour (second.withAlpha (hoverCode == 7 ? 1.0f : second.getFloatAlpha()));
            g.fillEllipse (r.getRight() - 43.0f + 0.75f * dx - 1.05f, r.getY() + 12.0f - 1.05f, 2.1f, 2.1f);
        }
        paintCrossGlyph (g, { r.getRight() - 19.0f, r.getY() + 7.0f, 10.0f, 10.0f },
                         hoverCode == 8 ? recordRed.darker (0.1f) : second);
        name.setRight (r.getRight() - 49.0f);
    }
    else
    {
        g.setFont (badgeFont());
        g.setColour (second);
        // Badges are cut from the right, FX first, then the layer count. On a tile 120 wide the
        // name box has 101; both badges with their gaps take 42 and leave 59 for the name.
        if (sound.isEdited())
        {
            const float w = juce::jmin (name.getWidth(), 18.0f);
            g.drawText ("FX", name.removeFromRight (w), juce::Justification::centredRight, false);
            name.removeFromRight (4.0f);
        }
        // A single layer is the plain case and gets no number.
        if (const int layers = sound.rawCount(); layers >= 2)
        {
            auto b = name.removeFromRight (18.0f);
            g.drawRoundedRectangle (b.getX(), b.getCentreY() - 2.0f, 6.0f, 6.0f, 1.0f, 1.2f);
            g.drawText (juce::String (layers), b.withTrimmedLeft (9.0f), juce::Justification::centredLeft, false);
            name.removeFromRight (2.0f);
        }
    }
    g.setFont (fonts::untracked (11.0f, 700));
    g.setColour (text);
    g.drawText (sound.name.toUpperCase(), name, juce::Justification::centredLeft, true);
    // A blank sound has no waveform, so wavePeaks is not asked for one.
    if (audible)
    {
        const auto peaks = wavePeaks (sound, take);
        const auto waveColour = take ? recordRed.withAlpha (selected ? 1.0f : 0.85f)
                                     : (selected ? text.withAlpha (0.42f) : colour.withAlpha (0.62f));
        paintMiniWave (g, { r.getX() + 11.0f, r.getBottom() - 13.0f, r.getWidth() - 21.0f, 8.0f }, peaks, waveColour);
    }
}

// Renders a tile for use as a drag picture. The rectangle is in page coordinates, and the result
// starts out transparent and stays so if no column holds the sound.
juce::Image KitBuilderPage::makeDragImage (const kit::BuiltSound& sound, juce::Rectangle<int> r)
{
    // Twice the tile's size in pixels, which keeps the picture sharp on dense screens.
    juce::Image image (juce::Image::ARGB, r.getWidth() * 2, r.getHeight() * 2, true);
    juce::Graphics g (image);
    // The shift comes before the scaling. With the tile at (400, 300), the page point (410, 305)
    // goes to (10, 5) and then to (20, 10) in the image.
    g.addTransform (juce::AffineTransform::translation ((float) -r.getX(), (float) -r.getY()).scaled (2.0f));
    if (const auto* col = columnOfSound (sound.id))
        paintSoundTile (g, *col, sound, r);
    return image;
}
} // namespace dusker
