/*
 * Paints the shared surfaces of the interface: slabs, rows, tiles, buttons, wells, headings and a
 * small waveform. The functions keep no state; each builds its surface from back to front, usually
 * shadow, face, then one pixel edge lines inside a rounded clip. Where a function takes a default
 * for a colour, a transparent argument asks for it. Clips are undone before a function returns,
 * but the colour and font it set stay in g.
 */
#include "ui/toolkit/Surfaces.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
using namespace palette;

namespace
{
// Narrows g's clip without restoring it, so each caller saves the state first.
void clipToRounded (juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    juce::Path clip;
    clip.addRoundedRectangle (r, corner);
    g.reduceClipRegion (clip);
}
} // namespace

juce::Colour readableOnLight (juce::Colour c)
{
    // Bright colours have each channel divided by 1.5, so 240 becomes 160; darker ones pass
    // unchanged.
    return c.getPerceivedBrightness() > 0.5f ? c.darker (0.5f) : c;
}

void paintSlabBackground (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour accent, bool shadow, bool light)
{
    if (accent.isTransparent())
        accent = light ? ink : paper;
    if (shadow)
    {
        g.setColour (black.withAlpha (light ? 0.18f : 0.45f));
        g.fillRoundedRectangle (r.translated (3.0f, 5.0f), 13.0f);
    }
    g.setColour (light ? paper : ink);
    g.fillRoundedRectangle (r, 13.0f);
    // Moved in by half a pixel so that the one pixel stroke fills whole pixels just inside r: for
    // x 10 and width 100 the line's centre runs from 10.5 to 109.5.
    const juce::Rectangle<float> edge (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1.0f),
                                       juce::jmax (0.0f, r.getHeight() - 1.0f));
    g.setColour (light ? ink.withAlpha (0.2f) : paper.withAlpha (0.08f));
    g.drawRoundedRectangle (edge, 13.0f, 1.0f);
    g.setColour (accent);
    // Starts 14 in from each side, clear of the 13 pixel corners, so the slab needs to be wider
    // than 28 for the bar to show.
    g.fillRoundedRectangle (r.getX() + 14.0f, r.getY(), r.getWidth() - 28.0f, 3.0f, 1.5f);
}

void paintRowHighlight (juce::Graphics& g, juce::Rectangle<int> r, bool hovered, bool current, juce::Colour colour, bool light)
{
    if (! hovered && ! current)
        return;
    if (colour.isTransparent())
        colour = light ? ink : paper;
    juce::Colour fill;
    // The given colour is used only for the current row; a row that is merely hovered gets a
    // neutral tint.
    if (current) fill = hovered ? colour.brighter (0.08f) : colour;
    else fill = light ? ink.withAlpha (0.07f) : inkHover;
    const juce::Rectangle<float> pill ((float) r.getX() + 6.0f, (float) r.getY() + 2.0f,
                                       (float) juce::jmax (0, r.getWidth() - 12), (float) juce::jmax (0, r.getHeight() - 4));
    if (pill.isEmpty())
        return;
    g.setColour (fill);
    // A 24 pixel row leaves a pill 20 high with fully round ends of 10; a 40 pixel row leaves 36,
    // and its radius stops at 14.
    g.fillRoundedRectangle (pill, juce::jmin (pill.getHeight() * 0.5f, 14.0f));
}

void paintTile (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour accent, int style, bool withBar, float hover)
{
    juce::Colour face;
    // Style 2 is flat, with no shadow and no response to hover.
    if (style == 2)
        face = lightPaper.darker (0.015f);
    else
    {
        // Hover works as a switch at 0.5, not as a blend, and changes only the styles other than 1
        // and 2.
        const bool hot = hover > 0.5f;
        g.setColour (style == 1 ? accent.darker (0.45f).withAlpha (0.55f) : ink.withAlpha (hot ? 0.17f : 0.13f));
        g.fillRoundedRectangle (r.translated (0.0f, 1.0f), 3.0f);
        face = style == 1 ? accent : lightPaper.interpolatedWith (white, hot ? 0.52f : 0.34f);
    }
    g.setColour (face);
    g.fillRoundedRectangle (r, 3.0f);

    // Held to the end of the function, so the bar and the edge lines below all follow the rounded
    // corners.
    juce::Graphics::ScopedSaveState save (g);
    clipToRounded (g, r, 3.0f);
    if (withBar && style != 1)
    {
        g.setColour (style == 2 ? accent.withMultipliedAlpha (0.5f) : accent);
        g.fillRect (r.withWidth (3.0f));
    }
    if (style == 2)
    {
        g.setColour (ink.withAlpha (0.12f));
        g.drawRoundedRectangle (r.reduced (0.5f), 3.0f, 1.0f);
    }
    else
    {
        // A light line on top and a dark one at the bottom make the tile look raised; drawn after
        // the bar, they cross it too.
        g.setColour (white.withAlpha (style == 1 ? 0.28f : 0.62f));
        g.fillRect (r.withHeight (1.0f));
        g.setColour (ink.withAlpha (style == 1 ? 0.16f : 0.1f));
        g.fillRect (r.withTop (r.getBottom() - 1.0f));
    }
}

