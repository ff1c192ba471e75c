/*
 * Keeps a copy of what the band shows of a lane and compares each new copy with the last to decide
 * whether to repaint. The setters also hold the samples, the selected layer, the trim and the
 * zoomed view, while tick runs the fade, the flash and the glides on from there. The geometry
 * functions at the end work in editor space, and repaintEditorArea turns that into the band's own
 * coordinates. Selecting a layer does not read the lane again: that happens in setLane.
 */
#include "ui/sound/SoundBand.h"
#include "ui/shared/SoundControlMapping.h"
#include "ui/sound/SoundEdits.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Rectangle<int> waveArea { 464, 501, 288, 96 };
const juce::Rectangle<int> layerArea { 16, 475, 432, 139 };
const juce::Rectangle<int> dialArea { 762, 479, 322, 131 };
constexpr float waveLeft = 474.0f, waveWidth = 268.0f, waveCentre = 540.0f, waveHalf = 23.0f;

bool near (float a, float b) noexcept
{
    return juce::approximatelyEqual (a, b);
}

bool sameEq (const LaneEQ& a, const LaneEQ& b) noexcept
{
    for (size_t k = 0; k < 2; ++k)
        if (! near (a.peakF[k], b.peakF[k]) || ! near (a.peakG[k], b.peakG[k]) || ! near (a.peakQ[k], b.peakQ[k]))
            return false;
    return near (a.cutLo, b.cutLo) && near (a.cutHi, b.cutHi) && a.cutLoSlope == b.cutLoSlope && a.cutHiSlope == b.cutHiSlope;
}

bool sameHand (const HandSettings& a, const HandSettings& b) noexcept
{
    return a.on == b.on && near (a.a, b.a) && near (a.b, b.b) && near (a.c, b.c) && a.d == b.d;
}
} // namespace

// Decides whether setLane repaints for the same lane, so a newly painted value needs a comparison
// here, or a change to it alone leaves the old picture up.
bool SoundBand::Snapshot::sameAs (const Snapshot& o) const noexcept
{
    for (int k = 0; k < 3; ++k)
        if (present[k] != o.present[k] || muted[k] != o.muted[k] || norm[k] != o.norm[k] || ! near (mix[k], o.mix[k]))
            return false;
    return near (level, o.level) && near (pitch, o.pitch) && near (pan, o.pan) && near (nudge, o.nudge)
           && near (trimStart, o.trimStart) && near (trimEnd, o.trimEnd) && near (attack, o.attack)
           && near (release, o.release) && near (attackCurve, o.attackCurve) && near (releaseCurve, o.releaseCurve) && reverse == o.reverse && laneMuted == o.laneMuted && colour == o.colour
           && name == o.name && layerNames[0] == o.layerNames[0] && layerNames[1] == o.layerNames[1]
           && ambiance == o.ambiance && anyLayer == o.anyLayer && retrig == o.retrig && near (fadeMs, o.fadeMs) && sameEq (eq, o.eq) && sameHand (hand, o.hand)
           && sameEffects (o) && layer == o.layer;
}

