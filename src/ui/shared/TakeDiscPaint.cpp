/*
 * Paints the take browser's sidebar and small controls, and a pattern as a record. paintSidePanel
 * lays out and clips the list, handing each visible row to paintListRow. paintTakeDisc works in
 * layers: the lane rings with their hits, then the shadows between rings, then the label from
 * paintPlayDot. Hit positions come from stepFeelOffset, so the arcs follow the same feel
 * arithmetic as the rest of the interface. Nothing is kept between calls.
 */
#include "ui/shared/TakeDiscPaint.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
using namespace palette;
namespace
{
void paintRowIcon (juce::Graphics& g, int icon, juce::Rectangle<float> square, juce::Colour colour)
{
    // Icon shapes are laid out on a 16-unit grid, so u is the size of one unit in pixels. The
    // stroke has a floor of 1.8 pixels, which applies at the 15 pixel size used by the list rows.
    const float u = square.getWidth() / 16.0f;
    const auto at = [&] (float x, float y, float w, float h) {
        return juce::Rectangle<float> (square.getX() + x * u, square.getY() + y * u, w * u, h * u);
    };
    const float stroke = juce::jmax (2.0f * u, 1.8f);
    switch (icon)
    {
        case 0: paintCloudGlyph (g, square, colour); break;
        case 1:
            g.setColour (colour);
            g.drawRoundedRectangle (at (1.5f, 2.5f, 13.0f, 9.0f), 1.5f * u, stroke);
            g.fillRect (at (5.0f, 13.0f, 6.0f, 2.0f));
            break;
        case 2: paintStarGlyph (g, square, colour, false); break;
        case 4: paintClockGlyph (g, square, colour); break;
        case 3: paintPersonGlyph (g, square, colour); break;
        case 5: paintFolderOutline (g, square, colour); break;
        case 6:
            g.setColour (colour);
            g.drawRoundedRectangle (at (1.5f, 3.5f, 13.0f, 11.0f), 1.5f * u, stroke);
            g.fillRoundedRectangle (at (5.5f, 7.0f, 5.0f, 2.0f), u);
            break;
        case 7: paintPlusGlyph (g, square.reduced (1.5f), colour); break;
        case 9: paintDownloadGlyph (g, square, colour); break;
        case 13: paintTrendGlyph (g, square, colour); break;
        // Numbers without a case, such as 8, leave the icon space blank.
        default: break;
    }
}
} // namespace

void paintListRow (juce::Graphics& g, juce::Rectangle<int> r, const ListRow& row)
{
    const float cy = (float) r.getCentreY();
    if (row.selected)
    {
        g.setColour (ink);
        g.fillRoundedRectangle (r.toFloat(), 3.0f);
    }
    const bool strong = row.hovered || row.selected;
    // Selection wins over hover and dim: a selected row is cream on ink, a hovered one full ink,
    // and dim only matters when neither applies.
    const auto label = row.selected ? cream : ink.withAlpha (strong ? 1.0f : row.dim ? 0.45f : 0.8f);
    const auto iconColour = row.selected ? cream : ink.withAlpha (strong ? 1.0f : row.dim ? 0.4f : 0.62f);
    paintRowIcon (g, row.icon, juce::Rectangle<float> (15.0f, 15.0f).withCentre ({ (float) r.getX() + 27.5f, cy }), iconColour);

    if (row.count >= 0)
    {
        g.setFont (fonts::boldCaption (10.0f));
        g.setColour (row.selected ? cream.withAlpha (0.7f) : ink.withAlpha (0.45f));
        const int w = juce::jmin (28, r.getWidth() - 10);
        g.drawText (juce::String (row.count), r.getRight() - 10 - w, r.getY(), w, r.getHeight(), juce::Justification::centredRight);
    }
    constexpr int indent = 44;
    const auto font = fonts::bold (12.0f);
    g.setFont (font);
    g.setColour (label);
    // The 40 pixels kept on the right hold the count. Without one, 30 go back to the text: a 176
    // pixel row gives 92 with a count and 122 without.
    const int textWidth = r.getWidth() - indent - 40 + (row.count < 0 ? 30 : 0);
    g.drawText (row.text, r.getX() + indent, r.getY(), textWidth, r.getHeight(), juce::Justification::centredLeft, true);

    if (row.badge != 0)
    {
        // The badge follows the text by 8 pixels, but long text stops pushing it at a fixed point,
        // so its right edge stays at least 29 pixels inside the row.
        const float lx = (float) (r.getX() + indent + juce::jmin (r.getWidth() - indent - 47, fonts::textWidth (font, row.text)) + 8);
        const auto colour = row.badge == 1 ? red : row.badge == 2 ? gold : ink.withAlpha (0.35f);
        g.setColour (colour.withMultipliedAlpha (0.22f));
        g.fillEllipse (lx, cy - 5.0f, 10.0f, 10.0f);
        g.setColour (colour);
        g.fillEllipse (lx + 2.0f, cy - 3.0f, 6.0f, 6.0f);
    }
}

