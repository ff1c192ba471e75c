/*
 * A value from 0 to 1 becomes an angle from -140 to 140 degrees, and every part is placed on
 * circles round the centre by that angle. paintDial builds the full dial from back to front:
 * wedge, ticks, shadow, body, highlight, cap and then the pointer or the off dots, so the order of
 * the blocks matters. Below 16 units it hands over to paintDialArc. Sizes are fractions of the
 * shorter side, with floors on some strokes to keep them visible.
 */
#include "ui/toolkit/Dial.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
using namespace palette;

namespace
{
float rad (float degrees) { return juce::degreesToRadians (degrees); }

juce::Point<float> onCircle (juce::Point<float> c, float r, float degrees)
{
    return c.getPointOnCircumference (r, rad (degrees));
}

// Rest is the middle for a bipolar dial, else zero. The tolerance, about one degree of sweep,
// avoids a sliver of wedge: bipolar 0.502 counts as rest.
bool awayFromRest (float m, bool bipolar) { return std::abs (m - (bipolar ? 0.5f : 0.0f)) > 0.004f; }
} // namespace

juce::Path dialNeedlePath (juce::Point<float> c, float radius, float from, float to)
{
    juce::Path p;
    p.startNewSubPath (c);
    p.lineTo (onCircle (c, radius, from));
    // Continues the line just drawn instead of starting a new sub-path, which makes a closed pie
    // slice. The end may be less than the start; the arc then runs anticlockwise.
    p.addCentredArc (c.x, c.y, radius, radius, 0.0f, rad (from), rad (to), false);
    p.closeSubPath();
    return p;
}

void paintKnobBody (juce::Graphics& g, juce::Point<float> c, float size, bool onDark, int shading)
{
    const float r = 0.36f * size;
    // Mid tones, so the paper pointer reads on the body.
    const auto top = onDark ? paper.darker (0.35f) : cream.darker (0.3f);
    const auto bottom = onDark ? paper.darker (0.75f) : cream.darker (0.65f);
    // Hovering lightens only the top of the gradient, pressing darkens only the bottom.
    juce::ColourGradient grad (top.brighter (shading == 1 ? 0.05f : 0.0f), c.x, c.y - r,
                               bottom.darker (shading == 2 ? 0.08f : 0.0f), c.x, c.y + r, false);
    g.setGradientFill (grad);
    g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
    g.setColour (ink.withAlpha (onDark ? 0.5f : 0.35f));
    // Inset by half the stroke so that the ring stays within the disc.
    g.drawEllipse (c.x - r + 0.5f, c.y - r + 0.5f, 2 * r - 1.0f, 2 * r - 1.0f, 1.0f);
}

void paintDialCap (juce::Graphics& g, juce::Point<float> c, float size, float press, juce::Colour colour)
{
    const float r = 0.11f * size;
    const auto centre = c.translated (0.0f, 0.01f * size * press);
    // A transparent colour means no tint; otherwise the cap takes 18% of it.
    g.setColour (colour.isTransparent() ? ink : ink.interpolatedWith (colour, 0.18f));
    g.fillEllipse (centre.x - r, centre.y - r, 2 * r, 2 * r);
    g.setColour (white.withAlpha (0.18f));
    g.fillEllipse (centre.x - r * 0.45f, centre.y - r * 0.7f, r * 0.5f, r * 0.3f);
}

void paintDialArc (juce::Graphics& g, juce::Rectangle<float> b, float value, juce::Colour colour, bool onDark,
                   float hover, bool bipolar)
{
    const float side = juce::jmin (b.getWidth(), b.getHeight());
    if (side < 8.0f)
        return;
    const float m = juce::jlimit (0.0f, 1.0f, value);
    const float r = 0.36f * side;
    const auto c = b.getCentre();
    // Value 0.75 gives 70 degrees, 0.5 points straight up.
    const float angle = m * 280.0f - 140.0f;
    juce::Path track;
    track.addCentredArc (c.x, c.y, r, r, 0.0f, rad (-140.0f), rad (140.0f), true);
    g.setColour (colour.withAlpha (0.58f + 0.18f * hover));
    g.strokePath (track, juce::PathStrokeType (1.2f));
    if (awayFromRest (m, bipolar))
    {
        juce::Path arc;
        arc.addCentredArc (c.x, c.y, r, r, 0.0f, rad (bipolar ? 0.0f : -140.0f), rad (angle), true);
        g.setColour (colour.brighter (0.1f * hover));
        // Side 50 gives 3.5; the limits take over below about 43 and above about 71.
        g.strokePath (arc, juce::PathStrokeType (juce::jlimit (3.0f, 5.0f, 0.07f * side)));
    }
    g.setColour ((onDark ? paper : ink).withAlpha (0.84f + 0.16f * hover));
    g.drawLine (juce::Line<float> (onCircle (c, 0.54f * r, angle), onCircle (c, 0.83f * r, angle)), 2.0f);
}

