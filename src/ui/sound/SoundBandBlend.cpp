// The blend triangle: layers A, B and C at its corners, the puck at the weighted mean of the
// sounding layers' corners, and a drag that turns the puck's place into new blend amounts.
#include "ui/sound/SoundBand.h"
#include "ui/sound/ChopPanel.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/LayerColour.h"
#include "ui/toolkit/Oklab.h"

namespace dusker
{
namespace
{
// Indexed by layer slot: top, bottom left, bottom right. The centre below repeats these numbers by
// hand, so moving a corner means changing both.
const juce::Point<float> corners[] = { { 371.0f, 505.0f }, { 328.0f, 579.0f }, { 414.0f, 579.0f } };
const juce::Point<float> centre { 371.0f, (505.0f + 579.0f + 579.0f) / 3.0f };
const juce::Colour ink { 0xff191309 };
const juce::Colour lightPaper { 0xffece1c6 };

// The weighted mean of colours in OKLab; the first colour when the weights add up to nothing.
juce::Colour mixOklab (const juce::Colour* colours, const float* weights, int count)
{
    Oklab sum;
    float total = 0.0f;
    for (int k = 0; k < count; ++k)
    {
        // Negative weights count as 0. The sums are divided by the total at the end, so weights
        // need not add up to 1: 2 and 6 mix like 0.25 and 0.75.
        const float w = std::max (weights[k], 0.0f);
        const auto lab = toOklab (colours[k]);
        sum.L += w * lab.L;
        sum.a += w * lab.a;
        sum.b += w * lab.b;
        total += w;
    }
    // Reads the first colour even when count is 0, so the array must hold at least one.
    if (total <= 1.0e-6f)
        return colours[0].withAlpha (1.0f);
    return oklabColour (sum.L / total, sum.a / total, sum.b / total, 1.0f);
}

juce::Path roundedTriangle()
{
    juce::Path p;
    p.addTriangle (corners[0], corners[1], corners[2]);
    return p.createPathWithRoundedCorners (9.0f);
}
} // namespace

// An absent layer gets the neutral paper colour, and a muted one moves 74% of the way towards it,
// so a trace of its own colour remains. Slots outside 0 to 2 are clamped before they index the
// arrays.
juce::Colour SoundBand::layerTint (int slot) const
{
    const auto neutral = lightPaper.overlaidWith (ink.withAlpha (0.05f));
    slot = juce::jlimit (0, 2, slot);
    if (! hasSound || ! laneShown || ! shown.present[slot])
        return neutral;
    const auto c = layerColour (accent(), slot);
    return shown.muted[slot] ? c.interpolatedWith (neutral, 0.74f) : c;
}

juce::Colour SoundBand::blendColour() const
{
    juce::Colour colours[3];
    float weights[3] {};
    int n = 0;
    for (int k = 0; k < 3; ++k)
        if (hasSound && laneShown && shown.present[k] && ! shown.muted[k])
        {
            // Colours and weights are packed together by n, so a skipped slot leaves no hole and
            // each weight stays beside its colour.
            colours[n] = layerColour (accent(), k);
            weights[n++] = effectiveLayerWeight (k);
        }
    return n == 0 ? ink.withAlpha (0.14f) : mixOklab (colours, weights, n);
}

// Fills the cached image for paintBlend, one mix of the three corner tints per pixel, and records
// the scale and tints it was made with. It depends on the tints but not on the blend amounts, so
// dragging the puck doesn't call for a new image.
void SoundBand::renderBlendField (float scale) const
{
    const auto bounds = roundedTriangle().getBounds().expanded (1.0f);
    const int w = std::max (1, (int) std::ceil (bounds.getWidth() * scale));
    const int h = std::max (1, (int) std::ceil (bounds.getHeight() * scale));
    const juce::Colour tints[] = { layerTint (0), layerTint (1), layerTint (2) };
    // The image is created uncleared, which holds because the loops below set every pixel.
    juce::Image image (juce::Image::RGB, w, h, false);
    const auto a = corners[0], b = corners[1], c = corners[2];
    // Twice the signed area of the triangle, here 86 * -74 = -6364. It divides the weights below,
    // so the corners must not lie on one line.
    const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
        {
            // Samples at the middle of the pixel, converted from image pixels back to panel units.
            const juce::Point<float> p { bounds.getX() + ((float) j + 0.5f) / scale, bounds.getY() + ((float) i + 0.5f) / scale };
            // Outside the triangle the floored weights give the nearest mix of the corners.
            const float wa = std::max (0.0f, ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / det);
            const float wb = std::max (0.0f, ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / det);
            const float weights[] = { wa, wb, std::max (0.0f, 1.0f - wa - wb) };
            image.setPixelAt (j, i, mixOklab (tints, weights, 3));
        }
    blendField = image;
    blendFieldBounds = bounds;
    blendFieldScale = scale;
    // These colours are the key paintBlend compares against to tell whether the image is out of
    // date.
    for (int k = 0; k < 3; ++k)
        blendFieldCorners[(size_t) k] = tints[k].getARGB();
    ++blendFieldRenderCount;
}

juce::Point<float> SoundBand::blendCorner (int slot)
{
    const auto c = corners[juce::jlimit (0, 2, slot)];
    return centre + (c - centre) * 0.78f;
}

bool SoundBand::acceptsLayerDrop (int slot) const
{
    const auto* chops = dynamic_cast<const ChopPanel*> (chopPanel);
    // While the chop panel is sorting and there is already a layer, no slot takes a drop.
    if (chops != nullptr && chops->state().sorting && hasSound && laneShown && shown.anyLayer)
        return false;
    // The range test on the slot comes first, so present is not read out of bounds. A slot above 2
    // is accepted here without looking at what is present.
    if (hasSound && laneShown)
        return slot > 2 || (slot >= 0 && ! shown.present[slot]);
    return slot == 0 && laneShown && ! shown.anyLayer;
}

// Gives the empty slot within 13 units of the point, or -1. The bottom corners are about 67 units
// apart and the top one is no nearer to them, so the circles can't overlap and the loop order
// doesn't matter.
int SoundBand::emptySlotAt (juce::Point<float> p) const
{
    if (! laneShown || ! onChooseLayerSound)
        return -1;
    for (int k = 0; k < 3; ++k)
        if (acceptsLayerDrop (k) && p.getDistanceFrom (blendCorner (k)) <= 13.0f)
            return k;
    return -1;
}

// The layer's share among the layers that sound. Amounts of 0.2 and 0.6 with the third muted give
// 0.25 and 0.75.
float SoundBand::effectiveLayerWeight (int slot) const
{
    if (slot < 0 || slot > 2 || ! shown.present[slot] || shown.muted[slot])
        return 0.0f;
    float sum = 0.0f;
    int audible = 0;
    for (int k = 0; k < 3; ++k)
        if (shown.present[k] && ! shown.muted[k])
        {
            sum += std::max (shown.mix[k], 0.0f);
            ++audible;
        }
    // When the sounding amounts are all about 0, each layer gets an equal share instead of a
    // division by zero.
    return sum > 1.0e-4f ? std::max (shown.mix[slot], 0.0f) / sum : 1.0f / (float) std::max (audible, 1);
}

// Turns a point into shares, the reverse of puckPosition for points inside the triangle. At the
// centre with C muted, the three thirds become 0.5, 0.5 and 0.
std::array<float, 3> SoundBand::blendAt (juce::Point<float> p) const
{
    // Barycentric weights against the pulled corners, floored at 0, then kept to the layers
    // that sound and shared out among them.
    const auto a = blendCorner (0), b = blendCorner (1), c = blendCorner (2);
    const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    std::array<float, 3> w {};
    w[0] = std::max (0.0f, ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / det);
    w[1] = std::max (0.0f, ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / det);
    w[2] = std::max (0.0f, 1.0f - w[0] - w[1]);
    float sum = 0.0f;
    int audible = 0;
    for (int k = 0; k < 3; ++k)
    {
        if (! shown.present[k] || shown.muted[k])
            w[(size_t) k] = 0.0f;
        else
            ++audible;
        sum += w[(size_t) k];
    }
    // The sum is 0 when the point favours just a silent layer, such as exactly on C's corner with
    // C muted; the sounding layers then share equally, 0.5 each for A and B. With nothing
    // sounding, all three are 0.
    for (int k = 0; k < 3; ++k)
        w[(size_t) k] = sum > 1.0e-6f ? w[(size_t) k] / sum
                        : (shown.present[k] && ! shown.muted[k] ? 1.0f / (float) std::max (audible, 1) : 0.0f);
    return w;
}

// Shares of 0.25 for A and 0.75 for B put the puck three quarters of the way from A to B. With one
// sounding layer it sits on that corner, and with none it goes to the centre.
juce::Point<float> SoundBand::puckPosition() const
{
    juce::Point<float> p;
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k)
    {
        const float w = effectiveLayerWeight (k);
        p += blendCorner (k) * w;
        sum += w;
    }
    return sum > 0.0f ? p / sum : centre;
}