void paintPressButton (juce::Graphics& g, juce::Rectangle<float> r, int style, const juce::String& text, float hover,
                       const IconPainter& icon, bool enabled, bool leftAligned, float progress, bool selected)
{
    // A disabled button ignores hover, so its face keeps its resting colour.
    const float f = enabled ? juce::jlimit (0.0f, 1.0f, hover) : 0.0f;
    juce::Colour face, drop, textColour;
    float shine = 0.15f;
    bool inkProgress = false;
    // Each style picks its face, the drop edge under it, the text colour and the strength of the
    // top line. The light faces also set inkProgress, as cream progress would hardly show on them;
    // any unlisted style gets the ink face.
    switch (style)
    {
        case 1: face = red.brighter (0.08f * f); drop = red.darker (0.55f); textColour = paper; shine = 0.24f; break;
        case 2: face = gold.brighter (0.08f * f); drop = gold.darker (0.55f); textColour = ink; shine = 0.24f; break;
        case 3: face = paper.brighter (0.08f * f); drop = black.withAlpha (0.45f); textColour = ink; shine = 0.55f; inkProgress = true; break;
        case 4:
            if (selected) { face = band.interpolatedWith (paper, 0.12f + 0.06f * f); drop = black.withAlpha (0.5f); textColour = paper; shine = 0.07f; }
            else { face = lightPaper.interpolatedWith (ink, 0.075f - 0.03f * f); drop = lightPaper.interpolatedWith (ink, 0.24f); textColour = ink; shine = 0.4f; inkProgress = true; }
            break;
        default: face = ink.brighter (0.25f * f); drop = ink.withAlpha (0.3f); textColour = cream; break;
    }
    g.setColour (drop);
    // Reaches 2 pixels below r, so the caller must leave that much room under the button.
    g.fillRoundedRectangle (r.translated (0.0f, 2.0f), 3.0f);
    g.setColour (face);
    g.fillRoundedRectangle (r, 3.0f);
    {
        juce::Graphics::ScopedSaveState save (g);
        clipToRounded (g, r, 3.0f);
        // Zero or less draws no progress and anything above 1 counts as full; at 0.25 a button 200
        // wide is tinted over its first 50 pixels.
        if (progress > 0.0f)
        {
            const auto pc = inkProgress ? ink : cream;
            const float w = r.getWidth() * juce::jmin (progress, 1.0f);
            g.setColour (pc.withAlpha (0.2f));
            g.fillRect (r.withWidth (w));
            g.setColour (pc.withAlpha (0.9f));
            g.fillRect (r.getX(), r.getBottom() - 2.0f, w, 2.0f);
        }
        // Drawn after the progress so that it stays visible across it, and kept 3 pixels from each
        // side to miss the corners.
        g.setColour (white.withAlpha (shine));
        g.fillRect (r.getX() + 3.0f, r.getY() + 1.0f, r.getWidth() - 6.0f, 1.0f);
    }
    if (! enabled)
        textColour = textColour.withMultipliedAlpha (0.45f);
    const auto font = fonts::bold (12.0f);
    const auto upper = text.toUpperCase();
    const float tw = (float) fonts::textWidth (font, upper);
    // The icon takes 10 pixels and the gap after it 7. With text 43 wide the content is 60, so in
    // a button 100 wide at x 0 the icon starts at 20 and the text at 37.
    const float content = tw + (icon ? 17.0f : 0.0f);
    const float start = leftAligned ? r.getX() + 12.0f : r.getCentreX() - content * 0.5f;
    if (icon)
        icon (g, { start, r.getCentreY() - 5.0f, 10.0f, 10.0f }, textColour);
    g.setColour (textColour);
    g.setFont (font);
    // The rounded clip has ended and no ellipsis is used, so a label wider than the button runs
    // past its sides.
    g.drawText (upper, juce::Rectangle<float> (icon ? start + 17.0f : start, r.getY(), tw + 4.0f, r.getHeight()),
                juce::Justification::centredLeft, false);
}

