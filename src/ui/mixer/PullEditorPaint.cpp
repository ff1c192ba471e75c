// The ducking editor's drawing: the header in the lane's colour with its switch and close
// cross, the source row, both lanes' levels over the last two beats, and the three knobs.
#include "ui/mixer/PullEditor.h"
#include "ui/mixer/PullKnobs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour ink = palette::ink;
const juce::Colour label { 0xff7a6b4e };

// Draws only a one-pixel line along the top and bottom edges, clipped to the rounded corners. The
// caller fills the area first, and the saved state drops the clip on return.
void ruledPanel (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour top, juce::Colour bottom)
{
    juce::Graphics::ScopedSaveState save (g);
    juce::Path clip;
    clip.addRoundedRectangle (area, corner);
    g.reduceClipRegion (clip);
    g.setColour (top);
    g.fillRect (area.withHeight (1.0f));
    g.setColour (bottom);
    g.fillRect (area.withY (area.getBottom() - 1.0f).withHeight (1.0f));
}

// Degrees run clockwise from straight up, as in addCentredArc: 0 is above the centre and 90 to its
// right. The cosine is subtracted because y grows downwards.
juce::Point<float> onArc (juce::Point<float> c, float radius, float degrees)
{
    const float a = juce::degreesToRadians (degrees);
    return { c.x + radius * std::sin (a), c.y - radius * std::cos (a) };
}
} // namespace

