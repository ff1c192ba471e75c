// The lane editor face's drawing: title, overlap drop-down and reverse key, the waveform solid
// inside the trim and faint outside it, the envelope with its handles, the ruler or the
// readout of the handle in use, the zoom keys, the scrollbar, the play position and the knobs.
#include "processor/engine/HitSound.h"
#include "ui/shared/TitleCase.h"
#include "ui/soundpanel/SoundPanel.h"
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour ink = palette::ink;
const juce::Colour paper = palette::cream;
// Mixed from the two colours above, so it has to be declared after them.
const juce::Colour muted = paper.interpolatedWith (ink, 0.65f);
const juce::Colour gold { 0xffd2a951 };

juce::Colour darker (juce::Colour c, float d)
{
    // Each colour channel is divided by 1 + d and the alpha is kept. With d at 0.2, 0.6 becomes
    // 0.5.
    return juce::Colour::fromFloatRGBA (c.getFloatRed() / (1.0f + d), c.getFloatGreen() / (1.0f + d),
                                        c.getFloatBlue() / (1.0f + d), c.getFloatAlpha());
}

juce::String timeText (double seconds)
{
    // The unit is chosen before rounding: 1.25 reads "1.25 s", 0.0426 reads "43 ms" and 0.9996
    // reads "1000 ms".
    return seconds >= 1.0 ? juce::String (seconds, 2) + " s" : juce::String ((juce::int64) std::nearbyint (seconds * 1000.0)) + " ms";
}

// The sheet's keys are the toolkit's ghost press keys, as on every other page.
void ghostKey (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& text, bool hovered = false, bool on = false)
{
    if (! r.isEmpty())
        paintPressButton (g, r.toFloat(), 4, text, hovered ? 1.0f : 0.0f, {}, true, false, 0.0f, on);
}
} // namespace

juce::String SoundPanel::handleReadout (int id) const
{
    const Lane* l = lane();
    if (l == nullptr)
        return {};
    const double trimmed = std::max (0.001, (double) (l->trimEnd - l->trimStart) * durationSeconds);
    const auto curve = [] (float c)
    {
        // Values within 0.02 of the middle read as straight. Beyond that, the distance from 0.5 is
        // doubled into a percentage: 0.25 is "fast 50%" and 1.0 is "slow 100%".
        if (std::abs (c - 0.5f) < 0.02f)
            return juce::String ("straight");
        return juce::String (c < 0.5f ? "fast " : "slow ") + juce::String ((int) std::nearbyint (std::abs (c - 0.5f) * 200.0f)) + "%";
    };
    switch (id)
    {
        case startHandle: return "Start " + timeText (l->trimStart * durationSeconds);
        case endHandle: return "End " + timeText (l->trimEnd * durationSeconds) + "  ·  Length " + timeText (trimmed);
        case fadeInHandle:
        case attackCurveHandle: return "Attack " + timeText (l->attack * trimmed) + "  ·  " + curve (l->attackCurve);
        case fadeOutHandle:
        case releaseCurveHandle: return "Release " + timeText (l->release * trimmed) + "  ·  " + curve (l->releaseCurve);
        default: return {};
    }
}