void paintInsetField (juce::Graphics& g, juce::Rectangle<float> r, float strength, float corner)
{
    juce::Path shape;
    shape.addRoundedRectangle (r, corner);
    g.setColour (lightPaper.darker (0.06f * strength));
    g.fillPath (shape);
    // The clip makes the straight dark line at the top and the light line at the bottom follow the
    // rounded corners. It is undone when save goes out of scope.
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (shape);
    g.setColour (ink.withAlpha (0.12f * strength));
    g.fillRect (r.withHeight (1.5f));
    g.setColour (juce::Colours::white.withAlpha (juce::jmin (1.0f, 0.5f * strength)));
    g.fillRect (r.withTop (r.getBottom() - 1.0f));
}

void paintMoreButton (juce::Graphics& g, juce::Rectangle<float> r, bool lit)
{
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.fillRoundedRectangle (r.translated (0.0f, 2.0f), 6.0f);
    g.setColour (lit ? lightPaper : lightPaper.withAlpha (0.88f));
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (lit ? ink : ink.withAlpha (0.78f));
    // Three dots, 5.5 pixels from centre to centre, with the middle one on the button's centre.
    for (int i = -1; i <= 1; ++i)
        g.fillEllipse (juce::Rectangle<float> (3.4f, 3.4f).withCentre ({ r.getCentreX() + 5.5f * (float) i, r.getCentreY() }));
}

void paintSidePanel (juce::Graphics& g, int height, const std::vector<ListRow>& rows, bool searchFocused, bool hasSearchText,
                     bool clearHovered, bool noCard, int rowScroll, int listHeight, int separatorBefore,
                     const std::vector<juce::Rectangle<int>>* rowRects, int contentHeight)
{
    if (! noCard)
    {
        const juce::Rectangle<float> card (14.0f, 12.0f, 190.0f, (float) height - 24.0f);
        g.setColour (ink.withAlpha (0.055f));
        g.fillRoundedRectangle (card, 9.0f);
        paintWellEdges (g, card, 9.0f);
    }
    const juce::Rectangle<float> well (21.0f, 19.0f, 176.0f, 30.0f);
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    g.fillRoundedRectangle (well, 6.0f);
    g.setColour (searchFocused ? ink : ink.withAlpha (0.1f));
    if (searchFocused)
        g.drawRoundedRectangle (well.reduced (0.75f), 6.0f, 1.5f);
    else
        g.fillRect (27.0f, 19.0f, 164.0f, 1.0f);
    paintSearchGlyph (g, { 29.0f, 27.0f, 14.0f, 14.0f }, ink.withAlpha (0.62f));
    if (hasSearchText)
        paintCrossGlyph (g, { 177.0f, 29.0f, 10.0f, 10.0f }, ink.withAlpha (clearHovered ? 1.0f : 0.55f));
    if (rows.empty())
        return;

    const int count = (int) rows.size();
    // A negative separatorBefore selects the last row, so the final entry stands apart from the
    // others.
    const int separator = separatorBefore >= 0 ? separatorBefore : count - 1;
    {
        // The scope ends the clip before the scroll thumb is drawn; the thumb's x of 201 to 204 is
        // positioned on its own.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (19, 54, 186, listHeight - 54);
        for (int i = 0; i < count; ++i)
        {
            // Given rectangles are used as they are, so they must already include the scroll
            // offset and any gap at the separator. Rows beyond the end of that list fall back to
            // the fixed 30 pixel spacing.
            auto r = rowRects != nullptr && i < (int) rowRects->size() ? (*rowRects)[(size_t) i]
                                                                      : juce::Rectangle<int> (21, 57 + 30 * i - rowScroll, 176, 28);
            if (rowRects == nullptr && i >= separator)
                r.translate (0, 9);
            // Rows wholly above or below the list are skipped, together with the separator line
            // that belongs to them.
            if (r.getBottom() < 54 || r.getY() > listHeight)
                continue;
            if (i == separator)
            {
                g.setColour (ink.withAlpha (0.12f));
                g.fillRect (r.getX() + 9, r.getY() - 5, r.getWidth() - 18, 1);
            }
            paintListRow (g, r, rows[(size_t) i]);
        }
    }
    // Without rectangles this is the bottom of the last row less the list height. The last row
    // starts at 57 + 30 * (count - 1) + 9 and is 28 high, which gives 30 * count + 64.
    const int overflow = rowRects != nullptr ? contentHeight - listHeight : 30 * count - listHeight + 64;
    if (overflow <= 0)
        return;
    const float track = (float) listHeight - 60.0f;
    // The thumb shrinks as the overflow grows: a list height of 300 with 64 overflowing gives a
    // track of 240 and a thumb of about 189. The floor of 18 keeps it visible in long lists.
    const float thumb = juce::jmax (18.0f, track * track / ((float) overflow + track));
    // Limiting the scroll keeps the thumb on its track even when rowScroll lies outside the valid
    // range.
    const float top = 57.0f + (track - thumb) * (float) juce::jlimit (0, overflow, rowScroll) / (float) overflow;
    g.setColour (ink.withAlpha (0.22f));
    g.fillRoundedRectangle (201.0f, top, 3.0f, thumb, 1.5f);
}
} // namespace dusker

