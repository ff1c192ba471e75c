/*
 * Paints the building blocks of the settings pages: cards, rows, buttons, toggles, choice
 * previews, key caps and small glyphs. These are free functions that keep no state, so the caller
 * passes the area and the hover, selected or enabled flags on each call. Layers are painted back
 * to front, shadow or fill first and outline or text last, so the order of calls inside a function
 * matters. Many of the glyphs are laid out on a small design grid and scaled to the area they get.
 */
#include "ui/settings/SettingsDrawing.h"
#include "ui/settings/SettingsTexts.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker::settings
{
using namespace colours;

namespace
{
// The largest centred square, so glyphs keep their proportions: 40 x 20 gives 20 x 20, moved in by
// 10.
juce::Rectangle<float> squareIn (juce::Rectangle<float> r)
{
    const float side = juce::jmin (r.getWidth(), r.getHeight());
    return juce::Rectangle<float> (side, side).withCentre (r.getCentre());
}

// Divides each channel by 1 + amount and keeps alpha: 0.58 darkened by 0.45 becomes 0.4.
juce::Colour darkened (juce::Colour c, float amount)
{
    return juce::Colour::fromFloatRGBA (c.getFloatRed() / (1.0f + amount), c.getFloatGreen() / (1.0f + amount),
                                        c.getFloatBlue() / (1.0f + amount), c.getFloatAlpha());
}

// Shrinks each channel's distance to full instead of scaling the channel, so nothing passes 1:
// 0.46 brightened by 0.08 becomes 1 - 0.54 / 1.08 = 0.5. Alpha is kept.
juce::Colour brightened (juce::Colour c, float amount)
{
    const auto up = [amount] (float v) { return 1.0f - (1.0f - v) / (1.0f + amount); };
    return juce::Colour::fromFloatRGBA (up (c.getFloatRed()), up (c.getFloatGreen()), up (c.getFloatBlue()), c.getFloatAlpha());
}
} // namespace

void paintSettingsCard (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto r = area.toFloat();
    g.setColour (ink.withAlpha (0.05f));
    g.fillRoundedRectangle (r, 10.0f);
    g.setColour (ink.withAlpha (0.16f));
    drawInsetOutline (g, r, 10.0f, 1.0f);
    paintWellEdges (g, r, 10.0f);
}

void paintSettingsRow (juce::Graphics& g, juce::Rectangle<int> row, const juce::String& title, const juce::String& subtitle,
                       int reserved, bool lightText)
{
    const auto colour = lightText ? light : ink;
    // The text starts 42 px in and stops 12 px short of the space reserved at the right: a 300 px
    // row with 60 reserved leaves 186. A row too narrow for that gives 0, not a negative width.
    const int d = juce::jmax (0, (row.getWidth() > 42 ? row.getWidth() - 42 : 0) - reserved - 12);
    g.setColour (colour);
    g.setFont (fonts::untracked (17.0f, 600));
    // A title alone is centred in the full height; with a subtitle it takes the top 23 px and the
    // subtitle gets the rest.
    if (subtitle.isEmpty())
    {
        g.drawText (title, row.getX() + 42, row.getY(), d, row.getHeight(), juce::Justification::centredLeft, true);
        return;
    }
    g.drawText (title, row.getX() + 42, row.getY(), d, 23, juce::Justification::centredLeft, true);
    g.setColour (colour.withMultipliedAlpha (0.55f));
    g.setFont (fonts::untracked (13.0f, 600));
    g.drawText (subtitle, row.getX() + 42, row.getY() + 23, d, juce::jmax (0, row.getHeight() - 23), juce::Justification::centredLeft, true);
}

void paintSettingsButton (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& label, bool hovered, bool enabled, int style)
{
    const auto r = area.toFloat();
    g.setFont (fonts::untracked (17.0f, 700));
    // The quiet style is flat and returns early; any other style gets the raised look below, gold
    // for goldButton and red otherwise.
    if (style == quiet)
    {
        // Hover counts only while enabled, so a disabled button does not react to the mouse.
        g.setColour (ink.withAlpha (hovered && enabled ? 0.1f : 0.055f));
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (ink.withAlpha (enabled ? 1.0f : 0.4f));
        g.drawText (label, area, juce::Justification::centred, true);
        return;
    }
    const auto accent = style == goldButton ? gold : red;
    const float alpha = enabled ? 1.0f : 0.4f;
    g.setColour (darkened (accent, 0.45f).withMultipliedAlpha (alpha));
    // The darker copy sits 2 px lower and shows under the face as its edge, so it must be painted
    // first.
    g.fillRoundedRectangle (r.translated (0.0f, 2.0f), 3.0f);
    g.setColour ((hovered && enabled ? brightened (accent, 0.08f) : accent).withMultipliedAlpha (alpha));
    g.fillRoundedRectangle (r, 3.0f);
    // A disabled label fades less than its face, 0.6 against 0.4, and stays legible.
    g.setColour ((style == goldButton ? ink : light).withMultipliedAlpha (enabled ? 1.0f : 0.6f));
    g.drawText (label, area, juce::Justification::centred, true);
}

void paintToggle (juce::Graphics& g, juce::Rectangle<int> row, bool on)
{
    // Flush with the row's right edge and centred in its height: in a 40 px row it starts 8 px
    // down.
    const juce::Rectangle<float> pill ((float) row.getRight() - 44.0f, (float) row.getY() + (float) (row.getHeight() - 24) / 2.0f, 44.0f, 24.0f);
    g.setColour (on ? red : ink.withAlpha (0.2f));
    g.fillRoundedRectangle (pill, 12.0f);
    g.setColour (light);
    // The 18 px knob spans 3 to 21 when off and 23 to 41 when on, which leaves 3 px at either end
    // of the 44 px pill.
    g.fillEllipse (pill.getX() + (on ? 23.0f : 3.0f), pill.getY() + 3.0f, 18.0f, 18.0f);
}

void paintChoiceCard (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& label, bool selected, bool hovered)
{
    paintSettingsCard (g, area);
    const auto r = area.toFloat();
    if (hovered || selected)
    {
        // Selection outranks hover in the tint, the outline colour and the outline width.
        g.setColour (red.withAlpha (selected ? 0.09f : 0.04f));
        g.fillRoundedRectangle (r, 8.0f);
        g.setColour (selected ? red : ink.withAlpha (0.25f));
        g.drawRoundedRectangle (r.reduced (0.7f), 9.0f, selected ? 1.5f : 1.0f);
    }
    // A 26 px strip with 4 px free below and at both sides. The preview functions draw in the
    // space above it.
    const juce::Rectangle<int> labelArea (area.getX() + 4, area.getBottom() - 30, juce::jmax (0, area.getWidth() - 8), 26);
    g.setFont (fonts::untracked (17.0f, 700));
    if (selected)
    {
        g.setColour (red);
        g.fillRoundedRectangle (labelArea.toFloat(), 3.0f);
        g.setColour (light);
    }
    else
        g.setColour (ink.withAlpha (0.85f));
    g.drawText (label, labelArea, juce::Justification::centred, true);
}

void paintSizePreview (juce::Graphics& g, juce::Rectangle<int> card, int index, bool selected)
{
    const auto colour = selected ? red : ink.withAlpha (0.6f);
    // Each step of the index widens the window by 8 px at a fixed ratio: index 0 is 30 x 18, index
    // 2 is 46 x 27.6.
    const float gw = 30.0f + 8.0f * (float) index, gh = 0.6f * gw;
    // The centre stays 32 px below the card's top, so windows of different sizes line up across
    // cards.
    const auto win = juce::Rectangle<float> (gw, gh).withCentre ({ (float) card.getCentreX(), (float) card.getY() + 32.0f });
    g.setColour (light);
    g.fillRoundedRectangle (win, 3.0f);
    {
        // The bars are plain rectangles and would stick out of the rounded corners without this
        // clip. The scope ends before the outline, which has to be drawn unclipped.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (win, 3.0f);
        g.reduceClipRegion (clip);
        g.setColour (colour);
        g.fillRect (win.withHeight (juce::jmax (3.0f, 0.2f * gh)));
        g.setColour (colour.withMultipliedAlpha (0.35f));
        const float thick = juce::jmax (1.5f, 0.09f * gh);
        // Tops and lengths of three text lines as fractions of the window. They start at 0.12, so
        // a length of 0.76 ends at 0.88 with equal margins.
        const float at[3] = { 0.36f, 0.54f, 0.72f }, len[3] = { 0.76f, 0.52f, 0.76f };
        for (int i = 0; i < 3; ++i)
            g.fillRect (win.getX() + 0.12f * gw, win.getY() + at[i] * gh, len[i] * gw, thick);
    }
    g.setColour (colour);
    g.drawRoundedRectangle (win.reduced (0.75f), 3.0f, 1.5f);
}

void paintPadLayoutPreview (juce::Graphics& g, juce::Rectangle<int> card, int index, bool selected)
{
    const auto colour = selected ? red : ink.withAlpha (0.65f);
    const float t = (float) card.getY() + 13.0f, c = (float) card.getCentreX();
    // Index 0 shows an icon, 1 a piano keyboard, and any other value the 4 x 4 pad grid.
    if (index == 0)
    {
        paintIcon (g, 40, { c - 22.0f, t, 44.0f, 44.0f }, colour);
        return;
    }
    if (index == 1)
    {
        const juce::Rectangle<float> keysBox (c - 29.0f, t + 6.0f, 58.0f, 33.0f);
        g.setColour (light);
        g.fillRoundedRectangle (keysBox, 2.0f);
        g.setColour (colour);
        g.drawRoundedRectangle (keysBox.reduced (0.7f), 2.0f, 1.5f);
        // Seven white keys over 58 px, about 8.29 px each, need the six dividers drawn next.
        const float step = 58.0f / 7.0f;
        for (int i = 1; i <= 6; ++i)
            g.fillRect (keysBox.getX() + step * (float) i - 0.5f, keysBox.getY(), 1.0f, keysBox.getHeight());
        // Black keys sit centred on the dividers. Divider 3 is left out because E and F have none
        // between them, which makes this one octave from C.
        for (int i : { 1, 2, 4, 5, 6 })
            g.fillRect (keysBox.getX() + step * (float) i - 4.971429f / 2.0f, keysBox.getY(), 4.971429f, 19.14f);
        return;
    }
    const juce::Colour rows[4] = { red, green, gold, olive };
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            // Pads of 9 px at a 12 px pitch span 45 px, from c - 23 to c + 22.
            const juce::Rectangle<float> pad (c - 23.0f + 12.0f * (float) col, t + 12.0f * (float) row, 9.0f, 9.0f);
            g.setColour (ink.withAlpha (0.22f));
            g.fillRoundedRectangle (pad.translated (0.0f, 1.5f), 2.0f);
            // Unselected rows differ only in ink strength, from 0.35 at the top to 0.71 at the
            // bottom.
            g.setColour (selected ? rows[row] : ink.withAlpha (0.35f + 0.12f * (float) row));
            g.fillRoundedRectangle (pad, 2.0f);
        }
}

