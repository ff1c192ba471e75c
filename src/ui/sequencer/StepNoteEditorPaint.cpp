// Painting the step note editor: the beam to the edited cell, the panel, the three-step
// timeline with its hit bars, and the controls.
#include "ui/sequencer/SnapGlyph.h"
#include "ui/sequencer/StepNoteEditor.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Motion.h"
#include "ui/toolkit/Palette.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour panelFill { 0xff17110a }, controlOff { 0xff2a2118 }, controlHover { 0xff3a2e21 },
    badgeFill { 0xff2c231a }, timelineFill { 0xff0f0b07 }, clearText { 0xffe04a30 };
const juce::Colour paperColour { 0xfff4ecd8 }, inkColour { 0xff191309 };
// The button at index i reports as hoverArea 3 + i, and paintControls loops over exactly six, so a
// change in length must be followed there.
constexpr int hitCounts[] { 1, 2, 3, 4, 6, 8 };
const char* snapLabels[] { "1/32", "1/32T", "1/64", "1/128", "FREE" };
// Grid cells per step for the label at the same index in snapLabels: a sixteenth step holds two
// 1/32 notes, so the first entry is 2. The 0 of FREE means no grid, and paintTimeline must replace
// it before dividing.
constexpr int snapDivisions[] { 2, 3, 4, 8, 0 };

juce::Font smallFont() { return fonts::tracked (10.0f, 800); }
juce::Font mediumFont() { return fonts::tracked (12.0f, 800); }

// Mixes position and size separately and rounds each to whole pixels: x going from 10 to 30 is 15
// at t = 0.25. t of 0 gives a, 1 gives b.
juce::Rectangle<int> lerp (juce::Rectangle<int> a, juce::Rectangle<int> b, float t)
{
    auto mix = [t] (int x, int y) { return juce::roundToInt ((float) x + ((float) y - (float) x) * t); };
    return { mix (a.getX(), b.getX()), mix (a.getY(), b.getY()), mix (a.getWidth(), b.getWidth()),
             mix (a.getHeight(), b.getHeight()) };
}
} // namespace

// Works in the component's own coordinates, unlike paintSlab, which moves its origin to the slab's
// corner. The beam goes first so that the panel's shadow and fill lie over its near end.
void StepNoteEditor::paintPanel (juce::Graphics& g)
{
    // The callback, when set, wins over the stored anchor, so the beam follows the step being
    // edited now.
    auto cell = anchorForStep ? anchorForStep (stepIndex) : anchor;
    const float eased = standardEase().apply (switchProgress());
    // During a switch the beam's far end glides from the previous cell to the new one. An empty
    // rectangle at either end gives nothing to glide between, so the cell is then taken as it is.
    if (switchStart >= 0.0 && ! previousAnchor.isEmpty() && ! cell.isEmpty())
        cell = lerp (previousAnchor, cell, eased);
    const auto panel = slab.toFloat();
    if (! cell.isEmpty())
    {
        // The beam leaves the cell on the side that faces the panel: the bottom edge when the
        // panel opens below, otherwise the top.
        const float edge = opensBelow ? (float) cell.getBottom() : (float) cell.getY();
        const float near = opensBelow ? panel.getY() : panel.getBottom();
        juce::Path beam;
        beam.startNewSubPath ((float) cell.getX(), edge);
        beam.lineTo ((float) cell.getRight(), edge);
        // The inset of 26 exceeds the panel's corner radius of 16, so the beam meets the straight
        // part of the edge and not the curve.
        beam.lineTo (panel.getRight() - 26.0f, near);
        beam.lineTo (panel.getX() + 26.0f, near);
        beam.closeSubPath();
        g.setColour (laneColour.withAlpha (0.2f));
        g.fillPath (beam);
        g.setColour (laneColour);
        g.drawRoundedRectangle (cell.toFloat().reduced (1.0f), 4.0f, 2.0f);
    }
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle (panel.translated (0.0f, 6.0f), 16.0f);
    g.setColour (panelFill);
    g.fillRoundedRectangle (panel, 16.0f);
    g.setColour (laneColour.withAlpha (0.9f));
    // A stroke of 2 centred 1 px inside, with radius 15, ends exactly on the panel's own edge with
    // its radius of 16.
    g.drawRoundedRectangle (panel.reduced (1.0f), 15.0f, 2.0f);
}

