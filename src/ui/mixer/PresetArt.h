#pragma once
// The drawn artwork of the mix presets: one small moving picture per mix character, the picture
// of an own preset made from its name and colour, and the paper grain laid over both. Only
// draws; the cached plates the card and the bar paint through are in PresetPlates.h.
#include <juce_graphics/juce_graphics.h>

namespace dusker::presetart
{
// The eight colours an own preset can take; any index is wrapped into them.
juce::Colour presetColour (int index) noexcept;

// 2n points alternating between the radii, the first straight up from the centre.
juce::Path starPath (juce::Point<float> centre, float outer, float inner, int points, float rotation);

// 384 x 384 of scattered dark and light specks, made once per process.
const juce::Image& grainTexture();
void paintGrain (juce::Graphics& g, juce::Rectangle<float> area, float opacity, int seed);

// A square picture of the character (0..8); phase 0..1 turns what moves. The label band needs
// detail and a plate of 56 px or more.
void renderCharacterArt (juce::Graphics& g, juce::Rectangle<float> area, int character, bool detail, float phase);

// An own preset's picture: its colour, a turning mark, its name and a pattern the name picks.
void renderUserPresetArt (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name, int colour,
                          float phase);
} // namespace dusker::presetart
