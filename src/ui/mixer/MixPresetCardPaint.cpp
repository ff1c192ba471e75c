/*
 * Paints the preset card from back to front: shadows and paper, the title and NO PRESET, the tiles
 * inside a clip, the scroll marker, and the naming strip while editMode is not 0. The painters are
 * const and only read what the card's other methods left in its members. Positions come from the
 * rect methods; tileRect is empty for a row scrolled away, and the tile painters then return at
 * once. editMode also decides which tiles are dimmed and what fills the slot after the last user
 * preset.
 */
#include "ui/mixer/MixPresetCard.h"
#include "ui/mixer/PresetArt.h"
#include "ui/mixer/PresetPlates.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
const juce::Colour cardPaper { 0xffece1c6 };


// The line is drawn inside the expanded rectangle, so it covers 3.5 down to 1.5 px outside the
// tile and leaves a gap of 1.5 px around the artwork.
void outline (juce::Graphics& g, juce::Rectangle<int> tile)
{
    g.setColour (palette::ink);
    g.drawRect (tile.toFloat().expanded (3.5f), 2.0f);
}
} // namespace

// Takes the tile's resting place, not the raised one, so the shadow stays put while the artwork
// moves up 3 px. Call it before the artwork, which has to cover it.
void MixPresetCard::paintLift (juce::Graphics& g, juce::Rectangle<int> tile, bool lifted) const
{
    if (! lifted)
        return;
    g.setColour (juce::Colours::black.withAlpha (0.22f));
    g.fillRect (tile.toFloat().translated (1.5f, 2.5f));
}

void MixPresetCard::paintCharacterTile (juce::Graphics& g, int slot) const
{
    const auto unlifted = tileRect (slot);
    if (unlifted.isEmpty())
        return;
    // A user preset takes precedence: with userIdOn set, no built-in tile shows as on, whatever
    // characterOn holds.
    const bool on = slot == characterOn && userIdOn.isEmpty();
    // Hover raises tiles only outside editing; the tile that is on stays raised in every mode.
    const bool lifted = on || (hover == slot && editMode == 0);
    paintLift (g, unlifted, lifted);
    const auto tile = unlifted.translated (0, lifted ? -3 : 0);
    presetart::paintPresetPlate (g, tile.toFloat(), slot, tile.getWidth() >= 56,
                                 hover == slot ? presetart::frameOfPhase (std::max (phase, 1.0e-6f)) : 0, editMode != 0 ? 0.45f : 1.0f);
    if (on && editMode == 0)
        outline (g, tile);
}

void MixPresetCard::paintUserTile (juce::Graphics& g, int index) const
{
    // User tiles are numbered from 100, so index 2 is slot 102, clear of the built-in slots 0 to 8
    // and of noPresetSlot at 99.
    const int slot = userSlot + index;
    const auto unlifted = tileRect (slot);
    if (unlifted.isEmpty())
        return;
    const auto& entry = presets[(size_t) index];
    // The tile being renamed previews the edit: its name comes from the text field and its colour
    // from colourIndex, while the stored entry stays as it was.
    const bool renamed = editMode == 2 && entry.id == editId;
    const bool on = entry.id == userIdOn || renamed;
    // In mode 2 all user tiles but the renamed one are dimmed; in mode 1 all of them are. A dimmed
    // tile that is on stays raised but loses its outline, which then marks only the tile being
    // edited.
    const bool dimmed = editMode != 0 && ! renamed;
    const bool lifted = on || (hover == slot && editMode == 0);
    paintLift (g, unlifted, lifted);
    const auto tile = unlifted.translated (0, lifted ? -3 : 0);
    const auto name = renamed ? nameField.getText() : entry.name;
    const int colour = renamed ? colourIndex : entry.colour;
    // Phase 0 stands for a tile at rest, so a hovered tile whose phase is still 0 passes 1.0e-6
    // instead.
    presetart::paintUserPresetArt (g, tile.toFloat(), name, colour,
                                   hover == slot ? std::max (phase, 1.0e-6f) : 0.0f, dimmed ? 0.45f : 1.0f);
    if (on && ! dimmed)
        outline (g, tile);
}

