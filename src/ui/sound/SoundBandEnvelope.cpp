// The envelope's handles on the wave: the attack flag rides right from the trim start and the
// release flag left from the trim end, each by its share of the played region. Dragging one
// moves that share by the pointer's travel through the region; the two never overlap. A shaped
// layer's ramps also carry a bend dot each, dragged up and down to bend the ramp as the voice
// plays it.
#include "processor/engine/Voice.h"
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
constexpr float bendTravel = 120.0f;
const char* const paramNames[] = { "LEVEL", "PITCH", "PAN", "ATTACK", "RELEASE", "NUDGE", "ATTACK CURVE", "RELEASE CURVE" };
} // namespace

juce::String SoundBand::paramLine (int p, float value) const
{
    return juce::String (p >= 0 && p < 8 ? paramNames[p] : "") + ": " + paramValueText (p, value);
}

void SoundBand::reportParam (int p, float value) const
{
    if (onHoverText)
        onHoverText (paramLine (p, value));
}

float SoundBand::envelopeAt (float u) const
{
    if (u <= 0.0f || u >= 1.0f)
        return 0.0f;
    // The whole lane's envelope has no bends.
    const bool bends = selectedLayer >= 0;
    const float a = param (3), r = param (4);
    if (u < a)
        return bendCurve (u / a, bends ? param (6) : 0.5f);
    if (u < 1.0f - r)
        return 1.0f;
    return bendCurve ((1.0f - u) / r, bends ? param (7) : 0.5f);
}

bool SoundBand::curveHandleShown (bool attack) const
{
    if (! hasSound || ! laneShown || shown.ambiance || selectedLayer < 0 || sectionTab != 0 || chopPanel != nullptr)
        return false;
    const float xs = xOfFraction (trimStart), xe = xOfFraction (trimEnd);
    const float x = curveHandlePoint (attack).x;
    return (xe - xs) * param (attack ? 3 : 4) >= 14.0f && x >= waveRect().getX() && x <= waveRect().getRight();
}

juce::Point<float> SoundBand::curveHandlePoint (bool attack) const
{
    const float u = attack ? param (3) * 0.5f : 1.0f - param (4) * 0.5f;
    const float xs = xOfFraction (trimStart), xe = xOfFraction (trimEnd);
    const auto wr = waveRect();
    return { xs + (xe - xs) * u, wr.getCentreY() - envelopeAt (u) * wr.getHeight() * 0.5f };
}

int SoundBand::curveHandleHit (juce::Point<float> p) const
{
    for (const bool attack : { true, false })
        if (curveHandleShown (attack) && juce::Rectangle<float> (14.0f, 14.0f).withCentre (curveHandlePoint (attack)).contains (p))
            return attack ? 0 : 1;
    return -1;
}

void SoundBand::dragBend (const Hit& h, float travel, bool fine)
{
    if (! onParamChange)
        return;
    const int p = h.zone == attackBend ? 6 : 7;
    const float v = juce::jlimit (0.0f, 1.0f, dragStartValue + travel / bendTravel * (fine ? 0.25f : 1.0f));
    onParamChange (p, v);
    reportParam (p, v);
    repaintEditorArea ({ 762, 479, 322, 131 });
    repaintWave();
}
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

void SoundBand::paintEnvelope (juce::Graphics& g) const
{
    if (shown.ambiance || ! hasSound || ! laneShown)
        return;
    const auto wr = waveRect();
    // The envelope line, one point a pixel from the trim start to its end.
    const float xs = xOfFraction (trimStart), xe = xOfFraction (trimEnd);
    const float from = std::max (xs, wr.getX() - 2.0f), to = std::min (xe, wr.getRight() + 2.0f);
    if (to > from && xe - xs > 1.0e-3f)
    {
        juce::Path line;
        for (float x = from;; x = std::min (x + 1.0f, to))
        {
            const float y = wr.getCentreY() - envelopeAt ((x - xs) / (xe - xs)) * wr.getHeight() * 0.5f;
            if (x == from)
                line.startNewSubPath (x, y);
            else
                line.lineTo (x, y);
            if (x >= to)
                break;
        }
        line.lineTo (to, wr.getCentreY());
        g.setColour (palette::cream.withAlpha (0.65f));
        g.strokePath (line, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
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
    for (const bool attack : { true, false })
    {
        if (! curveHandleShown (attack))
            continue;
        const auto zone = attack ? attackBend : releaseBend;
        const bool hot = pressed.zone == zone || (pressed.zone == none && hover.zone == zone);
        const auto dot = juce::Rectangle<float> (4.0f, 4.0f).withCentre (curveHandlePoint (attack));
        g.setColour (juce::Colour (0xff100c07));
        g.fillEllipse (dot);
        g.setColour (palette::cream.withAlpha (hot ? 1.0f : 0.6f));
        g.drawEllipse (dot, 1.0f);
    }
}
} // namespace dusker
