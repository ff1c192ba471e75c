/*
 * Cuts shapes along a diagonal, places rows of sound chips and measures wrapped text, working from
 * the arguments alone. placeSoundChips fills the parallel lists of ChipCells, and soundChipAreas
 * later walks them to find where one sound shows on screen. The clip's result can go straight to
 * polygonPath, which turns a shape cut away to nothing into an empty path.
 */
#include "ui/browsers/SoundBrowserGeometry.h"

namespace dusker::soundbrowser
{
Polygon clipPolygonToDiagonal (const Polygon& polygon, float c, bool below)
{
    Polygon out;
    if (polygon.empty())
        return out;
    const auto d = [c] (juce::Point<float> p) { return p.y - (p.x + c); };
    const auto inside = [&] (juce::Point<float> p) { return below ? d (p) < 0.0f : d (p) >= 0.0f; };
    // Starting from the last point makes the closing edge the first one to be clipped.
    auto prev = polygon.back();
    for (const auto cur : polygon)
    {
        if (inside (prev) != inside (cur))
        {
            const float denominator = (cur.y - prev.y) - (cur.x - prev.x);
            // How far along the edge the line is crossed. With c 0, from (0, 2) to (4, 0), it is
            // -2 / -6, a third, giving (1.33, 1.33). An edge almost parallel to the line would
            // divide by nearly 0, so its start point is used.
            const float t = std::abs (denominator) < 1.0e-6f ? 0.0f : (prev.x + c - prev.y) / denominator;
            out.push_back (prev + (cur - prev) * t);
        }
        if (inside (cur))
            out.push_back (cur);
        prev = cur;
    }
    return out;
}

juce::Path polygonPath (const Polygon& polygon)
{
    juce::Path p;
    if (polygon.size() < 3)
        return p;
    p.startNewSubPath (polygon.front());
    for (size_t i = 1; i < polygon.size(); ++i)
        p.lineTo (polygon[i]);
    p.closeSubPath();
    return p;
}

void placeSoundChips (ChipCells& cells, const std::vector<int>& soundIndices, int showsKit, int width, int& y)
{
    if (soundIndices.empty())
        return;
    for (size_t i = 0; i < soundIndices.size(); ++i)
    {
        const int column = (int) (i % 7);
        // The eighth chip opens a new row, and the step after the loop closes the last one: eight
        // chips move y by 76.
        if (column == 0 && i > 0)
            y += 38;
        cells.sounds.push_back (soundIndices[i]);
        cells.bounds.push_back ({ 222 + column * (width + 4), y, width, 34 });
        cells.showsKit.push_back (showsKit);
    }
    y += 38;
}

std::vector<juce::Rectangle<int>> soundChipAreas (const ChipCells& cells, const juce::StringArray& soundKeys,
                                                  const juce::String& key, int contentTop, int scroll)
{
    std::vector<juce::Rectangle<int>> areas;
    if (key.isEmpty())
        return areas;
    for (size_t i = 0; i < cells.sounds.size() && i < cells.bounds.size(); ++i)
        if (juce::isPositiveAndBelow (cells.sounds[i], soundKeys.size()) && soundKeys[cells.sounds[i]] == key)
            areas.push_back (cells.bounds[i].expanded (2).translated (0, contentTop - scroll));
    return areas;
}

float layoutTextBlock (const juce::String& text, const juce::Font& font, juce::Colour colour, float width,
                       juce::TextLayout& layout)
{
    // Without text the caller's layout is left untouched, so it may still hold an earlier text.
    if (text.isEmpty())
        return 0.0f;
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::topLeft);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.append (text, font, colour);
    layout.createLayout (attributed, width);
    return layout.getHeight();
}
} // namespace dusker::soundbrowser