void MixPresetCard::paintSaveTile (juce::Graphics& g) const
{
    // The save tile follows the last user preset: with three presets it is slot 103.
    const int slot = userSlot + (int) presets.size();
    const auto tile = tileRect (slot);
    if (tile.isEmpty())
        return;
    const bool hovered = hover == slot;
    // Fades the edge, plus and caption when saving is not possible; a hovered caption then has
    // alpha 0.85 * 0.35, about 0.3. The fill also ignores the hover in that case.
    const float e = canSave ? 1.0f : 0.35f;
    g.setColour (palette::ink.withAlpha (hovered && canSave ? 0.1f : 0.06f));
    g.fillRect (tile);
    juce::Path edge;
    edge.addRectangle (tile.toFloat().reduced (0.5f));
    juce::Path dashed;
    const float dashes[] = { 4.0f, 3.0f };
    // The dashed stroke comes back as a closed shape, 4 px on and 3 px off, so it is filled below
    // and not stroked.
    juce::PathStrokeType (1.0f).createDashedStroke (dashed, edge, dashes, 2);
    g.setColour (palette::ink.withAlpha (0.32f * e));
    g.fillPath (dashed);
    const auto centre = tile.toFloat().getCentre().translated (0.0f, -7.0f);
    paintPlusGlyph (g, juce::Rectangle<float> (12.0f, 12.0f).withCentre (centre),
                    palette::ink.withAlpha ((hovered ? 0.9f : 0.7f) * e));
    g.setColour (palette::ink.withAlpha ((hovered ? 0.85f : 0.62f) * e));
    g.setFont (fonts::boldCaption (10.0f));
    const auto lower = tile.toFloat().withTrimmedTop (tile.getHeight() * 0.56f);
    g.drawText ("SAVE", lower.withHeight (12.0f), juce::Justification::centredTop, false);
}

// Stands in the save tile's slot while a new preset is named, following the field's text and the
// chosen colour. It is raised and outlined regardless of hover.
void MixPresetCard::paintNamedTile (juce::Graphics& g) const
{
    const auto unlifted = tileRect (userSlot + (int) presets.size());
    if (unlifted.isEmpty())
        return;
    paintLift (g, unlifted, true);
    const auto tile = unlifted.translated (0, -3);
    presetart::renderUserPresetArt (g, tile.toFloat(), nameField.getText(), colourIndex, 0.0f);
    outline (g, tile);
}

void MixPresetCard::paintEditStrip (juce::Graphics& g) const
{
    const auto p = panelBounds();
    const int top = stripTop();
    g.setColour (palette::ink.withAlpha (0.12f));
    g.fillRect (p.getX() + 14, top - 2, p.getWidth() - 28, 1);
    const juce::Rectangle<float> box ((float) p.getX() + 14.0f, (float) top + 6.0f, (float) p.getWidth() - 28.0f, 32.0f);
    g.setColour (palette::ink.withAlpha (0.07f));
    g.fillRoundedRectangle (box, 3.0f);
    g.setColour (palette::ink.withAlpha (nameField.hasKeyboardFocus (true) ? 0.55f : 0.35f));
    g.drawRoundedRectangle (box.reduced (0.5f), 3.0f, 1.0f);
    for (int i = 0; i < 8; ++i)
    {
        // 48 is both 14 px margins plus one 20 px swatch, so the last swatch ends at the right
        // margin. At a width of 398 the step is 50 and the last one spans 364 to 384. Multiplying
        // before dividing keeps rounding from adding up.
        const juce::Rectangle<float> swatch ((float) (p.getX() + 14 + i * (p.getWidth() - 48) / 7), (float) top + 50.0f, 20.0f, 20.0f);
        g.setColour (presetart::presetColour (i));
        g.fillEllipse (swatch);
        // Wraps the index into 0 to 7 for negative values too: -1 gives 7 and 9 gives 1. The
        // chosen swatch gets no hover ring.
        if (i == ((colourIndex % 8) + 8) % 8)
        {
            g.setColour (palette::ink);
            g.drawEllipse (juce::Rectangle<float> (27.0f, 27.0f).withCentre (swatch.getCentre()), 2.0f);
        }
        else if (i == hoverSwatch)
        {
            g.setColour (palette::ink.withAlpha (0.4f));
            g.drawEllipse (juce::Rectangle<float> (26.0f, 26.0f).withCentre (swatch.getCentre()), 1.0f);
        }
    }
    if (const auto update = updateKeyBounds(); ! update.isEmpty())
        paintPressButton (g, update.toFloat(), 2, "UPDATE " + updateName, hoverKey == 3 ? 1.0f : 0.0f);
    paintPressButton (g, cancelRect().toFloat(), 4, "CANCEL", hoverKey == 2 ? 1.0f : 0.0f);
    paintPressButton (g, buttonRects().toFloat(), 1, editMode == 2 ? "DONE" : "SAVE", hoverKey == 1 ? 1.0f : 0.0f);
}

