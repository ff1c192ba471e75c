#pragma once
// Draws a wave picture as lane bands stacked about a centre line: left channel up, right down,
// coloured by a character's look (none by default).
#include "ui/mixer/CharacterLook.h"
#include "ui/mixer/WavePicture.h"
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
void paintWavePicture (juce::Graphics&, const WavePicture& picture, const std::vector<juce::uint32>& laneColours,
                       float x0, float x1, float centre, float scale, float reference, const CharacterLook& look = {});
} // namespace dusker