void paintIconButton (juce::Graphics& g, juce::Rectangle<int> ri, float hover, const IconPainter& icon, bool enabled,
                      juce::Colour tint, float iconSize, bool onDark)
{
    const auto r = ri.toFloat();
    const float d = enabled ? juce::jlimit (0.0f, 1.0f, hover) : 0.0f;
    // On a dark surface no paper is laid down, and what lies behind shows through the faint fill.
    if (! onDark)
    {
        g.setColour (lightPaper);
        g.fillRoundedRectangle (r, 3.0f);
    }
    const auto base = onDark ? paper : ink;
    g.setColour (base.withAlpha (d > 0.5f ? 0.17f : 0.09f));
    g.fillRoundedRectangle (r, 3.0f);
    // The tint comes in gradually with hover, while the fill above changes in one step at 0.5.
    auto colour = tint.isTransparent() ? base : base.interpolatedWith (tint, d);
    if (! enabled)
        colour = colour.withAlpha (0.35f);
    if (icon)
        icon (g, juce::Rectangle<float> (iconSize, iconSize).withCentre (r.getCentre()), colour);
}

void paintInnerEdges (juce::Graphics& g, juce::Rectangle<float> r, float corner, std::initializer_list<juce::Colour> topRows,
                      juce::Colour bottomRow)
{
    juce::Graphics::ScopedSaveState save (g);
    clipToRounded (g, r, corner);
    float y = r.getY();
    // The first colour goes on the top pixel row and each further one a row lower: for y 20, two
    // colours fill rows 20 and 21.
    for (auto c : topRows)
    {
        g.setColour (c);
        g.fillRect (r.withY (y).withHeight (1.0f));
        y += 1.0f;
    }
    g.setColour (bottomRow);
    g.fillRect (r.withTop (r.getBottom() - 1.0f));
}

void paintWellInset (juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    // Dark rows at the top and a faint light one at the bottom make the area look sunken; the fill
    // itself is left to the caller.
    paintInnerEdges (g, r, corner, { black.withAlpha (0.62f), black.withAlpha (0.3f) }, cream.withAlpha (0.1f));
}

void paintWell (juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    g.setColour (white.withAlpha (0.42f));
    // The light copy sits one pixel lower, so once the well covers it only a thin line remains
    // along the bottom.
    g.fillRoundedRectangle (r.translated (0.0f, 1.0f), corner);
    g.setColour (well);
    g.fillRoundedRectangle (r, corner);
    paintWellInset (g, r, corner);
}

void paintInsetPanel (juce::Graphics& g, juce::Rectangle<float> well, float corner, juce::Rectangle<float> row,
                      const juce::String& title, juce::Colour titleColour, const juce::String& right, juce::Colour rightColour,
                      float indent)
{
    // The light of a dark well, a shade off the page's paper.
    const juce::Colour light { 0xffefe6cf };
    juce::Graphics::ScopedSaveState keep (g);
    // One pixel inside the well, so the tint and the text leave its outermost edge as it was
    // painted.
    clipToRounded (g, well.reduced (1.0f), corner - 1.0f);
    g.setColour (light.withAlpha (0.035f));
    // The tint runs from the top of the row to the bottom of the well, not just over the row.
    g.fillRect (well.withTop (row.getY()));
    g.setColour (light.withAlpha (0.08f));
    g.fillRect (well.getX(), row.getY(), well.getWidth(), 1.0f);
    const auto font = fonts::untracked (11.0f, 600);
    g.setFont (font);
    float used = 0.0f;
    if (right.isNotEmpty())
    {
        // The right-hand text is measured first because the title gets what is left: in a row of
        // 200 with indent 10 and a text 38 wide, that is 200 - 10 - 12 - 40 = 138.
        used = font.getStringWidthFloat (right) + 2.0f;
        g.setColour (rightColour);
        g.drawText (right, row, juce::Justification::centredRight, false);
    }
    g.setColour (titleColour);
    g.drawText (title, juce::Rectangle<float> (row.getX() + indent, row.getY(), std::max (0.0f, row.getWidth() - indent - 12.0f - used), row.getHeight()),
                juce::Justification::centredLeft, true);
}

void paintWellEdges (juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    // The light-surface counterpart of paintWellInset(), with a single dark row on top.
    paintInnerEdges (g, r, corner, { ink.withAlpha (0.14f) }, white.withAlpha (0.55f));
}

