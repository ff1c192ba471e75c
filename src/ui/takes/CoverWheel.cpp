/*
 * Paints a hue wheel and turns pointer and key input into a hue from 0 up to 1, clockwise from the
 * top. openBeside sets the starting hue and places the panel. After that a press or drag goes
 * through setHueFromPoint, which repaints and reports a preview, and the release commits. The
 * dragging flag ties the three mouse steps together, so a release without a press commits nothing.
 */
#include "ui/takes/CoverWheel.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
juce::Colour wheelColour (float h)
{
    return juce::Colour::fromHSV (h - std::floor (h), 0.78f, 0.9f, 1.0f);
}

// Wraps round the wheel: -0.25 becomes 0.75.
float fraction (float v)
{
    return v - std::floor (v);
}
} // namespace

void paintColourWheel (juce::Graphics& g, juce::Point<float> c, float radius, float ringWidth, float hue, bool showMarker)
{
    const int n = radius > 30.0f ? 240 : 72;
    const float step = juce::MathConstants<float>::twoPi / (float) n;
    for (int i = 0; i < n; ++i)
    {
        juce::Path segment;
        // The overlap hides the seams between segments.
        segment.addPieSegment (c.x - radius, c.y - radius, 2 * radius, 2 * radius, (float) i * step,
                               (float) (i + 1) * step + 0.01f, (radius - ringWidth) / radius);
        g.setColour (wheelColour ((float) i / (float) n));
        g.fillPath (segment);
    }
    // The centre disc leaves a gap of 18% of the radius, at most 14: radius 80 with a ring of 18
    // gives 80 - 18 - 14 = 48.
    const float d = juce::jmax (radius - ringWidth - juce::jmin (0.18f * radius, 14.0f), 2.0f);
    g.setColour (wheelColour (hue));
    g.fillEllipse (c.x - d, c.y - d, 2 * d, 2 * d);
    if (! showMarker)
        return;
    const float a = hue * juce::MathConstants<float>::twoPi, m = radius - ringWidth / 2;
    // Sine for x and negated cosine for y start at the top and run clockwise: hue 0.25 lands at 3
    // o'clock, halfway into the ring.
    const juce::Point<float> at (c.x + std::sin (a) * m, c.y - std::cos (a) * m);
    const float size = 0.62f * ringWidth;
    g.setColour (palette::paper);
    g.fillEllipse (juce::Rectangle<float> (size + 3.0f, size + 3.0f).withCentre (at));
    g.setColour (wheelColour (hue));
    g.fillEllipse (juce::Rectangle<float> (size, size).withCentre (at));
}

CoverWheel::CoverWheel()
{
    arrowSide = arrowLeft;
}

void CoverWheel::openBeside (juce::Rectangle<int> swatch, juce::Rectangle<int> card, float startHue)
{
    hue = startHue < 0.0f ? 0.0f : fraction (startHue);
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    const int w = parent->getWidth(), h = parent->getHeight();
    const int cy = swatch.getCentreY();
    // Centres the 196 high panel on the swatch, then keeps 8 from the parent's top and bottom; the
    // top wins if both cannot hold.
    const int y = cy - 98 >= 8 ? juce::jmin (juce::jmax (h - 204, 8), cy - 98) : 8;
    // 208 is the gap of 12 plus the width of 196. Without that room on the right the panel goes to
    // the card's left.
    const bool right = card.getRight() + 208 <= w - 8;
    const int x = right ? card.getRight() + 12 : card.getX() - 208;
    // The arrow follows the swatch even when the panel was shifted, but stays 20 from the panel's
    // corners.
    open ({ x, y, 196, 196 }, right ? arrowLeft : arrowRight, juce::jlimit (y + 20, y + 176, cy));
    progress = 1.0f;
    repaint();
    if (isShowing())
        grabKeyboardFocus();
    toFront (false);
}

void CoverWheel::setHueFromPoint (juce::Point<float> p)
{
    const auto c = slab.toFloat().getCentre();
    // Swapped arguments measure the angle clockwise from the top. A point straight left gives
    // -0.25, which becomes 0.75 below; the distance from the centre does not matter.
    float angle = std::atan2 (p.x - c.x, c.y - p.y) / juce::MathConstants<float>::twoPi;
    if (angle < 0.0f)
        angle += 1.0f;
    if (std::abs (angle - hue) < 1e-4f)
        return;
    hue = angle;
    repaint();
    if (onHueChange)
        onHueChange (hue);
}

void CoverWheel::paintPanel (juce::Graphics& g)
{
    paintSlabBackground (g, slab.toFloat(), palette::ink, true, true);
}

void CoverWheel::paintSlab (juce::Graphics& g)
{
    paintColourWheel (g, slab.toFloat().getCentre(), 80.0f, 18.0f, hue, true);
}

void CoverWheel::panelMouseDown (const juce::MouseEvent& e)
{
    dragging = true;
    setHueFromPoint (e.position);
}

void CoverWheel::panelMouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        setHueFromPoint (e.position);
}

void CoverWheel::panelMouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;
    dragging = false;
    if (onHueCommit)
        onHueCommit (hue);
}

void CoverWheel::panelMouseMove (const juce::MouseEvent&)
{
    if (onHint)
        onHint ("DRAG ROUND FOR ITS COLOUR");
}

void CoverWheel::panelMouseExit()
{
    if (onHint)
        onHint ({});
}

bool CoverWheel::panelKeyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        dismiss();
        return true;
    }
    const int step = key == juce::KeyPress::leftKey ? -1 : key == juce::KeyPress::rightKey ? 1 : 0;
    if (step == 0)
        return false;
    // One key press is 5 degrees, and left from 0 wraps to 71/72. It has no release to wait for,
    // so it previews and commits at once.
    hue = fraction (hue + (float) step / 72.0f);
    repaint();
    if (onHueChange)
        onHueChange (hue);
    if (onHueCommit)
        onHueCommit (hue);
    return true;
}
} // namespace dusker
