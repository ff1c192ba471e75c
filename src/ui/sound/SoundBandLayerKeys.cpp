// The layer rows' sound keys: a row's save star, its die that rolls a new sound for the layer
// and its previous and next arrows that step through the library; the header's die that
// rolls the whole stack; the add-layer row. The band only reports them; the editor edits.
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
using palette::ink;

// Lays out, hit-tests, paints and explains the sound keys of up to three layers. A row is a place
// on screen and a layer is an index from 0 to 2; visibleLayers maps one to the other, and hits
// from layerKeyAt carry the layer. Such a hit then goes to pressLayerKey, which calls the matching
// callback, or to layerKeyHelp for its hint. The setters store what the editor hands over and
// repaint just when something changed.
juce::String letterOf (int layer) { return juce::String::charToString ((juce::juce_wchar) ('A' + juce::jlimit (0, 2, layer))); }
} // namespace

juce::Rectangle<float> SoundBand::layerKeyBox (LayerKey key, int row)
{
    // Indexed by the LayerKey value, so the order here must follow the enum. The last two boxes
    // overlap between 261 and 263, where layerKeyAt tries previous first and it wins.
    static const float xs[] = { 201.0f, 222.0f, 243.0f, 261.0f };
    return { xs[(int) key], (float) layerRowBounds (row).getY() + 4.0f, 20.0f, 20.0f };
}

juce::Rectangle<float> SoundBand::randomizeLayersBox() { return { 241.0f, 477.0f, 30.0f, 21.0f }; }

void SoundBand::setLayerSounds (const std::array<juce::String, 3>& keys, const std::array<bool, 3>& saved)
{
    if (keys == layerSoundKeys && saved == layerSaved)
        return;
    layerSoundKeys = keys;
    layerSaved = saved;
    repaintLayers();
}

void SoundBand::setLayerOrigins (const std::array<juce::String, 3>& origins)
{
    if (origins == layerOrigins)
        return;
    layerOrigins = origins;
    repaintLayers();
}

// Empty when the layer has no origin text, failed to load or is not on a visible row, so both
// painting and hit testing can take an empty box as no link.
juce::Rectangle<int> SoundBand::kitLinkBounds (int layer) const
{
    if (chopPanel != nullptr || ! hasSound || ! laneShown || ! juce::isPositiveAndBelow (layer, 3)
        || layerOrigins[(size_t) layer].isEmpty() || facts.failed[(size_t) layer])
        return {};
    // A layer's row can differ from its index: if the visible layers are 0 and 2, layer 2 sits on
    // row 1.
    int rows[3] {};
    const int n = visibleLayers (rows);
    for (int r = 0; r < n; ++r)
        if (rows[r] == layer)
        {
            // Text width plus 13, capped at 129 so the link ends by x 195, short of the star's box
            // at 201.
            const int w = fonts::textWidth (fonts::tracked (10.0f, 700), layerOrigins[(size_t) layer]) + 13;
            return { 66, layerRowBounds (r).getY() + 15, std::min (w, 129), 11 };
        }
    return {};
}

bool SoundBand::isLayerSoundSaved (int layer) const noexcept
{
    return juce::isPositiveAndBelow (layer, 3) && layerSaved[(size_t) layer];
}

// The sound key must be known, since a layer with an empty one has nothing to be saved under.
bool SoundBand::canSaveLayer (int layer) const noexcept
{
    return chopPanel == nullptr && hasSound && laneShown && juce::isPositiveAndBelow (layer, 3)
           && layerSoundKeys[(size_t) layer].isNotEmpty();
}

bool SoundBand::addRowShown() const noexcept
{
    // A lane without any layer offers its first sound here even though the band has none.
    int rows[3] {};
    // With a sound, the row shows while fewer than three layers are visible; without one, just
    // when the lane holds no layer at all.
    return laneShown && (hasSound ? visibleLayers (rows) < 3 : ! shown.anyLayer);
}

// The layer indexes shown.present directly, so the caller must pass 0 to 2.
SoundBand::Hit SoundBand::layerKeyAt (juce::Point<float> p, int row, int layer) const
{
    if (! hasSound || ! shown.present[layer])
        return {};
    if (canSaveLayer (layer) && layerKeyBox (LayerKey::save, row).contains (p))
        return { saveKey, layer };
    if (kitLinkBounds (layer).toFloat().contains (p))
        return { kitLink, layer };
    if (chopPanel != nullptr)
        return {};
    const std::pair<LayerKey, Zone> keys[] = { { LayerKey::randomize, randomizeKey },
                                               { LayerKey::previous, previousKey },
                                               { LayerKey::next, nextKey } };
    for (const auto& [key, zone] : keys)
        if (layerKeyBox (key, row).contains (p))
            return { zone, layer };
    return {};
}

