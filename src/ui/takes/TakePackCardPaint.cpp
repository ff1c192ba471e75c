// Painting the take pack card: the takes as discs to tick, the cover, the name and the keys.
#include "ui/takes/TakePackCard.h"
#include "ui/takes/PackCovers.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
// Draws the card in two passes: paintPanel tints the panel and lays the slab's background, then
// paintSlab moves the origin to the slab's corner and paints the contents from top to bottom. The
// boxes from the geometry methods can then be used as they stand, and hoverPos is tested against
// them, so it has to be relative to the slab too. What sits below the discs is placed from
// takesHeight(), so it moves down by 64 for each further row. Painting only reads the ticks, the
// build state and the pointer position.
const juce::Colour paperCard { 0xffece1c6 };
} // namespace

void TakePackCard::paintPanel (juce::Graphics& g)
{
    g.setColour (palette::ink.withAlpha (0.1f));
    g.fillAll();
    paintSlabBackground (g, slab.toFloat(), palette::ink, true, true);
}

void TakePackCard::paintSlab (juce::Graphics& g)
{
    // Restores the caller's origin and clip on return; without it the shifted origin would leak
    // into whatever is painted next.
    const juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (slab.getPosition());
    const int t = takesHeight();
    const int w = slab.getWidth();
    paintHeading (g, "Send as a take pack", { 16.0f, 10.0f, 268.0f, 30.0f }, {}, true);
    g.setFont (fonts::boldCaption (10.0f));
    g.setColour (palette::ink.withAlpha (0.55f));
    g.drawText ("TAKES", juce::Rectangle<int> (16, 48, 100, 14), juce::Justification::centredLeft, false);

    {
        // This inner scope ends with the disc loop, so the narrow clip is gone before the cover
        // and keys are drawn below it.
        const juce::Graphics::ScopedSaveState clip (g);
        const juce::Rectangle<int> area (8, 62, w - 16, t);
        g.reduceClipRegion (area);
        for (int i = 0; i < (int) takes.size(); ++i)
        {
            const auto box = discBox (i);
            // Discs scrolled out of the strip are skipped here, before a layer is opened, so begin
            // and end of the layers stay paired.
            if (! box.intersects (area))
                continue;
            const auto& take = takes[(size_t) i];
            const auto c = box.getCentre().toFloat();
            // The layer fades paper, record and label as one picture. Halving the opacity of each
            // drawing step instead would let the paper show through the record.
            g.beginTransparencyLayer (take.ticked ? 1.0f : 0.5f);
            g.setColour (paperCard);
            g.fillEllipse (c.x - 20, c.y - 20, 40, 40);
            paintTakeRecord (g, c, 20.0f, take.pattern.get());
            g.setColour (palette::ink);
            if (take.ticked)
            {
                g.drawEllipse (c.x - 24, c.y - 24, 48, 48, 2.0f);
                g.setColour (paperCard);
                // The badge's paper disc, ink disc and tick share the centre (c.x + 17, c.y - 17):
                // 7 + 10, 9 + 8 and 12.8 + 4.2 all give 17. The paper disc is 2 wider all round
                // and cuts a rim out of the selection ring, so it must be drawn after the ring.
                g.fillEllipse (c.x + 7, c.y - 27, 20, 20);
                g.setColour (palette::ink);
                g.fillEllipse (c.x + 9, c.y - 25, 16, 16);
                paintTickGlyph (g, { c.x + 12.8f, c.y - 21.2f, 8.4f, 8.4f }, paperCard);
            }
            else if (box.contains (hoverPos))
            {
                // Only unticked discs get a hover ring, as a ticked one already has its own. It is
                // drawn inside the half-opaque layer, so its 0.35 ends up at about 0.18.
                g.setColour (palette::ink.withAlpha (0.35f));
                g.drawEllipse (box.toFloat(), 1.25f);
            }
            g.setColour (palette::ink);
            const juce::Rectangle<float> label (c.x - 30, c.y + 26, 60, 12);
            if (fromRow)
            {
                g.setFont (fonts::untracked (10.0f, take.ticked ? 800 : 500));
                g.drawText (take.label, label, juce::Justification::centred, false);
            }
            else
            {
                g.setFont (fonts::boldCaption (10.0f));
                g.drawText (take.label.toUpperCase(), label, juce::Justification::centred, true);
            }
            g.endTransparencyLayer();
        }
    }

    g.setColour (palette::ink.withAlpha (0.12f));
    g.fillRect (16, t + 78, w - 32, 1);
    g.setColour (palette::ink.withAlpha (0.55f));
    g.setFont (fonts::boldCaption (10.0f));
    g.drawText ("AS A PACK", juce::Rectangle<int> (16, t + 80, 140, 14), juce::Justification::centredLeft, false);

    const auto square = coverSquare().toFloat();
    if (cover.isValid())
    {
        const juce::Graphics::ScopedSaveState clip (g);
        juce::Path rounded;
        rounded.addRoundedRectangle (square, 4.0f);
        // The image is drawn as a plain rectangle, so the rounded corners come from this clip.
        g.reduceClipRegion (rounded);
        g.drawImage (cover, square);
    }
    else
    {
        g.setColour (palette::ink);
        g.fillRoundedRectangle (square, 4.0f);
        // With no picture chosen, the first index from tickedTakes() supplies the record shown as
        // cover, so the square follows the ticks. With nothing ticked it stays plain ink.
        const auto first = tickedTakes();
        if (! first.empty())
            paintTakeRecord (g, square.getCentre(), 30.0f, takes[(size_t) first.front()].pattern.get());
    }
    // The picture badge says the square takes a picture; it lights under the pointer.
    const float top = (float) t;
    g.setColour (palette::black.withAlpha (0.3f));
    g.fillRoundedRectangle ({ 20.0f, top + 101.5f, 22.0f, 22.0f }, 5.0f);
    g.setColour (palette::paper.withAlpha (coverSquare().contains (hoverPos) ? 1.0f : 0.92f));
    g.fillRoundedRectangle ({ 20.0f, top + 100.0f, 22.0f, 22.0f }, 5.0f);
    paintPictureGlyph (g, { 25.0f, top + 105.0f, 12.0f, 12.0f }, palette::ink);

    // While the name is being edited the text field stands here, and painting the name as well
    // would show it twice.
    if (! nameField.isVisible())
    {
        g.setColour (palette::ink);
        g.setFont (fonts::display (20.0f));
        g.drawText (name.toUpperCase(), juce::Rectangle<int> (106, t + 98, w - 144, 26), juce::Justification::centredLeft,
                    true);
    }
    paintSendGlyph (g, { (float) w - 31, (float) t + 104, 14, 14 },
                    palette::ink.withAlpha (nameZone().contains (hoverPos) ? 0.85f : 0.5f));
    g.setFont (fonts::boldCaption (10.0f));
    if (by.isNotEmpty())
    {
        g.setColour (palette::ink.withAlpha (0.55f));
        g.drawText ("BY " + by.toUpperCase(), juce::Rectangle<int> (106, t + 128, w - 122, 14),
                    juce::Justification::centredLeft, true);
    }
    g.setColour (palette::ink.withAlpha (0.45f));
    // Without an artist this line moves up from 148 to 128 and takes the free place of the BY
    // line.
    g.drawText ("EACH TAKE AS WAV + MIDI", juce::Rectangle<int> (106, t + (by.isNotEmpty() ? 148 : 128), w - 122, 14),
                juce::Justification::centredLeft, true);
    g.setColour (palette::ink.withAlpha (0.12f));
    g.fillRect (16, t + 186, w - 32, 1);

    const bool handOut = canHandOut();
    // Only the drawn face is set to a height of 32; the hover test below uses the key's full box.
    const auto saveRect = saveKey().withHeight (32).toFloat();
    paintPressButton (g, saveRect, 4, juce::String::fromUTF8 ("SAVE\xe2\x80\xa6"),
                      handOut && saveKey().contains (hoverPos) ? 1.0f : 0.0f, {}, handOut);
    // The main key also stays live after a failed build, while SAVE needs a finished one. During a
    // build both are dead, and so they are for a built pack with nothing ticked.
    const bool live = handOut || state == failed;
    paintPressButton (g, mainKey().withHeight (32).toFloat(), 1, mainKeyText(),
                      live && mainKey().contains (hoverPos) ? 1.0f : 0.0f, paintSendGlyph, live);
}
} // namespace dusker