// Returns one slot per token, in the same order, packed against the right edge of the area. No
// tokens give an empty list.
juce::Array<juce::Rectangle<int>> keyCapSlots (juce::Rectangle<int> area, const juce::StringArray& tokens)
{
    const auto font = fonts::untracked (15.0f, 700);
    juce::Array<int> widths;
    int total = 0;
    for (const auto& t : tokens)
    {
        // Plain tokens get a fixed 18 px; a cap grows with its text but is at least 30 px wide, so
        // single letters look alike.
        const int w = isPlainKeyToken (t) ? 18 : juce::jmax (30, fonts::textWidth (font, t) + 16);
        widths.add (w);
        total += w + 4;
    }
    juce::Array<juce::Rectangle<int>> slots;
    // The total counts a 4 px gap after each token, the last included, and the + 4 takes that one
    // back. Widths 30, 18 and 30 total 90, so with the right edge at 400 the first starts at 314
    // and the last ends at 400.
    int x = area.getRight() - total + 4;
    const int y = area.getY() + area.getHeight() / 2 - 14;
    for (int w : widths)
    {
        slots.add ({ x, y, w, 28 });
        x += w + 4;
    }
    return slots;
}

void paintKeyCaps (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& keyText, bool lightConnectors)
{
    const auto tokens = keyCapTokens (keyText);
    // Slots and tokens share an index in the loop below. The font set next must stay the one
    // keyCapSlots measures with, or labels will no longer fit their caps.
    const auto slots = keyCapSlots (area, tokens);
    g.setFont (fonts::untracked (15.0f, 700));
    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto cap = slots[i].toFloat();
        // Plain tokens are drawn as bare text without a cap, lighter when the caller has a dark
        // background.
        if (isPlainKeyToken (tokens[i]))
        {
            g.setColour (lightConnectors ? light.withAlpha (0.65f) : ink.withAlpha (0.9f));
            g.drawText (tokens[i], slots[i], juce::Justification::centred, false);
            continue;
        }
        g.setColour (ink.withAlpha (0.3f));
        g.fillRoundedRectangle (cap.translated (0.0f, 2.0f), 3.0f);
        g.setColour (light);
        g.fillRoundedRectangle (cap, 3.0f);
        g.setColour (ink.withAlpha (0.2f));
        g.drawRoundedRectangle (cap.withHeight (27.0f).reduced (0.5f), 3.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.drawLine (cap.getX() + 4.0f, cap.getY() + 1.0f, cap.getRight() - 4.0f, cap.getY() + 1.0f, 1.0f);
        g.setColour (ink.withAlpha (0.9f));
        g.drawText (tokens[i], slots[i], juce::Justification::centred, false);
    }
}