// Coordinates from here down, also in the methods it calls, count from the slab's top left corner.
// The title comes last because its pill straddles the top edge, from -12 to 12, and has to cover
// the panel's outline.
void StepNoteEditor::paintSlab (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (juce::AffineTransform::translation (slab.getPosition().toFloat()));
    // stepIndex already names the new step during a switch, so the columns start one width off and
    // slide home. With direction 1 the edited column begins where the right neighbour rests and
    // reaches the middle as the eased progress nears 1.
    paintTimeline (g, (1.0f - standardEase().apply (switchProgress())) * (float) switchDirection * columnWidth);

    // The side doubles as the hoverArea code of its arrow. The centres 22 and 518 mirror each
    // other about 270, the middle on which the title is centred too.
    for (int side : { 1, 2 })
    {
        const float cx = side == 1 ? 22.0f : 518.0f;
        g.setColour (hoverArea == side ? controlHover : controlOff);
        g.fillEllipse (cx - 12.0f, 83.0f, 24.0f, 24.0f);
        paintChevron (g, { cx - 7.0f, 88.0f, 14.0f, 14.0f }, paperColour, side == 1 ? 0 : 1);
    }
    paintControls (g);

    const auto text = title();
    const auto font = fonts::display (20.0f);
    // Leaves 15 px on either side of the text: a title 90.4 wide gives 91 + 30 = 121, so the pill
    // starts at 270 - 60.5 = 209.5.
    const float width = std::ceil (font.getStringWidthFloat (text)) + 30.0f;
    const float x = 270.0f - width / 2.0f;
    g.setColour (panelFill);
    g.fillRoundedRectangle (x, -12.0f, width, 24.0f, 12.0f);
    g.setColour (laneColour);
    g.drawRoundedRectangle (x + 1.0f, -11.0f, std::max (width - 2.0f, 0.0f), 22.0f, 11.0f, 2.0f);
    g.setFont (font);
    g.drawText (text, juce::Rectangle<float> (x, -11.0f, width, 24.0f), juce::Justification::centred);
}

// Paints the previous, edited and next step as columns, then the bars over them. slide shifts
// columns and bars alike and is 0 at rest.
void StepNoteEditor::paintTimeline (juce::Graphics& g, float slide)
{
    const juce::Rectangle<float> area (44.0f, 22.0f, 452.0f, 146.0f);
    g.setColour (timelineFill);
    g.fillRoundedRectangle (area, 8.0f);
    juce::Graphics::ScopedSaveState save (g);
    juce::Path clip;
    clip.addRoundedRectangle (area, 8.0f);
    // Sliding columns and bars reach past the area, so the rounded clip cuts them off. The saved
    // state lifts it again on return.
    g.reduceClipRegion (clip);

    const bool switching = switchProgress() < 1.0f;
    // The index is clamped before the lookup, and FREE, with 0 divisions, is drawn with 8 cells.
    // Index 1 gives n = 3, hence two lines, at one and two thirds of the column.
    const int n = snapDivisions[juce::jlimit (0, 4, snapIndex)] > 0 ? snapDivisions[juce::jlimit (0, 4, snapIndex)] : 8;
    const auto* hits = stepHits();
    // One column more on either side than the three at rest, because a slide of up to one width
    // brings an outer one into view. Those wholly outside 44 to 496 are skipped below.
    for (int c = -2; c <= 2; ++c)
    {
        const float x = 44.0f + (float) (c + 1) * columnWidth + slide;
        if (x >= 496.0f || x + columnWidth <= 44.0f)
            continue;
        const bool edited = c == 0;
        // Hover is left out while the columns move, as the one under the pointer is changing.
        const bool hovered = c == hoverColumn && ! switching;
        g.setColour (edited ? laneColour.withAlpha (0.07f) : juce::Colours::black.withAlpha (hovered ? 0.14f : 0.28f));
        g.fillRect (x, 22.0f, columnWidth, 146.0f);
        g.setColour (paperColour.withAlpha (edited ? 0.09f : 0.04f));
        for (int j = 1; j < n; ++j)
            g.fillRect (x + (float) j * columnWidth / (float) n - 0.5f, 26.0f, 1.0f, 138.0f);
        // A column that starts at the area's left edge gets no divider there.
        if (x > 45.0f)
        {
            g.setColour (paperColour.withAlpha (0.18f));
            g.fillRect (x - 0.75f, 22.0f, 1.5f, 146.0f);
        }
        // C++ keeps the sign in %, hence the second modulo: step 0 with c = -1 and 32 steps gives
        // -1, then 31. The pattern so joins end to start, and the label below shows 31 % 16 + 1 =
        // 16.
        const int s = ((stepIndex + c) % stepCount + stepCount) % stepCount;
        g.setFont (smallFont());
        g.setColour (edited ? laneColour : paperColour.withAlpha (hovered ? 0.75f : 0.4f));
        g.drawText (juce::String (s % 16 + 1), juce::Rectangle<float> (x + 7.0f, 27.0f, columnWidth - 14.0f, 13.0f),
                    juce::Justification::centredLeft);
        if (edited && (hits == nullptr || hits->empty()))
        {
            g.setFont (mediumFont());
            g.setColour (paperColour.withAlpha (0.35f));
            g.drawText ("NO HITS", juce::Rectangle<float> (x, 87.0f, columnWidth, 16.0f), juce::Justification::centred);
        }
    }
    // Bars wait until the columns are done, since a later column's fill would cover a bar that
    // runs across its divider.
    for (const auto& bar : visibleHits (slide))
        paintHitBar (g, bar);
}

