#pragma once
// Draws a wave picture as lane bands stacked about a centre line: left channel up, right down,
// coloured by a character's look (none by default).
#include "ui/mixer/CharacterLook.h"
#include "ui/mixer/WavePicture.h"
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
// grain: the size of the dusty look's specks (the bar's small window draws them at 0.25); seed
// fixes where they fall, so a picture draws the same every time.
void paintWavePicture (juce::Graphics&, const WavePicture& picture, const std::vector<juce::uint32>& laneColours,
                       float x0, float x1, float centre, float scale, float reference, const CharacterLook& look = {},
                       float grain = 0.25f, int seed = 1);
} // namespace dusker
