// Painting the kit card: the heading, the cover square with its picture keys, the two fields'
// wells, the design controls, DONE and the foot.
#include "ui/takes/CoverWheel.h"
#include "ui/takes/KitCard.h"
#include "ui/takes/TakesPaint.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
// Turns a hover flag into the highlight amount the button painters take: 0 at rest, 1 under the
// pointer.
float lit (bool on) { return on ? 1.0f : 0.0f; }

void label (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    g.setFont (fonts::boldCaption (10.0f));
    g.setColour (palette::ink.withAlpha (0.55f));
    g.drawText (text, area, juce::Justification::centredLeft, false);
}

// The field's bounds are in the card's coordinates, but paintSlab has already moved the painter's
// origin to the slab's corner, so that corner is taken off here. With the slab at (200, 100), a
// field at (368, 160) gets its well at (168, 60). Passing anything but the slab's position would
// shift the well away from its text.
void well (juce::Graphics& g, const juce::TextEditor& field, juce::Point<int> origin)
{
    const auto r = (field.getBounds() - origin).toFloat();
    g.setColour (palette::ink.withAlpha (0.09f));
    g.fillRoundedRectangle (r, 3.0f);
    // The focus ring is inset by half its 1.5 px stroke, so its outer edge falls on the well's
    // edge.
    if (field.hasKeyboardFocus (true))
    {
        g.setColour (palette::ink);
        g.drawRoundedRectangle (r.reduced (0.75f), 3.0f, 1.5f);
    }
}
} // namespace

void KitCard::paintSlab (juce::Graphics& g)
{
    // Restores the painter's origin on return. From here on coordinates are relative to the slab's
    // corner, as are the rectangles from chipAreas, folderArea and the other geometry methods, so
    // they can be painted without an offset.
    const juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (slab.getPosition());
    const int w = slab.getWidth();
    paintHeading (g, state.isNew ? "New kit" : "Your kit", { 16.0f, 10.0f, 436.0f, 30.0f }, {}, true);

    const juce::Rectangle<float> square (16.0f, 46.0f, 132.0f, 132.0f);
    paintKitSquare (g, square, 1.5f, state.picture, currentDesign(), coverSpec());
    const juce::Rectangle<float> outline (16.75f, 46.75f, 130.5f, 130.5f);
    // A file held over the card outranks the hover outline, so the red drop outline shows even
    // while the cover's hover flag is set.
    if (dragOver)
    {
        g.setColour (palette::red);
        g.drawRoundedRectangle (outline, 4.0f, 2.0f);
    }
    else if (hover[cover])
    {
        g.setColour (palette::ink.withAlpha (0.4f));
        g.drawRoundedRectangle (outline, 4.0f, 1.5f);
    }

    // The cross needs both a picture to remove and an unlocked cover. With no picture,
    // designControlsShown lets the design controls appear instead.
    if (state.picture.isValid() && ! state.coverLocked)
    {
        const juce::Rectangle<float> key (120.0f, 52.0f, 22.0f, 22.0f);
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.fillRoundedRectangle (key.translated (0.0f, 2.0f), 6.0f);
        g.setColour (palette::lightPaper.withAlpha (hover[removePicture] ? 1.0f : 0.9f));
        g.fillRoundedRectangle (key, 6.0f);
        paintCrossGlyph (g, { 126.5f, 58.5f, 9.0f, 9.0f }, palette::ink.withAlpha (hover[removePicture] ? 1.0f : 0.75f));
    }
    if (! state.coverLocked)
        paintPressButton (g, { 16.0f, 190.0f, 132.0f, 24.0f }, 4, state.picture.isValid() ? "CHANGE IMAGE" : "CHOOSE IMAGE",
                          lit (hover[changeImage]), paintPictureGlyph);

    label (g, "KIT NAME", { 168, 46, w - 184, 12 });
    if (state.showArtist)
        label (g, state.artistLabel.isNotEmpty() ? state.artistLabel : "YOUR ARTIST NAME", { 168, 102, w - 184, 12 });
    if (! state.nameReadOnly)
        well (g, nameField, slab.getPosition());
    if (state.showArtist)
        well (g, artistField, slab.getPosition());

    if (designControlsShown())
        paintDesignControls (g);
    // The face is painted 24 px tall within a doneArea of 26. The folder and export keys below are
    // cut to 24 in the same way.
    paintPressButton (g, { (float) w - 112.0f, 190.0f, 96.0f, 24.0f }, 1, "DONE", lit (hover[done]));
    if (state.showFoot)
        paintFoot (g);
}