void MixPresetCard::paint (juce::Graphics& g)
{
    const auto p = panelBounds();
    const auto panel = p.toFloat();
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRoundedRectangle (panel.translated (0.0f, 6.0f), 6.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (panel.translated (0.0f, 3.0f), 6.0f);
    // Shifted down 2 px under the paper, this darker copy shows as a rim along the bottom edge.
    g.setColour (cardPaper.darker (0.18f));
    g.fillRoundedRectangle (panel.translated (0.0f, 2.0f), 6.0f);
    g.setColour (cardPaper);
    g.fillRoundedRectangle (panel, 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.42f));
    g.fillRect (p.getX() + 6, p.getY(), p.getWidth() - 12, 1);

    g.setColour (palette::ink.withAlpha (0.55f));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText ("PRESETS", juce::Rectangle<int> (p.getX() + 14, p.getY() + 14, p.getWidth() - 28, 12),
                juce::Justification::centredLeft, false);

    const auto none = noPresetRect();
    const bool noneOn = characterOn < 0 && userIdOn.isEmpty();
    if (noneOn)
    {
        g.setColour (palette::ink);
        g.fillRoundedRectangle (none.toFloat(), 3.0f);
        g.setColour (palette::cream);
    }
    else
        g.setColour (palette::ink.withAlpha (0.58f + 0.42f * (hover == noPresetSlot ? 1.0f : 0.0f)));
    g.setFont (fonts::bold (12.0f));
    g.drawText ("NO PRESET", none, juce::Justification::centred, false);

    {
        juce::Graphics::ScopedSaveState saved (g);
        // Keeps tiles within the shown rows, with 6 px more above because a raised tile and its
        // outline reach upwards. Two rows give a clip from 30 to 164 below the panel's top. The
        // saved state ends with this block, so the marker and strip are not clipped.
        g.reduceClipRegion (p.getX(), p.getY() + header - 6, p.getWidth(), shownRows() * tilePitch + 6);
        for (int s = 0; s < builtIns; ++s)
            paintCharacterTile (g, s);
        for (int i = 0; i < (int) presets.size(); ++i)
            paintUserTile (g, i);
        // Mode 2 leaves this slot empty, since the renamed preset already has its own tile.
        if (editMode == 0)
            paintSaveTile (g);
        else if (editMode == 1)
            paintNamedTile (g);
    }
    if (rowCount() > shownRows())
    {
        // Where the shown rows sit among all of them.
        const float track = (float) (shownRows() * tilePitch - 8);
        // With 3 of 5 rows shown and firstRow 2, the track is 184, the length 110.4 and the offset
        // 73.6, so the marker ends exactly at the track's end.
        const float length = track * (float) shownRows() / (float) rowCount();
        const float offset = track * (float) firstRow / (float) rowCount();
        g.setColour (palette::ink.withAlpha (0.25f));
        g.fillRoundedRectangle ((float) p.getRight() - 6.0f, (float) (p.getY() + header) + offset, 3.0f, length, 1.5f);
    }
    if (editMode != 0)
        paintEditStrip (g);
}
} // namespace dusker
