/*
 * Draws each glyph as vector shapes laid out on a 16 by 16 grid and scaled to whatever rectangle
 * the caller gives. Most painters take the same path: boxFor turns the rectangle into an origin
 * and a unit, visible rejects a collapsed box, the colour is set, and the local helpers map grid
 * coordinates to pixels before filling or stroking. Nothing is cached between calls, so paths are
 * rebuilt on each paint. The painters leave their colour set on the graphics context, so a caller
 * that goes on drawing must set its own.
 */
#include "ui/toolkit/Glyphs.h"

namespace dusker
{
namespace glyph
{
// The shorter side decides the size, and the square is centred along the longer one. A 32 by 20
// rectangle at the origin gives s = 20, so the box starts at x = 16 - 10 = 6, y = 0 with u = 1.25.
// A rectangle with a zero or negative side gives a unit that is not positive, which visible tests
// for.
Box boxFor (juce::Rectangle<float> r) noexcept
{
    const float s = juce::jmin (r.getWidth(), r.getHeight());
    return { r.getCentreX() - s * 0.5f, r.getCentreY() - s * 0.5f, s / 16.0f };
}
} // namespace glyph

namespace
{
using glyph::Box;

// Needed because stroke() has a pixel floor: with u at zero the shapes shrink to a point but the
// line width stays at 1.8 px.
bool visible (const Box& b) { return b.u > 0.0f; }

// Flat ends stop exactly at the last grid point, while rounded ends reach half a stroke width
// beyond it, so coordinates near the box edge must allow for that.
juce::PathStrokeType strokeOf (float width, bool roundEnds = false)
{
    return { width, juce::PathStrokeType::curved, roundEnds ? juce::PathStrokeType::rounded : juce::PathStrokeType::butt };
}

// Position and size are in grid units, but corner is already in pixels, so callers multiply their
// radius by b.u themselves.
void fillRect (juce::Graphics& g, const Box& b, float x, float y, float w, float h, float corner = 0.0f)
{
    const juce::Rectangle<float> r (b.x + x * b.u, b.y + y * b.u, w * b.u, h * b.u);
    if (corner > 0.0f) g.fillRoundedRectangle (r, corner);
    else g.fillRect (r);
}

void fillTriangle (juce::Graphics& g, const Box& b, float ax, float ay, float bx, float by, float cx, float cy)
{
    juce::Path p;
    p.addTriangle (b.at (ax, ay), b.at (bx, by), b.at (cx, cy));
    g.fillPath (p);
}

// The points are in grid units and the width is in pixels, normally from Box::stroke(). The path
// is left open, so a closed outline has to be built separately.
void polyline (juce::Graphics& g, const Box& b, std::initializer_list<juce::Point<float>> pts, float width, bool roundEnds = false)
{
    juce::Path p;
    bool first = true;
    for (auto pt : pts)
    {
        const auto q = b.at (pt.x, pt.y);
        if (first) p.startNewSubPath (q); else p.lineTo (q);
        first = false;
    }
    g.strokePath (p, strokeOf (width, roundEnds));
}
} // namespace

// The triangle spans x 4 to 14, to the right of the middle, which puts its centroid at (4 + 14 +
// 4) / 3 = 7.3, close to the box centre of 8.
void paintPlayGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    fillTriangle (g, b, 4, 2, 14, 8, 4, 14);
}

// The bars cover x 3.5 to 7 and 9 to 12.5, leaving a gap of 2 and an equal margin of 3.5 on both
// sides.
void paintPauseGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    fillRect (g, b, 3.5f, 2, 3.5f, 12);
    fillRect (g, b, 9, 2, 3.5f, 12);
}

void paintStopGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    // Passing b.u as the corner gives a radius of one grid unit at any size.
    fillRect (g, b, 3, 3, 10, 10, b.u);
}

