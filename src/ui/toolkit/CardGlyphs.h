#pragma once
// The drawing routines the kit cards share with the other cards: the soft card shadow, the
// width of a caption button, a stepper's chevrons and five glyphs (die, folder, export, picture,
// bin). Free functions of their arguments only; they keep nothing between calls.
#include "ui/toolkit/Glyphs.h"

namespace dusker
{
// Three rounded rectangles in ink, each further down and fainter, under a card.
void paintCardShadow (juce::Graphics&, juce::Rectangle<float>, float corner, float drop, float alpha);
// The width of a caption button for the text (measured upper-cased), wider with an icon.
int chipWidth (const juce::String& text, bool withIcon);
// "<" in the first rectangle and ">" in the second; paper on a dark ground, else ink.
void paintPrevNextArrows (juce::Graphics&, juce::Rectangle<float> previous, juce::Rectangle<float> next,
                          bool onDark, bool enabled, float scale);
void paintDie (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintFolderGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintExportGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintPictureGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintBinGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
} // namespace dusker
