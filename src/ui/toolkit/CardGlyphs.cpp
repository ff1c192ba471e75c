/*
 * Each glyph is laid out in the units of a glyph::Box and scaled by b.u, so one set of coordinates
 * serves all sizes. A glyph first calls begin, which works out the box and sets the colour, and
 * returns without drawing if the box is empty. Solid shapes with gaps in them are single paths
 * filled by the even-odd rule, so the ground shows through the gaps. The shadow and the arrows
 * work in plain logical coordinates instead.
 */
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
namespace
{
const juce::Colour ink (0xff191309);

juce::PathStrokeType glyphStroke (const glyph::Box& b)
{
    return { b.stroke(), juce::PathStrokeType::curved, juce::PathStrokeType::butt };
}

// The glyph's box with the colour set; false when there is nothing to draw into.
bool begin (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, glyph::Box& b)
{
    b = glyph::boxFor (r);
    g.setColour (colour);
    return b.u > 0.0f;
}

juce::Rectangle<float> unitRect (const glyph::Box& b, float x, float y, float w, float h)
{
    return { b.x + x * b.u, b.y + y * b.u, w * b.u, h * b.u };
}

// The ends of the stroke lie at x0 and the tip at x1, so x0 greater than x1 points left. The
// caller sets the colour.
void chevron (juce::Graphics& g, juce::Rectangle<float> area, float size, float x0, float x1)
{
    const auto box = juce::Rectangle<float> (size, size).withCentre (area.getCentre());
    const float u = size / 16.0f;
    juce::Path p;
    p.startNewSubPath (box.getX() + x0 * u, box.getY() + 3.0f * u);
    p.lineTo (box.getX() + x1 * u, box.getY() + 8.0f * u);
    p.lineTo (box.getX() + x0 * u, box.getY() + 13.0f * u);
    // The floor keeps small arrows readable: size 14 gives u 0.875 and a stroke of 1.75, raised to
    // 1.8.
    g.strokePath (p, { juce::jmax (2.0f * u, 1.8f), juce::PathStrokeType::curved, juce::PathStrokeType::butt });
}
} // namespace

void paintCardShadow (juce::Graphics& g, juce::Rectangle<float> r, float corner, float drop, float alpha)
{
    // Furthest and faintest first. With drop 6 and alpha 0.2 the offsets are 6, 4 and 2 and the
    // alphas about 0.117, 0.159 and 0.2; where the layers overlap they add up, darkest near the
    // card.
    for (int n = 3; n >= 1; --n)
    {
        const float f = (float) n / 3.0f;
        g.setColour (ink.withAlpha (alpha * (1.0f - (f - 1.0f / 3.0f) * 0.62f)));
        g.fillRoundedRectangle (r.translated (0.0f, f * drop), corner);
    }
}

int chipWidth (const juce::String& text, bool withIcon)
{
    // A text measuring 40 gives 66, or 83 with an icon. The sum holds only if the caption is drawn
    // upper-cased in this same font.
    return fonts::textWidth (fonts::bold (12.0f), text.toUpperCase()) + 26 + (withIcon ? 17 : 0);
}

void paintPrevNextArrows (juce::Graphics& g, juce::Rectangle<float> previous, juce::Rectangle<float> next,
                          bool onDark, bool enabled, float scale)
{
    g.setColour ((onDark ? juce::Colour (0xfff4ecd8) : ink).withAlpha (enabled ? 1.0f : 0.35f));
    const float size = 14.0f * scale;
    chevron (g, previous, size, 11.0f, 5.0f);
    chevron (g, next, size, 5.0f, 11.0f);
}

void paintDie (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    glyph::Box b;
    if (! begin (g, r, colour, b))
        return;
    g.drawRoundedRectangle (unitRect (b, 2.0f, 2.0f, 12.0f, 12.0f), 2.5f * b.u, b.stroke());
    const float d = 2.2f * b.u;
    for (const auto pip : { juce::Point<float> (5.2f, 5.2f), { 10.8f, 5.2f }, { 8.0f, 8.0f }, { 5.2f, 10.8f }, { 10.8f, 10.8f } })
        g.fillEllipse (juce::Rectangle<float> (d, d).withCentre (b.at (pip.x, pip.y)));
}

void paintFolderGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    glyph::Box b;
    if (! begin (g, r, colour, b))
        return;
    juce::Path p;
    p.startNewSubPath (b.at (1.5f, 4.0f));
    p.quadraticTo (b.at (1.5f, 2.5f), b.at (3.0f, 2.5f));
    p.lineTo (b.at (6.2f, 2.5f));
    p.lineTo (b.at (7.8f, 4.2f));
    p.lineTo (b.at (13.0f, 4.2f));
    p.quadraticTo (b.at (14.5f, 4.2f), b.at (14.5f, 5.7f));
    p.lineTo (b.at (14.5f, 12.5f));
    p.quadraticTo (b.at (14.5f, 14.0f), b.at (13.0f, 14.0f));
    p.lineTo (b.at (3.0f, 14.0f));
    p.quadraticTo (b.at (1.5f, 14.0f), b.at (1.5f, 12.5f));
    p.closeSubPath();
    // As wide as the folder, so under the even-odd rule this band becomes a clear slit between the
    // back and the front. With non-zero winding it could vanish into the fill.
    p.addRectangle (unitRect (b, 1.5f, 6.0f, 13.0f, 1.3f));
    p.setUsingNonZeroWinding (false);
    g.fillPath (p);
}

void paintExportGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    glyph::Box b;
    if (! begin (g, r, colour, b))
        return;
    juce::Path line;
    line.startNewSubPath (b.at (3.0f, 13.0f));
    // The shaft stops inside the arrow head, which hides its square end and leaves no gap between
    // them.
    line.lineTo (b.at (12.2f, 3.8f));
    g.strokePath (line, glyphStroke (b));
    juce::Path head;
    head.addTriangle (b.at (6.5f, 2.5f), b.at (13.5f, 2.5f), b.at (13.5f, 9.5f));
    g.fillPath (head);
}

void paintPictureGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    glyph::Box b;
    if (! begin (g, r, colour, b))
        return;
    g.drawRoundedRectangle (unitRect (b, 1.5f, 2.5f, 13.0f, 11.0f), 1.8f * b.u, b.stroke());
    juce::Path hills;
    hills.startNewSubPath (b.at (3.4f, 11.6f));
    hills.lineTo (b.at (6.7f, 7.2f));
    hills.lineTo (b.at (9.0f, 10.0f));
    hills.lineTo (b.at (10.6f, 8.4f));
    hills.lineTo (b.at (12.6f, 11.6f));
    hills.closeSubPath();
    g.fillPath (hills);
    g.fillEllipse (unitRect (b, 9.6f, 4.6f, 2.6f, 2.6f));
}

void paintBinGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    glyph::Box b;
    if (! begin (g, r, colour, b))
        return;
    g.fillRoundedRectangle (unitRect (b, 5.5f, 1.0f, 5.0f, 2.4f), b.u);
    // The lid overlaps the handle by 0.2 units so that they join, and ends one unit above the
    // body.
    g.fillRoundedRectangle (unitRect (b, 1.5f, 3.2f, 13.0f, 2.4f), b.u);
    juce::Path body;
    body.startNewSubPath (b.at (3.0f, 6.6f));
    body.lineTo (b.at (13.0f, 6.6f));
    body.lineTo (b.at (12.1f, 14.2f));
    body.quadraticTo (b.at (12.0f, 15.2f), b.at (11.0f, 15.2f));
    body.lineTo (b.at (5.0f, 15.2f));
    body.quadraticTo (b.at (4.0f, 15.2f), b.at (3.9f, 14.2f));
    body.closeSubPath();
    // The two slots lie wholly inside the body and become holes through the even-odd fill set
    // below.
    body.addRoundedRectangle (unitRect (b, 5.8f, 8.5f, 1.6f, 4.8f), 0.8f * b.u);
    body.addRoundedRectangle (unitRect (b, 8.6f, 8.5f, 1.6f, 4.8f), 0.8f * b.u);
    body.setUsingNonZeroWinding (false);
    g.fillPath (body);
}
} // namespace dusker
