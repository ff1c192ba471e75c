/*
 * Draws the small pieces that the take panels share, keeping no state: whatever a piece shows
 * arrives in its arguments. A sidebar row is painted from a ListRow in layers, with the selection
 * bar first, then the icon, the count, the label and a badge placed by the label's measured width.
 * The well and the options button fit whatever rectangle they are given, while the search well has
 * fixed coordinates, so its caller's origin must match them.
 */
#include "ui/takes/TakeDiscPaint.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
using namespace palette;
namespace
{
void paintRowIcon (juce::Graphics& g, int icon, juce::Rectangle<float> square, juce::Colour colour)
{
    // The crate box is laid out on a 16-unit grid scaled to the square, so a 15-pixel square gives
    // u = 0.9375. Its outline never gets thinner than 1.8 pixels. Numbers without a case draw
    // nothing.
    const float u = square.getWidth() / 16.0f;
    const auto at = [&] (float x, float y, float w, float h) {
        return juce::Rectangle<float> (square.getX() + x * u, square.getY() + y * u, w * u, h * u);
    };
    switch (icon)
    {
        case 3: paintPersonGlyph (g, square, colour); break;
        case 5: paintFolderGlyph (g, square, colour); break;
        case 6:
            g.setColour (colour);
            g.drawRoundedRectangle (at (1.5f, 3.5f, 13.0f, 11.0f), 1.5f * u, juce::jmax (2.0f * u, 1.8f));
            g.fillRoundedRectangle (at (5.5f, 7.0f, 5.0f, 2.0f), u);
            break;
        case 7: paintPlusGlyph (g, square.reduced (1.5f), colour); break;
        case 9: paintDownloadGlyph (g, square, colour); break;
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
    // Selection outranks hover and hover outranks dim, so a dim row comes up to full ink under the
    // pointer.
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
    // The label leaves 40 pixels on the right for the count, or only 10 without one: a 170-pixel
    // row gives it 86 or 116.
    const int textWidth = r.getWidth() - indent - 40 + (row.count < 0 ? 30 : 0);
    g.drawText (row.text, r.getX() + indent, r.getY(), textWidth, r.getHeight(), juce::Justification::centredLeft, true);

    if (row.badge != 0)
    {
        // The dot follows the text by 8 pixels, but a long label is counted as at most the row's
        // width less 91. In a 170-pixel row the dot so starts no further than 131, just past the
        // end of a counted row's label box at 130.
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
    juce::Graphics::ScopedSaveState save (g);
    // Clipping to the shape bends the straight shade and light strips to the rounded corners. With
    // a corner of half the width, the well is a circle.
    g.reduceClipRegion (shape);
    g.setColour (ink.withAlpha (0.12f * strength));
    g.fillRect (r.withHeight (1.5f));
    // The clamp keeps the alpha within range for a strength above 2.
    g.setColour (juce::Colours::white.withAlpha (juce::jmin (1.0f, 0.5f * strength)));
    g.fillRect (r.withTop (r.getBottom() - 1.0f));
}

void paintMoreButton (juce::Graphics& g, juce::Rectangle<float> r, bool lit)
{
    // The shadow goes first, 2 pixels lower, so the button covers all but its lower edge.
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.fillRoundedRectangle (r.translated (0.0f, 2.0f), 6.0f);
    g.setColour (lit ? lightPaper : lightPaper.withAlpha (0.88f));
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (lit ? ink : ink.withAlpha (0.78f));
    for (int i = -1; i <= 1; ++i)
        g.fillEllipse (juce::Rectangle<float> (3.4f, 3.4f).withCentre ({ r.getCentreX() + 5.5f * (float) i, r.getCentreY() }));
}

void paintSearchWell (juce::Graphics& g, bool focused, bool hasText, bool clearHovered)
{
    const juce::Rectangle<float> well (21.0f, 19.0f, 176.0f, 30.0f);
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    g.fillRoundedRectangle (well, 6.0f);
    g.setColour (focused ? ink : ink.withAlpha (0.1f));
    // The outline is inset by half its 1.5-pixel stroke to stay inside the well. Without focus
    // only a top line is drawn, shortened by the 6-pixel corner at both ends.
    if (focused)
        g.drawRoundedRectangle (well.reduced (0.75f), 6.0f, 1.5f);
    else
        g.fillRect (27.0f, 19.0f, 164.0f, 1.0f);
    paintSearchGlyph (g, { 29.0f, 27.0f, 14.0f, 14.0f }, ink.withAlpha (0.62f));
    if (hasText)
        paintCrossGlyph (g, { 177.0f, 29.0f, 10.0f, 10.0f }, ink.withAlpha (clearHovered ? 1.0f : 0.55f));
}
} // namespace dusker
