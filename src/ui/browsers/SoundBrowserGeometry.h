#pragma once
// Small stateless routines the sound browser's layout and painting share: the diagonal split of
// a shape, the rows of sound chips, the areas to repaint for one sound and wrapped text blocks.
#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace dusker::soundbrowser
{
using Polygon = std::vector<juce::Point<float>>;

// One pass of the Sutherland-Hodgman clip against the line y = x + c; a point on the line
// belongs to the side below == false.
Polygon clipPolygonToDiagonal (const Polygon& polygon, float c, bool below);
// The polygon as a closed path; an empty path for fewer than three points.
juce::Path polygonPath (const Polygon& polygon);

// The chip cells of one page and, per cell, whether its chip names the sound's kit.
struct ChipCells
{
    std::vector<int> sounds;
    std::vector<juce::Rectangle<int>> bounds;
    std::vector<int> showsKit;
};

// Seven chips to a row from x 222, each row 38 high; y runs on below the chips.
void placeSoundChips (ChipCells& cells, const std::vector<int>& soundIndices, int showsKit, int width, int& y);

// The visible areas of every cell showing the sound with this key; soundKeys is the sound list's
// keys, contentTop and scroll place the page on screen.
std::vector<juce::Rectangle<int>> soundChipAreas (const ChipCells& cells, const juce::StringArray& soundKeys,
                                                  const juce::String& key, int contentTop, int scroll);

// Wraps the text by word at the width, top left; the height it takes (0 for no text).
float layoutTextBlock (const juce::String& text, const juce::Font& font, juce::Colour colour, float width,
                       juce::TextLayout& layout);
} // namespace dusker::soundbrowser
