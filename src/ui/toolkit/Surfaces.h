#pragma once
// The shared surface painters: slab cards, row pills, tiles, press buttons, icon keys, wells,
// band panels and the mini waveform. Stateless; called inside paint().
#include "ui/toolkit/Glyphs.h"
#include <array>

namespace dusker
{
void paintSlabBackground (juce::Graphics&, juce::Rectangle<float>, juce::Colour accent, bool shadow, bool light);
void paintRowHighlight (juce::Graphics&, juce::Rectangle<int>, bool hovered, bool current, juce::Colour colour, bool light);
// style 0 normal, 1 highlighted, 2 dimmed.
void paintTile (juce::Graphics&, juce::Rectangle<float>, juce::Colour accent, int style, bool withBar, float hover);
// style 0 ink, 1 red, 2 gold, 3 paper, 4 ghost.
void paintPressButton (juce::Graphics&, juce::Rectangle<float>, int style, const juce::String& text, float hover,
                       const IconPainter& icon = {}, bool enabled = true, bool leftAligned = false,
                       float progress = 0.0f, bool selected = false);
void paintIconButton (juce::Graphics&, juce::Rectangle<int>, float hover, const IconPainter& icon, bool enabled = true,
                      juce::Colour tint = juce::Colours::transparentBlack, float iconSize = 14.0f, bool onDark = false);
void paintWell (juce::Graphics&, juce::Rectangle<float>, float corner);
void paintWellEdges (juce::Graphics&, juce::Rectangle<float>, float corner);
// Lines along the inside of a rounded rectangle: one colour per top row, one for the bottom row.
void paintInnerEdges (juce::Graphics&, juce::Rectangle<float>, float corner, std::initializer_list<juce::Colour> topRows,
                      juce::Colour bottomRow);
// The inner edges of a well: two dark top rows and a light bottom row.
void paintWellInset (juce::Graphics&, juce::Rectangle<float>, float corner);
// A well's captioned foot: the well (clipped 1 px in) shaded from the title row down under a
// line, the right text right-justified in the row and the title left of it, indented, cut with
// an ellipsis.
void paintInsetPanel (juce::Graphics&, juce::Rectangle<float> well, float corner, juce::Rectangle<float> titleRow,
                      const juce::String& title, juce::Colour titleColour, const juce::String& right, juce::Colour rightColour,
                      float indent);
void paintBandPanel (juce::Graphics&, juce::Rectangle<float>, juce::Colour, bool roundTop, bool roundBottom);
void fillPaper (juce::Graphics&, juce::Rectangle<int>);
void drawInsetOutline (juce::Graphics&, juce::Rectangle<float>, float corner, float thickness);
// A negative played fraction draws no played part.
void paintMiniWave (juce::Graphics&, juce::Rectangle<float>, const std::array<float, 24>& peaks, juce::Colour colour,
                    float playedFraction = -1.0f, juce::Colour playedColour = {});
// A heading in the display face at 20 px, upper-cased, left-aligned, with an ellipsis.
void paintHeading (juce::Graphics&, const juce::String& text, juce::Rectangle<float>, juce::Colour colour, bool light);
// A colour kept readable on a paper card: darkened by half when brighter than 0.5.
juce::Colour readableOnLight (juce::Colour c);
} // namespace dusker