void paintDial (juce::Graphics& g, juce::Rectangle<float> b, float value, juce::Colour colour, bool onDark,
                float hover, float press, bool off, bool bipolar)
{
    const float l = juce::jmin (b.getWidth(), b.getHeight());
    if (l < 16.0f)
    {
        paintDialArc (g, b, value, colour, onDark, hover, bipolar);
        return;
    }
    const auto c = b.getCentre();
    const float m = juce::jlimit (0.0f, 1.0f, value);
    // For an off dial that is not bipolar, -140 to 220 is a full turn, so the wedge fills the
    // whole disc.
    const float angle = off ? 220.0f : m * 280.0f - 140.0f;
    const float from = bipolar ? 0.0f : -140.0f;
    const bool wedge = off || awayFromRest (m, bipolar);
    if (wedge)
    {
        g.setColour (colour.brighter (0.08f * hover));
        g.fillPath (dialNeedlePath (c, l * 0.5f, from, angle));
    }
    if (! off)
    {
        // A bipolar value below the middle puts the angle before from, so the two are sorted for
        // the tick test.
        const float lo = juce::jmin (from, angle), hi = juce::jmax (from, angle);
        g.setColour ((onDark ? paper : ink).withAlpha (0.3f));
        for (int i = 0; i <= 32; ++i)
        {
            const float a = -140.0f + 280.0f * (float) i / 32.0f;
            // Ticks stand 8.75 degrees apart and those under the wedge are left out: at 0.5 on a
            // plain dial the first 17 go and 16 remain.
            if (wedge && a >= lo && a <= hi)
                continue;
            g.drawLine (juce::Line<float> (onCircle (c, 0.415f * l, a), onCircle (c, 0.462f * l, a)), juce::jmax (0.011f * l, 1.0f));
        }
    }
    {
        const float inner = 0.36f * l, outer = 0.405f * l;
        const auto sc = c.translated (0.0f, 0.022f * l + 0.01f * l * press);
        juce::ColourGradient shadow (black.withAlpha (0.2f + 0.08f * press), sc.x, sc.y, black.withAlpha (0.0f), sc.x + outer, sc.y, true);
        // Keeps the shadow at full strength out to the body's radius, so that all its fading
        // happens in the narrow rim that shows.
        shadow.addColour (inner / outer, black.withAlpha (0.2f + 0.08f * press));
        g.setGradientFill (shadow);
        g.fillEllipse (sc.x - outer, sc.y - outer, 2 * outer, 2 * outer);
    }
    paintKnobBody (g, c, l, onDark, press > 0.5f ? 2 : (hover > 0.5f ? 1 : 0));
    {
        // Drawn in by half the nominal stroke, so the highlight's outer edge meets the rim. It
        // spans about 79 degrees either side of the top.
        const float r = 0.36f * l - 0.0075f * l;
        juce::Path hl;
        hl.addCentredArc (c.x, c.y, r, r, 0.0f, -1.37881f, 1.37881f, true);
        g.setColour (white.withAlpha (juce::jmin (1.0f, 0.26f * (1.0f + 0.3f * hover))));
        g.strokePath (hl, juce::PathStrokeType (juce::jmax (0.015f * l, 1.0f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    paintDialCap (g, c, l, press, colour);
    if (off)
    {
        const float d = 0.064f * l, o = 0.062f * l;
        g.setColour (colour.darker (0.66f));
        for (auto p : { c, c.translated (-o, -o), c.translated (o, -o), c.translated (-o, o), c.translated (o, o) })
            g.fillEllipse (p.x - d * 0.5f, p.y - d * 0.5f, d, d);
    }
    else
    {
        g.setColour (paper.withAlpha (0.95f));
        // Starts clear of the cap (0.11) and ends short of the body's edge (0.36).
        g.drawLine (juce::Line<float> (onCircle (c, 0.22f * l, angle), onCircle (c, 0.345f * l, angle)), juce::jmax (0.03f * l, 2.0f));
    }
}
} // namespace dusker