void SoundPanel::paintLaneEditor (juce::Graphics& g)
{
    const Lane* l = lane();
    g.fillAll (paper);
    g.setColour (ink.withAlpha (0.14f));
    g.fillRect (0, 0, std::min (getWidth(), 500), 1);
    g.setColour (paper.interpolatedWith (ink, 0.065f));
    g.fillRoundedRectangle (face.block.toFloat(), 4.0f);
    if (face.divider > 0 && face.divider < getWidth())
    {
        // The divider is shortened by a quarter of the span at each end, at least 6 pixels. A
        // height of 200 draws it from 55 to 145.
        const int span = std::max (0, getHeight() - 20), m = std::max (6, span / 4);
        g.setColour (ink.withAlpha (0.12f));
        g.fillRect (face.divider, 10 + m, 1, std::max (0, span - 2 * m));
    }
    // The same order of fallbacks as in layoutLaneEditor, which sized the title's box for this
    // choice of text.
    const auto title = displayName.isNotEmpty() ? displayName : l != nullptr ? l->name : juce::String ("Sound");
    g.setColour (ink);
    g.setFont (fonts::untracked (15.0f, 600));
    g.drawText (titleCase (title), face.name, juce::Justification::centredLeft, true);
    const auto laneColour = l != nullptr ? juce::Colour (l->colour) : muted;
    if (l != nullptr)
    {
        if (! face.overlap.isEmpty())
        {
            // A drop-down: the key's text left, its chevron right.
            const auto box = face.overlap.toFloat();
            paintPressButton (g, box, 4, "Overlap", hoverControl == 40 ? 1.0f : 0.0f, {}, true, true);
            paintCaret (g, { box.getRight() - 18.0f, box.getCentreY() - 4.0f, 8.0f, 8.0f }, ink, false);
        }
        ghostKey (g, face.reverse, "Reverse", false, l->reverse);
        paintKnobs (g, laneColour);
    }
    if (sample == nullptr)
    {
        g.setColour (muted);
        g.setFont (fonts::untracked (12.0f, 600));
        g.drawText ("Select a lane", face.block, juce::Justification::centred, false);
        // The rest needs a sample to draw, so an empty face ends with the prompt.
        return;
    }
    const auto area = face.wave.toFloat();
    g.setColour (ink.withAlpha (0.08f));
    g.fillRect (area.getX(), std::round (area.getCentreY()), area.getWidth(), 1.0f);
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (face.wave);
        const auto waveColour = darker (laneColour, 0.2f);
        // The wave is drawn twice: faint over the whole view, then at full strength with the clip
        // narrowed to the trim. Without a lane there is no trim, and the single pass is solid. The
        // saved state undoes both clips.
        paintWave (g, waveColour, l != nullptr ? 0.22f : 1.0f);
        if (l != nullptr)
        {
            const float x0 = view.fractionToX (area, l->trimStart), x1 = view.fractionToX (area, l->trimEnd);
            g.reduceClipRegion (juce::Rectangle<float> (x0, area.getY(), x1 - x0, area.getHeight()).getSmallestIntegerContainer());
            paintWave (g, waveColour, 1.0f);
        }
    }
    // The handle being dragged takes priority over the one under the pointer, which can change
    // during a drag.
    const int shownHandle = dragId != 0 ? dragId : hoverControl;
    g.setColour (muted);
    g.setFont (fonts::untracked (10.0f, 500));
    if (l != nullptr && shownHandle >= startHandle && shownHandle <= releaseCurveHandle)
        g.drawText (handleReadout (shownHandle), face.readout, juce::Justification::centredLeft, true);
    else
        paintRuler (g);
    ghostKey (g, face.minus, juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")));
    ghostKey (g, face.plus, "+");
    ghostKey (g, face.fit, "Fit");
    // The x where the sample itself begins, limited to the wave's right edge for when the view
    // shows nothing but pre-roll. The nudge is written in the gap before it if that is wider than
    // 40 pixels.
    const float zeroX = std::min (view.fractionToX (area, 0.0f), area.getRight());
    if (l != nullptr && view.preRoll > 0.0f && zeroX - area.getX() > 40.0f)
    {
        g.setColour (muted);
        g.setFont (fonts::untracked (12.0f, 500));
        g.drawText ("+" + juce::String (l->nudgeMs, 1) + " ms",
                    juce::Rectangle<float> (area.getX() + 4.0f, area.getY() + 8.0f, zeroX - area.getX() - 9.0f, 13.0f),
                    juce::Justification::centredLeft, true);
    }
    if (l != nullptr)
    {
        juce::Graphics::ScopedSaveState save (g);
        // Two extra pixels above and below keep the envelope's stroke and the handles from being
        // cut as early as the wave is.
        g.reduceClipRegion (face.wave.expanded (0, 2));
        const float x0 = view.fractionToX (area, l->trimStart), x1 = view.fractionToX (area, l->trimEnd);
        juce::Path envelope;
        envelope.startNewSubPath (x0, area.getBottom());
        for (int i = 0; i <= 160; ++i)
        {
            const float t = (float) i / 160.0f;
            // The x formula matches handlePoint's, at least one pixel wide, so the curve handles
            // sit on this line. Both ends fall to the bottom, since envelopeAt gives 0 at t = 0
            // and t = 1.
            envelope.lineTo (x0 + t * std::max (1.0f, x1 - x0), area.getBottom() - envelopeAt (t) * area.getHeight());
        }
        envelope.lineTo (x1, area.getBottom());
        g.setColour (ink.withAlpha (0.62f));
        g.strokePath (envelope, juce::PathStrokeType (1.4f));
        paintHandles (g, laneColour);
    }
    g.setColour (muted);
    g.setFont (fonts::untracked (12.0f, 500));
    // The length shown is that of the trimmed region, or of the whole sample without a lane.
    const double length = l != nullptr ? std::max (0.001, (double) (l->trimEnd - l->trimStart) * durationSeconds) : durationSeconds;
    g.drawText (timeText (length), face.length, juce::Justification::centredRight, false);

    const auto bar = face.scrollbar.toFloat();
    const float track = bar.getWidth(), total = view.preRoll + 1.0f;
    const auto [thumbX, thumbW] = scrollThumb();
    g.setColour (ink.withAlpha (0.07f));
    g.fillRoundedRectangle (bar.getX(), bar.getCentreY() - 1.5f, track, 3.0f, 1.5f);
    g.setColour (ink.withAlpha (0.14f));
    g.fillRoundedRectangle (thumbX, bar.getCentreY() - 1.5f, thumbW, 3.0f, 1.5f);
    g.setColour (ink.withAlpha (gripDrag < 0 ? 0.72f : 0.4f));
    // The grips lie just outside the thumb, with centres 3 pixels from its edges; scrollbarGrip
    // uses the same distance and has to change with them.
    g.fillRoundedRectangle (thumbX - 5.0f, bar.getCentreY() - 4.5f, 4.0f, 9.0f, 2.0f);
    g.setColour (ink.withAlpha (gripDrag > 0 ? 0.72f : 0.4f));
    g.fillRoundedRectangle (thumbX + thumbW + 1.0f, bar.getCentreY() - 4.5f, 4.0f, 9.0f, 2.0f);
    if (playhead >= 0.0f)
    {
        g.setColour (gold);
        const float x = view.fractionToX (area, playhead);
        // The wave shows the position only while it is inside the view.
        if (x >= area.getX() && x <= area.getRight())
            g.fillRect (x - 0.75f, area.getY(), 1.5f, area.getHeight());
        // The scrollbar shows it at any zoom, measured over the pre-roll plus the sample. With a
        // pre-roll of 0.25, a position of 0.375 lands in the middle of the track.
        g.fillRect (bar.getX() + (view.preRoll + playhead) / total * track - 0.75f, bar.getY(), 1.5f, bar.getHeight());
    }
}

