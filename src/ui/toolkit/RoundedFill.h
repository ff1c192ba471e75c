#pragma once
// Rounded rectangles filled or clipped to where a repaint touches only their sides: there the
// outline is a plain rectangle, and JUCE's rasteriser fills a rectangle's path to the bit as it
// fills the rounded one's straight edges, without flattening the corners' curves first. A tick
// that repaints a column of a long rounded row pays for the column, not for the row's outline.
#include <juce_graphics/juce_graphics.h>

namespace dusker::roundedfill
{
// The outline g's clip sees of r with corners of that size: r's own rectangle when the clip
// lies clear of every corner, the rounded one otherwise.
juce::Path outline (const juce::Graphics& g, juce::Rectangle<float> r, float corner);

// g.fillRoundedRectangle (r, corner), the same pixels.
void fill (juce::Graphics& g, juce::Rectangle<float> r, float corner);

// g.reduceClipRegion to the rounded rectangle, the same pixels.
void clipTo (juce::Graphics& g, juce::Rectangle<float> r, float corner);
} // namespace dusker::roundedfill