// A null lane gives the default values, and a layer outside 0..2 stands for the whole sound.
SoundBand::Snapshot SoundBand::snapshotOf (const Lane* l, int layer)
{
    Snapshot s;
    if (l == nullptr)
        return s;
    // The first layer is present when ns is off; the other two have their own flags, shifted by
    // one, so layer 2 reads layerOn[1].
    s.present[0] = ! l->ns;
    s.present[1] = l->layerOn[0];
    s.present[2] = l->layerOn[1];
    for (size_t k = 0; k < 3; ++k)
    {
        s.muted[k] = l->layerMute[k];
        s.norm[k] = l->norm[k];
        s.mix[k] = l->layerMix[k];
    }
    s.level = l->level;
    s.pitch = l->pitch;
    s.pan = l->pan;
    s.nudge = l->nudgeMs;
    s.trimStart = l->masterTrimStart;
    s.trimEnd = l->masterTrimEnd;
    s.attack = l->masterAttack;
    s.release = l->masterRelease;
    s.reverse = l->masterReverse;
    s.laneMuted = l->muted;
    s.colour = l->colour;
    s.name = l->name;
    s.layerNames[0] = l->layerNames[0];
    s.layerNames[1] = l->layerNames[1];
    s.ambiance = l->role == Role::ambiance;
    s.role = (int) l->role;
    s.retrig = l->retrig;
    s.fadeMs = l->fadeMs;
    // The reverse shown is the shaped layer's, or the whole sound's.
    if (layer >= 0 && layer < 3)
    {
        // Replaces the master values read above, so it has to come after them. The two bends are
        // read only here and stay at 0.5 for the whole sound.
        const auto shape = l->layerShape (layer);
        s.reverse = shape.reverse;
        s.attack = shape.attack;
        s.release = shape.release;
        s.attackCurve = shape.attackCurve;
        s.releaseCurve = shape.releaseCurve;
    }
    s.anyLayer = laneHasSound (*l);
    s.eq = layer >= 0 && layer < 3 ? l->layerEq[(size_t) layer] : l->eq;
    s.hand = l->hand;
    s.layer = layer >= 0 && layer < 3 ? layer : -1;
    readEffects (*l, s);
    return s;
}

SoundBand::SoundBand()
{
    // JUCE draws nothing behind an opaque component, so paint has to cover the whole band.
    setOpaque (true);
}

void SoundBand::repaintEditorArea (juce::Rectangle<int> editorArea)
{
    ++repaints;
    // With the band at y 470, an area at y 501 is repainted at y 31.
    repaint (editorArea - getPosition());
}

void SoundBand::repaintWave() { repaintEditorArea (waveArea); }
void SoundBand::repaintLayers() { repaintEditorArea (layerArea); }

void SoundBand::resetView()
{
    viewStart = 0.0;
    viewWidth = 1.0;
}

void SoundBand::setLane (const Lane* l, int index, const juce::String& label)
{
    // Compares with the stored lane, so it must run before laneShown and laneIndex are overwritten
    // below.
    const bool same = (l != nullptr) == laneShown && index == laneIndex;
    auto snap = snapshotOf (l, selectedLayer);
    if (l != nullptr && selectedLayer >= 0 && ! snap.present[selectedLayer])
    {
        // The selected layer is gone from the lane: the selection falls back to the whole sound,
        // and the copy is taken again because the first one held that layer's EQ.
        selectedLayer = -1;
        snap = snapshotOf (l, selectedLayer);
    }
    const bool needsRepaint = ! same || label != laneLabel || ! snap.sameAs (shown);
    // Like needsRepaint, this needs the old copy in shown, which is replaced a few lines down.
    const bool layersChanged = ! same || ! std::equal (std::begin (snap.present), std::end (snap.present), std::begin (shown.present));
    laneShown = l != nullptr;
    laneIndex = index;
    laneLabel = label;
    shown = snap;
    // An ambiance lane has no hit response to shape.
    if (laneShown && shown.ambiance && sectionTab == 2)
        sectionTab = 0;
    placeChopSeat();
    if (! same)
    {
        hover = {};
        hoverGlide.target = 0.0f;
        setMouseCursor (juce::MouseCursor::NormalCursor);
        // Another lane starts with no remembered row places and no offsets left over from the one
        // before.
        rowOrder = { -1, -1, -1 };
        for (auto& slide : rowSlide)
            slide.value = slide.target = 0.0f;
    }
    settleRowSlides();
    if (layersChanged)
        jumpPuck();
    if (needsRepaint)
    {
        ++repaints;
        repaint();
    }
}

void SoundBand::setHasSound (bool b)
{
    if (b == hasSound)
        return;
    hasSound = b;
    // The rows depend on hasSound, so what was under the pointer may no longer be there.
    hover = {};
    hoverGlide.target = 0.0f;
    jumpPuck();
    ++repaints;
    repaint();
}

