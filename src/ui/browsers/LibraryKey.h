#pragma once
// The library rail's key: a press button whose look follows its colour and whose icon is a small number,
// and the circled download arrow that key and other pages draw.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
void paintCircledDownloadGlyph (juce::Graphics&, juce::Rectangle<float> r, juce::Colour colour);

namespace librail
{
// Icons: 1 reset arrow, 2 download arrow, 3 plus, 4 folder, 5 bin, 6 circled download arrow; others none.
enum KeyIcon
{
    noIcon = 0,
    resetIcon = 1,
    downloadIcon = 2,
    plusIcon = 3,
    folderIcon = 4,
    binIcon = 5,
    circledDownloadIcon = 6
};

// Red, ink and gold keys have their own looks; any other colour draws a ghost key.
int keyStyle (juce::Colour colour);
void paintKey (juce::Graphics&, juce::Rectangle<float> r, const juce::String& label, juce::Colour colour, bool hovered,
               int icon, bool enabled = true);
} // namespace librail
} // namespace dusker