// Draws the view in one of two ways, depending on how many samples share a pixel: filled shapes
// from the cached columns, or a line through the samples themselves. The strength scales the
// alpha, so the same routine serves the faint and the solid pass.
void SoundPanel::paintWave (juce::Graphics& g, juce::Colour base, float strength)
{
    if (columns.empty() || sample == nullptr)
        return;
    const auto area = face.wave.toFloat();
    // The loudest peak reaches 46 percent of the height from the centre, which leaves a small
    // margin above and below. Quiet samples are enlarged to match.
    const float cy = area.getCentreY(), scale = area.getHeight() * 0.46f / peakLevel;
    const int n = peaks.length();
    // Above two samples per pixel the cache is used. On a 500 pixel wave that means more than 1000
    // samples in view.
    if ((float) n * view.viewWidth > 2.0f * area.getWidth())
    {
        juce::Path outer, inner;
        const int count = (int) columns.size();
        // Dividing by count - 1 puts the first column on the left edge and the last on the right
        // edge.
        const auto xAt = [&] (int i) { return area.getX() + (float) i * area.getWidth() / (float) (count - 1); };
        for (int i = 0; i < count; ++i)
        {
            const auto& c = columns[(size_t) i];
            // The inner shape is held within the peak on its side, so it can't stick out of the
            // outer one when a column lies mostly on the other side of zero.
            const float top = cy - std::max (c.max, 0.0f) * scale, rms = std::min (c.rms(), std::max (c.max, 0.0f));
            i == 0 ? outer.startNewSubPath (xAt (i), top) : outer.lineTo (xAt (i), top);
            i == 0 ? inner.startNewSubPath (xAt (i), cy - rms * scale) : inner.lineTo (xAt (i), cy - rms * scale);
        }
        // Coming back from right to left along the lower edge turns each outline into one closed
        // shape to fill.
        for (int i = count - 1; i >= 0; --i)
        {
            const auto& c = columns[(size_t) i];
            const float low = std::min (c.min, 0.0f);
            outer.lineTo (xAt (i), cy - low * scale);
            inner.lineTo (xAt (i), cy + std::min (c.rms(), -low) * scale);
        }
        g.setColour (base.withAlpha (0.65f * strength));
        g.fillPath (outer);
        g.setColour (base.withAlpha (0.8f * strength));
        g.fillPath (inner);
        return;
    }
    const Lane* l = lane();
    const bool reversed = l != nullptr && l->reverse;
    const int first = (int) std::floor (n * (l != nullptr ? l->trimStart : 0.0f)), end = (int) std::floor (n * (l != nullptr ? l->trimEnd : 1.0f));
    // The same mirror as in rebuildPeaks, so a reversed lane keeps its shape when zooming switches
    // from one drawing to the other.
    const int mirror = (int) ((double) (l != nullptr ? l->trimStart + l->trimEnd : 1.0f) * n) - 1;
    // One extra sample on each side lets the line run past the view's edges instead of stopping
    // short of them.
    const int from = std::max (0, (int) std::floor (n * view.viewStart) - 1);
    const int to = std::min (n, (int) std::ceil (n * (view.viewStart + view.viewWidth)) + 1);
    // Samples get dots once they are more than 5 pixels apart on average, which is under 100 of
    // them on a 500 pixel wave.
    const bool dots = (float) (to - from) < area.getWidth() / 5.0f;
    for (int ch = 0; ch < sample->buffer.getNumChannels(); ++ch)
    {
        const float* data = sample->buffer.getReadPointer (ch);
        juce::Path line;
        g.setColour (base.withAlpha ((ch == 0 ? 1.0f : 0.65f) * strength));
        for (int k = from; k < to; ++k)
        {
            // Only positions inside the trim are mirrored. The clamp keeps the index within the
            // buffer, as the mirror and the region's bounds are rounded separately.
            const int at = reversed && k >= first && k < end ? std::clamp (mirror - k, 0, n - 1) : k;
            const float x = view.fractionToX (area, (float) k / (float) n), y = cy - data[at] * scale;
            k == from ? line.startNewSubPath (x, y) : line.lineTo (x, y);
            if (dots)
                g.fillEllipse (x - 1.8f, y - 1.8f, 3.6f, 3.6f);
        }
        g.strokePath (line, juce::PathStrokeType (1.1f));
    }
}

