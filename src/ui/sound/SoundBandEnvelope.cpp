// The envelope's handles on the wave: the attack flag rides right from the trim start and the
// release flag left from the trim end, each by its share of the played region. Dragging one
// moves that share by the pointer's travel through the region; the two never overlap.
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
juce::Point<float> SoundBand::envelopeHandleAt (bool attack) const
{
    const float xs = xOfFraction (trimStart), xe = xOfFraction (trimEnd);
    const float x = attack ? xs + (xe - xs) * param (3) : xe - (xe - xs) * param (4);
    return { x, waveRect().getY() };
}

int SoundBand::envelopeHandleHit (juce::Point<float> p) const
{
    if (! hasSound || ! laneShown || shown.ambiance || sectionTab != 0 || chopPanel != nullptr)
        return -1;
    const auto wr = waveRect();
    const auto a = envelopeHandleAt (true), r = envelopeHandleAt (false);
    const auto inside = [&wr] (float x) { return x >= wr.getX() && x <= wr.getRight(); };
    const bool onA = inside (a.x) && juce::Rectangle<float> (a.x - 10.0f, a.y - 13.0f, 14.0f, 16.0f).contains (p);
    const bool onR = inside (r.x) && juce::Rectangle<float> (r.x - 4.0f, r.y - 13.0f, 14.0f, 16.0f).contains (p);
    if (onA && onR)
        return p.x > (a.x + r.x) * 0.5f ? 1 : 0;
    return onA ? 0 : onR ? 1 : -1;
}

void SoundBand::dragEnvelope (const Hit& h, float x, bool fine)
{
    if (! onParamChange)
        return;
    // The travel from the press as a share of the played region; not clamped to the wave, so a
    // flag grabbed beside its tick keeps its distance to the pointer.
    const float span = std::max (trimEnd - trimStart, 1.0e-6f);
    const float at = ((float) (viewStart + (double) (x - waveRect().getX()) / waveRect().getWidth() * viewWidth) - trimStart) / span;
    const float d = (at - dragAnchor) * (fine ? 0.25f : 1.0f);
    if (h.zone == attackHandle)
        onParamChange (3, juce::jlimit (0.0f, std::max (1.0f - param (4), 0.0f), dragStartValue + d));
    else
        onParamChange (4, juce::jlimit (0.0f, std::max (1.0f - param (3), 0.0f), dragStartValue - d));
    repaintEditorArea ({ 762, 479, 322, 131 });
    repaintWave();
}

void SoundBand::paintEnvelopeHandles (juce::Graphics& g) const
{
    if (shown.ambiance || ! hasSound || ! laneShown)
        return;
    const auto wr = waveRect();
    for (const bool attack : { true, false })
    {
        const auto p = envelopeHandleAt (attack);
        if (p.x < wr.getX() || p.x > wr.getRight())
            continue;
        const auto zone = attack ? attackHandle : releaseHandle;
        const bool hot = pressed.zone == zone || (pressed.zone == none && hover.zone == zone);
        const float side = attack ? -6.0f : 6.0f;
        juce::Path flag;
        flag.addTriangle (p.x + side, p.y - 10.0f, p.x + side, p.y - 4.0f, p.x, p.y - 4.0f);
        g.setColour (palette::cream.withAlpha (hot ? 1.0f : 0.8f));
        g.fillPath (flag);
        g.setColour (palette::cream.withAlpha (hot ? 0.8f : 0.35f));
        g.fillRect (p.x - 0.5f, p.y - 4.0f, 1.0f, 4.0f);
    }
}
} // namespace dusker