void KitCard::paintDesignControls (juce::Graphics& g)
{
    const int design = currentDesign();
    g.setFont (fonts::boldCaption (10.0f));
    g.setColour (palette::ink);
    g.drawText (covers::coverDesignName (design).toUpperCase(), juce::Rectangle<int> (168, 156, 72, 22),
                juce::Justification::centredLeft, false);
    paintPrevNextArrows (g, { 244.0f, 156.0f, 19.0f, 22.0f }, { 263.0f, 156.0f, 19.0f, 22.0f }, false, true, 1.0f);
    // The phone design gets its name and the arrows only, with neither colour wheel nor die.
    if (phoneShown())
        return;
    // The wheel sits at the middle of swatchArea, (311, 167), with a radius of 11. The hover ring
    // below is centred on the same point with a radius of 13.5, so moving swatchArea means moving
    // the ring's fixed numbers too.
    paintColourWheel (g, swatchArea().toFloat().getCentre(), 11.0f, 3.5f, currentHue(), false);
    if (hover[swatch])
    {
        g.setColour (palette::ink.withAlpha (0.55f));
        g.drawEllipse ({ 297.5f, 153.5f, 27.0f, 27.0f }, 1.0f);
    }
    paintIconButton (g, { 334, 156, 22, 22 }, lit (hover[die]), paintDie, true, juce::Colours::transparentBlack, 13.0f);
}

void KitCard::paintFoot (juce::Graphics& g)
{
    const int rowY = footRowY();
    if (state.showMadeFor)
    {
        label (g, "MADE FOR", { 16, 240, 64, 26 });
        const auto chips = chipAreas();
        g.setFont (fonts::tracked (12.0f, 700));
        // Chips and genres are matched by index, and the genre lookup is unchecked, so chipAreas
        // must not return more rectangles than there are genres, nor in another order.
        for (int i = 0; i < (int) chips.size(); ++i)
        {
            const auto r = chips[(size_t) i];
            const bool on = state.madeFor.contains (genres[(size_t) i].id);
            if (on)
            {
                g.setColour (palette::ink);
                g.fillRoundedRectangle (r.toFloat(), 3.0f);
                g.setColour (palette::cream);
            }
            else
                g.setColour (palette::ink.withAlpha (hoveredChip == i ? 1.0f : 0.62f));
            g.drawText (genres[(size_t) i].label, r, juce::Justification::centred, false);
        }
    }
    // An empty rectangle from the geometry method means the key is not offered, so nothing is
    // painted for it. Export and remove follow the same rule.
    if (const auto folderKey = folderArea(); ! folderKey.isEmpty())
        paintPressButton (g, folderKey.withHeight (24).toFloat(), 4, state.folderLabel, lit (hover[folder]), paintFolderGlyph);
    if (const auto exportKeyArea = exportArea(); ! exportKeyArea.isEmpty())
        paintPressButton (g, exportKeyArea.withHeight (24).toFloat(), 4, juce::String::fromUTF8 ("EXPORT\xe2\x80\xa6"),
                          lit (hover[exportKey]), paintExportGlyph);
    if (const auto r = removeArea(); ! r.isEmpty())
    {
        // The faintest tone is for a kit that cannot be removed, and hovering does not change it.
        // A removable kit goes from 0.32 ink to red when the key is hovered or armed.
        juce::Colour colour = palette::ink.withAlpha (0.22f);
        if (state.removable)
            colour = removeArmed || hover[removeKey] ? palette::red.darker (0.1f) : palette::ink.withAlpha (0.32f);
        paintBinGlyph (g, { (float) r.getX() + 0.5f, (float) r.getCentreY() - 6.5f, 13.0f, 13.0f }, colour);
        g.setColour (colour);
        g.setFont (fonts::tracked (12.0f, 700));
        // The text takes its height from the foot row, at 280 below the genre chips or 240 without
        // them, and starts 18 px in to clear the bin glyph.
        g.drawText (removeArmed ? "REMOVE?" : "REMOVE", juce::Rectangle<int> (r.getX() + 18, rowY, r.getWidth() - 18, 26),
                    juce::Justification::centredLeft, false);
    }
}
} // namespace dusker