// Paints from back to front: shadow, slab, header, switch, source row, levels, knobs. Hover states
// come from hoverCode, and the geometry from the same rectangles the mouse code tests.
void PullEditor::paintSlab (juce::Graphics& g)
{
    const auto path = slabPath();
    g.setColour (ink.withAlpha (0.3f));
    g.fillPath (path, juce::AffineTransform::translation (0.0f, 3.0f));
    g.setColour (palette::lightPaper);
    g.fillPath (path);
    const Lane* own = editedLane();
    // Without a lane only the bare slab is drawn. The code below dereferences pattern and relies
    // on this return.
    if (own == nullptr)
        return;
    const juce::Colour colour (own->colour);
    const float r = colour.getFloatRed(), gr = colour.getFloatGreen(), b = colour.getFloatBlue();
    // Weighs the channels by how bright they look, so that header text stays readable on the
    // lane's colour. White gives 1.0 and takes ink; a mid grey of 0.5 gives 0.5, under the 0.55
    // limit, and takes paper.
    const auto text = std::sqrt (0.241f * r * r + 0.691f * gr * gr + 0.068f * b * b) > 0.55f ? ink : palette::paper;
    {
        const auto h = header().toFloat();
        juce::Path top;
        // Only the top two corners are rounded, as the header's lower edge runs straight across
        // the slab.
        top.addRoundedRectangle (h.getX(), h.getY(), h.getWidth(), h.getHeight(), 4.0f, 4.0f, true, true, false, false);
        g.setColour (colour);
        g.fillPath (top);
        g.setColour (ink.withAlpha (0.22f));
        g.fillRect (h.withY (h.getBottom() - 1.0f).withHeight (1.0f));
    }
    paintCrossGlyph (g, juce::Rectangle<float> (11.0f, 11.0f).withCentre (closeKey().toFloat().getCentre()),
                     text.withAlpha (hoverCode == 100 ? 1.0f : 0.55f));
    const bool ducking = isDucking();
    // Differs from ducking: a lane can have a source while its switch is off. The off switch is
    // drawn stronger in that case than when there is no source to duck under.
    const bool hasSource = pull::sourceLane (*pattern, lane) != nullptr;
    const auto pill = switchKey().toFloat();
    g.setColour (text.withAlpha (ducking ? 0.95f : 0.15f));
    g.fillRoundedRectangle (pill, 8.5f);
    // The 12 px knob sits in a 34 px pill with round ends of radius 8.5. Its left edge is 8.5 - 6
    // = 2.5 px in when off and 34 - 8.5 - 6 = 19.5 px in when on, which leaves the same gap at
    // either end.
    const auto knob = juce::Rectangle<float> (pill.getX() + (ducking ? 34.0f - 8.5f - 6.0f : 8.5f - 6.0f), pill.getY() + 8.5f - 6.0f, 12.0f, 12.0f);
    if (! ducking)
    {
        g.setColour (text.withAlpha (hasSource ? 0.45f : 0.2f));
        g.drawRoundedRectangle (pill, 8.5f, 1.2f);
    }
    // When on, the pill is nearly solid in the text colour, so the knob takes the lane's colour to
    // stand out from it.
    g.setColour (ducking ? colour : text.withAlpha (hasSource ? 0.7f : 0.32f));
    g.fillEllipse (knob);
    if (hoverCode == 101 && hasSource)
    {
        g.setColour (text);
        g.drawEllipse (juce::Rectangle<float> (15.0f, 15.0f).withCentre (knob.getCentre()), 1.2f);
    }
    g.setColour (text);
    g.setFont (fonts::tracked (12.0f, 700));
    // The name may run up to 10 px before the switch and is cut with an ellipsis beyond that. The
    // width is held at zero or more for a narrow slab.
    g.drawText (own->name.toUpperCase(), juce::Rectangle<int> (slab.getX() + 13, slab.getY(), std::max (0, switchKey().getX() - 10 - slab.getX() - 13), 26),
                juce::Justification::centredLeft, true);

    const auto row = sourceRow();
    const bool rowHot = hoverCode == 102;
    g.setColour (ink.withAlpha (rowHot ? 0.13f : 0.07f));
    g.fillRoundedRectangle (row.toFloat(), 4.0f);
    ruledPanel (g, row.toFloat(), 4.0f, ink.withAlpha (0.18f), palette::paper.withAlpha (0.85f));
    if (rowHot)
    {
        g.setColour (ink.withAlpha (0.35f));
        g.drawRoundedRectangle (row.toFloat(), 4.0f, 1.5f);
    }
    g.setColour (label);
    g.setFont (fonts::tracked (12.0f, 700));
    // The label's measured width is capped at 46 px, and the swatch and source name are placed
    // from it.
    const int labelWidth = std::min (46, fonts::textWidth (fonts::tracked (12.0f, 700), "UNDER"));
    g.drawText ("UNDER", juce::Rectangle<int> (row.getX() + 11, row.getY(), labelWidth, row.getHeight()), juce::Justification::centredLeft, false);
    // The row's vertical middle and the chevron's centre, 18 px in from the right edge. The source
    // name below stops 10 px short of that centre.
    const float m = (float) row.getCentreY(), c = (float) row.getRight() - 18.0f;
    juce::Path chevron;
    chevron.startNewSubPath (c - 4.5f, m - 2.0f);
    chevron.lineTo (c, m + 3.0f);
    chevron.lineTo (c + 4.5f, m - 2.0f);
    g.setColour (ink.withAlpha (rowHot ? 1.0f : 0.55f));
    g.strokePath (chevron, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    int x = row.getX() + 11 + labelWidth + 4;
    // Goes through sourceLane and not duckSrc directly, so an index outside the lanes reads as
    // NOTHING.
    if (const Lane* source = pull::sourceLane (*pattern, lane))
    {
        g.setColour (juce::Colour (source->colour));
        g.fillRoundedRectangle (juce::Rectangle<float> ((float) x, m - 5.5f, 11.0f, 11.0f), 3.0f);
        g.setColour (ink);
        // The text starts 19 px after x: the 11 px swatch and a gap of 8.
        g.drawText (laneLabel (own->duckSrc), juce::Rectangle<int> (x + 19, row.getY(), std::max (0, (int) c - 10 - x - 19), row.getHeight()),
                    juce::Justification::centredLeft, true);
    }
    else
    {
        g.setColour (label);
        g.drawText ("NOTHING", juce::Rectangle<int> (x, row.getY(), std::max (0, (int) c - 10 - x), row.getHeight()), juce::Justification::centredLeft, true);
    }

    paintLevels (g, *own);
    juce::Graphics::ScopedSaveState save (g);
    // The knobs are faded together as one layer. Fading each stroke by itself would let
    // overlapping arcs and halos show through one another. The layer has to end before the saved
    // state is restored.
    g.beginTransparencyLayer (ducking ? 1.0f : 0.38f);
    for (int k = 0; k < 3; ++k)
        paintKnob (g, k, colour);
    g.endTransparencyLayer();
}

// Draws the source's level upwards from the middle line and the lane's own level downwards, so
// that a dip in the lower shape can be read against the peak above it.
void PullEditor::paintLevels (juce::Graphics& g, const Lane& own)
{
    const auto view = levelView().toFloat();
    g.setColour (ink.withAlpha (0.06f));
    g.fillRoundedRectangle (view, 4.0f);
    ruledPanel (g, view, 4.0f, ink.withAlpha (0.16f), palette::paper.withAlpha (0.85f));
    const auto plot = view.reduced (9.0f, 8.0f);
    const float middle = plot.getCentreY(), half = plot.getHeight() / 2.0f;
    g.setColour (ink.withAlpha (0.08f));
    // A faint upright line halfway across, which is one beat back when the view holds two beats.
    g.fillRect (juce::Rectangle<float> (plot.getCentreX(), plot.getY(), 1.0f, plot.getHeight()));
    // The last two beats of levels, one column per share of them.
    const int s = std::clamp ((int) (120.0 / tempo * std::max (historyRate, 1.0)), 16, historyLength);
    // About one column per pixel of the plot. On a slab 320 wide the plot is 294 - 18 = 276 px.
    // The lower bound of 2 keeps the shape from collapsing to a single point.
    const int n = std::clamp ((int) plot.getWidth(), 2, 320);
    // Both traces are dimmed while the lane's switch is off, whether or not it has a source.
    const float a = own.duckOn ? 1.0f : 0.3f;
    auto trace = [&] (const std::array<float, historyLength>& levels, juce::Colour colour, float sign)
    {
        juce::Path shape;
        shape.startNewSubPath (plot.getX(), middle);
        for (int j = 0; j < n; ++j)
        {
            // At 120 bpm and 60 levels a second, s is 60, so column 0 starts at index 512 - 60 =
            // 452. With 276 columns for 60 levels, neighbouring columns share one level.
            const int from = historyLength - s + j * s / n;
            // At least one level is read per column, since the integer division often gives two
            // columns the same start.
            const int to = std::max (historyLength - s + (j + 1) * s / n, from + 1);
            float peak = 0.0f;
            // Takes the peak and not the mean, so a short hit still shows when a column covers
            // several levels.
            for (int i = from; i < to; ++i)
                peak = std::max (peak, levels[(size_t) i]);
            // The power below 1 lifts quiet levels: 0.1 is drawn at about 0.24 of the half height,
            // while 0 and 1 stay put.
            const float v = std::pow (std::clamp (peak, 0.0f, 1.0f), 0.62f);
            shape.lineTo (plot.getX() + (float) j * plot.getWidth() / (float) std::max (n - 1, 1), middle - sign * v * half);
        }
        // Returns to the middle line before closing, so the fill lies between the trace and that
        // line.
        shape.lineTo (plot.getRight(), middle);
        shape.closeSubPath();
        g.setColour (colour);
        g.fillPath (shape);
    };
    if (written > 0)
    {
        // The source trace needs an existing source lane for its colour. The lane's own trace is
        // drawn without one.
        if (const Lane* source = pull::sourceLane (*pattern, lane))
            trace (sourceLevels, juce::Colour (source->colour).withAlpha (0.85f * a), 1.0f);
        trace (ownLevels, juce::Colour (own.colour).withAlpha (0.9f * a), -1.0f);
    }
    // Drawn last so that the line stays visible over both shapes.
    g.setColour (ink.withAlpha (0.22f));
    g.fillRect (juce::Rectangle<float> (plot.getX(), middle, plot.getWidth(), 1.0f));
}

// k must be 0 to 2: it indexes the captions, whose order follows pull::Knob, and also picks the
// cell, the value and the text.
void PullEditor::paintKnob (juce::Graphics& g, int k, juce::Colour colour)
{
    static const char* const captions[] = { "DEPTH", "ATTACK", "RELEASE" };
    const auto cell = knobCell (k);
    // A knob being dragged stays lit even when the pointer has left its cell.
    const bool hot = hoverCode == 200 + k || dragKnob == k;
    const float h = hot ? 1.0f : 0.0f;
    g.setColour (label);
    g.setFont (fonts::tracked (12.0f, 700));
    g.drawText (captions[k], cell.withHeight (12), juce::Justification::centred, false);
    // The 48 px box starts 14 px below the cell's top, under the 12 px caption, hence the centre
    // at 14 + 24.
    const auto box = juce::Rectangle<float> (48.0f, 48.0f).withCentre ({ (float) cell.getCentreX(), (float) cell.getY() + 14.0f + 24.0f });
    const auto c = box.getCentre();
    const float radius = 17.28f;
    if (hot)
    {
        g.setColour (colour.withAlpha (0.13f));
        g.fillEllipse (box.expanded (4.0f));
    }
    juce::Path track;
    // The track sweeps 280 degrees and leaves its gap at the bottom. The value arc and pointer use
    // the same sweep: a value of 0 points to -140 degrees, 0.5 straight up and 1 to 140.
    track.addCentredArc (c.x, c.y, radius, radius, 0.0f, juce::degreesToRadians (-140.0f), juce::degreesToRadians (140.0f), true);
    g.setColour (colour.withAlpha (0.58f + 0.18f * h));
    g.strokePath (track, juce::PathStrokeType (1.2f));
    const float v = pull::knobValue (*pattern, lane, k);
    // Close to zero the arc is left out, as its thick stroke would show as a stray mark at the
    // start of the track.
    if (v > 0.004f)
    {
        juce::Path value;
        value.addCentredArc (c.x, c.y, radius, radius, 0.0f, juce::degreesToRadians (-140.0f), juce::degreesToRadians (280.0f * v - 140.0f), true);
        g.setColour (colour.brighter (0.1f * h));
        g.strokePath (value, juce::PathStrokeType (3.36f));
    }
    g.setColour (ink.withAlpha (0.84f + 0.16f * h));
    // The pointer lies inside the arc, from 0.54 to 0.83 of its radius, and is drawn at zero too,
    // so the knob's position can still be read there.
    g.drawLine (juce::Line<float> (onArc (c, 0.54f * radius, 280.0f * v - 140.0f), onArc (c, 0.83f * radius, 280.0f * v - 140.0f)), 2.0f);
    g.setColour (ink);
    g.setFont (fonts::untracked (12.0f, 600));
    g.drawText (paramText (k), juce::Rectangle<int> (cell.getX(), (int) box.getBottom() + 2, cell.getWidth(), 16), juce::Justification::centredTop, true);
}
} // namespace dusker