void SoundBand::setSample (std::shared_ptr<const SampleData> s)
{
    // Only the object tells one sound from another: two chops of one length, rate and name are
    // still two waveforms.
    if (s == sample)
        return;
    sample = std::move (s);
    peaks.setSample (sample);
    fadeMs = 260;
    // Starting at 0 runs the fade; without a sample the fade counts as finished at once.
    fadeElapsed = sample != nullptr ? 0 : fadeMs;
    resetView();
    repaintWave();
}

void SoundBand::setLayerSample (int layer, std::shared_ptr<const SampleData> s)
{
    if (layer < 0 || layer > 2 || s == layerSamples[(size_t) layer])
        return;
    layerSamples[(size_t) layer] = std::move (s);
    layerPeaks[(size_t) layer].setSample (layerSamples[(size_t) layer]);
    if (selectedLayer < 0)
        repaintWave();
}

void SoundBand::selectLayer (int layer)
{
    layer = juce::jlimit (-1, 2, layer);
    if (layer == selectedLayer)
        return;
    // The copy in shown still holds the previous selection's EQ and envelope until setLane is
    // called again.
    selectedLayer = layer;
    resetView();
    ++repaints;
    repaint();
}

void SoundBand::setTrimRange (float start, float end)
{
    start = juce::jlimit (0.0f, 1.0f, start);
    // Bounded by the start already clamped above, so the range never turns round: 0.8 and 0.3
    // become 0.8 and 0.8.
    end = juce::jlimit (start, 1.0f, end);
    if (near (start, trimStart) && near (end, trimEnd))
        return;
    trimStart = start;
    trimEnd = end;
    repaintWave();
}

void SoundBand::flashLayer (int layer)
{
    flashedLayer = juce::jlimit (0, 2, layer);
    flashMs = 170;
    // A second flash during the first one starts the time again.
    flashElapsed = 0;
    repaintLayers();
}

bool SoundBand::tick (int elapsedMs)
{
    bool painted = false;
    // Returns true on the step that reaches the total too, so the finished state is painted once:
    // at 160 of 170, a 16 ms tick stops at 170 and returns true, and the next returns false.
    auto advance = [elapsedMs] (int& elapsed, int total) {
        if (elapsed >= total)
            return false;
        elapsed = std::min (total, elapsed + std::max (elapsedMs, 0));
        return true;
    };
    if (hoverGlide.step())
    {
        repaintEditorArea ({ 0, 470, 1100, 138 });
        painted = true;
    }
    if (advance (flashElapsed, flashMs))
    {
        repaintLayers();
        painted = true;
    }
    if (advance (fadeElapsed, fadeMs))
    {
        repaintWave();
        painted = true;
    }
    // stepMotion stands first so that it runs on every tick; after the || it would be skipped
    // whenever something had already been repainted.
    painted = stepMotion (elapsedMs) || painted;
    return painted;
}

// Only the entries below the returned count are written. Without a lane it still gives one row,
// which layerRowCount turns into 0.
int SoundBand::visibleLayers (int out[3]) const
{
    if (! laneShown)
    {
        out[0] = 0;
        return 1;
    }
    // Packs the present layers together: with layers 0 and 2 present, out starts 0, 2 and the
    // count is 2.
    int n = 0;
    for (int k = 0; k < 3; ++k)
        if (shown.present[k])
            out[n++] = k;
    if (! hasSound)
    {
        // A lane none of whose slots holds a sound shows no row: its add row comes first.
        if (n == 0 || ! shown.anyLayer)
            return 0;
        out[0] = 0;
        return 1;
    }
    return n;
}

int SoundBand::layerRowCount() const
{
    int rows[3] {};
    return laneShown ? visibleLayers (rows) : 0;
}

juce::String SoundBand::layerCaption (int layer) const
{
    if (layer < 0 || layer > 2)
        return {};
    if (! laneShown)
        return {};
    // The names are stored for layers 1 and 2 only, hence the shift by one; layer 0, or a layer
    // without a name, shows the lane's name.
    if (layer > 0 && shown.layerNames[layer - 1].isNotEmpty())
        return shown.layerNames[layer - 1];
    return shown.name;
}

