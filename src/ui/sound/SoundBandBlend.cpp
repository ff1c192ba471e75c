// The blend triangle: layers A, B and C at its corners, the puck at the weighted mean of the
// sounding layers' corners, and a drag that turns the puck's place into new blend amounts.
#include "ui/sound/SoundBand.h"
#include "ui/sound/ChopPanel.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
namespace
{
const juce::Point<float> corners[] = { { 371.0f, 505.0f }, { 328.0f, 579.0f }, { 414.0f, 579.0f } };
const juce::Point<float> centre { 371.0f, (505.0f + 579.0f + 579.0f) / 3.0f };
const juce::Colour ink { 0xff191309 };
} // namespace

juce::Point<float> SoundBand::blendCorner (int slot)
{
    const auto c = corners[juce::jlimit (0, 2, slot)];
    return centre + (c - centre) * 0.78f;
}

bool SoundBand::acceptsLayerDrop (int slot) const
{
    const auto* chops = dynamic_cast<const ChopPanel*> (chopPanel);
    if (chops != nullptr && chops->state().sorting && hasSound && laneShown && shown.anyLayer)
        return false;
    if (hasSound && laneShown)
        return slot > 2 || (slot >= 0 && ! shown.present[slot]);
    return slot == 0 && laneShown && ! shown.anyLayer;
}

int SoundBand::emptySlotAt (juce::Point<float> p) const
{
    if (! laneShown || ! onAddSound)
        return -1;
    for (int k = 0; k < 3; ++k)
        if (acceptsLayerDrop (k) && p.getDistanceFrom (blendCorner (k)) <= 13.0f)
            return k;
    return -1;
}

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
    return sum > 1.0e-4f ? std::max (shown.mix[slot], 0.0f) / sum : 1.0f / (float) std::max (audible, 1);
}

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
    for (int k = 0; k < 3; ++k)
        w[(size_t) k] = sum > 1.0e-6f ? w[(size_t) k] / sum
                        : (shown.present[k] && ! shown.muted[k] ? 1.0f / (float) std::max (audible, 1) : 0.0f);
    return w;
}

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

void SoundBand::applyBlend (const std::array<float, 3>& weights)
{
    if (! onBlendChange || ! hasSound || ! laneShown)
        return;
    // A muted layer keeps its amount; the others share what is left by the given weights.
    float kept = 0.0f;
    for (int k = 0; k < 3; ++k)
        if (shown.present[k] && shown.muted[k])
            kept += shown.mix[k];
    const float rest = std::max (1.0f - kept, 0.0f);
    float out[3] {};
    for (int k = 0; k < 3; ++k)
        out[k] = ! shown.present[k] ? 0.0f : shown.muted[k] ? shown.mix[k] : rest * weights[(size_t) k];
    onBlendChange (out[0], out[1], out[2]);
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
    juce::Path triangle;
    triangle.addTriangle (blendCorner (0), blendCorner (1), blendCorner (2));
    const bool hot = hover.zone == blend || pressed.zone == blend;
    g.setColour (ink.withAlpha (hot ? 0.22f : 0.14f));
    g.strokePath (triangle, juce::PathStrokeType (1.0f));
    g.setFont (fonts::tracked (10.0f, 800));
    for (int k = 0; k < 3; ++k)
    {
        const auto c = blendCorner (k);
        if (emptySlotAt (c) == k)
        {
            paintAddButton (g, c, hover.zone == emptySlot && hover.index == k);
            continue;
        }
        const bool sounding = hasSound && laneShown && shown.present[k] && ! shown.muted[k];
        g.setColour (sounding ? accent() : ink.withAlpha (0.14f));
        g.fillEllipse (c.x - 4.0f, c.y - 4.0f, 8.0f, 8.0f);
        const auto label = (corners[k] - centre) * 0.25f + corners[k];
        g.setColour (ink.withAlpha (sounding ? 0.7f : 0.3f));
        g.drawText (juce::String::charToString ((juce::juce_wchar) ('A' + k)),
                    juce::Rectangle<float> (12.0f, 12.0f).withCentre (label), juce::Justification::centred, false);
    }
    if (! hasSound || ! laneShown)
        return;
    g.setColour (ink.withAlpha (0.25f));
    g.fillEllipse (juce::Rectangle<float> (17.2f, 17.2f).withCentre (puck.translated (0.0f, 1.5f)));
    g.setColour (accent().brighter (hot ? 0.3f : puckGlow));
    g.fillEllipse (juce::Rectangle<float> (17.2f, 17.2f).withCentre (puck));
    g.setColour (juce::Colours::white.withAlpha (0.34f));
    g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (puck.translated (-2.5f, -2.5f)));
}
} // namespace dusker