#include "core/PatternModel.h"
#include "core/RoleTables.h"
#include "ui/shared/StepFeelOffset.h"
#include "ui/toolkit/PageGeometry.h"

namespace dusker
{
namespace
{
// Angles from 12 o'clock, clockwise.
void paintRingSegment (juce::Graphics& g, juce::Point<float> c, float inner, float outer, float from, float to, juce::Colour colour)
{
    // Returning here also guards the division by outer below.
    if (outer - inner <= 0.001f || outer <= 0.0f)
        return;
    juce::Path p;
    // The last argument is the hole's size as a proportion of the whole, which turns the pie slice
    // into a ring segment.
    p.addPieSegment (c.x - outer, c.y - outer, 2.0f * outer, 2.0f * outer, from, to, inner / outer);
    g.setColour (colour);
    g.fillPath (p);
}

void paintDiscShadow (juce::Graphics& g, juce::Point<float> c, float inner, float outer)
{
    const float width = outer - inner;
    if (width <= 0.01f || inner <= 0.0f)
        return;
    // The shadow reaches depth inward from the ring's inner edge and fades out over the narrower
    // edge outside it. For a ring from 26 to 100, depth is 8.5 and edge 1.8; thin rings get
    // proportionally less.
    const float depth = juce::jmin (width * 0.7f, 8.5f), edge = juce::jmin (width * 0.15f, 1.8f);
    const float m = juce::jmin (depth, inner), R = inner + edge;
    const juce::Colour shade (0xff080604);
    juce::ColourGradient grad (shade.withAlpha (0.0f), c, shade.withAlpha (0.03f), c.translated (R, 0.0f), true);
    // Gradient positions are fractions of R, so every radius is divided by it: the darkest stop,
    // at 26 with an R of 27.8, lands at 0.935.
    const auto stop = [&] (float radius, float alpha) { grad.addColour (juce::jlimit (0.0, 1.0, (double) (radius / R)), shade.withAlpha (alpha)); };
    stop (inner - m, 0.0f);
    stop (inner - 0.72f * m, 0.011f);
    stop (inner - 0.44f * m, 0.04f);
    stop (inner - 0.18f * m, 0.08f);
    stop (inner, 0.1f);
    stop (inner + 0.45f * edge, 0.03f);
    juce::Path ring;
    // Only the band from inner - m to R is filled, leaving the middle of the disc untouched.
    ring.addPieSegment (c.x - R, c.y - R, 2.0f * R, 2.0f * R, 0.0f, juce::MathConstants<float>::twoPi, (inner - m) / R);
    g.setGradientFill (grad);
    g.fillPath (ring);
}

} // namespace

void paintPlayDot (juce::Graphics& g, juce::Point<float> c, float radius, bool showTransport, bool pauseGlyph)
{
    g.setColour (palette::paper);
    g.fillEllipse (c.x - radius, c.y - radius, 2.0f * radius, 2.0f * radius);
    g.setColour (palette::ink);
    if (! showTransport)
    {
        const float d = 0.45f * radius;
        g.fillEllipse (c.x - d / 2.0f, c.y - d / 2.0f, d, d);
        return;
    }
    const float r = 0.62f * radius;
    if (pauseGlyph)
    {
        // The bars mirror each other about the centre, running from 0.16 to 0.46 of r on either
        // side.
        g.fillRect (c.x - 0.46f * r, c.y - 0.5f * r, 0.3f * r, r);
        g.fillRect (c.x + 0.16f * r, c.y - 0.5f * r, 0.3f * r, r);
        return;
    }
    juce::Path play;
    // The tip reaches further from the centre than the flat side does, which keeps the triangle's
    // weight near the middle of the label.
    play.addTriangle (c.x - 0.34f * r, c.y - 0.52f * r, c.x - 0.34f * r, c.y + 0.52f * r, c.x + 0.54f * r, c.y);
    g.fillPath (play);
}
void paintTakeDisc (juce::Graphics& g, juce::Point<float> centre, float radius, const PatternModel& pattern, float rotationSteps,
                    bool showTransport, bool pauseGlyph, float swing, float humanize, std::uint64_t seed, const Feel* feel,
                    bool ringsOnly)
{
    if (radius < 4.0f)
        return;
    juce::Graphics::ScopedSaveState save (g);
    // Drawn in a 200-unit box around (100, 100).
    g.addTransform (juce::AffineTransform::translation (-100.0f, -100.0f).scaled (radius / 100.0f).translated (centre));
    const juce::Point<float> c (100.0f, 100.0f);
    paintDiscAt (g, c);
    const int n = (int) pattern.lanes.size();
    // One turn is the whole loop, 16 steps for one bar up to 64 for four.
    const int steps = 16 * juce::jlimit (1, 4, (int) pattern.bars);
    const float stepAngle = juce::MathConstants<float>::twoPi / (float) steps;
    // The disc turns anticlockwise as rotationSteps grows, bringing the step at that position to
    // 12 o'clock.
    const float rotation = -juce::MathConstants<float>::twoPi * rotationSteps / (float) steps;
    for (int i = 0; i < n; ++i)
    {
        const auto& lane = pattern.lanes[(size_t) i];
        // The lanes share the radius from 26 to 100 equally: four lanes are 18.5 wide each, the
        // first from 26 to 44.5. An empty pattern never gets here, so n is not zero in the
        // division.
        const float r0 = 26.0f + 74.0f * (float) i / (float) n, r1 = 26.0f + 74.0f * (float) (i + 1) / (float) n;
        if (r1 - r0 <= 0.001f)
            continue;
        const juce::Colour laneColour (lane.colour != 0 ? lane.colour : roleColour (lane.role));
        const auto ringColour = juce::Colour (0xff191714).interpolatedWith (laneColour, 0.38f);
        // The 0.1 overlap on both sides hides hairline gaps between neighbouring rings.
        paintRingSegment (g, c, juce::jmax (0.0f, r0 - 0.1f), r1 + 0.1f, 0.0f, juce::MathConstants<float>::twoPi, ringColour);
        if (ringsOnly)
            continue;
        for (int j = 0; j < steps && j < (int) lane.steps.size(); ++j)
            for (int k = 0; k < (int) lane.steps[(size_t) j].size(); ++k)
            {
                const auto& hit = lane.steps[(size_t) j][(size_t) k];
                if (hit.v <= 0.0f)
                    continue;
                // The slot feeds the humanize jitter, so a hit with its own feelIndex keeps its
                // offset even if its place within the step changes.
                auto in = feelInputsFor (lane, i, j, hit.feelIndex >= 0 ? hit.feelIndex : k, hit.followsFeel, swing, humanize, seed, feel);
                in.pinned = hit.pinned;
                in.pinnedOffset = hit.pinnedOffset;
                // A pinned hit ignores its own t, since stepFeelOffset then returns the pinned
                // offset alone. On step 4, t 0.1 with a feel of 0.2 gives 4.3, while a pinned
                // offset of 0.25 gives 4.25.
                const float p = (float) j + (hit.pinned ? 0.0f : hit.t) + stepFeelOffset (in);
                // The arc is one step wide and centred on p: in a one-bar loop, a hit at 4 spans
                // 78.75 to 101.25 degrees before rotation. The extra 0.001 radians close the seam
                // between adjacent hits. Louder hits come closer to the lane colour, reaching it
                // at v = 1.
                paintRingSegment (g, c, r0, r1, (p - 0.5f) * stepAngle + rotation - 0.001f, (p + 0.5f) * stepAngle + rotation + 0.001f,
                                  ringColour.interpolatedWith (laneColour, 0.45f + 0.55f * hit.v).withAlpha (1.0f));
            }
    }
    // A second pass, so each ring's shadow falls over the finished hits of the ring inside it.
    for (int i = 0; i < n; ++i)
        paintDiscShadow (g, c, 26.0f + 74.0f * (float) i / (float) n, 26.0f + 74.0f * (float) (i + 1) / (float) n);
    // The label goes last and covers the part of the innermost shadow that falls within radius 26.
    paintPlayDot (g, c, 26.0f, showTransport, pauseGlyph);
}
} // namespace dusker