void paintBandPanel (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, bool roundTop, bool roundBottom)
{
    // The band colour fills the full rectangle first, so it is what shows outside the rounded
    // corners.
    g.setColour (band);
    g.fillRect (r);
    juce::Path p;
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 12.0f, 12.0f,
                           roundTop, roundTop, roundBottom, roundBottom);
    g.setColour (colour);
    g.fillPath (p);
}

void fillPaper (juce::Graphics& g, juce::Rectangle<int> r)
{
    g.setColour (lightPaper);
    g.fillRoundedRectangle (r.toFloat(), 3.0f);
}

void drawInsetOutline (juce::Graphics& g, juce::Rectangle<float> r, float corner, float thickness)
{
    // A stroke lies half on each side of its path, so moving the path in by half the thickness
    // keeps it all within r. It uses the colour already set in g.
    r = r.reduced (thickness * 0.5f);
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;
    // The radius shrinks by the same amount to keep the outer edge at the requested corner: corner
    // 8 with thickness 2 gives 7.
    const float c = juce::jlimit (0.0f, juce::jmin (r.getWidth(), r.getHeight()) * 0.5f, corner - thickness * 0.5f);
    g.drawRoundedRectangle (r, c, thickness);
}

void paintMiniWave (juce::Graphics& g, juce::Rectangle<float> r, const std::array<float, 24>& peaks, juce::Colour colour,
                    float playedFraction, juce::Colour playedColour)
{
    if (r.getWidth() < 4.0f || r.getHeight() < 2.0f)
        return;
    // Finds the last peak of at least 0.02, so that the quiet tail is left out; n stays 0 when all
    // are quieter.
    int n = 0;
    for (int i = 23; i >= 0; --i)
        if (peaks[(size_t) i] >= 0.02f) { n = i; break; }
    // The drawn length covers n + 1 of the 24 cells: with n 11 and a width of 120 it is 60.
    const float c = (float) (n + 1) * r.getWidth() / 24.0f;
    const int columns = juce::jmax (8, (int) std::floor (c));
    const float mid = r.getCentreY(), half = r.getHeight() * 0.5f;
    auto heightAt = [&] (int k)
    {
        const float pos = (float) n * (float) k / (float) columns;
        const int i0 = juce::jlimit (0, juce::jmax (0, n - 1), (int) std::floor (pos));
        const int i1 = juce::jlimit (0, juce::jmax (0, n - 1), i0 + 1);
        const float frac = pos - std::floor (pos);
        const float v = peaks[(size_t) i0] + (peaks[(size_t) i1] - peaks[(size_t) i0]) * frac;
        // The shape opens from the left over two columns, yet never gets thinner than 0.75 on each
        // side of the middle, so silence still shows as a line.
        return juce::jmax (0.75f, v * juce::jmin (1.0f, (float) k / 2.0f) * half);
    };
    juce::Path p;
    for (int k = 0; k <= columns; ++k)
    {
        const float x = r.getX() + (float) k / (float) columns * c;
        if (k == 0) p.startNewSubPath (x, mid - heightAt (k)); else p.lineTo (x, mid - heightAt (k));
    }
    // Returns from right to left along the mirrored lower edge, which makes one closed shape.
    for (int k = columns; k >= 0; --k)
        p.lineTo (r.getX() + (float) k / (float) columns * c, mid + heightAt (k));
    p.closeSubPath();
    g.setColour (colour);
    g.fillPath (p);
    // A negative fraction means no playhead; 0 still draws its line at the left end.
    if (playedFraction >= 0.0f)
    {
        const float px = r.getX() + juce::jmin (playedFraction, 1.0f) * c;
        {
            juce::Graphics::ScopedSaveState save (g);
            // The same path is filled again under a clip that ends at the playhead, rounded
            // outwards to whole units.
            g.reduceClipRegion (juce::Rectangle<float> (r.getX(), r.getY() - 1.0f, px - r.getX(), r.getHeight() + 2.0f).getSmallestIntegerContainer());
            g.setColour (playedColour);
            g.fillPath (p);
        }
        g.setColour (playedColour.withMultipliedAlpha (0.9f));
        g.fillRect (px, r.getY(), 1.0f, r.getHeight());
    }
}

void paintHeading (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r, juce::Colour colour, bool light)
{
    // On a light surface a given colour is darkened if it is too bright to read; the default needs
    // no such step.
    if (colour.isTransparent()) colour = light ? ink : paper;
    else if (light) colour = readableOnLight (colour);
    g.setColour (colour);
    g.setFont (fonts::display (20.0f));
    g.drawText (text.toUpperCase(), r, juce::Justification::centredLeft, true);
}
} // namespace dusker