// Both bars are centred on (8, 8), 10 units long and 2 thick. They are fills, so their thickness
// follows the scale without the pixel floor of stroke().
void paintPlusGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    fillRect (g, b, 3, 7, 10, 2);
    fillRect (g, b, 7, 3, 2, 10);
}

void paintCrossGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    polyline (g, b, { { 4, 4 }, { 12, 12 } }, b.stroke());
    polyline (g, b, { { 12, 4 }, { 4, 12 } }, b.stroke());
}

void paintTickGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    polyline (g, b, { { 3, 8.5f }, { 6.5f, 12 }, { 13, 4.5f } }, b.stroke());
}

void paintChevron (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int direction)
{
    const auto b = glyph::boxFor (r);
    // Rejecting other directions here is what lets the default case below stand for 3 alone.
    if (! visible (b) || direction < 0 || direction > 3) return;
    g.setColour (c);
    switch (direction)
    {
        case 0: polyline (g, b, { { 11, 3 }, { 5, 8 }, { 11, 13 } }, b.stroke()); break;
        case 1: polyline (g, b, { { 5, 3 }, { 11, 8 }, { 5, 13 } }, b.stroke()); break;
        case 2: polyline (g, b, { { 3, 11 }, { 8, 5 }, { 13, 11 } }, b.stroke()); break;
        default: polyline (g, b, { { 3, 5 }, { 8, 11 }, { 13, 5 } }, b.stroke()); break;
    }
}

void paintCaret (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, bool up)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    // a is the height of the flat base and e that of the tip. Swapping 5.5 and 10.5 flips the
    // triangle while keeping it centred on y = 8.
    const float a = up ? 10.5f : 5.5f, e = up ? 5.5f : 10.5f;
    g.setColour (c);
    fillTriangle (g, b, 4, a, 12, a, 8, e);
}

void paintSearchGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    // The ring has its centre at (7, 7) and a radius of 4.5, so its lower right rim lies at 7 +
    // 4.5 * 0.707 = 10.2 on both axes. The handle starts at 10.4, within the ring's stroke, so the
    // two join without a gap.
    g.drawEllipse (b.x + 2.5f * b.u, b.y + 2.5f * b.u, 9 * b.u, 9 * b.u, b.stroke());
    polyline (g, b, { { 10.4f, 10.4f }, { 14, 14 } }, 1.2f * b.stroke());
}

void paintGridGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    // Cells of 5.8 at 1.5 and 8.7 leave a gap of 8.7 - 7.3 = 1.4 and end at 14.5, which matches
    // the 1.5 margin on the near side.
    for (auto [x, y] : { std::pair { 1.5f, 1.5f }, { 8.7f, 1.5f }, { 1.5f, 8.7f }, { 8.7f, 8.7f } })
        fillRect (g, b, x, y, 5.8f, 5.8f, 1.4f * b.u);
}

void paintDownloadGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    // The shaft ends 0.6 above the head's point at 10.8, so its flat end stays under the head's
    // stroke instead of poking out past it.
    polyline (g, b, { { 8, 1.8f }, { 8, 10.2f } }, b.stroke());
    polyline (g, b, { { 4.2f, 7 }, { 8, 10.8f }, { 11.8f, 7 } }, b.stroke(), true);
    fillRect (g, b, 2.5f, 13.2f, 11, 2);
}

void paintCloudGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    juce::Path cloud;
    // The curves run clockwise from the bottom left, over the top and down the right side.
    // closeSubPath then draws the flat base from x = 11.2 back to 4.4.
    cloud.startNewSubPath (b.at (4.4f, 13.0f));
    cloud.cubicTo (b.at (1.6f, 13.0f), b.at (1.0f, 9.2f), b.at (3.8f, 8.4f));
    cloud.cubicTo (b.at (3.8f, 4.6f), b.at (8.6f, 2.6f), b.at (10.4f, 6.0f));
    cloud.cubicTo (b.at (13.6f, 5.6f), b.at (15.4f, 9.0f), b.at (13.4f, 11.6f));
    cloud.cubicTo (b.at (12.9f, 12.4f), b.at (12.2f, 13.0f), b.at (11.2f, 13.0f));
    cloud.closeSubPath();
    g.setColour (c);
    g.strokePath (cloud, strokeOf (b.stroke(), true));
}

void paintClockGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    g.drawEllipse (b.x + 1.5f * b.u, b.y + 1.5f * b.u, 13 * b.u, 13 * b.u, b.stroke());
    // Both hands are one line bent at (8, 8.4), so the joint is curved like any other corner.
    polyline (g, b, { { 8, 4.6f }, { 8, 8.4f }, { 10.6f, 10 } }, b.stroke(), true);
}

void paintTrendGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    polyline (g, b, { { 1.8f, 12.6f }, { 6, 8.2f }, { 9, 10.6f }, { 14, 4.6f } }, b.stroke());
    polyline (g, b, { { 9.8f, 4.4f }, { 14.2f, 4.4f }, { 14.2f, 8.8f } }, b.stroke());
}

void paintSaveGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    // The shaft runs to y = 8 although the triangle begins at 7.2; the overlap prevents a seam
    // between them.
    polyline (g, b, { { 8, 2 }, { 8, 8 } }, b.stroke());
    fillTriangle (g, b, 4.3f, 7.2f, 11.7f, 7.2f, 8, 12);
    fillRect (g, b, 2.5f, 12.8f, 11, 2);
}

void paintStarGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, bool filled)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    juce::Path p;
    // addStar takes its radii in pixels, hence the factor b.u. With the centre at 8.4 the top
    // point is at 1.2 and the two lowest at 8.4 + 7.2 * cos 36° = 14.2, which balances the star
    // vertically better than a centre at 8 would.
    p.addStar (b.at (8, 8.4f), 5, 3.1f * b.u, 7.2f * b.u);
    g.setColour (c);
    if (filled) g.fillPath (p);
    else g.strokePath (p, strokeOf (b.stroke(), true));
}

void paintLockGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, bool closed)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    g.setColour (c);
    fillRect (g, b, 3, 7.5f, 10, 7, 1.3f * b.u);
    juce::Path p;
    p.startNewSubPath (b.at (4.7f, 8));
    p.lineTo (b.at (4.7f, 5.6f));
    const auto centre = b.at (8, 5.6f);
    const float rad = 3.3f * b.u;
    // Angles count clockwise from straight up, so this sweeps over the top from the left side to
    // the right. Passing false continues from the left leg, whose x of 4.7 is the centre 8 less
    // the radius 3.3.
    p.addCentredArc (centre.x, centre.y, rad, rad, 0.0f, -juce::MathConstants<float>::halfPi,
                     juce::MathConstants<float>::halfPi, false);
    // The right leg ends at y = 8, inside the body that starts at 7.5. Without it the shackle
    // stops at 5.6 and hangs clear of the body, which is the open state.
    if (closed)
        p.lineTo (b.at (11.3f, 8));
    g.strokePath (p, strokeOf (b.stroke()));
}

void paintResetGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, bool mirrored)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    const float s = 16.0f * b.u;
    // Only the upper half of the circle is drawn, so its centre is moved down by 0.16 of the side.
    // In grid units the arc then tops out at 10.56 - 5.44 = 5.1 and the arrow tip below its left
    // end reaches 14.4.
    const float cx = b.x + s * 0.5f, cy = b.y + s * 0.5f + 0.16f * s, rad = 0.34f * s;
    juce::Path arc;
    arc.addCentredArc (cx, cy, rad, rad, 0.0f, -juce::MathConstants<float>::halfPi,
                       juce::MathConstants<float>::halfPi, true);
    juce::Path head;
    const float ex = cx - rad, ey = cy;
    head.addTriangle (ex - 0.156f * s, ey - 0.03f * s, ex + 0.156f * s, ey - 0.03f * s, ex, ey + 0.24f * s);
    if (mirrored)
    {
        // Scaling about cx mirrors in place. Arc and head must both be flipped, or the head would
        // stay at the left end.
        const auto flip = juce::AffineTransform::scale (-1.0f, 1.0f, cx, cy);
        arc.applyTransform (flip);
        head.applyTransform (flip);
    }
    g.setColour (c);
    g.strokePath (arc, strokeOf (b.stroke()));
    g.fillPath (head);
}

void paintSendGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto b = glyph::boxFor (r);
    if (! visible (b)) return;
    juce::Path p;
    // The arrow is laid out flat along y = 8, pointing left with two separate blocks behind it.
    // The rotation below turns it 45 degrees anticlockwise about the box centre, so it ends up
    // pointing down and to the left.
    p.addTriangle (b.at (0.8f, 8), b.at (4.6f, 5.8f), b.at (4.6f, 10.2f));
    p.addRoundedRectangle (b.x + 5.9f * b.u, b.y + 5.8f * b.u, 6 * b.u, 4.4f * b.u, 0.5f * b.u);
    p.addRoundedRectangle (b.x + 13.1f * b.u, b.y + 5.8f * b.u, 2.4f * b.u, 4.4f * b.u, 1.1f * b.u);
    const auto centre = b.at (8, 8);
    p.applyTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::pi / 4.0f, centre.x, centre.y));
    g.setColour (c);
    g.fillPath (p);
}
void paintPhoneGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto box = glyph::boxFor (area);
    const float u = box.u;
    juce::Path outline;
    outline.addRoundedRectangle (box.x + 4.0f * u, box.y + 1.5f * u, 8.0f * u, 13.0f * u, 2.0f * u);
    g.setColour (colour);
    g.strokePath (outline, juce::PathStrokeType (box.stroke(), juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    // The corner radius u is half the bar's height of 2 units, so its ends are full half circles.
    g.fillRoundedRectangle (box.x + 6.5f * u, box.y + 4.0f * u, 3.0f * u, 2.0f * u, u);
}
void paintPersonGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto b = glyph::boxFor (area);
    const juce::Rectangle<float> sq (b.x, b.y, 16.0f * b.u, 16.0f * b.u);
    const float u = b.u;
    g.setColour (colour);
    g.fillEllipse (sq.getX() + 5.0f * u, sq.getY() + 1.5f * u, 6.0f * u, 6.0f * u);
    juce::Path body;
    // The four flags round the top two corners only, giving shoulders over a flat bottom edge.
    body.addRoundedRectangle (sq.getX() + 2.5f * u, sq.getY() + 9.0f * u, 11.0f * u, 6.0f * u, 3.0f * u, 3.0f * u, true, true, false, false);
    g.fillPath (body);
}

void paintFolderOutline (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto b = glyph::boxFor (area);
    const juce::Rectangle<float> sq (b.x, b.y, 16.0f * b.u, 16.0f * b.u);
    const float u = b.u;
    juce::Path p;
    p.startNewSubPath (sq.getX() + 1.5f * u, sq.getY() + 3.0f * u);
    p.lineTo (sq.getX() + 6.0f * u, sq.getY() + 3.0f * u);
    p.lineTo (sq.getX() + 7.5f * u, sq.getY() + 5.0f * u);
    p.lineTo (sq.getX() + 14.5f * u, sq.getY() + 5.0f * u);
    p.lineTo (sq.getX() + 14.5f * u, sq.getY() + 13.0f * u);
    p.lineTo (sq.getX() + 1.5f * u, sq.getY() + 13.0f * u);
    p.closeSubPath();
    g.setColour (colour);
    // The line is a fixed 1.8 px and does not grow with the box: at 32 px stroke() would give 4
    // px, while this outline stays thin.
    g.strokePath (p, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

} // namespace dusker