juce::String SoundBand::blendText() const
{
    juce::StringArray parts;
    for (int k = 0; k < 3; ++k)
        if (shown.present[k] && ! shown.muted[k])
            parts.add (juce::String::charToString ((juce::juce_wchar) ('A' + k)) + " "
                       + juce::String (juce::roundToInt (effectiveLayerWeight (k) * 100.0f)) + "%");
    return parts.isEmpty() ? juce::String() : "BLEND" + fonts::longSeparator() + parts.joinIntoString (fonts::captionSeparator());
}

// Expects weights like those from blendAt, adding up to 1 over the sounding layers. With a muted
// layer at 0.2 and weights of 0.5 and 0.5, the others each get 0.4 and the total stays 1.
void SoundBand::applyLayerBlend (const std::array<float, 3>& weights)
{
    if (! onBlend || ! hasSound || ! laneShown)
        return;
    // A muted layer keeps its amount; the others share what is left by the given weights.
    float kept = 0.0f;
    for (int k = 0; k < 3; ++k)
        if (shown.present[k] && shown.muted[k])
            kept += shown.mix[k];
    // If the muted amounts already reach 1 or more, the sounding layers get 0 rather than a
    // negative amount.
    const float rest = std::max (1.0f - kept, 0.0f);
    float out[3] {};
    for (int k = 0; k < 3; ++k)
        out[k] = ! shown.present[k] ? 0.0f : shown.muted[k] ? shown.mix[k] : rest * weights[(size_t) k];
    onBlend (out[0], out[1], out[2]);
}