// Labels the visible time in round steps. Zero is the beginning of the pre-roll, not of the
// sample, so with a nudge the sample starts at a later time on the ruler.
void SoundPanel::paintRuler (juce::Graphics& g)
{
    if (sample == nullptr || face.wave.getWidth() <= 0)
        return;
    const auto area = face.wave.toFloat();
    const double A = view.viewWidth * durationSeconds * 1000.0, E = (view.viewStart + view.preRoll) * durationSeconds * 1000.0;
    // The step that would put labels about 80 pixels apart. For 1000 ms across 500 pixels it is
    // 160 ms.
    const double B = A / std::max (1.0, area.getWidth() / 80.0);
    const double C = std::pow (10.0, std::floor (std::log10 (std::max (B, 0.000001))));
    // Rounds that step up to 1, 2, 5 or 10 times its power of ten, so labels end up no closer than
    // intended. 160 is 1.6 times 100 and becomes 200.
    const double D = C * (B / C <= 1.0 ? 1.0 : B / C <= 2.0 ? 2.0 : B / C <= 5.0 ? 5.0 : 10.0);
    // Steps below 1 ms need decimals to tell neighbours apart: 0.5 gives one, 0.02 gives two and
    // 200 gives none.
    const int decimals = std::clamp ((int) -std::floor (std::log10 (D)), 0, 4);
    const auto row = face.readout;
    // A thousandth of a step of slack at both ends keeps rounding errors from dropping a label
    // that falls right on the edge.
    for (double K = std::ceil ((E - D * 0.001) / D) * D; K <= E + A + D * 0.001; K += D)
    {
        const float x = area.getX() + (float) ((K - E) / A) * area.getWidth();
        const auto text = D >= 1000.0  ? juce::String (K / 1000.0, 1) + " s"
                          : decimals == 0 ? juce::String ((juce::int64) std::nearbyint (K)) + " ms"
                                          : juce::String (K, decimals) + " ms";
        // The 64 pixel box is kept inside the row. The inner max keeps the clamp's bounds in order
        // when the row is narrower than the box.
        const int left = std::clamp ((int) x - 32, row.getX(), std::max (row.getX(), row.getRight() - 64));
        // Near an edge the box no longer centres on its mark, so the text is aligned to that edge
        // instead.
        const auto just = x - area.getX() <= 32.0f       ? juce::Justification::centredLeft
                          : area.getRight() - x <= 32.0f ? juce::Justification::centredRight
                                                         : juce::Justification::centred;
        g.drawText (text, juce::Rectangle<int> (left, row.getY(), 64, row.getHeight()), just, false);
    }
}

