#pragma once
// The round count badge: a number on a coloured disc with a soft shadow, as on a kit chosen to
// roll with.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
void paintCountBadge (juce::Graphics&, juce::Rectangle<float> r, int count, juce::Colour colour);
} // namespace dusker