// Returns true for each zone it handles, even when no callback is set, so the press counts as
// used. False leaves other zones to the caller.
bool SoundBand::pressLayerKey (const Hit& h)
{
    switch (h.zone)
    {
        case randomizeLayers:
            if (onRollSound)
                onRollSound();
            return true;
        case randomizeKey:
            if (onRollLayerSound)
                onRollLayerSound (h.index);
            return true;
        case previousKey:
        case nextKey:
            // The step is 1 for next and -1 for previous.
            if (onStepLayerSound)
                onStepLayerSound (h.index, h.zone == nextKey ? 1 : -1);
            flashLayer (h.index);
            return true;
        case saveKey:
        {
            // The hit names the layer, not its row, so the row is looked up again to place the
            // anchor. A layer that is no longer visible reports nothing. Subtracting getPosition
            // turns the box into the band's own coordinates.
            int rows[3] {};
            const int n = visibleLayers (rows);
            for (int r = 0; r < n; ++r)
                if (rows[r] == h.index && onSaveLayerSound)
                    onSaveLayerSound (h.index, layerKeyBox (LayerKey::save, r).toNearestInt() - getPosition());
            return true;
        }
        case kitLink:
            if (onOpenKit)
                onOpenKit (h.index);
            return true;
        case addLayerRow:
        case emptySlot:
            if (onChooseLayerSound)
                onChooseLayerSound (h.index);
            return true;
        default: return false;
    }
}

juce::String SoundBand::layerKeyHelp (const Hit& h) const
{
    switch (h.zone)
    {
        case randomizeLayers: return "RANDOMIZE SOUND LAYERS";
        case randomizeKey: return "RANDOMIZE SOUND " + letterOf (h.index);
        case previousKey: return "PREVIOUS SOUND";
        case nextKey: return "NEXT SOUND";
        case saveKey: return isLayerSoundSaved (h.index) ? "SAVED / PRESS TO CHANGE" : "SAVE THIS SOUND";
        case addLayerRow: return "ADD A SOUND LAYER";
        case kitLink: return "OPEN ITS KIT";
        case emptySlot: return "ADD SOUND " + letterOf (h.index);
        default: return {};
    }
}

void SoundBand::paintLayerKeys (juce::Graphics& g, int row, int layer) const
{
    if (! hasSound || ! laneShown || ! shown.present[layer])
        return;
    // Rows share zones, so the layer must match as well or the same key would light on each row.
    const auto alphaOf = [this, layer] (Zone zone) { return hover.zone == zone && hover.index == layer ? 0.85f : 0.4f; };
    // A saved star is filled in the accent colour and does not change on hover; an unsaved one
    // brightens like the other keys.
    if (canSaveLayer (layer))
        paintStarGlyph (g, layerKeyBox (LayerKey::save, row).reduced (4.0f),
                        isLayerSoundSaved (layer) ? accent() : ink.withAlpha (alphaOf (saveKey)), isLayerSoundSaved (layer));
    if (chopPanel != nullptr)
        return;
    paintDie (g, layerKeyBox (LayerKey::randomize, row).reduced (4.0f), ink.withAlpha (alphaOf (randomizeKey)));
    paintChevron (g, layerKeyBox (LayerKey::previous, row).reduced (5.0f), ink.withAlpha (alphaOf (previousKey)), 0);
    paintChevron (g, layerKeyBox (LayerKey::next, row).reduced (5.0f), ink.withAlpha (alphaOf (nextKey)), 1);
}

void SoundBand::paintLaneKeys (juce::Graphics& g) const
{
    // hasSound is not asked for here, so the header's die is also drawn on a lane that has no
    // sound yet.
    if (! laneShown || chopPanel != nullptr)
        return;
    const auto box = randomizeLayersBox();
    const bool hot = hover.zone == randomizeLayers;
    g.setColour (ink.withAlpha (hot ? 0.12f : 0.06f));
    g.fillRoundedRectangle (box, 4.0f);
    paintDie (g, box.withSizeKeepingCentre (13.0f, 13.0f), ink.withAlpha (hot ? 0.85f : 0.5f));
}
} // namespace dusker