void SoundPanel::paintHandles (juce::Graphics& g, juce::Colour laneColour)
{
    const Lane* l = lane();
    for (int id = startHandle; id <= releaseCurveHandle; ++id)
    {
        const auto p = handlePoint (id);
        if (! p)
            continue;
        const bool live = dragId == id || hoverControl == id;
        // Relies on the id order: trim and fade handles first, curve handles last. The curve dots
        // are therefore also painted on top.
        if (id <= fadeOutHandle)
        {
            const auto dot = juce::Rectangle<float> (9.0f, 9.0f).withCentre (*p);
            g.setColour (live ? darker (laneColour, 0.2f) : paper);
            g.fillEllipse (dot);
            g.setColour (live ? ink.withAlpha (0.85f) : darker (laneColour, 0.35f));
            g.drawEllipse (dot, 1.4f);
            continue;
        }
        // The limit must match laneEditorHit's, or a hidden handle could be grabbed.
        if ((id == attackCurveHandle ? l->attack : l->release) <= 0.02f)
            continue;
        const auto dot = juce::Rectangle<float> (6.0f, 6.0f).withCentre (*p);
        g.setColour (live ? darker (laneColour, 0.2f) : ink.withAlpha (0.6f));
        g.fillEllipse (dot);
        g.setColour (paper);
        g.drawEllipse (dot, 1.0f);
    }
}

const char* SoundPanel::laneKnobCaption (int id) noexcept
{
    // In the order of laneKnobs, whose index picks the caption; reordering one means reordering
    // the other.
    static constexpr std::array<const char*, 6> captions { "LEVEL", "PITCH", "PAN", "ATTACK", "RELEASE", "NUDGE" };
    for (size_t i = 0; i < laneKnobs.size(); ++i)
        if (laneKnobs[i] == id)
            return captions[i];
    return "";
}

void SoundPanel::paintKnobs (juce::Graphics& g, juce::Colour laneColour)
{
    for (size_t i = 0; i < laneKnobs.size(); ++i)
    {
        const auto cell = face.knobs[i];
        const int id = laneKnobs[i];
        const bool live = dragId == id || hoverControl == id;
        const auto dial = juce::Rectangle<float> ((float) cell.getCentreX() - 20.0f, (float) cell.getY(), 40.0f, 40.0f);
        // The dial draws the gliding value that refreshValues moves toward the control, so it can
        // trail behind the setting for a few steps.
        paintDial (g, dial, shown[(size_t) id].value, laneColour, false, live ? 1.0f : 0.0f, dragId == id ? 1.0f : 0.0f,
                   false, id == SoundControls::pan || id == SoundControls::pitch);
        g.setColour (ink);
        g.setFont (fonts::untracked (12.0f, 600));
        // The caption gives way to the value while the knob is hovered or dragged. It starts 44
        // pixels down and fills the rest of the 64 pixel cell below the dial.
        g.drawText (live ? controlReadout (id) : juce::String (laneKnobCaption (id)),
                    juce::Rectangle<int> (cell.getX(), cell.getY() + 44, cell.getWidth(), 20), juce::Justification::centred, true);
    }
}
} // namespace dusker
