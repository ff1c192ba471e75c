/*
 * Draws the circled download arrow and maps a key's colour and icon number to what
 * paintPressButton takes. Callers pass only a colour and a number; keyStyle and keyIcon turn them
 * into a look and a painter.
 */
#include "ui/browsers/LibraryKey.h"

#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
void paintCircledDownloadGlyph (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour)
{
    // The glyph is laid out on a 16-unit grid in the largest centred square. In a 32 by 20 px area
    // the side is 20 and a unit is 1.25 px. Strokes are 2 units wide but not under 1.8 px, so at
    // 12 px the minimum replaces 1.5.
    const float side = juce::jmin (r.getWidth(), r.getHeight());
    const auto sq = juce::Rectangle<float> (side, side).withCentre (r.getCentre());
    const float u = side / 16.0f;
    const float width = juce::jmax (2.0f * u, 1.8f);
    const auto at = [&] (float x, float y) { return juce::Point<float> (sq.getX() + x * u, sq.getY() + y * u); };
    g.setColour (colour);
    juce::Path circle;
    circle.addEllipse (sq.getX() + 1.2f * u, sq.getY() + 1.2f * u, 13.6f * u, 13.6f * u);
    g.strokePath (circle, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    juce::Path arrow;
    arrow.startNewSubPath (at (8.0f, 4.4f));
    arrow.lineTo (at (8.0f, 11.2f));
    arrow.startNewSubPath (at (5.2f, 8.6f));
    arrow.lineTo (at (8.0f, 11.4f));
    arrow.lineTo (at (10.8f, 8.6f));
    g.strokePath (arrow, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

namespace librail
{
namespace
{
// Reset needs a wrapper because its painter takes a fourth argument. An unknown number gives an
// empty painter, hence a key without an icon.
IconPainter keyIcon (int icon)
{
    switch (icon)
    {
        case resetIcon:
            return [] (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c) { paintResetGlyph (g, r, c, false); };
        case downloadIcon: return paintDownloadGlyph;
        case plusIcon: return paintPlusGlyph;
        case folderIcon: return paintFolderGlyph;
        case binIcon: return paintBinGlyph;
        case circledDownloadIcon: return paintCircledDownloadGlyph;
        default: return {};
    }
}
} // namespace

int keyStyle (juce::Colour colour)
{
    // The match is on the exact ARGB value, so one of these colours with another alpha or a
    // slightly different shade falls through to style 4.
    switch (colour.getARGB())
    {
        case 0xffe04a30: return 1;
        case 0xff191309: return 0;
        case 0xffd2a951: return 2;
        default: return 4;
    }
}

void paintKey (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& label, juce::Colour colour, bool hovered,
               int icon, bool enabled)
{
    paintPressButton (g, r, keyStyle (colour), label, hovered ? 1.0f : 0.0f, keyIcon (icon), enabled);
}
} // namespace librail
} // namespace dusker