void paintStatusDot (juce::Graphics& g, juce::Point<float> centre, juce::Colour colour)
{
    g.setColour (colour.withMultipliedAlpha (0.22f));
    // A faint 12 px halo, painted first so that the solid 8 px dot covers its middle.
    g.fillEllipse (juce::Rectangle<float> (12.0f, 12.0f).withCentre (centre));
    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (centre));
}

void paintAvatar (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name)
{
    const auto sq = squareIn (area);
    const float r = sq.getWidth() / 2.0f;
    // Trimmed first, so a name of spaces alone counts as empty and gets the person glyph.
    const auto trimmed = name.trim();
    g.setColour (juce::Colour (0xff15100a));
    g.fillEllipse (sq);
    g.setColour (light.withAlpha (0.09f));
    // Rings at 86% and 72% of the disc's width. The inner circle covers 58%, so both stay visible
    // around it.
    for (float d : { 0.86f, 0.72f })
        g.drawEllipse (juce::Rectangle<float> (sq.getWidth() * d, sq.getWidth() * d).withCentre (sq.getCentre()), 1.0f);
    const auto inner = juce::Rectangle<float> (1.16f * r, 1.16f * r).withCentre (sq.getCentre());
    g.setColour (trimmed.isNotEmpty() ? light : light.withAlpha (0.16f));
    g.fillEllipse (inner);
    if (trimmed.isEmpty())
    {
        paintPersonGlyph (g, inner.withSizeKeepingCentre (inner.getWidth() * 0.52f, inner.getHeight() * 0.52f), light.withAlpha (0.7f));
        return;
    }
    g.setColour (ink);
    g.setFont (fonts::display (0.86f * r));
    // Just the first character, in upper case, moved down by a twentieth of the radius.
    g.drawText (trimmed.substring (0, 1).toUpperCase(), inner.translated (0.0f, 0.05f * r), juce::Justification::centred, false);
}

void paintSlidersGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto sq = squareIn (area);
    // One unit is a sixteenth of the side; the three lines sit at 3, 8 and 13 units.
    const float u = sq.getWidth() / 16.0f;
    g.setColour (colour);
    for (int i = 0; i < 3; ++i)
    {
        const float y = sq.getY() + (5.0f * (float) i + 3.0f) * u;
        const float knob = sq.getX() + (i == 1 ? 10.0f : 5.0f) * u;
        // Each line is drawn in two parts that stop at the ring, which keeps the knob hollow. The
        // knob's radius and the strokes are fixed in pixels and do not scale with u.
        g.drawLine (sq.getX(), y, knob - 3.0f, y, 1.8f);
        g.drawLine (knob + 3.0f, y, sq.getRight(), y, 1.8f);
        g.drawEllipse (knob - 3.0f, y - 3.0f, 6.0f, 6.0f, 1.8f);
    }
}

void paintBookGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto sq = squareIn (area);
    const float u = sq.getWidth() / 16.0f, x = sq.getX(), y = sq.getY();
    juce::Path p;
    // Draws one page and its mirror image: from the middle at 8 units, side reaches out to 1 on
    // the left and 15 on the right.
    for (float side : { -1.0f, 1.0f })
    {
        const float mid = x + 8.0f * u, outer = mid + side * 7.0f * u;
        p.startNewSubPath (mid, y + 4.0f * u);
        p.quadraticTo (mid + side * 3.5f * u, y + 2.0f * u, outer, y + 3.0f * u);
        p.lineTo (outer, y + 13.0f * u);
        p.quadraticTo (mid + side * 3.5f * u, y + 12.0f * u, mid, y + 14.0f * u);
    }
    // The spine, where both pages meet.
    p.startNewSubPath (x + 8.0f * u, y + 4.0f * u);
    p.lineTo (x + 8.0f * u, y + 14.0f * u);
    g.setColour (colour);
    g.strokePath (p, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void paintScreenGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto sq = squareIn (area);
    const float u = sq.getWidth() / 16.0f;
    g.setColour (colour);
    // The outline scales with the glyph but never drops below 1.8 px, a floor that takes over when
    // the side is under 14.4 px.
    g.drawRoundedRectangle (sq.getX() + 1.5f * u, sq.getY() + 2.5f * u, 13.0f * u, 9.0f * u, 1.5f * u, juce::jmax (1.8f, 2.0f * u));
    g.fillRect (sq.getX() + 5.0f * u, sq.getY() + 13.0f * u, 6.0f * u, 2.0f * u);
}

void paintMetronomeGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float strokeFactor,
                          float pendulumAngle)
{
    // Drawn in a 24 x 28 box, scaled to fit and centred.
    const float k = juce::jmin (area.getHeight() / 28.0f, area.getWidth() / 24.0f);
    // Moves the box's centre, 12, 14, onto the centre of the area after scaling.
    const auto place = juce::AffineTransform::scale (k).translated (area.getCentreX() - 12.0f * k, area.getCentreY() - 14.0f * k);
    juce::Path body;
    body.startNewSubPath (8.5f, 6.0f);
    body.lineTo (4.5f, 24.0f);
    body.lineTo (19.5f, 24.0f);
    body.lineTo (15.5f, 6.0f);
    g.setColour (colour);
    // JUCE transforms the points before it strokes them, so the line stays 1.7 px times
    // strokeFactor at any size; strokeFactor is the way to thicken it for a large glyph.
    g.strokePath (body, juce::PathStrokeType (1.7f * strokeFactor, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  place);
    juce::Path pivot;
    pivot.addEllipse (12.0f - 1.35f, 21.0f - 1.35f, 2.7f, 2.7f);
    g.fillPath (pivot, place);
    // Turns around the pivot at 12, 21 in box coordinates first and places the result after. In
    // the reverse order the pivot would be read as a point on the target. The angle is in radians,
    // and 0 leaves the rod upright.
    const auto swing = juce::AffineTransform::rotation (pendulumAngle, 12.0f, 21.0f).followedBy (place);
    juce::Path rod;
    rod.startNewSubPath (12.0f, 21.0f);
    rod.lineTo (12.0f, 3.0f);
    g.strokePath (rod, juce::PathStrokeType (1.7f * strokeFactor, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  swing);
    juce::Path weight;
    weight.addRoundedRectangle (10.0f, 8.0f, 4.0f, 4.5f, 0.65f);
    // Uses the rod's transform, so the weight stays on the rod at any angle.
    g.fillPath (weight, swing);
}

void paintRecordGlyph (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto sq = squareIn (area);
    // Sizes below are in units of a disc 200 wide, so its radius is 100.
    const float k = sq.getWidth() / 200.0f;
    const auto centre = sq.getCentre();
    g.setColour (juce::Colour (0xff77705b));
    g.fillEllipse (sq);
    const juce::Colour tints[4] = { red, green, gold, olive };
    // From the largest down, as each disc covers the middle of the one before and leaves a ring:
    // the radii are 100, 81.5, 63 and 44.5 units.
    for (int i = 4; i >= 1; --i)
    {
        const float outer = (26.0f + 18.5f * (float) i) * k;
        g.setColour (juce::Colour (0xff191714).interpolatedWith (tints[i - 1], 0.38f));
        g.fillEllipse (juce::Rectangle<float> (outer * 2.0f, outer * 2.0f).withCentre (centre));
    }
    g.setColour (light);
    // A radius of 26 units leaves the innermost ring the same 18.5 unit width as the others.
    g.fillEllipse (juce::Rectangle<float> (52.0f * k, 52.0f * k).withCentre (centre));
    juce::Path play;
    const float s = 12.0f * k;
    // The tip reaches s to the right and the back edge only 0.6 s to the left, so that the
    // triangle looks centred.
    play.addTriangle (centre.x - s * 0.6f, centre.y - s, centre.x - s * 0.6f, centre.y + s, centre.x + s, centre.y);
    g.setColour (ink);
    g.fillPath (play);
}

void paintKeyboardGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    // A fixed size in pixels: the area gives only the centre, and a larger one does not enlarge
    // the glyph.
    const auto box = juce::Rectangle<float> (19.0f, 11.86f).withCentre (area.getCentre());
    g.setColour (colour);
    g.drawRoundedRectangle (box, 2.5f, 1.8f);
    const float kw = 2.2f, kh = 1.6f;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
            g.fillRect (box.getX() + 3.0f + 3.6f * (float) i, box.getY() + 2.6f + 2.6f * (float) row, kw, kh);
    // The space bar, 8 px wide with 5.5 px free at both sides.
    g.fillRect (box.getX() + 5.5f, box.getY() + 8.0f, 8.0f, kh);
}
} // namespace dusker::settings