// The bar carries the geometry and the indices, while velocity, chance and condition are read from
// the pattern. bar.step and bar.hit must therefore be valid for the lane as it is now.
// Neighbouring steps get a dimmed body and tag, and the later returns narrow the extras down to
// hovered and then selected hits.
void StepNoteEditor::paintHitBar (juce::Graphics& g, const Bar& bar)
{
    if (pattern == nullptr || laneIndex < 0 || laneIndex >= (int) pattern->lanes.size())
        return;
    const auto& h = pattern->lanes[(size_t) laneIndex].steps[(size_t) bar.step][(size_t) bar.hit];
    const float a = bar.relative == 0 ? 1.0f : 0.35f;
    const float w = bar.x1 - bar.x0, hgt = 158.0f - bar.top;
    const juce::Rectangle<float> body (bar.x0, bar.top, w, hgt);
    // Velocity moves the strength between half and full: 0.5 gives 0.75, and on a neighbouring
    // step 0.75 * 0.35 = 0.26.
    const float m = (0.5f + 0.5f * juce::jlimit (0.0f, 1.0f, h.v)) * a;
    // From 0.995 a chance rounds to 100 percent, so it is drawn as a certain hit.
    if (h.p < 0.995f)
    {
        g.setColour (laneColour.withAlpha (0.12f * a));
        g.fillRoundedRectangle (body, 4.0f);
        g.setColour (laneColour.withAlpha (m));
        g.drawRoundedRectangle (body.reduced (0.8f), 4.0f, 1.6f);
        // The solid part rises from the bottom in proportion to the chance: a bar 100 high at 0.25
        // is filled over its lowest 25. At least 2 px stay visible for a chance near zero.
        const float solid = std::max (hgt * h.p, 2.0f);
        g.fillRoundedRectangle (body.withTrimmedTop (hgt - solid), 4.0f);
    }
    else
    {
        g.setColour (laneColour.withAlpha (m));
        g.fillRoundedRectangle (body, 4.0f);
    }
    g.setColour (juce::Colours::white.withAlpha (0.5f * a));
    g.fillRect (bar.x0 + 2.0f, bar.top, std::max (w - 4.0f, 1.0f), 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.3f * a));
    g.fillRect (bar.x0, bar.top + 2.0f, 2.0f, std::max (hgt - 4.0f, 1.0f));
    if (bar.continues)
    {
        const float mid = bar.top + hgt / 2.0f;
        juce::Path arrow;
        arrow.startNewSubPath (bar.x1 - 9.0f, mid - 5.0f);
        arrow.lineTo (bar.x1 - 3.0f, mid);
        arrow.lineTo (bar.x1 - 9.0f, mid + 5.0f);
        g.setColour (inkColour.withAlpha (0.7f * a));
        g.strokePath (arrow, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    const auto tag = passConditionTag (h.cond);
    // Set even without a tag, because the velocity readout further down draws with this font too.
    g.setFont (smallFont());
    if (tag.isNotEmpty())
    {
        // The step number ends at y = 40, so the tag goes above the bar just when it clears that
        // row, which needs a top below 56. Otherwise it moves inside in dark ink, and a bar 30 px
        // wide or less goes without.
        if (bar.top - 16.0f > 40.0f)
        {
            g.setColour (laneColour.withAlpha (a));
            g.drawText (tag, juce::Rectangle<float> (bar.x0 + 1.0f, bar.top - 16.0f, 80.0f, 13.0f),
                        juce::Justification::centredLeft);
        }
        else if (w > 30.0f)
        {
            g.setColour (inkColour.withAlpha (0.8f * a));
            g.drawText (tag, juce::Rectangle<float> (bar.x0 + 7.0f, bar.top + 6.0f, w - 10.0f, 13.0f),
                        juce::Justification::centredLeft, true);
        }
    }
    if (bar.relative != 0)
        return;
    const bool selected = bar.hit == selectedHit, hovered = bar.hit == hoveredHit;
    if (! selected && ! hovered)
        return;
    // Handles show fully on the selected hit and at half strength on one that is merely hovered.
    // The handle under the pointer goes to full in both cases: part 1 is the left edge, 2 the
    // right and 3 the top.
    const float s = selected ? 1.0f : 0.5f;
    if (selected)
    {
        g.setColour (paperColour.withAlpha (0.95f));
        g.drawRoundedRectangle (bar.x0 - 2.0f, bar.top - 2.0f, w + 4.0f, hgt + 4.0f, 5.0f, 1.5f);
    }
    g.setColour (paperColour.withAlpha (hovered && hoveredPart == 3 ? 1.0f : s));
    g.fillRoundedRectangle (bar.x0 + w / 2.0f - 9.0f, bar.top - 3.5f, 18.0f, 5.0f, 2.5f);
    // On a narrower bar the two side grips would crowd each other, so just the top handle remains.
    if (w > 24.0f)
    {
        g.setColour (paperColour.withAlpha (hovered && hoveredPart == 1 ? 1.0f : 0.9f * s));
        g.fillRoundedRectangle (bar.x0 + 2.5f, bar.top + hgt / 2.0f - 8.0f, 3.0f, 16.0f, 1.5f);
        g.setColour (paperColour.withAlpha (hovered && hoveredPart == 2 ? 1.0f : 0.9f * s));
        g.fillRoundedRectangle (bar.x1 - 5.5f, bar.top + hgt / 2.0f - 8.0f, 3.0f, 16.0f, 1.5f);
    }
    // The readout and the delete badge belong to the selected hit and stay hidden throughout drag
    // mode 4.
    if (! selected || dragMode == 4)
        return;
    const auto badge = deleteBadgeBounds();
    const juce::Rectangle<float> readout (bar.x0 + w / 2.0f + 12.0f, bar.top - 12.0f, 30.0f, 12.0f);
    // The badge has priority: the number is dropped where both would overlap.
    if (! readout.intersects (badge))
    {
        g.setColour (paperColour.withAlpha (0.85f));
        g.drawText (juce::String (juce::roundToInt (h.v * 100.0f)), readout, juce::Justification::centredLeft);
    }
    g.setColour (hoverArea == 13 ? controlHover : badgeFill);
    g.fillEllipse (badge);
    g.setColour (paperColour.withAlpha (0.3f));
    g.drawEllipse (badge.reduced (0.5f), 1.0f);
    g.setColour (paperColour);
    g.drawLine (badge.getX() + 5.0f, badge.getY() + 5.0f, badge.getX() + 11.0f, badge.getY() + 11.0f, 1.6f);
    g.drawLine (badge.getX() + 11.0f, badge.getY() + 5.0f, badge.getX() + 5.0f, badge.getY() + 11.0f, 1.6f);
}

// Lays the controls out at fixed slab coordinates. The hoverArea codes are 3 to 8 for the hit
// counts, 9 for chance, 10 for the condition, 11 for snap and 12 for clear, and they must agree
// with whatever sets hoverArea.
void StepNoteEditor::paintControls (juce::Graphics& g)
{
    const auto* hits = stepHits();
    const int count = hits != nullptr ? (int) hits->size() : 0;
    const bool empty = count == 0;
    for (int i = 0; i < 6; ++i)
    {
        // The pitch is fractional, so each left edge is rounded to a whole pixel: 20, 51, 81, 112,
        // 143 and 173.
        const juce::Rectangle<float> b ((float) juce::roundToInt (20.0f + 30.666666f * (float) i), 184.0f, 27.0f, 34.0f);
        // A count without a button, such as 5, leaves all six unlit.
        const bool on = count == hitCounts[i];
        g.setColour (on ? laneColour : hoverArea == 3 + i ? controlHover : controlOff);
        g.fillRoundedRectangle (b, 5.0f);
        if (! on)
        {
            g.setColour (juce::Colours::white.withAlpha (0.06f));
            g.fillRect (b.getX() + 3.0f, 184.0f, 21.0f, 1.0f);
        }
        // Dots sit 1.6 diameters apart and shrink to fit about 17 px, up to a diameter of 5: 8
        // hits give 17 / 12.8 = 1.33, a single hit is capped at 5.
        const float e = std::min (17.0f / ((float) hitCounts[i] * 1.6f), 5.0f);
        const float rowWidth = (float) (hitCounts[i] - 1) * 1.6f * e;
        g.setColour (on ? inkColour : paperColour.withAlpha (0.8f));
        for (int d = 0; d < hitCounts[i]; ++d)
            g.fillEllipse (b.getX() + 13.5f - rowWidth / 2.0f + (float) d * 1.6f * e - e / 2.0f, 196.0f - e / 2.0f, e, e);
        g.setColour (on ? inkColour : paperColour.withAlpha (0.5f));
        g.setFont (smallFont());
        // The two bytes are the UTF-8 form of the multiplication sign, so they have to be read
        // through fromUTF8.
        g.drawText (juce::String::fromUTF8 ("\xc3\x97") + juce::String (hitCounts[i]),
                    juce::Rectangle<float> (b.getX(), 201.0f, 27.0f, 14.0f), juce::Justification::centred);
    }

    const float chance = currentChance();
    // The drag mode keeps the dial lit when the pointer leaves it in mid-drag.
    g.setColour (hoverArea == 9 || dragMode == 5 ? controlHover : controlOff);
    g.fillEllipse (223.0f, 186.0f, 30.0f, 30.0f);
    juce::Path arc;
    // Runs clockwise from 12 o'clock. The factor stops a full chance just short of closing on its
    // own start, and the lower bound leaves a sliver visible at zero.
    arc.addCentredArc (238.0f, 201.0f, 11.0f, 11.0f, 0.0f, 0.0f,
                       juce::MathConstants<float>::twoPi * std::max (chance * 0.9999f, 0.01f), true);
    g.setColour (laneColour.withAlpha (empty ? 0.3f : 1.0f));
    g.strokePath (arc, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    g.setColour (paperColour.withAlpha (empty ? 0.4f : 1.0f));
    g.setFont (mediumFont());
    g.drawText (juce::String (juce::roundToInt (chance * 100.0f)) + "%", juce::Rectangle<float> (260.0f, 187.0f, 60.0f, 14.0f),
                juce::Justification::centredLeft);
    g.setColour (paperColour.withAlpha (0.5f));
    g.setFont (smallFont());
    g.drawText ("CHANCE", juce::Rectangle<float> (260.0f, 202.0f, 70.0f, 13.0f), juce::Justification::centredLeft);

    const int cond = currentCondition();
    // A condition lights the pill just when the step has hits for it to apply to.
    const bool filled = ! empty && cond != 0;
    g.setColour (filled ? laneColour : hoverArea == 10 ? controlHover : controlOff);
    g.fillRoundedRectangle (334.0f, 189.0f, 102.0f, 24.0f, 12.0f);
    const auto whenText = filled ? inkColour : paperColour.withAlpha (empty ? 0.4f : 1.0f);
    paintCaret (g, { 416.0f, 196.0f, 10.0f, 10.0f }, whenText, false);
    g.setColour (whenText);
    // The box ends at x = 416, where the caret begins. A long name is squeezed to as little as 0.8
    // of its width to stay on one line.
    g.drawFittedText (passConditionName (cond), juce::Rectangle<int> (344, 189, 72, 24), juce::Justification::centred, 1, 0.8f);
    g.setColour (paperColour.withAlpha (0.5f));
    g.drawText ("WHEN", juce::Rectangle<float> (334.0f, 217.0f, 102.0f, 13.0f), juce::Justification::centred);

    if (hoverArea == 11)
    {
        g.setColour (controlOff);
        g.fillRoundedRectangle (448.0f, 188.0f, 76.0f, 22.0f, 6.0f);
    }
    const int row = juce::jlimit (0, 4, snapIndex);
    paintMagnetGlyph (g, { 454.0f, 192.0f, 14.0f, 14.0f }, paperColour, row != 4, laneColour);
    g.setFont (mediumFont());
    // The caret follows the measured label, so it keeps the same gap after "1/32T" as after
    // "1/64".
    const float labelWidth = g.getCurrentFont().getStringWidthFloat (snapLabels[row]);
    g.setColour (paperColour);
    g.drawText (snapLabels[row], juce::Rectangle<float> (473.0f, 188.0f, labelWidth + 2.0f, 22.0f),
                juce::Justification::centredLeft);
    paintCaret (g, { 476.0f + labelWidth, 194.0f, 10.0f, 10.0f }, paperColour, false);

    g.setFont (smallFont());
    // With no hits the dimmed state wins over hover.
    g.setColour (clearText.withAlpha (empty ? 0.3f : hoverArea == 12 ? 1.0f : 0.85f));
    g.drawText ("CLEAR", juce::Rectangle<float> (468.0f, 214.0f, 56.0f, 18.0f), juce::Justification::centredRight);
}
} // namespace dusker