// An empty layer's corner: a paper button with a plus that asks for a sound.
void SoundBand::paintAddButton (juce::Graphics& g, juce::Point<float> c, bool hot)
{
    const auto circle = juce::Rectangle<float> (18.0f, 18.0f).withCentre (c);
    g.setColour (juce::Colour (0xffece1c6));
    g.fillEllipse (circle);
    g.setColour (ink.withAlpha (hot ? 0.42f : 0.16f));
    g.drawEllipse (circle.reduced (0.4f), 0.8f);
    g.setColour (ink.withAlpha (hot ? 0.9f : 0.55f));
    g.drawLine (c.x - 3.0f, c.y, c.x + 3.0f, c.y, 1.25f);
    g.drawLine (c.x, c.y - 3.0f, c.x, c.y + 3.0f, 1.25f);
}

void SoundBand::paintBlend (juce::Graphics& g) const
{
    // The sounding slots in order, packed to the front; their count n picks one of the four
    // drawings below.
    int sounding[3] {};
    int n = 0;
    for (int k = 0; k < 3; ++k)
        if (hasSound && laneShown && shown.present[k] && ! shown.muted[k])
            sounding[n++] = k;
    const bool hot = hover.zone == blend || pressed.zone == blend;
    if (n == 3)
    {
        // Three layers: the triangle filled with the mix of their colours, on a soft shadow.
        const auto triangle = roundedTriangle();
        g.setColour (ink.withAlpha (0.1f));
        g.fillPath (triangle, juce::AffineTransform::translation (0.0f, 1.0f));
        g.setColour (ink.withAlpha (0.05f));
        g.fillPath (triangle, juce::AffineTransform::translation (0.0f, 2.0f));
        // The limit of 2 bounds the size of the cached image; on a denser display it is stretched
        // when drawn.
        const float scale = juce::jlimit (1.0f, 2.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
        // Rendering mixes colours for each pixel, so it is repeated only when there is no image
        // yet, the scale has changed or a corner tint differs.
        bool stale = ! blendField.isValid() || std::abs (scale - blendFieldScale) > 1.0e-3f;
        for (int k = 0; k < 3; ++k)
            stale = stale || layerTint (k).getARGB() != blendFieldCorners[(size_t) k];
        if (stale)
            renderBlendField (scale);
        juce::Graphics::ScopedSaveState clip (g);
        // The image is a full rectangle around the triangle, so the clip is what gives it the
        // rounded shape.
        g.reduceClipRegion (triangle);
        g.setOpacity (1.0f); // an image is drawn at the current colour's opacity
        // Undoes the render scale, then moves the image to the place its bounds were measured
        // from.
        g.drawImageTransformed (blendField, juce::AffineTransform::scale (1.0f / blendFieldScale)
                                                .translated (blendFieldBounds.getX(), blendFieldBounds.getY()));
    }
    else if (n == 2)
    {
        // Two layers: a bar from one corner to the other, its colour running through their mixes.
        const auto a = blendCorner (sounding[0]), b = blendCorner (sounding[1]);
        juce::Path bar;
        bar.startNewSubPath (a);
        bar.lineTo (b);
        g.setColour (ink.withAlpha (0.1f));
        g.strokePath (bar, juce::PathStrokeType (9.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (0.0f, 1.0f));
        const juce::Colour ends[] = { layerColour (accent(), sounding[0]), layerColour (accent(), sounding[1]) };
        juce::ColourGradient gradient (ends[0], a, ends[1], b, false);
        // The gradient blends plainly between its stops, so three extra stops mixed in OKLab keep
        // the bar close to the colour the puck shows at the same place.
        for (const float t : { 0.25f, 0.5f, 0.75f })
        {
            const float weights[] = { 1.0f - t, t };
            gradient.addColour (t, mixOklab (ends, weights, 2));
        }
        g.setGradientFill (gradient);
        g.strokePath (bar, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    else if (n == 1)
    {
        const auto ring = juce::Rectangle<float> (22.0f, 22.0f).withCentre (blendCorner (sounding[0]));
        g.setColour (ink.withAlpha (0.06f));
        g.fillEllipse (ring);
        g.setColour (ink.withAlpha (0.12f));
        g.drawEllipse (ring, 0.8f);
    }
    else
    {
        juce::Path triangle;
        triangle.addTriangle (blendCorner (0), blendCorner (1), blendCorner (2));
        g.setColour (ink.withAlpha (hot ? 0.22f : 0.14f));
        g.strokePath (triangle, juce::PathStrokeType (1.0f));
    }
    g.setFont (fonts::tracked (10.0f, 800));
    for (int k = 0; k < 3; ++k)
    {
        const auto c = blendCorner (k);
        // Asks the hit test about its own corner, so the plus appears exactly where a sound can be
        // chosen, and no dot or letter is drawn there.
        if (emptySlotAt (c) == k)
        {
            paintAddButton (g, c, hover.zone == emptySlot && hover.index == k);
            continue;
        }
        const bool present = hasSound && laneShown && shown.present[k];
        const bool muted = present && shown.muted[k];
        // With three sounding layers the field already shows their colours, so dots are drawn only
        // below that; a muted layer still gets one in its faded tint.
        if (present && n < 3)
        {
            const auto dot = juce::Rectangle<float> (10.0f, 10.0f).withCentre (c);
            g.setColour (layerTint (k));
            g.fillEllipse (dot);
            g.setColour (ink.withAlpha (muted ? 0.12f : 0.18f));
            g.drawEllipse (dot, 0.8f);
        }
        else if (! present)
        {
            g.setColour (ink.withAlpha (0.14f));
            g.fillEllipse (c.x - 4.0f, c.y - 4.0f, 8.0f, 8.0f);
        }
        // On the filled triangle the letter sits 29% of the way from the full corner to the
        // centre; otherwise it goes above the dot for A and below it for B and C.
        const auto label = n == 3 ? corners[k] + (centre - corners[k]) * 0.29f : c.translated (0.0f, k == 0 ? -14.0f : 13.0f);
        g.setColour (ink.withAlpha (present && ! muted ? 0.78f : 0.3f));
        g.drawText (juce::String::charToString ((juce::juce_wchar) ('A' + k)),
                    juce::Rectangle<float> (16.0f, 14.0f).withCentre (label), juce::Justification::centred, false);
    }
    if (! hasSound || ! laneShown)
        return;
    // The puck is painted last to stay above field, bar and letters, in the order shadow, body,
    // highlight. It uses the stored puck point rather than working out puckPosition here.
    g.setColour (ink.withAlpha (0.25f));
    g.fillEllipse (juce::Rectangle<float> (17.2f, 17.2f).withCentre (puck.translated (0.0f, 1.5f)));
    g.setColour (blendColour().brighter (hot ? 0.3f : puckGlow));
    g.fillEllipse (juce::Rectangle<float> (17.2f, 17.2f).withCentre (puck));
    g.setColour (juce::Colours::white.withAlpha (0.34f));
    g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (puck.translated (-2.5f, -2.5f)));
}
} // namespace dusker