juce::String SoundBand::legendText() const
{
    return laneShown ? laneLabel : juce::String ("NO LANE");
}

float SoundBand::param (int p) const
{
    return parameterValue ? parameterValue (p) : 0.0f;
}

juce::String SoundBand::paramValueText (int p, float v) const
{
    switch (p)
    {
        case soundcontrol::level:
        {
            // Maps 0..1 to -24..+6 dB, so 0.8 is 0 dB.
            const float d = 30.0f * v - 24.0f;
            // Values this close to zero become exactly 0, which avoids a "-0.0".
            const auto text = juce::String (std::abs (d) < 0.05f ? 0.0f : d, 1);
            return (d > 0.05f ? "+" : "") + text + " DB";
        }
        case soundcontrol::pitch:
        {
            const int n = juce::roundToInt ((v - 0.5f) * 24.0f);
            return (n > 0 ? "+" : "") + juce::String (n) + " ST";
        }
        case soundcontrol::pan:
        {
            // 0.25 gives -50, written "L 50".
            const int c = juce::roundToInt ((v - 0.5f) * 200.0f);
            return c == 0 ? juce::String ("CENTRE") : (c < 0 ? "L " : "R ") + juce::String (std::abs (c));
        }
        case soundcontrol::attack:
        case soundcontrol::release:
        case soundcontrol::attackCurve:
        case soundcontrol::releaseCurve:
            return juce::String (juce::roundToInt (v * 100.0f)) + "%";
        case soundcontrol::nudge:
        {
            // The whole sound's nudge runs 0..100 ms, a layer's -50..+50: a position of 0.75 reads
            // "75 MS" or "+25 MS".
            if (selectedLayer < 0)
                return juce::String (juce::roundToInt (v * 100.0f)) + " MS";
            const int n = juce::roundToInt ((v - 0.5f) * 100.0f);
            return (n > 0 ? "+" : "") + juce::String (n) + " MS";
        }
        default: return {};
    }
}

juce::Rectangle<float> SoundBand::waveRect() const
{
    return { waveLeft, waveCentre - waveHalf, waveWidth, 2.0f * waveHalf };
}

float SoundBand::xOfFraction (double f) const
{
    // Not clamped: with a view from 0.25 and 0.5 wide, 0.5 lands at 608, but 0 lands at 340, left
    // of the wave.
    return waveLeft + (float) ((f - viewStart) / viewWidth) * waveWidth;
}

double SoundBand::fractionAtX (float x) const
{
    // The inverse of xOfFraction, clamped to the whole sound rather than to the visible part.
    return juce::jlimit (0.0, 1.0, viewStart + (double) (x - waveLeft) / waveWidth * viewWidth);
}

juce::Rectangle<float> SoundBand::dialBox (int k)
{
    // Centres are 48 px apart from x 800, so dial 2 is centred at 896.
    return { 800.0f + 48.0f * (float) k - 20.0f, 527.0f, 40.0f, 40.0f };
}

juce::Rectangle<float> SoundBand::removeButtonBox (int row)
{
    return { 285.5f, (float) layerRowBounds (row).getCentreY() - 5.5f, 11.0f, 11.0f };
}

juce::Rectangle<float> SoundBand::muteKeyBox (int row)
{
    return { 40.0f, (float) layerRowBounds (row).getY() + 4.0f, 20.0f, 20.0f };
}

juce::Rectangle<int> SoundBand::layerRowBounds (int row)
{
    // Rows are 28 high at a step of 34, which leaves a gap of 6. The mute key and the remove cross
    // take their y from here, so they move with the row.
    return { 36, 501 + 34 * row, 266, 28 };
}

juce::Colour SoundBand::accent() const
{
    if (! hasSound)
        return juce::Colour (0xff191309).withAlpha (0.22f);
    const juce::Colour c (shown.colour);
    // A colour with zero alpha counts as none and falls back to the dark tone.
    return c.getAlpha() == 0 ? juce::Colour (0xff191309).withAlpha (0.62f) : c;
}
} // namespace dusker
